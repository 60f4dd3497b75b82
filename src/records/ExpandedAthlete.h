#pragma once

#include "records/Athlete.h"

#include <QString>

// An athlete together with the name and federation of its club, for
// printouts and exports.
class ExpandedAthlete : public Athlete
{
public:
    ExpandedAthlete() = default;
    ~ExpandedAthlete() override = default;
    ExpandedAthlete(const ExpandedAthlete&) = default;
    ExpandedAthlete& operator=(const ExpandedAthlete&) = default;
    using Athlete::operator=;

    QString clubName;
    QString clubVerband;
    // Whether its club is in the file: without, the club's texts are empty.
    bool clubStored = false;
};
