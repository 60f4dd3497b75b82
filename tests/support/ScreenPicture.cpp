#include "support/ScreenPicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace ScreenPicture {
QImage onScreen(const QWidget& widget)
{
    QScreen* screen = QGuiApplication::screenAt(widget.mapToGlobal(QPoint(0, 0)));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = widget.mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    return screen->grabWindow(0, origin.x(), origin.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage ownPicture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool showsItself(QWidget& widget)
{
    return onScreen(widget) == ownPicture(widget);
}
} // namespace ScreenPicture
