#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The cells a spreadsheet reader keeps of one sheet: the cells with content
// inside the sheet's head (ExcelReader::headRows by headColumns) and the used
// range, which never reaches beyond the head. Cells further out are dropped.
class ExcelSheet
{
public:
    explicit ExcelSheet(const QString& name = QString());

    QString name() const { return m_name; }
    // The same cells under another name (a sheet that names the same part).
    ExcelSheet named(const QString& name) const;
    int rows() const { return usedRows; }
    int columns() const { return usedColumns; }
    // The number of cells kept with content.
    int cellCount() const { return cells.size(); }

    // Widens the used range to take in the cell (as far as the head reaches).
    void use(int row, int col);
    // Keeps the value of a cell in the head and widens the used range; an
    // empty text is not kept, the used range reads it anyway.
    void setCell(int row, int col, const QVariant& value);
    // An empty text for a cell without content in the used range, an invalid
    // value outside it.
    QVariant content(int row, int col) const;

private:
    static bool inHead(int row, int col);
    static int key(int row, int col);

    QString m_name;
    int usedRows = 0;
    int usedColumns = 0;
    QHash<int, QVariant> cells;
};
