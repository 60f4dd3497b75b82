// The longest event of the window's thread (WindowProbe) while the main
// window (shell/OrvoMainWindow, shown offscreen, its four listings and club
// chooser) does what its users do with a full file, at 10,000 and at 24,300
// persons (the second as a file of 4,050 six-person teams has them), each
// team with its sheet:
//   open    the file opened into the window ("Öffnen..."): every listing
//           and the chooser read their rows;
//   check   "+" in the person listing (every row checked);
//   uncheck "-" in the person listing;
//   search  the search arrow in the person listing, from its first row to
//           the text of its last;
//   sort    the person listing sorted by its club column (a click on it);
//   take    the listings' take of an import's records once it has ended:
//           760 six-person teams with their sheets and 4,560 persons,
//           written in one event.
// Each is printed beside the limit of 500 ms, and whether the busy box
// stood. Then, for each listing, the longest event of a fill of its own
// and the slices it made (ListingSlicer), and the time of a take of 100
// more teams over the rows it made (its sort of all rows included). Run it
// also beside a busy loop on the same core (taskset both to one core): the
// slices end by their time, so the rows are met there too. The ruleset is
// DE/Reglement.ldb beside the program, or the path given as the first
// argument. Release, load 13 to 15, before the listings made their rows in
// slices, set their marks with the signals held and read the sheets of all
// teams at once, and after (10,000 / 24,300 persons, ms):
//   open      1,331 / 4,070  ->  361 / 513 (the busy box from 0.5 s)
//   check       482 / 1,715  ->   52 / 71
//   uncheck     267 / 1,150  ->   59 / 75
//   take        441 /   641  ->  180 / 336
// Release (-O2), load 8 to 12 on 8 cores, the same run of both builds,
// before the slices were sized by their cost, the person, sheet and team
// listings read their records a slice at a time and every row was as tall
// as the first, and after (10,000 / 24,300 persons, ms):
//   open        283-346 / 440-607  ->  173-273 / 201-502 (the box stood)
//   search      412-470 / 989-1,285 ->  51 / 50-55
//   take        143-220 / 283-390  ->  164-213 / 265-378
// Release, load 12 to 16 on 8 cores, the bench taskset to one core beside
// one busy loop on that core and (second figure) beside two, the same run
// of both builds (the take measured until every listing took), before the
// slices ended by the time they took and the listings sorted their rows in
// them, and after (10,000 / 24,300 persons, ms):
//   open        427-483 / 391-620  ->  147-188 / 192-222
//     two loops 468-885 / 806-1,045 -> 177-249 / 211-242
//   take        580-661 / 740-888  ->  239-291 / 167-229
//     two loops 824-1,507 / 1,176-1,568 -> 278-364 / 220-365
//   sort        (new)              ->  101-124 / 112-188
// What is left of an event is what follows the last slice once: the rows
// put into the tree, what the user chose given back, the columns fitted.

#include "BenchSupport.h"
#include "WindowProbe.h"

#include "registration/MeldeListeDB.h"
#include "shell/OrvoMainWindow.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "storage/ReglementDB.h"
#include "widgets/ListingSlicer.h"
#include "widgets/OrvoDBListing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

const int limitMs = 500;
const int clubCount = 300;
const int teamSize = 6;
// The records an import of 760 six-person team entries writes.
const int importedTeams = 760;
// Events run after an action this long, so that what it posted has run.
const int settleMs = 300;

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Writes teams of six persons of the clubs, each team with its sheet,
// numbered from first on, in one transaction.
bool storeTeams(MeldeListeDB& db, int first, int teams, const QList<int>& clubs)
{
    OrvoTransaction transaction(db, "bench_teams");
    if (!transaction.begin())
        return false;
    const int birthYear = OrvoClock::today().year() - 25;
    for (int team = first; team < first + teams; ++team) {
        const int club = clubs.at(team % clubs.size());
        ACCompetitorData entry;
        entry.setDisci(teamSize, true);
        entry.Name(QStringLiteral("Sechser %1").arg(team));
        for (int slot = 0; slot < teamSize; ++slot) {
            Athlete athlete = benchAthlete(team * teamSize + slot, club, birthYear);
            const int id = db.insertAthlete(athlete);
            if (id < 1)
                return false;
            entry.setAthleteID(slot, id);
        }
        entry.team.setName(entry.wbName);
        entry.team.id = db.insertTeam(entry.team);
        entry.clubId = club;
        if (entry.team.id < 1 || db.insertACCompetitor(entry) < 1)
            return false;
    }
    return transaction.commit();
}

bool writeFile(const QString& path, int persons)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i) {
        Club club;
        club.Name(
            QStringLiteral("RV Bench %1%2").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26)));
        clubs << db.insertClub(club);
    }
    return !clubs.contains(-1) && storeTeams(db, 0, persons / teamSize, clubs);
}

// The longest event while the action runs and what it posted settles, and
// the longest time the busy box stood.
struct Measure
{
    double longestMs = 0;
    bool boxShown = false;
};

// The action runs in the first event; when after is set (the writes of an
// import, whose take follows), it runs before, and the probe starts once it
// has run.
Measure measure(const std::function<void()>& action, bool after = false)
{
    Measure result;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&result] {
        if (BusyState::shownBox())
            result.boxShown = true;
    });
    watch.start(20);
    WindowProbe probe;
    // What the action posted runs once it has ended, however long it took.
    if (after) {
        action();
        probe.start();
    } else {
        probe.start();
        QTimer::singleShot(0, action);
    }
    // Until the listings have taken all: a take runs in slices, and what it
    // put off after it.
    for (int rows = -1; rows != OrvoDBListing::rowsMade();) {
        rows = OrvoDBListing::rowsMade();
        settle();
    }
    result.longestMs = probe.longestGapMilliseconds();
    return result;
}

