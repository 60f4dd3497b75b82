#include "widgets/OrvoDBListing.h"

#include "records/AddressDB.h"
#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "widgets/ColumnFitDelegate.h"
#include "widgets/ListingSort.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <utility>

namespace {

enum MenuEntry : int
{
    OpenEntry = 1,
    DuplicateEntry = 2,
    DeleteEntry = 3
};

// A row without a check box is neither counted nor selected.
bool hasCheckBox(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::CheckStateRole).isValid();
}

bool isChecked(const QTreeWidgetItem* item)
{
    return hasCheckBox(item) && item->data(0, Qt::CheckStateRole).toBool();
}

QList<QTreeWidgetItem*> rowsInDisplayOrder(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        rows.append(*it);
    return rows;
}

// The type of every record row.
constexpr int recordRowType = 1000;

int idReads = 0;

// A record's row, which counts the reads of the id it carries: a listing
// finds its rows by id in its index, and a walk that looked for them would
// read the id of every row.
class RecordRow : public QTreeWidgetItem
{
public:
    RecordRow() : QTreeWidgetItem(recordRowType) {}

    QVariant data(int column, int role) const override
    {
        if (column == 0 && role == Qt::UserRole)
            ++idReads;
        return QTreeWidgetItem::data(column, role);
    }
};

// How many records a delete question names before it only counts the rest.
constexpr int namedInQuestion = 5;

QPushButton* squareButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setMaximumWidth(button->sizeHint().height());
    return button;
}

} // namespace

int OrvoDBListing::rowsCounted = 0;
int OrvoDBListing::sortsCounted = 0;
int OrvoDBListing::fitsCounted = 0;

int OrvoDBListing::rowIdsRead()
{
    return idReads;
}

OrvoDBListing::OrvoDBListing(QWidget* parent, AddressDB& db, bool fillLater)
    : QFrame(parent), db(db), fillLater(fillLater),
      askedRows(
          this, [this] { takeAskedRows(); }, db, [this] { reread(); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);
    tree = new QTreeWidget(this);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The listing sorts its rows itself, in slices (ListingSort): the tree's
    // own sort runs in one event, however many rows it has.
    tree->header()->setSortIndicatorShown(true);
    tree->header()->setSectionsClickable(true);
    tree->setRootIsDecorated(false);
    // Every row is as tall as the first: a step to a far row (the search,
    // a row made current) then measures no row between.
    tree->setUniformRowHeights(true);
    fitDelegate = new ColumnFitDelegate(tree);
    tree->setItemDelegate(fitDelegate);
    layout->addWidget(tree);

    auto* row = new QHBoxLayout;
    countLabel = new QLabel(this);
    row->addWidget(countLabel);
    row->addStretch();
    row->addWidget(createSearchGroup());
    row->addStretch();
    allLabel = new QLabel(this);
    row->addWidget(allLabel);
    row->addSpacing(10);
    QPushButton* checkAll = squareButton(QStringLiteral("+"), this);
    QPushButton* uncheckAll = squareButton(QStringLiteral("-"), this);
    row->addWidget(checkAll);
    row->addWidget(uncheckAll);
    layout->addLayout(row);
    contextMenu = new QMenu(this);

    connect(checkAll, &QPushButton::clicked, this, [this] { selectAll(); });
    connect(uncheckAll, &QPushButton::clicked, this, &OrvoDBListing::resetAll);
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int col) { itemDoubleClicked(item, col); });
    connect(tree, &QTreeWidget::itemClicked, this, &OrvoDBListing::itemClicked);
    connect(tree->model(), &QAbstractItemModel::rowsInserted, this, &OrvoDBListing::fitColumnsSoon);
    connect(tree->header(), &QHeaderView::sortIndicatorChanged, this, &OrvoDBListing::sortAgain);
    connect(&db, &OrvoDB::newDB, this, &OrvoDBListing::reread);
    connect(&db, &OrvoDB::rolledBack, this, &OrvoDBListing::reread);
    OrvoDBListing::languageChanged();
}

