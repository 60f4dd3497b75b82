#pragma once

#include <QString>
#include <QtGlobal>

// The marks the judges gave one row of a score sheet: the counts of the four
// execution marks, the percentage of the figure's value that counts, and the
// tactical additions. A plain 8-byte value.
class ACFigureJudgement
{
public:
    enum valueType
    {
        X_COUNT = 0,
        W_COUNT = 1,
        S_COUNT = 2,
        O_COUNT = 3,
        PERCENT = 4,
        TACTICAL_COUNT = 5,
        TACTICAL_POINTS = 6
    };

    ACFigureJudgement() = default;
    void clear() { *this = ACFigureJudgement(); }
    bool isEmpty() const;

    bool operator==(const ACFigureJudgement& other) const;
    bool operator!=(const ACFigureJudgement& other) const { return !(*this == other); }
    // Adds the mark counts and the tactical points; percentage and tactical
    // count stay as they are.
    ACFigureJudgement& operator+=(const ACFigureJudgement& other);

    int value(valueType t) const;
    // Sets the selected field; the counts and the percentage keep 8 bits, the
    // tactical points 16.
    void setValue(valueType t, int number);
    QString toString(valueType t, bool emptyIfZero) const;

    quint8 X = 0;
    quint8 W = 0;
    quint8 S = 0;
    quint8 O = 0;
    quint8 P = 0;
    quint8 tacticalCount = 0;
    // Hundredths of a point.
    quint16 tacticalPoints = 0;
};
