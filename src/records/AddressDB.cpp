/*
 * Keeps the address file: it sets up a new file, checks the file's magic and adds missing tables
 * and columns, then routes every insert, update and delete of clubs, persons, competitions, plain
 * names and nation or federation entries through itself. That way it can refuse deletions that
 * would orphan persons, take a record's refusal as errorText and emit the matching change signal
 * only after success. Reads are handed to the static readers of Club, Athlete and Competition. For
 * callers that ask for the same athletes many times, it keeps athletes and their clubs' texts in
 * two hashes. The watched-row notices drop one entry per changed row when row ids name records and
 * nothing deletes rows unseen, and drop everything otherwise.
 */
#include "records/AddressDB.h"

#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"

#include <QDebug>
#include <QSet>

namespace {

// Tables without a record class here: the plain names are read and written directly, and the
// competition table is only checked for, before Competition creates and upgrades it.
const char* const namesTable = "namen";
const char* const competitionTable = "wettkampf";

} // namespace

AddressDB::AddressDB(QObject* parent) : OrvoDB(parent)
{
    expectedMagic = addressMagic;
    // The two tables whose rows fill keptAthletes and keptClubs.
    watchTables({Athlete::tableName, Club::tableName});
}

bool AddressDB::checkDB()
{
    // A file with no magic and no tables counts as new. A failed setup sets the magic back to -1,
    // so the check below then refuses the file as of the wrong type.
    if (magic == -1 && getTableNames().isEmpty())
        setUpNewFile();
    if (getMagic() == addressMagic)
        return AddressDB::alterTable();
    return refuseWrongType();
}

void AddressDB::setUpNewFile()
{
    qDebug() << "this is a new Database, setting up for usage ...";
    // The magic is written before the tables, and both creations run even when the first fails,
    // because each result is taken before either is checked.
    setMagic(addressMagic);
    const bool clubs = Club::createTable(*this);
    const bool persons = Athlete::createTable(*this);
    if (!clubs || !persons)
        setMagic(-1);
}

bool AddressDB::alterTable()
{
    // A closed or locked file is left as it is and counts as success, so opening it does not fail.
    if (!isOpen() || readLocked || writeLocked)
        return true;
    // Order of upgrade: names table, competition table (created, then altered), then the club and
    // athlete columns; the first failure stops the rest.
    if (!hasTable(QLatin1String(namesTable))) {
        qDebug() << "ADD TABLE namen";
        if (!sql(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,NAME VARCHAR );")
                     .arg(QLatin1String(namesTable))))
            return false;
    }
    if (!hasTable(QLatin1String(competitionTable))) {
        qDebug() << "ADD TABLE wettkampf";
        if (!Competition::createTable(*this) || !Competition::alterTable(*this))
            return false;
    }
    if (!Club::alterTable(*this))
        return false;
    return Athlete::alterTable(*this);
}

bool AddressDB::refusedIndex(qint64 id)
{
    // Any id of 0 or below is refused, e.g. deleteClub(0) stops here before persons are even
    // looked up.
    if (id > 0)
        return false;
    errorText = getErrorText(MSG_INVALID_INDEX);
    return true;
}

void AddressDB::keepRefusal(const QString& refusal)
{
    if (!refusal.isEmpty())
        errorText = refusal;
}

int AddressDB::insertClub(Club& club)
{
    // On failure errorText keeps the database's own text unless the club gave a refusal; the
    // signal is sent only after success.
    if (club.insert(*this) == -1) {
        keepRefusal(club.refusal());
        return -1;
    }
    emit signalVereinChanged(club.id);
    return club.id;
}

bool AddressDB::updateClub(Club& club)
{
    if (!club.update(*this)) {
        // The text combines the method name, the club's error id and its refusal.
        errorText = RecordTable::failureText("updateVerein()", club.errorId, *this, club.refusal());
        return false;
    }
    emit signalVereinChanged(club.id);
    return true;
}

bool AddressDB::getClubs(OrvoDBList<Club>& list, const Club* filter, Club::sortOrder order,
                         Club::LogoColumn logoColumn)
{
    return Club::getClubs(*this, list, filter, order, logoColumn);
}

bool AddressDB::getClubById(Club& club, unsigned id, Club::LogoColumn logoColumn)
{
    return Club::getClubById(*this, club, id, logoColumn);
}

QString AddressDB::unreadableClub(unsigned id)
{
    return RecordTable::unreadable(*this, QLatin1String(Club::tableName), id,
                                   tr("Der Verein Nr. %1").arg(id));
}

