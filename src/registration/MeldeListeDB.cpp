#include "registration/MeldeListeDB.h"

#include "records/RecordTable.h"
#include "records/StoredRow.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"
#include "storage/OrvoTransaction.h"

#include <QDebug>
#include <QRegularExpression>

#include <cstring>
#include <memory>

namespace {

const QStringList entryAthleteColumns{"s0", "s1", "s2", "s3", "s4", "s5"};
const QStringList teamAthleteColumns{"s0", "s1", "s2", "s3", "s4", "s5", "r1", "r2"};

// "c1 = ? OR c2 = ? ..." over the columns.
QString anyColumnIs(const QStringList& columns)
{
    QStringList conditions;
    for (const QString& column : columns)
        conditions << column + QStringLiteral(" = ?");
    return conditions.join(QStringLiteral(" OR "));
}

SqlValues repeated(unsigned id, int count)
{
    SqlValues values;
    for (int i = 0; i < count; ++i)
        values << qlonglong(id);
    return values;
}

const DISZIPLINART singleDiscipline = 1;
const DISZIPLINART pairDiscipline = 2;

QString character(char c)
{
    return QString(QLatin1Char(c));
}

QString recordText(const char* text, int size)
{
    QString decoded;
    return fromCString(decoded, text, size);
}

Starter_t emptyStarter()
{
    Starter_t record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

// The entries a record used as filter selects: its ID alone, else its team
// alone, else every field it sets.
struct StarterFilter
{
    OrvoQuery query = StarterTable::select();

    void add(const QString& column, const QVariant& value)
    {
        StarterTable::require(query, column, value);
    }

    explicit StarterFilter(const Starter_t* filter)
    {
        if (!filter)
            return;
        if (filter->ID != 0)
            add(QStringLiteral("ID"), filter->ID);
        else if (filter->teamID >= 1)
            add(QStringLiteral("teamID"), filter->teamID);
        else
            addFields(*filter);
    }

    void addFields(const Starter_t& filter)
    {
        if (filter.Verein != 0)
            StarterTable::requireClub(query, filter.Verein);
        const QString name = recordText(filter.WbName, Starter_t::nameSize);
        if (!name.isEmpty())
            add(QStringLiteral("WbName"), name);
        if (filter.m_w != 0)
            add(QStringLiteral("m_w"), character(m_w2char(filter.m_w)));
        if (filter.Diszi != 0)
            add(QStringLiteral("Diszi"), character(diszi2char(filter.Diszi)));
        if (filter.AK != 0)
            add(QStringLiteral("AK"), character(ak2char(filter.AK)));
        if (filter.aufgestellt != 0)
            add(QStringLiteral("aufgestellt"), int(filter.aufgestellt));
        for (int slot = 0; slot < Starter_t::athleteSlots; ++slot) {
            if (filter.s[slot] != 0)
                add(QStringLiteral("s%1").arg(slot), filter.s[slot]);
        }
    }
};

// A record of a row; an entry of a team shows its team's personal best,
// which is empty when the team row is missing.
Starter_t* readStarter(const QStringList& cells)
{
    auto* record = new Starter_t(emptyStarter());
    record->ID = atoi(cells.value(StarterTable::CELL_ID));
    record->Verein = atoi(cells.value(StarterTable::CELL_VEREIN));
    toCString(record->WbName, cells.value(StarterTable::CELL_WBNAME), Starter_t::nameSize);
    for (int slot = 0; slot < Starter_t::athleteSlots; ++slot)
        record->s[slot] = atoi(cells.value(StarterTable::CELL_FIRST_ATHLETE + slot));
    record->Prufsumme = quint32(cells.value(StarterTable::CELL_PRUFSUMME).toLongLong());
    record->PbDatum = qint32(atoi64(cells.value(StarterTable::CELL_PBDATUM)));
    toCString(record->PbOrt, cells.value(StarterTable::CELL_PBORT), Starter_t::placeSize);
    record->m_w = string2gender(cells.value(StarterTable::CELL_M_W));
    record->Diszi = string2disci(cells.value(StarterTable::CELL_DISZI));
    record->AK = string2ak(cells.value(StarterTable::CELL_AK));
    record->Bestleistung = quint16(atoi(cells.value(StarterTable::CELL_BESTLEISTUNG)));
    record->aufgestellt = quint16(atoi(cells.value(StarterTable::CELL_AUFGESTELLT)));
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot)
        toCString(record->u[slot], cells.value(StarterTable::CELL_FIRST_FIGURE + slot),
                  Starter_t::figureSize);
    record->teamID = atoi(cells.value(StarterTable::CELL_TEAM_ID));
    if (record->teamID >= 1) {
        record->PbDatum = qint32(atoi64(cells.value(StarterTable::CELL_TEAM_DATE)));
        toCString(record->PbOrt, cells.value(StarterTable::CELL_TEAM_PLACE), Starter_t::placeSize);
        record->Bestleistung = quint16(atoi(cells.value(StarterTable::CELL_TEAM_BEST)));
    }
    MeldeListeDB::terminateStarter(*record);
    return record;
}

// The write of the record and that of the entry made from it should be the
// same; a difference is only worth a debug line.
void reportWriteDifference(const char* operation, const SqlValues& values, const Starter_t& record)
{
    ACCompetitorData entry(record);
    SqlValues entryValues;
    entry.sqlInsertUpdate(entryValues);
    bool same = values.size() == entryValues.size();
    for (int i = 0; same && i < values.size(); ++i)
        same = values.at(i).toString() == entryValues.at(i).toString();
    if (!same)
        qDebug().noquote() << QLatin1String(operation) + QStringLiteral(" differ") << values
                           << entryValues;
}

// The number of a team in its old name, as " 2" from "Musterstadt Team 2":
// a number below 20 or a roman numeral standing as a word after the sixth
// character. Years and the like are no team numbers.
QString teamNumber(const QString& name)
{
    static const QRegularExpression number(QStringLiteral(" (\\d+|[XIV]+|[xiv]+)"));
    const QString text = name.simplified();
    QRegularExpressionMatchIterator matches = number.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const int end = match.capturedEnd(0);
        const bool standsAlone = end == text.size() || text.at(end).unicode() < '/';
        const QString captured = match.captured(1);
        bool numeric = false;
        const int value = captured.toInt(&numeric);
        const bool small = !captured.at(0).isDigit() || (numeric && value < 20);
        if (match.capturedStart(0) > 5 && standsAlone && small)
            return QLatin1Char(' ') + captured;
    }
    return QString();
}

} // namespace

