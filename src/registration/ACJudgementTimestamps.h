#pragma once

#include <QtGlobal>

// The running times of one judgement: the total in seconds and, for each of
// the six minute marks, the figure row reached then (0 none).
struct ACJudgementTimestamps
{
    static const int markCount = 6;

    bool isValid() const;
    bool operator==(const ACJudgementTimestamps& other) const;
    bool operator!=(const ACJudgementTimestamps& other) const { return !(*this == other); }

    qint32 total = 0;
    qint8 times[markCount] = {};
};
