/*
 * Judges a team's line-up against the ruleset: checkAthletes gathers texts about wrong, repeated
 * or missing athletes, the name and the discipline, while calculateAgeClasses narrows the
 * discipline's age classes to those every regular athlete fits by age or by a quota place and then
 * tests the substitutes. possibleAgeClasses keeps that result for one date and is the way the
 * other age-class queries and isValid reach it; setData and setRegulation discard it. The error
 * texts and the cache are mutable, so const queries fill them.
 */
#include "registration/ACTeam.h"

#include "registration/ACCompetitorData.h"
#include "registration/ACRulesetCache.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
using AgeClass = ReglementDB::AgeClassValues;

// What a quota search found: no quota row covers the age, every covering row was already empty, or
// a place was taken.
enum QuotaResult
{
    NO_QUOTA,
    QUOTA_USED_UP,
    QUOTA_PLACE
};

bool holds(int minAge, int maxAge, int age)
{
    return age >= minAge && age <= maxAge;
}

// Takes a quota place of the class for an athlete of that age. Every quota
// row of the age loses a place until one that still had a place is found.
QuotaResult takeQuotaPlace(AgeClass& ageClass, int age)
{
    QuotaResult result = NO_QUOTA;
    for (ReglementDB::AgeClassQuota& quota : ageClass.quotas) {
        if (!holds(quota.minAge, quota.maxAge, age))
            continue;
        // The post-decrement lowers every covering row it reaches, also one at 0 or below.
        // Example: rows with counts 0 and 1 for age 12 become -1 and 0, giving a place; counts 0
        // and 0 both become -1, giving used up.
        if (quota.count-- > 0)
            return QUOTA_PLACE;
        result = QUOTA_USED_UP;
    }
    return result;
}

// A year difference: the birthday itself does not matter, and a missing one
// counts as year 0.
int ageOn(const Athlete& athlete, const QDate& date)
{
    const QDate& birthday = athlete.getBirthday();
    // Example: any birthday in 2010 gives 14 on every date of 2024; without a birthday the age
    // equals the date's year, which the range check reports.
    return date.year() - (birthday.isValid() ? birthday.year() : 0);
}

const QString separator = QStringLiteral("   --- ");
} // namespace

ACTeam::ACTeam(MeldeListeDB& db, ReglementDB* reglement, int teamId)
    : TeamBase(db, team), db(db), reglement(reglement)
{
    setData(teamId);
}

ACTeam::ACTeam(MeldeListeDB& db, ReglementDB* reglement, const ACTeamData& record)
    : TeamBase(db, team), db(db), reglement(reglement)
{
    setData(record);
}

ACTeam::ACTeam(MeldeListeDB& db, ReglementDB* reglement, const ACCompetitorData& entry)
    : TeamBase(db, team), db(db), reglement(reglement)
{
    setData(entry);
}

bool ACTeam::setData(const ACTeamData& record)
{
    // The base's cache is cleared before the record is replaced; errors and classes of the old
    // line-up are dropped, and the empty cacheDate makes the next query compute again.
    clearCache();
    team = record;
    athleteErrors.clear();
    ageErrors.clear();
    ageClassCache.clear();
    cacheDate = QDate();
    return team.isValid();
}

bool ACTeam::setData(int teamId)
{
    ACTeamData record;
    db.getTeamById(record, unsigned(qMax(teamId, 0)));
    return setData(record);
}

bool ACTeam::setData(const ACCompetitorData& entry)
{
    const bool valid = setData(entry.team);
    // Reconciling may add substitutes and takes the row's name; the sheet's name is used only when
    // the line-up is still nameless.
    reconcileWithTeamRow();
    if (team.name().isEmpty())
        team.setName(entry.wbName);
    return valid;
}

void ACTeam::setRegulation(ReglementDB* r, ACRulesetCache* cache)
{
    reglement = r;
    rulesetCache = cache;
    ageClassCache.clear();
    cacheDate = QDate();
}

