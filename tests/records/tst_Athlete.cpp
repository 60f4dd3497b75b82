/*
 * Tests the Athlete record in memory and in the sportler table: role bits and their letter form,
 * validity flags, comparing and merging with another person, and storing, reading, filtering,
 * upgrading and deleting rows. Each database test makes its own TempDatabase and calls
 * Athlete::createTable first. It then checks results through Athlete's readers and also through
 * raw rows, column lists and StoredCells. The member environment collects the message boxes raised
 * during a test, and init empties that list before every test function so upgradeOlderTable counts
 * only the boxes its own upgrade raised.
 */
#include "records/Athlete.h"
#include "records/ExpandedAthlete.h"
#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "support/StoredCells.h"
#include "support/TempDatabase.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <limits>

class tst_Athlete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void attributes_data();
    void attributes();
    void roleTests();
    void validity_data();
    void validity();
    void otherClubIsNoDuplicate();
    void assignPerson();
    void mergeLicenceAndRoles_data();
    void mergeLicenceAndRoles();
    void insertReadBack();
    void insertAlwaysAddsRow();
    void updateWithoutId();
    void failedUpdateReportsDatabaseText();
    void jahrgangCells_data();
    void jahrgangCells();
    void filterMaskAndOrder();
    void getAthleteById();
    void deleteAthlete();
    void deleteAll();
    void upgradeOlderTable_data();
    void upgradeOlderTable();
    void olderLayoutKeepsItsFields();
    void cellsTheUserDidNotChangeAreKeptAsStored_data();
    void cellsTheUserDidNotChangeAreKeptAsStored();

private:
    // Shared by all test functions of this class for the whole run; upgradeOlderTable reads its
    // boxes() to count and title the messages an upgrade raised.
    TestEnvironment environment{QDate(2024, 6, 15)};

    // Builds an Athlete with only names, club and role bits set, so every other field keeps its
    // default and each test adds what it needs.
    static Athlete athlete(const QString& first, const QString& family, int club, int roles);
};

Athlete tst_Athlete::athlete(const QString& first, const QString& family, int club, int roles)
{
    Athlete a;
    a.setFirstname(first);
    a.setFamilyname(family);
    a.setClub(club);
    a.setAttributes(roles);
    return a;
}

void tst_Athlete::init()
{
    environment.clearBoxes();
}

// From these rows the letters map to bits A=1, C=2, R=4, F=8 and are written back in bit order, so
// "FRCA" gives 15 and "ACRF". Only these upper-case letters count: "x,R;" keeps just R, giving 4,
// and lower-case "a" gives 0.
void tst_Athlete::attributes_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("written");
    QTest::newRow("all roles") << "FRCA" << 15 << "ACRF";
    QTest::newRow("contact athlete") << "FA" << 9 << "AF";
    QTest::newRow("lower case ignored") << "a" << 0 << "";
    QTest::newRow("other characters ignored") << "x,R;" << 4 << "R";
    QTest::newRow("none") << "" << 0 << "";
}

// The member attributeString and the static one taking bits must give the same text for the same
// roles.
void tst_Athlete::attributes()
{
    QFETCH(QString, letters);
    QFETCH(int, bits);
    Athlete a;
    a.setAttributes(letters);
    QCOMPARE(a.getAttributes(), bits);
    QTEST(a.attributeString(), "written");
    QTEST(Athlete::attributeString(bits), "written");
}

// A contact counts as responsible without being an athlete, while a commissaire alone is not
// responsible.
void tst_Athlete::roleTests()
{
    const Athlete contact = athlete("Al", "Bo", 1, Athlete::CONTACT);
    QVERIFY(contact.isContact());
    QVERIFY(contact.isResponsible());
    QVERIFY(!contact.isAthlete());
    const Athlete judge = athlete("Al", "Bo", 1, Athlete::COMMISSAIRE);
    QVERIFY(judge.isCommissaire());
    QVERIFY(!judge.isResponsible());
}

