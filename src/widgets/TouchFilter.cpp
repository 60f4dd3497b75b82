/*
 * Turns raw touches on the watched objects into zoom and scroll of the area. The start and end of
 * a touch reset the pinch scale and record the area's current font size. Two fingers rescale that
 * size, and one finger drags the scroll bars. The filter never consumes an event, so every touch
 * still reaches its target.
 */
#include "widgets/TouchFilter.h"

#include "widgets/OrvoTouchArea.h"

#include <QAbstractSlider>
#include <QLineF>
#include <QScrollBar>
#include <QTouchEvent>

TouchFilter::TouchFilter(OrvoTouchArea* area) : area(area) {}

bool TouchFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!area->hasFocus() && !area->underMouse())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Remembered until the next press: while set, touch updates neither pinch nor scroll,
        // which leaves the drag to the slider.
        pressedOnSlider = qobject_cast<QAbstractSlider*>(watched) != nullptr;
        break;
    case QEvent::TouchBegin:
        begin();
        break;
    case QEvent::TouchUpdate:
        if (!pressedOnSlider)
            update(static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        begin();
        break;
    default:
        break;
    }
    return false;
}

void TouchFilter::begin()
{
    scale = 1.0;
    baseSize = area->font().pointSize();
}

void TouchFilter::update(const QTouchEvent* touch)
{
    if (touch->touchPoints().size() == 2)
        pinch(touch);
    else if (touch->touchPoints().size() == 1)
        scroll(touch);
}

void TouchFilter::pinch(const QTouchEvent* touch)
{
    const QTouchEvent::TouchPoint& first = touch->touchPoints().at(0);
    const QTouchEvent::TouchPoint& second = touch->touchPoints().at(1);
    const qreal before = QLineF(first.lastScreenPos(), second.lastScreenPos()).length();
    const qreal now = QLineF(first.screenPos(), second.screenPos()).length();
    if (before <= 0)
        return;
    // Scale builds up each step's distance ratio against the size at the touch's start, e.g. base
    // 10 and fingers moving from 100 to 150 apart gives 15.
    scale *= now / before;
    const int wanted = int(scale * baseSize);
    if (wanted > 1)
        area->zoomTo(wanted);
}

void TouchFilter::scroll(const QTouchEvent* touch)
{
    const QTouchEvent::TouchPoint& finger = touch->touchPoints().at(0);
    // Last minus current, so the content follows the finger: dragging up by 20 pixels raises both
    // bar values by 20.
    const QPointF step = finger.lastScreenPos() - finger.screenPos();
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + int(step.x()));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + int(step.y()));
}
