#pragma once

#include "storage/OrvoClock.h"

// Holds the program's steady clock while it lives, so that only the test
// moves it (OrvoClock::advance): what a time decides (where a listing's
// slice ends) is then counted the same on any machine at any load.
class HeldClock
{
public:
    HeldClock() { OrvoClock::holdSteady(true); }
    ~HeldClock() { OrvoClock::holdSteady(false); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
};