MeldeListeDB::MeldeListeDB(QObject* parent) : AddressDB(parent)
{
    expectedMagic = registrationMagic;
}

bool MeldeListeDB::checkDB()
{
    if (getMagic() == -1) {
        AddressDB::checkDB();
        if (getMagic() != -1)
            setUpNewFile();
    }
    if (getMagic() == registrationMagic)
        return MeldeListeDB::alterTable();
    return refuseWrongType();
}

void MeldeListeDB::setUpNewFile()
{
    qDebug() << "this is a new Database, setting up for usage ...";
    if (!setMagic(registrationMagic) || !ACCompetitorData::createTable(*this) ||
        !ACTeamData::createTable(*this))
        setMagic(-1);
}

// Creating a table that exists upgrades it, so a file that lacks a table
// altogether gets it here too.
bool MeldeListeDB::alterTable()
{
    if (!isOpen() || readLocked || writeLocked)
        return true;
    const bool addresses = AddressDB::alterTable();
    const bool entries = ACCompetitorData::createTable(*this);
    const bool teams = ACTeamData::createTable(*this);
    return addresses && entries && teams;
}

int MeldeListeDB::countRows(const char* table, const QString& condition, const SqlValues& values)
{
    resultList result;
    if (!query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2;")
                   .arg(QLatin1String(table), condition),
               values, result) ||
        result.rows.isEmpty())
        return -1;
    return atoi(result.rows.first().value(0));
}

bool MeldeListeDB::refuseWhileUsed(const char* table, const QString& condition,
                                   const SqlValues& values, const QString& refusal)
{
    const int rows = countRows(table, condition, values);
    if (rows > 0)
        errorText = refusal;
    return rows != 0;
}

bool MeldeListeDB::deleteClub(unsigned id)
{
    // Entries of athletes of several clubs (club -1) do not hold a club.
    if (id != 0 && refuseWhileUsed(ACCompetitorData::tableName, QStringLiteral("Verein = ?"),
                                   SqlValues{qlonglong(id)},
                                   tr("Dem Verein sind noch Wertungsbogen zugeordnet!")))
        return false;
    return AddressDB::deleteClub(id);
}

