#pragma once

#include "records/Athlete.h"
#include "records/Club.h"
#include "registration/ACCompetitorData.h"
#include "registration/MeldeListeDB.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// What an import test stands on: an empty registration database of its own
// with the settings bound to it (and message boxes scripted) while the fixture
// lives, and the small ruleset of the data folder, opened read-only, dated
// 2022 unless another version date is given.
class ImportFixture
{
public:
    explicit ImportFixture(const QString& rulesetVersion = QStringLiteral("01.01.2022"));

    bool isReady() const { return db.isOpen() && ruleset.isOpen(); }
    // The plain cells of a query on the registration database.
    QList<QStringList> rows(const QString& statement);
    int count(const QString& table) { return db.getCount(table); }

    static Club club(const QString& name, const QString& federation = QString());
    // A male athlete born on 1 March of the year.
    static Athlete athlete(const QString& name, int clubId, int birthYear,
                           const QString& licence = QStringLiteral("10012345678"));
    // An entry of the routine's figures in slot order, with its regulars.
    static ACCompetitorData entry(const QString& name, int clubId, const QStringList& figures,
                                  const QList<int>& regulars, const QList<int>& substitutes = {});

private:
    QTemporaryDir folder;
    RulesetFile rulesetFile;

public:
    MeldeListeDB db;
    ReglementDB ruleset;

private:
    // Ends before the database closes, so no setting points at a closed one.
    TestEnvironment environment;
};
