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
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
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

void WindowPlacement::fit(QWidget* window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = frameOf(window);
    const QSize room = area.marginsRemoved(frame).size();
    if (!room.isValid())
        return;
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);
    // A window nobody placed is placed by the window manager, inside.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QSize outer = size.grownBy(frame);
    const QPoint at(inside(window->x(), outer.width(), area.left(), area.right()),
                    inside(window->y(), outer.height(), area.top(), area.bottom()));
    if (at != window->pos())
        window->move(at);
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

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (isPlacedWindow(window) && !window->property(placedProperty).toBool()) {
            window->setProperty(placedProperty, true);
            fit(window);
        }
    }
    return QObject::eventFilter(watched, event);
}
