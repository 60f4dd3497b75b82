#pragma once

#include "records/ACTeamData.h"
#include "records/OrvoDBList.h"

#include <QHash>
#include <QVector>

// Finds among stored teams those that an imported team is the same as or
// similar to, by the rules of TeamDataBase::isSame and isSimilar, comparing
// it only with the teams that can meet a rule: those that share an athlete
// with it, and for a team without regulars those without regulars (two such
// are similar). So an import compares each of its teams with the few stored
// teams of its athletes, however many the file holds, and finds and asks
// about the same teams in the same order as the comparison with every one.
// The list changes only through append while the index is used.
class TeamIndex
{
public:
    explicit TeamIndex(OrvoDBList<ACTeamData>& stored);

    // Appends the team to the list, where later teams find it.
    void append(const ACTeamData& team);
    // The first stored team the same as the candidate; null for none.
    ACTeamData* findSame(const ACTeamData& candidate);
    // Whether a stored team is similar: whether findSimilar asks anything.
    bool hasSimilar(const ACTeamData& candidate) const;
    // Asks about every stored team similar to the candidate, in list order;
    // the first one the user confirms, or confirm does.
    ACTeamData* findSimilar(
        const ACTeamData& candidate,
        const OrvoDBList<ACTeamData>::Confirm& confirm = OrvoDBList<ACTeamData>::confirmsSimilar);

private:
    // The positions of the stored teams that may be the same or similar,
    // in list order.
    QVector<int> candidates(const ACTeamData& candidate) const;
    void index(int position);
    bool isOther(int position, const ACTeamData& candidate) const;

    OrvoDBList<ACTeamData>& stored;
    QHash<int, QVector<int>> byAthlete;
    QVector<int> withoutRegulars;
};
