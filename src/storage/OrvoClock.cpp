#include "storage/OrvoClock.h"

namespace {
QDate& fixedToday()
{
    static QDate date;
    return date;
}
} // namespace

QDate OrvoClock::today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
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