// Whether persons would lose their club (any club for id 0); also true when
// that cannot be told, so that nothing is deleted on a guess.
bool AddressDB::personsBelongTo(unsigned clubId)
{
    Athlete filter;
    // For id 0 no filter is passed below, so any person at all counts and blocks deleteAllClubs.
    filter.setClub(int(clubId));
    OrvoDBList<Athlete> persons;
    // A failed read answers true and leaves the read's errorText, so the delete is refused rather
    // than risked.
    if (!getPersons(persons, clubId ? &filter : nullptr, 0, Athlete::UNSORTED))
        return true;
    if (persons.isEmpty())
        return false;
    errorText = tr("Dem Verein sind noch Sportler zugeordnet!");
    return true;
}

bool AddressDB::deleteClub(unsigned id)
{
    // Short-circuit order: the id check and the persons check both run before anything is deleted.
    if (refusedIndex(id) || personsBelongTo(id) || !Club::deleteClub(*this, id))
        return false;
    emit signalVereinRemoved(int(id));
    return true;
}

bool AddressDB::deleteAllClubs()
{
    if (personsBelongTo(0) || !Club::deleteAllClubs(*this))
        return false;
    // 0 tells listeners that all clubs are gone.
    emit signalVereinRemoved(0);
    return true;
}

int AddressDB::insertAthlete(Athlete& athlete)
{
    if (athlete.insert(*this) == -1) {
        keepRefusal(athlete.refusal());
        return -1;
    }
    emit signalSportlerChanged(athlete.getId());
    return athlete.getId();
}

bool AddressDB::updateAthlete(Athlete& athlete)
{
    if (!athlete.update(*this)) {
        errorText = RecordTable::failureText("updateAthlete()", athlete.getErrorId(), *this,
                                             athlete.refusal());
        return false;
    }
    emit signalSportlerChanged(athlete.getId());
    return true;
}

bool AddressDB::getPersons(OrvoDBList<Athlete>& list, const Athlete* filter, int mask,
                           Athlete::sortOrder order)
{
    // A mask of 0 sets no role condition; the wrappers below each pass one role mask.
    return Athlete::getAllPersons(*this, list, filter, mask, order);
}

bool AddressDB::getAllPersons(OrvoDBList<Athlete>& list, const Athlete* filter,
                              Athlete::sortOrder order)
{
    return getPersons(list, filter, 0, order);
}

bool AddressDB::getAthletes(OrvoDBList<Athlete>& list, const Athlete* filter,
                            Athlete::sortOrder order)
{
    return getPersons(list, filter, Athlete::ATHLETE, order);
}

bool AddressDB::getCommissaires(OrvoDBList<Athlete>& list, const Athlete* filter,
                                Athlete::sortOrder order)
{
    return getPersons(list, filter, Athlete::COMMISSAIRE, order);
}

bool AddressDB::getResponsibles(OrvoDBList<Athlete>& list, const Athlete* filter,
                                Athlete::sortOrder order)
{
    return getPersons(list, filter, Athlete::RESPONSIBLE, order);
}

bool AddressDB::getAthletesToShow(OrvoDBList<Athlete>& list, const Athlete* filter)
{
    // Unlike the other readers this keeps no stored row, which is why the list must not be written
    // back.
    return Athlete::getPersonsToShow(*this, list, filter, Athlete::ATHLETE, Athlete::UNSORTED);
}

QString AddressDB::unreadableAthlete(unsigned id)
{
    return RecordTable::unreadable(*this, QLatin1String(Athlete::tableName), id,
                                   tr("Die Person Nr. %1").arg(id));
}

bool AddressDB::getAthleteById(Athlete& athlete, unsigned id)
{
    return Athlete::getAthleteById(*this, athlete, id);
}

// Score sheets and teams ask for the same athletes again and again: each
// athlete and each club is read once and kept until its row changes.
bool AddressDB::getExpandedAthleteById(ExpandedAthlete& athlete, unsigned id)
{
    // Without keeping, athlete and club are read from the file on each call.
    if (!mayKeep())
        return getAthleteById(athlete, id) && readClubOf(athlete);
    const auto kept = keptAthletes.constFind(id);
    if (kept != keptAthletes.constEnd()) {
        // A kept athlete causes no read, yet readClubOf judges success by errorText when the club
        // id is 0 and no club is read; a failure text left from an earlier call would make this
        // hit fail.
        errorText = getErrorText(MSG_OK);
        athlete = *kept;
    } else if (getAthleteById(athlete, id)) {
        // Only an athlete actually read is kept.
        keptAthletes.insert(id, athlete);
    } else {
        return false;
    }
    return keptClubOf(athlete);
}

