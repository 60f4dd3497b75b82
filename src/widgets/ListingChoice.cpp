#include "widgets/ListingChoice.h"

#include <QScrollBar>
#include <QTreeWidget>

int ListingChoice::idOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::UserRole).toInt();
}

// Only a row with children can be open; asking the view of every row would
// look each one up.
void ListingChoice::take(const QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows)
{
    if (rows.isEmpty())
        return;
    *this = ListingChoice();
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        if (row.value()->data(0, Qt::CheckStateRole).toInt() == Qt::Checked)
            checked.insert(row.key());
        if (row.value()->childCount() > 0 && row.value()->isExpanded())
            opened.insert(row.key());
    }
    const QList<QTreeWidgetItem*> selection = tree->selectedItems();
    for (const QTreeWidgetItem* row : selection)
        selected.insert(idOf(row));
    if (const QTreeWidgetItem* row = tree->currentItem()) {
        current = idOf(row);
        hasCurrent = true;
    }
    takeRowsInView(tree);
    across = tree->horizontalScrollBar()->value();
}

void ListingChoice::takeRowsInView(const QTreeWidget* tree)
{
    const int bottom = tree->viewport()->height();
    for (const QTreeWidgetItem* row = tree->itemAt(QPoint(0, 0));
         row && tree->visualItemRect(row).top() < bottom; row = tree->itemBelow(row))
        inView << idOf(row);
}

// The current row is set without touching the selection, which is given
// back as it was.
void ListingChoice::giveBack(QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows) const
{
    for (int id : opened) {
        for (QTreeWidgetItem* row : rows.values(id))
            row->setExpanded(true);
    }
    for (int id : selected) {
        for (QTreeWidgetItem* row : rows.values(id))
            row->setSelected(true);
    }
    if (QTreeWidgetItem* row = hasCurrent ? rows.value(current, nullptr) : nullptr)
        tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    for (int id : inView) {
        if (QTreeWidgetItem* row = rows.value(id, nullptr)) {
            tree->scrollToItem(row, QAbstractItemView::PositionAtTop);
            break;
        }
    }
    tree->horizontalScrollBar()->setValue(across);
}
