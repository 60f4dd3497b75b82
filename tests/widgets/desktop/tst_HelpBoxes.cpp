#include "storage/OrvoHelpers.h"
#include "support/EventTimeout.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

// The help viewer under a real window manager, which the user reads beside
// the main window while the program works.
class TestHelpBoxes : public QObject
{
    Q_OBJECT

private slots:
    void aBoxWhileTheHelpIsActiveStandsOverTheMainWindow();
};

// The help is the active window, at the left of the screen: a refusal the
// program tells then stands over the main window, transient for it and in
// its middle, not over the help.
void TestHelpBoxes::aBoxWhileTheHelpIsActiveStandsOverTheMainWindow()
{
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QMainWindow mainWindow;
    mainWindow.setGeometry(700, 100, 600, 500);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow, eventTimeoutMs));
    HelpViewer::help(QString());
    HelpViewer* help = HelpViewer::instance;
    help->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(help, eventTimeoutMs));
    help->activateWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), help, eventTimeoutMs);

    const QWindow* transientParent = help->windowHandle();
    QRect placed;
    QTimer looking;
    connect(&looking, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        transientParent = box->windowHandle()->transientParent();
        placed = box->frameGeometry();
        box->accept();
    });
    looking.start(10);
    displayError(QStringLiteral("Die Datei ist gesperrt."));
    looking.stop();
    QCOMPARE(transientParent, mainWindow.windowHandle());
    QVERIFY(mainWindow.frameGeometry().contains(placed.center()));
    HelpViewer::resetForTests();
}

QTEST_MAIN(TestHelpBoxes)
#include "tst_HelpBoxes.moc"
