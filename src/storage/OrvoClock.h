#pragma once

#include <QDate>
#include <QDateTime>

// "Today" for every date rule of the program (ages, age classes, competition
// years), and the steady time for whatever is decided by how long it lasted.
// Tests fix the day to a known one and move the steady time on; otherwise
// both are the system's.
class OrvoClock
{
public:
    static QDate today();
    static QDateTime now();
    // A null date returns to the system clock.
    static void setToday(const QDate& date);
    // The day set by setToday, or a null date while the system clock is used.
    static QDate fixedDay();
    // Milliseconds on a steady clock, for telling how long something lasted.
    static qint64 steadyMs();
    // Moves the steady clock on: a test that checks what lasting long does
    // says so instead of waiting.
    static void advance(qint64 ms);
    // For tests: holds the steady clock, so that only advance moves it and
    // what a time decides does not follow the machine's load; released, it
    // goes on from where it stood.
    static void holdSteady(bool hold);
};
