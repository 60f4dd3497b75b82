/*
 * Sets a screen area starting at the origin and a font at a point size for the object's life. On
 * destruction it restores the original application font and an empty screen area.
 */
#include "support/ScreenAndFont.h"

#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QTest>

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
    // The area applies at once; the font applies only when applyFont is called.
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

void ScreenAndFont::addFontRows()
{
    QTest::addColumn<int>("points");
    // Each row is named by its size, as in "12 pt".
    for (const int points : {9, 12, 14})
        QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(points))) << points;
}