// Roles use the bits from attributes_data. Each gap raises its own flag: 0x20 for a licence too
// short or absent where the role needs one, 0x10 for club 0, 0x06 when birthday and gender are
// both missing, 0x40 for a contact without email. A responsible person with email, or a person
// with no role, is valid without birthday and gender.
void tst_Athlete::validity_data()
{
    QTest::addColumn<int>("roles");
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("birthdayAndGender");
    QTest::addColumn<int>("flags");
    QTest::newRow("complete athlete") << 1 << 3 << "10012345678"
                                      << "" << true << 0;
    QTest::newRow("athlete with short licence") << 1 << 3 << "12345"
                                                << "" << true << 0x20;
    QTest::newRow("commissaire without licence") << 2 << 3 << ""
                                                 << "" << true << 0x20;
    QTest::newRow("athlete without club") << 1 << 0 << "10012345678"
                                          << "" << true << 0x10;
    QTest::newRow("athlete without birthday and gender") << 1 << 3 << "10012345678"
                                                         << "" << false << 0x06;
    QTest::newRow("contact without email") << 8 << 3 << ""
                                           << "" << true << 0x40;
    QTest::newRow("responsible without birthday and gender") << 4 << 3 << ""
                                                             << "r@club.de" << false << 0;
    QTest::newRow("no role needs no birthday") << 0 << 3 << ""
                                               << "" << false << 0;
}

// Nation is always set here, so it never adds a flag; isValid must agree with an empty flag set.
void tst_Athlete::validity()
{
    QFETCH(int, roles);
    QFETCH(int, club);
    QFETCH(QString, licence);
    QFETCH(QString, email);
    QFETCH(bool, birthdayAndGender);
    QFETCH(int, flags);
    Athlete a = athlete("Al", "Bo", club, roles);
    a.setNation("GER");
    a.setEmail(email);
    a.licence().setLicence(licence);
    if (birthdayAndGender) {
        a.setBirthday(QDate(2010, 3, 4));
        a.setGender(1);
    }
    QCOMPARE(a.isValid(), flags == 0);
    QCOMPARE(int(a.validityFlags()), flags);
}

// Same names and birthday in different clubs: neither same nor similar, and merge refuses, which
// leaves a's empty city untouched instead of taking Bonn.
void tst_Athlete::otherClubIsNoDuplicate()
{
    Athlete a = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    Athlete b = athlete("Anna", "Berg", 2, Athlete::ATHLETE);
    a.setBirthday(QDate(2005, 1, 2));
    b.setBirthday(QDate(2005, 1, 2));
    b.setCity("Bonn");
    QVERIFY(!a.isSame(b));
    QVERIFY(!a.isSimilar(b));
    QVERIFY(!a.merge(b, true, nullptr));
    QVERIFY(a.getCity().isEmpty());
    // Compared as persons, the club does not count.
    const Person& asPerson = b;
    QVERIFY(a.isSame(asPerson));
    b.setClub(1);
    QVERIFY(a.isSame(b));
}

// Assigning a plain Person replaces the personal data and clears what Athlete adds: club, id,
// licence and roles all return to zero or empty. setName splits "Hans Müller", so the first name
// becomes Hans.
void tst_Athlete::assignPerson()
{
    Athlete a = athlete("Anna", "Berg", 4, Athlete::ATHLETE);
    a.setId(12);
    a.licence().setLicence("10012345678");
    Person p;
    p.setName("Hans Müller");
    p.setCity("Bonn");
    a = p;
    QCOMPARE(a.getFirstname(), QString("Hans"));
    QCOMPARE(a.getCity(), QString("Bonn"));
    QCOMPARE(a.getClub(), 0);
    QCOMPARE(a.getId(), 0);
    QVERIFY(a.licence().isEmpty());
    QCOMPARE(a.getAttributes(), 0);
}

