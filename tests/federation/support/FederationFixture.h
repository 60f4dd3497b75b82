#pragma once

#include "exchange/MeldeImporter.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "records/Competition.h"
#include "registration/ACCompetitorData.h"
#include "registration/MeldeListeDB.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A registration database of its own with the settings bound to it (and
// message boxes scripted) while the fixture lives, the small ruleset of the
// data folder, and a registering club with its contact person and athletes,
// stored, for the federation file tests.
class FederationFixture
{
public:
    // Without the registering club, the database starts empty.
    explicit FederationFixture(bool withClub = true);

    bool isReady() const { return db.isOpen() && ruleset.isOpen() && clubId >= 0; }
    int count(const QString& table) { return db.getCount(table); }
    QString filePath(const QString& name) const { return folder.filePath(name); }

    // Stores an athlete of the registering club, born on 7 June of the year.
    int addAthlete(const QString& name, int birthYear, const QString& licence,
                   GESCHLECHT gender = 1, const QString& email = QString());
    // An entry of the registering club with the figures in slot order.
    ACCompetitorData entry(const QString& name, const QStringList& figures,
                           const QList<int>& regulars, AK ageClass = 7,
                           GESCHLECHT gender = 1) const;
    static Competition competition();

    // Runs the registration import engine in batch mode; its error text is
    // kept in errorText.
    bool import(MeldeImporter& source);

private:
    QTemporaryDir folder;
    RulesetFile rulesetFile;

public:
    MeldeListeDB db;
    ReglementDB ruleset;
    int clubId = 0;
    QString errorText;

private:
    // Ends before the database closes, so no setting points at a closed one.
    TestEnvironment environment;
};