bool AddressDB::mayKeep()
{
    if (isReadLocked())
        return false;
    // The check of other connections comes first, so a file another program holds is never kept
    // from.
    checkOtherConnections();
    // Judged once, until watchedRowsChanged clears the flag; when the notices do not suffice,
    // keeping is still allowed, because then every change drops everything.
    if (!rowNoticesJudged) {
        rowNoticesSuffice = idIsRowId(Athlete::tableName) && idIsRowId(Club::tableName) &&
                            !schemaMayReplaceUnseen();
        rowNoticesJudged = true;
    }
    return true;
}

// An id stored twice is not kept: a read by id refuses it.
void AddressDB::keepAthletes(const QList<int>& ids)
{
    if (!mayKeep())
        return;
    QList<unsigned> missing;
    QSet<unsigned> asked;
    for (int id : ids) {
        // Ids that are no row id, are already kept or repeat in the list are skipped, so each id
        // is asked for once.
        if (OrvoQuery::isRowId(unsigned(id)) && !keptAthletes.contains(unsigned(id)) &&
            !asked.contains(unsigned(id))) {
            asked << unsigned(id);
            missing << unsigned(id);
        }
    }
    // Well below SQLite's limit of bound values in one statement.
    const int perStatement = 500;
    // E.g. 1200 missing ids are read in three statements of 500, 500 and 200.
    for (int first = 0; first < missing.size(); first += perStatement) {
        OrvoDBList<Athlete> athletes;
        // A failed statement stops the reading; what earlier statements added stays kept.
        if (!Athlete::getAthletesByIds(*this, athletes, missing.mid(first, perStatement)))
            return;
        QSet<unsigned> twice;
        for (const Athlete& athlete : qAsConst(athletes)) {
            const unsigned id = unsigned(athlete.getId());
            // Missing ids were not kept before this loop, so a hit here means the result held that
            // id twice; the later row replaces the earlier, and the id is then removed.
            if (keptAthletes.contains(id))
                twice << id;
            keptAthletes.insert(id, athlete);
        }
        for (unsigned id : qAsConst(twice))
            keptAthletes.remove(id);
    }
}

bool AddressDB::keptClubOf(ExpandedAthlete& athlete)
{
    // Club texts are keyed by club id and shared by all athletes of that club.
    const auto kept = keptClubs.constFind(athlete.getClub());
    if (kept != keptClubs.constEnd()) {
        athlete.clubName = kept->name;
        athlete.clubVerband = kept->verband;
        athlete.clubStored = true;
        return true;
    }
    if (!readClubOf(athlete))
        return false;
    // Only a club found in the file is kept, so a missing club is looked up again next time.
    if (athlete.clubStored)
        keptClubs.insert(athlete.getClub(), KeptClub{athlete.clubName, athlete.clubVerband});
    return true;
}

// A club not in the file leaves the athlete without one; a read the file
// refused tells nothing of it.
bool AddressDB::readClubOf(ExpandedAthlete& athlete)
{
    Club club;
    // A club id of 0 or below reads nothing; the texts then come from the Club as constructed.
    athlete.clubStored = athlete.getClub() > 0 && getClubById(club, unsigned(athlete.getClub()));
    athlete.clubName = club.name();
    athlete.clubVerband = club.verband;
    // True when the club was found, or when the last read ended without error, i.e. the club is
    // simply not in the file.
    return athlete.clubStored || errorText == getErrorText(MSG_OK);
}

// SQLite tells the row id of a changed row, which is the record's id only
// where the table declares its ID column as INTEGER PRIMARY KEY.
bool AddressDB::idIsRowId(const char* table)
{
    resultList columns;
    // In SQLite's table_info rows, cell 1 is the column name, cell 2 its declared type and cell 5
    // its position in the primary key (0 when not part of it).
    query(QStringLiteral("PRAGMA table_info(%1);").arg(QLatin1String(table)), columns);
    int keys = 0;
    bool idIsKey = false;
    for (const QStringList& column : qAsConst(columns.rows)) {
        const bool key = column.value(5) != QLatin1String("0");
        keys += key ? 1 : 0;
        idIsKey |= key && column.value(1) == QLatin1String("ID") &&
                   column.value(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    // E.g. a key over ID and Verein counts two key columns and gives false; a failed query yields
    // no rows and also false.
    return idIsKey && keys == 1;
}

// A REPLACE deletes the rows that stand in the way of a UNIQUE index without
// telling or counting them (one in the way of the row id has the row id it
// tells of), whether the statement asks for it or the table declares it, and
// a trigger may run any statement. Such deletions come only with a change of
// the same table, so in such a file any change of a watched table drops all
// that is kept.
bool AddressDB::schemaMayReplaceUnseen()
{
    resultList found;
    // True when the query fails (nothing can be told) or finds any trigger, or any unique index on
    // either table; LIMIT 1 stops at the first.
    return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' "
                                 "UNION ALL SELECT 1 FROM pragma_index_list('%1') WHERE \"unique\" "
                                 "UNION ALL SELECT 1 FROM pragma_index_list('%2') WHERE \"unique\" "
                                 "LIMIT 1;")
                      .arg(QLatin1String(Athlete::tableName), QLatin1String(Club::tableName)),
                  found) ||
           !found.rows.isEmpty();
}