// Rules traced by these rows: an empty other licence never replaces ours; an unset own licence
// takes the other's; a differing licence replaces ours only with overwrite, otherwise it is kept
// and reported as one "<b>UCI-ID:</b>  old --> new<br>" line. Roles: no own role takes the other's
// (0 to 4), overwrite joins them (1|2 gives 3), and an other without roles never changes ours,
// reported only without overwrite. changed is true only when own was altered.
void tst_Athlete::mergeLicenceAndRoles_data()
{
    QTest::addColumn<QString>("ownLicence");
    QTest::addColumn<QString>("otherLicence");
    QTest::addColumn<int>("ownRoles");
    QTest::addColumn<int>("otherRoles");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<int>("roles");
    QTest::addColumn<QString>("report");
    QTest::newRow("other licence empty, overwrite keeps ours")
        << "10012345678"
        << "" << 1 << 1 << true << false << "10012345678" << 1 << "";
    QTest::newRow("other licence empty, reported")
        << "10012345678"
        << "" << 1 << 1 << false << false << "10012345678" << 1
        << "<b>UCI-ID:</b>  10012345678 --> <br>\n";
    QTest::newRow("unset licence taken")
        << ""
        << "10012345678" << 1 << 1 << false << true << "10012345678" << 1 << "";
    QTest::newRow("licence conflict") << "10012345678"
                                      << "10087654321" << 1 << 1 << false << false << "10012345678"
                                      << 1 << "<b>UCI-ID:</b>  10012345678 --> 10087654321<br>\n";
    QTest::newRow("licence overwritten")
        << "10012345678"
        << "10087654321" << 1 << 1 << true << true << "10087654321" << 1 << "";
    QTest::newRow("role conflict")
        << ""
        << "" << 1 << 2 << false << false << "" << 1 << "<b>Eigenschaften:</b>  1 --> 2<br>\n";
    QTest::newRow("roles joined") << ""
                                  << "" << 1 << 2 << true << true << "" << 3 << "";
    QTest::newRow("no own role") << ""
                                 << "" << 0 << 4 << false << true << "" << 4 << "";
    QTest::newRow("other without role")
        << ""
        << "" << 5 << 0 << false << false << "" << 5 << "<b>Eigenschaften:</b>  5 --> 0<br>\n";
    QTest::newRow("other without role, overwrite")
        << ""
        << "" << 5 << 0 << true << false << "" << 5 << "";
}

// Both records share names and club, so merge does not refuse them as different persons and
// reaches licence and roles; the licences are assigned straight from the strings.
void tst_Athlete::mergeLicenceAndRoles()
{
    QFETCH(QString, ownLicence);
    QFETCH(QString, otherLicence);
    QFETCH(int, ownRoles);
    QFETCH(int, otherRoles);
    QFETCH(bool, overwrite);
    Athlete own = athlete("Anna", "Berg", 3, ownRoles);
    Athlete other = athlete("Anna", "Berg", 3, otherRoles);
    own.licence() = ownLicence;
    other.licence() = otherLicence;
    QString report;
    QTEST(own.merge(other, overwrite, &report), "changed");
    QTEST(own.licence().text(), "licence");
    QTEST(own.getAttributes(), "roles");
    QTEST(report, "report");
}

// Double quotes in a name come back as single quotes, the blanks in the licence are dropped and
// the fax is not stored, so read equals a only after a gets the same fax and name. The raw row has
// 17 columns: gender 2 kept as "w" at index 6, the birthday as toTime_t seconds at index 2 and
// roles 3 as the letters "AC" at index 16.
void tst_Athlete::insertReadBack()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete a = athlete("Hans \"Hansi\"", "Müller", 7, Athlete::ATHLETE | Athlete::COMMISSAIRE);
    a.setBirthday(QDate(2003, 4, 5));
    a.setGender(2);
    a.licence().setLicence("100 123 456 78");
    a.setCode("53111");
    a.setCity("Bonn");
    a.setStreet("Markt 1");
    a.setPhone("0228");
    a.setFax("0229");
    a.setEmail("h@m.de");
    a.setNation("GER");
    a.setLanguage("de");
    a.setEmergencyPOC("Eva");
    a.setEmergencyPhone("112");
    const int id = a.insert(temp.db());
    QVERIFY(id > 0);
    QCOMPARE(a.getId(), id);

    Athlete read;
    QVERIFY(Athlete::getAthleteById(temp.db(), read, id));
    QCOMPARE(read.getFirstname(), QString("Hans 'Hansi'"));
    QCOMPARE(read.getBirthday(), QDate(2003, 4, 5));
    QCOMPARE(read.getGender(), 2);
    QCOMPARE(read.licence().text(), QString("10012345678"));
    QCOMPARE(read.getAttributes(), 3);
    QCOMPARE(read.getEmergencyPhone(), QString("112"));
    QVERIFY(read.getFax().isEmpty());
    a.setFax(QString());
    a.setFirstname("Hans 'Hansi'");
    QVERIFY(read == a);

    const QStringList row = temp.rows("SELECT * FROM sportler;").value(0);
    QCOMPARE(row.size(), 17);
    QCOMPARE(row.value(6), QString("w"));
    QCOMPARE(row.value(2), QString::number(toTime_t(QDate(2003, 4, 5))));
    QCOMPARE(row.value(16), QString("AC"));
}

