#pragma once

#include "TeamTestData.h"

#include "registration/ACCompetitorData.h"
#include "registration/MeldeListeDB.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A ruleset built from a fixture and opened read-only, the way the program
// opens its shipped one.
class OpenRuleset
{
public:
    // The statements run on the built file before it is opened.
    explicit OpenRuleset(const QString& fixture, const QString& adjustment = QString());

    bool isOpen() const { return db.isOpen(); }
    ReglementDB* get() { return &db; }

private:
    RulesetFile file;
    ReglementDB db;
};

// What a score-sheet test stands on: an empty registration database of its
// own with the settings bound to it, today fixed to 1 June 2017, scripted
// boxes, and the score-sheet ruleset of the data folder as of 2017, from 2007
// (with base points) and without its rule-list tables.
class SheetFixture
{
public:
    SheetFixture();

    bool isReady() const;
    // "2017", "2007", "broken" or "none" (no ruleset at all: null).
    ReglementDB* ruleset(const QString& kind);

    // An entry with the routine written as its slot texts separated by
    // blanks, "-" for an empty slot.
    static ACCompetitorData entry(DISZIPLINART discipline, AK ageClass, const QString& routine,
                                  const QList<int>& regulars = QList<int>(),
                                  const QList<int>& substitutes = QList<int>());

private:
    QTemporaryDir folder;

public:
    MeldeListeDB db;
    TeamTestData data{db};
    TestEnvironment environment{QDate(2017, 6, 1)};

private:
    OpenRuleset current{QStringLiteral("sheet_reglement.sql")};
    OpenRuleset older{QStringLiteral("sheet_reglement.sql"),
                      QStringLiteral("UPDATE Descriptor SET version = '01.01.2007';")};
    OpenRuleset broken{QStringLiteral("sheet_reglement.sql"),
                       QStringLiteral("DROP TABLE Folgeuebungen; DROP TABLE Standdrehungen; "
                                      "DROP TABLE einzeln;")};
};
