/*
 * Checks and compares a team's two athlete lists, in which only positive ids count as athletes.
 * isValid gathers every broken rule into validityFlags, and the add methods keep each athlete in
 * one list. operator== compares field by field with debug output, while isSame, isSimilar and
 * hasSameRegulars compare line-ups in any order and add to the shared static counter.
 */
#include "records/TeamDataBase.h"

#include <QDebug>

#include <algorithm>

namespace {

// True when a positive id occurs again later; zeros and negatives may repeat, so {5,0,0} passes
// and {5,0,5} does not.
bool hasRepeatedPositive(const QList<int>& ids)
{
    for (int i = 0; i < ids.size(); ++i) {
        if (ids.at(i) > 0 && ids.indexOf(ids.at(i), i + 1) > i)
            return true;
    }
    return false;
}

int countPositive(const QList<int>& ids)
{
    return int(std::count_if(ids.cbegin(), ids.cend(), [](int id) { return id > 0; }));
}

// 1-based position of the last positive id, 0 when there is none.
int lastPositivePosition(const QList<int>& ids)
{
    // Scans from the end: for {4,0,7,0} the first positive id found is at index 2, giving 3.
    for (int i = ids.size() - 1; i >= 0; --i) {
        if (ids.at(i) > 0)
            return i + 1;
    }
    return 0;
}

// The list without the entries below 1 at its end.
QList<int> withoutEmptyTail(QList<int> ids)
{
    // {4,7,0,-1} becomes {4,7}; a 0 before an athlete, as in {0,4}, stays.
    while (!ids.isEmpty() && ids.last() < 1)
        ids.removeLast();
    return ids;
}

QString idList(const QList<int>& ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

} // namespace

int TeamDataBase::comparisons = 0;

void TeamDataBase::clear()
{
    regulars.clear();
    substitutes.clear();
    m_name.clear();
    uciName.clear();
    discipline = 0;
    gender = 0;
    ageClass = 0;
    id = 0;
    validityFlags = 0;
}

bool TeamDataBase::isValid() const
{
    int flags = 0;
    if (regulars.isEmpty() || hasRepeatedPositive(regulars))
        flags |= REGULARS_WRONG;
    if (m_name.isEmpty())
        flags |= NAME_EMPTY;
    if (ageClass == 0)
        flags |= AGE_CLASS_MISSING;
    if (discipline == 0)
        flags |= DISCIPLINE_MISSING;
    // A substitute that is also a regular breaks the rule that addRegular and addSubstitute keep
    // by moving athletes between the lists.
    const bool substituteIsRegular =
        std::any_of(substitutes.cbegin(), substitutes.cend(),
                    [this](int athlete) { return athlete > 0 && regulars.contains(athlete); });
    if (hasRepeatedPositive(substitutes) || substituteIsRegular)
        flags |= SUBSTITUTES_WRONG;

    // A gap makes the last athlete's position exceed the count: {4,0,7} counts 2 athletes but ends
    // at position 3 and is wrong, while {4,7,0} passes this test; the bounds come from the kind of
    // team.
    const int regularCount = countPositive(regulars);
    if (lastPositivePosition(regulars) != regularCount || regularCount < minimumRegularAthletes() ||
        regularCount > maximumRegularAthletes())
        flags |= REGULARS_WRONG;
    if (countPositive(substitutes) > maximumSubstituteAthletes())
        flags |= SUBSTITUTES_WRONG;
    // The flags are rebuilt from 0 on each call, so a rule that holds again clears its bit.
    validityFlags = flags;
    return flags == 0;
}

void TeamDataBase::dump() const
{
    qDebug() << "TeamDataBase:" << id << m_name << uciName << regulars << substitutes;
    qDebug() << "TeamDataBase:"
             << "gender" << gender << "disci" << discipline << "age" << ageClass;
}

bool TeamDataBase::contains(int athleteId) const
{
    return regulars.contains(athleteId) || substitutes.contains(athleteId);
}

void TeamDataBase::setName(const QString& text)
{
    m_name = text.simplified();
}

bool TeamDataBase::operator==(const TeamDataBase& other) const
{
    bool equal = true;
    // Once a difference is found, every further step reports its values.
    const auto step = [&equal](bool same, const QString& mine, const QString& theirs) {
        equal = equal && same;
        if (!equal)
            qDebug() << "TeamDataBase==" << mine << theirs;
    };
    const auto number = [](int value) { return QString::number(value); };
    step(id == other.id, number(id), number(other.id));
    step(gender == other.gender, number(gender), number(other.gender));
    step(discipline == other.discipline, number(discipline), number(other.discipline));
    step(ageClass == other.ageClass, number(ageClass), number(other.ageClass));
    step(m_name == other.m_name, m_name, other.m_name);
    step(uciName == other.uciName, uciName, other.uciName);
    // Trailing slots below 1 are ignored, so {4,7,0} equals {4,7}, but {0,4} differs from {4};
    // errorId and validityFlags are never compared.
    step(withoutEmptyTail(regulars) == withoutEmptyTail(other.regulars), idList(regulars),
         idList(other.regulars));
    step(withoutEmptyTail(substitutes) == withoutEmptyTail(other.substitutes), idList(substitutes),
         idList(other.substitutes));
    return equal;
}

bool TeamDataBase::isSame(const TeamDataBase& other) const
{
    ++comparisons;
    // Equal sizes, and every athlete of the other team somewhere in this one: regulars {1,2} with
    // substitute {3} match regulars {3,1} with substitute {2}; gender and age class are not
    // compared.
    if (discipline != other.discipline || regulars.size() != other.regulars.size() ||
        substitutes.size() != other.substitutes.size())
        return false;
    const auto inThisTeam = [this](int athlete) { return contains(athlete); };
    return std::all_of(other.regulars.cbegin(), other.regulars.cend(), inThisTeam) &&
           std::all_of(other.substitutes.cbegin(), other.substitutes.cend(), inThisTeam);
}

bool TeamDataBase::isSimilar(const TeamDataBase& other) const
{
    ++comparisons;
    if (discipline != other.discipline)
        return false;
    // Starts from the larger regular count and subtracts each athlete of this team found anywhere
    // in the other: regulars {1,2,3} against {1,2,4,5} leave 4-2=2, and substitutes {4,5} bring it
    // to 0, so the teams are similar.
    int missing = qMax(regulars.size(), other.regulars.size());
    for (int athlete : regulars) {
        if (other.contains(athlete))
            --missing;
    }
    if (missing > 0) {
        for (int athlete : substitutes) {
            if (other.contains(athlete))
                --missing;
        }
    }
    return missing <= 0;
}

bool TeamDataBase::hasSameRegulars(const TeamDataBase& other) const
{
    return regulars.size() == other.regulars.size() &&
           std::all_of(regulars.cbegin(), regulars.cend(),
                       [&other](int athlete) { return other.regulars.contains(athlete); });
}

void TeamDataBase::addRegular(int athleteId)
{
    if (athleteId == 0)
        return;
    // Removing the athlete from the substitutes first keeps it in one list only; negative ids are
    // not ignored.
    substitutes.removeAll(athleteId);
    if (!regulars.contains(athleteId))
        regulars.append(athleteId);
}

void TeamDataBase::addRegulars(const QList<int>& athleteIds)
{
    for (int athlete : athleteIds)
        addRegular(athlete);
}

void TeamDataBase::addSubstitute(int athleteId)
{
    if (athleteId == 0)
        return;
    regulars.removeAll(athleteId);
    if (!substitutes.contains(athleteId))
        substitutes.append(athleteId);
}

void TeamDataBase::checkAddSubstitute(int athleteId)
{
    // Unlike addSubstitute, this never moves a regular to the substitutes, so a merged athlete
    // keeps the role it already has.
    if (athleteId == 0 || contains(athleteId))
        return;
    substitutes.append(athleteId);
}