// insert ignores the preset id 25 and adds a new row on every call, each with its own id; the
// following update then changes only the second row, as the select ordered by ID shows.
void tst_Athlete::insertAlwaysAddsRow()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete a = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    a.setId(25);
    const int first = a.insert(temp.db());
    const int second = a.insert(temp.db());
    QVERIFY(first > 0);
    QVERIFY(second != first);
    QCOMPARE(temp.db().getCount("sportler"), 2);
    a.setCity("Bonn");
    QVERIFY(a.update(temp.db()));
    QCOMPARE(temp.db().getCount("sportler"), 2);
    QCOMPARE(temp.rows("SELECT Ort FROM sportler ORDER BY ID;").value(1).value(0), QString("Bonn"));
}

// An athlete never inserted has id 0; update refuses it with MSG_INVALID_INDEX and writes nothing,
// and failureText turns that id into OrvoDB's text for it.
void tst_Athlete::updateWithoutId()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete a = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    QVERIFY(!a.update(temp.db()));
    QCOMPARE(a.getErrorId(), int(OrvoDB::MSG_INVALID_INDEX));
    QCOMPARE(temp.db().getCount("sportler"), 0);
    QCOMPARE(RecordTable::failureText("updateAthlete()", a.getErrorId(), temp.db()),
             OrvoDB::getErrorText(OrvoDB::MSG_INVALID_INDEX));
}

// The first update fails for id 0; after insert the id is valid, so once the table is dropped the
// failure comes from the database and the error id stays MSG_OK. failureText then returns the
// database's own error text, which names the table, and refusal puts the person's full name in
// front of it.
void tst_Athlete::failedUpdateReportsDatabaseText()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete a = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    QVERIFY(!a.update(temp.db()));
    a.insert(temp.db());
    QVERIFY(temp.db().sql("DROP TABLE sportler;"));
    QVERIFY(!a.update(temp.db()));
    QCOMPARE(a.getErrorId(), int(OrvoDB::MSG_OK));
    const QString text = RecordTable::failureText("updateAthlete()", a.getErrorId(), temp.db());
    QCOMPARE(text, temp.db().getErrorTextValue());
    QCOMPARE(a.refusal(), "Die Person <b>Anna Berg</b> ist nicht gespeichert:<br>" + text);
    QVERIFY(text.contains("sportler"));
}

// In these rows a small positive number is a bare year and gives 1 January; 0 and -5 give no date;
// large values are toTime_t seconds, positive or negative. A text cell such as "1995-05-03" reads
// as the year 1995, a fraction after seconds is dropped, and text without a number, a number
// beyond 64 bits either way and the smallest 64-bit integer all give no date.
void tst_Athlete::jahrgangCells_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("bare year") << QVariant(2003) << QDate(2003, 1, 1);
    QTest::newRow("zero") << QVariant(0) << QDate();
    QTest::newRow("negative bare year") << QVariant(-5) << QDate();
    QTest::newRow("seconds") << QVariant(qlonglong(toTime_t(QDate(1999, 12, 24))))
                             << QDate(1999, 12, 24);
    QTest::newRow("before 1970") << QVariant(qlonglong(toTime_t(QDate(1960, 2, 3))))
                                 << QDate(1960, 2, 3);
    // Seconds beyond the 32-bit range: before 14 December 1901 and after 2038.
    QTest::newRow("1890") << QVariant(qlonglong(toTime_t(QDate(1890, 7, 1)))) << QDate(1890, 7, 1);
    QTest::newRow("1901-12-13") << QVariant(qlonglong(toTime_t(QDate(1901, 12, 13))))
                                << QDate(1901, 12, 13);
    QTest::newRow("2040") << QVariant(qlonglong(toTime_t(QDate(2040, 3, 4)))) << QDate(2040, 3, 4);
    // Cells that hold text: the leading number counts, as 64 bits.
    QTest::newRow("whole date") << QVariant("1995-05-03") << QDate(1995, 1, 1);
    QTest::newRow("year and text") << QVariant("2003 geschätzt") << QDate(2003, 1, 1);
    QTest::newRow("seconds with fraction")
        << QVariant(QString::number(toTime_t(QDate(1890, 7, 1))) + ".5") << QDate(1890, 7, 1);
    QTest::newRow("no number") << QVariant("unbekannt") << QDate();
    QTest::newRow("beyond 64 bits") << QVariant("99999999999999999999 s") << QDate();
    QTest::newRow("below 64 bits") << QVariant("-99999999999999999999 s") << QDate();
    QTest::newRow("smallest 64-bit integer")
        << QVariant(std::numeric_limits<qlonglong>::min()) << QDate();
}

