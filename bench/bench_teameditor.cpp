// "Neu" in the Teams tab: the team editor opens on a new team and fills its
// athlete tables with every athlete of the file. With the team listing and
// the person listing present, as in the window, the longest event of the
// window's thread while the editor opens and settles is measured against the
// limit of half a second, for 10,000 persons of 250 clubs and for 24,300 (a
// file of 4,050 six-person teams). Each size is measured in a run of its own
// of this program (called with --measure). The ruleset is DE/Reglement.ldb
// beside the program, or the path given as the first argument.

#include "BenchData.h"
#include "BenchSupport.h"
#include "WindowProbe.h"

#include "editors/SportlerListing.h"
#include "editors/TeamEdit.h"
#include "editors/TeamListing.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using namespace BenchData;

const int rounds = 3;
const double limitMs = 500;
// How long the editor is watched after it showed, for work it put off.
const int settleMs = 1000;

struct Figures
{
    double longestEventMs = -1;
    double openedMs = -1;
};

// Opens the editor as the listing's "Neu" does, from an event of the window's
// thread, and watches the thread until the editor has settled.
Figures openEditor(MeldeListeDB& db, ReglementDB& ruleset)
{
    WindowProbe probe;
    QPointer<TeamEdit> editor;
    QElapsedTimer opened;
    double openedMs = -1;
    probe.start();
    QTimer::singleShot(WindowProbe::intervalMilliseconds, [&] {
        opened.start();
        editor = TeamEdit::create(db, &ruleset, 0, false);
    });
    while (!editor || !editor->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    openedMs = opened.nsecsElapsed() / 1e6;
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    probe.stop();
    const Figures figures{probe.longestGapMilliseconds(), openedMs};
    editor->close();
    delete editor;
    return figures;
}

// --measure DATABASE RULESET: prints the longest event and the time until
// the editor showed, the worst of a few openings.
int runMeasure(int argc, char** argv)
{
    quietBenchRun();
    QApplication application(argc, argv);
    ReglementDB ruleset;
    MeldeListeDB db;
    if (argc != 4 || !openBenchRuleset(ruleset, QString::fromLocal8Bit(argv[3])) ||
        !db.open(QString::fromLocal8Bit(argv[2])))
        return 2;
    OrvoProps::instance()->setDatabase(&db);
    Figures worst{0, 0};
    {
        SportlerListing persons(nullptr, db);
        TeamListing teams(nullptr, db, &ruleset);
        persons.show();
        teams.show();
        QCoreApplication::processEvents();
        for (int round = 0; round < rounds; ++round) {
            const Figures figures = openEditor(db, ruleset);
            worst.longestEventMs = std::max(worst.longestEventMs, figures.longestEventMs);
            worst.openedMs = std::max(worst.openedMs, figures.openedMs);
        }
    }
    OrvoProps::instance()->setDatabase(nullptr);
    std::printf("%f %f\n", worst.longestEventMs, worst.openedMs);
    return 0;
}

bool storeDatabase(const QString& path, int persons)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    OrvoProps::instance()->createTable();
    const bool stored = storePersons(db, Logos::None, persons) && storeSheets(db);
    OrvoProps::instance()->setDatabase(nullptr);
    return stored;
}

int compare(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    const QString rulesetPath = benchRulesetPath(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    std::printf("\"Neu\" in the Teams tab, beside the person and team listings; the worst of "
                "%d openings, each watched %d ms after the editor showed\n",
                rounds, settleMs);
    for (const int persons : {personCount, 24300}) {
        const QString path = folder.filePath(QStringLiteral("persons-%1.ldb").arg(persons));
        if (!storeDatabase(path, persons)) {
            std::fprintf(stderr, "storing the records failed\n");
            return 1;
        }
        const QList<double> values = figuresOfRun({benchMeasureMode, path, rulesetPath});
        if (values.size() < 2) {
            std::fprintf(stderr, "the editor did not open\n");
            return 1;
        }
        std::printf("%6d persons: longest event %7.1f ms (limit %.0f ms, %s), editor shown "
                    "after %7.1f ms\n",
                    persons, values.at(0), limitMs, values.at(0) <= limitMs ? "kept" : "EXCEEDED",
                    values.at(1));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runMeasuredBench(argc, argv, runMeasure, compare);
}
