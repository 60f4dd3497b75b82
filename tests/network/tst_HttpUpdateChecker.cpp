/*
 * Runs HttpUpdateChecker against the fake server. It covers the consent question on first start,
 * the weekly rhythm kept in lastUpdateCheck, parsing of the version line, the language of the news
 * request, the version dismissal kept in lastUpdateVersion, and the failure counter updateFails.
 * It also checks which links NewsBrowser opens. Each test fixes today and serves
 * /packageVersion.php and /releaseNews.php. It then calls check, checkVerbose or requestVersion,
 * settles, and compares the requests, the stored settings and the message boxes. NewsDialogAnswer
 * takes the place of the user at the news dialog; the tests read its count through answered() and
 * its texts through texts().
 */
#include "network/HttpEngine.h"
#include "network/HttpUpdateChecker.h"
#include "network/NewsBrowser.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "support/DatabaseFile.h"
#include "support/LinkCapture.h"
#include "support/NetworkBench.h"
#include "support/NewsDialogAnswer.h"

#include <QSettings>
#include <QTest>
#include <QTextDocument>

class TestHttpUpdateChecker : public QObject
{
    Q_OBJECT

private:
    NetworkBench* bench = nullptr;
    FakeHttpServer* server = nullptr;
    EngineLog* log = nullptr;
    HttpUpdateChecker* checker = nullptr;
    // Taken from OrvoClock after today is fixed, in seconds since the epoch. Stored check times
    // are compared against this value.
    qint64 now = 0;

    // The settings are shared with the checker, so the test reads exactly what the checker stored.
    static QVariant stored(const char* key) { return QSettings().value(key); }

    // Version and news requests are counted per path, so a test can tell a version lookup from a
    // news fetch.
    int versionRequests() { return server->requestsTo("/packageVersion.php").size(); }
    int newsRequests() { return server->requestsTo("/releaseNews.php").size(); }

    // A news page is always served, so whenever a newer version is found the news fetch has a
    // route.
    void serveVersion(const QByteArray& body, int status = 200)
    {
        server->setRoute("/packageVersion.php", status, body);
        server->setRoute("/releaseNews.php", 200, "<p>Neu: schnellere Prüfung</p>");
    }

private slots:
    void init()
    {
        bench = new NetworkBench(1);
        server = bench->server();
        log = bench->log();
        bench->environment().setToday(QDate(2026, 5, 11));
        now = OrvoClock::now().toSecsSinceEpoch();
        checker = new HttpUpdateChecker;
    }

    void cleanup()
    {
        delete checker;
        const QString offHost = bench->offHostAddresses();
        delete bench;
        QVERIFY2(offHost.isEmpty(), qPrintable(offHost));
    }

    // No check time is stored, so check() counts as a first start and must ask before sending
    // anything.
    void firstStartAsks_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void firstStartAsks()
    {
        QFETCH(bool, agree);
        serveVersion("4.4.6\n");
        bench->environment().queueAnswer(agree ? QMessageBox::Yes : QMessageBox::No);
        checker->check();
        // The question box is counted before settle, so it is shown synchronously inside check().
        QCOMPARE(bench->environment().boxes().size(), 1);
        QCOMPARE(bench->environment().boxes().first().title, QString("updates"));
        QVERIFY(bench->settle());
        QCOMPARE(versionRequests(), agree ? 1 : 0);
        QCOMPARE(checker->isActive(), agree);
        if (agree) {
            // Consent stores the version "none" and the check time now, and sends one request that
            // names the package and the operating system.
            QCOMPARE(stored("lastUpdateVersion").toString(), QString("none"));
            QCOMPARE(stored("lastUpdateCheck").toLongLong(), now);
            const FakeHttpServer::Request request = server->requests().first();
            QCOMPARE(request.query(), QString("package=Tarv&os=Linux"));
        } else {
            // A refusal is stored as -1. A later check() then shows no box and sends no request.
            QCOMPARE(stored("lastUpdateCheck").toInt(), -1);
            bench->environment().clearBoxes();
            checker->check();
            QVERIFY(bench->settle());
            QVERIFY(bench->environment().boxes().isEmpty());
            QCOMPARE(versionRequests(), 0);
        }
    }

