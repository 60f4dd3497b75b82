/*
 * Tests how competitor entries are kept in the starter table of a registration file: inserting,
 * updating and reading them back, the team row written alongside, the filters and orders of the
 * query, and the upgrade of older table layouts. Before each test, init opens a fresh
 * RegistrationFile holding one stored team that entries can point to, and cleanup deletes the
 * file. Entries are built by entry and written through insert or update. They are checked either
 * by loading them with getACCompetitors or getACCompetitorById, or by reading raw rows with SQL.
 * Some tests break the database on purpose with triggers, deleted rows or a different open file,
 * to check that a failing write leaves the rows as they were.
 */
#include "registration/ACCompetitorData.h"
#include "registration/Starter_t.h"
#include "storage/OrvoHelpers.h"
#include "support/RegistrationFile.h"

#include <QTest>

#include <algorithm>

namespace {

// Builds an entry in memory only. Athletes fill slots from 0 in list order, so {9, 4} stores 9
// first, and gender and age class default to 1 and 6.
ACCompetitorData entry(const QString& name, int club, DISZIPLINART d, const QList<int>& athletes,
                       GESCHLECHT gender = 1, AK ak = 6)
{
    ACCompetitorData e;
    e.Name(name);
    e.clubId = club;
    e.setDisci(d, true);
    for (int slot = 0; slot < athletes.size(); ++slot)
        e.setAthleteID(slot, athletes.at(slot));
    e.setGender(gender);
    e.setAgeClass(ak);
    return e;
}

// Makes every change of a team row fail, as a full disk or a broken file would.
const char blockTeamUpdates[] = "CREATE TRIGGER block BEFORE UPDATE ON Teams BEGIN "
                                "SELECT RAISE(ABORT, 'Teams blockiert'); END;";

} // namespace

class TestStarterTable : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so no test sees the rows of another.
    RegistrationFile* file = nullptr;
    // Id of the team stored by init; storeEntries and the team tests link entries to it.
    int teamId = 0;

    OrvoDB& db() { return file->db(); }

    // Stores a team of discipline 4 with four regulars and one substitute; insert gives it the id
    // that init keeps. Its name, e-mail and substitute are what the loading tests expect to be
    // joined back onto an entry.
    ACTeamData storedTeam()
    {
        ACTeamData team;
        team.discipline = 4;
        team.addRegulars({4, 9, 12, 13});
        team.addSubstitute(20);
        team.setName("Vierer Team");
        team.email = "team@example.org";
        team.bestDate = QDate(2020, 1, 2);
        team.bestPoints = 100;
        team.insert(db());
        return team;
    }

    // Entries of every kind the filters tell apart.
    void storeEntries()
    {
        // Inserted in this order, so ids ascend from A to F, which the ORDER_BY_ID expectations
        // rely on. C has club -1 and is the only entry of the team; B alone has age class 5; B and
        // D have gender 2.
        QList<ACCompetitorData> entries{
            entry("A", 4, 1, {1}),
            entry("B", 4, 2, {4, 9}, 2, 5),
            entry("C", -1, 4, {4, 9, 12, 13}),
            entry("D", 5, 2, {9, 4}, 2),
            entry("E", 5, 1, {4}),
            entry("F", 5, 2, {4, 9, 12}),
        };
        // D is the only entry with given points, which matters to the age-class rows of
        // templateFilters_data.
        entries[3].setGivenPoints(100);
        // Makes C the single match of the "team" filter row.
        entries[2].team.id = teamId;
        for (ACCompetitorData& e : entries)
            QVERIFY(e.insert(db()) > 0);
    }

