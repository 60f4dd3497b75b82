/*
 * Keeps the total that a set of pictures may spend, which is the steps given plus stepsPerByte for
 * each byte brought, and the steps charged against that total.
 */
#include "storage/PictureBudget.h"

PictureBudget::PictureBudget(qint64 steps) : given(steps), total(steps) {}

void PictureBudget::charge(qint64 steps)
{
    chargedSteps += steps;
}

bool PictureBudget::chargeAhead(qint64 steps)
{
    if (steps > left())
        return false;
    charge(steps);
    return true;
}

void PictureBudget::bringOnce(const SqlCell& cell, qint64 bytes, qint64 stepsPerByte)
{
    QVector<SqlCell>& ofLength = broughtByLength[cell.bytes().size()];
    if (ofLength.contains(cell))
        return;
    ofLength << cell;
    bring(bytes, stepsPerByte);
}

void PictureBudget::add(qint64 steps)
{
    given += steps;
    total += steps;
}

void PictureBudget::bring(qint64 bytes, qint64 stepsPerByte)
{
    brought += bytes;
    // Recomputed from all bytes brought so far, so the latest stepsPerByte also applies to earlier
    // bytes.
    total = given + brought * stepsPerByte;
}
