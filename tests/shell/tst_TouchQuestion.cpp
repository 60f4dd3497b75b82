/*
 * Checks when ApplicationWindow::supportsTouch puts the touch question to the user through
 * OrvoMessageBox. The tests answer that question with a queued choice and read each box put up
 * from shown(). init builds a fresh ShellFixture and requests the input method "vkim" before every
 * test, and cleanup drops the fixture. Touch devices created by QTest stay for the whole process,
 * so the slots rely on their declared order: the touch pad alone first, then touch screens.
 */
#include "support/ShellFixture.h"

#include "shell/InputMethodPlugin.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/TouchMode.h"

#include <QApplication>
#include <QtTest>

// The touch question, with a stand-in for the virtual keyboard's plug-in.
class TestTouchQuestion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::addLibraryPath(VKIM_PLUGIN_PATH);
        // Stops at once if the plug-in cannot be found on the library path added above, since
        // every touch row depends on it.
        QVERIFY(InputMethodPlugin::exists("vkim"));
    }

    void init()
    {
        fixture.reset(new ShellFixture);
        qputenv("QT_IM_MODULE", "vkim");
    }

    void cleanup() { fixture.reset(); }

    // Runs first: touch devices stay registered for the whole process.
    void touchPadIsNoTouchScreen()
    {
        QTest::createTouchDevice(QTouchDevice::TouchPad);
        QVERIFY(!ApplicationWindow::supportsTouch());
        QVERIFY(OrvoMessageBox::shown().isEmpty());
    }

    void userChoosesTheInput_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("touch");
        QTest::newRow("keyboard") << 0 << false;
        QTest::newRow("tablet") << 1 << true;
        QTest::newRow("box closed") << -1 << false;
    }

    void userChoosesTheInput()
    {
        QFETCH(int, choice);
        QFETCH(bool, touch);
        QTest::createTouchDevice(QTouchDevice::TouchScreen);
        OrvoMessageBox::queueChoice(choice);
        QCOMPARE(ApplicationWindow::supportsTouch(), touch);
        // Asked again while only one box is expected below: the second call must answer without
        // putting a new question.
        QCOMPARE(ApplicationWindow::supportsTouch(), touch);
        QCOMPARE(TouchMode::isOn(), touch);

        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, QMessageBox::Question);
        QCOMPARE(shown.at(0).title, QString("Toucheingabe / Touchinput"));
        QVERIFY(shown.at(0).text.startsWith("Ihr PC verfügt über einen Touchbildschirm.<br> "));
        // Both buttons have empty text, while two pictures are shown with the box.
        QCOMPARE(shown.at(0).buttons, QStringList({QString(), QString()}));
        QCOMPARE(shown.at(0).pictures.size(), 2);
        for (const QIcon& picture : shown.at(0).pictures) {
            const QSize size = picture.availableSizes().value(0);
            // The larger side must be exactly 64 and neither side may exceed it: 64x48 passes,
            // while 48x48 and 80x64 fail.
            QVERIFY(size.width() == 64 || size.height() == 64);
            QVERIFY(size.width() <= 64 && size.height() <= 64);
        }
    }

    void withoutTheRequestNothingIsAsked()
    {
        // Touch screens created by the earlier rows still exist; with the input method unset,
        // touch stays off and no box appears.
        qunsetenv("QT_IM_MODULE");
        QTest::createTouchDevice(QTouchDevice::TouchScreen);
        QVERIFY(!ApplicationWindow::supportsTouch());
        QVERIFY(OrvoMessageBox::shown().isEmpty());
    }

private:
    QScopedPointer<ShellFixture> fixture;
};

QTEST_MAIN(TestTouchQuestion)
#include "tst_TouchQuestion.moc"
