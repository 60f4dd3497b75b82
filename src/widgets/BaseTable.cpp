/*
 * Gives a table widget cells that exist as soon as they are asked for. getItem grows the table to
 * reach a row beyond the last and makes any missing item with flags taken from the editable
 * columns and the drag-and-drop mode; setText and setIcon write through it. Rows that getItem adds
 * keep the compact height chosen in setCompact. The size hint adds up the header, every row and
 * column and any visible scroll bar, then cuts each side to its limit.
 */
#include "widgets/BaseTable.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
// A limit of 0 or less, or one the size does not reach, leaves the size: 700 with a limit of 640
// gives 640, and 300 gives 300.
int cutToLimit(int size, int limit)
{
    return limit > 0 && limit < size ? limit : size;
}
} // namespace

BaseTable::BaseTable(int rows, int cols, bool compact, QWidget* parent)
    : QTableWidget(rows, cols, parent)
{
    setCompact(compact);
}

void BaseTable::setCompact(bool compact)
{
    if (!compact) {
        // -1 tells getItem to leave the height of the rows it adds; rows already made keep their
        // height.
        compactRowHeight = -1;
        return;
    }
    // One line of the current font plus 4 pixels; the rows already there take it now.
    compactRowHeight = fontMetrics().height() + 4;
    for (int row = 0; row < rowCount(); ++row)
        setRowHeight(row, compactRowHeight);
}

QTableWidgetItem* BaseTable::getItem(int row, int col)
{
    if (row < 0 || col < 0 || col >= columnCount())
        return nullptr;
    if (row >= rowCount()) {
        const int firstNew = rowCount();
        // setRowCount adds rows at the default height, so each new one is set to the compact
        // height here.
        setRowCount(row + 1);
        for (int added = firstNew; compactRowHeight > 0 && added <= row; ++added)
            setRowHeight(added, compactRowHeight);
    }
    QTableWidgetItem* cell = item(row, col);
    if (!cell) {
        cell = new QTableWidgetItem();
        cell->setFlags(newItemFlags(col));
        setItem(row, col, cell);
    }
    return cell;
}

Qt::ItemFlags BaseTable::newItemFlags(int col) const
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editableColumns.contains(col))
        flags |= Qt::ItemIsEditable;
    // Only items made later take a changed drag-drop mode; existing items keep their flags.
    switch (dragDropMode()) {
    case QAbstractItemView::DragDrop:
    case QAbstractItemView::InternalMove:
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
        break;
    case QAbstractItemView::DropOnly:
        flags |= Qt::ItemIsDropEnabled;
        break;
    case QAbstractItemView::DragOnly:
        flags |= Qt::ItemIsDragEnabled;
        break;
    case QAbstractItemView::NoDragDrop:
        break;
    }
    return flags;
}

QTableWidgetItem* BaseTable::setText(int row, int col, const QString& text, int alignment)
{
    QTableWidgetItem* cell = getItem(row, col);
    if (cell) {
        cell->setText(text);
        cell->setTextAlignment(alignment);
    }
    return cell;
}

QTableWidgetItem* BaseTable::setIcon(int row, int col, const QIcon& icon)
{
    QTableWidgetItem* cell = getItem(row, col);
    if (cell)
        cell->setIcon(icon);
    return cell;
}

void BaseTable::setColumnEditable(int col, bool editable)
{
    if (col < 0 || col >= columnCount())
        return;
    // Removing first keeps the column in the list at most once, however often this is called.
    editableColumns.removeAll(col);
    if (editable)
        editableColumns.append(col);
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem* cell = getItem(row, col);
        cell->setFlags(editable ? cell->flags() | Qt::ItemIsEditable
                                : cell->flags() & ~Qt::ItemIsEditable);
    }
}

void BaseTable::setSizeHintLimits(int width, int height)
{
    widthLimit = width;
    heightLimit = height;
    updateGeometry();
}

bool BaseTable::headerCounts(const QHeaderView* header) const
{
    // Before the table is first shown, a hidden header still counts.
    return !(isVisible() && header->isHidden());
}

QSize BaseTable::sizeHint() const
{
    // Example: a header of 24 and three rows of 20 give 2 + 24 + 60 = 86 before the scroll bar.
    int height = 2;
    if (headerCounts(horizontalHeader()))
        height += horizontalHeader()->sizeHint().height();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    if (horizontalScrollBar()->isVisible())
        height += horizontalScrollBar()->height();

    int width = 2;
    if (headerCounts(verticalHeader()))
        width += verticalHeader()->sizeHint().width();
    for (int col = 0; col < columnCount(); ++col)
        width += columnWidth(col);
    if (verticalScrollBar()->isVisible())
        width += verticalScrollBar()->width();

    return QSize(cutToLimit(width, widthLimit), cutToLimit(height, heightLimit));
}