// The cell is written through a bound parameter rather than Athlete::insert, so the reader must
// cope with whatever value the row supplies.
void tst_Athlete::jahrgangCells()
{
    QFETCH(QVariant, stored);
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    QVERIFY(temp.db().sql("INSERT INTO sportler (Verein, ID, Jahrgang) VALUES (1, 1, ?);",
                          SqlValues{stored}));
    Athlete read;
    QVERIFY(Athlete::getAthleteById(temp.db(), read, 1));
    QTEST(read.getBirthday(), "birthday");
}

// Five people, all gender 1: Bert is only a commissaire, Dora is in club 8 and Cora has no
// birthday.
void tst_Athlete::filterMaskAndOrder()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    const struct
    {
        const char* first;
        const char* family;
        int club;
        int roles;
        QDate birthday;
    } people[] = {
        {"Anna", "Zander", 7, Athlete::ATHLETE, QDate(2001, 1, 2)},
        {"Bert", "Meier", 7, Athlete::COMMISSAIRE, QDate(1980, 1, 2)},
        {"Cora", "Adam", 7, Athlete::ATHLETE | Athlete::RESPONSIBLE, QDate()},
        {"Dora", "Berg", 8, Athlete::ATHLETE, QDate(1960, 1, 2)},
        {"Emil", "Kurz", 7, Athlete::ATHLETE, QDate(1965, 1, 2)},
    };
    for (const auto& p : people) {
        Athlete a = athlete(p.first, p.family, p.club, p.roles);
        a.setBirthday(p.birthday);
        a.setGender(1);
        QVERIFY(a.insert(temp.db()) > 0);
    }
    // Collects first names in list order, so each comparison checks order as well as membership.
    const auto names = [](const OrvoDBList<Athlete>& list) {
        QStringList result;
        for (const Athlete& a : list)
            result << a.getFirstname();
        return result;
    };
    OrvoDBList<Athlete> list;
    Athlete filter;
    filter.setClub(7);
    // Club 7 with the ATHLETE mask leaves out Bert by role and Dora by club; UNSORTED returns them
    // in insertion order here.
    QVERIFY(Athlete::getAllPersons(temp.db(), list, &filter, Athlete::ATHLETE, Athlete::UNSORTED));
    QCOMPARE(names(list), QStringList({"Anna", "Cora", "Emil"}));
    // BY_JAHRGANG puts Emil (1965) first and Anna (2001) last, with Cora, who has no birthday,
    // between them.
    QVERIFY(
        Athlete::getAllPersons(temp.db(), list, &filter, Athlete::ATHLETE, Athlete::BY_JAHRGANG));
    QCOMPARE(names(list), QStringList({"Emil", "Cora", "Anna"}));
    // No filter and mask 0 return all five, ordered by family name: Adam, Berg, Kurz, Meier,
    // Zander.
    QVERIFY(Athlete::getAllPersons(temp.db(), list, nullptr, 0, Athlete::BY_NACHNAME));
    QCOMPARE(names(list), QStringList({"Cora", "Dora", "Emil", "Bert", "Anna"}));
    QVERIFY(
        Athlete::getAllPersons(temp.db(), list, nullptr, Athlete::RESPONSIBLE, Athlete::UNSORTED));
    QCOMPARE(names(list), QStringList({"Cora"}));
    Athlete byName;
    byName.setFamilyname("Berg");
    byName.setGender(1);
    // A filter with club 0 does not restrict the club, since Dora of club 8 matches; its gender
    // does count, as gender 2 finds no one.
    QVERIFY(Athlete::getAllPersons(temp.db(), list, &byName, 0, Athlete::UNSORTED));
    QCOMPARE(names(list), QStringList({"Dora"}));
    byName.setGender(2);
    QVERIFY(Athlete::getAllPersons(temp.db(), list, &byName, 0, Athlete::UNSORTED));
    QVERIFY(list.isEmpty());
}