void report(const char* what, int persons, const Measure& measured)
{
    std::printf("%-8s %6d persons: longest event %5.0f ms, limit %d ms: %s, busy box %s\n", what,
                persons, measured.longestMs, limitMs,
                measured.longestMs <= limitMs ? "met" : "MISSED",
                measured.boxShown ? "stood" : "not shown");
}

// Microseconds per row made while the action runs.
double costPerRow(const std::function<void()>& action)
{
    const int rows = OrvoDBListing::rowsMade();
    QElapsedTimer clock;
    clock.start();
    action();
    return double(clock.nsecsElapsed()) / 1000.0 / qMax(1, OrvoDBListing::rowsMade() - rows);
}

bool reportCosts(MeldeListeDB& db, OrvoMainWindow& window, int persons, const QList<int>& clubs)
{
    const QList<OrvoDBListing*> listings = window.findChildren<OrvoDBListing*>();
    QList<double> longest;
    QList<int> slices;
    for (OrvoDBListing* listing : listings) {
        WindowProbe probe;
        const int before = ListingSlicer::slicesRun();
        probe.start();
        listing->reread();
        longest << probe.longestGapMilliseconds();
        slices << ListingSlicer::slicesRun() - before;
    }
    if (!storeTeams(db, persons + importedTeams, 100, clubs))
        return false;
    for (int index = 0; index < listings.size(); ++index) {
        OrvoDBListing* listing = listings.at(index);
        const double take = costPerRow([listing] { listing->findItem(0); });
        std::printf("fill     %6d persons: %-15s longest event %5.0f ms, %3d slices, take "
                    "%6.1f us/row\n",
                    persons, listing->metaObject()->className(), longest.at(index),
                    slices.at(index), take);
    }
    return true;
}

QPushButton* button(OrvoDBListing* listing, const QString& text)
{
    for (QPushButton* found : listing->findChildren<QPushButton*>()) {
        if (found->text() == text)
            return found;
    }
    return nullptr;
}

bool run(ReglementDB& ruleset, const QTemporaryDir& folder, int persons)
{
    const QString full = folder.filePath(QStringLiteral("voll%1.ldb").arg(persons));
    if (!writeFile(full, persons)) {
        std::fprintf(stderr, "writing %d persons failed\n", persons);
        return false;
    }
    MeldeListeDB db;
    if (!db.open(folder.filePath(QStringLiteral("leer%1.ldb").arg(persons))))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    {
        OrvoMainWindow window(nullptr, db, &ruleset);
        window.QWidget::resize(1180, 680);
        window.show();
        for (OrvoDBListing* listing : window.findChildren<OrvoDBListing*>())
            listing->ensureFilled();
        settle();
        report("open", persons, measure([&] { db.open(full); }));
        OrvoDBListing* personListing = nullptr;
        for (OrvoDBListing* listing : window.findChildren<OrvoDBListing*>()) {
            if (listing->metaObject()->className() == QByteArray("SportlerListing"))
                personListing = listing;
        }
        // "+" and "-" are clicked in the listing in view.
        window.findChild<QTabWidget*>()->setCurrentWidget(personListing);
        settle();
        QPushButton* check = button(personListing, QStringLiteral("+"));
        QPushButton* uncheck = button(personListing, QStringLiteral("-"));
        if (!check || !uncheck)
            return false;
        report("check", persons, measure([check] { check->click(); }));
        report("uncheck", persons, measure([uncheck] { uncheck->click(); }));
        auto* rows = personListing->findChild<QTreeWidget*>();
        rows->setCurrentItem(rows->topLevelItem(0));
        personListing->findChild<QLineEdit*>()->setText(
            rows->topLevelItem(rows->topLevelItemCount() - 1)->text(1));
        report("search", persons, measure([personListing] {
                   QMetaObject::invokeMethod(personListing, "searchDown");
               }));
        QHeaderView* header = rows->header();
        report("sort", persons,
               measure([header] { header->setSortIndicator(3, Qt::AscendingOrder); }));
        QList<int> clubs;
        OrvoDBList<Club> stored;
        db.getClubs(stored, nullptr, Club::UNSORTED);
        for (const Club& club : qAsConst(stored))
            clubs << club.id;
        // The writes run unmeasured; their take follows in the events after.
        bool written = false;
        const int rowsBefore = OrvoDBListing::rowsMade();
        const Measure take =
            measure([&] { written = storeTeams(db, persons, importedTeams, clubs); }, true);
        if (!written)
            return false;
        report("take", persons, take);
        std::printf("take     %6d persons: %d rows made\n", persons,
                    OrvoDBListing::rowsMade() - rowsBefore);
        if (!reportCosts(db, window, persons, clubs))
            return false;
    }
    OrvoProps::instance()->setDatabase(nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quietBenchRun();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ReglementDB ruleset;
    QTemporaryDir folder;
    MeldeListeDB settings;
    if (!openBenchFiles(ruleset, settings, folder, QStringLiteral("einstellungen.ldb"), argc, argv))
        return 1;
    OrvoProps::instance()->setDatabase(nullptr);
    for (int persons : {10000, 24300}) {
        if (!run(ruleset, folder, persons))
            return 1;
    }
    return 0;
}
