/*
 * Tests the duplicate search in OrvoDBList for clubs and athletes. findSame returns the entry that
 * matches a candidate and, when asked to tell, shows a critical box. findSimilar asks a yes/no
 * question for similar entries and returns the one answered Yes. An entry with the candidate's own
 * id is never counted. The TestEnvironment records each box shown and hands out queued answers,
 * and init clears it before each test.
 */
#include "records/Athlete.h"
#include "records/Club.h"
#include "records/OrvoDBList.h"
#include "support/HostileMarkup.h"
#include "support/TestEnvironment.h"

#include <QTest>

class tst_OrvoDBList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyList();
    void findSameTells();
    void findSameShowsTheNameAsWritten_data();
    void findSameShowsTheNameAsWritten();
    void findSameSilently();
    void candidateIsNotItsOwnDuplicate();
    void findSimilarNoThenYes();
    void findSimilarAllNo();
    void athleteOfOtherClubIsNoDuplicate();
    void listOwnsCopies();

private:
    // Records message boxes and supplies queued answers; cleared in init so box counts start at
    // zero.
    TestEnvironment environment;

    static Club club(const QString& name, int id);
    static Athlete athlete(const QString& first, const QString& family, int club, int id);
};

Club tst_OrvoDBList::club(const QString& name, int id)
{
    Club c;
    c.Name(name);
    c.id = id;
    return c;
}

// Every athlete gets the same birthday, so only names and club decide a match.
Athlete tst_OrvoDBList::athlete(const QString& first, const QString& family, int club, int id)
{
    Athlete a;
    a.setFirstname(first);
    a.setFamilyname(family);
    a.setBirthday(QDate(2005, 3, 4));
    a.setClub(club);
    a.setId(id);
    return a;
}

void tst_OrvoDBList::init()
{
    environment.clearBoxes();
    // Fixed so names in the expected box texts read first name first, since Person names follow
    // this setting.
    OrvoProps::setNameFormat(OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
}

void tst_OrvoDBList::emptyList()
{
    OrvoDBList<Club> clubs;
    OrvoDBList<Athlete> athletes;
    QCOMPARE(clubs.findSame(club("RC Berg", 0), true), nullptr);
    QCOMPARE(clubs.findSimilar(club("RC Berg", 0)), nullptr);
    QCOMPARE(athletes.findSame(athlete("Anna", "Berg", 1, 0), true), nullptr);
    QCOMPARE(athletes.findSimilar(athlete("Anna", "Berg", 1, 0)), nullptr);
    QVERIFY(environment.boxes().isEmpty());
}

void tst_OrvoDBList::findSameTells()
{
    OrvoDBList<Club> clubs;
    clubs << club("SV Cham", 1) << club("RSV Blau-Weiß 1920", 2);
    // The case differs and "1920" is missing, yet entry 2 is found; the box quotes the stored
    // name, not the candidate's.
    Club* found = clubs.findSame(club("rsv blau-weiß", 0), true);
    QVERIFY(found);
    QCOMPARE(found->id, 2);
    QCOMPARE(environment.boxes().size(), 1);
    const OrvoMessageBox::Shown box = environment.boxes().first();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("Doppelter Eintrag"));
    QCOMPARE(box.reading(), QString("Verein 'RSV Blau-Weiß 1920' existiert bereits!"));
}

void tst_OrvoDBList::findSameShowsTheNameAsWritten_data()
{
    // HostileMarkup supplies the rows of names that contain markup.
    HostileMarkup::addNameRows();
}

void tst_OrvoDBList::findSameShowsTheNameAsWritten()
{
    QFETCH(QString, name);
    const HostileMarkup hostile;
    OrvoDBList<Club> clubs;
    clubs << club(name, 1);
    QVERIFY(clubs.findSame(club(name, 0), true));
    const OrvoMessageBox::Shown box = environment.boxes().value(0);
    QCOMPARE(box.reading(), QString("Verein '%1' existiert bereits!").arg(name));
    // The name must reach the box as written, and the box text with its format must not make a
    // label load a picture.
    QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
}