// Ids 0, 99 and the cast -1 find no row, return false and leave target as it was. An
// ExpandedAthlete is filled through the same reader, and its clubName stays empty here.
void tst_Athlete::getAthleteById()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete stored = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    stored.insert(temp.db());
    Athlete target = athlete("Otto", "Lang", 2, 0);
    QVERIFY(!Athlete::getAthleteById(temp.db(), target, 0));
    QVERIFY(!Athlete::getAthleteById(temp.db(), target, 99));
    // A negative id cast to unsigned names no row, not the only person stored.
    QVERIFY(!Athlete::getAthleteById(temp.db(), target, unsigned(-1)));
    QCOMPARE(target.getFirstname(), QString("Otto"));

    ExpandedAthlete expanded;
    QVERIFY(Athlete::getAthleteById(temp.db(), expanded, unsigned(stored.getId())));
    QCOMPARE(expanded.getFamilyname(), QString("Berg"));
    QVERIFY(expanded.clubName.isEmpty());
}

// Id 0 is refused and deletes nothing, while an id with no row still reports success; only the
// real id empties the table.
void tst_Athlete::deleteAthlete()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    Athlete a = athlete("Anna", "Berg", 1, Athlete::ATHLETE);
    a.insert(temp.db());
    QVERIFY(!Athlete::deleteAthlete(temp.db(), 0));
    QCOMPARE(temp.db().getCount("sportler"), 1);
    QVERIFY(Athlete::deleteAthlete(temp.db(), 99));
    QVERIFY(Athlete::deleteAthlete(temp.db(), unsigned(a.getId())));
    QCOMPARE(temp.db().getCount("sportler"), 0);
}

// Covers a plain delete of every row, a delete inside an import's transaction, and a refused
// delete on a file opened read-only.
void tst_Athlete::deleteAll()
{
    TempDatabase temp;
    QVERIFY(Athlete::createTable(temp.db()));
    for (int i = 0; i < 3; ++i)
        athlete("Anna", "Berg", i + 1, Athlete::ATHLETE).insert(temp.db());
    QVERIFY(Athlete::deleteAllAthletes(temp.db()));
    QCOMPARE(temp.db().getCount("sportler"), 0);

    // Inside an import's own transaction the deletion and a settings write
    // become part of it.
    {
        // This environment, built on temp's database, shadows the member one and lasts only for
        // this block.
        TestEnvironment environment(QDate(), &temp.db());
        OrvoTransaction import(temp.db(), "import");
        QVERIFY(import.begin());
        athlete("Anna", "Berg", 1, Athlete::ATHLETE).insert(temp.db());
        // Removes Anna, inserted earlier in the same transaction; Carl, inserted after the
        // deletion, is the only row left once it commits.
        QVERIFY(Athlete::deleteAllAthletes(temp.db()));
        QVERIFY(OrvoProps::instance()->setText("IMPORT_FOLDER", "/data/in"));
        athlete("Carl", "Dorn", 2, Athlete::ATHLETE).insert(temp.db());
        QVERIFY(import.commit());
        QCOMPARE(OrvoProps::instance()->getText("IMPORT_FOLDER"), QString("/data/in"));
    }
    QCOMPARE(temp.rows("SELECT Vorname FROM sportler;"), QList<QStringList>({{"Carl"}}));
    QVERIFY(Athlete::deleteAllAthletes(temp.db()));

    athlete("Anna", "Berg", 1, Athlete::ATHLETE).insert(temp.db());
    QVERIFY(temp.db().createDescriptor());
    // The file is closed and opened again read-only, where deleteAllAthletes must fail and leave
    // Anna's row in place.
    temp.db().close();
    OrvoDB readOnly;
    QVERIFY(readOnly.open(temp.path(), true));
    QVERIFY(!Athlete::deleteAllAthletes(readOnly));
    QCOMPARE(readOnly.getCount("sportler"), 1);
}