void ACTeam::reconcileWithTeamRow()
{
    ACTeamData row;
    if (team.id <= 0 || !db.getTeamById(row, unsigned(team.id)))
        return;
    // removeOne takes each sheet athlete out of the row's list once, so the remaining ids are team
    // members absent from the sheet; empty slots (id 0 or below) are skipped.
    QList<int> rowAthletes = row.regulars + row.substitutes;
    for (int id : team.regulars + team.substitutes) {
        if (id <= 0 || rowAthletes.removeOne(id))
            continue;
        qDebug("ACTeam (ACCompetitorData) ERROR:  Athletes differ team=%d athlete %d not in team",
               team.id, id);
        qDebug() << "team from DB:";
        row.dump();
        qDebug() << "team:";
        team.dump();
    }
    if (!rowAthletes.isEmpty()) {
        qDebug() << "ACTeam (ACCompetitorData) Athletes differ team=" << team.id << "substitutes"
                 << rowAthletes;
        // Absent members join as substitutes, and the base cache is cleared because the line-up
        // changed.
        for (int id : rowAthletes)
            team.checkAddSubstitute(id);
        clearCache();
    }
    team.setName(row.name());
}

void ACTeam::addAthleteLine(const QString& text) const
{
    athleteErrors += text + QLatin1Char('\n');
}

void ACTeam::checkAthletes(AhtleteType type) const
{
    // Its result is not used; validityFlags is read right after it.
    team.isValid();
    const int flags = team.validityFlags;
    athleteErrors.clear();
    const bool regulars = type == REGULAR_ATHLETES || type == ALL_ATHLETES;
    const bool substitutes = type == SUBSTITUTE_ATHLETES || type == ALL_ATHLETES;
    if (regulars && (flags & TeamDataBase::REGULARS_WRONG))
        addAthleteLine(tr("Stammsportler sind fehlerhaft"));
    if (substitutes && (flags & TeamDataBase::SUBSTITUTES_WRONG))
        addAthleteLine(tr("Ersatzsportler sind fehlerhaft"));
    if (!athleteErrors.isEmpty())
        addRepeatedAthletes(type);
    if (flags & TeamDataBase::NAME_EMPTY)
        addAthleteLine(tr("Das Team MUSS einen Namen haben"));
    if (flags & TeamDataBase::DISCIPLINE_MISSING)
        addAthleteLine(tr("Keine/ungültige Disziplin"));
    // The missing athletes are known once the athletes have been read.
    getAllAthletes();
    athleteErrors += missingAthletes();
}

// Each occurrence of an athlete reports its next repetition.
void ACTeam::addRepeatedAthletes(AhtleteType type) const
{
    OrvoDBList<Athlete> athletes = getAthletes(type);
    // Example: an athlete three times in the list gives two lines, the first and second occurrence
    // each finding a later one, the last none.
    while (!athletes.isEmpty()) {
        const Athlete first = athletes.takeFirst();
        for (const Athlete& other : athletes) {
            if (other.getId() == first.getId()) {
                addAthleteLine(first.Name() + separator + tr("mehrfach enthalten"));
                break;
            }
        }
    }
}

bool ACTeam::isValid(const QDate& date, AhtleteType type) const
{
    checkAthletes(type);
    QList<ReglementDB::AgeClassValues> classes;
    possibleAgeClasses(classes, date, type);
    // Age errors alone, such as an age out of range or a substitute that limits combinations,
    // leave the line-up valid; only athlete errors or no possible class make it invalid.
    return athleteErrors.isEmpty() && !classes.isEmpty();
}

void ACTeam::disciplin(QString& name) const
{
    name = reglement ? reglement->getDisciplineKind(team.discipline) : QString();
}

void ACTeam::possibleAgeClasses(QList<ReglementDB::AgeClassValues>& list, const QDate& date,
                                AhtleteType type) const
{
    const QDate day = date.isValid() ? date : OrvoClock::today();
    list.clear();
    // Only a new date recomputes; the cache serves every type, since the classes depend on the
    // regular athletes and the type only decides below whether they are handed out.
    if (day != cacheDate) {
        cacheDate = day;
        ageClassCache = calculateAgeClasses(day);
    }
    // A substitute that fits no class empties the answer for ALL_ATHLETES only; the cache itself
    // stays.
    if (type == ALL_ATHLETES && substituteMismatch)
        return;
    list = ageClassCache;
}

