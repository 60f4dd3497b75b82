#pragma once

#include <QList>
#include <QTableWidget>

// A table with compact rows, items created on demand, columns whose new items
// are editable, and a size hint that asks for the whole content up to a limit.
class BaseTable : public QTableWidget
{
    Q_OBJECT

public:
    BaseTable(int rows, int cols, bool compact, QWidget* parent);

    // Compact rows are one line of the widget's font high, new rows included.
    void setCompact(bool compact);
    // The item of a cell, created when missing; a row beyond the last grows
    // the table. Null for a negative row or column or a column beyond the last.
    QTableWidgetItem* getItem(int row, int col);
    virtual QTableWidgetItem* setText(int row, int col, const QString& text, int alignment);
    virtual QTableWidgetItem* setIcon(int row, int col, const QIcon& icon);
    void setColumnEditable(int col, bool editable);
    // A limit of 0 or less lets the size hint follow the content.
    void setSizeHintLimits(int width, int height);

    QSize sizeHint() const override;

private:
    Qt::ItemFlags newItemFlags(int col) const;
    bool headerCounts(const QHeaderView* header) const;

    int compactRowHeight = -1;
    QList<int> editableColumns;
    int heightLimit = 480;
    int widthLimit = 640;
};
