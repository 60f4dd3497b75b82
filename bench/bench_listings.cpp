// Fills the listings of persons (10,000 of 250 clubs), of clubs (the 250)
// and of score sheets (1,000 of mixed disciplines) on two databases that
// differ only in the clubs' logos: each club with a photo-like logo of its
// own, as users have them, and none. Each listing is compared with the bare
// queries of its rows (the persons with the clubs, the clubs, the entries)
// and with itself on the database without logos, in time and in memory.
// Each listing of each database is filled in a run of its own of this
// program (called with --measure), so that what one left in memory does not
// count for another. The ruleset is DE/Reglement.ldb beside the program, or
// the path given as the first argument.

#include "BenchData.h"
#include "BenchSupport.h"

#include "editors/ACSheetListing.h"
#include "editors/SportlerListing.h"
#include "editors/VereinListing.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace BenchData;

const int rounds = 7;

// A listing filled from the database, and the bare queries of its rows; each
// true when it read all rows.
struct Listing
{
    const char* key;
    const char* title;
    std::function<bool(MeldeListeDB&, ReglementDB&)> fill;
    std::function<bool(MeldeListeDB&)> bare;
};

// Fills a listing of the address database and looks for the row of its last
// record.
template <typename AddressListing, int lastId> bool filled(MeldeListeDB& db, ReglementDB&)
{
    AddressListing listing(nullptr, db);
    return listing.findItem(lastId) != nullptr;
}

const Listing listings[] = {
    {"persons", "10000 persons", filled<SportlerListing, personCount>,
     [](MeldeListeDB& db) {
         OrvoDBList<Athlete> list;
         OrvoDBList<Club> clubs;
         return db.getAllPersons(list, nullptr, Athlete::UNSORTED) &&
                db.getClubs(clubs, nullptr, Club::UNSORTED) && list.size() == personCount;
     }},
    {"clubs", "250 clubs", filled<VereinListing, clubCount>,
     [](MeldeListeDB& db) {
         OrvoDBList<Club> clubs;
         return db.getClubs(clubs, nullptr, Club::UNSORTED) && clubs.size() == clubCount;
     }},
    {"sheets", "1000 score sheets",
     [](MeldeListeDB& db, ReglementDB& ruleset) {
         ACSheetListing listing(nullptr, db, &ruleset, false, true);
         return listing.findItem(sheetCount) != nullptr;
     },
     [](MeldeListeDB& db) {
         OrvoDBList<ACCompetitorData> list;
         return db.getACCompetitors(list, nullptr, UNORDERED) && list.size() == sheetCount;
     }},
};

// What a run of --measure found: milliseconds of the listing and of its bare
// queries, the best of a few fills each, and how much the resident memory
// grew at most while the listing filled the first time, in MB.
struct Figures
{
    double listing = -1;
    double bare = -1;
    double memory = -1;
};

double timed(const std::function<bool()>& run)
{
    QElapsedTimer timer;
    timer.start();
    if (!run())
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// The memory first, while nothing was filled before. Then the listing and
// its bare queries take turns, so that a busy moment of the machine weighs
// on both.
Figures measure(const Listing& listing, MeldeListeDB& db, ReglementDB& ruleset)
{
    Figures best;
    const double resident = residentMegabytes();
    if (!resetPeakResident() || !listing.fill(db, ruleset))
        return Figures();
    best.memory = peakResidentMegabytes() - resident;
    best.listing = best.bare = 1e18;
    for (int round = 0; round < rounds; ++round) {
        const double listed = timed([&] { return listing.fill(db, ruleset); });
        const double queried = timed([&] { return listing.bare(db); });
        if (listed < 0 || queried < 0)
            return Figures();
        best.listing = std::min(best.listing, listed);
        best.bare = std::min(best.bare, queried);
    }
    return best;
}

// --measure LISTING DATABASE RULESET: prints the figures of the listing.
int runMeasure(int argc, char** argv)
{
    quietBenchRun();
    QApplication application(argc, argv);
    const QByteArray key = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const auto listing = std::find_if(std::cbegin(listings), std::cend(listings),
                                      [&key](const Listing& each) { return key == each.key; });
    ReglementDB ruleset;
    MeldeListeDB db;
    if (argc != 5 || listing == std::cend(listings) ||
        !openBenchRuleset(ruleset, QString::fromLocal8Bit(argv[4])) ||
        !db.open(QString::fromLocal8Bit(argv[3])))
        return 2;
    OrvoProps::instance()->setDatabase(&db);
    const Figures figures = measure(*listing, db, ruleset);
    OrvoProps::instance()->setDatabase(nullptr);
    if (figures.listing < 0) {
        std::fprintf(stderr, "the listing of %s missed its rows\n", listing->title);
        return 1;
    }
    std::printf("%f %f %f\n", figures.listing, figures.bare, figures.memory);
    return 0;
}

bool storeDatabase(const QString& path, Logos logos)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    OrvoProps::instance()->createTable();
    const bool stored = storePersons(db, logos) && storeSheets(db);
    std::printf("%s logos: %s\n", logos == Logos::Stored ? "with" : "without",
                qPrintable(storedLogoSizes(db)));
    OrvoProps::instance()->setDatabase(nullptr);
    return stored;
}

Figures measureInChild(const Listing& listing, const QString& database, const QString& ruleset)
{
    const QList<double> values = figuresOfRun({benchMeasureMode, listing.key, database, ruleset});
    if (values.size() < 3)
        return Figures();
    return Figures{values.at(0), values.at(1), values.at(2)};
}

void report(const Listing& listing, const char* database, const Figures& figures)
{
    std::printf(
        "%-17s %-14s listing %7.1f ms, bare queries %7.1f ms, ratio %5.2f; memory %6.1f MB\n",
        listing.title, database, figures.listing, figures.bare, figures.listing / figures.bare,
        figures.memory);
}

int compare(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    const QString rulesetPath = benchRulesetPath(argc, argv);
    ReglementDB ruleset;
    QTemporaryDir folder;
    const QString withLogos = folder.filePath("with-logos.ldb");
    const QString withoutLogos = folder.filePath("without-logos.ldb");
    if (!openBenchRuleset(ruleset, rulesetPath) || !folder.isValid() ||
        !storeDatabase(withLogos, Logos::Stored) || !storeDatabase(withoutLogos, Logos::None)) {
        std::fprintf(stderr, "storing the records failed\n");
        return 1;
    }
    std::printf("time: best of %d fills; memory: most growth of the resident memory while "
                "the listing filled the first time in a run of its own\n",
                rounds);
    for (const Listing& listing : listings) {
        const Figures with = measureInChild(listing, withLogos, rulesetPath);
        const Figures without = measureInChild(listing, withoutLogos, rulesetPath);
        if (with.listing < 0 || without.listing < 0)
            return 1;
        report(listing, "with logos:", with);
        report(listing, "without logos:", without);
        std::printf("%-17s with / without logos: time %.2f, memory %.2f\n", listing.title,
                    with.listing / without.listing, with.memory / without.memory);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runMeasuredBench(argc, argv, runMeasure, compare);
}