QWidget* OrvoDBListing::createSearchGroup()
{
    auto* group = new QWidget(this);
    group->setToolTip(tr("Volltextsuche in der Liste"));
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    searchLine = new QLineEdit(group);
    searchLine->setPlaceholderText(tr("Suchtext"));
    auto* up = new QPushButton(Icon::createIcon(Icon::Up), QString(), group);
    auto* down = new QPushButton(Icon::createIcon(Icon::Down), QString(), group);
    layout->addWidget(searchLine);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(searchLine, &QLineEdit::returnPressed, this, &OrvoDBListing::searchDown);
    connect(down, &QPushButton::clicked, this, &OrvoDBListing::searchDown);
    connect(up, &QPushButton::clicked, this, &OrvoDBListing::searchUp);
    return group;
}

QString OrvoDBListing::getName()
{
    return QStringLiteral("???");
}

QIcon OrvoDBListing::getIcon()
{
    return QIcon();
}

QString OrvoDBListing::getChildName()
{
    return tr("child(ren)");
}

void OrvoDBListing::itemDoubleClicked(QTreeWidgetItem* item, int)
{
    if (!item || !readFromFileInUse())
        return;
    bool isId = false;
    const int id = item->data(0, Qt::UserRole).toInt(&isId);
    if (isId && !stillListed(recordsOf({item})).isEmpty())
        doOpen(id, false);
}

void OrvoDBListing::neu() {}

void OrvoDBListing::languageChanged()
{
    contextMenu->clear();
    contextMenu->addAction(OrvoBaseText::text(OrvoBaseText::Edit))->setData(OpenEntry);
    contextMenu->addAction(OrvoBaseText::text(OrvoBaseText::Duplicate))->setData(DuplicateEntry);
    contextMenu->addAction(OrvoBaseText::text(OrvoBaseText::Delete))->setData(DeleteEntry);
    itemClicked();
    allLabel->setText(tr("alle"));
}

OrvoDialog* OrvoDBListing::doOpen(int, bool)
{
    return nullptr;
}

void OrvoDBListing::doDel(int) {}

int OrvoDBListing::current()
{
    const QTreeWidgetItem* item = tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void OrvoDBListing::listing(QList<int>& ids, bool checkedOnly)
{
    ids = idsOf(selectedRows(checkedOnly));
}

QList<QTreeWidgetItem*> OrvoDBListing::selectedRows(bool checkedOnly)
{
    takeWritesBeforeUse();
    return chosenRows(checkedOnly);
}

QList<QTreeWidgetItem*> OrvoDBListing::chosenRows(bool checkedOnly)
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItem* row : rowsInDisplayOrder(tree)) {
        bool isId = false;
        row->data(0, Qt::UserRole).toInt(&isId);
        if (isChecked(row) && isId)
            rows.append(row);
    }
    if (rows.isEmpty() && !checkedOnly && isHighlighted(tree->currentItem()))
        rows.append(tree->currentItem());
    return rows;
}

// Qt makes a row current of its own accord: the next one when the current
// row goes (another program deleted its record), the first one when the
// list takes the focus. Only a row the user highlighted, which a click or a
// key selects too, stands for what the user chose.
bool OrvoDBListing::isHighlighted(const QTreeWidgetItem* row)
{
    return row && row->isSelected();
}

QList<int> OrvoDBListing::idsOf(const QList<QTreeWidgetItem*>& rows)
{
    QList<int> ids;
    for (const QTreeWidgetItem* row : rows)
        ids.append(row->data(0, Qt::UserRole).toInt());
    return ids;
}

QTreeWidgetItem* OrvoDBListing::findItem(int id)
{
    ensureFilled();
    takeAskedRows();
    for (QTreeWidgetItem* row : rowIndex.values(id)) {
        if (!row->parent())
            return row;
    }
    return nullptr;
}

