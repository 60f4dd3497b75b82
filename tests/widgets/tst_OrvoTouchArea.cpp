/*
 * Tests a scroll area that zooms its font with Control and the wheel, with pinches and through
 * TouchFilter, and sizes its window to fit its content within the screen's room. It also checks
 * that the area consumes pan and swipe gestures and half wheel notches, passes arrow keys to its
 * dialog when nothing scrolls, and opens the content's context menu on tap-and-hold in touch mode.
 * Small helper classes record the keys, menus and held-finger gestures that arrive. init resets
 * the application font to 13 points and the touch mode before each test, so each zoom count starts
 * from 13.
 */
#include "widgets/OrvoTouchArea.h"

#include "support/EventTimeout.h"
#include "support/ScreenAndFont.h"
#include "widgets/TouchMode.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QGestureEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTouchDevice>

namespace {
// A dialog that notes the keys that reach it.
class KeyDialog : public QDialog
{
public:
    QList<int> keys;

protected:
    // Records each key that reaches the dialog, so a test can see which keys the area let through.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// A content widget of a fixed wish, noting the context menus it is asked for.
class Content : public QWidget
{
public:
    explicit Content(const QSize& wish) : wish(wish) {}
    QSize sizeHint() const override { return wish; }
    QSize minimumSizeHint() const override { return wish; }
    QList<QPoint> menus;

protected:
    // Records where each menu was asked for, in global coordinates, so a test can compare it with
    // the mapped finger position.
    void contextMenuEvent(QContextMenuEvent* event) override { menus << event->globalPos(); }

private:
    // Returned as both the size hint and the minimum size hint, so the area's layout sees a fixed
    // content size.
    QSize wish;
};

// Notes when a held finger has been recognized on a widget: the gesture
// arrives there finished before the widget itself handles it.
class HeldFinger : public QObject
{
public:
    explicit HeldFinger(QWidget* widget) { widget->installEventFilter(this); }
    bool recognized() const { return seen; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Gesture) {
            QGesture* hold = static_cast<QGestureEvent*>(event)->gesture(Qt::TapAndHoldGesture);
            // Once a finished hold has been seen, the flag stays set, even if later gesture events
            // lack one.
            seen = seen || (hold && hold->state() == Qt::GestureFinished);
        }
        // Returning false lets the gesture go on to the viewport, so the area still handles it
        // after it is noted.
        return false;
    }

private:
    bool seen = false;
};

// Sends the event straight to the viewport and reports whether it was accepted, which is how the
// half-notch test tells that the event was consumed.
bool sendWheel(OrvoTouchArea& area, int delta, Qt::KeyboardModifiers modifiers)
{
    // Sets only the angle delta; a delta of 120 is one wheel notch.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area.viewport(), &wheel);
    return wheel.isAccepted();
}

void zoomNotches(OrvoTouchArea& area, int notches, int delta)
{
    for (int i = 0; i < notches; ++i)
        sendWheel(area, delta, Qt::ControlModifier);
}
} // namespace

