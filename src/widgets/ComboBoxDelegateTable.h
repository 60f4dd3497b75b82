#pragma once

#include "widgets/BaseTable.h"

#include <QStringList>
#include <QVector>

class ComboBoxDelegate;

// A table in which every row holds one chosen record id, picked from the
// choice list of a column in a combo box that opens in the cell. The owner
// reads and writes the ids as a list, one per row (-1 or 0: an empty row),
// and limits the usable rows; Insert and Delete move the rows below the
// current one. Subclasses draw a row from its id and turn a choice into one.
class ComboBoxDelegateTable : public BaseTable
{
    Q_OBJECT

public:
    ComboBoxDelegateTable(int rows, int cols, bool compact, QWidget* parent);
    ~ComboBoxDelegateTable() override;

    // Rows at and beyond n are shown unusable; n outside 0 to the row count
    // is ignored.
    void setMaxRow(int n);
    // Without redraw; a row beyond the ids given at construction is ignored.
    void setID(int row, int id);
    int getID(int row) const;
    void getValues(QList<int>& values) const;
    void setValues(const QList<int>& values);

    // Draws a cell: usable cells of a column with choices are editable,
    // those without choices greyed; rows beyond the limit red on grey.
    QTableWidgetItem* setText(int row, int col, const QString& text, int alignment) override;
    // Draws the row's cells from its chosen id.
    virtual void updateRow(int row) = 0;

    using BaseTable::edit;

public slots:
    virtual void updateAll();
    virtual void delRow();
    virtual void insertRow();
    virtual void selected(int row, int col, int index);

signals:
    void valuesChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A key that starts the edit becomes the cell's text first, so that the
    // combo box opens on it and completes from there.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

protected slots:
    // A cancelled edit leaves the key that started it in the cell, so the
    // row is drawn again from its id.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

protected:
    QVector<QStringList> choiceLists;

private:
    bool hasChoices(int col) const;

    ComboBoxDelegate* delegate;
    int maxRow;
    QVector<int> ids;
};