// Another program's table may hold an id in several rows; any of them is a
// row of the record.
QTreeWidgetItem* OrvoDBListing::indexedRow(int id) const
{
    return rowIndex.value(id, nullptr);
}

void OrvoDBListing::indexRows(const QList<QTreeWidgetItem*>& rows)
{
    for (QTreeWidgetItem* row : rows) {
        rowIndex.insert(row->data(0, Qt::UserRole).toInt(), row);
        QList<QTreeWidgetItem*> children;
        for (int child = 0; child < row->childCount(); ++child)
            children.append(row->child(child));
        indexRows(children);
    }
}

void OrvoDBListing::unindex(QTreeWidgetItem* row)
{
    rowIndex.remove(row->data(0, Qt::UserRole).toInt(), row);
    for (int child = 0; child < row->childCount(); ++child)
        unindex(row->child(child));
}

void OrvoDBListing::removeRow(QTreeWidgetItem* row)
{
    unindex(row);
    delete row;
}

void OrvoDBListing::askRowGone(int id)
{
    choice.forget(id);
    askRow(id);
}

// Like the rows of another file, the fresh rows start unchosen.
void OrvoDBListing::allRowsGone()
{
    rowsConnection = 0;
    reread();
}

// A listing not filled yet reads every record when it fills.
void OrvoDBListing::askRow(int id)
{
    if (lastFill && !pendingFill)
        askedRows.add(id);
}

bool OrvoDBListing::fillGoesOn()
{
    return !slices || slices->step();
}

ListingSlicer OrvoDBListing::slicer(OrvoTransaction* reading)
{
    return ListingSlicer(db, getName(), tr("Die Liste wird gelesen."), reading);
}

void OrvoDBListing::resumeWhenWithdrawn()
{
    if (resumeAsked)
        return;
    resumeAsked = true;
    if (ProgramEnd::isAsked())
        ProgramEnd::whenWithdrawn(this, [this] { resumeAfterEnd(); });
    else
        BusyState::soonWhenIdle(this, [this] { resumeAfterEnd(); });
}

// The end may have been asked again meanwhile. A listing made to fill later
// fills once it is used, as before the end.
void OrvoDBListing::resumeAfterEnd()
{
    resumeAsked = false;
    if (ProgramEnd::isAsked()) {
        resumeWhenWithdrawn();
        return;
    }
    if (!fillLater)
        ensureFilled();
    takeAskedRows();
    if (sortPending)
        sortAgain();
}

// The rows are sorted once, after the last of them was taken, instead of
// once for every row added. Rows of a fill that begins while the window
// repaints between slices overtake those of the batch, which are dropped.
// Once the program is asked to end, the records asked for wait until it is
// withdrawn, and so does the sort: nobody would see their rows.
void OrvoDBListing::takeAskedRows()
{
    if (askedRows.isEmpty())
        return;
    if (ProgramEnd::isAsked()) {
        resumeWhenWithdrawn();
        return;
    }
    if (askedRows.othersWrote()) {
        reread();
        return;
    }
    const QVector<int> ids = askedRows.takeAll();
    const int generation = fillsBegun;
    QList<QTreeWidgetItem*> freshRows;
    QList<QTreeWidgetItem*> addedRows;
    ListingSlicer batch = slicer();
    ListingSlicer* const outerSlices = std::exchange(slices, &batch);
    QList<QTreeWidgetItem*>* const outerRows = std::exchange(collectedRows, &freshRows);
    const int taken = takeSlices(ids, addedRows, generation);
    collectedRows = outerRows;
    QList<QTreeWidgetItem*> rows = topLevelRows() + addedRows;
    const bool sorted = !batch.stopped() && generation == fillsBegun && sortRows(rows, generation);
    slices = outerSlices;
    // Asked for again, they are taken once the end is withdrawn.
    if (batch.stopped() && generation == fillsBegun) {
        for (int id : ids.mid(taken))
            askedRows.add(id);
        resumeWhenWithdrawn();
    }
    if (generation != fillsBegun) {
        qDeleteAll(addedRows);
        return;
    }
    if (!sorted) {
        sortPending = true;
        resumeWhenWithdrawn();
    }
    placeRows(rows);
    fitColumnsToRows();
    itemClicked();
}

