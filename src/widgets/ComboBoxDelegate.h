#pragma once

#include <QItemDelegate>
#include <QStringList>
#include <QVector>

// Edits a cell with an editable combo box offering the choice list of the
// cell's column, and tells after every commit which entry was chosen. The
// lists belong to the owner, who may change them at any time.
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    ComboBoxDelegate(QVector<QStringList>& choiceLists, QObject* parent);

    // No editor for a column without choices.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    // index: the position of the chosen text in the column's choice list; a
    // typed text that matches no entry keeps the combo's own index.
    void valueChanged(int row, int col, int index);

private:
    QStringList choicesOf(int col) const;

    QVector<QStringList>& choiceLists;
};
