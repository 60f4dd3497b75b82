/*
 * Tests Person's name handling, validity flags, age and birthday printing, same and similar
 * matching, and merging another person's data into this one. The TestEnvironment gets a fixed
 * date, so the age and validity rows count years from that day. Text fields are driven through
 * pointers to member setters and getters, so one merge test covers several fields. merge reports
 * each conflict it keeps as a line in a string supplied by the caller.
 */
#include "records/Person.h"
#include "support/TestEnvironment.h"

#include <QLocale>
#include <QTest>

class tst_Person : public QObject
{
    Q_OBJECT

private slots:
    void setName_data();
    void setName();
    void name_data();
    void name();
    void nameFollowsSettings();
    void validity_data();
    void validity();
    void age();
    void birthdayPrintsAsItsDatePattern_data();
    void birthdayPrintsAsItsDatePattern();
    void sameAndSimilar_data();
    void sameAndSimilar();
    void clearForgetsName();
    void mergeField_data();
    void mergeField();
    void mergeBirthday_data();
    void mergeBirthday();
    void mergeOfStrangers();

private:
    // An age of 14 for a 2010 birthday confirms that today reads as this date.
    TestEnvironment environment{QDate(2024, 6, 15)};
};

namespace {
// A birth year of 0 or less leaves the birthday unset; otherwise the birthday is 5 May of that
// year.
Person person(const QString& first, const QString& family, int birthYear = 0)
{
    Person p;
    p.setFirstname(first);
    p.setFamilyname(family);
    if (birthYear > 0)
        p.setBirthday(QDate(birthYear, 5, 5));
    return p;
}

using Setter = void (Person::*)(const QString&);
using Getter = const QString& (Person::*)() const;

// Pairs a setter with its getter, so a data row can name the field by a string.
struct TextField
{
    Setter set;
    Getter get;
};

TextField textField(const QString& name)
{
    static const QMap<QString, TextField> fields = {
        {"city", {&Person::setCity, &Person::getCity}},
        {"email", {&Person::setEmail, &Person::getEmail}},
        {"nation", {&Person::setNation, &Person::getNation}},
        {"language", {&Person::setLanguage, &Person::getLanguage}},
        {"emergencyPhone", {&Person::setEmergencyPhone, &Person::getEmergencyPhone}},
    };
    // An unknown name yields a TextField with null pointers, so data rows must use one of these
    // keys.
    return fields.value(name);
}
} // namespace

void tst_Person::setName_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("result");
    // With a comma, the text before it is the family name and the trimmed rest is the first names;
    // any further commas stay in the first names.
    QTest::newRow("comma") << "  Müller ,  Hans  "
                           << "Hans"
                           << "Müller" << true;
    QTest::newRow("comma, two first names") << "Müller, Hans Peter"
                                            << "Hans Peter"
                                            << "Müller" << true;
    QTest::newRow("further commas") << "Müller, Hans, Jr."
                                    << "Hans, Jr."
                                    << "Müller" << true;
    // Without a comma only the first word is the first name.
    QTest::newRow("first word is first name") << "Hans Peter Müller"
                                              << "Hans"
                                              << "Peter Müller" << true;
    // The split still happens for "Hans" and "Li Wu", but setName reports false.
    QTest::newRow("single word") << "Hans"
                                 << "Hans"
                                 << "" << false;
    QTest::newRow("short names") << "Li Wu"
                                 << "Li"
                                 << "Wu" << false;
}

void tst_Person::setName()
{
    QFETCH(QString, fullName);
    Person p;
    QTEST(p.setName(fullName), "result");
    QTEST(p.getFirstname(), "first");
    QTEST(p.getFamilyname(), "family");
}

void tst_Person::name_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("expected");
    // Format 0 joins with a space and format 1 with ", "; an empty first name still leaves the
    // separator, but with both names empty the result is empty.
    QTest::newRow("first name first") << "Hans"
                                      << "Müller" << 0 << "Hans Müller";
    QTest::newRow("family name first") << "Hans"
                                       << "Müller" << 1 << "Müller, Hans";
    QTest::newRow("only family, format 0") << ""
                                           << "Müller" << 0 << " Müller";
    QTest::newRow("only family, format 1") << ""
                                           << "Müller" << 1 << "Müller, ";
    QTest::newRow("no names, format 0") << ""
                                        << "" << 0 << "";
    QTest::newRow("no names, format 1") << ""
                                        << "" << 1 << "";
}

