/*
 * Collects the clubs and athletes of an import file into two lists, merging each record into an
 * equal one already listed and giving unstored records negative ids taken from their list
 * position. Lookups go through hash indexes built lazily over the lists by key, so only candidates
 * of the same key are compared with isSame. import resets the state, reads clubs and then
 * athletes, and ends reading through a scope guard; a name that is too long refuses the whole file
 * with its own message.
 */
#include "exchange/AddressImport.h"

#include "records/UciLicence.h"
#include "storage/OrvoHelpers.h"

#include <functional>
#include <QScopeGuard>

namespace {
// The same for every two athletes Athlete::isSame holds for: they are of
// one club, born in one year (or both without birthday) and of one family
// name.
AddressImport::PersonKey athleteKey(const Athlete& athlete)
{
    const QDate& birthday = athlete.getBirthday();
    return {{athlete.getClub(), birthday.isValid() ? birthday.year() : 0}, athlete.sameFamilyKey()};
}

// The positions in the list of the records of the key, in list order. The
// index follows the list as it grows and starts afresh when the list was
// emptied.
template <class Key, class List, class KeyOf>
QList<int> positionsOf(QHash<Key, QList<int>>& index, int& indexed, const List& list, KeyOf keyOf,
                       const Key& key)
{
    // A list now shorter than the part already indexed was emptied, so the index starts afresh.
    // Otherwise only records appended since the last call are hashed: with indexed 5 and a list of
    // 8, positions 5, 6 and 7 are added.
    if (indexed > list.size()) {
        index.clear();
        indexed = 0;
    }
    for (; indexed < list.size(); ++indexed)
        index[keyOf(list.at(indexed))].append(indexed);
    // An unknown key gives an empty list, so the record has no candidates.
    return index.value(key);
}
} // namespace

AddressImport::AddressImport(const QString& fileName, QObject* parent)
    : QObject(parent), fileName(fileName)
{
}

bool AddressImport::import()
{
    clubs.clear();
    athletes.clear();
    leftOut.clear();
    tooManyClubs = false;
    cancelled = false;
    nameRefusal.clear();
    // endReading runs on every return, including the early one for a refused name.
    const auto ended = qScopeGuard([this] { endReading(); });
    const bool clubsRead = importClubs();
    // With no clubs read, athletes are not read and the result is false.
    const bool read = clubsRead && importAthletes();
    // A refused name replaces any other message and makes the result false.
    if (!nameRefusal.isEmpty()) {
        message = tr("Die Datei wurde nicht übernommen.") + QStringLiteral("<br>") + nameRefusal;
        return false;
    }
    // A default message only when club reading left no message of its own.
    if (!clubsRead && message.isEmpty())
        message = tr("keinen Verein gefunden") + QStringLiteral("<br><br>");
    return read;
}

QString AddressImport::logoLeftOut(const QString& club, const QString& why)
{
    return tr("Das Logo des Vereins <b>%1</b> wurde nicht übernommen: %2")
        .arg(asRichText(club), why);
}

QString AddressImport::checkedName(const QString& text)
{
    // A text of at most maxNameLength UTF-16 units cannot have more characters than that.
    if (text.size() <= maxNameLength)
        return text;
    const QString name = text.simplified();
    // Only the simplified name's character count is checked against the limit; the text itself is
    // returned unchanged.
    if (characterCount(name) <= maxNameLength)
        return text;
    // The start of the name, so that the user finds it in the file; it ends
    // in a whole character.
    const int shownLength = 40;
    // Only the first refused name is reported; every refused name returns an empty string.
    if (nameRefusal.isEmpty())
        nameRefusal = tr("Grund: Der Name „%1…“ ist länger als %2 Zeichen.")
                          .arg(asRichText(leftCharacters(name, shownLength)))
                          .arg(maxNameLength);
    return QString();
}

QList<int> AddressImport::sameClubCandidates(const Club& club) const
{
    return positionsOf(clubPositions, indexedClubs, clubs, std::mem_fn(&Club::sameKey),
                       club.sameKey());
}

bool AddressImport::mergeClub(const Club& club)
{
    // A listed record with the same id is the club itself and is skipped.
    for (int position : sameClubCandidates(club)) {
        Club& listed = clubs[position];
        if (listed.id == club.id || !listed.isSame(club))
            continue;
        // An equal club without a stored id stops the search, and the club is appended as an entry
        // of its own.
        if (listed.id == 0)
            break;
        // A stored equal club takes the new data and is flagged as a contact.
        listed.merge(club, false, nullptr);
        listed.contact.setAttributes(listed.contact.getAttributes() | Athlete::CONTACT);
        return true;
    }
    // At maxClubs nothing more is added, and clubFailure names the limit.
    if (clubs.size() >= maxClubs) {
        tooManyClubs = true;
        return false;
    }
    clubs.append(club);
    Club& added = clubs.last();
    if (added.id == 0) {
        // An unstored club gets the negative of its 1-based position: the third club appended gets
        // -3, which stays unique while the list only grows.
        added.id = -clubs.size();
        added.contact.setAttributes(added.contact.getAttributes() | Athlete::CONTACT);
    }
    return true;
}

QString AddressImport::clubFailure() const
{
    QString text = tr("Zuordnung des Vereins fehlgeschlagen.");
    if (tooManyClubs)
        text += QStringLiteral("<br>") +
                tr("Grund: Die Datei bringt mehr als %1 Vereine mit.").arg(maxClubs);
    else if (!nameRefusal.isEmpty())
        text += QStringLiteral("<br>") + nameRefusal;
    return text;
}

int AddressImport::getClubID(const Club& club) const
{
    // The id of the first other listed club that isSame holds for, or 0 when there is none.
    for (int position : sameClubCandidates(club)) {
        const Club& listed = clubs.at(position);
        if (listed.id != club.id && listed.isSame(club))
            return listed.id;
    }
    return 0;
}

QList<int> AddressImport::samePersonCandidates(const Athlete& athlete) const
{
    return positionsOf(athletePositions, indexedAthletes, athletes, athleteKey,
                       athleteKey(athlete));
}

void AddressImport::letWindowRepaint()
{
    // Control goes to the event loop only when ImportSlices::due() holds, not once per athlete.
    if (ImportSlices::due())
        reading.turn();
}

bool AddressImport::mergeAthlete(const Athlete& athlete)
{
    letWindowRepaint();
    for (int position : samePersonCandidates(athlete)) {
        const Athlete& listed = athletes.at(position);
        if (listed.getId() == athlete.getId() || !listed.isSame(athlete))
            continue;
        // A stored equal athlete already stands for this one, so nothing is appended; an unstored
        // equal one ends the search and the athlete is appended.
        if (listed.getId() != 0)
            return true;
        break;
    }
    athletes.append(athlete);
    Athlete& added = athletes.last();
    // A missing nation is taken from the licence.
    if (added.getNation().isEmpty())
        added.setNation(UciLicence::lizense2Nation(added.licence().text()));
    // Unstored athletes get the negative of their position, as clubs do.
    if (added.getId() == 0)
        added.setId(-athletes.size());
    // Without attributes the record counts as a plain athlete.
    if (added.getAttributes() == 0)
        added.setAttributes(Athlete::ATHLETE);
    return true;
}

int AddressImport::getAthleteID(const Athlete& athlete) const
{
    for (int position : samePersonCandidates(athlete)) {
        const Athlete& listed = athletes.at(position);
        if (listed.getId() != athlete.getId() && listed.isSame(athlete))
            return listed.getId();
    }
    return 0;
}
