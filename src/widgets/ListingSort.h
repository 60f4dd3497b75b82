#pragma once

#include <QList>
#include <Qt>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// The order of a listing's rows by the column that shows the header's sort
// mark, as the tree would sort them: stably, by the column's text as the
// user's language orders it, the child rows of each row as well. The sort of the
// rows goes in steps, between which a slice may end (ListingSlicer), so
// that a sort of many rows lasts no longer in one event than a slice; the
// tree's own sort runs in one.
class ListingSort
{
public:
    // The order the header of the tree shows.
    explicit ListingSort(const QTreeWidget* tree);

    // Sorts the rows; goesOn is asked after each step, and the sort stops,
    // the rows as they were, when it says no.
    bool sort(QList<QTreeWidgetItem*>& rows, const std::function<bool()>& goesOn) const;
    // Sorts the child rows of each row, which stand in no tree.
    void sortChildrenOf(const QList<QTreeWidgetItem*>& rows) const;

private:
    bool less(const QTreeWidgetItem* row, const QTreeWidgetItem* other) const;
    auto lessThan() const;

    int column;
    Qt::SortOrder order;
};
