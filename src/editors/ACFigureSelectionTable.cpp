/*
 * Edits the routine of one competitor sheet as a table of routineSlots rows with number, text and
 * points columns. The table keeps no routine of its own. Each edit copies sheet.data(), changes
 * its figures and writes the copy back with setData, then repaints rows from sheet.figures().
 * Combo choices, context menu commands and drags from this or other tables all end in putFigure,
 * setRoutine or moveFigure. Repaints and emitting valuesChanged are left to the caller of those
 * three.
 */
#include "editors/ACFigureSelectionTable.h"

#include "editors/ACFigureDrag.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "widgets/OrvoAction.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>

namespace {
const int routineSlots = ACFigureNumberList::slotCount;
const int numberColumn = 0;
const int textColumn = 1;
const int pointsColumn = 2;
} // namespace

ACFigureSelectionTable::ACFigureSelectionTable(ACCompetitorSheet& sheet, QWidget* parent)
    : ComboBoxDelegateTable(routineSlots, 3, true, parent), sheet(sheet), menu(new QMenu(this))
{
    setHorizontalHeaderLabels({WertungsbogenLabels::text(WB_UEBUNGS_NR).remove(QLatin1Char('\n')),
                               WertungsbogenLabels::text(WB_UEBUNGSTEXT),
                               WertungsbogenLabels::text(WB_PUNKTE)});
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(textColumn, QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setToolTip(tr("<b>Eingabe der Übungen</b><br>Sie können die Übungen direkt eingeben, oder "
                  "durch 'Doppelklick' mit der <b> linken Maustaste</b> die Auswahl öffnen.<p>Mit "
                  "der <b>linken Maustaste</b> können Sie Übungen per Drag&Drop verschieben, oder "
                  "aus dem Reglement (oder anderen Wertungsbögen) einfügen<p>Mit der <b>rechten "
                  "Maustaste</b> stehen zusätzliche Funktionen wie: verschieben, löschen ... zur "
                  "Verfügung.</p>"));
    resizeColumnsToContents();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    setDragEnabled(true);
    buildMenu();
    // The choices come first, then updateAll reads the row limit and every row from the sheet.
    readFromDB();
    updateAll();
}

void ACFigureSelectionTable::buildMenu()
{
    // contextMenuEvent hands the chosen action's data to menuCommand, so each id given here must
    // match a case there.
    new OrvoAction(menu, tr("löschen und aufrücken"), DeleteRow);
    new OrvoAction(menu, tr("markierte Übungen löschen und aufrücken"), DeleteSelectedRows);
    new OrvoAction(menu, tr("Übunge(n) nach unten verschieben"), InsertRow);
    menu->addSeparator();
    new OrvoAction(menu, OrvoBaseText::text(OrvoBaseText::Cut), Cut);
    new OrvoAction(menu, OrvoBaseText::text(OrvoBaseText::Paste), Paste);
}

void ACFigureSelectionTable::readFromDB()
{
    // The leading empty entry puts figure k of the discipline at index k+1 in both lists. An index
    // from either column therefore picks the same number, and index 0 gives an empty one.
    QStringList numbers{QString()};
    QStringList texts{QString()};
    for (const ACFigure& figure : sheet.figuresForDisci()) {
        numbers << figure.number.toString();
        texts << figure.text;
    }
    choiceLists[numberColumn] = numbers;
    choiceLists[textColumn] = texts;
}

void ACFigureSelectionTable::updateAll()
{
    // A ruleset without a limit for the discipline leaves every slot usable.
    const int limit = sheet.maxFigures();
    // For example, maxFigures 10 and pairGap 2 give 12 usable rows, capped at routineSlots, while
    // maxFigures -1 gives routineSlots.
    setMaxRow(limit < 0 ? routineSlots : qMin(routineSlots, limit + sheet.pairGap()));
    QList<ACFigure> figures;
    sheet.figures(figures);
    for (int row = 0; row < routineSlots; ++row)
        paintRow(row, figures);
    emit valuesChanged();
}

void ACFigureSelectionTable::updateRow(int row)
{
    QList<ACFigure> figures;
    sheet.figures(figures);
    paintRow(row, figures);
}

void ACFigureSelectionTable::paintRow(int row, const QList<ACFigure>& figures)
{
    // value gives a default figure for rows past the list. Points are shown only beside a figure
    // text, so such rows stay blank.
    const ACFigure figure = figures.value(row);
    const QString points =
        figure.text.isEmpty() ? QString() : punkteToString(figure.points) + QLatin1Char(' ');
    // The number comes from the stored routine, so it shows even when figures gives no text for
    // it.
    setText(row, numberColumn, sheet.data().figures.value(row).toString(), Qt::AlignCenter);
    setText(row, textColumn, figure.text, Qt::AlignLeft | Qt::AlignVCenter);
    setText(row, pointsColumn, points, Qt::AlignRight | Qt::AlignVCenter);
}

void ACFigureSelectionTable::setRoutine(const ACFigureNumberList& routine)
{
    ACCompetitorData entry = sheet.data();
    // Every slot is written, so the sheet's routine is replaced as a whole.
    for (int slot = 0; slot < routineSlots; ++slot)
        entry.setFigure(slot, routine.value(slot).toString());
    sheet.setData(entry);
}

void ACFigureSelectionTable::putFigure(int row, const ACFigureNumber& figure)
{
    ACCompetitorData entry = sheet.data();
    entry.setFigure(row, figure.toString());
    sheet.setData(entry);
}

void ACFigureSelectionTable::selected(int row, int col, int index)
{
    // Typed text that is no entry arrives with the combo's own index.
    const QTableWidgetItem* cell = item(row, col);
    const QStringList& choices = choiceLists.value(col);
    // For example, with choices "", "1a", "2b", a cell holding typed "xyz" and index 1, "1a"
    // differs from "xyz". The index becomes -1, value(-1) gives an empty string, and the slot is
    // cleared.
    if (cell && index >= 0 && index < choices.size() && choices.at(index) != cell->text())
        index = -1;
    // The index is always looked up in the number column, whichever column was edited; the
    // parallel lists make that valid.
    putFigure(row, ACFigureNumber(choiceLists.value(numberColumn).value(index)));
    updateAll();
}

void ACFigureSelectionTable::insertRow()
{
    // With no current row the empty slot goes at 0. Slots before first keep their figures, first
    // is left empty, later slots take the one above, and the last slot's figure drops out. For
    // example, first 2 keeps slots 0 and 1, empties slot 2 and gives slot 3 the old slot 2.
    const int first = qMax(currentRow(), 0);
    ACFigureNumberList routine = sheet.data().figures;
    ACFigureNumberList moved;
    for (int slot = 0; slot < routineSlots; ++slot) {
        const int from = slot <= first ? slot : slot - 1;
        if (slot != first)
            moved.setValue(slot, routine.value(from));
    }
    setRoutine(moved);
    updateAll();
}

void ACFigureSelectionTable::delRow(int row)
{
    if (row < 0 || row >= routineSlots)
        return;
    const ACFigureNumberList routine = sheet.data().figures;
    ACFigureNumberList moved;
    // Slots after row move up by one and the last slot is left empty. For example, row 3 keeps 0
    // to 2 and gives slot 3 the old slot 4.
    for (int slot = 0; slot < routineSlots - 1; ++slot)
        moved.setValue(slot, routine.value(slot < row ? slot : slot + 1));
    setRoutine(moved);
}

void ACFigureSelectionTable::delRow()
{
    delRow(currentRow());
    clearSelection();
    updateAll();
}

void ACFigureSelectionTable::delRows(QList<int> rows)
{
    // Deleting from the bottom up keeps rows still to delete in place. For {2, 5}, deleting 2
    // first would move the old slot 6 into 5, and that figure would be deleted instead.
    for (int slot = routineSlots - 1; slot >= 0; --slot) {
        if (rows.contains(slot))
            delRow(slot);
    }
    updateAll();
}

void ACFigureSelectionTable::delSelectedRows()
{
    QList<int> rows;
    // selectedIndexes gives one index per selected cell, so each row is collected only once.
    for (const QModelIndex& index : selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    delRows(rows);
    clearSelection();
}

void ACFigureSelectionTable::moveFigure(int from, int to)
{
    if (from < 0 || from == to || from >= routineSlots || to < 0 || to >= routineSlots)
        return;
    // Only the two slots change places, so only their rows are repainted.
    ACFigureNumberList routine = sheet.data().figures;
    const ACFigureNumber first = routine.value(from);
    const ACFigureNumber second = routine.value(to);
    ACCompetitorData entry = sheet.data();
    entry.setFigure(from, second.toString());
    entry.setFigure(to, first.toString());
    sheet.setData(entry);
    updateRow(from);
    updateRow(to);
}

void ACFigureSelectionTable::menuCommand(int command)
{
    switch (command) {
    case DeleteRow:
        delRow();
        break;
    case DeleteSelectedRows:
        delSelectedRows();
        break;
    case InsertRow:
        insertRow();
        break;
    case Cut:
        // Cut only remembers the row. Paste swaps that row with the current one and then forgets
        // it, whether or not anything moved.
        cutSlot = currentRow();
        break;
    case Paste:
        if (cutSlot >= 0 && cutSlot < routineSlots && cutSlot != currentRow()) {
            moveFigure(cutSlot, currentRow());
            emit valuesChanged();
        }
        cutSlot = -1;
        break;
    default:
        break;
    }
}

void ACFigureSelectionTable::contextMenuEvent(QContextMenuEvent* event)
{
    // With no selection or no current row, the cell under the pointer becomes current so the row
    // commands act on it. An empty area gives row -1.
    if (selectedIndexes().isEmpty() || currentRow() < 0) {
        const QModelIndex under = indexAt(event->pos());
        setCurrentCell(under.row(), under.column());
    }
    if (const QAction* chosen = menu->exec(event->globalPos()))
        menuCommand(chosen->data().toInt());
}

void ACFigureSelectionTable::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    const QTableWidgetItem* number =
        row >= 0 && row < routineSlots ? item(row, numberColumn) : nullptr;
    // Rows without a number cannot be dragged.
    if (!number || number->text().isEmpty())
        return;
    const QTableWidgetItem* text = item(row, textColumn);
    const QSize size(columnWidth(textColumn), rowHeight(row));
    QDrag* drag = ACFigureDrag::create(this, number->text(), text ? text->text() : QString(), size);
    // Remembering the data lets dropEvent recognise this table's own drag even where
    // event->source() is not this table.
    ownDrag = drag->mimeData();
    execDrag(drag);
}

void ACFigureSelectionTable::execDrag(QDrag* drag)
{
    drag->exec(Qt::MoveAction);
}

bool ACFigureSelectionTable::mayJoin(const ACFigureNumber& figure) const
{
    return figure.isValid() && sheet.data().figures.canBeInserted(figure);
}

void ACFigureSelectionTable::dragEnterEvent(QDragEnterEvent* event)
{
    if (mayJoin(ACFigureDrag::figure(event->mimeData()))) {
        // dropEvent returns the view to NoState.
        setState(DraggingState);
        event->accept();
    } else {
        event->ignore();
    }
}

void ACFigureSelectionTable::dragMoveEvent(QDragMoveEvent* event)
{
    ComboBoxDelegateTable::dragMoveEvent(event);
    // Every move is accepted whatever the base class chose; dropEvent alone decides whether the
    // drop is taken.
    event->accept();
}

void ACFigureSelectionTable::dropEvent(QDropEvent* event)
{
    // Below the last row rowAt gives -1, and the drop is ignored.
    const int row = rowAt(event->pos().y());
    const bool fromHere =
        event->source() == this || (ownDrag && event->mimeData() == ownDrag.data());
    const ACFigureNumber figure = ACFigureDrag::figure(event->mimeData());
    setState(NoState);
    // Dropping a row of this table onto itself, or a figure mayJoin refuses, changes nothing.
    if (row < 0 || (fromHere && row == currentRow()) || !mayJoin(figure)) {
        event->ignore();
        return;
    }
    if (fromHere) {
        // Figures dragged within the table swap slots, while figures from elsewhere overwrite the
        // slot they land on.
        moveFigure(currentRow(), row);
    } else {
        const DISZIPLINART before = sheet.data().figures.disci();
        putFigure(row, figure);
        // An empty routine takes the discipline of its first figure.
        if (sheet.data().figures.disci() != before) {
            // The new discipline brings other figures, so the choices are rebuilt and every row is
            // repainted.
            readFromDB();
            updateAll();
        } else {
            updateRow(row);
        }
    }
    event->accept();
    emit valuesChanged();
}
