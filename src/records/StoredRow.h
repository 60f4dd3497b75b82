#pragma once

#include "storage/OrvoDB.h"
#include "storage/SqlCell.h"

#include <QVector>

// The cells of a record's row as read, beside the values the record would
// have written right after reading them. A value the record still writes as
// it would have then is written as the cell it was read from: a field the
// user did not change keeps its bytes and storage class, whatever the record
// made of the cell (a number of a text, a text of a blob or an integer).
class StoredRow
{
public:
    // Values and cells stand in the same column order.
    void keep(const QVector<SqlCell>& cells, const SqlValues& valuesAsRead);
    // The cell of a column read later, as the record made it its value.
    void keepCell(int column, const SqlCell& cell, const QVariant& valueAsRead);
    void clear();
    // The values to write, each one unchanged since the reading replaced by
    // its cell; a value that is a cell already stays as it is.
    SqlValues unchangedKept(const SqlValues& values) const;

private:
    QVector<SqlCell> cells;
    SqlValues asRead;
};
