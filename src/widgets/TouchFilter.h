#pragma once

#include <QObject>
class OrvoTouchArea;
class QTouchEvent;

// Pinch to zoom and one finger to scroll, for a touch area that wants to do
// this itself instead of leaving it to the gestures. The area keeps one; it
// acts only once installed as the area's event filter, and only while the
// area has the focus or is under the mouse.
class TouchFilter : public QObject
{
    Q_OBJECT

public:
    explicit TouchFilter(OrvoTouchArea* area);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void update(const QTouchEvent* touch);
    void pinch(const QTouchEvent* touch);
    void scroll(const QTouchEvent* touch);

    OrvoTouchArea* area;
    bool pressedOnSlider = false;
    qreal scale = 1.0;
    int baseSize = 0;
};
