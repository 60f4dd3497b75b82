/*
 * Resets a figure to its defaults and checks its number and text.
 */
#include "storage/ACFigure.h"

void ACFigure::clear()
{
    *this = ACFigure();
}

bool ACFigure::isValid() const
{
    return number.isValid() && !text.isEmpty();
}
