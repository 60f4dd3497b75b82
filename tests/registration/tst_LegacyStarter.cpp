/*
 * Tests the Starter_t interface of MeldeListeDB: a fixed-size record with C string arrays that is
 * inserted, read, updated, deleted and filtered. The tests also cover the personal best taken from
 * the team row, the cutting and cleaning of read texts, setWbName's naming rules, and that saving
 * a read record keeps the cells it did not change. init gives every test function a fresh
 * RegistrationFile and cleanup deletes it, so row ids start at 1 in each function. The filter
 * tests depend on that. Records are built from zeroRecord, so byte-wise comparisons see no
 * leftover memory.
 */
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"
#include "support/DatabaseSentence.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"
#include "support/RegistrationFile.h"
#include "support/TeamTestData.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <cstring>

// Lets Starter_t be a column type of the data-driven getStarter rows.
Q_DECLARE_METATYPE(Starter_t)

namespace {

// The expected text contains the HTML entity &lt;, as the database reports it.
const QString indexError = QString::fromUtf8("Der angegebene Index ist ungültig (&lt;=0).");
// An id no test ever stores, used for athletes or clubs that must be missing.
const int missingId = 999;

// Clears every byte, padding included, so a record compared with memcmp or sameBytes differs only
// in the fields that were set.
Starter_t zeroRecord()
{
    Starter_t record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// Slots past the given athletes stay 0. The name is copied with strcpy, so it must fit WbName with
// its terminator.
Starter_t starterRecord(int club, DISZIPLINART d, GESCHLECHT g, AK ak, int given,
                        const QList<int>& athletes, const char* name = "")
{
    Starter_t record = zeroRecord();
    record.Verein = club;
    record.Diszi = d;
    record.m_w = g;
    record.AK = ak;
    record.aufgestellt = quint16(given);
    for (int slot = 0; slot < athletes.size(); ++slot)
        record.s[slot] = athletes.at(slot);
    std::strcpy(record.WbName, name);
    return record;
}

// A pair entry with a routine, a personal best and declared points.
Starter_t pairRecord(int athleteA, int athleteB)
{
    // Club 4, discipline 2, gender 2, age class 6 and 4550 declared points.
    Starter_t record = starterRecord(4, 2, 2, 6, 4550, {athleteA, athleteB}, "Berg / Adler");
    std::strcpy(record.u[0], "2001a");
    std::strcpy(record.u[3], "2002b");
    // Computed after the figures are set, so the stored checksum matches them when the record is
    // read back as ACCompetitorData.
    record.Prufsumme = quint32(ACCompetitorData(record).figures.checksum());
    // The date is stored as seconds since the epoch.
    record.PbDatum = qint32(toTime_t(QDate(2023, 6, 3)));
    std::strcpy(record.PbOrt, "Halle");
    record.Bestleistung = 4210;
    return record;
}

// Collects the id each signal carried as its first argument.
QList<int> ids(const QSignalSpy& spy)
{
    QList<int> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

QList<int> ids(const QPtrList<Starter_t*>& list)
{
    QList<int> result;
    for (const Starter_t* record : list)
        result << record->ID;
    return result;
}

// 0 for an empty key, an id that is stored nowhere for an unknown one.
int idOf(const QString& key, const QMap<QString, int>& ids)
{
    if (key.isEmpty())
        return 0;
    return ids.value(key, missingId);
}

// Compares every byte, padding included, so it holds only when the read fills the whole record
// exactly as written.
bool sameBytes(const Starter_t& a, const Starter_t& b)
{
    return std::memcmp(&a, &b, sizeof(Starter_t)) == 0;
}

} // namespace

class TestLegacyStarter : public QObject
{
    Q_OBJECT

private:
    // Owned by the test; created in init and deleted in cleanup.
    RegistrationFile* file = nullptr;

    MeldeListeDB& db() { return file->db(); }

    // Four entries, stored as rows 1 to 4, that the filters tell apart.
    void storeFilterEntries()
    {
        // Rows 1 to 4 in order: row 1 is club 7, discipline 1, gender 1, class 5, 100 points,
        // athlete 11. Row 2 is club 8, discipline 2, gender 2, class 5, 200 points, athletes 11
        // and 12. Row 3 is club -1, discipline 4, gender 2, class 3, 300 points, athletes 12 to
        // 15. Row 4 is club 7, discipline 2, gender 2, class 3, 50 points, athletes 12 and 13,
        // named Paar.
        const QList<Starter_t> records{
            starterRecord(7, 1, 1, 5, 100, {11}),
            starterRecord(8, 2, 2, 5, 200, {11, 12}),
            starterRecord(-1, 4, 2, 3, 300, {12, 13, 14, 15}),
            starterRecord(7, 2, 2, 3, 50, {12, 13}, "Paar"),
        };
        // A copy per insert, because insertStarter writes the new id into the record it is given.
        for (Starter_t record : records)
            QVERIFY(db().insertStarter(record) > 0);
        // Exactly four rows in a fresh file means their ids are 1 to 4, which the expected lists
        // of getStarter_data assume.
        QCOMPARE(file->rows("SELECT ID FROM starter ORDER BY ID;").size(), 4);
    }

private slots:
    void init()
    {
        file = new RegistrationFile;
        QVERIFY(db().isOpen());
    }

    void cleanup()
    {
        delete file;
        file = nullptr;
    }

    void roundTrip()
    {
        // Spies on the change signal across insert and update; each successful save should add its
        // id once.
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);
        const Starter_t original = pairRecord(5, 7);
        Starter_t record = original;
        const int id = db().insertStarter(record);
        QVERIFY(id > 0);
        // insertStarter both returns the new id and writes it into the record.
        QCOMPARE(record.ID, id);
        QCOMPARE(ids(changed), QList<int>{id});
        QCOMPARE(file->rows("SELECT ID FROM starter;"), QList<QStringList>{{QString::number(id)}});

        Starter_t read;
        QVERIFY(db().getStarterById(read, unsigned(id)));
        // The read record matches what was inserted, byte for byte, including the id written in by
        // the insert.
        QVERIFY(sameBytes(read, record));
        Starter_t expected = original;
        expected.ID = id;
        QVERIFY(sameBytes(read, expected));

        // The current interface reads the same entry.
        ACCompetitorData entry;
        QVERIFY(db().getACCompetitorById(entry, unsigned(id)));
        // The same row read through ACCompetitorData compares equal to the Starter_t read.
        QVERIFY(entry == read);

        toCString(read.WbName, "Neuer Name", Starter_t::nameSize);
        read.aufgestellt = 4700;
        std::strcpy(read.u[1], "2003a");
        QVERIFY(db().updateStarter(read));
        // The update emits the change signal once more with the same id.
        QCOMPARE(ids(changed), (QList<int>{id, id}));
        Starter_t updated;
        QVERIFY(db().getStarterById(updated, unsigned(id)));
        QCOMPARE(QByteArray(updated.WbName), QByteArray("Neuer Name"));
        QCOMPARE(int(updated.aufgestellt), 4700);
        QCOMPARE(QByteArray(updated.u[1]), QByteArray("2003a"));
        // The update changed the row in place instead of adding one.
        QCOMPARE(db().StarterCount(), 1);

        QVERIFY(db().deleteStarter(unsigned(id)));
        QVERIFY(!db().getStarterById(updated, unsigned(id)));
        // A failed read of a deleted id leaves ID set to 0.
        QCOMPARE(updated.ID, 0);
        QVERIFY(!db().getStarterById(updated, 0));
        // Id 0 is refused with the index error, not looked up.
        QCOMPARE(db().getErrorTextValue(), indexError);
    }

    void insertOfAStoredRecordAddsARow()
    {
        Starter_t record = pairRecord(5, 7);
        const int first = db().insertStarter(record);
        // The record still carries the first id, yet the second insert adds a new row with a
        // larger id: insert ignores ID.
        const int second = db().insertStarter(record);
        QVERIFY(first > 0 && second > first);
        QCOMPARE(db().StarterCount(), 2);
    }

    void refusedAndFailedInserts()
    {
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);
        // A hook that sets ok to false vetoes the insert before anything is written.
        auto veto =
            connect(&db(), &MeldeListeDB::starterHook, [](Starter_t&, bool& ok) { ok = false; });
        Starter_t record = pairRecord(5, 7);
        QCOMPARE(db().insertStarter(record), -1);
        QCOMPARE(db().getErrorTextValue(), QString("insertStarter(): refused by user"));
        disconnect(veto);

        // A trigger that aborts every insert makes the database itself refuse the row.
        QVERIFY(db().sql("CREATE TRIGGER block BEFORE INSERT ON starter BEGIN "
                         "SELECT RAISE(ABORT, 'starter gesperrt'); END;"));
        QCOMPARE(db().insertStarter(record), -1);
        // On a failed write the record's ID is set to -1.
        QCOMPARE(record.ID, -1);
        // The message names the score sheet by its WbName and appends the trigger's text as
        // DatabaseSentence phrases it.
        QCOMPARE(db().getErrorTextValue(),
                 "Der Wertungsbogen <b>Berg / Adler</b> ist nicht gespeichert:<br>" +
                     DatabaseSentence::trigger("starter gesperrt"));
        // Neither failed insert emitted a change signal or left a row.
        QVERIFY(changed.isEmpty());
        QCOMPARE(db().StarterCount(), 0);
    }

