#pragma once

#include "storage/ACFigureNumber.h"

#include <QList>

// A figure whose successor is restricted, with the integer values of the
// further columns of its ruleset row (the figure groups allowed after it).
class Passages
{
public:
    ACFigureNumber figure;
    QList<int> values;
};
