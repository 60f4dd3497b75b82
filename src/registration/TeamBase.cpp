/*
 * Reads the athletes a team names by id and answers questions about them as a group.
 * getAllAthletes fills the cache once while it is empty and builds the text of missing athletes at
 * the same time. cachedAthletes maps the team's ids of the requested type to cached athletes in id
 * order, and every query builds its answer from that list. The cache and the text are mutable so
 * that const queries can fill them. clearCache empties both, so the next query reads the athletes
 * again.
 */
#include "registration/TeamBase.h"

#include "records/Club.h"
#include "records/Federations.h"
#include "records/Nations.h"
#include "storage/OrvoPicture.h"

#include <QCoreApplication>

namespace {
// An empty list gives an empty text, one element that element.
QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(" / "));
}

QStringList distinct(QStringList texts)
{
    // removeDuplicates keeps the first occurrence of each text, so the order of first appearance
    // stays.
    texts.removeDuplicates();
    return texts;
}
} // namespace

TeamBase::TeamBase(AddressDB& database, TeamDataBase& team) : database(database), team(team) {}

void TeamBase::clearCache()
{
    athletes.clear();
    missing.clear();
}

void TeamBase::getAllAthletes() const
{
    if (!athletes.isEmpty())
        return;
    // A team whose athletes are all missing is read again at every call;
    // starting the text afresh keeps its lines from repeating.
    missing.clear();
    QList<int> ids;
    getAthletes(ids, ALL_ATHLETES);
    // Positions count from 1 over regulars and then substitutes, so a missing third id is reported
    // as "Nummer 3".
    for (int position = 1; position <= ids.size(); ++position) {
        const int id = ids.at(position - 1);
        // Zero and temporary negative ids are skipped without a message.
        if (id <= 0)
            continue;
        // Read in place: an athlete record is large to copy.
        athletes.append(ExpandedAthlete());
        if (!database.getExpandedAthleteById(athletes.last(), unsigned(id))) {
            // Only athletes that were found stay in the cache; an athlete found without its club
            // stays and only gets a line in the text.
            athletes.removeLast();
            missing +=
                QCoreApplication::translate("Teams", "Sportler Nummer %1 nicht in der Datenbank!")
                    .arg(position) +
                QLatin1Char('\n');
        } else if (!athletes.last().clubStored) {
            missing += QCoreApplication::translate(
                           "Teams", "Der Verein von Sportler Nummer %1 ist nicht in der Datenbank!")
                           .arg(position) +
                       QLatin1Char('\n');
        }
    }
}

void TeamBase::getAthletes(QList<int>& ids, AhtleteType type) const
{
    // The list is emptied first; with ALL_ATHLETES the regulars come before the substitutes.
    ids.clear();
    if (type == REGULAR_ATHLETES || type == ALL_ATHLETES)
        ids += team.regulars;
    if (type == SUBSTITUTE_ATHLETES || type == ALL_ATHLETES)
        ids += team.substitutes;
}

const ExpandedAthlete* TeamBase::cachedAthlete(int id) const
{
    // Linear search; the returned pointer points into the cache and is valid only until the cache
    // changes.
    for (const ExpandedAthlete& athlete : athletes)
        if (athlete.getId() == id)
            return &athlete;
    return nullptr;
}

QList<const ExpandedAthlete*> TeamBase::cachedAthletes(AhtleteType type) const
{
    // Ids without a cached athlete (non-positive or missing) are left out, so the result can be
    // shorter than the id list. An id listed twice yields the same athlete twice.
    getAllAthletes();
    QList<int> ids;
    getAthletes(ids, type);
    QList<const ExpandedAthlete*> found;
    for (int id : ids)
        if (const ExpandedAthlete* athlete = cachedAthlete(id))
            found.append(athlete);
    return found;
}

OrvoDBList<Athlete> TeamBase::getAthletes(AhtleteType type) const
{
    OrvoDBList<Athlete> list;
    for (const ExpandedAthlete* athlete : cachedAthletes(type))
        list.append(*athlete);
    return list;
}

void TeamBase::getExpandedAthletes(OrvoDBList<ExpandedAthlete>& list, AhtleteType type,
                                   bool upper) const
{
    list.clear();
    for (const ExpandedAthlete* athlete : cachedAthletes(type)) {
        list.append(*athlete);
        // Only the copy's family name is upper-cased; the cached athlete keeps its spelling.
        if (upper)
            list.last().setFamilyname(athlete->getFamilyname().toUpper());
    }
}

