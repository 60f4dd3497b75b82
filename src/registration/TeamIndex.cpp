/*
 * Indexes a list of stored teams by position: byAthlete maps each regular or substitute athlete to
 * the positions of the teams holding it, and withoutRegulars lists the teams that have no
 * regulars. A lookup gathers candidate positions, sorts them into list order and applies isSame or
 * isSimilar only to those. A stored team with the candidate's own id is skipped. Positions stay
 * valid because the list grows only through append.
 */
#include "registration/TeamIndex.h"

#include <algorithm>

TeamIndex::TeamIndex(OrvoDBList<ACTeamData>& stored) : stored(stored)
{
    for (int position = 0; position < stored.size(); ++position)
        index(position);
}

void TeamIndex::append(const ACTeamData& team)
{
    stored.append(team);
    index(stored.size() - 1);
}

void TeamIndex::index(int position)
{
    const ACTeamData& team = stored.at(position);
    if (team.regulars.isEmpty())
        withoutRegulars << position;
    for (const QList<int>* athletes : {&team.regulars, &team.substitutes}) {
        for (int athlete : *athletes) {
            QVector<int>& positions = byAthlete[athlete];
            // A team is recorded once per athlete, even when the athlete is both a regular and a
            // substitute. Comparing with the last position is enough because positions are indexed
            // in increasing order.
            if (positions.isEmpty() || positions.last() != position)
                positions << position;
        }
    }
}

// Either rule asks a stored team with regulars for an athlete the
// candidate has: the same team holds all of them, a similar one shares as
// many as the larger one has regulars.
QVector<int> TeamIndex::candidates(const ACTeamData& candidate) const
{
    QVector<int> found;
    if (candidate.regulars.isEmpty())
        found = withoutRegulars;
    for (const QList<int>* athletes : {&candidate.regulars, &candidate.substitutes}) {
        for (int athlete : *athletes)
            found += byAthlete.value(athlete);
    }
    // Sorting and removing duplicates restores list order, so the first match equals the first
    // match of a full scan.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

bool TeamIndex::isOther(int position, const ACTeamData& candidate) const
{
    return OrvoDBListTraits<ACTeamData>::id(stored.at(position)) !=
           OrvoDBListTraits<ACTeamData>::id(candidate);
}

ACTeamData* TeamIndex::findSame(const ACTeamData& candidate)
{
    for (int position : candidates(candidate)) {
        if (isOther(position, candidate) && stored.at(position).isSame(candidate))
            return &stored[position];
    }
    return nullptr;
}

bool TeamIndex::hasSimilar(const ACTeamData& candidate) const
{
    const QVector<int> found = candidates(candidate);
    return std::any_of(found.cbegin(), found.cend(), [&](int position) {
        return isOther(position, candidate) && stored.at(position).isSimilar(candidate);
    });
}

ACTeamData* TeamIndex::findSimilar(const ACTeamData& candidate,
                                   const OrvoDBList<ACTeamData>::Confirm& confirm)
{
    for (int position : candidates(candidate)) {
        ACTeamData& team = stored[position];
        // confirm is called only for similar teams, in list order, and the first team it accepts
        // ends the search.
        if (isOther(position, candidate) && team.isSimilar(candidate) && confirm(candidate, team))
            return &team;
    }
    return nullptr;
}
