#pragma once

#include "storage/ACFigure.h"
#include "storage/ACFigureNumberList.h"
#include "widgets/ComboBoxDelegateTable.h"

#include <QList>
#include <QMimeData>
#include <QPointer>

class ACCompetitorSheet;
class QDrag;
class QMenu;

// The 30 figure slots of a score sheet's routine: number, text and points per
// row. Figures are chosen or typed in combo boxes offering the ruleset's
// figures of the sheet's discipline, dragged in from the ruleset viewer or
// another sheet's table, moved by drag and drop, and inserted, deleted and
// exchanged by keys and the context menu. The table edits the sheet's entry
// directly; every change ends with valuesChanged().
class ACFigureSelectionTable : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    // The commands of the context menu, also its order keys.
    enum MenuCommand
    {
        DeleteRow = 1,
        DeleteSelectedRows = 2,
        InsertRow = 3,
        Cut = 4,
        Paste = 5
    };

    ACFigureSelectionTable(ACCompetitorSheet& sheet, QWidget* parent);

    void updateRow(int row) override;
    void delRow(int row);
    void delRows(QList<int> rows);
    void delSelectedRows();
    // Exchanges the figures of two slots and repaints both rows.
    void moveFigure(int from, int to);
    // Runs a command of the context menu on the current row.
    void menuCommand(int command);

public slots:
    void updateAll() override;
    void delRow() override;
    void insertRow() override;
    void readFromDB();
    void selected(int row, int col, int index) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Runs the drag to its end; a test replaces it to look at the drag.
    virtual void execDrag(QDrag* drag);

private:
    void buildMenu();
    void paintRow(int row, const QList<ACFigure>& figures);
    bool mayJoin(const ACFigureNumber& figure) const;
    // Writes the routine back into the sheet's entry.
    void setRoutine(const ACFigureNumberList& routine);
    void putFigure(int row, const ACFigureNumber& figure);

    ACCompetitorSheet& sheet;
    QMenu* menu;
    int cutSlot = -1;
    // The data of the drag this table started last, which tells a drop from
    // this table from one of another.
    QPointer<QMimeData> ownDrag;
};
