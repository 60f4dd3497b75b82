#include "records/ClubIndex.h"

#include "storage/OrvoHelpers.h"

#include <algorithm>

namespace {
const int groupSize = Club::similarGroup;
const int percent = Club::similarPercent;
// A group's characters are kept in one number.
static_assert(groupSize <= 4, "a letter group fits 64 bits");

// The groups of a name, of its own length, that the comparison counts: one
// for each place a group begins in the padded name.
int countedGroups(int length)
{
    return length + groupSize - 1;
}
} // namespace

ClubIndex::Name::Name(const QString& normalized) : folded(foldedCase(normalized))
{
    grouped = std::none_of(folded.cbegin(), folded.cend(),
                           [](const QChar character) { return character.isSurrogate(); });
    const QString pad(groupSize - 1, QLatin1Char(' '));
    const QString padded = pad + folded + pad;
    for (int at = 0; at + groupSize <= padded.size(); ++at) {
        Group group = 0;
        for (int i = 0; i < groupSize; ++i)
            group = group << 16 | padded.at(at + i).unicode();
        groups << group;
    }
}

QVector<ClubIndex::Group> ClubIndex::Name::innerGroups() const
{
    return length() < groupSize ? QVector<Group>()
                                : groups.mid(groupSize - 1, length() - groupSize + 1);
}

ClubIndex::ClubIndex(OrvoDBList<Club>& stored) : stored(stored), foundFor(stored.size(), 0)
{
    QVector<Name> names;
    names.reserve(stored.size());
    for (int position = 0; position < stored.size(); ++position) {
        const Club& club = stored.at(position);
        bySameKey[club.sameKey()] << position;
        names << Name(club.normalizedName());
        lengths << names.last().length();
        if (!names.last().grouped)
            continue;
        QVector<Group> groups = names.last().groups;
        std::sort(groups.begin(), groups.end());
        groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
        for (Group group : qAsConst(groups))
            ++holding[group];
    }
    for (int position = 0; position < stored.size(); ++position) {
        if (stored.at(position).hasNormalizedName())
            index(position, names.at(position));
    }
}

void ClubIndex::index(int position, const Name& name)
{
    if (!name.grouped) {
        ungrouped << position;
        return;
    }
    QHash<Group, int> repeats;
    for (Group group : name.groups)
        ++repeats[group];
    // A name at least as long that shares none of these misses at least a
    // fifth of this name's groups, so it shares at most the share the rule
    // asks more than.
    int covered = 0;
    for (Group group : byRarity(name.groups)) {
        if (covered * 100 >= (100 - percent) * countedGroups(name.length()))
            break;
        byLeadingGroups[group] << position;
        covered += repeats.value(group);
    }
    QHash<Group, QVector<int>>& all = byGroup[*std::max_element(repeats.cbegin(), repeats.cend())];
    for (auto group = repeats.cbegin(); group != repeats.cend(); ++group)
        all[group.key()] << position;
    if (name.length() < groupSize)
        shortNames[name.folded] << position;
    else
        byInnerGroup[byRarity(name.innerGroups()).first()] << position;
}

QVector<ClubIndex::Group> ClubIndex::byRarity(const QVector<Group>& groups) const
{
    QVector<Group> distinct = groups;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::stable_sort(distinct.begin(), distinct.end(), [this](Group one, Group other) {
        return holding.value(one) < holding.value(other);
    });
    return distinct;
}

Club* ClubIndex::findSame(const Club& candidate)
{
    for (int position : bySameKey.value(candidate.sameKey())) {
        Club& club = stored[position];
        if (club.id != candidate.id && club.isSame(candidate))
            return &club;
    }
    return nullptr;
}

bool ClubIndex::hasSimilar(const Club& candidate)
{
    const QVector<int> found = candidates(candidate);
    return std::any_of(found.cbegin(), found.cend(), [&](int position) {
        const Club& club = stored.at(position);
        return club.id != candidate.id && club.isSimilar(candidate);
    });
}

Club* ClubIndex::findSimilar(const Club& candidate, const OrvoDBList<Club>::Confirm& confirm)
{
    for (int position : candidates(candidate)) {
        Club& club = stored[position];
        if (club.id != candidate.id && club.isSimilar(candidate) && confirm(candidate, club))
            return &club;
    }
    return nullptr;
}

QVector<int> ClubIndex::candidates(const Club& candidate)
{
    ++search;
    QVector<int> found;
    for (int position : bySameKey.value(candidate.sameKey()))
        add(position, found);
    if (candidate.hasNormalizedName()) {
        const Name name(candidate.normalizedName());
        if (name.grouped) {
            for (int position : qAsConst(ungrouped))
                add(position, found);
            addSimilarByGroups(name, found);
            addContaining(name, found);
            addContained(name, found);
        } else {
            for (int position = 0; position < stored.size(); ++position)
                add(position, found);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The rule counts how many of the stored name's groups occur in this one,
// against the groups of the shorter name.
void ClubIndex::addSimilarByGroups(const Name& name, QVector<int>& found)
{
    const QVector<Group> rare = byRarity(name.groups);
    for (Group group : rare) {
        for (int position : byLeadingGroups.value(group)) {
            if (lengths.at(position) <= name.length())
                add(position, found);
        }
    }
    // A longer name whose groups repeat at most so often shares at most that
    // many of its groups for each of this name's it holds: sharing none of
    // this name's rarest, it cannot reach the share.
    for (auto pool = byGroup.cbegin(); pool != byGroup.cend(); ++pool) {
        const int unshared = percent * countedGroups(name.length()) / (100 * pool.key());
        for (int i = 0; i < rare.size() - unshared; ++i) {
            for (int position : pool.value().value(rare.at(i))) {
                if (lengths.at(position) > name.length())
                    add(position, found);
            }
        }
    }
}

// Stored names that hold this one hold each of its inner groups, its
// rarest among them.
void ClubIndex::addContaining(const Name& name, QVector<int>& found)
{
    if (name.length() < groupSize) {
        for (int position = 0; position < stored.size(); ++position) {
            if (lengths.at(position) >= name.length())
                add(position, found);
        }
        return;
    }
    const Group rarest = byRarity(name.innerGroups()).first();
    for (const QHash<Group, QVector<int>>& pool : byGroup) {
        for (int position : pool.value(rarest)) {
            if (lengths.at(position) >= name.length())
                add(position, found);
        }
    }
}

// Stored names within this one: by their rarest inner group, or, shorter
// than a group, by their text.
void ClubIndex::addContained(const Name& name, QVector<int>& found)
{
    for (Group group : byRarity(name.innerGroups())) {
        for (int position : byInnerGroup.value(group)) {
            if (lengths.at(position) <= name.length())
                add(position, found);
        }
    }
    for (int size = 1; size < groupSize && size <= name.length(); ++size) {
        for (int at = 0; at + size <= name.length(); ++at) {
            for (int position : shortNames.value(name.folded.mid(at, size)))
                add(position, found);
        }
    }
}

void ClubIndex::add(int position, QVector<int>& found)
{
    if (foundFor.at(position) == search)
        return;
    foundFor[position] = search;
    found << position;
}
