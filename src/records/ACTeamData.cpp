/*
 * Maps a team to rows of the Teams table. rowValues flattens the record in the column order of
 * columnList, and readRow reads cells back by position in that same order. OrvoQuery builds the
 * filtered reads and hands each row to readInto, which also lets `stored` keep the row as read.
 * insert and update write through `stored` with a rich-text label naming the team. createTable
 * creates the table or, when it exists, lets alterTable add the columns that older layouts lack.
 */
#include "records/ACTeamData.h"

#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// %1 takes the table name; the column order matches columnList.
const char createTeams[] =
    "CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 INTEGER,s2 INTEGER,s3 INTEGER,s4 "
    "INTEGER,s5 INTEGER,Diszi CHAR,Name VARCHAR(32),UCIName  VARCHAR(4),BestDatum "
    "INTEGER,BestOrt VARCHAR(32),Best INTEGER,m_w CHAR,ak CHAR,r1 INTEGER,r2 INTEGER,Email "
    "VARCHAR(32) ) ;";

// The columns in the order of the current table; older files may hold them
// in another order, so rows are read by these names.
const QStringList columnList{"ID",   "s0",    "s1",   "s2",      "s3",        "s4",
                             "s5",   "Diszi", "Name", "UCIName", "BestDatum", "BestOrt",
                             "Best", "m_w",   "ak",   "r1",      "r2",        "Email"};

// Regular athletes go into s0 to s5 and substitutes into r1 and r2.
const int regularSlots = 6;
const int substituteSlots = 2;

QString table()
{
    return QLatin1String(ACTeamData::tableName);
}

int slotValue(const QList<int>& ids, int slot)
{
    // A slot beyond the list is written as 0, e.g. four regulars leave s4 and s5 at 0.
    return ids.value(slot, 0);
}

} // namespace

const char* const ACTeamData::tableName = "Teams";

ACTeamData::ACTeamData(const TeamDataBase& team) : TeamDataBase(team) {}

void ACTeamData::clear()
{
    TeamDataBase::clear();
    bestDate = QDate();
    bestPlace.clear();
    bestPoints = 0;
    email.clear();
    // The kept copy of the stored row is forgotten as well.
    stored.clear();
}

int ACTeamData::minimumRegularAthletes() const
{
    // The reglement gives one athlete count per discipline, and the maximum returns the same
    // value, so regular team size is fixed.
    return ReglementDB::getAnzahlSportler(discipline);
}

int ACTeamData::maximumRegularAthletes() const
{
    return minimumRegularAthletes();
}

int ACTeamData::maximumSubstituteAthletes() const
{
    const int maximum = maximumRegularAthletes();
    // With 4 athletes one substitute is allowed, with 6 two, with 5 one, and with 3 or fewer none.
    return maximum <= 2 ? 0 : maximum / 2 - 1;
}

void ACTeamData::dump() const
{
    TeamDataBase::dump();
    qDebug() << "ACTeamData: PbBest" << bestDate << bestPlace << bestPoints;
    qDebug() << "ACTeamData: Email:" << email;
}

bool ACTeamData::operator==(const ACTeamData& other) const
{
    return TeamDataBase::operator==(other) && bestPoints == other.bestPoints &&
           bestDate == other.bestDate && bestPlace == other.bestPlace && email == other.email;
}

QString& ACTeamData::sqlInsertUpdate(SqlValues& values)
{
    // The statement lists every column of columnList, so the values must follow rowValues' order.
    m_sqlText = RecordTable::insertStatement(table(), columnList);
    values = stored.unchangedKept(rowValues());
    qDebug().noquote() << m_sqlText;
    return m_sqlText;
}

SqlValues ACTeamData::rowValues() const
{
    // An id below 1 is written as NULL rather than as a number; the rest follows columnList
    // exactly: slots, discipline, names, best date as seconds, place, points, one-character gender
    // and age class, substitutes, email.
    SqlValues values{id < 1 ? QVariant() : QVariant(id)};
    for (int slot = 0; slot < regularSlots; ++slot)
        values << slotValue(regulars, slot);
    values << discipline << cleanString(m_name) << cleanString(uciName)
           << qlonglong(toTime_t(bestDate)) << cleanString(bestPlace) << int(bestPoints)
           << QString(QLatin1Char(m_w2char(gender))) << QString(QLatin1Char(ak2char(ageClass)));
    for (int slot = 0; slot < substituteSlots; ++slot)
        values << slotValue(substitutes, slot);
    values << cleanString(email);
    return values;
}

StoredRow::Write ACTeamData::rowWrite() const
{
    return {
        table(), columnList, rowValues(),
        QCoreApplication::translate("ACTeamData", "Das Team <b>%1</b>").arg(asRichText(name()))};
}

int ACTeamData::insert(OrvoDB& db)
{
    // The id returned by the insert becomes the team's id.
    id = stored.insert(db, rowWrite());
    return id;
}

