#pragma once

#include <QMultiHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>
#include <Qt>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// What the user chose among a listing's rows: the check marks, the rows
// opened, the current row, the selection and the rows in view. Taken before the rows are read again
// (another program wrote, a rollback, a filter) and given back to the fresh rows, so that a re-read
// loses none of it; the rows of another file start unchosen. The rows are
// reached through the listing's index by id, never by a walk that reads
// every row's id.
//
// A choice belongs to a record, which the program knows by its id and its
// name (nameRole, by default the text the user saw in the listing's name
// column): SQLite gives the id of a deleted record to the next one stored,
// so a fresh row of that id under another name shows another record and
// takes nothing. What was chosen among records that have no row now (a
// filter hides them, a read found none) is kept, and comes back with their
// rows.
class ListingChoice
{
public:
    // A record as a row showed it: its id and its name.
    using Key = QPair<int, QString>;
    // Where a row keeps the name of its record (column 0), in a form that
    // no setting of the display changes.
    static constexpr int nameRole = Qt::UserRole + 16;
    static Key keyOf(const QTreeWidgetItem* row);
    // Whether the row shows the record of the key.
    static bool shows(const QTreeWidgetItem* row, const Key& record);

    // Takes what the user chose among the rows of the index. Records
    // without a row keep what they had.
    void take(const QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows);
    // The check mark a fresh row of the record takes.
    bool isChecked(const Key& record) const { return checked.contains(record); }
    // Gives the rest back once the fresh rows are in the tree.
    void giveBack(QTreeWidget* tree, const QMultiHash<int, QTreeWidgetItem*>& rows) const;
    // Nothing stays chosen of a record of that id: it was deleted, and a
    // record stored later may take its id.
    void forget(int id);

private:
    static int idOf(const QTreeWidgetItem* row);
    // Drops what was chosen among the records of the ids that are gone.
    static void dropIf(QSet<Key>& chosen, const std::function<bool(int)>& gone);
    // The rows of the index that show the record.
    static QList<QTreeWidgetItem*> rowsOf(const Key& record,
                                          const QMultiHash<int, QTreeWidgetItem*>& rows);
    void takeRowsInView(const QTreeWidget* tree);

    QSet<Key> checked;
    QSet<Key> opened;
    QSet<Key> selected;
    Key current;
    bool hasCurrent = false;
    // The rows in view, from the top down: the first of them still read
    // comes to the top again, so that the view stays near where it was also
    // when another program deleted the top row.
    QVector<Key> inView;
    int across = 0;
};
