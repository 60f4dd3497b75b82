#include "widgets/FontDialog.h"

#include "widgets/WindowPlacement.h"

#include <QListView>
#include <QScrollBar>

FontDialog::FontDialog(const QFont& initial, QWidget* parent) : QFontDialog(parent)
{
    setCurrentFont(initial);
    showRowsInEveryList();
    WindowPlacement::grow(this);
}

// A list's height counts its frame and a horizontal scroll bar beside the
// rows, which a long family name brings.
void FontDialog::showRowsInEveryList()
{
    for (QListView* list : findChildren<QListView*>()) {
        const int row = qMax(list->sizeHintForRow(0), list->fontMetrics().height());
        list->setMinimumHeight(shownRows * row + 2 * list->frameWidth() +
                               list->horizontalScrollBar()->sizeHint().height());
    }
}

QFont FontDialog::choose(bool* chosen, const QFont& initial, QWidget* parent)
{
    FontDialog dialog(initial, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (chosen)
        *chosen = accepted;
    return accepted ? dialog.selectedFont() : initial;
}