private slots:
    // Runs before every test, so each starts with one team row and an empty starter table.
    void init()
    {
        file = new RegistrationFile;
        QVERIFY(file->db().isOpen());
        teamId = storedTeam().id;
        QVERIFY(teamId > 0);
    }

    void cleanup()
    {
        delete file;
        file = nullptr;
    }

    // The id held before insert is not kept: insert assigns its own, writes it back into e.id, and
    // inserting the same object again adds a second row with a larger id.
    void insertAlwaysAddsARow()
    {
        ACCompetitorData e = entry("Einer", 4, 1, {1});
        e.setFigure(0, "1001b");
        e.id = 17;
        const int first = e.insert(db());
        QVERIFY(first > 0 && first != 17);
        QCOMPARE(e.id, first);
        QVERIFY(e.insert(db()) > first);
        QCOMPARE(file->rows("SELECT ID FROM starter").size(), 2);

        // An entry that was never stored has no valid id, so update refuses with MSG_INVALID_INDEX
        // and leaves the row count at 2.
        ACCompetitorData e2;
        QVERIFY(!e2.update(db()));
        QCOMPARE(e2.errorCode, int(OrvoDB::MSG_INVALID_INDEX));
        QCOMPARE(file->rows("SELECT ID FROM starter").size(), 2);
    }

    // A round trip keeps every field except two: the start number reads back as 0, and the stored
    // text differs from the input, with double quotes read back as single quotes and the semicolon
    // in the place as a comma.
    void storedEntryLoadsUnchanged()
    {
        ACCompetitorData e = entry("Paar \"Süd\"", 4, 2, {5, 7}, 2, 5);
        e.setFigure(0, "2001a");
        e.setFigure(29, "2002b");
        e.setGivenPoints(4550);
        e.team.bestDate = QDate(2021, 7, 8);
        e.setPbPlace("Ort; Halle");
        e.team.bestPoints = 65535;
        e.startNumber = 4;
        QVERIFY(e.insert(db()) > 0);
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, UNORDERED));
        QCOMPARE(list.size(), 1);
        // Adjusts the expected object to what loading gives, so == compares all the remaining
        // fields.
        e.startNumber = 0;
        e.Name(e.wbName);
        QVERIFY(list.first() == e);
        QCOMPARE(list.first().wbName, QString("Paar 'Süd'"));
        QCOMPARE(list.first().team.bestPlace, QString("Ort, Halle"));
        // The checksum of the figures survives the round trip and is also stored as decimal text
        // in the Prufsumme column.
        QCOMPARE(list.first().figures.checksum(), e.figures.checksum());
        QCOMPARE(file->rows("SELECT Prufsumme FROM starter").first().first(),
                 QString::number(e.figures.checksum()));
    }

    // The best date, place and points of an entry that belongs to a team are written into that
    // team's row, where getTeamById finds them.
    void entryOfTeamWritesTeamsBest()
    {
        ACCompetitorData e = entry("Vierer", 4, 4, {4, 9, 12, 13});
        e.team.id = teamId;
        e.team.bestDate = QDate(2024, 5, 4);
        e.setPbPlace("Halle");
        e.team.bestPoints = 9876;
        QVERIFY(e.insert(db()) > 0);
        ACTeamData team;
        QVERIFY(ACTeamData::getTeamById(db(), team, unsigned(teamId)));
        QCOMPARE(team.bestDate, QDate(2024, 5, 4));
        QCOMPARE(team.bestPlace, QString("Halle"));
        QCOMPARE(int(team.bestPoints), 9876);

        // Loading joins the team row: its name, e-mail and other members.
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, UNORDERED));
        const ACCompetitorData& read = list.first();
        QCOMPARE(read.team.id, teamId);
        QCOMPARE(read.team.name(), QString("Vierer Team"));
        QCOMPARE(read.wbName, QString("Vierer"));
        QCOMPARE(read.team.email, QString("team@example.org"));
        QCOMPARE(read.team.substitutes, QList<int>{20});
    }

    // When the team row cannot be written, insert returns -1, sets the id to -1, leaves the
    // trigger's message in the error text and leaves no starter row.
    void failingTeamUpdateWritesNoEntry()
    {
        QVERIFY(db().sql(blockTeamUpdates));
        ACCompetitorData e = entry("Vierer", 4, 4, {4, 9, 12, 13});
        e.team.id = teamId;
        QCOMPARE(e.insert(db()), -1);
        QCOMPARE(e.id, -1);
        QVERIFY(db().getErrorTextValue().contains("Teams blockiert"));
        QVERIFY(file->rows("SELECT ID FROM starter").isEmpty());

        // Still usable afterwards: no transaction was left open.
        e.team.id = 0;
        QVERIFY(e.insert(db()) > 0);
    }

    // Team id 99 has no row: the entry is still stored, but it loads with team id 0, no best date,
    // 0 points and no team name, keeping its own sheet name.
    void missingTeamRowLeavesTeam()
    {
        ACCompetitorData e = entry("Ohne Team", 4, 4, {4, 9, 12, 13});
        e.team.id = 99;
        e.team.bestDate = QDate(2024, 5, 4);
        e.team.bestPoints = 500;
        QVERIFY(e.insert(db()) > 0);
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, UNORDERED));
        const ACCompetitorData& read = list.first();
        QCOMPARE(read.team.id, 0);
        QVERIFY(!read.team.bestDate.isValid());
        QCOMPARE(int(read.team.bestPoints), 0);
        QVERIFY(read.team.name().isEmpty());
        QCOMPARE(read.wbName, QString("Ohne Team"));
    }

    // The personal-best dates of entries and teams: the leading number of a
    // cell counts, as 64 bits, whatever text follows it.
    void storedDateCells_data()
    {
        // The cell is written as text. The rows cover a whole count of seconds, a fraction, a
        // negative count (1890 lies before 1970) and trailing text. Counts outside the 64-bit
        // range and cells with no number both give an invalid date.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QDate>("date");
        const QString seconds2000 = QString::number(toTime_t(QDate(2000, 1, 1)));
        const QString seconds1890 = QString::number(toTime_t(QDate(1890, 7, 1)));
        QTest::newRow("seconds") << seconds2000 << QDate(2000, 1, 1);
        QTest::newRow("seconds with fraction") << seconds2000 + ".5" << QDate(2000, 1, 1);
        QTest::newRow("before 1901 with fraction") << seconds1890 + ".5" << QDate(1890, 7, 1);
        QTest::newRow("seconds and text") << seconds1890 + " s" << QDate(1890, 7, 1);
        QTest::newRow("no number") << "unbekannt" << QDate();
        QTest::newRow("beyond 64 bits") << "99999999999999999999 s" << QDate();
        QTest::newRow("below 64 bits") << "-99999999999999999999 s" << QDate();
    }

    // The same cell goes into PbDatum of both starter rows and BestDatum of the team row. The team
    // read directly and both entries, including the one that belongs to the team, must all give
    // the expected date.
    void storedDateCells()
    {
        QFETCH(QString, cell);
        QFETCH(QDate, date);
        ACCompetitorData own = entry("Einer", 4, 1, {1});
        ACCompetitorData ofTeam = entry("Vierer", 4, 4, {4, 9, 12, 13});
        ofTeam.team.id = teamId;
        QVERIFY(own.insert(db()) > 0);
        QVERIFY(ofTeam.insert(db()) > 0);
        QVERIFY(db().sql("UPDATE starter SET PbDatum = ?;", SqlValues{cell}));
        QVERIFY(db().sql("UPDATE Teams SET BestDatum = ?;", SqlValues{cell}));

        ACTeamData team;
        QVERIFY(ACTeamData::getTeamById(db(), team, unsigned(teamId)));
        QCOMPARE(team.bestDate, date);
        for (const ACCompetitorData* stored : {&own, &ofTeam}) {
            ACCompetitorData read;
            QVERIFY(ACCompetitorData::getACCompetitorById(db(), read, unsigned(stored->id)));
            QCOMPARE(read.team.bestDate, date);
        }
    }

    // Another program may add columns of its own: an entry written back keeps
    // their cells as stored, text and blob alike.
    void savedEntryKeepsCellsOfColumnsAddedElsewhere()
    {
        ACCompetitorData stored = entry("Einer", 4, 1, {1});
        QVERIFY(stored.insert(db()) > 0);
        // Adds two columns the table does not know, one holding text and one holding a two-byte
        // blob. The check after update compares their types and bytes with what was stored.
        QVERIFY(db().sql("ALTER TABLE starter ADD COLUMN Fremd; ALTER TABLE starter ADD COLUMN "
                         "FremdBlob DEFAULT 0; UPDATE starter SET Fremd = 'bleibt', "
                         "FremdBlob = x'00ff';"));
        ACCompetitorData read;
        QVERIFY(ACCompetitorData::getACCompetitorById(db(), read, unsigned(stored.id)));
        read.Name("Einer Neu");
        QVERIFY(read.update(db()));
        QCOMPARE(file->rows("SELECT WbName, typeof(Fremd), hex(Fremd), typeof(FremdBlob), "
                            "hex(FremdBlob) FROM starter;"),
                 QList<QStringList>({{"Einer Neu", "text", "626C65696274", "blob", "00FF"}}));
    }

    void aSheetIsWrittenOnlyIntoItsOwnRowOfItsOwnFile_data()
    {
        // "another file open" runs only through the newer interface; the other two faults run
        // through both interfaces.
        QTest::addColumn<bool>("olderInterface");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another file open") << false << "another file open"
                                           << "gelesen";
        for (const bool older : {false, true}) {
            const char* kind = older ? "older interface, " : "";
            QTest::addRow("%srow deleted meanwhile", kind)
                << older << "row deleted meanwhile" << QString("inzwischen gelöscht");
            QTest::addRow("%supdate ignored by the file", kind)
                << older << "update ignored by the file"
                << "nicht angenommen";
        }
    }

    // A score sheet read from a file is saved into its own row of that file
    // or refused, naming it and why, with the file left as it was. The older
    // interface keeps no file of its own: it writes the row of its id in the
    // file open, but only that row, and never puts a deleted one back.
    void aSheetIsWrittenOnlyIntoItsOwnRowOfItsOwnFile()
    {
        QFETCH(bool, olderInterface);
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        ACCompetitorData stored = entry("Einer", 4, 1, {1});
        QVERIFY(stored.insert(db()) > 0);
        ACCompetitorData read;
        QVERIFY(ACCompetitorData::getACCompetitorById(db(), read, unsigned(stored.id)));
        read.Name("Einer Neu");
        // The same change as in read, made on the older Starter_t record of the same row.
        Starter_t older;
        QVERIFY(file->db().getStarterById(older, unsigned(stored.id)));
        toCString(older.WbName, "Einer Neu", Starter_t::nameSize);
        RegistrationFile other;
        // The other file gets its first entry with the same id as stored, then the database is
        // reopened on that file: the id matches, but the file does not.
        if (fault == "another file open") {
            QCOMPARE(entry("Zweite Datei", 4, 1, {1}).insert(other.db()), stored.id);
            other.db().close();
            QVERIFY(db().open(other.path()));
        } else if (fault == "row deleted meanwhile") {
            QVERIFY(db().sql("DELETE FROM starter;"));
        } else {
            // RAISE(IGNORE) skips the row silently, so the UPDATE succeeds while changing nothing.
            QVERIFY(db().sql("CREATE TRIGGER ignored BEFORE UPDATE ON starter BEGIN SELECT "
                             "RAISE(IGNORE); END;"));
        }
        // Snapshot of every cell, compared after the refused write.
        const QList<QStringList> before = file->rows("SELECT * FROM starter;");
        MeldeListeDB& registration = file->db();
        // Either interface must refuse, with an error text naming the reason and the entry's new
        // name.
        QVERIFY(!(olderInterface ? registration.updateStarter(older)
                                 : registration.updateACCompetitor(read)));
        QVERIFY2(db().getErrorTextValue().contains(reason), qPrintable(db().getErrorTextValue()));
        QVERIFY(db().getErrorTextValue().contains("Einer Neu"));
        QCOMPARE(file->rows("SELECT * FROM starter;"), before);
    }

    // A raw row of discipline '1' with routines in u0 and u5: slot 0 loads as stored, while slot 5
    // loads as an empty string.
    void figureOfOtherDisciplineIsDropped()
    {
        QVERIFY(db().sql("INSERT INTO starter (ID, Diszi, u0, u5, teamID) "
                         "VALUES (1, '1', '1001b', '2001a', 0);"));
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, UNORDERED));
        QCOMPARE(list.first().figure(0), QString("1001b"));
        QCOMPARE(list.first().figure(5), QString());
    }

    // A zero, an empty list or an empty name adds no condition. Expected names come in id order, A
    // to F.
    void templateFilters_data()
    {
        QTest::addColumn<int>("club");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<int>("given");
        QTest::addColumn<QList<int>>("athletes");
        QTest::addColumn<bool>("byTeam");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        const QList<int> none;
        const QStringList all{"A", "B", "C", "D", "E", "F"};
        QTest::newRow("no condition") << 0 << 0 << 0 << 0 << 0 << none << false << "" << all;
        // C is stored with club -1, yet a filter for club 4 returns it along with A and B.
        QTest::newRow("club includes combined")
            << 4 << 0 << 0 << 0 << 0 << none << false << "" << QStringList{"A", "B", "C"};
        QTest::newRow("discipline")
            << 0 << 2 << 0 << 0 << 0 << none << false << "" << QStringList{"B", "D", "F"};
        QTest::newRow("gender") << 0 << 0 << 2 << 0 << 0 << none << false << ""
                                << QStringList{"B", "D"};
        QTest::newRow("age class")
            << 0 << 0 << 0 << 5 << 0 << none << false << "" << QStringList{"B"};
        // With given points set, the age-class condition of 5 no longer narrows, and all six
        // entries are found.
        QTest::newRow("age class ignored with given points")
            << 0 << 0 << 0 << 5 << 100 << none << false << "" << all;
        // A single athlete matches the entries whose first slot holds 4: B, C, E and F, but not D,
        // whose first athlete is 9.
        QTest::newRow("one athlete is the first") << 0 << 0 << 0 << 0 << 0 << QList<int>{4} << false
                                                  << "" << QStringList{"B", "C", "E", "F"};
        // {9, 4} matches B {4, 9} and D {9, 4} as the same set, but not F or C, whose sets are
        // larger.
        QTest::newRow("athlete set in any order")
            << 0 << 0 << 0 << 0 << 0 << QList<int>{9, 4} << false << "" << QStringList{"B", "D"};
        // B belongs to club 4, yet it is found with club 5, so an athlete set overrides the club.
        QTest::newRow("athlete set ignores club")
            << 5 << 2 << 0 << 0 << 0 << QList<int>{4, 9} << false << "" << QStringList{"B", "D"};
        QTest::newRow("team") << 0 << 0 << 0 << 0 << 0 << none << true << "" << QStringList{"C"};
        QTest::newRow("sheet name")
            << 0 << 0 << 0 << 0 << 0 << none << false << "E" << QStringList{"E"};
    }

    // Copies each data column into a filter entry; ORDER_BY_ID makes the result order predictable.
    void templateFilters()
    {
        QFETCH(int, club);
        QFETCH(int, discipline);
        QFETCH(int, gender);
        QFETCH(int, ageClass);
        QFETCH(int, given);
        QFETCH(QList<int>, athletes);
        QFETCH(bool, byTeam);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        storeEntries();
        ACCompetitorData filter;
        filter.clubId = club;
        filter.setDisci(discipline, true);
        filter.setGender(gender);
        filter.setAgeClass(ageClass);
        filter.setGivenPoints(given);
        filter.team.addRegulars(athletes);
        filter.team.id = byTeam ? teamId : 0;
        filter.wbName = name;
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, &filter, ORDER_BY_ID));
        QCOMPARE(RegistrationFile::sheetNames(list), expected);
    }

    // The filter is a copy of D, the fourth entry by id. With club 77, which no entry has, it
    // still finds D alone, so its id selects the row.
    void filterById()
    {
        storeEntries();
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, ORDER_BY_ID));
        ACCompetitorData filter = list.at(3);
        filter.clubId = 77;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, &filter, UNORDERED));
        QCOMPARE(RegistrationFile::sheetNames(list), QStringList{"D"});
    }

    void orders_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("id") << int(ORDER_BY_ID) << QStringList{"A", "B", "C", "D", "E", "F"};
        QTest::newRow("id descending")
            << int(ORDER_BY_ID_DESCENDING) << QStringList{"F", "E", "D", "C", "B", "A"};
        QTest::newRow("discipline")
            << int(ORDER_BY_DISZI) << QStringList{"A", "E", "B", "D", "F", "C"};
    }

    void orders()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        storeEntries();
        OrvoDBList<ACCompetitorData> list;
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, STARTER_ORDER(order)));
        // Entries with the same discipline may come in any order, so only the ascending sequence
        // of disciplines is compared.
        if (order == ORDER_BY_DISZI) {
            // Equal keys come in the database's order: compare the disciplines.
            QStringList disciplines;
            for (const ACCompetitorData& e : list)
                disciplines << QString::number(e.disci());
            QCOMPARE(disciplines, (QStringList{"1", "1", "2", "2", "2", "4"}));
            return;
        }
        QCOMPARE(RegistrationFile::sheetNames(list), expected);
    }

    void olderTablesAreUpgraded()
    {
        // Rebuilds the starter table in an older layout: 17 fixed columns plus u0 to u27 make 45
        // columns, with no teamID and no Teams table.
        QVERIFY(db().sql("DROP TABLE starter; DROP TABLE Teams;"));
        QString older = QStringLiteral("CREATE TABLE starter ( ID INTEGER PRIMARY KEY,Verein "
                                       "INTEGER,WbName VARCHAR(32),s0 INTEGER,s1 INTEGER,s2 "
                                       "INTEGER,s3 INTEGER,s4 INTEGER,s5 INTEGER,Prufsumme "
                                       "INTEGER,PbDatum INTEGER,PbOrt VARCHAR(32),m_w CHAR,Diszi "
                                       "CHAR,AK CHAR,Bestleistung INTEGER,aufgestellt INTEGER");
        for (int slot = 0; slot < 28; ++slot)
            older += QStringLiteral(",u%1 CHAR(8)").arg(slot);
        QVERIFY(db().sql(older + " ) ;"));
        QVERIFY(db().sql("INSERT INTO starter (ID, WbName, s0, Diszi, u27) "
                         "VALUES (1, 'Alt', 3, '1', '1001b');"));
        // alterTable appends u28, u29 and teamID, giving 48 columns, and creates Teams with 18
        // columns. Calling createTable afterwards adds nothing.
        QVERIFY(ACCompetitorData::alterTable(db()));
        QCOMPARE(file->columns("starter").size(), 48);
        QCOMPARE(file->columns("starter").mid(45), (QStringList{"u28", "u29", "teamID"}));
        QCOMPARE(file->columns("Teams").size(), 18);
        QVERIFY(ACCompetitorData::createTable(db()));
        QCOMPARE(file->columns("starter").size(), 48);

        OrvoDBList<ACCompetitorData> list;
        // The old row keeps its routine in u27 and reads team id 0 from the added column.
        QVERIFY(ACCompetitorData::getACCompetitors(db(), list, nullptr, UNORDERED));
        QCOMPARE(list.first().figure(27), QString("1001b"));
        QCOMPARE(list.first().team.id, 0);
    }
};

QTEST_MAIN(TestStarterTable)
#include "tst_StarterTable.moc"
