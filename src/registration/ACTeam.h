#pragma once

#include "records/ACTeamData.h"
#include "registration/TeamBase.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

class ACCompetitorData;
class ACRulesetCache;
class MeldeListeDB;

// The rule view of one line-up, the athletes of a team row or of a score
// sheet: whether it is complete and free of errors, which age classes of the
// ruleset its athletes' ages allow on a date, their labels, the line-up's
// default name, and the texts that describe its problems.
//
// The age classes are kept for the date they were computed for; asking for
// another date computes them again, setData discards them.
class ACTeam : public TeamBase
{
    Q_DECLARE_TR_FUNCTIONS(Teams)

public:
    ACTeam(MeldeListeDB& db, ReglementDB* reglement, int teamId);
    ACTeam(MeldeListeDB& db, ReglementDB* reglement, const ACTeamData& record);
    ACTeam(MeldeListeDB& db, ReglementDB* reglement, const ACCompetitorData& entry);
    // The group works on the object's own team record.
    ACTeam(const ACTeam&) = delete;
    ACTeam& operator=(const ACTeam&) = delete;

    // Takes a copy of the record; the result is the record's validity test.
    bool setData(const ACTeamData& record);
    // Loads the team row with that id.
    bool setData(int teamId);
    // Takes a sheet's line-up and reconciles it with the team it belongs to:
    // team members missing on the sheet become substitutes, and the line-up
    // carries the team's name.
    bool setData(const ACCompetitorData& entry);
    const ACTeamData& teamData() const { return team; }
    // Replaces the ruleset; with a cache (which must outlive the group) the
    // ruleset's age classes are read from it instead of the ruleset.
    void setRegulation(ReglementDB* r, ACRulesetCache* cache);

    void checkAthletes(AhtleteType type) const;
    bool isValid(const QDate& date, AhtleteType type) const;
    const QString& getAthleteErrors() const { return athleteErrors; }
    const QString& getAgeErrors() const { return ageErrors; }
    QString getErrors() const { return athleteErrors + ageErrors; }
    // The ruleset's name of the team's discipline; empty without ruleset.
    void disciplin(QString& name) const;

    // An invalid date means today. Type 2 gives no class as soon as one
    // substitute fits no class at all; types 0 and 1 give the classes of the
    // regular athletes.
    void possibleAgeClasses(QList<ReglementDB::AgeClassValues>& list, const QDate& date,
                            AhtleteType type) const;
    // Label for the team's gender, id the age class.
    void possibleAgeClassNames(QList<OrvoDBString>& list, const QDate& date,
                               AhtleteType type) const;
    // The stored age class when it is possible, else the first possible one,
    // else 0.
    AK ageClass(const QDate& date, AhtleteType type) const;
    QString ageClassName(const QDate& date, AhtleteType type) const;
    // The classes that the regular athletes' ages allow, their quota places
    // used up by the athletes; also checks the substitutes.
    QList<ReglementDB::AgeClassValues> calculateAgeClasses(const QDate& date) const;

    // The name a line-up gets unless the user gives it one: the rider, the
    // family names of a pair, or the clubs of a team with its team number.
    QString defaultName(bool pairFirstNames, bool* hasNumber) const;

private:
    void reconcileWithTeamRow();
    void addAthleteLine(const QString& text) const;
    void addRepeatedAthletes(AhtleteType type) const;
    QList<int> agesOf(const QList<const ExpandedAthlete*>& athletes, const QDate& date) const;
    void checkAgeRange(const QList<const ExpandedAthlete*>& athletes, const QList<int>& ages) const;
    void checkSubstitutes(QList<ReglementDB::AgeClassValues>& classes, const QDate& date) const;
    QString label(const ReglementDB::AgeClassValues& ageClass) const;
    QString pairName(bool pairFirstNames) const;
    QString clubTeamName(bool* hasNumber) const;

    MeldeListeDB& db;
    ReglementDB* reglement;
    ACRulesetCache* rulesetCache = nullptr;
    ACTeamData team;
    mutable QList<ReglementDB::AgeClassValues> ageClassCache;
    mutable QDate cacheDate;
    mutable QString ageErrors;
    mutable bool substituteMismatch = false;
    mutable QString athleteErrors;
};
