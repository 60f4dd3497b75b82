/*
 * Remembers a tree's checked, opened and selected records, its current record, the rows in view
 * and its horizontal scroll, each record keyed by id and name. take reads them after a fill from
 * the tree and that fill's id-to-rows hash; giveBack applies opening, selection, current row and
 * scroll to the rows of a later fill; forget drops one id.
 */
#include "widgets/ListingChoice.h"

#include <QScrollBar>
#include <QTreeWidget>

int ListingChoice::idOf(const QTreeWidgetItem* row)
{
    // The record id sits in column 0 under Qt::UserRole; a row without one gives 0.
    return row->data(0, Qt::UserRole).toInt();
}

ListingChoice::Key ListingChoice::keyOf(const QTreeWidgetItem* row)
{
    return {idOf(row), row->data(0, nameRole).toString()};
}

bool ListingChoice::shows(const QTreeWidgetItem* row, const Key& record)
{
    // Only the name is compared, since the caller has already found the row by its id.
    return row->data(0, nameRole).toString() == record.second;
}

void ListingChoice::dropIf(QSet<Key>& chosen, const std::function<bool(int)>& gone)
{
    // erase returns the next element, so the iterator moves on by hand only when the record is
    // kept.
    for (auto record = chosen.begin(); record != chosen.end();) {
        if (gone(record->first))
            record = chosen.erase(record);
        else
            ++record;
    }
}

// Only a row with children can be open; asking the view of every row would
// look each one up. A fill that ended without rows, or overtook another
// one, keeps what was taken before. A current row the tree lacks is kept
// while no row carries its id.
void ListingChoice::take(const QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows)
{
    if (rows.isEmpty())
        return;
    for (QSet<Key>* chosen : {&checked, &opened, &selected})
        dropIf(*chosen, [&rows](int id) { return rows.contains(id); });
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        const Key record(row.key(), row.value()->data(0, nameRole).toString());
        if (row.value()->data(0, Qt::CheckStateRole).toInt() == Qt::Checked)
            checked.insert(record);
        if (row.value()->childCount() > 0 && row.value()->isExpanded())
            opened.insert(record);
    }
    const QList<QTreeWidgetItem*> selection = tree->selectedItems();
    for (const QTreeWidgetItem* row : selection)
        selected.insert(keyOf(row));
    if (const QTreeWidgetItem* row = tree->currentItem()) {
        current = keyOf(row);
        hasCurrent = true;
    } else if (rows.contains(current.first)) {
        hasCurrent = false;
    }
    takeRowsInView(tree);
    across = tree->horizontalScrollBar()->value();
}

void ListingChoice::takeRowsInView(const QTreeWidget* tree)
{
    inView.clear();
    const int bottom = tree->viewport()->height();
    // Walks down from the row at the viewport's top until a row starts below its bottom, so a
    // partly shown row counts as in view.
    for (const QTreeWidgetItem* row = tree->itemAt(QPoint(0, 0));
         row && tree->visualItemRect(row).top() < bottom; row = tree->itemBelow(row))
        inView << keyOf(row);
}

void ListingChoice::forget(int id)
{
    for (QSet<Key>* chosen : {&checked, &opened, &selected})
        dropIf(*chosen, [id](int chosenId) { return chosenId == id; });
    hasCurrent = hasCurrent && current.first != id;
}

QList<QTreeWidgetItem*> ListingChoice::rowsOf(const Key& record,
                                              const QMultiHash<int, QTreeWidgetItem*>& rows)
{
    QList<QTreeWidgetItem*> showing;
    for (QTreeWidgetItem* row : rows.values(record.first)) {
        if (shows(row, record))
            showing.append(row);
    }
    return showing;
}

// The current row is set without touching the selection, which is given
// back as it was.
void ListingChoice::giveBack(QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows) const
{
    for (const Key& record : opened) {
        for (QTreeWidgetItem* row : rowsOf(record, rows))
            row->setExpanded(true);
    }
    for (const Key& record : selected) {
        for (QTreeWidgetItem* row : rowsOf(record, rows))
            row->setSelected(true);
    }
    // Only the first row that shows the current record becomes current.
    if (QTreeWidgetItem* row = hasCurrent ? rowsOf(current, rows).value(0) : nullptr)
        tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    for (const Key& record : inView) {
        if (QTreeWidgetItem* row = rowsOf(record, rows).value(0)) {
            tree->scrollToItem(row, QAbstractItemView::PositionAtTop);
            break;
        }
    }
    // Set last, since scrollToItem may also move the horizontal scroll.
    tree->horizontalScrollBar()->setValue(across);
}
