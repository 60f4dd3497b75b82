#pragma once

#include "records/OrvoDBList.h"
#include "storage/ChangedRecords.h"
#include "widgets/ListingChoice.h"
#include "widgets/ListingSlicer.h"

#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMultiHash>

#include <functional>

class AddressDB;
class ColumnFitDelegate;
class OrvoDialog;
class OrvoTransaction;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The base of every list of database records in the central overview: a
// sortable tree whose rows carry the record id (column 0, Qt::UserRole) and a
// check box (column 0, Qt::CheckStateRole), a count of the checked rows, a
// search line, check-all and uncheck-all, and a context menu to open,
// duplicate or delete the current record. What a row shows and how a record
// is opened or deleted is the business of the concrete listing. A listing
// made to fill later shows no rows until ensureFilled, or the first use of
// its rows, so that a window can show before it reads many records. The rows
// are read again whenever the database takes another file or rolls back rows
// it had written, and a listing opens, deletes or hands on only rows it read
// from the file in use.
//
// A record that came, changed or went is read anew by its id (askRow), not
// at once: the records asked for meanwhile are read together
// (storage/ChangedRecords), once control returns to the event loop or, while
// an import writes, once it has ended. Each batch finds the rows by id in an
// index kept beside the tree, sorts the rows and fits the columns once, so
// that an import's work in the window grows with the records it writes, not
// with those the file holds. A fill, and a batch, makes its rows in slices
// timed as they run (ListingSlicer), between which the window repaints in
// the busy state, so that neither a large file nor a large import stops it;
// once the program is asked to end, it makes no further slice, and what it
// left is done once the end is withdrawn. When another program wrote the
// file, the listing reads every row again (ChangedRecords follows those
// writes too); every fill keeps what the user chose among the rows, by id
// and name (ListingChoice), and what the user chose is deleted, exported or
// printed only as the file holds it now (takeWritesBeforeUse).
class OrvoDBListing : public QFrame
{
    Q_OBJECT

public:
    OrvoDBListing(QWidget* parent, AddressDB& db, bool fillLater = false);

    // The plural name of the listed records, shown in the count.
    virtual QString getName();
    virtual QIcon getIcon();
    // The plural name of child rows.
    virtual QString getChildName();
    // Relabels the base's widgets; a listing sets its own header texts first.
    virtual void languageChanged();
    // Opens the editor of the record, or of a copy of it.
    virtual OrvoDialog* doOpen(int id, bool copy);
    // Deletes the record and reports a refusal itself.
    virtual void doDel(int id);

    // The id of the current row; 0 when there is none.
    int current();
    // The ids of the checked rows of every level in display order, or else,
    // unless checkedOnly, the id of the current row, once another program's
    // writes are taken (takeWritesBeforeUse).
    void listing(QList<int>& ids, bool checkedOnly);
    // The top-level row of that id, found in the index; null when none.
    // Takes the records asked for first.
    QTreeWidgetItem* findItem(int id);
    // Builds the rows a listing made to fill later has not built yet.
    void ensureFilled();
    // Whether the rows were read from the file the database holds now. When
    // not, the user is told why nothing is done and the rows are read anew.
    bool readFromFileInUse();
    // Before the chosen rows are used (deleted, exported, printed): when
    // another program wrote since the rows were read, they are read again,
    // and the user is told of the chosen records it deleted or replaced,
    // which are chosen no more; then the records asked for are taken.
    void takeWritesBeforeUse();

    QSize sizeHint() const override;

    // The records of the ids by their id (idOf), read by readMany in
    // statements of a few hundred ids; the ids of a statement that failed
    // are read one by one by readOne, which may find them gone.
    template <typename Record>
    static QHash<int, Record>
    readByIds(const QVector<int>& ids,
              const std::function<bool(const QList<int>&, OrvoDBList<Record>&)>& readMany,
              const std::function<bool(int, Record&)>& readOne,
              const std::function<int(const Record&)>& idOf);

