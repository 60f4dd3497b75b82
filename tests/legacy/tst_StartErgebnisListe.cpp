/*
 * Tests how the judgement list builds start and result lists. ResultFile fills a fresh file with
 * clubs, athletes, sheets and judgements, getStartErgebnisListe turns them into header and entry
 * records, and summary and clubs flatten those records into strings for comparison. Further slots
 * cover the out-of-competition marks, the club label of combined teams, which sheets are left out,
 * a failing query and the jury names.
 */
#include "legacy/WertungListeDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "support/LegacyRecords.h"
#include "support/TeamTestData.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// Every judgement written by judge belongs to this competition, and every list query asks for it.
const int competition = 5;
// Declared points of every sheet; judge derives the deductions from it.
const int declared = 5000;
// The category number the list reports for sheets of discipline 1, AK 1 and m_w 1, as the expected
// headers show; AK 2 gives the next number.
const int singleMen = 1 * 24 + 1 * 8 + 1;

// A judgement list with two clubs, where club 1 is never the club of a
// combined team's athletes.
class ResultFile
{
public:
    // The ids follow insertion order: the combined-team rows rely on clubs A, B and C being 1, 2
    // and 3, with anna and carl in B and bert in C.
    ResultFile()
    {
        clubA = data.club("Club A", "BDR");
        clubB = data.club("Club B", "BDR");
        clubC = data.club("Club C", "SRB");
        anna = data.athlete("Anna", clubB, QDate(2000, 1, 1));
        bert = data.athlete("Bert", clubC, QDate(2000, 1, 1));
        carl = data.athlete("Carl", clubB, QDate(2000, 1, 1));
    }

    WertungListeDB& db() { return file.db(); }

    // A sheet of one athlete (or more) with its club id as stored.
    int addSheet(int club, const QList<int>& athletes, DISZIPLINART d = 1, AK ak = 1,
                 const char* name = "Bogen")
    {
        // An empty routine leaves every figure slot empty.
        Starter_t s = sheet(d, "", athletes);
        s.Verein = club;
        s.AK = ak;
        s.m_w = 1;
        s.aufgestellt = declared;
        std::strcpy(s.WbName, name);
        return file.db().insertStarter(s);
    }

    // A judgement worth the value; the execution deduction makes up the
    // difference to the declared points unless given.
    void judge(int sheetId, int jury, int state, int value, quint32 time, int ausf = -1,
               int startnummer = 0)
    {
        Wertung_t w = zeroWertung();
        w.WbID = sheetId;
        w.WettID = competition;
        w.Gericht = jury;
        w.State = state;
        w.timeStamp = time;
        w.Startnummer = startnummer;
        // Example: value 4000 without ausf gives AbzugAusf 1000 and AbzugSchw 0, while value 4000
        // with ausf 300 gives AbzugAusf 300 and AbzugSchw 700; the two always add up to declared
        // minus value.
        w.AbzugAusf = ausf < 0 ? declared - value : ausf;
        w.AbzugSchw = declared - value - w.AbzugAusf;
        std::strcpy(w.Obmann, "Olga");
        std::strcpy(w.Ansager, "Arne");
        // A failed insert is recorded as a test failure, but QVERIFY returns only from this
        // helper.
        QVERIFY(file.db().insertWertung(w) > 0);
    }

    JudgementFile file;
    TeamTestData data{file.db()};
    int clubA = 0;
    int clubB = 0;
    int clubC = 0;
    int anna = 0;
    int bert = 0;
    int carl = 0;
};

// "h<category>" for a header, "<start>:<place>:<result>" for an entry.
QStringList summary(const StartErgebnisList& list)
{
    QStringList lines;
    for (const StartErgebnis_t* e : list) {
        // Entries with Startnummer 0 are category headers; the others show start number, place and
        // result.
        if (e->Startnummer == 0)
            lines << QStringLiteral("h%1").arg(e->Kategorie);
        else
            lines << QStringLiteral("%1:%2:%3").arg(e->Startnummer).arg(e->Platz).arg(e->Ergebnis);
    }
    return lines;
}

QStringList clubs(const StartErgebnisList& list)
{
    QStringList names;
    for (const StartErgebnis_t* e : list) {
        // Headers are skipped, so value(0) in the tests is the club of the first entry.
        if (e->Startnummer != 0)
            names << QString::fromUtf8(e->Verein);
    }
    return names;
}

} // namespace

