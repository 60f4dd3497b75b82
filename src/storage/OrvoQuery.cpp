/*
 * Builds a parameterized SELECT from a table, a column list, conditions joined with AND and an
 * ORDER BY, then runs it on an OrvoDB. Each require appends its condition text and its values in
 * the same call, so the placeholders and boundValues stay matched by position. In CELLS_BY_NAME
 * mode with a column list, run first asks the database which of the listed columns the stored
 * table has and selects only those. It then rearranges every row into the order of the list,
 * leaving an empty cell where a column is missing.
 */
#include "storage/OrvoQuery.h"

#include <limits>

namespace {
// SQL names columns without regard to case.
int columnPosition(const QStringList& names, const QString& column)
{
    for (int position = 0; position < names.size(); ++position) {
        if (names.at(position).compare(column, Qt::CaseInsensitive) == 0)
            return position;
    }
    // -1 when no name matches; arrangeByName relies on value(-1) returning an empty string or cell
    // for such a column.
    return -1;
}
} // namespace

OrvoQuery::OrvoQuery(const QString& table, const QStringList& columns, Cells cells)
    : table(table), columns(columns), cells(cells)
{
}

bool OrvoQuery::isRowId(unsigned id)
{
    return id > 0 && id <= unsigned(std::numeric_limits<int>::max());
}

void OrvoQuery::require(const QString& condition, const QVariant& value)
{
    require(condition, SqlValues{value});
}

void OrvoQuery::require(const QString& condition, const SqlValues& conditionValues)
{
    conditions << condition;
    boundValues << conditionValues;
}

void OrvoQuery::requireOneOf(const QString& column, const SqlValues& oneOf)
{
    QStringList marks;
    marks.reserve(oneOf.size());
    for (int i = 0; i < oneOf.size(); ++i)
        marks << QStringLiteral("?");
    // For column ID and three values this gives "ID IN (?,?,?)", with the three values bound in
    // that order.
    require(column + QStringLiteral(" IN (%1)").arg(marks.join(QLatin1Char(','))), oneOf);
}

void OrvoQuery::orderBy(const QString& column)
{
    order << column;
}

void OrvoQuery::readOnlyAsCell(const QString& column)
{
    cellOnlyColumns << column;
}

QString OrvoQuery::statement() const
{
    // An empty column list selects * even in SELECTED_COLUMNS mode.
    const bool selected = cells == SELECTED_COLUMNS && !columns.isEmpty();
    QString text =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(selected ? columns.join(QStringLiteral(", ")) : QStringLiteral("*"), table);
    if (!conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        text += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return text + QLatin1Char(';');
}

bool OrvoQuery::run(OrvoDB& db, resultList& result) const
{
    if (!cellOnlyColumns.isEmpty())
        result.cellOnlyColumns = cellOnlyColumns;
    // SELECTED_COLUMNS, or an empty column list, runs the statement as it is, so CELLS_BY_NAME
    // without columns reads every column in the stored order.
    if (cells != CELLS_BY_NAME || columns.isEmpty())
        return db.query(statement(), boundValues, result);
    // The copy keeps the conditions, values and order and changes only its columns and mode, so
    // this const object stays as it was.
    OrvoQuery stored(*this);
    stored.columns = storedColumns(db);
    stored.cells = SELECTED_COLUMNS;
    if (!db.query(stored.statement(), boundValues, result))
        return false;
    // The stored subset came back in the table's order; this puts it back into the list's order.
    arrangeByName(result);
    return true;
}

// Only the listed columns that the stored table has are read, never the
// others: a table may hold large columns (pictures) a reading leaves out.
QStringList OrvoQuery::storedColumns(OrvoDB& db) const
{
    resultList fields;
    db.getTableFields(table, fields);
    QStringList stored;
    for (const QString& name : qAsConst(fields.columnNames)) {
        if (columnPosition(columns, name) >= 0)
            stored << name;
    }
    return stored;
}

void OrvoQuery::arrangeByName(resultList& result) const
{
    QList<int> positions;
    QStringList types;
    for (const QString& column : columns) {
        // A listed column the table lacks gets -1 here, so its type and every row's cell come out
        // empty.
        const int position = columnPosition(result.columnNames, column);
        positions << position;
        types << result.columnTypes.value(position);
    }
    for (QStringList& row : result.rows) {
        QStringList arranged;
        arranged.reserve(positions.size());
        for (int position : qAsConst(positions))
            arranged << row.value(position);
        row = arranged;
    }
    for (QVector<SqlCell>& row : result.cells) {
        QVector<SqlCell> arranged;
        arranged.reserve(positions.size());
        for (int position : qAsConst(positions))
            arranged << row.value(position);
        row = arranged;
    }
    // The names take the list's spelling, not the case stored in the table.
    result.columnNames = columns;
    result.columnTypes = types;
}
