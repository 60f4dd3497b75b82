#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// A screen of that size as the windows are placed on it, and the application
// font at that point size, while the object lives; then the screens and the
// font as they were. The test decides whether the font is set now or stored
// for the next start.
class ScreenAndFont
{
public:
    ScreenAndFont(const QSize& screen, int points);
    ~ScreenAndFont();

    // Makes the font the application's.
    void applyFont() const;
    // The rows of a test run at the usual font sizes: an int column "points"
    // of 9, 12 and 14.
    static void addFontRows();

    const QRect area;
    const QFont original;
    const QFont font;
};