QStringList TeamBase::getAthleteNames(AhtleteType type) const
{
    QStringList names;
    if (type == REGULAR_ATHLETES || type == ALL_ATHLETES)
        for (const ExpandedAthlete* athlete : cachedAthletes(REGULAR_ATHLETES))
            names << athlete->Name();
    if (type == SUBSTITUTE_ATHLETES || type == ALL_ATHLETES)
        for (const ExpandedAthlete* athlete : cachedAthletes(SUBSTITUTE_ATHLETES))
            names << (type == ALL_ATHLETES
                          ? QStringLiteral("( ") + athlete->Name() + QStringLiteral(" )")
                          : athlete->Name());
    return names;
}

QList<int> TeamBase::getAges(AhtleteType type, const QDate& date) const
{
    QList<int> ages;
    for (const ExpandedAthlete* athlete : cachedAthletes(type))
        ages << athlete->getAge(date);
    return ages;
}

QList<const ExpandedAthlete*> TeamBase::firstOfEachClub(AhtleteType type) const
{
    QList<int> ids;
    QList<const ExpandedAthlete*> firsts;
    for (const ExpandedAthlete* athlete : cachedAthletes(type)) {
        // One entry per club id: with clubs 7, 7, 9 the first and third athletes are kept.
        if (ids.contains(athlete->getClub()))
            continue;
        ids << athlete->getClub();
        firsts << athlete;
    }
    return firsts;
}

QList<int> TeamBase::getClubIDs(AhtleteType type) const
{
    QList<int> ids;
    for (const ExpandedAthlete* athlete : firstOfEachClub(type))
        ids << athlete->getClub();
    return ids;
}

QStringList TeamBase::getClubs(AhtleteType type) const
{
    QStringList names;
    for (const ExpandedAthlete* athlete : firstOfEachClub(type))
        names << athlete->clubName;
    return names;
}

QStringList TeamBase::getNations(AhtleteType type) const
{
    QStringList nations;
    for (const ExpandedAthlete* athlete : cachedAthletes(type))
        nations << athlete->getNation();
    return distinct(nations);
}

QStringList TeamBase::getFederations(AhtleteType type) const
{
    QStringList federations;
    for (const ExpandedAthlete* athlete : cachedAthletes(type))
        federations << athlete->clubVerband;
    return distinct(federations);
}

GESCHLECHT TeamBase::calculatedGender(AhtleteType type) const
{
    GESCHLECHT common = 0;
    for (const ExpandedAthlete* athlete : cachedAthletes(type)) {
        // An athlete whose gender is 0 while no gender is set yet is passed over. After that, the
        // first differing gender returns 3 at once, e.g. genders 1, 1, 2 give 3.
        if (common == 0)
            common = athlete->getGender();
        else if (athlete->getGender() != common)
            return 3;
    }
    return common;
}

bool TeamBase::isSG() const
{
    // Counts distinct club ids over regulars and substitutes together.
    return getClubIDs(ALL_ATHLETES).size() > 1;
}

QString TeamBase::teamName(nameType_enum type) const
{
    switch (type) {
    case NATION_CODES:
        return joined(getNations(ALL_ATHLETES));
    case NATION_NAME: {
        const QStringList nations = getNations(ALL_ATHLETES);
        // Only a single shared nation is written out by its long name; several are listed by their
        // codes joined with " / ".
        if (nations.size() == 1)
            return Nations::getNationByName(database, nations.first()).longName;
        return joined(nations);
    }
    case CLUB_NAMES:
        return joined(getClubs(ALL_ATHLETES));
    case FEDERATION_NAMES:
        return joined(getFederations(ALL_ATHLETES));
    default:
        return team.name();
    }
}

QImage TeamBase::teamLogo(logoType_enum type) const
{
    switch (type) {
    case CLUB_LOGO: {
        const QList<int> clubs = getClubIDs(ALL_ATHLETES);
        Club club;
        // A logo comes only when every athlete has the same positive club id and that club can be
        // read with its logo; otherwise the result is a null image.
        if (clubs.size() == 1 && clubs.first() > 0 &&
            database.getClubById(club, unsigned(clubs.first()), Club::WITH_LOGO))
            return club.logo.image();
        return QImage();
    }
    case FEDERATION_LOGO: {
        const QStringList federations = getFederations(ALL_ATHLETES);
        // The federation's icon is used only when all athletes share one federation.
        if (federations.size() == 1)
            return OrvoPicture::decode(
                Federations::getFederationByName(database, federations.first()).icon);
        return QImage();
    }
    case NATION_LOGO: {
        const QStringList nations = getNations(ALL_ATHLETES);
        if (nations.size() == 1)
            return OrvoPicture::decode(Nations::getNationByName(database, nations.first()).icon);
        return QImage();
    }
    default:
        return QImage();
    }
}