// Three older layouts built on the same base columns; createTable must append exactly the missing
// ones, in the order Nation, Language, POC, EmergencyPhone, Attributes. In these rows a box titled
// "Sportler Daten" appears exactly when Attributes is added, and existing rows then read back as
// athletes ("A"); when only Nation is missing there is no box and roles stay empty.
void tst_Athlete::upgradeOlderTable_data()
{
    QTest::addColumn<QString>("create");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("attributes");
    const QString base = "CREATE TABLE sportler ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang "
                         "INTEGER,Lizense VARCHAR(12),Vorname VARCHAR(32),Nachname  VARCHAR(32),"
                         "m_w CHAR,PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),Tel "
                         "VARCHAR(32),Email VARCHAR(64)";
    QTest::newRow("first layout") << base + ");"
                                  << QStringList({"Nation", "Language", "POC", "EmergencyPhone",
                                                  "Attributes"})
                                  << 1 << "A";
    QTest::newRow("with nation") << base + ",Nation VARCHAR(4));"
                                 << QStringList({"Language", "POC", "EmergencyPhone", "Attributes"})
                                 << 1 << "A";
    QTest::newRow("lacking only nation")
        << base + ",Language VARCHAR(32),POC VARCHAR(32),EmergencyPhone VARCHAR(32),Attributes "
                  "VARCHAR (32));"
        << QStringList({"Nation"}) << 0 << "";
}

// Two rows exist before the upgrade. Columns are compared in order, so appending them in another
// order fails, and a second alterTable on the upgraded table raises no further box.
void tst_Athlete::upgradeOlderTable()
{
    QFETCH(QString, create);
    QFETCH(QStringList, added);
    QFETCH(int, boxes);
    TempDatabase temp;
    QVERIFY(temp.db().sql(create));
    QVERIFY(temp.db().sql("INSERT INTO sportler (Verein, ID, Vorname, Nachname) VALUES "
                          "(3, 1, 'Anna', 'Berg'), (3, 2, 'Bert', 'Meier');"));
    const QStringList before = temp.columns("sportler");
    QVERIFY(Athlete::createTable(temp.db()));
    QCOMPARE(temp.columns("sportler"), before + added);
    QCOMPARE(environment.boxes().size(), boxes);
    if (boxes)
        QCOMPARE(environment.boxes().first().title, QString("Sportler Daten"));

    OrvoDBList<Athlete> list;
    QVERIFY(Athlete::getAllPersons(temp.db(), list, nullptr, 0, Athlete::UNSORTED));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1).getFirstname(), QString("Bert"));
    QTEST(list.at(1).attributeString(), "attributes");
    QVERIFY(Athlete::alterTable(temp.db()));
    QCOMPARE(environment.boxes().size(), boxes);
}