QList<QTreeWidgetItem*> OrvoDBListing::topLevelRows() const
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(tree->topLevelItemCount());
    for (int index = 0; index < tree->topLevelItemCount(); ++index)
        rows << tree->topLevelItem(index);
    return rows;
}

bool OrvoDBListing::sortsRows() const
{
    return tree->header()->isSortIndicatorShown();
}

// A fill begun while the window repainted stops the sort, as the rows are
// no longer shown.
bool OrvoDBListing::sortRows(QList<QTreeWidgetItem*>& rows, int generation)
{
    if (!sortsRows())
        return true;
    ++sortsCounted;
    return ListingSort(tree).sort(
        rows, [this, generation] { return slices->step() && generation == fillsBegun; });
}

// Rows taken out of the tree and put back lose what the view knew of them
// (current, selected, open, in view): it is given back.
void OrvoDBListing::placeRows(const QList<QTreeWidgetItem*>& rows)
{
    if (sortsRows())
        ListingSort(tree).sortChildrenOf(rows);
    if (rows == topLevelRows())
        return;
    ListingChoice kept;
    kept.take(tree, rowIndex);
    tree->invisibleRootItem()->takeChildren();
    tree->addTopLevelItems(rows);
    kept.giveBack(tree, rowIndex);
}

// The header's order changed (the user clicked a column, or the listing
// set its order).
void OrvoDBListing::sortAgain()
{
    sortPending = ProgramEnd::isAsked();
    if (sortPending) {
        resumeWhenWithdrawn();
        return;
    }
    const int generation = fillsBegun;
    ListingSlicer sorting = slicer();
    ListingSlicer* const outerSlices = std::exchange(slices, &sorting);
    QList<QTreeWidgetItem*> rows = topLevelRows();
    const bool sorted = sortRows(rows, generation);
    slices = outerSlices;
    if (sorted) {
        placeRows(rows);
        return;
    }
    // A fill begun meanwhile sorted its own rows; the end of the program
    // leaves the sort to its withdrawal.
    if (generation == fillsBegun) {
        sortPending = true;
        resumeWhenWithdrawn();
    }
}

// The records of a part are read together; the slice may end after any
// of its rows, and a fill begun while the window repainted stops the batch.
int OrvoDBListing::takeSlices(const QVector<int>& ids, QList<QTreeWidgetItem*>& addedRows,
                              int generation)
{
    int taken = 0;
    for (int start = 0; start < ids.size(); start += idsPerPart) {
        const QVector<int> part = ids.mid(start, idsPerPart);
        beforeBatch(part);
        for (int id : part) {
            if (!slices->step() || generation != fillsBegun) {
                afterBatch();
                return taken;
            }
            QTreeWidgetItem* oldRow = indexedRow(id);
            takeRow(oldRow, readRow(id), addedRows);
            ++taken;
        }
        afterBatch();
    }
    return taken;
}

// A row that stays at its level keeps its place, its check mark, its
// children and whether it is current or selected, and takes the fresh
// row's texts.
void OrvoDBListing::takeRow(QTreeWidgetItem* oldRow, QTreeWidgetItem* freshRow,
                            QList<QTreeWidgetItem*>& addedRows)
{
    if (oldRow && freshRow && oldRow->parent() == freshRow->parent()) {
        freshRow->setData(0, Qt::CheckStateRole, oldRow->data(0, Qt::CheckStateRole));
        unindex(freshRow);
        *oldRow = *freshRow;
        delete freshRow;
        return;
    }
    if (oldRow)
        removeRow(oldRow);
    if (!freshRow)
        return;
    if (newRowsChecked)
        freshRow->setCheckState(0, Qt::Checked);
    if (!freshRow->parent())
        addedRows.append(freshRow);
}

