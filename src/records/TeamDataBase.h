#pragma once

#include "storage/OrvoTypes.h"

#include <QList>
#include <QString>

// A group of athletes that starts together in one discipline: the regular
// athletes in slot order and the substitutes, with the rules about both. How
// many athletes a team needs is left to the kind of team.
class TeamDataBase
{
public:
    // Bits of the validity flags that isValid computes.
    enum ValidityFlag
    {
        REGULARS_WRONG = 0x01,
        NAME_EMPTY = 0x02,
        AGE_CLASS_MISSING = 0x04,
        DISCIPLINE_MISSING = 0x08,
        SUBSTITUTES_WRONG = 0x10
    };

    TeamDataBase() = default;
    TeamDataBase(const TeamDataBase&) = default;
    TeamDataBase& operator=(const TeamDataBase&) = default;
    virtual ~TeamDataBase() = default;

    // Empties the team; the last error stays.
    virtual void clear();
    // Computes and stores the validity flags; true when none is set.
    virtual bool isValid() const;
    virtual int minimumRegularAthletes() const = 0;
    virtual int maximumRegularAthletes() const = 0;
    virtual int maximumSubstituteAthletes() const = 0;
    virtual void dump() const;

    bool contains(int athleteId) const;
    const QString& name() const { return m_name; }
    // Stores the name with its white space simplified.
    void setName(const QString& text);

    bool operator==(const TeamDataBase& other) const;
    bool operator!=(const TeamDataBase& other) const { return !(*this == other); }
    // The same athletes in the same discipline, whoever of them is a regular.
    bool isSame(const TeamDataBase& other) const;
    // At least as many shared athletes as the larger team has regulars.
    bool isSimilar(const TeamDataBase& other) const;
    // The same regulars in any order.
    bool hasSameRegulars(const TeamDataBase& other) const;
    // How often isSame and isSimilar ran, for tests that hold a search for
    // a stored team to the teams that can be it.
    static int comparisonsRun() { return comparisons; }

    // Each adds an athlete to one list and takes it out of the other; 0 is
    // ignored and an athlete is never listed twice.
    void addRegular(int athleteId);
    void addRegulars(const QList<int>& athleteIds);
    void addSubstitute(int athleteId);
    // Adds the athlete as a substitute only when it is not in the team yet.
    void checkAddSubstitute(int athleteId);

    QString uciName;
    // Athlete ids; addRegular and addSubstitute never store 0.
    QList<int> regulars;
    QList<int> substitutes;
    DISZIPLINART discipline = 0;
    GESCHLECHT gender = 0;
    AK ageClass = 0;
    // Id of OrvoDB::getErrorText left by the last refused operation.
    int errorId = 0;
    // Written by isValid, also on a const team.
    mutable int validityFlags = 0;
    // Row id in table "Teams"; below 1 not stored.
    ID id = 0;

protected:
    QString m_name;

private:
    static int comparisons;
};
