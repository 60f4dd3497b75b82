/*
 * Gauges how long this thread is kept from its events: a precise repeating timer keeps the longest
 * interval between its firings on a nanosecond clock, and start must come before the queries.
 */
#include "WindowProbe.h"

#include "BenchSupport.h"

#include <QTimerEvent>

#include <algorithm>

void WindowProbe::start()
{
    clock.start();
    lastFired = 0;
    longestGap = 0;
    faultsAtStart = minorPageFaults();
    timer.start(intervalMilliseconds, Qt::PreciseTimer, this);
}

void WindowProbe::stop()
{
    timer.stop();
}

double WindowProbe::longestGapMilliseconds() const
{
    // While the timer runs, a stall still under way counts as well.
    const qint64 sinceLast = timer.isActive() ? clock.nsecsElapsed() - lastFired : 0;
    return std::max(longestGap, sinceLast) / 1e6;
}

double WindowProbe::elapsedMilliseconds() const
{
    return clock.nsecsElapsed() / 1e6;
}

long WindowProbe::minorPageFaults() const
{
    return minorPageFaultsOfProcess() - faultsAtStart;
}

void WindowProbe::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer.timerId())
        return QObject::timerEvent(event);
    const qint64 now = clock.nsecsElapsed();
    // Firings at 50 and 420 ms give a gap of 370 ms; the first gap runs from start.
    longestGap = std::max(longestGap, now - lastFired);
    lastFired = now;
}
