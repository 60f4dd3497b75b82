#pragma once

#include <QtGlobal>

// Decoder work that several pictures from outside share, as the logos of one
// file do: each picture is charged the work its walks did, and the work the
// decoder will do before it is decoded, whether or not it then decodes
// (OrvoPicture::decode). Once a picture's work passes what is left, the
// budget is spent and no later picture is read.
class PictureBudget
{
public:
    explicit PictureBudget(qint64 steps);

    // Charges work done, whatever is left.
    void charge(qint64 steps);
    // Charges work about to be done when what is left covers it; otherwise
    // charges nothing and spends the budget.
    bool chargeAhead(qint64 steps);
    bool isSpent() const { return spent; }
    // The steps charged so far.
    qint64 charged() const { return chargedSteps; }
    // The steps left; none once spent.
    qint64 left() const { return spent ? 0 : total - chargedSteps; }

private:
    const qint64 total;
    qint64 chargedSteps = 0;
    bool spent = false;
};
