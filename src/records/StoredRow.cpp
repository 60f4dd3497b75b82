#include "records/StoredRow.h"

void StoredRow::keep(const QVector<SqlCell>& cells, const SqlValues& valuesAsRead)
{
    this->cells = cells;
    asRead = valuesAsRead;
}

void StoredRow::keepCell(int column, const SqlCell& cell, const QVariant& valueAsRead)
{
    if (column >= cells.size())
        cells.resize(column + 1);
    while (asRead.size() <= column)
        asRead << QVariant();
    cells[column] = cell;
    asRead[column] = valueAsRead;
}

void StoredRow::clear()
{
    cells.clear();
    asRead.clear();
}

SqlValues StoredRow::unchangedKept(const SqlValues& values) const
{
    SqlValues kept = values;
    const int count = qMin(qMin(values.size(), asRead.size()), cells.size());
    for (int column = 0; column < count; ++column) {
        const QVariant& value = values.at(column);
        if (!cells.at(column).isMissing() && !SqlCell::isCell(value) && value == asRead.at(column))
            kept[column] = cells.at(column).toValue();
    }
    return kept;
}