QTreeWidgetItem* OrvoDBListing::readRow(int)
{
    return nullptr;
}

void OrvoDBListing::beforeBatch(const QVector<int>&) {}

void OrvoDBListing::openSelected(bool copy)
{
    if (!readFromFileInUse())
        return;
    QList<int> ids;
    listing(ids, false);
    for (int id : qAsConst(ids))
        doOpen(id, copy);
}

void OrvoDBListing::dupSelected()
{
    openSelected(true);
}

void OrvoDBListing::delSelected()
{
    if (!readFromFileInUse())
        return;
    const QList<QTreeWidgetItem*> rows = selectedRows(false);
    askToDelete(recordsOf(rows), namesOf(rows),
                tr("Sollen die ausgewählten Einträge gelöscht werden ?"));
}

// Nothing is asked when there is nothing to delete. The question names the
// records, since the checked rows need not be the highlighted one. Another
// program may write while it stands: only the records it named are deleted,
// and only those still in the file as it named them.
void OrvoDBListing::askToDelete(const QList<ListingChoice::Key>& records, const QString& names,
                                const QString& question)
{
    if (records.isEmpty() ||
        !OrvoMessageBox::question(this, windowTitle(),
                                  question + QStringLiteral("<br><br>") + names, true))
        return;
    for (const ListingChoice::Key& record : stillListed(records))
        doDel(record.first);
}

// The rows themselves are named, not the first rows of their ids: another
// program's table may hold an ID in several rows.
QString OrvoDBListing::namesOf(const QList<QTreeWidgetItem*>& rows) const
{
    QStringList names;
    for (const QTreeWidgetItem* row : rows)
        names << row->text(nameColumn);
    return namesAsRichText(names);
}

QString OrvoDBListing::namesAsRichText(const QStringList& names)
{
    QStringList lines;
    for (const QString& name : names.mid(0, namedInQuestion))
        lines << asRichText(name.trimmed());
    if (names.size() > namedInQuestion)
        lines << tr("und %1 weitere").arg(names.size() - namedInQuestion);
    return lines.join(QStringLiteral("<br>"));
}

QList<ListingChoice::Key> OrvoDBListing::recordsOf(const QList<QTreeWidgetItem*>& rows)
{
    QList<ListingChoice::Key> records;
    for (const QTreeWidgetItem* row : rows)
        records.append(ListingChoice::keyOf(row));
    return records;
}

// The rows of another program's records are read once, whatever it wrote:
// its writes name no rows. They may have been read since the records were
// named (the window was activated while a menu stood), so every record is
// looked for. Rows not read anew (the end of the program put the read off)
// vouch for no record.
QList<ListingChoice::Key> OrvoDBListing::stillListed(const QList<ListingChoice::Key>& records)
{
    if (records.isEmpty())
        return records;
    if (askedRows.othersWrote())
        reread();
    const bool readAnew = !askedRows.othersWrote();
    QList<ListingChoice::Key> listed;
    QStringList gone;
    for (const ListingChoice::Key& record : records) {
        if (readAnew && isListed(record))
            listed.append(record);
        else
            gone.append(record.second);
    }
    if (!gone.isEmpty())
        OrvoMessageBox::ask(
            this, QMessageBox::Warning, windowTitle(),
            tr("Ein anderes Programm hat die Datei inzwischen geändert. Diese ausgewählten "
               "Einträge gibt es dort nicht mehr, oder ein anderer Eintrag steht an ihrer "
               "Stelle; mit ihnen wird nichts ausgeführt:<br><br>%1")
                .arg(namesAsRichText(gone)));
    return listed;
}

