/*
 * Builds an editable combo box from the column's choice list each time an editor opens, selects
 * the cell's text in it, and on commit writes the text into the model and emits the list position
 * that was chosen. The lists are read through the reference at each call, so the owner's changes
 * reach the next editor.
 */
#include "widgets/ComboBoxDelegate.h"

#include "widgets/Delegate.h"

#include <QCompleter>
#include <QLineEdit>

ComboBoxDelegate::ComboBoxDelegate(QVector<QStringList>& choiceLists, QObject* parent)
    : QItemDelegate(parent), choiceLists(choiceLists)
{
}

QStringList ComboBoxDelegate::choicesOf(int col) const
{
    // A column beyond the vector gives an empty list, which createEditor takes as meaning no
    // editor.
    return col >= 0 && col < choiceLists.size() ? choiceLists.at(col) : QStringList();
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    const QStringList choices = choicesOf(index.column());
    if (choices.isEmpty())
        return nullptr;
    auto* combo = new Delegate(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setInputMethodHints(Qt::ImhNoPredictiveText);
    combo->addItems(choices);
    auto* completer = new QCompleter(choices, combo);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    combo->setCompleter(completer);
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo || combo->count() < 1)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    // A text missing from the list is shown as typed, so the combo's index stays where addItems
    // left it.
    const int found = choicesOf(index.column()).indexOf(text);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else
        combo->setEditText(text);
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    int chosen = combo->currentIndex();
    const QString text = combo->currentText();
    // A typed text that differs from the cell's is looked up in the list, since the combo's index
    // can still point at an older entry; an unmatched text keeps that index.
    if (combo->lineEdit() && text != index.data(Qt::EditRole).toString()) {
        const int typed = choicesOf(index.column()).indexOf(text);
        if (typed >= 0)
            chosen = typed;
    }
    model->setData(index, text, Qt::EditRole);
    emit const_cast<ComboBoxDelegate*>(this)->valueChanged(index.row(), index.column(), chosen);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
