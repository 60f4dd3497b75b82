/*
 * Stores competitions in the table "wettkampf", converting between the record's fields and rows
 * whose columns follow columnList. Reading goes through fromRow and then readInto, which hands the
 * row's cells and values to StoredRow. Inserts and updates go through rowWrite, so StoredRow gets
 * the table, the columns, the values and a description naming the competition. Queries and the
 * table layout use the same column order.
 */
#include "records/Competition.h"

#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"

#include <QCoreApplication>

namespace {

const char* const tableName = "wettkampf";

// The columns in the order of the table, read by name.
const QStringList columnList{"ID", "Datum", "Ort", "Veranstalter", "Name"};

// Stored dates are seconds up to noon of the day; a small number is a bare
// year or nothing at all, never a day.
const long long smallestStoredDate = 2999;

} // namespace

Competition::Competition()
{
    clear();
}

void Competition::clear()
{
    date = QDate();
    ort.clear();
    veranstalter.clear();
    name.clear();
    // A zero id makes sqlValues write a null ID column.
    id = 0;
    stored.clear();
}

bool Competition::isValid() const
{
    return date.isValid() && !ort.isEmpty() && !name.isEmpty();
}

SqlValues Competition::sqlValues() const
{
    // An unset id or an invalid date is written as null, and the texts go through cleanString.
    return {id > 0 ? QVariant(id) : QVariant(),
            date.isValid() ? QVariant(qint64(toTime_t(date))) : QVariant(), cleanString(ort),
            cleanString(veranstalter), cleanString(name)};
}

StoredRow::Write Competition::rowWrite() const
{
    return {QLatin1String(tableName), columnList, sqlValues(),
            QCoreApplication::translate("Competition", "Der Wettbewerb <b>%1</b>")
                .arg(asRichText(name))};
}

int Competition::insert(OrvoDB& db)
{
    // The id takes whatever StoredRow::insert returns, including a failure value.
    id = stored.insert(db, rowWrite());
    return id;
}

bool Competition::update(OrvoDB& db)
{
    // Only an id that RecordTable::isStored accepts reaches the row update. That check also gets
    // errorId.
    return RecordTable::isStored(id, errorId) && stored.update(db, rowWrite());
}

bool Competition::deleteCompetition(OrvoDB& db, unsigned id)
{
    return RecordTable::deleteRow(db, QLatin1String(tableName), id);
}

bool Competition::getCompetitions(OrvoDB& db, QList<Competition>& list, const Competition* filter)
{
    // The list is emptied first, so a failed query leaves no old entries. A null filter reads
    // every row.
    list.clear();
    OrvoQuery query(QLatin1String(tableName), columnList);
    // An id of 0 or an empty text adds no condition, and each non-empty field adds an exact match.
    if (filter && filter->id != 0)
        query.require("ID = ?", filter->id);
    if (filter && !filter->ort.isEmpty())
        query.require("Ort = ?", filter->ort);
    if (filter && !filter->name.isEmpty())
        query.require("Name = ?", filter->name);
    if (filter && !filter->veranstalter.isEmpty())
        query.require("Veranstalter = ?", filter->veranstalter);
    return query.readAll(db, list, readInto);
}

void Competition::readInto(Competition& competition, const QStringList& row,
                           const QVector<SqlCell>& cells, OrvoDB& db)
{
    competition = fromRow(row);
    // Keeps the cells as read, so that an update can compare them with the values then present.
    competition.stored.keep(db, cells, competition.sqlValues());
}

Competition Competition::fromRow(const QStringList& row)
{
    Competition competition;
    // The indices 0 to 4 follow the order of columnList.
    competition.id = ::atoi(row.value(0));
    const qint64 stored = atoi64(row.value(1));
    // A value of 2024 or 0 stays an invalid date, while 3000 or -3000 is converted.
    if (stored > smallestStoredDate || stored < -smallestStoredDate)
        competition.date = fromTime_t(time_t(stored));
    competition.ort = row.value(2);
    competition.veranstalter = row.value(3);
    competition.name = row.value(4);
    return competition;
}

bool Competition::getCompetitionById(OrvoDB& db, Competition& competition, unsigned id)
{
    return OrvoQuery(QLatin1String(tableName), columnList).readById(db, id, competition, readInto);
}

bool Competition::createTable(OrvoDB& db)
{
    // The column order must match columnList, which reads by name.
    return db.sql(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,Datum INTEGER,Ort "
                                 "VARCHAR(32),Veranstalter VARCHAR(32),Name VARCHAR(32) ) ;")
                      .arg(QLatin1String(tableName)));
}

bool Competition::alterTable(OrvoDB&)
{
    // The table has no later columns, so there is nothing to alter.
    return true;
}
