#pragma once

#include <QtGlobal>

// The fixed-size team record of the older team interface: up to six regular
// athletes (remaining places 0), the discipline kind and the team name as
// UTF-8 text with a terminating NUL.
struct Mannschaft_t
{
    static const int athleteSlots = 6;
    static const int nameSize = 32;

    qint32 sportler[athleteSlots];
    qint32 disziplin;
    char name[nameSize];
};