void tst_Person::name()
{
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(int, format);
    const Person p = person(first, family);
    QTEST(p.Name(Person::NameFormat_t(format)), "expected");
}

void tst_Person::nameFollowsSettings()
{
    const Person p = person("Hans", "Müller");
    // Name() without an argument follows the format in the settings at call time, not the one in
    // force when the person was made.
    OrvoProps::setNameFormat(OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST);
    QCOMPARE(p.Name(), QString("Müller, Hans"));
    OrvoProps::setNameFormat(OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
    QCOMPARE(p.Name(), QString("Hans Müller"));
}

void tst_Person::validity_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("nation");
    QTest::addColumn<int>("yearsBack");
    QTest::addColumn<int>("flags");
    // Counted from 15.06.2024. Expected flags are 0x01 for the one-letter first name, 0x02 for a
    // missing birthday or an age of 0 to 2 or 101, and 0x08 for a two-letter nation; 0x0f, with
    // every field missing, sets all four low bits.
    QTest::newRow("complete") << "Al"
                              << "Bo" << 2 << "GER" << 10 << 0;
    QTest::newRow("two-letter nation") << "Al"
                                       << "Bo" << 2 << "DE" << 10 << 0x08;
    QTest::newRow("born this year") << "Al"
                                    << "Bo" << 2 << "GER" << 0 << 0x02;
    QTest::newRow("born two years ago") << "Al"
                                        << "Bo" << 2 << "GER" << 2 << 0x02;
    QTest::newRow("born three years ago") << "Al"
                                          << "Bo" << 1 << "GER" << 3 << 0;
    QTest::newRow("hundred years") << "Al"
                                   << "Bo" << 1 << "GER" << 100 << 0;
    QTest::newRow("hundred and one years") << "Al"
                                           << "Bo" << 2 << "GER" << 101 << 0x02;
    QTest::newRow("no birthday") << "Al"
                                 << "Bo" << 2 << "GER" << -1 << 0x02;
    QTest::newRow("one-letter name") << "A"
                                     << "Bo" << 2 << "GER" << 10 << 0x01;
    QTest::newRow("everything missing") << ""
                                        << "" << 0 << "" << -1 << 0x0f;
}

void tst_Person::validity()
{
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(int, gender);
    QFETCH(QString, nation);
    QFETCH(int, yearsBack);
    QFETCH(int, flags);
    Person p = person(first, family);
    p.setGender(gender);
    p.setNation(nation);
    // A yearsBack of -1 leaves the birthday unset.
    if (yearsBack >= 0)
        p.setBirthday(OrvoClock::today().addYears(-yearsBack));
    // isValid must agree with the flags being zero.
    QCOMPARE(p.isValid(), flags == 0);
    QCOMPARE(int(p.validityFlags()), flags);
}

void tst_Person::age()
{
    Person p;
    // Without a birthday the age is -1.
    QCOMPARE(p.getAge(), -1);
    p.setBirthday(QDate(2010, 12, 31));
    // Age is the difference of the years: 2012 - 2010 = 2, although on 1.1.2012 only one birthday
    // has passed.
    QCOMPARE(p.getAge(QDate(2012, 1, 1)), 2);
    // Against today, 15.06.2024: 2024 - 2010 = 14.
    QCOMPARE(p.getAge(), 14);
    QCOMPARE(p.printBirthday(true), QString("31.12.2010"));
    QCOMPARE(p.printBirthday(false), QString("2010"));
    p.setBirthday(QString("24.12.2016"));
    QCOMPARE(p.getBirthday(), QDate(2016, 12, 24));
    // Month and year alone are not accepted: the earlier birthday is replaced by an invalid date,
    // which prints as an empty string.
    p.setBirthday(QString("12.2016"));
    QVERIFY(!p.getBirthday().isValid());
    QCOMPARE(p.printBirthday(true), QString());
}

void tst_Person::birthdayPrintsAsItsDatePattern_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("first year") << QDate(1, 1, 5);
    QTest::newRow("three-digit year") << QDate(999, 7, 1);
    QTest::newRow("old") << QDate(1890, 7, 1);
    QTest::newRow("last four-digit year") << QDate(9999, 12, 31);
    QTest::newRow("five-digit year") << QDate(10000, 1, 1);
    QTest::newRow("before Christ") << QDate(-5, 3, 9);
}