class tst_StartErgebnisListe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { OrvoMessageBox::setScripted(true); }

    // Judgements: "sheet jury state value time [ausf [start number]]",
    // sheets numbered from 1.
    void resultsAndPlaces_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QStringList>("judgements");
        QTest::addColumn<QList<int>>("outOfCompetition");
        QTest::addColumn<QStringList>("expected");
        const QString h = QStringLiteral("h%1").arg(singleMen);
        // A sheet without a counted judgement gets the result -100000 and ranks below every judged
        // sheet.
        QTest::newRow("no judgement comes last")
            << 2 << QStringList{"2 1 4 4000 100"} << QList<int>{}
            << QStringList{h, "1:2:-100000", "2:1:4000"};
        // The two juries average 4000.5, and the list shows 4001.
        QTest::newRow("two juries, half up") << 1 << QStringList{"1 1 4 4000 100", "1 2 4 4001 100"}
                                             << QList<int>{} << QStringList{h, "1:1:4001"};
        // 4001 equals the mean of the three values, 12002 / 3, rounded.
        QTest::newRow("three juries")
            << 1 << QStringList{"1 1 4 4000 100", "1 2 4 4000 100", "1 3 4 4002 100"}
            << QList<int>{} << QStringList{h, "1:1:4001"};
        // Both judgements come from jury 1; the one with time 200 counts even though its value is
        // lower.
        QTest::newRow("newer judgement of a jury replaces the older")
            << 1 << QStringList{"1 1 4 3000 200", "1 1 4 4000 100"} << QList<int>{}
            << QStringList{h, "1:1:3000"};
        // The state 6 judgement has the newer time, so it replaces the judged one and shows as
        // -99999.
        QTest::newRow("newer absent judgement decides")
            << 1 << QStringList{"1 1 4 4000 100", "1 1 6 0 200"} << QList<int>{}
            << QStringList{h, "1:1:-99999"};
        // State 6 gives -99999 and state 5 gives -99998, so a state 5 sheet ranks above a state 6
        // sheet, and a judged value of 1 ranks above both.
        QTest::newRow("absent below medical")
            << 3 << QStringList{"1 1 6 0 100", "2 1 5 0 100", "3 1 4 1 100"} << QList<int>{}
            << QStringList{h, "1:3:-99999", "2:2:-99998", "3:1:1"};
        // A state 3 judgement is ignored, so the sheet reads as unjudged.
        QTest::newRow("unfinished judgement not counted")
            << 1 << QStringList{"1 1 3 4000 100"} << QList<int>{} << QStringList{h, "1:1:-100000"};
        // Jury 4 is ignored in the same way.
        QTest::newRow("jury outside 1 to 3 not counted")
            << 1 << QStringList{"1 4 4 4000 100"} << QList<int>{} << QStringList{h, "1:1:-100000"};
        // Sheets 2 and 3 tie at 4000 and both get place 1, so sheet 1 gets place 3 rather than 2.
        QTest::newRow("equal results share a place, the next skips")
            << 3 << QStringList{"1 1 4 3000 100 100", "2 1 4 4000 100 100", "3 1 4 4000 100 100"}
            << QList<int>{} << QStringList{h, "1:3:3000", "2:1:4000", "3:1:4000"};
        // The results are equal, and the sheet with AbzugAusf 200 takes place 1 over the one with
        // 300.
        QTest::newRow("smaller execution deduction wins")
            << 2 << QStringList{"1 1 4 4000 100 300", "2 1 4 4000 100 200"} << QList<int>{}
            << QStringList{h, "1:2:4000", "2:1:4000"};
        // Sheet 1 has the highest value but is marked out of competition, so it gets the last
        // place, 3.
        QTest::newRow("best out of competition still last")
            << 3 << QStringList{"1 1 4 5000 100", "2 1 4 3000 100", "3 1 4 4000 100"}
            << QList<int>{1} << QStringList{h, "1:3:5000", "2:2:3000", "3:1:4000"};
        // A nonzero Startnummer on the judgement is listed instead of the sheet id.
        QTest::newRow("start number of the judgement")
            << 1 << QStringList{"1 1 4 4000 100 0 12"} << QList<int>{}
            << QStringList{h, "12:1:4000"};
        // Sheet 1's judgement carries start number 999 and the sheet does not appear, which leaves
        // sheet 2 alone in place 1.
        QTest::newRow("start number 999 never listed")
            << 2 << QStringList{"1 1 4 4000 100 0 999", "2 1 4 3000 100"} << QList<int>{}
            << QStringList{h, "2:1:3000"};
    }

    void resultsAndPlaces()
    {
        QFETCH(int, sheets);
        QFETCH(QStringList, judgements);
        QFETCH(QList<int>, outOfCompetition);
        ResultFile f;
        // Sheets get ids 1, 2, ... in order, and the judgement lines refer to those ids.
        for (int i = 0; i < sheets; ++i)
            QCOMPARE(f.addSheet(f.clubA, {f.anna}), i + 1);
        for (const QString& line : judgements) {
            const QStringList v = line.split(' ');
            // A missing sixth field defaults to -1, so AbzugAusf is derived; a missing seventh
            // field defaults to 0, so no start number is set.
            f.judge(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toUInt(),
                    v.value(5, "-1").toInt(), v.value(6, "0").toInt());
        }
        for (int sheetId : outOfCompetition)
            f.db().setOOC(competition, sheetId);
        StartErgebnisList list;
        // This overload takes discipline, AK and m_w separately; the others below take one
        // category number.
        QVERIFY(f.db().getStartErgebnisListe(list, competition, 1, 1, 1, QString()));
        QTEST(summary(list), "expected");
        // The list is expected to delete its own entries.
        QVERIFY(list.autoDelete());
    }

    void entryCarriesTheSheet()
    {
        ResultFile f;
        const int id = f.addSheet(f.clubA, {f.bert});
        f.judge(id, 1, 4, 4000, 1000, 600);
        // Jury 1 gives AbzugAusf 600 at time 1000 and jury 2 gives 400 at time 2000.
        f.judge(id, 2, 4, 4000, 2000, 400);
        StartErgebnisList list;
        QVERIFY(f.db().getStartErgebnisListe(list, competition, 1, 1, 1, QString()));
        QCOMPARE(list.size(), 2);
        // at(0) is the category header, so the sheet's entry is at(1).
        const StartErgebnis_t& e = *list.at(1);
        QCOMPARE(e.WbID, id);
        QCOMPARE(e.aufgestellt, declared);
        // The entry carries the mean of the two AbzugAusf values, 500, and the later time stamp.
        QCOMPARE(e.AbzugAusf, 500);
        QCOMPARE(e.timeStamp, 2000);
        QCOMPARE(e.Kategorie, singleMen);
        QCOMPARE(QString(e.WbName), QString("Bogen"));
        // The club comes from the sheet's Verein, Club A, although bert belongs to Club C.
        QCOMPARE(QString(e.Verein), QString("Club A"));
        QCOMPARE(QString(e.Verband), QString("BDR"));
        // A single starter's nation is the athlete's.
        QCOMPARE(QString(e.Nation), QString("GER"));
        QVERIFY(!e.OOC);
    }

    void combinedTeamsAreLabelled_data()
    {
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<int>("club");
        QTest::addColumn<QString>("expected");
        // Clubs: A = 1, B = 2, C = 3; the athletes are of B, C and B.
        QTest::newRow("pair of two clubs") << 2 << -2 << "Club B / Club C";
        QTest::newRow("single, negated club") << 1 << -2 << "SG Club B";
        QTest::newRow("single stored with -1") << 1 << -1 << "SG Club B";
        QTest::newRow("pair stored with -1") << 2 << -1 << "Club B / Club C";
        QTest::newRow("team of four") << 4 << -2 << "Vierer";
        // A positive club id is used as stored, even though anna belongs to Club B.
        QTest::newRow("single of one club") << 1 << 3 << "Club C";
    }

    void combinedTeamsAreLabelled()
    {
        QFETCH(DISZIPLINART, discipline);
        QFETCH(int, club);
        ResultFile f;
        // Discipline 1 gets anna, discipline 2 gets anna and bert, and any other discipline gets
        // anna, bert, carl and anna again.
        const QList<int> athletes = discipline == 1   ? QList<int>{f.anna}
                                    : discipline == 2 ? QList<int>{f.anna, f.bert}
                                                      : QList<int>{f.anna, f.bert, f.carl, f.anna};
        QVERIFY(f.addSheet(club, athletes, discipline, 1, "Vierer") > 0);
        StartErgebnisList list;
        QVERIFY(f.db().getStartErgebnisListe(list, competition, combineID(discipline, 1, 1),
                                             QString()));
        // If the sheet is not listed, value(0) gives an empty string and the comparison fails.
        QTEST(clubs(list).value(0), "expected");
    }

    void incompleteSheetsAreNotListed()
    {
        ResultFile f;
        // Only this sheet has both a stored club and a stored athlete; the sheets with club 99,
        // athlete 99 or club 0 are left out of the list.
        QVERIFY(f.addSheet(f.clubA, {f.anna}) > 0);
        QVERIFY(f.addSheet(99, {f.anna}) > 0);
        QVERIFY(f.addSheet(f.clubA, {99}) > 0);
        QVERIFY(f.addSheet(0, {f.anna}) > 0);
        StartErgebnisList list;
        QVERIFY(f.db().getStartErgebnisListe(list, competition, singleMen, QString()));
        QCOMPARE(summary(list), QStringList({QStringLiteral("h%1").arg(singleMen), "1:1:-100000"}));
    }

    void everyCategoryOpensWithAHeader()
    {
        ResultFile f;
        // Sheets 1 and 4 are AK 1 and sheets 2 and 3 are AK 2; the expected list keeps sheet order
        // and opens a header whenever the category changes, so AK 1 gets two headers.
        f.addSheet(f.clubA, {f.anna}, 1, 1);
        f.addSheet(f.clubA, {f.anna}, 1, 2);
        f.addSheet(f.clubC, {f.anna}, 1, 2);
        f.addSheet(f.clubA, {f.anna}, 1, 1);
        f.judge(3, 1, 4, 4000, 100);
        StartErgebnisList list;
        // Category 0 lists sheets of every category.
        QVERIFY(f.db().getStartErgebnisListe(list, competition, 0, QString()));
        const int juniors = singleMen + 1;
        QCOMPARE(summary(list),
                 QStringList({QStringLiteral("h%1").arg(singleMen), "1:1:-100000",
                              QStringLiteral("h%1").arg(juniors), "2:2:-100000", "3:1:4000",
                              QStringLiteral("h%1").arg(singleMen), "4:1:-100000"}));
        // The last argument keeps only clubs with that Verband, and only Club C has SRB, so only
        // sheet 3 remains.
        QVERIFY(f.db().getStartErgebnisListe(list, competition, 0, QStringLiteral("SRB")));
        QCOMPARE(summary(list), QStringList({QStringLiteral("h%1").arg(juniors), "3:1:4000"}));
    }

    void failedQueryGivesEmptyList()
    {
        ResultFile f;
        f.addSheet(f.clubA, {f.anna});
        StartErgebnisList list;
        QVERIFY(f.db().getStartErgebnisListe(list, competition, singleMen, QString()));
        QCOMPARE(list.size(), 2);
        // Without the wertung table the next query has to fail.
        QVERIFY(f.db().sql(QStringLiteral("DROP TABLE wertung;")));
        // The failed call returns false and empties the list rather than keeping the two earlier
        // entries.
        QVERIFY(!f.db().getStartErgebnisListe(list, competition, singleMen, QString()));
        QVERIFY(list.isEmpty());
    }

    void outOfCompetitionMarks()
    {
        ResultFile f;
        QSignalSpy changed(&f.db(), &MeldeListeDB::signalStarterChanged);
        f.db().setOOC(competition, 7);
        f.db().setOOC(competition, 7);
        f.db().setOOC(competition, 3);
        // Four marks, one of them a repeat, raise three signals.
        f.db().setOOC(competition + 1, 9);
        QCOMPARE(changed.size(), 3);
        QVERIFY(f.db().isOOC(competition, 7));
        QVERIFY(!f.db().isOOC(competition, 9));
        // The list starts with 42 to show that getOOCList replaces its contents instead of
        // appending.
        QList<int> sheets{42};
        f.db().getOOCList(competition, sheets);
        // Sheet 9, marked for the other competition, is not returned.
        QCOMPARE(sheets, QList<int>({7, 3}));
        f.db().unsetOOC(competition, 7);
        QCOMPARE(changed.size(), 4);
        // The signal carries the sheet id.
        QCOMPARE(changed.last().first().toInt(), 7);
        QVERIFY(!f.db().isOOC(competition, 7));
        f.db().getOOCList(competition, sheets);
        QCOMPARE(sheets, QList<int>({3}));
    }

    void juryNamesOnce()
    {
        ResultFile f;
        const int id = f.addSheet(f.clubA, {f.anna});
        f.judge(id, 1, 4, 4000, 100);
        f.judge(id, 2, 4, 4000, 100);
        // A judgement of another competition with its own Obmann must not appear among the names.
        Wertung_t other = zeroWertung();
        other.WbID = id;
        other.WettID = competition + 1;
        std::strcpy(other.Obmann, "Fremd");
        QVERIFY(f.db().insertWertung(other) > 0);
        // names starts with "alt" to show it is replaced; the two juries share their names, each
        // of which appears once, Obmann before Ansager.
        QStringList names{"alt"};
        QVERIFY(f.db().getJury(names, competition, 0));
        QCOMPARE(names, QStringList({"Olga", "Arne"}));
    }
};

QTEST_MAIN(tst_StartErgebnisListe)
#include "tst_StartErgebnisListe.moc"
