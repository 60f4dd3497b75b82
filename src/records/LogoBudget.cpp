/*
 * Counts decodes down; at zero or below, every charge fails without change.
 */
#include "records/LogoBudget.h"

LogoBudget::LogoBudget(int decodes) : left(decodes) {}

bool LogoBudget::charge()
{
    if (left <= 0)
        return false;
    --left;
    return true;
}
