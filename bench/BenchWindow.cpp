/*
 * Shows the main window and waits until its work dies down: settle runs a nested event loop until
 * a timer quits it, and settleQuietly repeats that until a round costs little processor time.
 */
#include "BenchWindow.h"

#include "BenchSupport.h"

#include "shell/OrvoMainWindow.h"
#include "widgets/OrvoDBListing.h"

#include <QEventLoop>
#include <QTimer>

namespace BenchWindow {

namespace {

const int settleMs = 300;

} // namespace

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void settleQuietly()
{
    const double quietMs = 10;
    for (int round = 0; round < 30; ++round) {
        const double before = processorMilliseconds();
        settle();
        // Under 10 ms of processor time in a 300 ms round counts as quiet; after 30 rounds, about
        // nine seconds, it returns all the same.
        if (processorMilliseconds() - before < quietMs)
            return;
    }
}

std::unique_ptr<OrvoMainWindow> filled(MeldeListeDB& db, ReglementDB& ruleset)
{
    auto window = std::make_unique<OrvoMainWindow>(nullptr, db, &ruleset);
    window->QWidget::resize(1180, 680);
    window->show();
    for (OrvoDBListing* listing : window->findChildren<OrvoDBListing*>())
        listing->ensureFilled();
    settleQuietly();
    return window;
}

} // namespace BenchWindow