    // 604800 s is one week, 7 × 24 × 3600. One second short sends nothing and exactly a week sends
    // one request, so a check is due once its age reaches 604800.
    void looksOnceAWeek_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<int>("requests");
        QTest::newRow("604799 s") << qint64(604799) << 0;
        QTest::newRow("604800 s") << qint64(604800) << 1;
    }

    void looksOnceAWeek()
    {
        QFETCH(qint64, age);
        QFETCH(int, requests);
        serveVersion("4.4.6\n");
        QSettings().setValue("lastUpdateCheck", now - age);
        checker->check();
        QVERIFY(bench->settle());
        QCOMPARE(versionRequests(), requests);
    }

    // The installed version is evidently 4.4.6, since the "same" row gets no news. A version after
    // a heading line is found. Its trailing remark is kept. One leading blank is allowed, but two
    // leading characters are not. "4.4.10" is newer than 4.4.6, so the parts are compared as
    // numbers and not as text.
    void readsTheVersionLine_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("news");
        QTest::newRow("remark") << QByteArray("Version:\n4.4.7 (remark)\n") << 1;
        QTest::newRow("one blank before") << QByteArray(" 4.4.7\n") << 1;
        QTest::newRow("two characters before") << QByteArray("v 4.4.7\n") << 0;
        QTest::newRow("same") << QByteArray("4.4.6\n") << 0;
        QTest::newRow("older") << QByteArray("4.4.5\n") << 0;
        QTest::newRow("numbers, not texts") << QByteArray("4.4.10\n") << 1;
    }

    void readsTheVersionLine()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, news);
        serveVersion(reply);
        NewsDialogAnswer answer(false, false);
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(newsRequests(), news);
        // Every newer version leads to one news request and exactly one dialog.
        QCOMPARE(answer.answered(), news);
        if (news && reply.contains("remark"))
            QVERIFY(answer.texts(0).first().contains("<b>4.4.7 (remark)</b>"));
    }

    // LANGUAGE "de" yields LANG=DE. Otherwise FBS_LANGUAGE counts only when it is GB in any case,
    // so "gb" yields GB. Any other pair sends no LANG parameter.
    void newsNamesLanguageDeOrGbOnly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("query");
        QTest::newRow("de") << "de"
                            << "GB"
                            << "package=Tarv&release=4.4.6&LANG=DE";
        QTest::newRow("fallback") << "FR"
                                  << "gb"
                                  << "package=Tarv&release=4.4.6&LANG=GB";
        QTest::newRow("neither") << "FR"
                                 << "CZ"
                                 << "package=Tarv&release=4.4.6";
    }

    void newsNamesLanguageDeOrGbOnly()
    {
        QFETCH(QString, language);
        QFETCH(QString, fallback);
        QFETCH(QString, query);
        DatabaseFile<OrvoDB> database("settings.ldb");
        // The settings database is bound so that OrvoProps reads and writes the two language keys
        // from it.
        bench->environment().bindSettings(&database.db());
        OrvoProps::instance()->setText("LANGUAGE", language);
        OrvoProps::instance()->setText("FBS_LANGUAGE", fallback);
        serveVersion("4.4.7\n");
        NewsDialogAnswer answer(false, false);
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(answer.answered(), 1);
        // Unbound before the last compare, whose failure would return. The database is destroyed
        // when the function ends.
        bench->environment().bindSettings(nullptr);
        QCOMPARE(server->requestsTo("/releaseNews.php").first().query(), query);
    }

    // The dialog answered with a true second argument stores 4.4.7 as lastUpdateVersion. A weekly
    // check then asks for the version again but fetches no news. checkVerbose ignores the stored
    // version and opens the dialog again.
    void dismissedVersionStaysSilentUntilAskedFor()
    {
        serveVersion("4.4.7\n");
        {
            NewsDialogAnswer answer(false, true);
            checker->requestVersion();
            QVERIFY(bench->settle());
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(stored("lastUpdateVersion").toString(), QString("4.4.7"));
        }
        // Exactly one week back makes the automatic check due.
        QSettings().setValue("lastUpdateCheck", now - 604800);
        checker->check();
        QVERIFY(bench->settle());
        QCOMPARE(versionRequests(), 2);
        QCOMPARE(newsRequests(), 1);
        NewsDialogAnswer answer(false, false);
        checker->checkVerbose();
        QVERIFY(bench->settle());
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(newsRequests(), 2);
    }

    // If the news request fails, the dialog still opens, with a fallback text as its last text.
    void failedNewsStillOpensTheDialog()
    {
        serveVersion("4.4.7\n");
        server->setRoute("/releaseNews.php", 500, "");
        NewsDialogAnswer answer(false, false);
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(answer.answered(), 1);
        QVERIFY(answer.texts(0).last().startsWith("faile to get version info"));
    }

    void newsTextsCannotPlantMarkup()
    {
        // The version line carries markup. The dialog must show it as escaped text inside the bold
        // version.
        serveVersion("4.4.7 <img src=x>\n");
        NewsDialogAnswer answer(false, false);
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(answer.answered(), 1);
        QVERIFY(answer.texts(0).first().contains("<b>4.4.7 &lt;img src=x&gt;</b>"));
    }

    // Only http and https links reach LinkCapture. A local file and a link without a scheme do
    // not.
    void newsOpensOnlyWebLinksAndLoadsNothing_data()
    {
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QUrl("https://example.invalid/news") << true;
        QTest::newRow("http") << QUrl("http://example.invalid/news") << true;
        QTest::newRow("local file") << QUrl("file:///etc/passwd") << false;
        QTest::newRow("no scheme") << QUrl("news.html") << false;
    }

    void newsOpensOnlyWebLinksAndLoadsNothing()
    {
        QFETCH(QUrl, link);
        QFETCH(bool, opened);
        LinkCapture links;
        NewsBrowser browser;
        // The content references a local image, to show that setHtml makes the browser load
        // nothing from disk.
        browser.setHtml("<img src=\"file:///etc/hostname\"><a href=\"x\">x</a>");
        // loadResource returns an invalid QVariant for the local file, so the image is never read.
        QVERIFY(!browser.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                     .isValid());
        // The signal is emitted directly as if the link had been clicked, so no mouse input is
        // needed.
        emit browser.anchorClicked(link);
        QCOMPARE(links.links().size(), opened ? 1 : 0);
    }

    void failuresAreToldAtTheTwelfth()
    {
        serveVersion("", 500);
        // The addresses stay https-less only in this test's server; a plain
        // address that fails is tried again over https, which fails as well.
        QSettings().setValue("updateFails", 9);
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(stored("updateFails").toInt(), 11);
        // 518400 s is six days, so the next automatic check falls due one day later under the
        // 604800 s rule rather than after a full week.
        QCOMPARE(stored("lastUpdateCheck").toLongLong(), now - 518400);
        QVERIFY(bench->environment().boxes().isEmpty());
        // The next failing attempt passes the twelfth failure. One box then points to the server's
        // /tarv.php page, the counter returns to 0, and the check time becomes now.
        checker->requestVersion();
        QVERIFY(bench->settle());
        QCOMPARE(bench->environment().boxes().size(), 1);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("updates"));
        const QString page = server->url("/tarv.php");
        QCOMPARE(box.text, QString("Die Prüfung auf Aktualisierungen ist mehrfach "
                                   "fehlgeschlagen.<br><br>Informationen zu aktuellen updates "
                                   "finden Sie unter:<br><a href=\"%1\">%1</a>")
                               .arg(page));
        QCOMPARE(stored("updateFails").toInt(), 0);
        QCOMPARE(stored("lastUpdateCheck").toLongLong(), now);
    }

    // The version route answers, but no version line is found. The log shows a second GET over
    // https, while the plain server records one request. The user asked for this check, so both
    // failures together give a single box and leave updateFails at 0.
    void requestedCheckFailingOverHttpAndHttpsShowsOneBox()
    {
        serveVersion("no version here\n");
        checker->checkVerbose();
        QVERIFY(bench->settle());
        QVERIFY(log->contains("GET https://127.0.0.1"));
        QCOMPARE(versionRequests(), 1);
        QVERIFY(log->contains("no version found"));
        QCOMPARE(bench->environment().boxes().size(), 1);
        QCOMPARE(stored("updateFails").toInt(), 0);
    }

    // Only a check the user asked for reports that no newer version exists.
    void requestedCheckWithoutNewerVersionSaysSo()
    {
        serveVersion("4.4.6\n");
        checker->checkVerbose();
        QVERIFY(bench->settle());
        QCOMPARE(bench->environment().boxes().size(), 1);
        QCOMPARE(bench->environment().boxes().first().text,
                 QString("Es steht keine neuere Version zur Verfügung. Die Software ist auf dem "
                         "aktuellen Stand."));
    }
};

QTEST_MAIN(TestHttpUpdateChecker)
#include "tst_HttpUpdateChecker.moc"