bool MeldeListeDB::refuseWhileAthleteUsed(unsigned id)
{
    return refuseWhileUsed(ACCompetitorData::tableName, anyColumnIs(entryAthleteColumns),
                           repeated(id, entryAthleteColumns.size()),
                           tr("Der Sportler ist noch in Wertungsbögen enthalten!")) ||
           refuseWhileUsed(ACTeamData::tableName, anyColumnIs(teamAthleteColumns),
                           repeated(id, teamAthleteColumns.size()),
                           tr("Der Sportler ist noch in Teams enthalten!"));
}

// Every entry of every club is examined, so that no entry is left naming a
// deleted athlete.
bool MeldeListeDB::deleteAthlete(unsigned id)
{
    // No athlete has id 0: nothing to delete, as for any other unknown id.
    if (id == 0)
        return true;
    const int found = countRows(Athlete::tableName, QStringLiteral("ID = ?"), {qlonglong(id)});
    if (found < 0)
        return false;
    // Nothing to delete, unless another program stored the ID otherwise
    // than as the number: then the deletion says why it removed nothing.
    if (found == 0)
        return Athlete::deleteAthlete(*this, id);
    if (refuseWhileAthleteUsed(id))
        return false;
    return AddressDB::deleteAthlete(id);
}

bool MeldeListeDB::moveAthlete(unsigned from, unsigned to)
{
    const auto moveIn = [this, from, to](const char* table, const QStringList& columns) {
        for (const QString& column : columns) {
            const QString statement = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?;")
                                          .arg(QLatin1String(table), column);
            qDebug().noquote() << statement << to << from;
            if (!sql(statement, SqlValues{qlonglong(to), qlonglong(from)}))
                return false;
        }
        return true;
    };
    return moveIn(ACCompetitorData::tableName, entryAthleteColumns) &&
           moveIn(ACTeamData::tableName, teamAthleteColumns);
}

unsigned MeldeListeDB::joinAthletes(unsigned a, unsigned b)
{
    if (a == b || a == 0 || b == 0)
        return AddressDB::joinAthletes(a, b);
    joining = true;
    const unsigned kept = qMin(a, b);
    const unsigned removed = qMax(a, b);
    OrvoTransaction transaction(*this, "join_athletes");
    if (!transaction.begin() || !moveAthlete(removed, kept) || !deleteAthlete(removed) ||
        !transaction.commit()) {
        qDebug().noquote() << "joinAthletes failed: " + errorText;
        return 0;
    }
    qDebug("Sportler %u + %u joined to ID=%u", a, b, kept);
    return kept;
}

int MeldeListeDB::insertACCompetitor(ACCompetitorData& entry)
{
    const int newId = entry.insert(*this);
    if (newId < 1) {
        keepRefusal(entry.refusal());
        return -1;
    }
    entry.id = newId;
    emit signalStarterChanged(newId);
    return newId;
}

bool MeldeListeDB::updateACCompetitor(ACCompetitorData& entry)
{
    if (!entry.update(*this)) {
        errorText = RecordTable::failureText("updateACCompetitor()", entry.errorCode, *this,
                                             entry.refusal());
        return false;
    }
    emit signalStarterChanged(entry.id);
    return true;
}

bool MeldeListeDB::updateCompetitorName(int id, const QString& name)
{
    return sql(QStringLiteral("UPDATE %1 SET WbName = ? WHERE ID = ?;")
                   .arg(QLatin1String(ACCompetitorData::tableName)),
               SqlValues{cleanString(name), id});
}

void MeldeListeDB::keepAthletesOf(const OrvoDBList<ACCompetitorData>& entries)
{
    QList<int> athletes;
    for (const ACCompetitorData& entry : entries)
        athletes << entry.team.regulars << entry.team.substitutes;
    keepAthletes(athletes);
}

bool MeldeListeDB::getACCompetitors(OrvoDBList<ACCompetitorData>& list,
                                    const ACCompetitorData* filter, STARTER_ORDER order,
                                    const QList<int>* among)
{
    const bool found = ACCompetitorData::getACCompetitors(*this, list, filter, order, among);
    for (ACCompetitorData& entry : list)
        entry.startNumber = getStartnummer(entry.id);
    return found;
}

bool MeldeListeDB::getACCompetitorById(ACCompetitorData& entry, unsigned id)
{
    entry.clear();
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    if (!ACCompetitorData::getACCompetitorById(*this, entry, id))
        return false;
    entry.startNumber = getStartnummer(entry.id);
    return true;
}

