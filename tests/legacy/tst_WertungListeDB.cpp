/*
 * Tests WertungListeDB on fresh judgement list files: table creation and the upgrade of old files,
 * rejection of a file of the wrong type, and storing, updating, reading, selecting and deleting
 * judgements and their times. It also checks the rules that keep sheets and competitions with
 * judgements from being changed or deleted. The helpers build the expected wertung column list and
 * an old-style table, and they capture the debug output of a call so the two reading paths of
 * getWertung can be compared.
 */
#include "legacy/WertungListeDB.h"
#include "registration/ACCompetitorData.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "support/LegacyRecords.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// Error texts the database is expected to report; they are compared verbatim.
const QString wrongType = QString::fromUtf8("Dies ist keine Datenbank vom erforderlichen Typ!");
const QString indexError = QString::fromUtf8("Der angegebene Index ist ungültig (&lt;=0).");
const QString sheetInUse =
    QString::fromUtf8("Der Starter kann nicht gelöscht werden, weil Wertungen zugeordnet sind!");

// A function-local static lets capture, a plain function with no state, reach the list.
QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLines() << text;
}

// The debug lines written while the call runs.
template <typename Call> QStringList linesOf(Call call)
{
    // Earlier lines are cleared and every message goes to capture while call runs, and afterwards
    // the previous handler is restored.
    capturedLines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    call();
    qInstallMessageHandler(previous);
    return capturedLines();
}

// Column names in table order: twelve header columns, then X, W, S, O and P for each of 30 figures
// (X1 ... P30), X, W, S and O for the A_ and E_ rows, and LFD, CNT and PKT per tactical entry.
// With 9 entries that is 12 + 150 + 8 + 27 = 197 names.
QStringList expectedColumns(int tacticalEntries)
{
    QStringList columns = {"ID",        "WbID",   "WettID",    "Startnummer",
                           "timeStamp", "State",  "Gericht",   "Ansager",
                           "Schreiber", "Obmann", "AbzugSchw", "AbzugAusf"};
    for (int figure = 1; figure <= 30; ++figure)
        for (const char* mark : {"X", "W", "S", "O", "P"})
            columns << QString("%1%2").arg(mark).arg(figure);
    for (const char* row : {"A_", "E_"})
        for (const char* mark : {"X", "W", "S", "O"})
            columns << QString(row) + mark;
    for (int entry = 1; entry <= tacticalEntries; ++entry)
        for (const char* part : {"LFD", "CNT", "PKT"})
            columns << QString("T%1_%2").arg(entry).arg(part);
    return columns;
}

// The table as the oldest judgement lists have it: 28 figure rows and
// neither start, end nor tactical columns.
QString oldWertungTable()
{
    // The first 12 + 28 * 5 = 152 names are the header columns and figure rows 1 to 28, stopping
    // before the A_, E_ and tactical columns.
    QStringList columns = expectedColumns(0).mid(0, 12 + 28 * 5);
    // Only ID gets a type, INTEGER PRIMARY KEY, which makes it the SQLite rowid alias, so the
    // explicit ID 4 inserted below is kept.
    columns.first() += " INTEGER PRIMARY KEY";
    return "DROP TABLE wertung; CREATE TABLE wertung (" + columns.join(", ") + ");";
}

QList<int> ids(const QPtrList<Wertung_t*>& list)
{
    QList<int> result;
    for (const Wertung_t* w : list)
        result << w->ID;
    return result;
}

} // namespace