    void refusedUpdates()
    {
        Starter_t record = pairRecord(5, 7);
        const int id = db().insertStarter(record);
        // Spying starts after the insert, so only the refused updates could add signals.
        QSignalSpy changed(&db(), &MeldeListeDB::signalStarterChanged);

        Starter_t unsaved = pairRecord(5, 7);
        // A record with ID 0 was never saved and fails with the index error.
        QVERIFY(!db().updateStarter(unsaved));
        QCOMPARE(db().getErrorTextValue(), "updateStarter (): " + indexError);

        // The veto stays connected until cleanup deletes the file and its database.
        connect(&db(), &MeldeListeDB::starterHook, [](Starter_t&, bool& ok) { ok = false; });
        toCString(record.WbName, "Geändert", Starter_t::nameSize);
        QVERIFY(!db().updateStarter(record));
        // The refused update leaves the stored name unchanged and emits no signal.
        QCOMPARE(db().getErrorTextValue(), QString("updateStarter (): refused by user"));
        QVERIFY(changed.isEmpty());
        Starter_t read;
        QVERIFY(db().getStarterById(read, unsigned(id)));
        QCOMPARE(QByteArray(read.WbName), QByteArray("Berg / Adler"));
    }

    // A zero field adds no condition. order is cast to STARTER_ORDER; the rows use 5 for ascending
    // ids, 6 for descending ids and 3 for declared points. expected lists the row ids in result
    // order.
    void getStarter_data()
    {
        QTest::addColumn<Starter_t>("filter");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("expected");

        const Starter_t none = zeroRecord();
        Starter_t byIdAndClub = starterRecord(7, 0, 0, 0, 0, {});
        byIdAndClub.ID = 2;
        Starter_t secondSlot = zeroRecord();
        secondSlot.s[1] = 13;
        QTest::newRow("no condition") << none << 5 << QList<int>{1, 2, 3, 4};
        // Club 7 also matches row 3, whose club is -1, which the row name calls a combined team.
        QTest::newRow("club with combined teams")
            << starterRecord(7, 0, 0, 0, 0, {}) << 5 << QList<int>{1, 3, 4};
        // An id in the filter decides alone: row 2 is of club 8, yet the filter's club 7 does not
        // exclude it.
        QTest::newRow("id alone") << byIdAndClub << 5 << QList<int>{2};
        QTest::newRow("name") << starterRecord(0, 0, 0, 0, 0, {}, "Paar") << 5 << QList<int>{4};
        QTest::newRow("gender") << starterRecord(0, 0, 2, 0, 0, {}) << 5 << QList<int>{2, 3, 4};
        QTest::newRow("discipline") << starterRecord(0, 2, 0, 0, 0, {}) << 5 << QList<int>{2, 4};
        QTest::newRow("age class") << starterRecord(0, 0, 0, 3, 0, {}) << 5 << QList<int>{3, 4};
        QTest::newRow("declared points")
            << starterRecord(0, 0, 0, 0, 200, {}) << 5 << QList<int>{2};
        // A slot filter matches the same slot only. Row 2 holds athlete 12 in its second slot, so
        // it is not matched; rows 3 and 4 hold 12 first.
        QTest::newRow("first slot") << starterRecord(0, 0, 0, 0, 0, {12}) << 5 << QList<int>{3, 4};
        // 13 in the second slot matches rows 3 and 4.
        QTest::newRow("second slot only") << secondSlot << 5 << QList<int>{3, 4};
        QTest::newRow("club and discipline")
            << starterRecord(7, 2, 0, 0, 0, {}) << 5 << QList<int>{4};
        QTest::newRow("by id descending") << none << 6 << QList<int>{4, 3, 2, 1};
        // Ascending declared points: 50, 100, 200 and 300 give rows 4, 1, 2, 3.
        QTest::newRow("by declared points") << none << 3 << QList<int>{4, 1, 2, 3};
    }

