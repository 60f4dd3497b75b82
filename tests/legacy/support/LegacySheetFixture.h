#pragma once

#include "LegacyRecords.h"
#include "support/TeamTestData.h"

#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"

#include <QString>

// What a legacy score-sheet test stands on: an empty judgement list with the
// settings bound to it, its clubs and athletes, and the score-sheet ruleset
// of the registration tests with the legacy rows, as of 2017 and as of 2007
// (with base points and pairs starting on two wheels).
class LegacySheetFixture
{
public:
    LegacySheetFixture();
    // The settings forget the file again.
    ~LegacySheetFixture();

    bool isReady() const;
    WertungListeDB& db() { return file.db(); }
    // "2017", "2007", "broken" (without its rule-list tables) or "none"
    // (null).
    ReglementDB* ruleset(const QString& kind);

private:
    JudgementFile file;

public:
    TeamTestData data{file.db()};

private:
    RulesetFile current;
    RulesetFile older;
    RulesetFile broken;
    ReglementDB currentDb;
    ReglementDB olderDb;
    ReglementDB brokenDb;
};