class tst_WertungListeDB : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        OrvoMessageBox::setScripted(true);
        // A fixed clock, so a time stamp filled in on insert can be compared with
        // OrvoClock::now().
        OrvoClock::setToday(QDate(2026, 5, 2));
    }

    void newFileGetsEveryTable()
    {
        JudgementFile file;
        QVERIFY(file.isOpen());
        // The magic in the descriptor; registrationFileIsRefused shows that a different value
        // makes checkDB refuse the file.
        QCOMPARE(file.db().getMagic(), 640112);
        // A new file already has all nine tactical entries.
        QCOMPARE(file.columns("wertung"), expectedColumns(9));
        QVERIFY(file.db().hasTable("zeiten"));
        QVERIFY(file.db().hasTable("OOC"));
        QVERIFY(file.db().hasTable("starter"));

        // The tactical points of a new table carry no type; the upgrade adds
        // the entries 6 to 9 as INT.
        resultList fields;
        file.db().getTableFields("wertung", fields);
        QCOMPARE(fields.columnTypes.at(fields.columnNames.indexOf("T5_PKT")), QString());
        QCOMPARE(fields.columnTypes.at(fields.columnNames.indexOf("T6_PKT")), QString("INT"));

        const QString path = file.path();
        // Reopening an up-to-date file must leave its columns as they are.
        file.db().close();
        QVERIFY(file.db().open(path));
        QCOMPARE(file.columns("wertung"), expectedColumns(9));
    }

    void oldFileIsUpgradedInOrder()
    {
        JudgementFile file;
        // An old file: a wertung table with 28 figure rows and one row that has marks in figure
        // 28, plus an old mannschaft table.
        QVERIFY(file.db().sql(oldWertungTable()));
        QVERIFY(file.db().sql("INSERT INTO wertung (ID, WbID, WettID, Ansager, X28, P28) "
                              "VALUES (4, 7, 0, 'Alt', 2, 80);"));
        QVERIFY(file.db().sql("CREATE TABLE mannschaft (a, b, c, d, e, f, diszi, name, g);"
                              "INSERT INTO mannschaft VALUES (11, 0, 12, 11, 0, 13, '4', "
                              "'Altes Team', 12);"));
        const QString path = file.path();
        file.db().close();

        // Opening runs the upgrade, which adds the missing columns, turns the mannschaft rows into
        // teams and drops that table.
        QVERIFY(file.db().open(path));
        QCOMPARE(file.columns("wertung"), expectedColumns(9));
        Wertung_t read = zeroWertung();
        QVERIFY(file.db().getWertungById(read, 4));
        QCOMPARE(read.WbID, 7);
        QCOMPARE(QString(read.Ansager), QString("Alt"));
        // Figure 28 is index 27, and the added figure 29 (index 28) reads 0.
        QCOMPARE(int(read.figures[27].X), 2);
        QCOMPARE(int(read.figures[27].P), 80);
        QCOMPARE(int(read.figures[28].X), 0);

        // Each athlete of the old team once, 0 left out.
        QVERIFY(!file.db().hasTable("mannschaft"));
        OrvoDBList<ACTeamData> teams;
        QVERIFY(file.db().getTeams(teams, nullptr));
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.first().name(), QString("Altes Team"));
        // The discipline, stored as the text '4', reads as the number 4.
        QCOMPARE(teams.first().discipline, 4);
        QCOMPARE(teams.first().regulars, QList<int>({11, 12, 13}));
    }

    void registrationFileIsRefused()
    {
        JudgementFile file;
        // Changing only the magic makes checkDB fail and lock the file against both reading and
        // writing.
        QVERIFY(file.db().sql("UPDATE Descriptor SET magic = 640111;"));
        QVERIFY(!file.db().checkDB());
        QVERIFY(file.db().isReadLocked());
        QVERIFY(file.db().isWriteLocked());
        QCOMPARE(file.db().getErrorTextValue(), wrongType);

        const QString path = file.path();
        file.db().close();
        // Opening the file again fails on the same check and leaves the database closed.
        QVERIFY(!file.db().open(path));
        QVERIFY(!file.db().isOpen());
        QCOMPARE(file.db().getErrorTextValue(), wrongType);
    }

    void insertedJudgementReturnsStored()
    {
        JudgementFile file;
        QSignalSpy changed(&file.db(), &WertungListeDB::signalWertungChanged);
        Wertung_t w = judgement(3, 0);
        // A zero time stamp is replaced with the clock's current time when the record is inserted.
        w.timeStamp = 0;
        // 40 two-byte characters and characters unsafe for the file.
        const QByteArray longName = QString(40, QChar(0xE4)).toUtf8();
        std::memcpy(w.Obmann, longName.constData(), sizeof(w.Obmann));
        std::strcpy(w.Ansager, "A;B\"C");

        // The insert writes the stored form back into w: the ID, the time stamp, Obmann cut to 15
        // characters, and in Ansager ';' turned into ',' and '"' into '\''.
        const int id = file.db().insertWertung(w);
        QVERIFY(id > 0);
        QCOMPARE(w.ID, id);
        QCOMPARE(qint64(w.timeStamp), OrvoClock::now().toSecsSinceEpoch());
        QCOMPARE(QString(w.Obmann), QString(15, QChar(0xE4)));
        QCOMPARE(QString(w.Ansager), QString("A,B'C"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), id);

        Wertung_t read = zeroWertung();
        QVERIFY(file.db().getWertungById(read, unsigned(id)));
        // memcmp over the whole record shows that the read record equals the stored form byte for
        // byte, which needs both records to start from zeroed memory.
        QCOMPARE(std::memcmp(&read, &w, sizeof(w)), 0);
        QCOMPARE(int(read.tactical[0].points), 120);
        QCOMPARE(int(read.E.O), 1);
    }

    void refusedUpdate_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("slot");
        // Slots count from 1, since slot 2 is figures[1] below; slot 0, slot 31, id 0 and a
        // negative id are all refused.
        QTest::newRow("slot 31") << 1 << 31;
        QTest::newRow("slot 0") << 1 << 0;
        QTest::newRow("id 0") << 0 << 1;
        QTest::newRow("negative id") << -1 << 1;
    }

    void refusedUpdate()
    {
        QFETCH(int, id);
        QFETCH(int, slot);
        JudgementFile file;
        Wertung_t w = judgement(3, 0);
        QCOMPARE(file.db().insertWertung(w), 1);
        UebungsWertung marks{1, 1, 1, 1, 1};
        QVERIFY(!file.db().updateWertung(id, slot, marks));
        QCOMPARE(file.db().getErrorTextValue(), "updateWertung(): " + indexError);
        Wertung_t read = zeroWertung();
        QVERIFY(file.db().getWertungById(read, 1));
        // The refused update leaves the stored row as it was.
        QCOMPARE(std::memcmp(&read, &w, sizeof(w)), 0);
    }

    void marksOfOneSlotAreReplaced()
    {
        JudgementFile file;
        Wertung_t w = judgement(3, 0);
        const int id = file.db().insertWertung(w);
        UebungsWertung marks{4, 3, 2, 1, 90};
        // Slot 2 writes figures[1] only; the marks that judgement put into figures[0] stay.
        QVERIFY(file.db().updateWertung(id, 2, marks));
        Wertung_t read = zeroWertung();
        QVERIFY(file.db().getWertungById(read, unsigned(id)));
        QCOMPARE(int(read.figures[1].X), 4);
        QCOMPARE(int(read.figures[1].P), 90);
        QCOMPARE(int(read.figures[0].S), 2);

        Wertung_t unstored = judgement(3, 0);
        // A record that was never inserted keeps ID 0 from zeroWertung, and the whole-record
        // overload refuses it with the same text.
        QVERIFY(!file.db().updateWertung(unstored));
        QCOMPARE(file.db().getErrorTextValue(), "updateWertung(): " + indexError);
    }

    void selection_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("competition");
        QTest::addColumn<QList<int>>("expected");
        // Zero in ID and WbID matches any value, WettID -1 matches every competition and 0 only
        // the training; ID 3 selects its row even though the row's sheet and competition differ
        // from the filter.
        QTest::newRow("all competitions") << 0 << 0 << -1 << QList<int>{1, 2, 3, 4};
        QTest::newRow("training") << 0 << 0 << 0 << QList<int>{2, 3};
        QTest::newRow("one sheet") << 0 << 1 << -1 << QList<int>{1, 2};
        QTest::newRow("sheet in training") << 0 << 1 << 0 << QList<int>{2};
        QTest::newRow("competition") << 0 << 0 << 5 << QList<int>{4};
        QTest::newRow("by id") << 3 << 1 << 5 << QList<int>{3};
    }

    void selection()
    {
        QFETCH(int, id);
        QFETCH(int, sheet);
        QFETCH(int, competition);
        JudgementFile file;
        // Rows get IDs 1 to 4 in this order, as (sheet, competition) pairs.
        const QList<QPair<int, int>> stored = {{1, 2}, {1, 0}, {2, 0}, {2, 5}};
        for (const auto& row : stored) {
            Wertung_t w = judgement(row.first, row.second);
            QVERIFY(file.db().insertWertung(w) > 0);
        }
        Wertung_t filter = zeroWertung();
        filter.ID = id;
        filter.WbID = sheet;
        filter.WettID = competition;
        QPtrList<Wertung_t*> list;
        QVERIFY(file.db().getWertung(list, &filter));
        QTEST(ids(list), "expected");
        // A null filter returns all four rows, and the list is refilled, not appended to.
        QVERIFY(file.db().getWertung(list, nullptr));
        QCOMPARE(list.size(), 4);
    }

    void bothReadingsAgree()
    {
        JudgementFile file;
        Wertung_t w = judgement(1, 0);
        const int id = file.db().insertWertung(w);
        // Total 185 with times for the first three slots.
        const WertungTimes_t times{185, {3, 8, 12, 0, 0, 0}};
        QVERIFY(file.db().insertZeiten(id, times));
        QPtrList<Wertung_t*> list;
        // getWertung reads the rows in two ways and writes a debug line mentioning "differ" when
        // the two disagree, so none may appear here.
        const QStringList lines = linesOf([&] { file.db().getWertung(list, nullptr); });
        QCOMPARE(list.size(), 1);
        QCOMPARE(int(list.first()->times.total), 185);
        QCOMPARE(int(list.first()->times.u[2]), 12);
        QVERIFY2(lines.filter("differ").isEmpty(), qPrintable(lines.join('\n')));

        // A row the record cannot carry is reported.
        QVERIFY(file.db().sql("UPDATE wertung SET Obmann = 'x;y' WHERE ID = 1;"));
        const QStringList differ = linesOf([&] { file.db().getWertung(list, nullptr); });
        QVERIFY(!differ.filter("getACJudgements / getWertung differ:").isEmpty());
    }

    void judgementByIdInBothForms()
    {
        JudgementFile file;
        Wertung_t w = judgement(3, 0);
        const int id = file.db().insertWertung(w);
        ACJudgementData j;
        j.WbID = 99;
        QVERIFY(file.db().getACJudgementById(j, unsigned(id)));
        // The ACJudgementData equals the Wertung_t it was read from; the WbID of 99 set beforehand
        // is overwritten.
        QVERIFY(j == w);
        QVERIFY(!file.db().getACJudgementById(j, unsigned(id + 1)));
        // A missing id fails, and id 0 fails with the index error.
        QVERIFY(!file.db().getACJudgementById(j, 0));
        QCOMPARE(file.db().getErrorTextValue(), indexError);
        Wertung_t read = zeroWertung();
        QVERIFY(!file.db().getWertungById(read, 0));
        QCOMPARE(file.db().getErrorTextValue(), indexError);
    }

    void newTimesReplaceOld()
    {
        JudgementFile file;
        QVERIFY(file.db().insertZeiten(7, WertungTimes_t{100, {1, 2, 3, 4, 5, 6}}));
        // A second insert for id 7 replaces the first, so the table holds one row.
        QVERIFY(file.db().insertZeiten(7, WertungTimes_t{200, {9, 0, 0, 0, 0, 0}}));
        WertungTimes_t read;
        QVERIFY(file.db().getZeiten(7, read));
        QCOMPARE(int(read.total), 200);
        QCOMPARE(int(read.u[0]), 9);
        QCOMPARE(file.rows("SELECT COUNT(*) FROM zeiten;").first().first(), QString("1"));
        // A failed lookup also resets read: its total goes from 200 to 0.
        QVERIFY(!file.db().getZeiten(8, read));
        QCOMPARE(int(read.total), 0);
    }

    void onlyTrainingJudgementsAreDeleted()
    {
        JudgementFile file;
        QSignalSpy removed(&file.db(), &WertungListeDB::signalWertungRemoved);
        Wertung_t atCompetition = judgement(1, 5);
        Wertung_t training = judgement(1, 0);
        const int kept = file.db().insertWertung(atCompetition);
        const int gone = file.db().insertWertung(training);
        QVERIFY(file.db().insertZeiten(gone, WertungTimes_t{60, {}}));
        QVERIFY(file.db().insertZeiten(kept, WertungTimes_t{70, {}}));

        // A judgement with a competition id is refused; only training judgements, WettID 0, can be
        // deleted.
        QVERIFY(!file.db().deleteWertung(unsigned(kept)));
        QCOMPARE(file.db().getErrorTextValue(),
                 QString::fromUtf8("Wettkampf Wertungen können nicht gelöscht werden!"));
        QVERIFY(!file.db().deleteWertung(0));
        QCOMPARE(file.db().getErrorTextValue(), indexError);

        // Deleting the training judgement also deletes its times, so only row 1, the competition
        // judgement, is left in both tables.
        QVERIFY(file.db().deleteWertung(unsigned(gone)));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().first().toInt(), gone);
        QCOMPARE(file.rows("SELECT ID FROM wertung;"), QList<QStringList>({{"1"}}));
        QCOMPARE(file.rows("SELECT ID FROM zeiten;"), QList<QStringList>({{"1"}}));
    }

    void allJudgementsOfOneSheet()
    {
        JudgementFile file;
        for (int sheetId : {1, 1, 2}) {
            Wertung_t w = judgement(sheetId, 5);
            const int id = file.db().insertWertung(w);
            QVERIFY(file.db().insertZeiten(id, WertungTimes_t{60, {}}));
        }
        // Deletes the judgements of sheet 1, ids 1 and 2, together with their times.
        QVERIFY(file.db().deleteAllWertungen(1));
        QCOMPARE(file.rows("SELECT ID FROM wertung;"), QList<QStringList>({{"3"}}));
        QCOMPARE(file.rows("SELECT ID FROM zeiten;"), QList<QStringList>({{"3"}}));
        // Sheet 0 deletes every judgement and all times.
        QVERIFY(file.db().deleteAllWertungen(0));
        QVERIFY(file.rows("SELECT ID FROM wertung;").isEmpty());
        QVERIFY(file.rows("SELECT ID FROM zeiten;").isEmpty());
    }

    void judgedSheetKeepsRowAndFigures()
    {
        JudgementFile file;
        Starter_t s = sheet(1, "1001a 1002a");
        const int sheetId = file.db().insertStarter(s);
        QVERIFY(sheetId > 0);
        Wertung_t w = judgement(sheetId, 5);
        QVERIFY(file.db().insertWertung(w) > 0);

        // A judged sheet cannot be deleted on its own or with all sheets, deleteAllSportler is
        // refused as well, and the sheet count stays 1.
        QVERIFY(!file.db().deleteStarter(unsigned(sheetId)));
        QCOMPARE(file.db().getErrorTextValue(), sheetInUse);
        QVERIFY(!file.db().deleteAllStarter());
        QCOMPARE(file.db().getErrorTextValue(), sheetInUse);
        QVERIFY(!file.db().deleteAllSportler());
        QCOMPARE(file.db().StarterCount(), 1);

        Starter_t changed = s;
        std::strcpy(changed.u[1], "1003a");
        // Changing a figure code of a judged sheet is refused, and the stored code stays "1002a".
        QVERIFY(!file.db().updateStarter(changed));
        QCOMPARE(file.db().getErrorTextValue(),
                 QString::fromUtf8(
                     "Der Starter kann nicht geändert werden, weil Wertungen zugeordnet sind!"));
        Starter_t stored;
        QVERIFY(file.db().getStarterById(stored, unsigned(sheetId)));
        QCOMPARE(QString(stored.u[1]), QString("1002a"));

        // Other fields than the figures may change.
        Starter_t renamed = s;
        std::strcpy(renamed.WbName, "Neuer Name");
        QVERIFY(file.db().updateStarter(renamed));
    }

    void absentJudgementGivesWay_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("changed");
        // With state 5 or 6 the change goes through and the judgement is deleted; a state 4
        // judgement blocks the change and is kept.
        QTest::newRow("medical certificate") << 5 << true;
        QTest::newRow("absent") << 6 << true;
        QTest::newRow("closed") << 4 << false;
    }

    void absentJudgementGivesWay()
    {
        QFETCH(int, state);
        QFETCH(bool, changed);
        JudgementFile file;
        Starter_t s = sheet(1, "1001a 1002a");
        const int sheetId = file.db().insertStarter(s);
        Wertung_t w = judgement(sheetId, 5, state);
        QVERIFY(file.db().insertWertung(w) > 0);
        std::strcpy(s.u[1], "1003a");
        QCOMPARE(file.db().updateStarter(s), changed);
        QCOMPARE(file.rows("SELECT ID FROM wertung;").isEmpty(), changed);
    }

    void refusedChangeKeepsAbsentJudgement()
    {
        JudgementFile file;
        Starter_t s = sheet(1, "1001a");
        const int sheetId = file.db().insertStarter(s);
        Wertung_t w = judgement(sheetId, 5, 6);
        QVERIFY(file.db().insertWertung(w) > 0);
        // A starterHook that sets ok to false refuses the change, and then the absent judgement is
        // kept as well.
        connect(&file.db(), &MeldeListeDB::starterHook, [](Starter_t&, bool& ok) { ok = false; });
        std::strcpy(s.u[0], "1003a");
        QVERIFY(!file.db().updateStarter(s));
        QCOMPARE(file.rows("SELECT ID FROM wertung;").size(), 1);
    }

    void judgedCompetitionStays()
    {
        JudgementFile file;
        Competition judged;
        judged.name = "Meisterschaft";
        judged.date = QDate(2026, 3, 1);
        Competition free = judged;
        QVERIFY(file.db().insertWettkampf(judged) > 0);
        QVERIFY(file.db().insertWettkampf(free) > 0);
        Wertung_t w = judgement(1, judged.id);
        QVERIFY(file.db().insertWertung(w) > 0);
        // Both competitions get an out-of-competition mark for sheet 9, which shows which marks a
        // delete takes along.
        QVERIFY(
            file.db().sql("INSERT INTO OOC VALUES (?, 9), (?, 9);", SqlValues{judged.id, free.id}));

        QVERIFY(!file.db().deleteWettkampf(unsigned(judged.id)));
        QCOMPARE(file.db().getErrorTextValue(),
                 QString::fromUtf8(
                     "Der Wettkampf kann nicht gelöscht werden, weil Wertungen zugeordnet sind!"));
        QVERIFY(!file.db().deleteWettkampf(0));
        QCOMPARE(file.db().getErrorTextValue(), indexError);

        // Deleting the unjudged competition removes its OOC row and the competition itself, and
        // the judged one keeps its mark.
        QVERIFY(file.db().deleteWettkampf(unsigned(free.id)));
        QCOMPARE(file.rows("SELECT competition FROM OOC;"),
                 QList<QStringList>({{QString::number(judged.id)}}));
        Competition read;
        QVERIFY(!file.db().getWettkampfById(read, unsigned(free.id)));
    }

    void sheetsWithoutJudgementsMayGo()
    {
        JudgementFile file;
        Starter_t s = sheet(1, "1001a");
        const int sheetId = file.db().insertStarter(s);
        // While a sheet is stored, deleteAllSportler fails with sheetInUse even though nothing is
        // judged; it succeeds below once every sheet is gone.
        QVERIFY(!file.db().deleteAllSportler());
        QCOMPARE(file.db().getErrorTextValue(), sheetInUse);
        QVERIFY(file.db().deleteStarter(unsigned(sheetId)));
        QVERIFY(file.db().insertStarter(s) > 0);
        QVERIFY(file.db().deleteAllStarter());
        QCOMPARE(file.db().StarterCount(), 0);
        QVERIFY(file.db().deleteAllSportler());
        // With no sheets left, getStartnummer(17) returns 17.
        QCOMPARE(file.db().getStartnummer(17), 17);
    }
};

QTEST_MAIN(tst_WertungListeDB)
#include "tst_WertungListeDB.moc"
