#pragma once

#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>

// What the ruleset viewer and routine table tests stand on: the small ruleset
// of the data folder opened read-only, an empty registration database with
// the settings bound to it, scripted boxes, and a score sheet on both.
class RoutineFixture
{
public:
    RoutineFixture();

    bool isReady() const { return db.isOpen() && ruleset.isOpen(); }
    // A sheet of the elite class with the routine written as slot texts
    // separated by blanks, "-" for an empty slot.
    void setRoutine(DISZIPLINART discipline, const QString& routine);
    QString routine() const;

private:
    QTemporaryDir folder;
    RulesetFile file{QStringLiteral("viewer_reglement.sql")};

public:
    MeldeListeDB db;
    ReglementDB ruleset;
    TestEnvironment environment;
    ACCompetitorSheet sheet{db, &ruleset, Competition()};
};
