#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>

#include <functional>

class AddressDB;
class ColumnFitDelegate;
class OrvoDialog;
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
    // unless checkedOnly, the id of the current row.
    void listing(QList<int>& ids, bool checkedOnly);
    QTreeWidgetItem* findItem(int id);
    // Builds the rows a listing made to fill later has not built yet.
    void ensureFilled();
    // Whether the rows were read from the file the database holds now. When
    // not, the user is told why nothing is done and the rows are read anew.
    bool readFromFileInUse();

    QSize sizeHint() const override;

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
    // adds at the top level join the tree together when it ends.
    QTreeWidgetItem* addRow(int id, const QStringList& texts, const QList<int>& centred = {},
                            QTreeWidgetItem* parent = nullptr);
    // Lets the last column grow to the application's strut, so that rows are
    // easy to hit in touch mode; a strut no taller than minHeight is left out.
    void applyStrut(QTreeWidgetItem* row, int minHeight = 0) const;

    AddressDB& db;
    QTreeWidget* tree = nullptr;
    // The column that names a row's record, e.g. in the delete question.
    int nameColumn = 0;

private:
    QWidget* createSearchGroup();
    void search(bool up);
    void askToDelete(const QList<int>& ids, const QString& names, const QString& question);
    // The checked rows of every level in display order, or else, unless
    // checkedOnly, the current row.
    QList<QTreeWidgetItem*> selectedRows(bool checkedOnly);
    static QList<int> idsOf(const QList<QTreeWidgetItem*>& rows);
    // Rows added one by one (a record changed or came in) fit the columns
    // when control returns to the event loop, once for a whole series.
    void fitColumnsSoon();
    // Runs fill in one reading transaction and returns the top-level rows it
    // made, which are not in the tree yet.
    QList<QTreeWidgetItem*> collectRows(const std::function<void()>& fill);
    // The names of the rows, the first few of them, as rich text: escaped,
    // one a line.
    QString namesOf(const QList<QTreeWidgetItem*>& rows) const;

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
};
