#pragma once

#include "records/AddressDB.h"
#include "records/Athlete.h"
#include "records/ExpandedAthlete.h"
#include "records/OrvoDBList.h"
#include "records/TeamDataBase.h"
#include "storage/OrvoTypes.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The athletes of a team or score sheet, which name them only by their ids:
// reads each athlete once (with its club's name and federation) and answers
// what the rest of the program asks about the group: names, ages, clubs,
// nations, federations, the common gender, whether the athletes come from
// several clubs, a name for the group and a logo.
//
// The cache is not refreshed by itself: after the team's athlete ids change,
// call clearCache.
class TeamBase
{
public:
    // Which athletes of the line-up an operation takes.
    enum AhtleteType
    {
        REGULAR_ATHLETES = 0,
        SUBSTITUTE_ATHLETES = 1,
        ALL_ATHLETES = 2
    };
    // The variants of teamName; any other value gives the team's own name.
    enum nameType_enum
    {
        OWN_NAME = 0,
        NATION_CODES = 1,
        NATION_NAME = 2,
        CLUB_NAMES = 3,
        FEDERATION_NAMES = 4
    };
    // The variants of teamLogo; any other value gives a null image.
    enum logoType_enum
    {
        NO_LOGO = 0,
        CLUB_LOGO = 1,
        FEDERATION_LOGO = 2,
        NATION_LOGO = 3
    };

    // Both objects must outlive the group.
    TeamBase(AddressDB& database, TeamDataBase& team);

    void clearCache();
    // Reads the athletes of the team's ids unless the cache holds any.
    void getAllAthletes() const;

    // The ids as the team holds them, temporary negative ids included.
    void getAthletes(QList<int>& ids, AhtleteType type) const;
    OrvoDBList<Athlete> getAthletes(AhtleteType type) const;
    void getExpandedAthletes(OrvoDBList<ExpandedAthlete>& list, AhtleteType type, bool upper) const;
    // With type 2 the substitutes are written in parentheses.
    QStringList getAthleteNames(AhtleteType type) const;
    QList<int> getAges(AhtleteType type, const QDate& date) const;
    QList<int> getClubIDs(AhtleteType type) const;
    QStringList getClubs(AhtleteType type) const;
    QStringList getNations(AhtleteType type) const;
    QStringList getFederations(AhtleteType type) const;
    // The gender the athletes share, 3 when they differ, 0 without athletes.
    GESCHLECHT calculatedGender(AhtleteType type) const;
    // The athletes, substitutes included, come from more than one club.
    bool isSG() const;
    QString teamName(nameType_enum type) const;
    QImage teamLogo(logoType_enum type) const;
    // One line per id whose athlete the address data does not hold, or
    // holds without its club, by position in the line-up; such an athlete
    // stays in the line-up.
    const QString& missingAthletes() const { return missing; }

protected:
    // The cached athlete of each id of the type, in the order of the ids;
    // valid until the cache is cleared.
    QList<const ExpandedAthlete*> cachedAthletes(AhtleteType type) const;

private:
    const ExpandedAthlete* cachedAthlete(int id) const;
    // The first athlete of each club, in the order of first appearance.
    QList<const ExpandedAthlete*> firstOfEachClub(AhtleteType type) const;

    AddressDB& database;
    TeamDataBase& team;
    mutable OrvoDBList<ExpandedAthlete> athletes;
    mutable QString missing;
};