bool ACTeamData::update(OrvoDB& db)
{
    // The row is written only when RecordTable::isStored accepts the id.
    return RecordTable::isStored(id, errorId) && stored.update(db, rowWrite());
}

bool ACTeamData::deleteTeam(OrvoDB& db, unsigned id)
{
    return RecordTable::deleteRow(db, table(), id);
}

void ACTeamData::readRow(const QStringList& cells)
{
    // Cells are read by position: 0 ID, 1–6 regulars, 7–14 discipline through age class, 15–16
    // substitutes, 17 email; a missing cell reads as an empty string.
    id = atoi(cells.value(0));
    for (int slot = 0; slot < regularSlots; ++slot)
        addRegular(atoi(cells.value(1 + slot)));
    discipline = atoi(cells.value(7));
    m_name = cells.value(8);
    uciName = cells.value(9);
    bestDate = fromTime_t(time_t(atoi64(cells.value(10))));
    bestPlace = cells.value(11);
    // Points are cut to 16 bits.
    bestPoints = quint16(atoi(cells.value(12)));
    gender = string2gender(cells.value(13));
    ageClass = string2ak(cells.value(14));
    for (int slot = 0; slot < substituteSlots; ++slot)
        addSubstitute(atoi(cells.value(15 + slot)));
    email = cells.value(17);
}

bool ACTeamData::getTeams(OrvoDB& db, OrvoDBList<ACTeamData>& list, const ACTeamData* filter)
{
    list.clear();
    OrvoQuery query(table(), columnList);
    // A discipline of 0 leaves the discipline unrestricted.
    if (filter && filter->discipline != 0)
        query.require("Diszi = ?", filter->discipline);
    // A filter athlete matches the same slot only.
    const int filterSlots = filter ? qMin(regularSlots, filter->regulars.size()) : 0;
    for (int slot = 0; slot < filterSlots; ++slot) {
        if (filter->regulars.at(slot) > 0)
            query.require(QStringLiteral("s%1 = ?").arg(slot), filter->regulars.at(slot));
    }
    if (filter && filter->id > 0)
        query.require("ID = ?", filter->id);
    return query.readAll(db, list, readInto);
}

bool ACTeamData::getTeamsForDiszi(OrvoDB& db, OrvoDBList<ACTeamData>& list, DISZIPLINART d)
{
    // The filter team carries only the discipline, so d = 0 returns all teams.
    ACTeamData filter;
    filter.discipline = d;
    return getTeams(db, list, &filter);
}

bool ACTeamData::getTeamById(OrvoDB& db, ACTeamData& team, unsigned id)
{
    if (OrvoQuery(table(), columnList).readById(db, id, team, readInto))
        return true;
    // On failure the team is cleared, so no values of a former team remain.
    team.clear();
    return false;
}

bool ACTeamData::getTeamsByIds(OrvoDB& db, OrvoDBList<ACTeamData>& list, const QList<int>& ids)
{
    list.clear();
    // An empty id list gives an empty result and success without a query.
    if (ids.isEmpty())
        return true;
    SqlValues values;
    for (int id : ids)
        values << id;
    OrvoQuery query(table(), columnList);
    query.requireOneOf(QStringLiteral("ID"), values);
    return query.readAll(db, list, readInto);
}

void ACTeamData::readInto(ACTeamData& team, const QStringList& cells,
                          const QVector<SqlCell>& storedCells, OrvoDB& db)
{
    team.readRow(cells);
    // `stored` keeps the database cells together with the values readRow derived from them.
    team.stored.keep(db, storedCells, team.rowValues());
}

bool ACTeamData::createTable(OrvoDB& db)
{
    // An existing table is upgraded rather than created again.
    if (db.hasTable(table()))
        return alterTable(db);
    return db.sql(QString::fromLatin1(createTeams).arg(table()));
}

bool ACTeamData::alterTable(OrvoDB& db)
{
    if (!db.hasTable(table()))
        return false;
    const QStringList columns = RecordTable::columnNames(db, table());
    // Layouts without m_w also lack ak, r1 and r2, so the four are added together; Email is
    // checked separately because it can be missing on its own.
    if (!columns.contains(QStringLiteral("m_w"))) {
        qDebug() << "ALTE MELDELISTE update TEAMS";
        RecordTable::addColumn(db, table(), QStringLiteral("m_w CHAR"));
        RecordTable::addColumn(db, table(), QStringLiteral("ak CHAR"));
        RecordTable::addColumn(db, table(), QStringLiteral("r1 INTEGER"));
        if (!RecordTable::addColumn(db, table(), QStringLiteral("r2 INTEGER")))
            return false;
    }
    if (!columns.contains(QStringLiteral("Email"))) {
        qDebug() << "ALTE MELDELISTE update TEAMS";
        return RecordTable::addColumn(db, table(), QStringLiteral("Email VARCHAR(32)"));
    }
    return true;
}