    void getStarter()
    {
        QFETCH(Starter_t, filter);
        QFETCH(int, order);
        QFETCH(QList<int>, expected);
        storeFilterEntries();

        // A record the list does not own survives the query.
        Starter_t foreign = zeroRecord();
        QPtrList<Starter_t*> list;
        list.append(&foreign);
        const Starter_t empty = zeroRecord();
        // A filter equal to the zeroed record is passed as nullptr, so the no-condition row
        // exercises the null filter path.
        const bool noCondition = std::memcmp(&filter, &empty, sizeof(Starter_t)) == 0;
        QVERIFY(db().getStarter(list, noCondition ? nullptr : &filter, STARTER_ORDER(order)));
        // The returned list owns its records and deletes them with itself.
        QVERIFY(list.autoDelete());
        QCOMPARE(ids(list), expected);
        for (const Starter_t* record : list)
            QCOMPARE(record->Startnummer, 0);
    }

    void variantsByCategoryAndTeam()
    {
        storeFilterEntries();
        QPtrList<Starter_t*> list;
        // 2, 2 and 3 are row 4's discipline, gender and age class. Row 2 differs only in age class
        // 5, so row 4 alone is returned.
        QVERIFY(db().getStarterByCombined(list, combineID(2, 2, 3), ORDER_BY_ID));
        QCOMPARE(ids(list), QList<int>{4});

        ACTeamData team = TeamTestData::team(2, {12, 13}, {}, "Paar");
        const int teamId = db().insertTeam(team);
        Starter_t record = starterRecord(7, 2, 2, 3, 0, {12, 13});
        record.teamID = teamId;
        const int id = db().insertStarter(record);
        // The list is reused and afterwards holds only the new entry, so the call replaces its
        // content.
        QVERIFY(db().getStarterByTeam(list, teamId, ORDER_BY_ID));
        QCOMPARE(ids(list), QList<int>{id});
    }

