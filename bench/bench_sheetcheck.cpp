// Checks 1,000 stored score sheets of mixed disciplines (single riders,
// pairs, 4er and 6er teams, in stored order) against the shipped ruleset with
// testAll(false), as the check of all stored sheets does, and prints the time
// per sheet. The ruleset is the DE/Reglement.ldb the build wrote beside the
// program, or the path given as the first argument.

#include "BenchSupport.h"

#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int sheetCount = 1000;
const int clubCount = 20;
const int rounds = 3;
const DISZIPLINART disciplines[] = {1, 2, 4, 6};

int storeClub(MeldeListeDB& db, int i)
{
    Club club;
    club.Name(QStringLiteral("RV Bench %1").arg(i));
    club.verband = QStringLiteral("BDR");
    club.contact.setEmail(QStringLiteral("kontakt%1@example.org").arg(i));
    return db.insertClub(club);
}

int storeAthlete(MeldeListeDB& db, int i, int club, int birthYear)
{
    Athlete athlete = benchAthlete(i, club, birthYear);
    athlete.setGender(1 + (i / 7) % 2);
    return db.insertAthlete(athlete);
}

// A routine of distinct figure groups from the ruleset's figures of the
// discipline, two-wheel figures before one-wheel figures.
QStringList routine(const QList<ACFigure>& figures, int length, int offset)
{
    QStringList numbers = distinctGroupRoutine(figures, length, offset, 7);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool storeSheets(MeldeListeDB& db, ReglementDB& ruleset)
{
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i)
        clubs << storeClub(db, i);
    const int year = OrvoClock::today().year();
    int athleteNumber = 0;
    for (int i = 0; i < sheetCount; ++i) {
        const DISZIPLINART d = disciplines[i % 4];
        const QList<ACFigure> figures = rulesetFigures(ruleset, d);
        ACCompetitorData entry;
        entry.setDisci(d, true);
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        const int club = clubs.at(i % clubCount);
        const int birthYear = year - 12 - i % 20;
        for (int slot = 0; slot < ReglementDB::getAnzahlSportler(d); ++slot)
            entry.setAthleteID(slot, storeAthlete(db, ++athleteNumber, club, birthYear));
        const QStringList numbers = routine(figures, 10 + i % 15, i * 13);
        for (int slot = 0; slot < numbers.size(); ++slot)
            entry.setFigure(slot, numbers.at(slot));
        if (db.insertACCompetitor(entry) < 1)
            return false;
    }
    return true;
}

// Milliseconds for checking every stored sheet once; the number of sheets
// that passed goes to passed.
double checkAll(MeldeListeDB& db, ReglementDB& ruleset, int& passed)
{
    OrvoDBList<ACCompetitorData> entries;
    if (!db.getACCompetitors(entries, nullptr, ORDER_BY_ID) || entries.size() != sheetCount)
        return -1;
    Competition competition;
    competition.date = OrvoClock::today();
    ACCompetitorSheet sheet(db, &ruleset, competition);
    passed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const ACCompetitorData& entry : entries) {
        sheet.setData(entry);
        passed += sheet.testAll(false) ? 1 : 0;
    }
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    ReglementDB ruleset;
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("meldeliste.ldb"), argc, argv))
        return 1;
    OrvoProps::instance()->createTable();
    if (!storeSheets(db, ruleset)) {
        std::fprintf(stderr, "storing the sheets failed\n");
        return 1;
    }
    double best = 1e18;
    int passed = 0;
    for (int round = 0; round < rounds; ++round) {
        const double elapsed = checkAll(db, ruleset, passed);
        if (elapsed < 0) {
            std::fprintf(stderr, "loading the sheets failed\n");
            return 1;
        }
        best = std::min(best, elapsed);
    }
    std::printf("%d stored sheets of disciplines 1, 2, 4 and 6 checked with testAll(false): "
                "%.1f ms, %.3f ms per sheet (%d passed)\n",
                sheetCount, best, best / sheetCount, passed);
    OrvoProps::instance()->setDatabase(nullptr);
    return 0;
}
