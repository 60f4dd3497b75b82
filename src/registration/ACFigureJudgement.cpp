/*
 * Compares, sums, reads and writes the seven marks of one score-sheet row. value() and setValue()
 * pick a field by valueType, so callers can loop over the fields by number, and toString() formats
 * through value().
 */
#include "registration/ACFigureJudgement.h"

#include "storage/OrvoHelpers.h"

bool ACFigureJudgement::isEmpty() const
{
    // Empty means all seven fields are 0, which is the state clear() leaves.
    return *this == ACFigureJudgement();
}

bool ACFigureJudgement::operator==(const ACFigureJudgement& other) const
{
    return X == other.X && W == other.W && S == other.S && O == other.O && P == other.P &&
           tacticalCount == other.tacticalCount && tacticalPoints == other.tacticalPoints;
}

ACFigureJudgement& ACFigureJudgement::operator+=(const ACFigureJudgement& other)
{
    // Each sum wraps at its field width: X counts of 200 and 100 add up to 44.
    X = quint8(X + other.X);
    W = quint8(W + other.W);
    S = quint8(S + other.S);
    O = quint8(O + other.O);
    tacticalPoints = quint16(tacticalPoints + other.tacticalPoints);
    return *this;
}

int ACFigureJudgement::value(valueType t) const
{
    switch (t) {
    case X_COUNT:
        return X;
    case W_COUNT:
        return W;
    case S_COUNT:
        return S;
    case O_COUNT:
        return O;
    case PERCENT:
        return P;
    case TACTICAL_COUNT:
        return tacticalCount;
    case TACTICAL_POINTS:
        return tacticalPoints;
    }
    // A number outside the enum reads as 0, and setValue() ignores it.
    return 0;
}

void ACFigureJudgement::setValue(valueType t, int number)
{
    switch (t) {
    case X_COUNT:
        X = quint8(number);
        break;
    case W_COUNT:
        W = quint8(number);
        break;
    case S_COUNT:
        S = quint8(number);
        break;
    case O_COUNT:
        O = quint8(number);
        break;
    case PERCENT:
        P = quint8(number);
        break;
    case TACTICAL_COUNT:
        tacticalCount = quint8(number);
        break;
    case TACTICAL_POINTS:
        tacticalPoints = quint16(number);
        break;
    }
}

QString ACFigureJudgement::toString(valueType t, bool emptyIfZero) const
{
    const int number = value(t);
    if (number == 0 && emptyIfZero)
        return QString();
    // A tactical count of 2 reads "+2". Tactical points go through punkteToString() as hundredths,
    // and with emptyIfZero a 0 gives an empty string.
    if (t == TACTICAL_POINTS)
        return punkteToString(number);
    if (t == TACTICAL_COUNT)
        return QStringLiteral("+") + QString::number(number);
    return QString::number(number);
}