void tst_Person::birthdayPrintsAsItsDatePattern()
{
    QFETCH(QDate, birthday);
    Person p;
    p.setBirthday(birthday);
    // Printing must match QDate's own patterns, even for years with fewer or more than four digits
    // and for negative years.
    QCOMPARE(p.printBirthday(true), birthday.toString("dd.MM.yyyy"));
    QCOMPARE(p.printBirthday(false), birthday.toString("yyyy"));
}

void tst_Person::sameAndSimilar_data()
{
    QTest::addColumn<QString>("first1");
    QTest::addColumn<QString>("family1");
    QTest::addColumn<int>("year1");
    QTest::addColumn<QString>("first2");
    QTest::addColumn<QString>("family2");
    QTest::addColumn<int>("year2");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    // Sameness ignores case, blanks, hyphens and full stops, and counts two missing birthdays as
    // equal; one missing birthday breaks sameness but not similarity.
    QTest::newRow("case, blanks and hyphens") << "Jean-Luc"
                                              << "Picard" << 1960 << "jean luc"
                                              << "picard" << 1960 << true << true;
    QTest::newRow("full stops") << "J.R."
                                << "Ewing" << 1950 << "JR"
                                << "ewing" << 1950 << true << true;
    QTest::newRow("both without birthday") << "Anna"
                                           << "Berg" << 0 << "Anna"
                                           << "Berg" << 0 << true << true;
    QTest::newRow("one birthday unknown") << "Anna"
                                          << "Berg" << 2000 << "Anna"
                                          << "Berg" << 0 << false << true;
    // Similarity also holds for swapped names and for a family name that extends the other one,
    // while a different birth year rules it out.
    QTest::newRow("names crosswise") << "Maria"
                                     << "Meier" << 2005 << "Meier"
                                     << "Maria" << 0 << false << true;
    QTest::newRow("longer family name") << "Maria"
                                        << "Meier" << 2005 << "Maria"
                                        << "Meier-Schulz" << 2005 << false << true;
    QTest::newRow("other birth year") << "Maria"
                                      << "Meier" << 2005 << "Maria"
                                      << "Meier" << 2006 << false << false;
    QTest::newRow("strangers") << "Otto"
                               << "Lang" << 2001 << "Karl"
                               << "Kurz" << 2001 << false << false;
}

void tst_Person::sameAndSimilar()
{
    QFETCH(QString, first1);
    QFETCH(QString, family1);
    QFETCH(int, year1);
    QFETCH(QString, first2);
    QFETCH(QString, family2);
    QFETCH(int, year2);
    const Person a = person(first1, family1, year1);
    const Person b = person(first2, family2, year2);
    QTEST(a.isSame(b), "same");
    QTEST(a.isSimilar(b), "similar");
    // Similarity is checked both ways, since each row must hold whichever person is the argument.
    QTEST(b.isSimilar(a), "similar");
}

void tst_Person::clearForgetsName()
{
    Person a = person("Anna", "Berg");
    const Person other = person("Anna", "Berg");
    QVERIFY(a.isSame(other));
    a.clear();
    // After clear the person equals a default Person; setName restores the match.
    QVERIFY(!a.isSame(other));
    QVERIFY(a.isSame(Person()));
    a.setName("Anna Berg");
    QVERIFY(a.isSame(other));
}

void tst_Person::mergeField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("report");
    // A value the person lacks is taken and counts as a change; a conflicting value is kept and
    // reported unless overwrite is set; an empty value in the other person changes nothing.
    QTest::newRow("unset city taken") << "city"
                                      << ""
                                      << "Bonn" << false << "Bonn" << true << "";
    // Report lines read "<b>label</b>  own --> other<br>\n", with each field's own label text as
    // given in these rows.
    QTest::newRow("conflict reported")
        << "city"
        << "Köln"
        << "Bonn" << false << "Köln" << false << "<b>Ort:</b>  Köln --> Bonn<br>\n";
    QTest::newRow("conflict overwritten") << "city"
                                          << "Köln"
                                          << "Bonn" << true << "Bonn" << true << "";
    QTest::newRow("other lacks the value") << "city"
                                           << "Köln"
                                           << "" << true << "Köln" << false << "";
    QTest::newRow("equal values") << "email"
                                  << "a@b.de"
                                  << "a@b.de" << false << "a@b.de" << false << "";
    QTest::newRow("email label") << "email"
                                 << "a@b.de"
                                 << "c@d.de" << false << "a@b.de" << false
                                 << "<b>Email:</b>  a@b.de --> c@d.de<br>\n";
    QTest::newRow("nation label") << "nation"
                                  << "GER"
                                  << "AUT" << false << "GER" << false
                                  << "<b>Nation</b>  GER --> AUT<br>\n";
    QTest::newRow("language") << "language"
                              << "de"
                              << "en" << false << "de" << false
                              << "<b>Sprache:</b>  de --> en<br>\n";
    QTest::newRow("emergency phone")
        << "emergencyPhone"
        << "110"
        << "112" << false << "110" << false << "<b>Notfall Tel,:</b>  110 --> 112<br>\n";
}