void AddressDB::watchedRowChanged(const QByteArray& table, qint64 row)
{
    // Only these two tables are watched, so any row not of the athlete table is a club row, keyed
    // by club id.
    if (!rowNoticesSuffice)
        watchedRowsChanged();
    else if (table == Athlete::tableName)
        keptAthletes.remove(unsigned(row));
    else
        keptClubs.remove(int(row));
}

void AddressDB::watchedRowsChanged()
{
    // The next mayKeep judges the schema again, since the file may have changed in the meantime.
    rowNoticesJudged = false;
    keptAthletes.clear();
    keptClubs.clear();
}

bool AddressDB::deleteAthlete(unsigned id)
{
    if (refusedIndex(id) || !Athlete::deleteAthlete(*this, id))
        return false;
    emit signalSportlerRemoved(int(id));
    return true;
}

unsigned AddressDB::joinAthletes(unsigned a, unsigned b)
{
    // E.g. a=7, b=3 deletes 7 and keeps 3 with joining true; a=0, b=5 keeps 5 and a=b keeps a,
    // both with joining false.
    joining = false;
    unsigned kept = a == 0 ? b : a;
    if (a != b && a != 0 && b != 0) {
        joining = true;
        const unsigned removed = qMax(a, b);
        qDebug("doing joinSportler removing ID=%u", removed);
        deleteAthlete(removed);
        kept = qMin(a, b);
    }
    qDebug("Sportler %u + %u joined to ID=%u", a, b, kept);
    return kept;
}

bool AddressDB::getPersonById(Athlete& athlete, int id)
{
    if (id > 0)
        return getAthleteById(athlete, unsigned(id));
    // Id 0 names nobody; negative ids are negated in 64 bits, so the smallest int does not
    // overflow.
    if (id == 0)
        return false;
    Club club;
    const bool found = getClubById(club, unsigned(-qint64(id)));
    // E.g. id -12 gives the contact of club 12, marked CONTACT and carrying the club's id and
    // nation; the athlete is filled even when the club is not found.
    athlete = club.contact;
    athlete.setAttributes(athlete.getAttributes() | Athlete::CONTACT);
    athlete.setClub(club.id);
    athlete.setNation(club.nation);
    return found;
}

QString AddressDB::portablePerson(int id)
{
    QString text;
    qint64 clubId = -qint64(id);
    // A negative id leaves clubId as the club's own id, so the text is the club name alone; id 0
    // gives an empty text.
    if (id > 0) {
        Athlete athlete;
        getAthleteById(athlete, unsigned(id));
        text = athlete.Name(Person::NameFormat_t(1)) + QLatin1Char('|');
        clubId = athlete.getClub();
    }
    Club club;
    if (clubId > 0 && getClubById(club, unsigned(clubId)))
        text += club.name();
    // Logs the reverse lookup too, to show whether the text finds the same id again.
    qDebug().noquote() << "portablePerson:" << id << "-->" << text << "-->" << portablePerson(text);
    return text;
}

int AddressDB::portablePerson(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // E.g. "A|B|C" has three parts and gives 0; an athlete without club was written as "name|",
    // whose empty club part also gives 0.
    if (parts.size() != 1 && parts.size() != 2)
        return 0;
    const int clubId = clubIdByName(parts.last());
    if (clubId == 0)
        return 0;
    return parts.size() == 1 ? -clubId : personIdByName(clubId, parts.first());
}

// The id of the one club of exactly that name, else 0. An empty name names no
// club, rather than every club.
int AddressDB::clubIdByName(const QString& clubName)
{
    // Two clubs of the same name give 0 as well, since the match must be unique.
    if (clubName.isEmpty())
        return 0;
    Club filter;
    filter.Name(clubName);
    OrvoDBList<Club> clubs;
    if (!getClubs(clubs, &filter, Club::UNSORTED) || clubs.size() != 1)
        return 0;
    return clubs.first().id;
}

