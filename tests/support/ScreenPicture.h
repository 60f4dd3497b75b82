#pragma once

#include <QImage>

class QWidget;

// What a real X server shows of a window, for the tests in desktop/: the
// screen's pixels where the widget lies, against the widget's own picture
// (QWidget::grab), which it paints whatever covers it on the screen.
namespace ScreenPicture {
// The screen's pixels of the widget's rectangle, as the X server holds them.
QImage onScreen(const QWidget& widget);
// The widget's own picture, in the format of the screen's.
QImage ownPicture(QWidget& widget);
// Whether the screen shows the widget's own picture there, pixel for pixel.
bool showsItself(QWidget& widget);
} // namespace ScreenPicture
