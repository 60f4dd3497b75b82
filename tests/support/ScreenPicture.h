#pragma once

#include <QImage>
#include <QRect>

class QWidget;

// What a real X server shows of a window, for the tests in desktop/: the
// screen's pixels where the widget lies, against the widget's own picture
// (QWidget::grab), which it paints whatever covers it on the screen.
namespace ScreenPicture {
// The screen's pixels of a part of the widget (all of it by default), as the
// X server holds them.
QImage onScreen(const QWidget& widget, const QRect& part = QRect());
// The widget's own picture of that part, in the format of the screen's.
QImage ownPicture(QWidget& widget, const QRect& part = QRect());
// Whether the screen shows the widget's own picture there, pixel for pixel:
// in the part given (where no other window stands), or all of it.
bool showsItself(QWidget& widget, const QRect& part = QRect());
} // namespace ScreenPicture