    // The personal best of an entry of a team is the team's.
    void teamPersonalBest()
    {
        ACTeamData team = TeamTestData::team(2, {5, 7}, {}, "Paar");
        const int teamId = db().insertTeam(team);
        Starter_t record = pairRecord(5, 7);
        record.teamID = teamId;
        const int id = db().insertStarter(record);
        QVERIFY(id > 0);
        // Inserting an entry of a team writes its personal best into the team row.
        QCOMPARE(file->rows("SELECT BestOrt, Best FROM Teams;"),
                 (QList<QStringList>{{"Halle", "4210"}}));

        // 86400 seconds is one day after the epoch.
        QVERIFY(db().sql("UPDATE Teams SET BestOrt = 'Kassel', Best = 4800, BestDatum = 86400;"));
        Starter_t read;
        // Reading takes the best from the team row as it is now, not the values saved with the
        // entry.
        QVERIFY(db().getStarterById(read, unsigned(id)));
        QCOMPARE(QByteArray(read.PbOrt), QByteArray("Kassel"));
        QCOMPARE(int(read.Bestleistung), 4800);
        QCOMPARE(read.PbDatum, 86400);

        // Without its team row the entry's personal best is the missing
        // team's: empty.
        QVERIFY(db().sql("DELETE FROM Teams;"));
        QVERIFY(db().getStarterById(read, unsigned(id)));
        QCOMPARE(QByteArray(read.PbOrt), QByteArray());
        QCOMPARE(int(read.Bestleistung), 0);
        QCOMPARE(read.PbDatum, 0);
        // The team id stays on the entry even though the team row is gone.
        QCOMPARE(read.teamID, teamId);
    }

