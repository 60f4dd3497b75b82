#include "support/EventTimeout.h"
#include "support/ScreenPicture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

// The desktop the window-system tests run on: a real X server whose screen
// shows a window once the window manager has mapped it, and stops showing it
// where another window covers it.
class TestScreenPicture : public QObject
{
    Q_OBJECT

private slots:
    void theScreenShowsAWindowUntilAnotherCoversIt();
};

void TestScreenPicture::theScreenShowsAWindowUntilAnotherCoversIt()
{
    QVERIFY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QLabel below(QStringLiteral("Unten"));
    below.setStyleSheet(QStringLiteral("background: white; color: black"));
    below.resize(300, 200);
    below.show();
    QVERIFY(QTest::qWaitForWindowExposed(&below, eventTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(ScreenPicture::showsItself(below), eventTimeoutMs);

    QLabel above(QStringLiteral("Oben"));
    above.setStyleSheet(QStringLiteral("background: black; color: white"));
    above.setGeometry(QRect(below.mapToGlobal(QPoint(20, 20)), QSize(150, 100)));
    above.show();
    QVERIFY(QTest::qWaitForWindowExposed(&above, eventTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!ScreenPicture::showsItself(below), eventTimeoutMs);

    above.hide();
    QTRY_VERIFY_WITH_TIMEOUT(ScreenPicture::showsItself(below), eventTimeoutMs);
}

QTEST_MAIN(TestScreenPicture)
#include "tst_ScreenPicture.moc"