void tst_OrvoDBList::findSameSilently()
{
    OrvoDBList<Athlete> athletes;
    athletes << athlete("Anna", "Berg", 1, 4);
    // false suppresses the box; case still does not matter.
    Athlete* found = athletes.findSame(athlete("anna", "berg", 1, 0), false);
    QVERIFY(found);
    QCOMPARE(found->getId(), 4);
    QVERIFY(environment.boxes().isEmpty());
}

void tst_OrvoDBList::candidateIsNotItsOwnDuplicate()
{
    OrvoDBList<Club> clubs;
    clubs << club("RC Berg", 3) << club("SV Cham", 4);
    // The entry with id 3 is the candidate itself, so it is neither same nor similar.
    QCOMPARE(clubs.findSame(club("RC Berg", 3), true), nullptr);
    QCOMPARE(clubs.findSimilar(club("RC Berg", 3)), nullptr);
    QVERIFY(environment.boxes().isEmpty());
}

void tst_OrvoDBList::findSimilarNoThenYes()
{
    OrvoDBList<Athlete> athletes;
    athletes << athlete("Maria", "Meier", 1, 1) << athlete("Otto", "Lang", 1, 2)
             << athlete("Maria", "Meier-Schulz", 1, 3) << athlete("Maria", "Meierhof", 1, 4);
    // Answers are used in order: the first question is refused and the second accepted, which
    // makes entry 3 the result.
    environment.queueAnswer(QMessageBox::No);
    environment.queueAnswer(QMessageBox::Yes);
    Athlete* found = athletes.findSimilar(athlete("Maria", "Meier", 1, 0));
    QVERIFY(found);
    QCOMPARE(found->getId(), 3);
    QCOMPARE(environment.boxes().size(), 2);
    const OrvoMessageBox::Shown second = environment.boxes().at(1);
    QCOMPARE(second.icon, QMessageBox::Question);
    QCOMPARE(second.title, QString("Ähnlicher Eintrag"));
    QCOMPARE(second.text, QString("Die Sportler <b>Maria Meier</b> und <b>Maria Meier-Schulz</b> "
                                  "sind sehr ähnlich.<p>Handelt es sich um den gleichen "
                                  "Sportler ?"));
}

void tst_OrvoDBList::findSimilarAllNo()
{
    OrvoDBList<Club> clubs;
    clubs << club("TSV Nordstadt", 1) << club("TSV Nordstadt-Ost", 2);
    // No answers are queued: both entries are asked about, neither is accepted, and the result is
    // null.
    QCOMPARE(clubs.findSimilar(club("TSV Nordstadt", 0)), nullptr);
    QCOMPARE(environment.boxes().size(), 2);
}

void tst_OrvoDBList::athleteOfOtherClubIsNoDuplicate()
{
    OrvoDBList<Athlete> athletes;
    athletes << athlete("Anna", "Berg", 2, 1);
    // The same name in a different club is neither same nor similar, and no box appears.
    QCOMPARE(athletes.findSame(athlete("Anna", "Berg", 1, 0), true), nullptr);
    QCOMPARE(athletes.findSimilar(athlete("Anna", "Berg", 1, 0)), nullptr);
    QVERIFY(environment.boxes().isEmpty());
}

void tst_OrvoDBList::listOwnsCopies()
{
    Club original = club("RC Berg", 1);
    OrvoDBList<Club> clubs;
    clubs << original;
    OrvoDBList<Club> copy = clubs;
    // The list holds copies: changing the found entry affects neither the list copied earlier nor
    // the original object.
    clubs.findSame(club("RC Berg", 0), false)->verband = "BAY";
    QCOMPARE(clubs.first().verband, QString("BAY"));
    QVERIFY(copy.first().verband.isEmpty());
    QVERIFY(original.verband.isEmpty());
}

QTEST_MAIN(tst_OrvoDBList)
#include "tst_OrvoDBList.moc"
