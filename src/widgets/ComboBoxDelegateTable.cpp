/*
 * Keeps one id per row beside the cells. maxRow marks the first row whose cells are greyed and
 * locked, and columns with a choice list open the combo box editor. The Insert and Delete keys
 * shift the ids below the current row while their count stays the same; updateAll then redraws
 * every row through updateRow and emits valuesChanged. Choices committed in the editor reach
 * selected, which does nothing here.
 */
#include "widgets/ComboBoxDelegateTable.h"

#include "widgets/ComboBoxDelegate.h"

#include <QKeyEvent>

ComboBoxDelegateTable::ComboBoxDelegateTable(int rows, int cols, bool compact, QWidget* parent)
    : BaseTable(rows, cols, compact, parent), choiceLists(cols),
      delegate(new ComboBoxDelegate(choiceLists, nullptr)), maxRow(rows), ids(rows, -1)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(delegate);
    connect(delegate, &ComboBoxDelegate::valueChanged, this, &ComboBoxDelegateTable::selected);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

ComboBoxDelegateTable::~ComboBoxDelegateTable()
{
    // With no parent to delete it, the delegate is detached from the view first and then deleted
    // here.
    setItemDelegate(nullptr);
    delete delegate;
}

void ComboBoxDelegateTable::setMaxRow(int n)
{
    if (n < 0 || n > rowCount())
        return;
    const int old = maxRow;
    maxRow = n;
    // Only the rows between the old and the new limit change their look: going from 3 to 5 redraws
    // rows 3 and 4.
    for (int row = qMin(old, n); row < qMax(old, n); ++row)
        updateRow(row);
}

void ComboBoxDelegateTable::setID(int row, int id)
{
    if (row >= 0 && row < ids.size())
        ids[row] = id;
}

int ComboBoxDelegateTable::getID(int row) const
{
    return row >= 0 && row < ids.size() ? ids.at(row) : -1;
}

void ComboBoxDelegateTable::getValues(QList<int>& values) const
{
    values.clear();
    for (int row = 0; row < rowCount(); ++row)
        values.append(getID(row));
}

void ComboBoxDelegateTable::setValues(const QList<int>& values)
{
    for (int row = 0; row < rowCount() && row < ids.size(); ++row)
        ids[row] = values.value(row, -1);
    updateAll();
}

void ComboBoxDelegateTable::updateAll()
{
    for (int row = 0; row < rowCount(); ++row)
        updateRow(row);
    emit valuesChanged();
}

void ComboBoxDelegateTable::delRow()
{
    const int row = currentRow();
    if (row < 0 || row >= ids.size())
        return;
    // The ids below move up one and -1 fills the end, so the number of ids stays as it was.
    ids.remove(row);
    ids.append(-1);
    updateAll();
}

void ComboBoxDelegateTable::insertRow()
{
    const int row = currentRow();
    if (row < 0 || row >= ids.size())
        return;
    // The last id drops off, so the choice of the last row is lost.
    ids.insert(row, -1);
    ids.removeLast();
    updateAll();
}

void ComboBoxDelegateTable::selected(int, int, int) {}

bool ComboBoxDelegateTable::hasChoices(int col) const
{
    return col >= 0 && col < choiceLists.size() && !choiceLists.at(col).isEmpty();
}

QTableWidgetItem* ComboBoxDelegateTable::setText(int row, int col, const QString& text,
                                                 int alignment)
{
    QTableWidgetItem* cell = BaseTable::setText(row, col, text, alignment);
    if (!cell)
        return nullptr;
    const bool choices = hasChoices(col);
    // Rows at or past maxRow are grey with red text and cannot be edited; in a choice column they
    // can still be selected and dragged.
    if (row >= maxRow) {
        cell->setBackground(QBrush(QColor("lightgray")));
        cell->setForeground(QBrush(Qt::red));
        cell->setFlags(choices ? Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled
                               : Qt::ItemIsEnabled);
    } else if (choices) {
        cell->setBackground(QBrush());
        cell->setForeground(QBrush());
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                       Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    } else {
        cell->setBackground(QBrush(QColor("#f0f0f0")));
        cell->setForeground(QBrush());
        cell->setFlags(Qt::ItemIsEnabled);
    }
    return cell;
}

void ComboBoxDelegateTable::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        insertRow();
        break;
    case Qt::Key_Delete:
        delRow();
        break;
    default:
        BaseTable::keyPressEvent(event);
    }
}

bool ComboBoxDelegateTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only a cell that will open an editor takes the key; typing on a greyed
    // or unusable cell must not change what it shows.
    const bool opens = index.isValid() && hasChoices(index.column()) &&
                       (model()->flags(index) & Qt::ItemIsEditable);
    // The key's text becomes the cell's text and the editor opens without the event, so
    // setEditorData starts the combo from the typed letter.
    if (opens && event && event->type() == QEvent::KeyPress) {
        QTableWidgetItem* cell = getItem(index.row(), index.column());
        cell->setText(static_cast<QKeyEvent*>(event)->text());
        return BaseTable::edit(index, trigger, nullptr);
    }
    return BaseTable::edit(index, trigger, event);
}

void ComboBoxDelegateTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A reverted edit redraws the row from its id, undoing the text that a key press wrote into
    // the cell.
    const int row = currentRow();
    BaseTable::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::RevertModelCache && row >= 0)
        updateRow(row);
}
