#pragma once

#include "ImportFixture.h"

#include "records/Competition.h"
#include "registration/ACCompetitorData.h"

#include <QList>

// Stored clubs and athletes with three entries over them: a single rider
// with figures in slots 1, 2 and 5 and a personal best, a single rider with
// a figure the ruleset lacks, and a team of four of a stored team with
// e-mail, a substitute and athletes of two clubs.
class ExportData
{
public:
    explicit ExportData(ImportFixture& fixture);

    bool isReady() const { return ready; }
    static Competition competition();

    int nord = 0;
    int sued = 0;
    QList<int> athletes;
    ACCompetitorData single;
    ACCompetitorData unknownFigure;
    ACCompetitorData team;

private:
    bool ready = false;
};
