#include "widgets/ListingSort.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {
// The rows a step sorts at first, before runs are merged, each merge a step.
constexpr int firstRun = 64;
} // namespace

ListingSort::ListingSort(const QTreeWidget* tree)
    : column(tree->header()->sortIndicatorSection()), order(tree->header()->sortIndicatorOrder())
{
}

// As the tree compares its rows of texts: as the user's language orders
// them, a cell without a text as an empty one.
bool ListingSort::less(const QTreeWidgetItem* row, const QTreeWidgetItem* other) const
{
    if (order == Qt::DescendingOrder)
        std::swap(row, other);
    return QString::localeAwareCompare(row->text(column), other->text(column)) < 0;
}

auto ListingSort::lessThan() const
{
    return [this](const QTreeWidgetItem* row, const QTreeWidgetItem* other) {
        return less(row, other);
    };
}

// Runs of a few rows are sorted first, then merged in pairs, each merge of
// two runs a step: merging keeps rows of the same text in their order.
bool ListingSort::sort(QList<QTreeWidgetItem*>& rows, const std::function<bool()>& goesOn) const
{
    std::vector<QTreeWidgetItem*> items(rows.cbegin(), rows.cend());
    const size_t count = items.size();
    for (size_t start = 0; start < count; start += firstRun) {
        std::stable_sort(items.begin() + start, items.begin() + std::min(start + firstRun, count),
                         lessThan());
        if (!goesOn())
            return false;
    }
    std::vector<QTreeWidgetItem*> merged(count);
    for (size_t width = firstRun; width < count; width *= 2) {
        for (size_t start = 0; start < count; start += 2 * width) {
            const auto middle = items.begin() + std::min(start + width, count);
            const auto end = items.begin() + std::min(start + 2 * width, count);
            std::merge(items.begin() + start, middle, middle, end, merged.begin() + start,
                       lessThan());
            if (!goesOn())
                return false;
        }
        items.swap(merged);
    }
    rows = QList<QTreeWidgetItem*>(items.cbegin(), items.cend());
    return true;
}

// A row has few children: they are sorted at once, and only when out of
// order, so that rows in the tree announce nothing otherwise.
void ListingSort::sortChildrenOf(const QList<QTreeWidgetItem*>& rows) const
{
    for (QTreeWidgetItem* row : rows) {
        if (row->childCount() < 2)
            continue;
        QList<QTreeWidgetItem*> children;
        for (int child = 0; child < row->childCount(); ++child)
            children << row->child(child);
        if (!std::is_sorted(children.cbegin(), children.cend(), lessThan())) {
            row->takeChildren();
            std::stable_sort(children.begin(), children.end(), lessThan());
            row->addChildren(children);
        }
        sortChildrenOf(children);
    }
}