// The id of the one person of that name in the club, else 0. A text without
// any name names nobody, rather than every person of the club.
int AddressDB::personIdByName(int clubId, const QString& personName)
{
    Athlete filter;
    filter.setName(personName);
    // The name's split into first and family name decides this; a name of neither part would
    // otherwise filter only by club.
    if (filter.getFirstname().isEmpty() && filter.getFamilyname().isEmpty())
        return 0;
    filter.setClub(clubId);
    OrvoDBList<Athlete> persons;
    if (!getAllPersons(persons, &filter, Athlete::UNSORTED) || persons.size() != 1)
        return 0;
    return persons.first().getId();
}

int AddressDB::insertWettkampf(Competition& competition)
{
    const int id = competition.insert(*this);
    // Success is judged here by a positive id, not by -1.
    if (id > 0)
        emit signalWettkampfChanged(id);
    else
        keepRefusal(competition.refusal());
    return id;
}

bool AddressDB::updateWettkampf(Competition& competition)
{
    if (!competition.update(*this)) {
        errorText = RecordTable::failureText("updateCompetition()", competition.errorId, *this,
                                             competition.refusal());
        return false;
    }
    emit signalWettkampfChanged(competition.id);
    return true;
}

bool AddressDB::getWettkampf(QList<Competition>& list, const Competition* filter)
{
    return Competition::getCompetitions(*this, list, filter);
}

bool AddressDB::getWettkampfById(Competition& competition, unsigned id)
{
    return Competition::getCompetitionById(*this, competition, id);
}

bool AddressDB::deleteWettkampf(unsigned id)
{
    if (refusedIndex(id) || !Competition::deleteCompetition(*this, id))
        return false;
    emit signalWettkampfRemoved(int(id));
    return true;
}

int AddressDB::insertNameIcon(NameIcon& item)
{
    // A file gets its nation or federation table, with the built-in rows, when
    // the first record is stored there; should that fail, the insert below
    // leaves the reason.
    item.alterTable(*this);
    if (item.insert(*this) == -1) {
        keepRefusal(item.refusal());
        return -1;
    }
    emit signalNameIconChanged(item);
    return item.id;
}

bool AddressDB::updateNameIcon(NameIcon& item)
{
    if (!item.update(*this)) {
        // An id below 1 is reported as an invalid index; otherwise the refusal or the database's
        // text explains the failure.
        errorText = RecordTable::failureText(
            "updateNameIcon()", item.id < 1 ? MSG_INVALID_INDEX : MSG_OK, *this, item.refusal());
        return false;
    }
    emit signalNameIconChanged(item);
    return true;
}

bool AddressDB::deleteNameIcon(NameIcon& item)
{
    if (refusedIndex(item.id))
        return false;
    // The signal carries a copy taken before the delete, whatever deleteData leaves in item.
    const NameIcon removed = item;
    if (!item.deleteData(*this))
        return false;
    emit signalNameIconRemoved(removed);
    return true;
}

int AddressDB::insertName(SimpleName& name)
{
    if (name.insert(*this, QLatin1String(namesTable)) == -1) {
        keepRefusal(name.refusal());
        return -1;
    }
    emit signalNameChanged(name.id);
    return name.id;
}

bool AddressDB::updateName(SimpleName& name)
{
    int refusal = MSG_OK;
    // refusal stays MSG_OK when the id is stored and the update itself fails, so the database's
    // text or the name's refusal explains it.
    if (!RecordTable::isStored(name.id, refusal) ||
        !name.update(*this, QLatin1String(namesTable))) {
        errorText = RecordTable::failureText("updateName()", refusal, *this, name.refusal());
        return false;
    }
    emit signalNameChanged(name.id);
    return true;
}

bool AddressDB::getNamen(QList<SimpleName>& list)
{
    list.clear();
    OrvoQuery query(QLatin1String(namesTable), SimpleName::columns());
    // Names are listed alphabetically.
    query.orderBy("NAME");
    if (!query.readAll(*this, list, SimpleName::readInto)) {
        qDebug().noquote() << "getNamen failed: " << errorText;
        return false;
    }
    return true;
}

bool AddressDB::deleteName(unsigned id)
{
    // The id is bound as a value rather than put into the statement text.
    if (!sql(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(QLatin1String(namesTable)),
             SqlValues{qlonglong(id)}))
        return false;
    emit signalNameRemoved(int(id));
    return true;
}

QString AddressDB::getFormularText(addressEnum_t field)
{
    return AddressFormLabels::text(field);
}