QString ACTeam::label(const ReglementDB::AgeClassValues& ageClass) const
{
    return team.gender == 2 ? ageClass.femaleLabel : ageClass.maleLabel;
}

void ACTeam::possibleAgeClassNames(QList<OrvoDBString>& list, const QDate& date,
                                   AhtleteType type) const
{
    QList<ReglementDB::AgeClassValues> classes;
    possibleAgeClasses(classes, date, type);
    list.clear();
    for (const ReglementDB::AgeClassValues& ageClass : classes)
        list << OrvoDBString(label(ageClass), ageClass.ak);
}

AK ACTeam::ageClass(const QDate& date, AhtleteType type) const
{
    QList<ReglementDB::AgeClassValues> classes;
    possibleAgeClasses(classes, date, type);
    // The stored class wins while it is still possible, so a team is not moved when several
    // classes fit.
    for (const ReglementDB::AgeClassValues& ageClass : classes)
        if (ageClass.ak == team.ageClass)
            return team.ageClass;
    return classes.isEmpty() ? 0 : classes.first().ak;
}

QString ACTeam::ageClassName(const QDate& date, AhtleteType type) const
{
    const AK ak = ageClass(date, type);
    if (ak == 0)
        return QString();
    for (const ReglementDB::AgeClassValues& ageClass : ageClassCache)
        if (ageClass.ak == ak)
            return label(ageClass);
    return QString();
}

QList<int> ACTeam::agesOf(const QList<const ExpandedAthlete*>& athletes, const QDate& date) const
{
    QList<int> ages;
    for (const ExpandedAthlete* athlete : athletes)
        ages << ageOn(*athlete, date);
    return ages;
}

void ACTeam::checkAgeRange(const QList<const ExpandedAthlete*>& athletes,
                           const QList<int>& ages) const
{
    // Ages below 3 or above 70 are only reported; the athlete still takes part in the class
    // filter.
    for (int i = 0; i < athletes.size(); ++i)
        if (ages.at(i) < 3 || ages.at(i) > 70)
            ageErrors += athletes.at(i)->Name() + separator +
                         tr("kein/falscher Jahrgang (Alter=%1)").arg(ages.at(i)) +
                         QLatin1Char('\n');
}

QList<ReglementDB::AgeClassValues> ACTeam::calculateAgeClasses(const QDate& date) const
{
    QList<AgeClass> classes;
    ageErrors.clear();
    substituteMismatch = false;
    // Pointers into the line-up's athletes: the check reads, copies cost.
    const QList<const ExpandedAthlete*> regulars = cachedAthletes(REGULAR_ATHLETES);
    const QList<int> ages = agesOf(regulars, date);
    checkAgeRange(regulars, ages);
    if (!reglement) {
        ageErrors += tr("no Reglement-Database") + QLatin1Char('\n');
        return classes;
    }
    // Either way the list here is a fresh copy, so quota places used up below start from full
    // counts on each computation.
    if (rulesetCache)
        classes = rulesetCache->ageClasses(*reglement, team.discipline);
    else
        reglement->getAgeClasses(classes, team.discipline, 0);
    for (int age : ages) {
        for (auto it = classes.begin(); it != classes.end();) {
            // A class stays for an athlete whose age lies in its range or who gets a quota place.
            // Example: a class 15 to 18 with one place for age 14 keeps athletes of 16 and 14 but
            // is erased at a second 14.
            if (holds(it->minAge, it->maxAge, age) || takeQuotaPlace(*it, age) == QUOTA_PLACE)
                ++it;
            else
                it = classes.erase(it);
        }
    }
    if (classes.isEmpty()) {
        ageErrors += tr("Keine gemeinsame Altersklasse") + QLatin1Char('\n');
        return classes;
    }
    // The substitutes meet the quota counts the regular athletes left, and their own places are
    // taken from the classes that get cached.
    checkSubstitutes(classes, date);
    return classes;
}

