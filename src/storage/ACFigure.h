#pragma once

#include "storage/ACFigureNumber.h"

#include <QString>

// One figure of the ruleset: its number, its description and its difficulty
// value in points.
class ACFigure
{
public:
    ACFigure() = default;

    void clear();
    // A figure the ruleset really describes: a valid number and a text.
    bool isValid() const;
    // Figures are the same when their numbers are.
    bool operator==(const ACFigure& other) const { return number == other.number; }

    ACFigureNumber number;
    QString text;
    double points = 0.0;
};
