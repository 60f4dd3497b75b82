/*
 * Checks under X11 that a message box opened without a parent window gets the window the user is
 * acting in as its transient parent, not the main window. Each row triggers one box: the notice
 * about an alternative database or the report of an XML syntax error. A timer runs inside the
 * box's modal loop, finds the exposed box, notes its transient parent and accepts it, so the
 * blocking call returns and the parent can be compared.
 */
#include "support/ShellFixture.h"

#include "exchange/XmlDocumentReader.h"
#include "storage/OrvoMessageBox.h"
#include "support/EventTimeout.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

// Boxes that no window of their own opens, under a real window manager:
// they stand over the window the user acts in, not alone in the middle of
// the screen.
class TestBoxesOverTheUsersWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh fixture, and setScripted(false) is needed because the test waits for
    // a real modal QMessageBox to appear.
    void init()
    {
        fixture.reset(new ShellFixture);
        OrvoMessageBox::setScripted(false);
    }

    void cleanup() { fixture.reset(); }

    void aBoxStandsOverTheActiveWindow_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("alternative database") << "alternative database";
        QTest::newRow("damaged file") << "damaged file";
    }

    // The main window, and beside it another window in which the user acts.
    void aBoxStandsOverTheActiveWindow()
    {
        QFETCH(QString, box);
        // Transient parents are checked only under the xcb platform; any other platform fails
        // here.
        QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
        QMainWindow mainWindow;
        // The two windows are placed apart, so the main window and the acting window are distinct,
        // visible candidates.
        mainWindow.setGeometry(700, 100, 600, 500);
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow, eventTimeoutMs));
        QWidget acting;
        acting.setGeometry(20, 40, 500, 400);
        acting.show();
        QVERIFY(QTest::qWaitForWindowExposed(&acting, eventTimeoutMs));
        acting.activateWindow();
        // The box is triggered only once the acting window is really active, as the window manager
        // may take a while.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &acting, eventTimeoutMs);

        const QWindow* transientParent = nullptr;
        QTimer looking;
        connect(&looking, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box is left alone until its native window is exposed, since only then is its
            // transient parent settled.
            if (!shown || !shown->windowHandle() || !shown->windowHandle()->isExposed())
                return;
            transientParent = shown->windowHandle()->transientParent();
            // Accepting ends the box's event loop, so the call below returns.
            shown->accept();
        });
        // Polling every 10 ms; the timer keeps firing while the box's own event loop runs.
        looking.start(10);
        if (box == "alternative database") {
            QSettings().setValue("ALTERNATIVE_DB", fixture->home() + "/Verein.ldb");
            // With an alternative database set in the settings, this call shows the box the row
            // checks.
            ApplicationWindow::getFullDBName("TarvMelde.ldb");
        } else {
            XmlDocumentReader::SyntaxError error;
            error.text = "unexpected end of file";
            error.line = 3;
            XmlDocumentReader::reportSyntaxError(error, "XmlImport");
        }
        looking.stop();
        // The box must stand over the acting window. A null value means no box was seen.
        QCOMPARE(transientParent, acting.windowHandle());
    }

private:
    QScopedPointer<ShellFixture> fixture;
};

QTEST_MAIN(TestBoxesOverTheUsersWindow)
#include "tst_BoxesOverTheUsersWindow.moc"