    void readTextsAreCutAndCleaned()
    {
        const QString longName = QString(70, QLatin1Char('n'));
        // The row is written by SQL directly, so the texts are longer and contain characters a
        // record would not hold.
        QVERIFY(db().sql("INSERT INTO starter (ID, WbName, PbOrt, Diszi, u0) "
                         "VALUES (1, ?, ?, '1', '1001abcdef');",
                         SqlValues{longName, QString("A\"B;C&D\\E")}));
        Starter_t read;
        QVERIFY(db().getStarterById(read, 1));
        // 70 characters are cut to 63, leaving room for the terminator.
        QCOMPARE(QByteArray(read.WbName), longName.left(63).toUtf8());
        QCOMPARE(QByteArray(read.PbOrt), QByteArray("A'B,C+D/E"));
        // A figure keeps its first seven characters.
        QCOMPARE(QByteArray(read.u[0]), QByteArray("1001abc"));
    }

    void terminateStarter()
    {
        Starter_t record = zeroRecord();
        // Every byte of the array is filled, so none of these fields has a terminator until
        // terminateStarter runs.
        std::memset(record.WbName, 'x', sizeof(record.WbName));
        std::memset(record.PbOrt, ';', sizeof(record.PbOrt));
        std::memset(record.u[29], '1', sizeof(record.u[29]));
        MeldeListeDB::terminateStarter(record);
        // Each array gets a terminator in its last byte, so the 64-, 32- and 8-byte arrays read as
        // 63, 31 and 7 characters. The semicolons become commas.
        QCOMPARE(QByteArray(record.WbName), QByteArray(63, 'x'));
        QCOMPARE(QByteArray(record.PbOrt), QByteArray(31, ','));
        QCOMPARE(QByteArray(record.u[29]), QByteArray(7, '1'));
        QCOMPARE(record.Startnummer, 0);
    }

