// Stores 1,000 competitor entries, each with its team, through the
// registration database, loads them again, and compares the time with
// inserting the same rows through SQLite directly in one transaction. The
// entries are stored two ways: each write on its own (an editor saving one
// entry at a time) and all writes inside one outer transaction (an import).

#include "BenchSupport.h"

#include "registration/MeldeListeDB.h"
#include "storage/OrvoTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

const int entryCount = 1000;
const int rounds = 3;

// Team i's regulars take athlete ids 4i+1 to 4i+4, the same ids makeEntry puts in its four slots,
// and its substitute takes 4 × entryCount + i + 1, past every regular; with 1000 entries, team 0
// has regulars 1 to 4 and substitute 4001.
ACTeamData makeTeam(int i)
{
    ACTeamData team;
    team.discipline = 4;
    team.ageClass = 6;
    team.gender = 2;
    team.setName(QStringLiteral("Team %1").arg(i));
    team.addRegulars({4 * i + 1, 4 * i + 2, 4 * i + 3, 4 * i + 4});
    team.addSubstitute(4 * entryCount + i + 1);
    team.email = QStringLiteral("team%1@example.org").arg(i);
    return team;
}

ACCompetitorData makeEntry(int i, int teamId)
{
    static const QStringList routine{"4001a", "4002b", "4003a", "4004b", "4005a", "4006b"};
    ACCompetitorData entry;
    // Spreads the entries over clubs 1 to 20; entry 25 goes to club 6.
    entry.clubId = i % 20 + 1;
    entry.Name(QStringLiteral("Bogen %1").arg(i));
    for (int slot = 0; slot < routine.size(); ++slot)
        entry.setFigure(slot, routine.at(slot));
    for (int slot = 0; slot < 4; ++slot)
        entry.setAthleteID(slot, 4 * i + slot + 1);
    entry.setGender(2);
    entry.setAgeClass(6);
    entry.setGivenPoints(4000 + i);
    entry.team.id = teamId;
    entry.team.bestDate = QDate(2024, 5, 4);
    entry.setPbPlace(QStringLiteral("Halle"));
    entry.team.bestPoints = quint16(3000 + i);
    return entry;
}

enum Writes
{
    EACH_ON_ITS_OWN,
    IN_ONE_TRANSACTION
};

// The ok flag comes last in each conjunction, so every entry is still attempted after a failure. A
// team that failed to insert leaves entry.team.id at 0 or below, which counts as a failure.
bool storeEntries(MeldeListeDB& db)
{
    bool ok = true;
    for (int i = 0; i < entryCount; ++i) {
        ACTeamData team = makeTeam(i);
        ACCompetitorData entry = makeEntry(i, db.insertTeam(team));
        ok = entry.team.id > 0 && db.insertACCompetitor(entry) > 0 && ok;
    }
    return ok;
}

bool storeEntriesInOneTransaction(MeldeListeDB& db)
{
    OrvoTransaction transaction(db, "bench_import");
    // Short-circuits: nothing is stored if begin fails, and commit is not called if any store
    // failed.
    return transaction.begin() && storeEntries(db) && transaction.commit();
}

// Milliseconds to store every entry with its team and load them all again.
double throughRegistrationDatabase(const QString& path, Writes writes)
{
    MeldeListeDB db;
    // -1 marks a failure; main stops the run on any negative result.
    if (!db.open(path))
        return -1;
    QElapsedTimer timer;
    // The time covers both storing and loading every entry back.
    timer.start();
    const bool stored =
        writes == IN_ONE_TRANSACTION ? storeEntriesInOneTransaction(db) : storeEntries(db);
    if (!stored)
        return -1;
    OrvoDBList<ACCompetitorData> loaded;
    db.getACCompetitors(loaded, nullptr, ORDER_BY_ID);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    // A load that finds a count other than entryCount makes the round fail rather than report a
    // time.
    return loaded.size() == entryCount ? elapsed : -1;
}

void bind(sqlite3_stmt* statement, const SqlValues& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        // A null string is not bound as NULL; it takes the text branch below.
        if (value.isNull() && value.userType() != QMetaType::QString) {
            sqlite3_bind_null(statement, i + 1);
        } else if (value.userType() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, which
            // it must, because text is destroyed at the end of this branch.
            sqlite3_bind_text(statement, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
        } else {
            // Any value that is neither null nor a string is bound through toLongLong.
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        }
    }
}

