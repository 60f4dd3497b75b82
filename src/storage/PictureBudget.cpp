#include "storage/PictureBudget.h"

PictureBudget::PictureBudget(qint64 steps) : total(steps) {}

void PictureBudget::charge(qint64 steps)
{
    chargedSteps += steps;
    spent = spent || chargedSteps >= total;
}

bool PictureBudget::chargeAhead(qint64 steps)
{
    if (spent || steps > total - chargedSteps) {
        spent = true;
        return false;
    }
    charge(steps);
    return true;
}
