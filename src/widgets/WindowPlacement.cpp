#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// Set on a window once its first show has been seen.
const char* const placedProperty = "tarvPlaced";
// Set on the window's handle from its first show until its first expose.
const char* const awaitingFrameProperty = "tarvAwaitingFrame";
// The border of a window manager's frame beside and below the window.
constexpr int frameBorder = 4;

bool isPlacedWindow(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// The nearest start from which a length fits between low and high; low when
// it does not fit at all.
int inside(int start, int length, int low, int high)
{
    return qMax(low, qMin(start, high - length + 1));
}

} // namespace

QRect WindowPlacement::screenArea;

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent) {}

QRect WindowPlacement::availableArea(const QWidget* window)
{
    if (!screenArea.isNull())
        return screenArea;
    // Before a window is shown, its screen is its parent's, the one it will
    // open over; without a parent the one under it, else the primary one.
    const QScreen* screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

void WindowPlacement::setScreenArea(const QRect& area)
{
    screenArea = area;
}

void WindowPlacement::install(QObject* owner)
{
    qApp->installEventFilter(new WindowPlacement(owner));
}

// Before a window is first shown its frame is unknown; a title bar and a
// thin border are a fair guess.
QMargins WindowPlacement::frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    if (!known.isNull())
        return known;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(frameBorder, title + frameBorder, frameBorder, frameBorder);
}

QSize WindowPlacement::room(const QWidget* window)
{
    return availableArea(window).marginsRemoved(frameOf(window)).size();
}

QRect WindowPlacement::within(const QRect& window, const QMargins& frame, const QRect& area)
{
    const QRect inner = area.marginsRemoved(frame);
    const QSize size = window.size().boundedTo(inner.size());
    return QRect(QPoint(inside(window.x(), size.width(), inner.left(), inner.right()),
                        inside(window.y(), size.height(), inner.top(), inner.bottom())),
                 size);
}

// Once mapped, a window's position is its own: no window manager places it
// any more.
bool WindowPlacement::isOnScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isVisible();
}

// Where the window manager has placed a mapped window its handle knows
// before the widget is told in a posted event; until the window is mapped
// the widget holds what the program asked for.
QRect WindowPlacement::geometryOf(const QWidget* window)
{
    return isOnScreen(window) ? window->windowHandle()->geometry() : window->geometry();
}

void WindowPlacement::fit(QWidget* window)
{
    // The window manager sizes a maximised or full-screen window.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = availableArea(window);
    const QMargins frame = frameOf(window);
    if (!area.marginsRemoved(frame).isValid())
        return;
    const QRect current = geometryOf(window);
    const QRect placed = within(current, frame, area);
    // A window nobody placed is placed by the window manager, inside.
    if (!window->testAttribute(Qt::WA_Moved) && !isOnScreen(window)) {
        if (placed.size() != window->size())
            window->resize(placed.size());
        return;
    }
    // The geometry without the frame: a move would take the position for
    // the frame's only once the frame is known.
    if (placed != current)
        window->setGeometry(placed);
}

// After a font change Qt redoes nested layouts in posted events, a level at
// a time: until then a layout inside another keeps the sizes it had, and so
// does the window's hint. Told all together, every layout asks again.
void WindowPlacement::refreshHints(QWidget* window)
{
    for (QWidget* widget : window->findChildren<QWidget*>())
        widget->updateGeometry();
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
}

void WindowPlacement::grow(QWidget* window)
{
    resizeToHint(window, window->size());
}

void WindowPlacement::fitToContent(QWidget* window)
{
    resizeToHint(window, QSize(0, 0));
}

void WindowPlacement::resizeToHint(QWidget* window, const QSize& least)
{
    if (!isPlacedWindow(window))
        return;
    refreshHints(window);
    const QSize wanted = least.expandedTo(window->sizeHint());
    if (wanted != window->size())
        window->resize(wanted);
    fit(window);
}

// Under X11 the frame is known once the window manager has framed the
// window, which it does before the window is first exposed; a dialog has by
// then also taken the place Qt centres it at. The first expose places the
// window with that frame.
void WindowPlacement::placeFramed(QWindow* handle)
{
    handle->setProperty(awaitingFrameProperty, false);
    if (QWidget* window = QWidget::find(handle->winId()))
        fit(window);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (isPlacedWindow(window) && !window->property(placedProperty).toBool()) {
            window->setProperty(placedProperty, true);
            if (QWindow* handle = window->windowHandle())
                handle->setProperty(awaitingFrameProperty, true);
            fit(window);
        }
    } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
        auto* handle = static_cast<QWindow*>(watched);
        if (handle->isExposed() && handle->property(awaitingFrameProperty).toBool())
            placeFramed(handle);
    }
    return QObject::eventFilter(watched, event);
}