bool runPrepared(sqlite3_stmt* statement, const SqlValues& values)
{
    // Resets the statement so it can step again after the previous row. Every index is rebound,
    // which replaces the previous row's values.
    sqlite3_reset(statement);
    bind(statement, values);
    return sqlite3_step(statement) == SQLITE_DONE;
}

// Milliseconds to insert the same team and entry rows with prepared
// statements in one transaction. The row values are built before timing.
double throughRawSqlite(const QString& path)
{
    {
        // Opened and closed in its own scope, so the file has been through the registration
        // database's open before the raw connection takes it.
        MeldeListeDB tables;
        if (!tables.open(path))
            return -1;
    }
    QList<SqlValues> teamRows;
    QList<SqlValues> entryRows;
    QString teamStatement;
    QString entryStatement;
    for (int i = 0; i < entryCount; ++i) {
        // The entry is built with team id 0; its last bound value is overwritten below with i + 1,
        // the id team i is given.
        ACCompetitorData entry = makeEntry(i, 0);
        ACTeamData team = makeTeam(i);
        team.id = i + 1;
        // Copies the entry's best date, place and points onto the team row.
        team.bestDate = entry.team.bestDate;
        team.bestPlace = entry.team.bestPlace;
        team.bestPoints = entry.team.bestPoints;
        teamRows.append(SqlValues());
        // Each pass produces the statement text again; only the last text is kept and prepared
        // once for all rows.
        teamStatement = team.sqlInsertUpdate(teamRows.last());
        entryRows.append(SqlValues());
        entryStatement = entry.sqlInsertUpdate(entryRows.last());
        entryRows.last().last() = i + 1;
    }

    sqlite3* handle = nullptr;
    sqlite3_open(path.toUtf8().constData(), &handle);
    // Makes SQLite skip syncing to disk, so only the inserts are timed.
    sqlite3_exec(handle, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    sqlite3_stmt* insertTeam = nullptr;
    sqlite3_stmt* insertEntry = nullptr;
    QElapsedTimer timer;
    timer.start();
    // The timer starts before BEGIN, so the time includes preparing both statements and the
    // commit.
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(handle, teamStatement.toUtf8().constData(), -1, &insertTeam, nullptr);
    sqlite3_prepare_v2(handle, entryStatement.toUtf8().constData(), -1, &insertEntry, nullptr);
    bool ok = true;
    for (int i = 0; i < entryCount; ++i)
        ok = runPrepared(insertTeam, teamRows.at(i)) && runPrepared(insertEntry, entryRows.at(i)) &&
             ok;
    sqlite3_finalize(insertTeam);
    sqlite3_finalize(insertEntry);
    ok = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    return ok ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    QTemporaryDir folder;
    // Gives each kind and round a fresh file, such as "outer2.ldb", so no run inserts into rows an
    // earlier run left.
    const auto file = [&folder](const char* kind, int round) {
        return folder.filePath(QStringLiteral("%1%2.ldb").arg(QLatin1String(kind)).arg(round));
    };
    // Starts high so the first round's time always becomes the best; each column reports the
    // fastest of the rounds.
    double bestEach = 1e18;
    double bestOuter = 1e18;
    double bestRaw = 1e18;
    for (int round = 0; round < rounds; ++round) {
        const double each = throughRegistrationDatabase(file("each", round), EACH_ON_ITS_OWN);
        const double outer = throughRegistrationDatabase(file("outer", round), IN_ONE_TRANSACTION);
        const double raw = throughRawSqlite(file("raw", round));
        if (each < 0 || outer < 0 || raw < 0) {
            std::fprintf(stderr, "benchmark failed in round %d\n", round + 1);
            return 1;
        }
        bestEach = std::min(bestEach, each);
        bestOuter = std::min(bestOuter, outer);
        bestRaw = std::min(bestRaw, raw);
    }
    std::printf("%d entries with teams stored and loaded, each write on its own: %.1f ms\n",
                entryCount, bestEach);
    std::printf("%d entries with teams stored and loaded in one outer transaction: %.1f ms\n",
                entryCount, bestOuter);
    std::printf("same rows inserted with raw SQLite in one transaction: %.1f ms\n", bestRaw);
    // How many times slower the registration path was than the raw inserts; 2.0 means it took
    // twice as long.
    std::printf("ratio, each write on its own: %.1f\n", bestEach / bestRaw);
    std::printf("ratio, one outer transaction: %.1f\n", bestOuter / bestRaw);
    return 0;
}
