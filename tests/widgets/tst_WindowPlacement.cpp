#include "widgets/WindowPlacement.h"

#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window with the frame the platform gives it lies inside the area.
void verifyInside(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    QVERIFY2(availableArea().contains(frame), qPrintable(QString("%1,%2 %3x%4")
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