// A file whose table lacks a column in the middle gets it appended: every
// field stays in its own column when read, updated and read again.
void tst_Athlete::olderLayoutKeepsItsFields()
{
    TempDatabase temp;
    QVERIFY(temp.db().sql(
        "CREATE TABLE sportler ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang INTEGER,Lizense "
        "VARCHAR(12),Vorname VARCHAR(32),Nachname VARCHAR(32),m_w CHAR,PLZ VARCHAR(10),Ort "
        "VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),Language VARCHAR(32),POC "
        "VARCHAR(32),EmergencyPhone VARCHAR(32),Attributes VARCHAR (32));"));
    // Values go in by position of this layout, which has no Nation after Email.
    QVERIFY(temp.db().sql("INSERT INTO sportler VALUES (3, 7, 2003, '10012345678', 'Anna', "
                          "'Berg', 'w', '12345', 'Ort', 'Weg 1', '0301', 'a@b.de', 'fr', 'Eva', "
                          "'0171', 'AC');"));
    // Appends Nation after Attributes, so it no longer sits where the full layout has it.
    QVERIFY(Athlete::createTable(temp.db()));

    // Checks the fields stored after the gap, plus the city that the update changes.
    const auto check = [](const Athlete& read, const QString& city) {
        QCOMPARE(read.getLanguage(), QString("fr"));
        QCOMPARE(read.getEmergencyPOC(), QString("Eva"));
        QCOMPARE(read.getEmergencyPhone(), QString("0171"));
        QCOMPARE(read.attributeString(), QString("AC"));
        QCOMPARE(read.getEmail(), QString("a@b.de"));
        QCOMPARE(read.getCity(), city);
    };
    Athlete read;
    QVERIFY(Athlete::getAthleteById(temp.db(), read, 7));
    check(read, "Ort");
    QVERIFY(read.getNation().isEmpty());

    // Changing city and nation writes the appended Nation column; the raw select afterwards
    // confirms Language and Attributes are unchanged beside it.
    read.setCity("Neustadt");
    read.setNation("GER");
    QVERIFY(read.update(temp.db()));
    Athlete again;
    QVERIFY(Athlete::getAthleteById(temp.db(), again, 7));
    check(again, "Neustadt");
    QCOMPARE(again.getNation(), QString("GER"));
    QCOMPARE(temp.rows("SELECT Language, Attributes, Nation FROM sportler;"),
             QList<QStringList>({{"fr", "AC", "GER"}}));
}

// Each row places one cell whose type or bytes differ from plain text in a column Athlete reads: a
// blob with an embedded NUL, bytes that are not UTF-8, text in the integer Jahrgang column, NULL,
// and leading, doubled and trailing blanks.
void tst_Athlete::cellsTheUserDidNotChangeAreKeptAsStored_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<SqlCell>("cell");
    QTest::newRow("a licence as a blob with a NUL byte")
        << "Lizense" << SqlCell(SqlCell::Blob, QByteArray("100\0 123", 8));
    QTest::newRow("a first name of bytes that are no UTF-8")
        << "Vorname" << SqlCell(SqlCell::Text, QByteArray("J\xf6rg"));
    QTest::newRow("a birth year as a text") << "Jahrgang" << SqlCell(SqlCell::Text, "ca. 1990");
    QTest::newRow("a city as NULL") << "Ort" << SqlCell(SqlCell::Null, QByteArray());
    QTest::newRow("a street of blanks") << "Str" << SqlCell(SqlCell::Text, "  Markt  1 ");
}

// A person read, changed in another field and saved keeps every cell as
// stored, as an update and as a new person.
void tst_Athlete::cellsTheUserDidNotChangeAreKeptAsStored()
{
    QFETCH(QString, column);
    QFETCH(SqlCell, cell);
    TempDatabase temp;
    OrvoDB& db = temp.db();
    QVERIFY(Athlete::createTable(db));
    Athlete stored = athlete("Jörg", "Berg", 7, Athlete::ATHLETE);
    stored.setBirthday(QDate(1990, 5, 1));
    const int id = stored.insert(db);
    // Overwrites the column with the raw cell after a normal insert; the next check confirms the
    // database holds it exactly before Athlete reads it.
    QVERIFY(db.sql(QString("UPDATE sportler SET %1 = ? WHERE ID = ?;").arg(column),
                   {cell.toValue(), id}));
    QCOMPARE(StoredCells::cell(db, "sportler", column, id), cell);
    Athlete read;
    QVERIFY(Athlete::getAthleteById(db, read, unsigned(id)));
    // Only the phone changes; both the update of the row read and the inserted copy must write the
    // untouched column back exactly, with the new phone beside it.
    read.setPhone("0711 1");
    QVERIFY(read.update(db));
    const int copy = read.insert(db);
    // The copy gets a new, higher id, so both rows are checked.
    QVERIFY(copy > id);
    for (const int row : {id, copy}) {
        QCOMPARE(StoredCells::cell(db, "sportler", column, row), cell);
        QCOMPARE(StoredCells::cell(db, "sportler", "Tel", row), SqlCell(SqlCell::Text, "0711 1"));
    }
}

QTEST_MAIN(tst_Athlete)
#include "tst_Athlete.moc"