// A substitute that fits no class makes the line-up with substitutes
// impossible; one that fits only some classes limits the combinations.
void ACTeam::checkSubstitutes(QList<ReglementDB::AgeClassValues>& classes, const QDate& date) const
{
    bool allFit = true;
    for (const Athlete& substitute : getAthletes(SUBSTITUTE_ATHLETES)) {
        const int age = ageOn(substitute, date);
        int fitting = 0;
        bool fitsNone = true;
        for (AgeClass& ageClass : classes) {
            // Once fitting is above 0, later classes outside the range are not tried for quota.
            // Example: classes 12 to 14 (no quota for 16) and 15 to 18, substitute of 16: the
            // first adds nothing, the second counts 1, so 1 of 2 fit and the combinations note
            // follows.
            if (holds(ageClass.minAge, ageClass.maxAge, age)) {
                ++fitting;
                fitsNone = false;
            } else if (fitting == 0) {
                const QuotaResult quota = takeQuotaPlace(ageClass, age);
                // A quota row that exists but is used up still clears fitsNone: only a substitute
                // without any covering range or quota row fits none.
                fitsNone = fitsNone && quota == NO_QUOTA;
                fitting = quota == QUOTA_PLACE ? 1 : 0;
            }
        }
        allFit = allFit && fitting == classes.size();
        if (fitsNone) {
            substituteMismatch = true;
            ageErrors += tr("Ersatz") + QStringLiteral(": ") + substitute.Name() + separator +
                         tr("Keine gemeinsame Altersklasse") + QLatin1Char('\n');
        }
    }
    if (!allFit)
        ageErrors += tr("nicht alle Kombinationen/Altersklassen mit Ersatzsportler möglich") +
                     QLatin1Char('\n');
}

QString ACTeam::defaultName(bool pairFirstNames, bool* hasNumber) const
{
    // Discipline 1 takes the first regular athlete's name, 2 the pair name, every other discipline
    // the clubs.
    switch (team.discipline) {
    case 1: {
        const OrvoDBList<Athlete> riders = getAthletes(REGULAR_ATHLETES);
        return riders.isEmpty() ? QString() : riders.first().Name();
    }
    case 2:
        return pairName(pairFirstNames);
    default:
        return clubTeamName(hasNumber);
    }
}

QString ACTeam::pairName(bool pairFirstNames) const
{
    const OrvoDBList<Athlete> pair = getAthletes(REGULAR_ATHLETES);
    if (pair.size() != 2)
        return QString();
    const Athlete& a = pair.at(0);
    const Athlete& b = pair.at(1);
    if (pairFirstNames && a.getFamilyname() == b.getFamilyname()) {
        const QString firstNames = a.getFirstname() + QStringLiteral(" + ") + b.getFirstname();
        // The name format setting decides whether the shared family name leads, after a comma, or
        // follows the first names.
        if (OrvoProps::getNameFormat() == OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST)
            return b.getFamilyname() + QStringLiteral(", ") + firstNames;
        return firstNames + QLatin1Char(' ') + b.getFamilyname();
    }
    const QString& first = qMin(a.getFamilyname(), b.getFamilyname());
    const QString& second = qMax(a.getFamilyname(), b.getFamilyname());
    return first + QStringLiteral(" / ") + second;
}

// The clubs of all athletes without the digits of their names, then the team
// number of the current name: a number standing on its own, never the letters
// or digits inside a word.
QString ACTeam::clubTeamName(bool* hasNumber) const
{
    if (hasNumber)
        *hasNumber = false;
    QString name = isSG() ? QStringLiteral("SG: ") : QString();
    static const QRegularExpression digits(QStringLiteral("[0-9]"));
    // Every digit is removed from the joined club names, so "Club 04" becomes "Club ".
    name += getClubs(ALL_ATHLETES).join(QStringLiteral(" / ")).remove(digits);
    static const QRegularExpression teamNumber(
        QStringLiteral(" (\\d+|[XIV]+|[xiv]+)(?![\\p{L}\\p{N}_])"));
    const QRegularExpressionMatch match = teamNumber.match(team.name());
    // Only the first match counts, and it must have at most two characters: "Club Team 2" or "Club
    // II" gives a number, while in "Club 2024 Team 1" the first match " 2024" is too long and no
    // number is added.
    if (match.hasMatch() && match.captured(1).length() <= 2) {
        name += QLatin1Char(' ') + match.captured(1);
        if (hasNumber)
            *hasNumber = true;
        qDebug() << "hasNumber set to" << match.captured(1);
    }
    return name;
}
