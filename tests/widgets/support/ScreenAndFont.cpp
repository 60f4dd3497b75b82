#include "support/ScreenAndFont.h"

#include "widgets/WindowPlacement.h"

#include <QApplication>

namespace {
QFont atPoints(QFont font, int points)
{
    font.setPointSize(points);
    return font;
}
} // namespace

ScreenAndFont::ScreenAndFont(const QSize& screen, int points)
    : area(QPoint(0, 0), screen), original(QApplication::font()), font(atPoints(original, points))
{
    WindowPlacement::setScreenArea(area);
}

ScreenAndFont::~ScreenAndFont()
{
    QApplication::setFont(original);
    WindowPlacement::setScreenArea(QRect());
}

void ScreenAndFont::applyFont() const
{
    QApplication::setFont(font);
}
