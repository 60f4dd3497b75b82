/*
 * Maps competitor entries onto their database table and the team table they join. createStatement
 * builds the entry table, and columns gives its column names in the order a write binds them.
 * select reads every entry cell followed by the team cells in Cell order, while orderBy, require
 * and requireClub add sort and filter clauses to that query. write stores one entry row and, in
 * the same savepoint, any team best values that follow the entry cells; inWriteOrder arranges the
 * team cells into the order of that team update.
 */
#include "registration/StarterTable.h"

#include "records/ACTeamData.h"
#include "registration/ACCompetitorData.h"
#include "registration/Starter_t.h"
#include "storage/ACFigureNumberList.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoTransaction.h"

#include <QCoreApplication>

namespace {

const char createStarter[] =
    "CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,Verein INTEGER,WbName VARCHAR(32),s0 INTEGER,"
    "s1 INTEGER,s2 INTEGER,s3 INTEGER,s4 INTEGER,s5 INTEGER,Prufsumme INTEGER,"
    "PbDatum INTEGER,PbOrt VARCHAR(32),m_w CHAR,Diszi CHAR,AK CHAR,Bestleistung INTEGER,"
    "aufgestellt INTEGER,u0 CHAR(8),u1 CHAR(8),u2 CHAR(8),u3 CHAR(8),u4 CHAR(8),u5 CHAR(8),"
    "u6 CHAR(8),u7 CHAR(8),u8 CHAR(8),u9 CHAR(8),u10 CHAR(8),u11 CHAR(8),u12 CHAR(8),"
    "u13 CHAR(8),u14 CHAR(8),u15 CHAR(8),u16 CHAR(8),u17 CHAR(8),u18 CHAR(8),u19 CHAR(8),"
    "u20 CHAR(8),u21 CHAR(8),u22 CHAR(8),u23 CHAR(8),u24 CHAR(8),u25 CHAR(8),u26 CHAR(8),"
    "u27 CHAR(8),u28 CHAR(8),u29 CHAR(8),teamID INTEGER ) ;";

// The team row's cells in the order of the Cell enumeration.
const char* const teamColumns[] = {"ID",    "BestDatum", "BestOrt", "Best", "Name",
                                   "Diszi", "Email",     "s0",      "s1",   "s2",
                                   "s3",    "s4",        "s5",      "r1",   "r2"};

QString teams()
{
    return QLatin1String(ACTeamData::tableName);
}

} // namespace

QString StarterTable::name()
{
    return QLatin1String(ACCompetitorData::tableName);
}

QString StarterTable::createStatement()
{
    return QString::fromLatin1(createStarter).arg(name());
}

const QStringList& StarterTable::columns()
{
    // Built once on first call and reused after that; write takes the first columns().size()
    // values as the entry's cells in exactly this order.
    static const QStringList names = [] {
        QStringList list{"ID", "Verein", "WbName"};
        for (int slot = 0; slot < Starter_t::athleteSlots; ++slot)
            list << QStringLiteral("s%1").arg(slot);
        list << "Prufsumme"
             << "PbDatum"
             << "PbOrt"
             << "m_w"
             << "Diszi"
             << "AK"
             << "Bestleistung"
             << "aufgestellt";
        for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot)
            list << QStringLiteral("u%1").arg(slot);
        list << "teamID";
        return list;
    }();
    return names;
}

QString StarterTable::column(const QString& column)
{
    // For example, column("Verein") gives name() followed by ".Verein", so the name stays
    // unambiguous once the team table is joined.
    return name() + QLatin1Char('.') + column;
}

OrvoQuery StarterTable::select()
{
    QStringList selected;
    for (const QString& starterColumn : columns())
        selected << column(starterColumn);
    for (const char* teamColumn : teamColumns)
        selected << teams() + QLatin1Char('.') + QLatin1String(teamColumn);
    // A LEFT JOIN keeps entries whose teamID matches no team; their team cells come back empty.
    const QString from =
        QStringLiteral("%1 LEFT JOIN %2 ON %2.ID = %1.teamID").arg(name(), teams());
    return OrvoQuery(from, selected, OrvoQuery::SELECTED_COLUMNS);
}

void StarterTable::orderBy(OrvoQuery& query, STARTER_ORDER order)
{
    static const char* const orderColumns[] = {"Diszi",        "AK", "aufgestellt",
                                               "Bestleistung", "ID", "ID DESC"};
    // The six orders from ORDER_BY_DISZI to ORDER_BY_ID_DESCENDING index orderColumns in turn, so
    // ORDER_BY_ID_DESCENDING sorts by the qualified "ID DESC". Any other order adds no sort
    // clause.
    if (order >= ORDER_BY_DISZI && order <= ORDER_BY_ID_DESCENDING)
        query.orderBy(column(QLatin1String(orderColumns[order - ORDER_BY_DISZI])));
}

void StarterTable::require(OrvoQuery& query, const QString& starterColumn, const QVariant& value)
{
    query.require(column(starterColumn) + QStringLiteral(" = ?"), value);
}

void StarterTable::requireClub(OrvoQuery& query, int club)
{
    // Both %1 take the qualified Verein column, so entries of the given club and entries with a
    // negative club number both match.
    query.require(QStringLiteral("(%1 = ? OR %1 < 0)").arg(column(QStringLiteral("Verein"))), club);
}

QString StarterTable::recordName(const QString& wbName)
{
    return QCoreApplication::translate("StarterTable", "Der Wertungsbogen <b>%1</b>")
        .arg(asRichText(wbName));
}

bool StarterTable::write(OrvoDB& db, StoredRow& row, const SqlValues& values, const QString& record,
                         int* newId)
{
    OrvoTransaction transaction(db, "starter_write");
    if (!transaction.begin())
        return false;
    const int entryCells = columns().size();
    const StoredRow::Write entry{name(), columns(), values.mid(0, entryCells), record};
    if (newId)
        *newId = row.insert(db, entry);
    // An insert succeeds only with a new id of at least 1; an update succeeds on the row's own
    // result.
    if (newId ? *newId < 1 : !row.update(db, entry))
        return false;
    // Any values past the entry cells bind the team update's BestDatum, BestOrt, Best and ID
    // placeholders. When there are none, the team is left untouched.
    const SqlValues teamBest = row.unchangedKept(values).mid(entryCells);
    if (!teamBest.isEmpty() &&
        !db.sql(QStringLiteral("UPDATE %1 SET BestDatum = ?, BestOrt = ?, Best = ? WHERE ID = ?;")
                    .arg(teams()),
                teamBest))
        return false;
    return transaction.commit();
}

QVector<SqlCell> StarterTable::inWriteOrder(const QVector<SqlCell>& cells)
{
    // Keeps the cells before CELL_TEAM_ROW, then appends the date, place, best and row cells in
    // the team update's placeholder order. QVector::value yields a default cell for any index that
    // is missing.
    QVector<SqlCell> ordered = cells.mid(0, CELL_TEAM_ROW);
    for (int cell : {CELL_TEAM_DATE, CELL_TEAM_PLACE, CELL_TEAM_BEST, CELL_TEAM_ROW})
        ordered << cells.value(cell);
    return ordered;
}
