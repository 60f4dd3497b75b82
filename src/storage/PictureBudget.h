#pragma once

#include "storage/SqlCell.h"

#include <QHash>
#include <QVector>
#include <QtGlobal>

// Decoder work that several pictures from outside share, as the logos of one
// file do: each picture is charged the work its walks did, and the work the
// decoder will do before it is decoded, whether or not it then decodes
// (OrvoPicture::decode). A picture whose work passes what is left is not
// decoded and leaves what is left to the smaller pictures after it; only its
// walks are charged. Once what was charged reaches the total, the budget is
// spent and no later picture is read.
class PictureBudget
{
public:
    explicit PictureBudget(qint64 steps);

    // Counts bytes the user brought to the pictures: they may then take
    // stepsPerByte for each byte brought so far beside the steps they were
    // given.
    void bring(qint64 bytes, qint64 stepsPerByte);
    // The same for the bytes of a cell: a cell brought before is not
    // counted again. Cells are told apart by their length first, and only
    // those of one length compared, so that none is hashed.
    void bringOnce(const SqlCell& cell, qint64 bytes, qint64 stepsPerByte);
    // Adds steps to those the pictures were given.
    void add(qint64 steps);
    // Charges work done, whatever is left.
    void charge(qint64 steps);
    // Charges work about to be done when what is left covers it; otherwise
    // charges nothing and leaves what is left.
    bool chargeAhead(qint64 steps);
    bool isSpent() const { return chargedSteps >= total; }
    // The steps charged so far.
    qint64 charged() const { return chargedSteps; }
    // The steps left; none once spent.
    qint64 left() const { return isSpent() ? 0 : total - chargedSteps; }

private:
    qint64 given;
    qint64 total;
    qint64 chargedSteps = 0;
    qint64 brought = 0;
    QHash<int, QVector<SqlCell>> broughtByLength;
};
