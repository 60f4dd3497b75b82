#include "storage/OrvoClock.h"

#include <QElapsedTimer>

namespace {
const qint64 dateReadIntervalMs = 1000;

qint64& steadyOffset()
{
    static qint64 offset = 0;
    return offset;
}

// Where the steady clock stands while it is held; -1 while it runs.
qint64& heldAt()
{
    static qint64 held = -1;
    return held;
}

qint64 sinceStartMs()
{
    static QElapsedTimer sinceStart;
    if (!sinceStart.isValid())
        sinceStart.start();
    return sinceStart.elapsed();
}

QDate& fixedToday()
{
    static QDate date;
    return date;
}

// Reading the local date consults the time zone each time, which costs more
// than checking an athlete; an import checks thousands, so the date is read
// at most once a second.
QDate localToday()
{
    thread_local QElapsedTimer sinceRead;
    thread_local QDate date;
    if (!sinceRead.isValid() || sinceRead.elapsed() >= dateReadIntervalMs) {
        date = QDate::currentDate();
        sinceRead.start();
    }
    return date;
}
} // namespace

QDate OrvoClock::today()
{
    return fixedToday().isValid() ? fixedToday() : localToday();
}

QDateTime OrvoClock::now()
{
    if (!fixedToday().isValid())
        return QDateTime::currentDateTime();
    return QDateTime(fixedToday(), QTime(12, 0));
}

void OrvoClock::setToday(const QDate& date)
{
    fixedToday() = date;
}

QDate OrvoClock::fixedDay()
{
    return fixedToday();
}

qint64 OrvoClock::steadyMs()
{
    return (heldAt() >= 0 ? heldAt() : sinceStartMs()) + steadyOffset();
}

void OrvoClock::advance(qint64 ms)
{
    steadyOffset() += ms;
}

void OrvoClock::holdSteady(bool hold)
{
    if (hold == (heldAt() >= 0))
        return;
    if (hold) {
        heldAt() = sinceStartMs();
        return;
    }
    steadyOffset() += heldAt() - sinceStartMs();
    heldAt() = -1;
}