bool OrvoDBListing::isListed(const ListingChoice::Key& record) const
{
    for (auto row = rowIndex.constFind(record.first);
         row != rowIndex.cend() && row.key() == record.first; ++row) {
        if (ListingChoice::shows(row.value(), record))
            return true;
    }
    return false;
}

void OrvoDBListing::takeWritesBeforeUse()
{
    ensureFilled();
    if (askedRows.othersWrote())
        stillListed(recordsOf(chosenRows(false)));
    takeAskedRows();
}

// The marks are set with the model's signals held and the view repainted
// once: a signal a row would have the view look for each row and repaint
// it, and the count would follow each.
void OrvoDBListing::selectAll(bool state)
{
    {
        const QSignalBlocker held(tree->model());
        for (QTreeWidgetItem* row : rowsInDisplayOrder(tree)) {
            if (hasCheckBox(row))
                row->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
        }
    }
    tree->viewport()->update();
    itemClicked();
}

void OrvoDBListing::resetAll()
{
    selectAll(false);
}

void OrvoDBListing::itemClicked()
{
    int rows = 0;
    int children = 0;
    for (const QTreeWidgetItem* row : rowsInDisplayOrder(tree)) {
        if (isChecked(row))
            ++(row->parent() ? children : rows);
    }
    const QString name = getName();
    QString text = QStringLiteral("%1 ").arg(rows) + (name.isEmpty() ? tr("Zeilen") : name);
    if (children > 0)
        text += QStringLiteral(", %1 ").arg(children) + getChildName();
    countLabel->setText(text + QLatin1Char(' ') + tr("ausgewählt"));
}

void OrvoDBListing::searchUp()
{
    search(true);
}

void OrvoDBListing::searchDown()
{
    search(false);
}

// Steps from the current row through the rows of every level and stops at
// the first one that shows the text; it does not wrap around.
void OrvoDBListing::search(bool up)
{
    const QList<QTreeWidgetItem*> rows = rowsInDisplayOrder(tree);
    const QString text = searchLine->text();
    const int step = up ? -1 : 1;
    const int start = rows.indexOf(tree->currentItem());
    for (int index = start < 0 ? 0 : start + step; index >= 0 && index < rows.size();
         index += step) {
        QTreeWidgetItem* row = rows.at(index);
        for (int column = 0; column < row->columnCount(); ++column) {
            if (row->text(column).contains(text, Qt::CaseInsensitive)) {
                tree->setCurrentItem(row);
                return;
            }
        }
    }
}

void OrvoDBListing::contextMenuEvent(QContextMenuEvent* event)
{
    if (!tree->currentItem())
        return;
    const int id = current();
    if (id < 0)
        return;
    // Named now: the rows may be read again while the menu is open.
    const QList<ListingChoice::Key> record = recordsOf({tree->currentItem()});
    const QString name = namesOf({tree->currentItem()});
    const QAction* chosen = contextMenu->exec(event->globalPos());
    if (!chosen || !readFromFileInUse() || stillListed(record).isEmpty())
        return;
    switch (chosen->data().toInt()) {
    case OpenEntry:
        doOpen(id, false);
        break;
    case DuplicateEntry:
        doOpen(id, true);
        break;
    case DeleteEntry:
        askToDelete(record, name, tr("Soll dieser Eintrag gelöscht werden ?"));
        break;
    }
}

// A row names its record by id, and the same id names another record, or
// none, in another file.
bool OrvoDBListing::readFromFileInUse()
{
    ensureFilled();
    if (rowsConnection == db.connection())
        return true;
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                        tr("Die Zeilen der Liste <b>%1</b> stammen nicht aus der Datenbank, die "
                           "jetzt verwendet wird ('%2'); es wurde nichts ausgeführt.<br><br>Die "
                           "Liste wurde neu gelesen. Bitte wählen Sie die Einträge erneut aus.")
                            .arg(asRichText(getName()), asRichText(db.getFileName())));
    reread();
    return false;
}

