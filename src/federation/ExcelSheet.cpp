/*
 * Keeps one sheet's cells in a hash keyed by row * headColumns + col, which stays unique because
 * the column stays below headColumns. Every cell reported widens the used range, including an
 * empty one, but the range never grows beyond the head.
 */
#include "federation/ExcelSheet.h"

#include "federation/ExcelReader.h"

#include <algorithm>

ExcelSheet::ExcelSheet(const QString& name) : m_name(name) {}

ExcelSheet ExcelSheet::named(const QString& name) const
{
    ExcelSheet copy(*this);
    copy.m_name = name;
    return copy;
}

void ExcelSheet::use(int row, int col)
{
    if (row < 0 || col < 0)
        return;
    // use(300, 2) makes usedRows 256 (headRows) and usedColumns at least 3.
    usedRows = std::max(usedRows, std::min(row, ExcelReader::headRows - 1) + 1);
    usedColumns = std::max(usedColumns, std::min(col, ExcelReader::headColumns - 1) + 1);
}

void ExcelSheet::setCell(int row, int col, const QVariant& value)
{
    use(row, col);
    const bool empty = value.type() == QVariant::String && value.toString().isEmpty();
    if (inHead(row, col) && !empty)
        cells.insert(key(row, col), value);
}

QVariant ExcelSheet::content(int row, int col) const
{
    if (row < 0 || col < 0 || row >= usedRows || col >= usedColumns)
        return QVariant();
    // Row 1, column 2 has the key 66. A blank cell inside the range gives an empty text.
    return cells.value(key(row, col), QString(""));
}

bool ExcelSheet::inHead(int row, int col)
{
    return row >= 0 && col >= 0 && row < ExcelReader::headRows && col < ExcelReader::headColumns;
}

int ExcelSheet::key(int row, int col)
{
    return row * ExcelReader::headColumns + col;
}
