/*
 * Compares the screen's pixels where a widget lies with the widget's own grab of the same part.
 * Both sides are converted to RGB32 so they compare pixel for pixel.
 */
#include "support/ScreenPicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace {
QRect partOf(const QWidget& widget, const QRect& part)
{
    // A null rectangle stands for the whole widget, in the widget's own coordinates.
    return part.isNull() ? widget.rect() : part;
}
} // namespace

namespace ScreenPicture {
QImage onScreen(const QWidget& widget, const QRect& part)
{
    const QRect taken = partOf(widget, part);
    const QPoint corner = widget.mapToGlobal(taken.topLeft());
    // The part is taken on the screen under its top-left corner, or on the primary screen when no
    // screen holds that point.
    QScreen* screen = QGuiApplication::screenAt(corner);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // grabWindow(0, ...) takes coordinates relative to the screen. For example, a corner at (2000,
    // 50) on a screen whose geometry starts at (1920, 0) grabs from (80, 50).
    const QPoint origin = corner - screen->geometry().topLeft();
    return screen->grabWindow(0, origin.x(), origin.y(), taken.width(), taken.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage ownPicture(QWidget& widget, const QRect& part)
{
    return widget.grab(partOf(widget, part)).toImage().convertToFormat(QImage::Format_RGB32);
}

bool showsItself(QWidget& widget, const QRect& part)
{
    return onScreen(widget, part) == ownPicture(widget, part);
}
} // namespace ScreenPicture
