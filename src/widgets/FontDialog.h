#pragma once

#include <QFontDialog>

class QListView;

// The font dialog of the settings. Its lists of families, styles and sizes
// show rows enough to choose from in any font, as far as the screen it opens
// on has room for them, and it opens as large as that asks, within that
// screen: Qt's own dialog keeps one size whatever the font.
class FontDialog : public QFontDialog
{
    Q_OBJECT

public:
    // The rows every list shows where the screen has room for them.
    static constexpr int shownRows = 8;

    FontDialog(const QFont& initial, QWidget* parent);

    // Runs the dialog; the font chosen, or the initial one when it was
    // cancelled (chosen tells which, when given).
    static QFont choose(bool* chosen, const QFont& initial, QWidget* parent);

private:
    void showRowsInEveryList();
    static int heightFor(const QListView* list, int rows);
};
