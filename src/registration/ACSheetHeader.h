#pragma once

#include "records/Competition.h"

#include <QString>

// The texts of a score sheet's head, as the printed sheets, the registration
// form, the sheet listing and the exporters show them, with the competition
// the sheet belongs to.
struct ACSheetHeader
{
    QString clubs;
    QString federations;
    QString bestPoints;
    QString bestPlace;
    QString bestDate;
    QString discipline;
    QString givenPoints;
    QString sheetName;
    QString checksum;
    QString startNumber;
    Competition competition;
};
