#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;
class QWindow;

// Keeps windows, frame and title bar included, inside the available area of
// their screen (without panels and task bars): on its first show a window
// larger than that area is made smaller, and one placed over an edge is moved
// back in. Before a window is mapped its frame is guessed; once the window
// manager has framed it (the first expose) the window is placed again with
// the frame it really has.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Watches the first show of every window of the application while the
    // owner lives.
    static void install(QObject* owner);
    // Fits the window into the available area of its screen.
    static void fit(QWidget* window);
    // Lets the window grow to its size hint, as far as the screen allows,
    // e.g. after the font has grown.
    static void grow(QWidget* window);
    // Makes the window as large as its content asks, as far as the screen
    // allows: the size a window starts with.
    static void fitToContent(QWidget* window);
    // The area the window's frame may take: the available area of its
    // screen, or the area set below.
    static QRect availableArea(const QWidget* window);
    // The frame around the window: as the window manager reports it once
    // the window is framed, a guess until then.
    static QMargins frameOf(const QWidget* window);
    // The largest size of the window within that area, without its frame.
    static QSize room(const QWidget* window);
    // The window's geometry (without its frame) moved in and, if need be,
    // made smaller so that the frame around it lies within the area.
    static QRect within(const QRect& window, const QMargins& frame, const QRect& area);
    // Places every window in that area instead of its screen's, as on a
    // screen of another size; a null rectangle gives the screens back.
    static void setScreenArea(const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlacement(QObject* parent);

    static QRect geometryOf(const QWidget* window);
    static bool isOnScreen(const QWidget* window);
    static void placeFramed(QWindow* handle);
    static void refreshHints(QWidget* window);
    static void resizeToHint(QWidget* window, const QSize& least);

    static QRect screenArea;
};
