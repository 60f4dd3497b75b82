#include "widgets/WindowPlacement.h"

#include "widgets/HelpViewer.h"
#include "widgets/OrvoTouchArea.h"

#include "support/ScreenAndFont.h"
#include "support/SizedContent.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window with the frame it is placed with lies inside the area: the
// frame the platform gives once the window is shown (offscreen 2 px), the
// guess before.
void verifyInside(const QWidget* window)
{
    const QRect area = availableArea();
    const QRect frame = window->geometry().marginsAdded(WindowPlacement::frameOf(window));
    QVERIFY2(area.contains(frame), qPrintable(QString("%1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { HelpViewer::resetForTests(); }

    // Qt redoes a layout inside another one only in a posted event after a
    // font change; the window must not grow to the sizes before.
    void aWindowGrowsToItsNestedContentAfterTheFontGrew()
    {
        const QFont original = QApplication::font();
        const auto restore = qScopeGuard([original] { QApplication::setFont(original); });
        QFont font = original;
        font.setPointSize(7);
        QApplication::setFont(font);
        QObject owner;
        WindowPlacement::install(&owner);
        QMainWindow window;
        window.menuBar()->addMenu("Datei");
        auto* area = new OrvoTouchArea(nullptr);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        auto* group = new QGroupBox("Meldedaten");
        auto* form = new QFormLayout(group);
        for (int field = 0; field < 8; ++field)
            form->addRow(QString("Feld %1:").arg(field), new QLineEdit("Erika Beispielfrau"));
        row->addWidget(group);
        area->setWidget(content);
        window.setCentralWidget(area);
        window.resize(window.sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        font.setPointSize(14);
        QApplication::setFont(font);
        WindowPlacement::grow(&window);
        // The layouts settle in posted events; then the window is as large
        // as they ask, within the screen, and needs no scroll bar.
        QCoreApplication::sendPostedEvents();
        QVERIFY(window.sizeHint().height() <= availableArea().height() - 100);
        QCOMPARE(window.size(), window.sizeHint());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
    }

    void aWindowOpensInsideTheScreen_data()
    {
        const QRect area = availableArea();
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("larger than the screen") << QSize(3000, 3000) << QPoint(-1, -1);
        QTest::newRow("as tall as the screen") << area.size() << QPoint(-1, -1);
        QTest::newRow("over the lower right edge")
            << QSize(300, 200) << area.bottomRight() - QPoint(50, 50);
        QTest::newRow("over the upper left edge") << QSize(300, 200) << QPoint(-100, -100);
    }

    void aWindowOpensInsideTheScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QObject owner;
        WindowPlacement::install(&owner);
        QWidget window;
        window.resize(size);
        if (position != QPoint(-1, -1))
            window.move(position);
        window.show();
        verifyInside(&window);
    }

    // A window starts as large as its content asks, within the screen set
    // for the test (the offscreen one is smaller than both).
    void aWindowStartsAtItsContentWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("whole");
        QTest::newRow("smaller than the screen") << QSize(1200, 700) << true;
        QTest::newRow("larger than the screen") << QSize(3000, 3000) << false;
    }

    void aWindowStartsAtItsContentWithinTheScreen()
    {
        QFETCH(QSize, content);
        QFETCH(bool, whole);
        const ScreenAndFont screen(QSize(1366, 768), QApplication::font().pointSize());
        QObject owner;
        WindowPlacement::install(&owner);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new SizedContent(content));
        WindowPlacement::fitToContent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(screen.area.contains(window.frameGeometry()));
        QCOMPARE(window.size() == window.sizeHint(), whole);
    }

    // A frame as a window manager draws it: a title bar of 20 px, borders of
    // 1 px and a handle of 5 px below.
    void theFrameIsPlacedInsideTheArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1366, 768);
        QTest::newRow("inside") << QRect(100, 50, 800, 600) << screen << QRect(100, 50, 800, 600);
        QTest::newRow("title bar above the screen")
            << QRect(97, 4, 1171, 721) << screen << QRect(97, 20, 1171, 721);
        QTest::newRow("window at the top")
            << QRect(97, 0, 1171, 721) << screen << QRect(97, 20, 1171, 721);
        QTest::newRow("framed window taller than the screen")
            << QRect(0, 0, 800, 760) << screen << QRect(1, 20, 800, 743);
        QTest::newRow("over the lower right edge")
            << QRect(1200, 700, 300, 200) << screen << QRect(1065, 563, 300, 200);
        QTest::newRow("below a panel")
            << QRect(97, 4, 1171, 721) << QRect(0, 24, 1366, 744) << QRect(97, 44, 1171, 719);
    }

    void theFrameIsPlacedInsideTheArea()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, area);
        QFETCH(QRect, placed);
        QCOMPARE(WindowPlacement::within(window, QMargins(1, 20, 1, 5), area), placed);
    }

    // Before a window is framed its frame is guessed: the window is placed
    // with that frame inside, not with its bare client area at the edge.
    void aWindowNotYetFramedLeavesRoomForItsFrame_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("at the top") << QSize(300, 200);
        QTest::newRow("as tall as the screen") << availableArea().size();
    }

    void aWindowNotYetFramedLeavesRoomForItsFrame()
    {
        QFETCH(QSize, size);
        QWidget window;
        window.setGeometry(QRect(availableArea().topLeft(), size));
        WindowPlacement::fit(&window);
        verifyInside(&window);
    }

    void theHelpViewerOpensInsideTheScreen()
    {
        QObject owner;
        WindowPlacement::install(&owner);
        HelpViewer::help("");
        verifyInside(HelpViewer::instance);
    }

    void onlyTheFirstShowIsPlaced()
    {
        QObject owner;
        WindowPlacement::install(&owner);
        QWidget window;
        window.resize(200, 100);
        window.show();
        window.hide();
        window.resize(3000, 3000);
        window.show();
        QCOMPARE(window.size(), QSize(3000, 3000));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_WindowPlacement.moc"
