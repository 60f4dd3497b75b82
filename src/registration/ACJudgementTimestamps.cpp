/*
 * Decides whether a judgement carries running times, and compares two timings by their total and
 * all six minute marks.
 */
#include "registration/ACJudgementTimestamps.h"

#include <algorithm>

bool ACJudgementTimestamps::isValid() const
{
    return total != 0 || std::any_of(times, times + markCount, [](qint8 t) { return t > 0; });
}

bool ACJudgementTimestamps::operator==(const ACJudgementTimestamps& other) const
{
    return total == other.total && std::equal(times, times + markCount, other.times);
}
