#pragma once

#include <QMultiHash>
#include <QSet>
#include <QVector>

class QTreeWidget;
class QTreeWidgetItem;

// What the user chose among a listing's rows, by the ids the rows carry:
// the check marks, the rows opened, the current row, the selection and the
// rows in view. Taken before the rows are read again (another
// program wrote, a rollback) and given back to the fresh rows, so that a
// re-read loses none of it; the rows of another file start unchosen. The rows are reached through
// the listing's index by id, never by a walk that reads every row's id.
class ListingChoice
{
public:
    // Takes what the user chose among the rows of the index, unless the
    // index is empty: a fill that ended without rows, or overtook another
    // one, keeps what was taken before.
    void take(const QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows);
    // The check mark a fresh row of that id takes.
    bool isChecked(int id) const { return checked.contains(id); }
    // Gives the rest back once the fresh rows are in the tree.
    void giveBack(QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows) const;

private:
    static int idOf(const QTreeWidgetItem* row);
    void takeRowsInView(const QTreeWidget* tree);

    QSet<int> checked;
    QSet<int> opened;
    QSet<int> selected;
    int current = 0;
    bool hasCurrent = false;
    // The rows in view, from the top down: the first of them still read
    // comes to the top again, so that the view stays near where it was also
    // when another program deleted the top row.
    QVector<int> inView;
    int across = 0;
};