bool MeldeListeDB::getACCompetitorsByCombined(OrvoDBList<ACCompetitorData>& list, int category,
                                              STARTER_ORDER order)
{
    ACCompetitorData filter;
    uncombineID(filter.team.discipline, filter.team.gender, filter.team.ageClass, category);
    return getACCompetitors(list, &filter, order);
}

bool MeldeListeDB::getACCompetitorsByTeam(OrvoDBList<ACCompetitorData>& list, int teamId,
                                          STARTER_ORDER order)
{
    ACCompetitorData filter;
    filter.team.id = teamId;
    return getACCompetitors(list, &filter, order);
}

bool MeldeListeDB::deleteStarter(unsigned id)
{
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    if (!RecordTable::deleteRow(*this, QLatin1String(ACCompetitorData::tableName), id))
        return false;
    emit signalStarterRemoved(int(id));
    return true;
}

int MeldeListeDB::StarterCount()
{
    return getCount(QLatin1String(ACCompetitorData::tableName));
}

int MeldeListeDB::getStartnummer(int)
{
    return 0;
}

int MeldeListeDB::assignCompetitorsToTeam(const ACTeamData& team)
{
    return ACCompetitorData::assignCompetitorsToTeam(*this, team);
}

int MeldeListeDB::insertTeam(ACTeamData& team)
{
    const int newId = team.insert(*this);
    if (newId != -1)
        emit signalTeamChanged(newId);
    else
        keepRefusal(team.refusal());
    return newId;
}

bool MeldeListeDB::updateTeam(ACTeamData& team)
{
    if (!team.update(*this)) {
        errorText = RecordTable::failureText("updateTeam()", team.errorId, *this, team.refusal());
        return false;
    }
    emit signalTeamChanged(team.id);
    return true;
}

