#include "support/EventTimeout.h"
#include "support/ScreenPicture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <xcb/xcb.h>

// The desktop the window-system tests run on: a real X server whose screen
// shows a window once the window manager has mapped it, and stops showing it
// where another window covers it.
class TestScreenPicture : public QObject
{
    Q_OBJECT

private slots:
    void theScreenShowsAWindowUntilAnotherCoversIt();
    void onlyWhoHoldsTheServersCookieConnects();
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

// Another local process, which has not the test's cookie, is refused: it
// could otherwise read the screen or send the test's windows input.
void TestScreenPicture::onlyWhoHoldsTheServersCookieConnects()
{
    xcb_connection_t* withCookie = xcb_connect(nullptr, nullptr);
    QCOMPARE(xcb_connection_has_error(withCookie), 0);
    xcb_disconnect(withCookie);
    xcb_auth_info_t none{};
    xcb_connection_t* without = xcb_connect_to_display_with_auth_info(nullptr, &none, nullptr);
    QVERIFY(xcb_connection_has_error(without) != 0);
    xcb_disconnect(without);
}

QTEST_MAIN(TestScreenPicture)
#include "tst_ScreenPicture.moc"