    // For tests, over all listings: rows made (by fills and batches), sorts
    // of the rows, fits of the columns, and reads of a row's id
    // (ListingSlicer::slicesRun counts the slices).
    static int rowsMade() { return rowsCounted; }
    static int sortsRun() { return sortsCounted; }
    static int fitsRun() { return fitsCounted; }
    static int rowIdsRead();
    // For tests: the records of a batch the listing still holds.
    virtual int batchRecordsHeld() const { return 0; }

public slots:
    virtual void itemDoubleClicked(QTreeWidgetItem* item, int col = 0);
    void openSelected(bool copy = false);
    void dupSelected();
    void delSelected();
    virtual void neu();
    void resetAll();
    // Reads every row again from the file in use.
    void reread();

protected slots:
    // Refreshes the count of checked rows.
    void itemClicked();
    // Every column that does not take the free width becomes as wide as its
    // header and rows.
    virtual void fitColumnsToRows();

private slots:
    void selectAll(bool state = true);
    void searchUp();
    void searchDown();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Reads the rows anew; by default runs the last fill again.
    virtual void initList();
    // Replaces every row by those fill adds, reading the database in one
    // transaction and sorting once, then fits the columns to the rows. A
    // fill begun while this one runs overtakes it: only its rows are shown.
    void fillRows(const std::function<void()>& fill);
    // A new unchecked row carrying the id, its texts centred in the columns
    // given, as a child of parent or else at the top level. The rows a fill
    // adds at the top level join the tree together when it ends. The
    // record's name tells it from another record stored later under its id
    // (ListingChoice); by default it is the text of the name column.
    QTreeWidgetItem* addRow(int id, const QStringList& texts, const QList<int>& centred = {},
                            QTreeWidgetItem* parent = nullptr,
                            const QString& recordName = QString());
    // Lets the last column grow to the application's strut, so that rows are
    // easy to hit in touch mode; a strut no taller than minHeight is left out.
    void applyStrut(QTreeWidgetItem* row, int minHeight = 0) const;
    // Asks for the record of the id to be read anew: its row comes, changes
    // or goes with the next batch. Nothing is asked before the first fill.
    void askRow(int id);
    // The same for a record the program deleted: nothing stays chosen of
    // it, as a record stored later may take its id.
    void askRowGone(int id);
    // Every record of the listing was deleted: its rows are read again, and
    // nothing stays chosen.
    void allRowsGone();
    // Reads the records asked for now, unless none are.
    void takeAskedRows();
    // The fresh row of the record of that id, made by addRow, or null when
    // the record is gone or not listed. A batch calls it for each id asked.
    virtual QTreeWidgetItem* readRow(int id);
    // Runs before a batch reads the rows of the ids, to read their records
    // together (readByIds).
    virtual void beforeBatch(const QVector<int>& ids);
    // Runs after a batch took its rows; the records its slices read are no
    // longer needed.
    virtual void afterBatch() {}
    // The ids of the rows of the table, in rowid order, read in one
    // statement of ids only.
    QVector<int> idsIn(const char* table);
    // Makes the rows of the records of the ids, in parts that read their
    // records together (beforeBatch, readRow, afterBatch) as a batch does:
    // a fill of many records reads none of them before its first slice.
    void addRowsOf(const QVector<int>& ids);
    // A row of that id (of any level) in the index, the records asked for
    // not taken.
    QTreeWidgetItem* indexedRow(int id) const;
    // Takes the row and its child rows out of the index and deletes them.
    void removeRow(QTreeWidgetItem* row);
    // Whether the running fill goes on making rows: its slice ends here
    // once its time is up, and the fill stops once the program is asked to
    // end, as nobody will see its rows. A fill's loop asks before each row.
    bool fillGoesOn();
    // What the end of the program stopped or put off is done once it is
    // withdrawn (resumeAfterEnd), once however often it is asked.
    void resumeWhenWithdrawn();
    // Makes the fill put off and takes the records asked for; a listing
    // with more to do (logos) does that too.
    virtual void resumeAfterEnd();
    // Whether a row that a batch adds, not replaces, is checked.
    bool newRowsChecked = false;