void tst_Person::mergeField()
{
    QFETCH(QString, field);
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(bool, overwrite);
    // field must be one of the map's keys, or the calls below go through null member pointers.
    const TextField text = textField(field);
    Person mine = person("Anna", "Berg");
    Person theirs = person("Anna", "Berg");
    (mine.*text.set)(own);
    (theirs.*text.set)(other);
    QString report;
    // merge returns whether any field changed and writes kept conflicts into report.
    QTEST(mine.merge(theirs, overwrite, &report), "changed");
    QTEST((mine.*text.get)(), "result");
    QTEST(report, "report");
}

void tst_Person::mergeBirthday_data()
{
    QTest::addColumn<QDate>("own");
    QTest::addColumn<QDate>("other");
    QTest::addColumn<int>("ownGender");
    QTest::addColumn<int>("otherGender");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("report");
    const QDate june(2005, 6, 17);
    const QDate march(2005, 3, 3);
    // The birthday line uses the system locale's short date format, so the expected text is built
    // the same way rather than written out.
    const QString dateLine = QString("<b>geboren:</b>  %1 --> %2<br>\n")
                                 .arg(QLocale::system().toString(march, QLocale::ShortFormat),
                                      QLocale::system().toString(june, QLocale::ShortFormat));
    // The year-only own date 1.1.2005 is replaced by the other's full date without a report,
    // although overwrite is off.
    QTest::newRow("year only replaced")
        << QDate(2005, 1, 1) << june << 1 << 0 << false << june << 1 << "";
    QTest::newRow("other birthday unknown")
        << march << QDate() << 1 << 1 << true << march << 1 << "";
    QTest::newRow("birthday conflict")
        << march << june << 1 << 1 << false << march << 1 << dateLine;
    // Gender 0 counts as unknown: an unknown own gender is taken from the other, an unknown other
    // gender changes nothing, and 1 against 2 is reported as m --> w.
    QTest::newRow("unknown own gender") << june << june << 0 << 2 << false << june << 2 << "";
    QTest::newRow("other gender unknown") << june << june << 1 << 0 << false << june << 1 << "";
    QTest::newRow("gender conflict")
        << june << june << 1 << 2 << false << june << 1 << "<b>Geschlecht</b>  m --> w<br>\n";
    QTest::newRow("gender overwritten") << june << june << 1 << 2 << true << june << 2 << "";
}

void tst_Person::mergeBirthday()
{
    QFETCH(QDate, own);
    QFETCH(QDate, other);
    QFETCH(int, ownGender);
    QFETCH(int, otherGender);
    QFETCH(bool, overwrite);
    Person mine = person("Anna", "Berg");
    Person theirs = person("Anna", "Berg");
    mine.setBirthday(own);
    theirs.setBirthday(other);
    mine.setGender(ownGender);
    theirs.setGender(otherGender);
    QString report;
    mine.merge(theirs, overwrite, &report);
    QTEST(mine.getBirthday(), "birthday");
    QTEST(mine.getGender(), "gender");
    QTEST(report, "report");
}

void tst_Person::mergeOfStrangers()
{
    // Different birth years make the two persons no match, so merge refuses even with overwrite
    // set, takes no city and leaves the report as it was.
    Person own = person("Anna", "Berg", 2001);
    Person other = person("Anna", "Berg", 2002);
    other.setCity("Bonn");
    QString report = "kept";
    QVERIFY(!own.merge(other, true, &report));
    QCOMPARE(report, QString("kept"));
    QVERIFY(own.getCity().isEmpty());
}

QTEST_MAIN(tst_Person)
#include "tst_Person.moc"
