/*
 * Keeps what the ruleset answered for each discipline and fills each slot on first request through
 * cached, which stores a value only when its read succeeds, so a failed read is repeated on the
 * next call. Age classes are also read again when the ruleset's youth-team option differs from the
 * one they were read under. Figures are stored with a hash from figure number to list position,
 * which find uses.
 */
#include "registration/ACRulesetCache.h"

#include "storage/ACFigureQuery.h"
#include "storage/ReglementDB.h"

namespace {
// The cached value, read first when there is none; null (and nothing kept)
// when reading fails.
template <typename T, typename Read> const T* cached(std::optional<T>& slot, Read read)
{
    if (!slot) {
        T value;
        // A failed read drops the partly filled value and leaves the slot empty for the next
        // attempt.
        if (!read(value))
            return nullptr;
        slot = std::move(value);
    }
    return &*slot;
}
} // namespace

QList<ReglementDB::AgeClassValues> ACRulesetCache::ageClasses(ReglementDB& reglement,
                                                              DISZIPLINART d)
{
    std::optional<AgeClasses>& known = disciplines[d].ageClasses;
    // Classes read under the other youth-team setting no longer apply and are read again.
    if (known && known->youthTeams != reglement.allowYouthTeams)
        known.reset();
    const AgeClasses* found = cached(known, [&](AgeClasses& read) {
        read.youthTeams = reglement.allowYouthTeams;
        reglement.getAgeClasses(read.classes, d, 0);
        // An empty list counts as a failed read, so a discipline without age classes is asked for
        // again on each call.
        return !read.classes.isEmpty();
    });
    // Returned as a copy, so quota places a caller uses up on it leave the cached classes
    // untouched.
    return found ? found->classes : QList<ReglementDB::AgeClassValues>();
}

const QList<ACFigure>& ACRulesetCache::figures(ReglementDB& reglement, DISZIPLINART d)
{
    static const QList<ACFigure> none;
    const FigureIndex* found = figureIndex(reglement, d);
    return found ? found->figures : none;
}

const ACFigure* ACRulesetCache::find(ReglementDB& reglement, DISZIPLINART d,
                                     const ACFigureNumber& number)
{
    const FigureIndex* found = number.isValid() ? figureIndex(reglement, d) : nullptr;
    if (!found)
        return nullptr;
    const int position = found->index.value(number.toString(), -1);
    return position < 0 ? nullptr : &found->figures.at(position);
}

const ACRulesetCache::FigureIndex* ACRulesetCache::figureIndex(ReglementDB& reglement,
                                                               DISZIPLINART d)
{
    return cached(disciplines[d].figures, [&](FigureIndex& read) {
        ACFigureQuery query;
        query.disci = d;
        if (!reglement.getUebungen(read.figures, &query) || read.figures.isEmpty())
            return false;
        // Only the first figure of a number enters the index, so with duplicates find returns the
        // earliest; a figure with an empty number cannot be found.
        for (int i = 0; i < read.figures.size(); ++i) {
            const QString number = read.figures.at(i).number.toString();
            if (!number.isEmpty() && !read.index.contains(number))
                read.index.insert(number, i);
        }
        return true;
    });
}

const QList<Passages>* ACRulesetCache::restrictedPassages(ReglementDB& reglement, DISZIPLINART d)
{
    return cached(disciplines[d].passages, [&](QList<Passages>& read) {
        return reglement.getRestrictedPassagesList(read, d);
    });
}

const ACRulesetCache::LimitedList<int>* ACRulesetCache::turnsOnSpot(ReglementDB& reglement,
                                                                    DISZIPLINART d)
{
    return cached(disciplines[d].turns, [&](LimitedList<int>& read) {
        // The ruleset's call returns the limit; a negative one marks a failed read, and nothing is
        // kept.
        read.limit = reglement.getTurnsOnSpotList(read.items, d);
        return read.limit >= 0;
    });
}

const ACRulesetCache::LimitedList<ACFigureNumber>*
ACRulesetCache::separateFigures(ReglementDB& reglement, DISZIPLINART d)
{
    return cached(disciplines[d].separate, [&](LimitedList<ACFigureNumber>& read) {
        read.limit = reglement.getSeparateList(read.items, d);
        return read.limit >= 0;
    });
}

const ACRulesetCache::RoutineLimits& ACRulesetCache::routineLimits(ReglementDB& reglement,
                                                                   DISZIPLINART d, AK ak)
{
    std::map<AK, RoutineLimits>& known = disciplines[d].limits;
    const auto found = known.find(ak);
    if (found != known.end())
        return found->second;
    RoutineLimits read;
    // Kept after the first read whatever the ruleset returns, -1 included, so this read is never
    // repeated until clear().
    read.maxFigures = reglement.getMaxUbungen(d, ak, &read.maxOnOneWheel, &read.minOnOneWheel);
    return known.emplace(ak, read).first->second;
}