    AddressDB& db;
    QTreeWidget* tree = nullptr;
    // The column that names a row's record, e.g. in the delete question.
    int nameColumn = 0;

private:
    QWidget* createSearchGroup();
    void search(bool up);
    void askToDelete(const QList<ListingChoice::Key>& records, const QString& names,
                     const QString& question);
    // The checked rows of every level in display order, or else, unless
    // checkedOnly, the current row the user highlighted, once the writes are taken
    // (takeWritesBeforeUse).
    QList<QTreeWidgetItem*> selectedRows(bool checkedOnly);
    // The same of the rows as they stand.
    QList<QTreeWidgetItem*> chosenRows(bool checkedOnly);
    static bool isHighlighted(const QTreeWidgetItem* row);
    static QList<ListingChoice::Key> recordsOf(const QList<QTreeWidgetItem*>& rows);
    // Of the records, those the file still holds under their id and name:
    // when another program wrote since the rows were read, they are read
    // again, and the user is told of the records it deleted or replaced.
    QList<ListingChoice::Key> stillListed(const QList<ListingChoice::Key>& records);
    // Whether a row shows the record.
    bool isListed(const ListingChoice::Key& record) const;
    static QList<int> idsOf(const QList<QTreeWidgetItem*>& rows);
    // Rows added one by one (a record changed or came in) fit the columns
    // when control returns to the event loop, once for a whole series.
    void fitColumnsSoon();
    // Runs fill in one reading transaction and returns the top-level rows it
    // made, sorted, which are not in the tree yet; stopped tells whether the
    // end of the program stopped it.
    QList<QTreeWidgetItem*> collectRows(const std::function<void()>& fill, int generation,
                                        bool& stopped);
    QList<QTreeWidgetItem*> topLevelRows() const;
    // Whether the rows are sorted: the header shows its sort mark.
    bool sortsRows() const;
    // Sorts the rows in the slices running, unless a fill begun meanwhile
    // or the end of the program stopped the sort (false).
    bool sortRows(QList<QTreeWidgetItem*>& rows, int generation);
    // The rows become the tree's top level in that order.
    void placeRows(const QList<QTreeWidgetItem*>& rows);
    // Sorts the rows of the tree anew, in slices of their own.
    void sortAgain();
    // A fill or batch that the end of the program stopped runs again once
    // it is withdrawn (an editor refused to close), or at the next use of
    // the rows.
    void fillAfterEnd(const std::function<void()>& fill);
    // The names the rows show, the first few of them, as rich text:
    // escaped, one a line.
    QString namesOf(const QList<QTreeWidgetItem*>& rows) const;
    static QString namesAsRichText(const QStringList& names);
    void indexRows(const QList<QTreeWidgetItem*>& rows);
    void unindex(QTreeWidgetItem* row);
    // The fresh row of a record takes the place of its old row, or comes
    // when there was none (a top-level one into addedRows); the old row goes
    // when there is no fresh one. Either may be null.
    void takeRow(QTreeWidgetItem* oldRow, QTreeWidgetItem* freshRow,
                 QList<QTreeWidgetItem*>& addedRows);
    // Takes the ids in slices; returns how many it took before the end of
    // the program or another fill stopped it.
    int takeSlices(const QVector<int>& ids, QList<QTreeWidgetItem*>& addedRows, int generation);
    // The slices of a fill (its reading given) or of a batch.
    ListingSlicer slicer(OrvoTransaction* reading = nullptr);

    QLabel* countLabel = nullptr;
    QLabel* allLabel = nullptr;
    QLineEdit* searchLine = nullptr;
    QMenu* contextMenu = nullptr;
    ColumnFitDelegate* fitDelegate = nullptr;
    bool fitPending = false;
    // The top-level rows the running fill has made; null between fills.
    QList<QTreeWidgetItem*>* collectedRows = nullptr;
    // Tells a fill whether another one began before it ended.
    int fillsBegun = 0;
    bool fillLater = false;
    std::function<void()> pendingFill;
    // The last fill, and the opening of the file its rows were read from.
    std::function<void()> lastFill;
    quint64 rowsConnection = 0;
    // Every row by the id it carries.
    QMultiHash<int, QTreeWidgetItem*> rowIndex;
    // How many fills are reading: their rows are indexed once they are shown.
    int fillsReading = 0;
    ChangedRecords askedRows;
    // What the user chose among the rows, given back after a fill.
    ListingChoice choice;
    // The slices of the running fill or batch; null between them.
    ListingSlicer* slices = nullptr;
    bool resumeAsked = false;
    // A sort the end of the program stopped.
    bool sortPending = false;
    static constexpr int idsPerRead = 500;
    // The records a fill or batch reads together, few beside what a slice
    // makes, so that the slice ends soon after its time.
    static constexpr int idsPerPart = 50;
    static int rowsCounted;
    static int sortsCounted;
    static int fitsCounted;
};

template <typename Record>
QHash<int, Record> OrvoDBListing::readByIds(
    const QVector<int>& ids,
    const std::function<bool(const QList<int>&, OrvoDBList<Record>&)>& readMany,
    const std::function<bool(int, Record&)>& readOne, const std::function<int(const Record&)>& idOf)
{
    QHash<int, Record> records;
    for (int start = 0; start < ids.size(); start += idsPerRead) {
        const QList<int> part = ids.mid(start, idsPerRead).toList();
        OrvoDBList<Record> read;
        if (readMany(part, read)) {
            for (const Record& record : qAsConst(read))
                records.insert(idOf(record), record);
            continue;
        }
        for (int id : part) {
            Record record;
            if (readOne(id, record))
                records.insert(id, record);
        }
    }
    return records;
}