    // club is the record's club name, with an empty one giving no club and ? an unknown id.
    // current is the name before the call. nameFormat is cast to OrvoProps::NameFormat_t, where
    // the rows use 0 for first name first and 1 for surname first. expected is the resulting
    // WbName.
    void setWbName_data()
    {
        QTest::addColumn<int>("discipline");
        QTest::addColumn<QStringList>("athleteNames");
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("nameFormat");
        QTest::addColumn<QString>("expected");

        const QStringList annaCarl{"Anna Berg", "Carl Adler"};
        const QStringList annaClara{"Anna Berg", "Clara Berg"};
        const QString rv = "RV Musterstadt";
        QTest::newRow("pair, surnames in order") << 2 << annaCarl << ""
                                                 << "Alt" << 0 << "Adler / Berg";
        QTest::newRow("pair, capitals before small letters")
            << 2 << QStringList{"Anna Berg", "Ida van Dam"} << ""
            << "Alt" << 0 << "Berg / van Dam";
        QTest::newRow("pair of a family, first names first") << 2 << annaClara << ""
                                                             << "Alt" << 0 << "Anna + Clara Berg";
        QTest::newRow("pair of a family, surname first") << 2 << annaClara << ""
                                                         << "Alt" << 1 << "Berg, Anna + Clara";
        // An athlete id that is not stored leaves the current name untouched.
        QTest::newRow("pair with a missing athlete") << 2 << QStringList{"Anna Berg", "?"} << ""
                                                     << "Alt" << 0 << "Alt";
        QTest::newRow("single") << 1 << QStringList{"Anna Berg"} << ""
                                << "Alt" << 0 << "Anna Berg";
        QTest::newRow("single, surname first") << 1 << QStringList{"Anna Berg"} << ""
                                               << "Alt" << 1 << "Berg, Anna";
        QTest::newRow("single missing") << 1 << QStringList{"?"} << ""
                                        << "Alt" << 0 << "Alt";
        // A club id with no club row: the name comes from the athletes' clubs with the SG: prefix,
        // and the repeated club is listed once.
        QTest::newRow("team of one club without club id")
            << 4 << QStringList{"Anna Berg", "Carl Adler", "Clara Berg"} << "?"
            << "" << 0 << "SG: RV Musterstadt";
        // Two clubs are listed sorted and joined by a slash without spaces.
        QTest::newRow("team of two clubs")
            << 4 << QStringList{"Dora Ost", "Anna Berg", "Carl Adler", "Ida van Dam"} << ""
            << "Alt" << 0 << "SG: RSV Adorf/RV Musterstadt";
        // An athlete of no club (id 0) adds nothing to the name.
        QTest::newRow("team with an athlete of no club")
            << 4 << QStringList{"Fritz Los", "Anna Berg"} << ""
            << "" << 0 << "SG: RV Musterstadt";
        // No athlete is stored and there is no club, so the current name stays.
        QTest::newRow("team, nothing to name it after") << 4 << QStringList{"?"} << ""
                                                        << "Alt" << 0 << "Alt";
        // Team entries of the club RV Musterstadt: the new name and the number
        // it keeps from the current one.
        const QList<std::array<const char*, 3>> numbered{
            {"team keeps its number", "Musterstadt Team 2", "RV Musterstadt 2"},
            {"team named after its club", "RV Musterstadt 2", "RV Musterstadt 2"},
            {"a year is no number", "Musterstadt Team 2015", "RV Musterstadt"},
            {"number after a year", "Musterstadt 2015 Team 3", "RV Musterstadt 3"},
            {"roman number", "Musterstadt III", "RV Musterstadt III"},
            {"roman letters in a word", "Musterstadt vier", "RV Musterstadt"},
            {"number before punctuation, white space simplified", "Musterstadt   Team  2.",
             "RV Musterstadt 2"},
            {"number within the first characters", "Team 3 Musterstadt", "RV Musterstadt"},
            {"number of many digits", "Musterstadt 99999999999", "RV Musterstadt"},
        };
        for (const auto& row : numbered)
            QTest::newRow(row[0]) << 4 << annaCarl << rv << QString(row[1]) << 0 << QString(row[2]);
        // A club name of 70 characters is cut to the 63 that WbName holds.
        QTest::newRow("long club name cut") << 4 << annaCarl << QString(70, QLatin1Char('L'))
                                            << "Alt" << 0 << QString(63, QLatin1Char('L'));
    }