void OrvoDBListing::reread()
{
    initList();
    itemClicked();
}

// A copy runs: a fill that begins while this one reads replaces the last.
void OrvoDBListing::initList()
{
    const std::function<void()> fill = lastFill;
    if (fill)
        fillRows(fill);
}

void OrvoDBListing::ensureFilled()
{
    fillLater = false;
    if (!pendingFill)
        return;
    const std::function<void()> fill = std::move(pendingFill);
    pendingFill = nullptr;
    fillRows(fill);
    itemClicked();
}

// A fill may set off another one before it ends, e.g. through a slot that
// refills when a change is announced while the fill reads. The later fill
// overtakes the earlier: its rows go to the tree, while the earlier one goes
// on adding to rows of its own (it may still hang child rows on them) and
// throws them away only when it ends.
//
// What the user chose among the rows (check marks, current row, selection,
// scroll position) is taken before and given back to the fresh rows by id.
void OrvoDBListing::fillRows(const std::function<void()>& fill)
{
    if (ProgramEnd::isAsked()) {
        fillAfterEnd(fill);
        return;
    }
    // An id of another file names another record there: what the user chose
    // among the rows of the file before goes to none of its rows.
    if (rowsConnection == db.connection())
        choice.take(tree, rowIndex);
    else
        choice = ListingChoice();
    tree->clear();
    rowIndex.clear();
    askedRows.clear();
    lastFill = fill;
    if (fillLater) {
        pendingFill = fill;
        return;
    }
    rowsConnection = db.connection();
    askedRows.rowsRead();
    const int generation = ++fillsBegun;
    bool stopped = false;
    const QList<QTreeWidgetItem*> rows = collectRows(fill, generation, stopped);
    if (generation != fillsBegun || stopped) {
        qDeleteAll(rows);
        if (stopped)
            fillAfterEnd(fill);
        return;
    }
    indexRows(rows);
    if (sortsRows())
        ListingSort(tree).sortChildrenOf(rows);
    // One announcement for all rows instead of one per row.
    tree->addTopLevelItems(rows);
    choice.giveBack(tree, rowIndex);
    fitColumnsToRows();
}

// Once the end is withdrawn, what was put off runs; while it stands, the
// program ends without the rows.
void OrvoDBListing::fillAfterEnd(const std::function<void()>& fill)
{
    pendingFill = fill;
    resumeWhenWithdrawn();
}

// The rows are sorted in the fill's slices once the reading has ended: a
// sort holds no lock of the file.
QList<QTreeWidgetItem*> OrvoDBListing::collectRows(const std::function<void()>& fill,
                                                   int generation, bool& stopped)
{
    OrvoTransaction reading(db, "listing_rows", OrvoTransaction::Reading);
    ListingSlicer fillSlices = slicer(&reading);
    reading.begin();
    QList<QTreeWidgetItem*> rows;
    QList<QTreeWidgetItem*>* const outerRows = std::exchange(collectedRows, &rows);
    ListingSlicer* const outerSlices = std::exchange(slices, &fillSlices);
    ++fillsReading;
    fill();
    --fillsReading;
    collectedRows = outerRows;
    // Nothing was written; ending the transaction this way keeps the
    // database's record caches. A release that fails ends it by a rollback,
    // which undoes nothing of a reading: the rows stand.
    if (!reading.commit())
        qDebug().noquote() << "OrvoDBListing: reading ended by a rollback:"
                           << db.getErrorTextValue();
    fillSlices.readingEnded();
    if (!fillSlices.stopped())
        sortRows(rows, generation);
    stopped = fillSlices.stopped();
    slices = outerSlices;
    return rows;
}

QVector<int> OrvoDBListing::idsIn(const char* table)
{
    resultList result;
    QVector<int> ids;
    if (!db.query(QStringLiteral("SELECT ID FROM %1 ORDER BY rowid;").arg(QLatin1String(table)),
                  result))
        return ids;
    ids.reserve(result.rows.size());
    for (const QStringList& row : qAsConst(result.rows))
        ids << row.value(0).toInt();
    return ids;
}

