#pragma once

#include "support/OtherXClient.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <thread>

// Looks at the screen while a statement of the window's thread waits for
// another program's lock: another program's window stands over the
// program's windows; inside the wait (once the wait's box shows and has been
// drawn, when asked) it goes, and the screen must come to show the
// windows' own pictures wherever it stood, each where the server has it,
// stacked as the server has them, the box of the wait among them. Asked to,
// the window manager then moves the box, and the screen must come to show
// the windows again, where the box was and where it went. The look gives up
// once the wait has put the windows to the screen some dozens of times
// without the screen showing them. It is done either way, which the lock's
// end may wait for (ReadingConnection::endOnce).
class ScreenInLockWait : public QObject
{
public:
    enum Box
    {
        NotAwaited,
        Awaited,
        Moved
    };

    // The windows, all shown, stacked as the window manager has them; the other program's window
    // covers the rectangle of the screen.
    ScreenInLockWait(const QList<QWidget*>& windows, const QRect& covered, Box box);
    ~ScreenInLockWait() override;

    // Covers the windows and looks from the wait's first repaint on.
    void start();
    bool isDone() const { return done; }
    bool showedTheWindows() const { return shown; }
    // Whether the box was moved as asked and the screen showed the windows
    // after it.
    bool showedTheMovedBox() const { return movedShown; }

protected:
    bool event(QEvent* event) override;

private:
    struct Layer
    {
        WId window;
        QImage picture;
    };

    void lookAgain();
    bool readyToUncover();
    void uncover();
    void takeTheBox();
    void watch();
    // Whether the screen shows the windows before the wait has put them to
    // it the given number of times more.
    bool showsWithin(int paints);
    bool showsTheLayers();
    WId boxWindow();
    QList<Layer> stacked();

    QList<QPointer<QWidget>> windows;
    const QRect covered;
    const Box box;
    OtherXClient other;
    // Taken in the window's thread, looked at by the watcher.
    QList<Layer> layers;
    std::mutex layersTaken;
    bool boxTaken = false;
    int turnsBefore = 0;
    int boxPaintsAwaited = -1;
    std::thread watcher;
    std::atomic<bool> done{false};
    std::atomic<bool> shown{false};
    std::atomic<bool> movedShown{false};
};
