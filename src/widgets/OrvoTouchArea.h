#pragma once

#include "widgets/TouchFilter.h"

#include <QScrollArea>

class QGestureEvent;
class QTapAndHoldGesture;

// The scroll area that holds a window's whole content. It fills its parent
// window without margin or frame, sizes the window to the content (within
// the screen it opens on), zooms the content's font with the control key and the wheel,
// takes touch input and gestures, and in touch mode opens the context menu of
// the widget under a finger held still.
//
// The zoom level is the point size of the area's own font; the content
// inherits it.
class OrvoTouchArea : public QScrollArea
{
public:
    explicit OrvoTouchArea(QWidget* parent);

    // Shows the content, lets the viewport take touches and gestures, and
    // sizes the parent window to it.
    void setWidget(QWidget* content);
    // Fits the parent window to the content, at most the room its screen
    // has for it.
    void resize();
    // The content's wish and room for the scroll bars.
    QSize sizeHint() const override;

    // True when the event was a zoom or a gesture, which the area consumes.
    bool handleEvent(QEvent* event);
    void TapAndHold(QTapAndHoldGesture* gesture);
    // The content's font at that size, at most twice the application's;
    // sizes below 1 are ignored.
    void zoomTo(int pointSize);
    // Kept for windows that prepare their children for touch themselves.
    void setupChildren(QWidget* widget);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Arrow keys scroll only along a visible scroll bar; otherwise they go to
    // the window, whose own key handling may want them.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeGesture(QGestureEvent* gestures);

    TouchFilter touchFilter;
};