// The entries of the team are looked up as the entry filter does: team id 0
// sets no team condition, so then every entry stands in the way.
bool MeldeListeDB::deleteTeam(unsigned id)
{
    const QString condition = id == 0 ? QStringLiteral("1") : QStringLiteral("teamID = ?");
    const SqlValues values = id == 0 ? SqlValues() : SqlValues{qlonglong(id)};
    if (refuseWhileUsed(ACCompetitorData::tableName, condition, values,
                        tr("Das Team kann nicht gelöscht werden, weil ihm noch Wertungsbogen "
                           "zugeordnet sind!")))
        return false;
    if (!ACTeamData::deleteTeam(*this, id)) {
        // No team has id 0; any other delete keeps the reason it was refused
        // for (another program's lock, an ID in several rows).
        if (id == 0)
            errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    emit signalTeamRemoved(int(id));
    return true;
}

bool MeldeListeDB::getTeamById(ACTeamData& team, unsigned id)
{
    return ACTeamData::getTeamById(*this, team, id);
}

bool MeldeListeDB::getTeams(OrvoDBList<ACTeamData>& list, const ACTeamData* filter)
{
    return ACTeamData::getTeams(*this, list, filter);
}

bool MeldeListeDB::getTeamsForDiszi(OrvoDBList<ACTeamData>& list, DISZIPLINART d)
{
    return ACTeamData::getTeamsForDiszi(*this, list, d);
}

bool MeldeListeDB::getStarter(QPtrList<Starter_t*>& list, const Starter_t* filter,
                              STARTER_ORDER order)
{
    list.clear();
    list.setAutoDelete(true);
    StarterFilter selection(filter);
    StarterTable::orderBy(selection.query, order);
    resultList result;
    const bool found = selection.query.run(*this, result);
    if (!found)
        qDebug().noquote() << "getStarter failed: " + errorText;
    for (const QStringList& row : qAsConst(result.rows)) {
        Starter_t* record = readStarter(row);
        record->Startnummer = getStartnummer(record->ID);
        list.append(record);
    }
    compareWithEntries(list, found, filter, order);
    return found;
}

// Both interfaces should read the same entries; differences are only worth
// debug lines, and the error text of the caller's query stays.
void MeldeListeDB::compareWithEntries(const QPtrList<Starter_t*>& list, bool found,
                                      const Starter_t* filter, STARTER_ORDER order)
{
    const QString failure = errorText;
    OrvoDBList<ACCompetitorData> entries;
    bool entriesFound = false;
    if (filter) {
        const ACCompetitorData entryFilter(*filter);
        entriesFound = getACCompetitors(entries, &entryFilter, order);
    } else {
        entriesFound = getACCompetitors(entries, nullptr, order);
    }
    errorText = failure;
    if (list.size() != entries.size())
        qDebug("ACCompetitorList differ in size: %d -- %d", list.size(), entries.size());
    if (found != entriesFound)
        qDebug("ACCompetitorList differ in return: %d -- %d", found, entriesFound);
    // The comparison writes the debug line of the first difference itself.
    for (int i = 0; i < qMin(list.size(), entries.size()); ++i)
        static_cast<void>(entries.at(i) == *list.at(i));
}

bool MeldeListeDB::getStarterById(Starter_t& record, unsigned id)
{
    record = emptyStarter();
    if (id == 0) {
        errorText = getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    Starter_t filter = emptyStarter();
    filter.ID = int(id);
    QPtrList<Starter_t*> found;
    const bool single = getStarter(found, &filter, UNORDERED) && found.size() == 1;
    if (single)
        record = *found.first();
    else
        record.ID = 0;

    const QString failure = errorText;
    ACCompetitorData entry;
    const bool entryFound = getACCompetitorById(entry, id);
    errorText = failure;
    if (single != entryFound)
        qDebug() << "MeldeListeDB::getStarterById return differ:" << (single ? "true" : "false")
                 << (entryFound ? "true" : "false");
    // The comparison writes the debug line of the first difference itself.
    static_cast<void>(entry == record);
    return single;
}

bool MeldeListeDB::getStarterByCombined(QPtrList<Starter_t*>& list, int category,
                                        STARTER_ORDER order)
{
    Starter_t filter = emptyStarter();
    uncombineID(filter.Diszi, filter.m_w, filter.AK, category);
    return getStarter(list, &filter, order);
}

bool MeldeListeDB::getStarterByTeam(QPtrList<Starter_t*>& list, int teamId, STARTER_ORDER order)
{
    Starter_t filter = emptyStarter();
    filter.teamID = teamId;
    return getStarter(list, &filter, order);
}

SqlValues MeldeListeDB::starterValues(const Starter_t& record)
{
    const QString place = cleanString(recordText(record.PbOrt, Starter_t::placeSize));
    SqlValues values{record.ID < 1 ? QVariant() : QVariant(record.ID), record.Verein,
                     cleanString(recordText(record.WbName, Starter_t::nameSize))};
    for (int athlete : record.s)
        values << athlete;
    // The checksum is stored signed, as the entries store it, so that a
    // search by checksum finds the rows of both interfaces.
    values << qint32(record.Prufsumme) << record.PbDatum << place << character(m_w2char(record.m_w))
           << character(diszi2char(record.Diszi)) << character(ak2char(record.AK))
           << int(record.Bestleistung) << int(record.aufgestellt);
    for (const char* figure : record.u)
        values << recordText(figure, Starter_t::figureSize);
    values << record.teamID;
    if (record.teamID >= 1)
        values << record.PbDatum << place << int(record.Bestleistung) << record.teamID;
    return values;
}

// The entry's row and its team's personal best are written together or not
// at all; an update only into the row of the record's id, read in the
// write's transaction.
bool MeldeListeDB::writeStarter(const char* operation, const Starter_t& record, int* newId)
{
    const SqlValues values = starterValues(record);
    reportWriteDifference(operation, values, record);
    OrvoTransaction transaction(*this, "legacy_starter_write");
    if (!transaction.begin())
        return false;
    StoredRow row;
    if (!newId && !readStoredRow(record, row))
        return false;
    const QString name =
        StarterTable::recordName(cleanString(recordText(record.WbName, Starter_t::nameSize)));
    if (!StarterTable::write(*this, row, values, name, newId)) {
        keepRefusal(row.refusal());
        return false;
    }
    return transaction.commit();
}

// A record of fixed fields keeps no cells of its own: an update writes each
// value that the stored row, read into such a record, would write as well as
// the cell the row holds, so that what the record did not change keeps its
// bytes and storage class, also a text longer than the record's field. A
// read that failed is no missing row: it is false, and nothing is written.
// Without its one row the update is refused.
bool MeldeListeDB::readStoredRow(const Starter_t& record, StoredRow& row)
{
    OrvoQuery query = StarterTable::select();
    StarterTable::require(query, QStringLiteral("ID"), record.ID);
    resultList result;
    result.keepCells = true;
    if (!query.run(*this, result))
        return false;
    if (result.rows.size() == 1) {
        const std::unique_ptr<Starter_t> stored(readStarter(result.rows.first()));
        row.keep(*this, StarterTable::inWriteOrder(result.cells.first()), starterValues(*stored));
    }
    return true;
}

bool MeldeListeDB::vetoed(Starter_t& record, const QString& operation)
{
    bool ok = true;
    emit starterHook(record, ok);
    if (!ok)
        errorText = operation + QStringLiteral("refused by user");
    return !ok;
}

// A row once stored is reported with its id, also when it cannot be read
// back, so that the caller does not store it a second time.
int MeldeListeDB::insertStarter(Starter_t& record)
{
    record.ID = 0;
    if (vetoed(record, QStringLiteral("insertStarter(): ")))
        return -1;
    int newId = 0;
    if (!writeStarter("insertStarter", record, &newId)) {
        record.ID = -1;
        return -1;
    }
    record.ID = newId;
    Starter_t stored;
    if (getStarterById(stored, unsigned(newId)))
        record = stored;
    emit signalStarterChanged(record.ID);
    return record.ID;
}

bool MeldeListeDB::updateStarter(Starter_t& record)
{
    const QString operation = QStringLiteral("updateStarter (): ");
    if (record.ID < 1) {
        errorText = operation + getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    if (vetoed(record, operation) || !writeStarter("updateStarter", record, nullptr))
        return false;
    emit signalStarterChanged(record.ID);
    return true;
}

void MeldeListeDB::terminateStarter(Starter_t& record)
{
    record.WbName[Starter_t::nameSize - 1] = '\0';
    record.PbOrt[Starter_t::placeSize - 1] = '\0';
    for (char* figure : record.u)
        figure[Starter_t::figureSize - 1] = '\0';
    cleanString(record.WbName);
    cleanString(record.PbOrt);
}

void MeldeListeDB::setWbName(Starter_t& record)
{
    QString name;
    if (record.Diszi == singleDiscipline)
        name = singleName(record);
    else if (record.Diszi == pairDiscipline)
        name = pairName(record);
    else
        name = teamName(record);
    if (!name.isNull())
        toCString(record.WbName, name, Starter_t::nameSize);
    record.WbName[Starter_t::nameSize - 1] = '\0';
}

bool MeldeListeDB::athleteAt(Athlete& athlete, int id)
{
    return id > 0 && getAthleteById(athlete, unsigned(id));
}

QString MeldeListeDB::singleName(const Starter_t& record)
{
    Athlete athlete;
    return athleteAt(athlete, record.s[0]) ? athlete.Name() : QString();
}

// Two surnames in order, or for a pair of one family the two first names
// with the surname as the settings order names.
QString MeldeListeDB::pairName(const Starter_t& record)
{
    Athlete first;
    Athlete second;
    if (!athleteAt(first, record.s[0]) || !athleteAt(second, record.s[1]))
        return QString();
    const QString& family = first.getFamilyname();
    const QString& otherFamily = second.getFamilyname();
    if (family != otherFamily)
        return family < otherFamily ? family + QStringLiteral(" / ") + otherFamily
                                    : otherFamily + QStringLiteral(" / ") + family;
    const QString firstNames = first.getFirstname() + QStringLiteral(" + ") + second.getFirstname();
    if (OrvoProps::getNameFormat() == OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST)
        return firstNames + QLatin1Char(' ') + family;
    return family + QStringLiteral(", ") + firstNames;
}

// The club's name and the number of the team, unless the name already
// holds the club's name.
QString MeldeListeDB::teamName(const Starter_t& record)
{
    const QString club = clubText(record);
    const QString current = recordText(record.WbName, Starter_t::nameSize);
    if (current.contains(club))
        return QString();
    return club + teamNumber(current);
}

// The entry's club, or for an entry of several clubs "SG: " and the clubs of
// its athletes.
QString MeldeListeDB::clubText(const Starter_t& record)
{
    Club club;
    if (record.Verein > 0 && getClubById(club, unsigned(record.Verein)))
        return club.name();
    QString text;
    QList<int> taken;
    for (int athleteId : record.s) {
        Athlete athlete;
        if (!athleteAt(athlete, athleteId) || taken.contains(athlete.getClub()))
            continue;
        taken << athlete.getClub();
        if (athlete.getClub() > 0 && getClubById(club, unsigned(athlete.getClub())))
            text += (text.isEmpty() ? QStringLiteral("SG: ") : QStringLiteral("/")) + club.name();
        else
            qDebug("Verein ID=%d not found in Melde-Database", athlete.getClub());
    }
    return text;
}
