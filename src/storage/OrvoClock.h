#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for every date rule of the program (ages, age classes, competition
// years). Tests fix it to a known day; otherwise it is the system date.
class OrvoClock
{
public:
    static QDate today();
    static QDateTime now();
    // A null date returns to the system clock.
    static void setToday(const QDate& date);
    // The day set by setToday, or a null date while the system clock is used.
    static QDate fixedDay();
};