// A part is small beside a slice: its reading and its rows may be cut by
// the slice's end, which comes after any record, also one that makes no
// row (a filter hides it).
void OrvoDBListing::addRowsOf(const QVector<int>& ids)
{
    for (int start = 0; start < ids.size() && fillGoesOn(); start += idsPerPart) {
        const QVector<int> part = ids.mid(start, idsPerPart);
        beforeBatch(part);
        for (auto id = part.cbegin(); id != part.cend() && fillGoesOn(); ++id)
            readRow(*id);
        afterBatch();
    }
}

QTreeWidgetItem* OrvoDBListing::addRow(int id, const QStringList& texts, const QList<int>& centred,
                                       QTreeWidgetItem* parent, const QString& recordName)
{
    ++rowsCounted;
    auto* row = new RecordRow;
    for (int column = 0; column < texts.size(); ++column)
        row->setText(column, texts.at(column));
    for (int column : centred)
        row->setTextAlignment(column, Qt::AlignCenter);
    row->setData(0, Qt::UserRole, id);
    const QString name = recordName.isNull() ? texts.value(nameColumn) : recordName;
    row->setData(0, ListingChoice::nameRole, name);
    row->setCheckState(0, fillsReading > 0 && choice.isChecked({id, name}) ? Qt::Checked
                                                                           : Qt::Unchecked);
    if (fillsReading == 0)
        rowIndex.insert(id, row);
    if (parent)
        parent->addChild(row);
    else if (collectedRows)
        collectedRows->append(row);
    else
        tree->addTopLevelItem(row);
    return row;
}

void OrvoDBListing::applyStrut(QTreeWidgetItem* row, int minHeight) const
{
    const QSize strut = QApplication::globalStrut();
    if (strut.height() > minHeight)
        row->setSizeHint(tree->columnCount() - 1, strut);
}

void OrvoDBListing::fitColumnsSoon()
{
    if (fitPending)
        return;
    fitPending = true;
    QTimer::singleShot(0, this, [this] {
        if (fitPending)
            fitColumnsToRows();
    });
}

void OrvoDBListing::fitColumnsToRows()
{
    fitPending = false;
    ++fitsCounted;
    const QHeaderView* header = tree->header();
    fitDelegate->beginMeasuring();
    for (int column = 0; column < tree->columnCount(); ++column) {
        if (header->sectionResizeMode(column) != QHeaderView::Stretch)
            tree->resizeColumnToContents(column);
    }
    fitDelegate->endMeasuring();
}

// A column that takes the free width asks for the width of its header and
// rows; the others are as wide as they were fitted.
QSize OrvoDBListing::sizeHint() const
{
    const QSize own = QFrame::sizeHint();
    const QHeaderView* header = tree->header();
    // The view's own measure of a column's rows.
    const QAbstractItemView* rows = tree;
    // The listing's margins and the tree's frame around the columns.
    const QMargins margins = layout()->contentsMargins();
    int width = margins.left() + margins.right() + 2 * tree->frameWidth();
    for (int section = 0; section < header->count(); ++section) {
        const bool stretches = header->sectionResizeMode(section) == QHeaderView::Stretch ||
                               (section == header->count() - 1 && header->stretchLastSection());
        width += stretches
                     ? qMax(header->sectionSizeHint(section), rows->sizeHintForColumn(section))
                     : header->sectionSize(section);
    }
    return QSize(qMax(own.width(), width), own.height());
}

void OrvoDBListing::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: " << getName();
        languageChanged();
    }
    QFrame::changeEvent(event);
    // A larger font needs wider columns, or cells and headers with their
    // sort mark are cut.
    if (event->type() == QEvent::FontChange)
        fitColumnsToRows();
}
