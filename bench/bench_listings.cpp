// Fills the person listing with 10,000 persons of 100 clubs and the
// score-sheet listing with 1,000 sheets of mixed disciplines, and compares
// each with the bare queries of the same rows (the persons with the clubs,
// the entries). The ruleset is DE/Reglement.ldb beside the program, or the
// path given as the first argument.

#include "BenchData.h"
#include "BenchSupport.h"

#include "editors/ACSheetListing.h"
#include "editors/SportlerListing.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace BenchData;

const int rounds = 7;

struct Best
{
    double listing = 1e18;
    double bare = 1e18;
};

double timed(const std::function<bool()>& run)
{
    QElapsedTimer timer;
    timer.start();
    if (!run())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// The best of a few runs of each, in milliseconds. The listing and its bare
// queries take turns, so that a busy moment of the machine weighs on both.
Best best(const std::function<bool()>& listing, const std::function<bool()>& bare)
{
    Best fastest;
    for (int round = 0; round < rounds; ++round) {
        const double listed = timed(listing);
        const double queried = timed(bare);
        if (listed < 0 || queried < 0)
            return Best{-1, -1};
        fastest.listing = std::min(fastest.listing, listed);
        fastest.bare = std::min(fastest.bare, queried);
    }
    return fastest;
}

void report(const char* what, double listing, double bare)
{
    std::printf("%s: listing %.1f ms, bare queries %.1f ms, ratio %.2f\n", what, listing, bare,
                listing / bare);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quietBenchRun();
    ReglementDB ruleset;
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("meldeliste.ldb"), argc, argv))
        return 1;
    OrvoProps::instance()->createTable();
    if (!storePersons(db) || !storeSheets(db)) {
        std::fprintf(stderr, "storing the records failed\n");
        return 1;
    }

    const Best persons = best(
        [&db] {
            SportlerListing listing(nullptr, db);
            return listing.findItem(personCount) != nullptr;
        },
        [&db] {
            OrvoDBList<Athlete> list;
            OrvoDBList<Club> clubs;
            return db.getAllPersons(list, nullptr, Athlete::UNSORTED) &&
                   db.getClubs(clubs, nullptr, Club::UNSORTED) && list.size() == personCount;
        });
    const Best sheets = best(
        [&db, &ruleset] {
            ACSheetListing listing(nullptr, db, &ruleset, false, true);
            return listing.findItem(sheetCount) != nullptr;
        },
        [&db] {
            OrvoDBList<ACCompetitorData> list;
            return db.getACCompetitors(list, nullptr, UNORDERED) && list.size() == sheetCount;
        });
    if (persons.listing < 0 || sheets.listing < 0) {
        std::fprintf(stderr, "a listing missed its rows\n");
        return 1;
    }
    report("10000 persons", persons.listing, persons.bare);
    report("1000 score sheets", sheets.listing, sheets.bare);
    OrvoProps::instance()->setDatabase(nullptr);
    return 0;
}