    void setWbName()
    {
        QFETCH(int, discipline);
        QFETCH(QStringList, athleteNames);
        QFETCH(QString, club);
        QFETCH(QString, current);
        QFETCH(int, nameFormat);
        QFETCH(QString, expected);

        TestEnvironment environment(QDate(), &db());
        // The file is new per function, but the name format is set for every row, so a row never
        // inherits another row's format.
        OrvoProps::setNameFormat(OrvoProps::NameFormat_t(nameFormat));
        TeamTestData data(db());
        const int musterstadt = data.club("RV Musterstadt");
        const int adorf = data.club("RSV Adorf");
        const QMap<QString, int> clubs = {
            {"RV Musterstadt", musterstadt},
            {"RSV Adorf", adorf},
            {QString(70, QLatin1Char('L')), data.club(QString(70, QLatin1Char('L')))}};
        // Ida van Dam is stored in family-name-first form, so the pair rows read names from that
        // stored form.
        const QMap<QString, int> athletes = {
            {"Anna Berg", data.athlete("Anna Berg", musterstadt, QDate())},
            {"Carl Adler", data.athlete("Carl Adler", musterstadt, QDate())},
            {"Clara Berg", data.athlete("Clara Berg", musterstadt, QDate())},
            {"Ida van Dam", data.athlete("van Dam, Ida", musterstadt, QDate())},
            {"Dora Ost", data.athlete("Dora Ost", adorf, QDate())},
            {"Fritz Los", data.athlete("Fritz Los", 0, QDate())}};

        Starter_t record = zeroRecord();
        record.Diszi = discipline;
        // Empty keys give 0 and ? gives missingId, so unknown clubs and athletes reach setWbName
        // as ids without a row.
        record.Verein = idOf(club, clubs);
        for (int slot = 0; slot < athleteNames.size(); ++slot)
            record.s[slot] = idOf(athleteNames.at(slot), athletes);
        // The current name, cut to the record's size, from which setWbName may keep a number or
        // which it may leave as it is.
        toCString(record.WbName, current, Starter_t::nameSize);
        db().setWbName(record);
        QCOMPARE(QString::fromUtf8(record.WbName), expected);
    }
    // table and column name the cell to overwrite. literal is the SQL literal written into it, and
    // cell is the kind and bytes a read of it should give.
    void updateKeepsTheCellsTheRecordDidNotChange_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // The cell as an SQL literal, and as it reads.
        QTest::addColumn<QString>("literal");
        QTest::addColumn<SqlCell>("cell");
        // Longer than the 63 characters WbName holds, so rewriting it from the record would cut
        // it.
        const QByteArray longName =
            "Radsportverein Musterstadt 1899 e.V. / Berg, Adler, Falke und Sperber";
        QTest::newRow("a name longer than the record holds")
            << "starter"
            << "WbName" << QString("'%1'").arg(QString(longName))
            << SqlCell(SqlCell::Text, longName);
        QTest::newRow("a place with a NUL byte")
            << "starter"
            << "PbOrt"
            << "CAST(x'48616c006c65' AS TEXT)" << SqlCell(SqlCell::Text, QByteArray("Hal\0le", 6));
        // A blob and a text with a NUL byte cannot pass through a C string unchanged, so a rewrite
        // would alter them.
        QTest::newRow("a figure as a blob")
            << "starter"
            << "u0"
            << "x'323030316100'" << SqlCell(SqlCell::Blob, QByteArray("2001a\0", 6));
        QTest::newRow("a club as a real") << "starter"
                                          << "Verein"
                                          << "4.5" << SqlCell(SqlCell::Real, "4.5");
        QTest::newRow("a figure as NULL") << "starter"
                                          << "u9"
                                          << "NULL" << SqlCell(SqlCell::Null, {});
        QTest::newRow("the team's place as a blob")
            << "Teams"
            << "BestOrt"
            << "x'556c6d00'" << SqlCell(SqlCell::Blob, QByteArray("Ulm\0", 4));
    }

    // A record read, changed in another field and saved keeps every cell of
    // its row and of its team's personal best as stored.
    void updateKeepsTheCellsTheRecordDidNotChange()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(SqlCell, cell);
        ACTeamData team = TeamTestData::team(2, {5, 7});
        QVERIFY(db().insertTeam(team) > 0);
        Starter_t record = pairRecord(5, 7);
        record.teamID = team.id;
        const int id = db().insertStarter(record);
        QVERIFY(id > 0);
        // Teams rows are addressed by the team's id, starter rows by the entry's.
        const int row = table == "Teams" ? team.id : id;
        // The table, column and literal are placed into the SQL text, while the row id is bound.
        QVERIFY(db().sql(QString("UPDATE %1 SET %2 = %3 WHERE ID = ?;").arg(table, column, literal),
                         {row}));
        Starter_t read;
        QVERIFY(db().getStarterById(read, unsigned(id)));
        // Only the declared points change, so every other cell must stay as stored.
        read.aufgestellt = 4700;
        QVERIFY(db().updateStarter(read));
        resultList result;
        // Asks the query to keep each cell's raw kind and bytes, not just its text.
        result.keepCells = true;
        QVERIFY(db().query(QString("SELECT %1 FROM %2 WHERE ID = ?;").arg(column, table), {row},
                           result));
        // Kind and bytes are both compared, so a blob saved back as text, or a text cut at its
        // NUL, fails.
        QCOMPARE(result.cells.value(0).value(0).kind(), cell.kind());
        QCOMPARE(result.cells.value(0).value(0).bytes(), cell.bytes());
        // The changed field itself was saved.
        QCOMPARE(file->rows(QString("SELECT aufgestellt FROM starter WHERE ID = %1;").arg(id)),
                 QList<QStringList>{{"4700"}});
    }

    // lock is cast to ReadingConnection::Lock. lockEnds tells whether the lock ends while the save
    // waits or outlasts it.
    void saveUnderAnotherProgramsLockWaitsOrChangesNothing_data()
    {
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("lockEnds");
        QTest::newRow("a write lock ending while the save waits")
            << int(ReadingConnection::Write) << true;
        QTest::newRow("an exclusive lock ending while the save waits")
            << int(ReadingConnection::Exclusive) << true;
        QTest::newRow("a read lock across the commit, ending while the save waits")
            << int(ReadingConnection::Read) << true;
        QTest::newRow("a write lock outlasting the wait") << int(ReadingConnection::Write) << false;
        QTest::newRow("a read lock across the commit, outlasting the wait")
            << int(ReadingConnection::Read) << false;
        QTest::newRow("an exclusive lock outlasting the wait")
            << int(ReadingConnection::Exclusive) << false;
    }

    // Another program stores into the file, or reads it, while a changed
    // record is saved: the save waits for it and keeps every cell it did not
    // change, or, when the lock outlasts the wait, says so and changes
    // nothing.
    void saveUnderAnotherProgramsLockWaitsOrChangesNothing()
    {
        QFETCH(int, lock);
        QFETCH(bool, lockEnds);
        Starter_t record = pairRecord(5, 7);
        const int id = db().insertStarter(record);
        QVERIFY(id > 0);
        const QString longName = "Radsportverein Musterstadt 1899 e.V. / Berg, Adler und Falke";
        // A name longer than the record holds, so a save that rewrote it would cut it.
        QVERIFY(db().sql("UPDATE starter SET WbName = ? WHERE ID = ?;", {longName, id}));
        Starter_t read;
        QVERIFY(db().getStarterById(read, unsigned(id)));
        read.aufgestellt = 4700;
        // The second connection's timeout is eventTimeoutMs when its lock should end during the
        // wait, and 0 otherwise.
        ReadingConnection writer(file->path(), lockEnds ? eventTimeoutMs : 0,
                                 ReadingConnection::Lock(lock));
        QVERIFY(writer.isReading());
        // The global count of lock waits, read before the save so an increase shows the save
        // waited.
        const quint64 waitsBefore = OrvoDB::lockWaitsRun();
        if (lockEnds)
            writer.endOnceWaitedFor();
        // The save succeeds exactly when the lock ends while it waits.
        QCOMPARE(db().updateStarter(read), lockEnds);
        writer.end();
        if (lockEnds)
            QVERIFY(OrvoDB::lockWaitsRun() > waitsBefore);
        else
            QVERIFY2(db().getErrorTextValue().startsWith("Ein anderes Programm benutzt die Datei"),
                     qPrintable(db().getErrorTextValue()));
        // Neither outcome leaves a transaction open.
        QVERIFY(!db().inTransaction());
        // The long name is kept in both cases. The declared points are the new 4700 only if the
        // save went through, and otherwise the 4550 from pairRecord.
        QCOMPARE(
            file->rows(QString("SELECT WbName, aufgestellt FROM starter WHERE ID = %1;").arg(id)),
            (QList<QStringList>{{longName, lockEnds ? "4700" : "4550"}}));
    }

    // A row that cannot be read is not taken for a missing one: the save is
    // refused and writes nothing, rather than every cell as the record holds
    // it.
    void saveWhoseRowCannotBeReadWritesNothing()
    {
        Starter_t record = pairRecord(5, 7);
        const int id = db().insertStarter(record);
        QVERIFY(id > 0);
        // A figure stored as a blob, which only a rewrite of every cell would turn into text.
        QVERIFY(db().sql("UPDATE starter SET u0 = x'323030316100' WHERE ID = ?;", {id}));
        Starter_t read;
        QVERIFY(db().getStarterById(read, unsigned(id)));
        read.aufgestellt = 4700;
        // Renaming the team table makes reading the row with its team's best fail.
        QVERIFY(db().sql("ALTER TABLE Teams RENAME TO TeamsElsewhere;"));
        QVERIFY(!db().updateStarter(read));
        // The error names the table that could not be read.
        QVERIFY2(db().getErrorTextValue().contains("Teams"), qPrintable(db().getErrorTextValue()));
        // The blob and the old declared points are still in the row.
        QCOMPARE(file->rows(
                     QString("SELECT typeof(u0), aufgestellt FROM starter WHERE ID = %1;").arg(id)),
                 (QList<QStringList>{{"blob", "4550"}}));
    }
};

QTEST_MAIN(TestLegacyStarter)
#include "tst_LegacyStarter.moc"
