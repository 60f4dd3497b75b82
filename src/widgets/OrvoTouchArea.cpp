/*
 * A scroll area that fills its parent through a new vertical layout and sizes that parent window
 * to its content, bounded by WindowPlacement::room. It intercepts events both on itself and on its
 * viewport: Ctrl+wheel changes its font size, and gestures are consumed, a finished tap-and-hold
 * becoming a context-menu request while TouchMode is on. Arrow keys scroll only along a visible
 * scroll bar; otherwise they pass on to the parent.
 */
#include "widgets/OrvoTouchArea.h"

#include "widgets/TouchMode.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QScrollBar>
#include <QVBoxLayout>

OrvoTouchArea::OrvoTouchArea(QWidget* parent) : QScrollArea(parent), touchFilter(this)
{
    if (parent) {
        auto* layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
    }
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents);
    setFrameShadow(QFrame::Plain);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The content is resized to fill the viewport.
    setWidgetResizable(true);
}

void OrvoTouchArea::setWidget(QWidget* content)
{
    // A null content keeps the current one but still prepares the viewport and resizes.
    if (content) {
        content->show();
        QScrollArea::setWidget(content);
    }
    // Touch and gestures are enabled on the viewport, since it receives these events and passes
    // them to viewportEvent.
    if (QWidget* port = viewport()) {
        port->setAttribute(Qt::WA_AcceptTouchEvents);
        port->setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents);
        for (Qt::GestureType type :
             {Qt::PanGesture, Qt::PinchGesture, Qt::SwipeGesture, Qt::TapAndHoldGesture})
            port->grabGesture(type, Qt::ReceivePartialGestures);
    }
    resize();
}

void OrvoTouchArea::resize()
{
    updateGeometry();
    adjustSize();
    QWidget* window = parentWidget();
    if (!window)
        return;
    // The window gets the size hint, but no more than the room WindowPlacement allows it.
    window->resize(sizeHint().boundedTo(WindowPlacement::room(window)));
}

QSize OrvoTouchArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    // A fixed margin of 30 pixels in each direction on top of the content's own hint.
    return widget()->sizeHint() + QSize(30, 30);
}

bool OrvoTouchArea::event(QEvent* event)
{
    // A handled event stops here; any other goes on to the scroll area.
    return handleEvent(event) || QScrollArea::event(event);
}

bool OrvoTouchArea::viewportEvent(QEvent* event)
{
    return handleEvent(event) || QScrollArea::viewportEvent(event);
}

bool OrvoTouchArea::handleEvent(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // A notch is one point; half a notch is nothing, but still no scroll.
        zoomTo(font().pointSize() + wheel->angleDelta().y() / 120);
        wheel->accept();
        return true;
    }
    if (event->type() == QEvent::Gesture) {
        takeGesture(static_cast<QGestureEvent*>(event));
        event->accept();
        return true;
    }
    return false;
}

void OrvoTouchArea::zoomTo(int pointSize)
{
    // Capped at twice the application font's size, e.g. 20 points for a 10-point application font;
    // a result of zero or below, or no change, does nothing.
    const int wanted = qMin(pointSize, 2 * QApplication::font().pointSize());
    if (wanted <= 0 || wanted == font().pointSize())
        return;
    QFont zoomed = font();
    zoomed.setPointSize(wanted);
    setFont(zoomed);
    // A new font changes the content's size hint, so the window is sized again.
    resize();
}

void OrvoTouchArea::takeGesture(QGestureEvent* gestures)
{
    // Only the first gesture present counts; only a held finger acts.
    for (Qt::GestureType type :
         {Qt::SwipeGesture, Qt::PanGesture, Qt::TapGesture, Qt::TapAndHoldGesture}) {
        if (QGesture* gesture = gestures->gesture(type)) {
            if (type == Qt::TapAndHoldGesture)
                TapAndHold(static_cast<QTapAndHoldGesture*>(gesture));
            return;
        }
    }
}

void OrvoTouchArea::TapAndHold(QTapAndHoldGesture* gesture)
{
    if (!gesture || gesture->state() != Qt::GestureFinished)
        return;
    // The tap position is in screen coordinates and is truncated to whole pixels.
    const QPoint global(int(gesture->position().x()), int(gesture->position().y()));
    QWidget* child = childAt(mapFromGlobal(global));
    // Without TouchMode a held finger does nothing, even over a child.
    if (!child || !TouchMode::isOn())
        return;
    // A synthetic mouse-type context-menu event, sent synchronously to the widget under the finger
    // with its local and global positions.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, child->mapFromGlobal(global), global);
    QCoreApplication::sendEvent(child, &menuRequest);
}

void OrvoTouchArea::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        bar = verticalScrollBar();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        bar = horizontalScrollBar();
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    // A key along a hidden bar is ignored and propagates to the parent, e.g. Up while there is no
    // vertical scroll bar.
    if (bar && bar->isVisible())
        QScrollArea::keyPressEvent(event);
    else
        event->ignore();
}

void OrvoTouchArea::setupChildren(QWidget*) {}
