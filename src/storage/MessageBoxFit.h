#pragma once

#include <QObject>

class QLabel;
class QMessageBox;
class QScrollArea;

// Keeps a message box of any text on its screen with its buttons in reach.
// A box sizes itself to its whole text when it is shown; when that is taller
// than its screen has room for, the text moves into a scroll area as tall as
// the room leaves, and scrolls there, with room for its details. A box that
// fits stays as it is. A box that grows is moved up so that it stays on the
// screen.
class MessageBoxFit : public QObject
{
    Q_OBJECT

public:
    // Watches the box's shows while the box lives.
    static void install(QMessageBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit MessageBoxFit(QMessageBox* box);

    void fit();
    void keepInside();
    void resize();
    // The height the box may take, its frame left out.
    int roomHeight() const;
    // The height that the details give the box once they are shown.
    int detailsHeight() const;
    void scrollText(QLabel* label, int height);

    QMessageBox* box;
    QScrollArea* area = nullptr;
};