class tst_OrvoTouchArea : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QFont font = QApplication::font();
        font.setPointSize(13);
        QApplication::setFont(font);
        TouchMode::reset();
    }

    void controlWheelZooms()
    {
        QWidget window;
        OrvoTouchArea area(&window);
        area.setWidget(new Content(QSize(3000, 3000)));
        QCOMPARE(area.font().pointSize(), 13);
        zoomNotches(area, 1, 120);
        QCOMPARE(area.font().pointSize(), 14);
        QCOMPARE(area.widget()->font().pointSize(), 14);
        zoomNotches(area, 12, 120);
        // 13 plus 13 notches would be 26. The three further notches leave it at 26, so 26 is the
        // upper bound.
        QCOMPARE(area.font().pointSize(), 26);
        zoomNotches(area, 3, 120);
        QCOMPARE(area.font().pointSize(), 26);
        zoomNotches(area, 40, -120);
        // Forty notches down from 26 stop at 1, so 1 is the lower bound.
        QCOMPARE(area.font().pointSize(), 1);
    }

    void halfNotchIsConsumed()
    {
        QWidget window;
        OrvoTouchArea area(&window);
        area.setWidget(new Content(QSize(3000, 3000)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A half notch with Control must be accepted, yet change neither the font nor the scroll
        // position.
        QVERIFY(sendWheel(area, 60, Qt::ControlModifier));
        QCOMPARE(area.font().pointSize(), 13);
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        // A plain full notch down afterwards still scrolls, so the half notch did not block
        // scrolling.
        sendWheel(area, -120, Qt::NoModifier);
        QVERIFY(area.verticalScrollBar()->value() > 0);
    }

    // The window is sized from the screen it opens on (here one set for the
    // test, larger than the platform's), with room for its frame.
    void windowFitsContentWithinItsScreen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("whole");
        QTest::newRow("smaller than the screen") << QSize(200, 100) << true;
        QTest::newRow("larger than the platform's screen") << QSize(1200, 700) << true;
        QTest::newRow("larger than the screen") << QSize(3000, 3000) << false;
    }

    void windowFitsContentWithinItsScreen()
    {
        QFETCH(QSize, content);
        QFETCH(bool, whole);
        const ScreenAndFont screen(QSize(1366, 768), QApplication::font().pointSize());
        QWidget window;
        OrvoTouchArea area(&window);
        area.setWidget(new Content(content));
        // The hint adds 30 pixels in each direction to the content's size.
        QCOMPARE(area.sizeHint(), content + QSize(30, 30));
        // On the 1366×768 test screen, 1200×700 grows to 1230×730 and still fits. 3000×3000 is cut
        // to the room, and only then does the vertical scroll bar show.
        QCOMPARE(window.size(), area.sizeHint().boundedTo(WindowPlacement::room(&window)));
        QCOMPARE(window.size() == area.sizeHint(), whole);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(area.verticalScrollBar()->isVisible(), !whole);
    }

    void arrowKeysReachTheDialogWithoutScrollBar()
    {
        KeyDialog dialog;
        OrvoTouchArea area(&dialog);
        area.setWidget(new QLabel("kurz"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!area.verticalScrollBar()->isVisible());
        QTest::keyClick(&area, Qt::Key_Up);
        QTest::keyClick(&area, Qt::Key_Down);
        QCOMPARE(dialog.keys, (QList<int>{Qt::Key_Up, Qt::Key_Down}));
    }

    void panAndSwipeAreConsumed()
    {
        QWidget window;
        OrvoTouchArea area(&window);
        area.setWidget(new Content(QSize(3000, 3000)));
        QPanGesture pan;
        QSwipeGesture swipe;
        QGestureEvent gestures({&pan, &swipe});
        // The event starts out ignored, so the accepted state checked below can only have been set
        // by handleEvent.
        gestures.ignore();
        QVERIFY(area.handleEvent(&gestures));
        QVERIFY(gestures.isAccepted());
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QEvent other(QEvent::UpdateRequest);
        // Events other than gestures are not handled and return false.
        QVERIFY(!area.handleEvent(&other));
    }

    void tapAndHoldOpensTheMenuInTouchMode_data()
    {
        QTest::addColumn<bool>("touch");
        QTest::newRow("touch mode") << true;
        QTest::newRow("keyboard mode") << false;
    }
    void tapAndHoldOpensTheMenuInTouchMode()
    {
        QFETCH(bool, touch);
        TouchMode::set(touch);
        QWidget window;
        OrvoTouchArea area(&window);
        auto* content = new Content(QSize(300, 200));
        area.setWidget(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A short hold timeout keeps the wait for recognition brief.
        QTapAndHoldGesture::setTimeout(100);
        HeldFinger held(area.viewport());
        QTouchDevice* device = QTest::createTouchDevice();
        const QPoint finger(40, 30);
        QTest::touchEvent(area.viewport(), device).press(0, finger, area.viewport());
        // The test waits for recognition before releasing, so the menu comes from a completed
        // hold. In keyboard mode the same hold must not open it.
        QTRY_VERIFY_WITH_TIMEOUT(held.recognized(), eventTimeoutMs);
        QTest::touchEvent(area.viewport(), device).release(0, finger, area.viewport());
        const QList<QPoint> expected{area.viewport()->mapToGlobal(finger)};
        QCOMPARE(content->menus, touch ? expected : QList<QPoint>());
    }

    void touchFilterPinchZooms()
    {
        QWidget window;
        OrvoTouchArea area(&window);
        area.setWidget(new Content(QSize(300, 200)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        area.setFocus();
        QApplication::setActiveWindow(&window);
        QVERIFY(area.hasFocus());
        TouchFilter filter(&area);
        QTouchEvent begin(QEvent::TouchBegin);
        // TouchBegin comes first so that the filter starts from this touch sequence.
        filter.eventFilter(&area, &begin);
        QTouchEvent::TouchPoint first(0), second(1);
        first.setLastScreenPos(QPointF(0, 0));
        first.setScreenPos(QPointF(0, 0));
        second.setLastScreenPos(QPointF(100, 0));
        // The distance between the fingers grows from 100 to 150, a factor of 1.5. That scales 13
        // points to 19.5, and the test expects 19.
        second.setScreenPos(QPointF(150, 0));
        QTouchEvent spread(QEvent::TouchUpdate, nullptr, Qt::NoModifier, Qt::TouchPointMoved,
                           {first, second});
        filter.eventFilter(&area, &spread);
        QCOMPARE(area.font().pointSize(), 19);
    }
};

QTEST_MAIN(tst_OrvoTouchArea)
#include "tst_OrvoTouchArea.moc"
