#pragma once

#include "storage/OrvoTypes.h"

#include <QString>

// Criteria of a figure search in the ruleset. Empty texts and zero values set
// no condition.
class ACFigureQuery
{
public:
    // Prefix of the figure numbers; when empty, the figures of disci are searched.
    QString number;
    DISZIPLINART disci = 0;
    // Part of the description.
    QString text;
    // Points: exactPoints, when set, overrides the range of minPoints and maxPoints.
    double minPoints = 0.0;
    double maxPoints = 0.0;
    double exactPoints = 0.0;
};
