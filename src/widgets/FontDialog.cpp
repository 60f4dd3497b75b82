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
// rows, which a long family name brings. The dialog is the way back from a
// font too large, so it must fit on the screen: where it would not with all
// the rows, the lists give way by what is missing, down to one row.
void FontDialog::showRowsInEveryList()
{
    const QList<QListView*> lists = findChildren<QListView*>();
    for (QListView* list : lists)
        list->setMinimumHeight(heightFor(list, shownRows));
    const int missing = sizeHint().height() - WindowPlacement::room(this).height();
    if (missing <= 0)
        return;
    for (QListView* list : lists)
        list->setMinimumHeight(qMax(heightFor(list, 1), list->minimumHeight() - missing));
}

int FontDialog::heightFor(const QListView* list, int rows)
{
    const int row = qMax(list->sizeHintForRow(0), list->fontMetrics().height());
    return rows * row + 2 * list->frameWidth() + list->horizontalScrollBar()->sizeHint().height();
}

QFont FontDialog::choose(bool* chosen, const QFont& initial, QWidget* parent)
{
    FontDialog dialog(initial, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (chosen)
        *chosen = accepted;
    return accepted ? dialog.selectedFont() : initial;
}
