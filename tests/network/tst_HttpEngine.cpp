/*
 * Tests the request queue through the bench's fake server: one request at a time, the user agent,
 * retries against a stalling server, refused receivers, and downloads written through a ".part"
 * file. It also covers local files, POST forms, clear(), the reply used when access is off, the
 * enable-access question and the TLS settings. Each test starts a new bench with three tries and a
 * 10-second timeout. Receivers copy the error, the error text and the body during the delivery
 * call. Cleanup fails the test when the log names another host.
 */
#include "network/HttpEngine.h"
#include "network/InvalidReply.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"
#include "support/NetworkBench.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Takes the replies the request queue hands over, as a receiver of the
// program would, reading everything during the call.
class Receiver : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        // The error, its text and the body are copied during the delivery call.
        QNetworkReply::NetworkError error;
        QString errorText;
        QByteArray body;
    };
    QList<Answer> answers;
    // What happened, in order: "answered <body>" here, and whatever else a
    // test notes.
    QStringList events;

public slots:
    void dataFromHttp(QNetworkReply* reply)
    {
        answers << Answer{reply->error(), reply->errorString(), reply->readAll()};
        events << "answered " + answers.last().body;
    }
    // Its signature does not take a reply, which slotTakingAnIntegerIsRefused uses to test that
    // such a receiver is refused.
    void wrongSlot(int) {}
};

class TestHttpEngine : public QObject
{
    Q_OBJECT

private:
    NetworkBench* bench = nullptr;
    FakeHttpServer* server = nullptr;
    EngineLog* log = nullptr;
    QTemporaryDir folder;
    HttpEngine* engine = nullptr;

private slots:
    void init()
    {
        bench = new NetworkBench(3);
        server = bench->server();
        log = bench->log();
        engine = HttpEngine::instance();
        // Long enough that the 200 and 300 ms delays below finish within one try; only the stall
        // test shortens it.
        engine->setTimeout(10000);
        engine->setMaxRetries(3);
    }

    void cleanup()
    {
        const QString offHost = bench->offHostAddresses();
        delete bench;
        QVERIFY2(offHost.isEmpty(), qPrintable(offHost));
    }

    // The first answer is held back by 200 ms, so if requests overlapped, "/second" would reach
    // the server before "answered first".
    void requestsNeverOverlap()
    {
        FakeHttpServer::Route slow;
        slow.body = "first";
        slow.delayMs = 200;
        server->setRoute("/first", slow);
        server->setRoute("/second", 200, "second");
        Receiver receiver;
        // Server events and receiver answers go into one list to show their order.
        connect(server, &FakeHttpServer::requestReceived,
                [&](const QString& path) { receiver.events << "received " + path; });
        engine->get(QUrl(server->url("/first")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        engine->get(QUrl(server->url("/second")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        // The second request leaves only after the first reply has been
        // delivered.
        QCOMPARE(receiver.events, QStringList({"received /first", "answered first",
                                               "received /second", "answered second"}));
        QCOMPARE(server->requests().at(0).headers.value("user-agent"),
                 QByteArray("Tarv-HttpEngine"));
    }

    // The wrong slot is refused when queued: nothing reaches the server and the log says why.
    void slotTakingAnIntegerIsRefused()
    {
        server->setRoute("/x", 200, "x");
        Receiver receiver;
        engine->get(QUrl(server->url("/x")), &receiver, SLOT(wrongSlot(int)));
        QVERIFY(bench->settle());
        QVERIFY(server->requests().isEmpty());
        QVERIFY(log->contains("receiver method is not compatible, ignoring request"));
    }

    // With a 200 ms timeout and a server that never answers, the engine tries three times, then
    // delivers one reply with OperationCanceledError.
    void stallingServerGetsThreeTriesThenTheAbortedReply()
    {
        FakeHttpServer::Route stall;
        stall.stall = true;
        server->setRoute("/stall", stall);
        engine->setTimeout(200);
        Receiver receiver;
        // The log line the engine writes for each try of this request.
        const QString sent = "GET " + server->url("/stall");
        engine->get(QUrl(server->url("/stall")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        // Counted as sent: a try may end before the server has read it.
        QCOMPARE(log->lines().count(sent), 3);
        // The three tries end in a single delivery.
        QCOMPARE(receiver.answers.size(), 1);
        QCOMPARE(receiver.answers.first().error, QNetworkReply::OperationCanceledError);
    }

    // A folder already sitting at the target is reported at once, inside download(), in one
    // message box. The receiver still gets a failure reply, and no request leaves.
    void directoryAtTheTargetIsReportedAndNothingSent()
    {
        const QString target = folder.filePath("package.tgz");
        QVERIFY(QDir().mkpath(target));
        Receiver receiver;
        engine->download(QUrl(server->url("/package.tgz")), target, &receiver,
                         SLOT(dataFromHttp(QNetworkReply*)));
        QCOMPARE(bench->environment().boxes().size(), 1);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("Download"));
        QCOMPARE(box.text, "<br>" + target +
                               " existiert, ist aber keine Datei!<br><br>"
                               "Die Datei kann nicht heruntergeladen werden!");
        // The receiver hears of it as a failure, so that it can tell its user.
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QVERIFY(receiver.answers.first().error != QNetworkReply::NoError);
        QVERIFY(server->requests().isEmpty());
        // Removed so a later test can use this name.
        QDir(target).removeRecursively();
    }

    // 4095 bytes, one below 4096, gives no progress signal; 300000 bytes gives some.
    void downloadWritesThroughThePartialFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("progress");
        QTest::newRow("below 4096 bytes") << 4095 << false;
        QTest::newRow("large") << 300000 << true;
    }

    void downloadWritesThroughThePartialFile()
    {
        QFETCH(int, size);
        QFETCH(bool, progress);
        QByteArray body(size, 'a');
        // Bytes depend on their position, so a chunk written in the wrong place would change the
        // file.
        for (int i = 0; i < size; ++i)
            body[i] = char(i % 251);
        server->setRoute("/file", 200, body);
        const QString target = folder.filePath("file.bin");
        // A leftover ".part" holding "old" must not end up in the result, which must match the
        // body exactly.
        QFile old(target + ".part");
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QSignalSpy spy(engine, &HttpEngine::downloadProgress);
        Receiver receiver;
        engine->download(QUrl(server->url("/file")), target, &receiver,
                         SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QCOMPARE(receiver.answers.first().error, QNetworkReply::NoError);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), body);
        QVERIFY(!QFile::exists(target + ".part"));
        // Each progress signal names the target and reports at least 4096 bytes.
        QCOMPARE(!spy.isEmpty(), progress);
        for (const QList<QVariant>& signal : qAsConst(spy)) {
            QCOMPARE(signal.at(0).toString(), target);
            QVERIFY(signal.at(1).toLongLong() >= 4096);
        }
        QFile::remove(target);
    }

    // The target's folder does not exist. With one try, the receiver gets a failure whose text
    // names the target.
    void downloadWhoseFileCannotBeWrittenReachesItsReceiverAsFailure()
    {
        server->setRoute("/file", 200, "content");
        engine->setMaxRetries(1);
        const QString target = folder.filePath("missing-folder/file.bin");
        Receiver receiver;
        engine->download(QUrl(server->url("/file")), target, &receiver,
                         SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QVERIFY(receiver.answers.first().error != QNetworkReply::NoError);
        QVERIFY(receiver.answers.first().errorText.contains(target));
    }

    // "/slow" holds the queue for 300 ms, and during that time a folder appears at the download
    // target. The target is therefore checked again when the download is sent: it fails, one box
    // is shown, and "/file" is never requested.
    void downloadDroppedAtSendingReachesItsReceiverAsFailure()
    {
        FakeHttpServer::Route slow;
        slow.delayMs = 300;
        server->setRoute("/slow", slow);
        server->setRoute("/file", 200, "content");
        const QString target = folder.filePath("later.bin");
        Receiver receiver;
        engine->get(QUrl(server->url("/slow")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        engine->download(QUrl(server->url("/file")), target, &receiver,
                         SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 2);
        QVERIFY(receiver.answers.at(1).error != QNetworkReply::NoError);
        QCOMPARE(server->requestsTo("/file").size(), 0);
        QCOMPARE(bench->environment().boxes().size(), 1);
        QDir(target).removeRecursively();
    }

    void receiverDeletedWhileItsRequestRunsAndTwoWait()
    {
        server->setRoute("/a", 200, "late");
        server->setRoute("/b", 200, "b");
        server->setRoute("/c", 200, "c");
        // Held in a QPointer, so it becomes null when the lambda below deletes the receiver.
        QPointer<Receiver> receiver = new Receiver;
        // Gone once the server has the first request, before it answers.
        connect(server, &FakeHttpServer::requestReceived, [&receiver] { delete receiver; });
        // All three requests are queued before any is sent.
        for (const char* path : {"/a", "/b", "/c"})
            engine->get(QUrl(server->url(path)), receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        // The late reply for "/a" finds no receiver; "/b" and "/c" are dropped unsent, as the
        // log's remove lines show.
        QVERIFY(log->contains("receiver was deleted, ignoring data ..."));
        QCOMPARE(server->requests().size(), 1);
        QVERIFY(log->contains("removing request (2) ..."));
        QVERIFY(log->contains("removing request (1) ..."));
    }

    // A bare file path becomes a URL without a scheme and is read from the disk.
    void addressWithoutSchemeReadsALocalFile()
    {
        const QString path = folder.filePath("local.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("local") == 5);
        file.close();
        Receiver receiver;
        engine->get(QUrl(path), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QCOMPARE(receiver.answers.first().body, QByteArray("local"));
    }

    // With no receiver and no slot, the finished signal is the only sign of completion.
    void requestWithoutReceiverIsAnnouncedByFinished()
    {
        server->setRoute("/count", 200, "counted");
        QSignalSpy spy(engine, &HttpEngine::finished);
        engine->get(QUrl(server->url("/count")), nullptr, nullptr);
        QVERIFY(bench->settle());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(server->requests().size(), 1);
    }

    // The query goes out as a form body, percent-encoded from UTF-8, so "Müller" becomes
    // "M%C3%BCller".
    void postSendsTheQueryAsForm()
    {
        server->setRoute("/form", 200, "ok");
        QSignalSpy spy(engine, &HttpEngine::finished);
        QUrlQuery query;
        query.addQueryItem("name", "Müller");
        engine->post(QUrl(server->url("/form")), query);
        QVERIFY(bench->settle());
        QCOMPARE(spy.size(), 1);
        const FakeHttpServer::Request request = server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.headers.value("content-type"),
                 QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("name=M%C3%BCller"));
    }

    // clear() runs while "/slow" is in flight and "/never" is waiting. "/never" is never sent, and
    // only "/next" reaches the receiver. One finished signal is emitted in all.
    void clearedRequestInFlightIsAnnouncedByFinished()
    {
        FakeHttpServer::Route slow;
        slow.delayMs = 200;
        server->setRoute("/slow", slow);
        server->setRoute("/next", 200, "next");
        Receiver receiver;
        QSignalSpy spy(engine, &HttpEngine::finished);
        engine->get(QUrl(server->url("/slow")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        engine->get(QUrl(server->url("/never")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        engine->clear();
        engine->get(QUrl(server->url("/next")), &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QCOMPARE(receiver.answers.first().body, QByteArray("next"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(server->requestsTo("/never").size(), 0);
    }

    // Built already finished, with an error and a fixed text; read() returns -1 because it holds
    // no data.
    void invalidReplyIsFinishedWithoutData()
    {
        InvalidReply reply(QUrl(server->url("/x")));
        QVERIFY(reply.isFinished());
        QCOMPARE(reply.error(), QNetworkReply::UnknownNetworkError);
        QCOMPARE(reply.operation(), QNetworkAccessManager::CustomOperation);
        QCOMPARE(reply.errorString(), QString("Internetzugriff ausgeschaltet!<br> siehe Menü - "
                                              "Einstellungen - Internetzugriff "));
        char byte;
        QCOMPARE(reply.read(&byte, 1), qint64(-1));
    }

    void enableHttpStoresTheAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    // The queued answer goes to the next message box; Yes stores true under "HTTP_enabled", and No
    // stores false.
    void enableHttpStoresTheAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, enabled);
        bench->environment().queueAnswer(QMessageBox::StandardButton(answer));
        engine->enableHttp();
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), enabled);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("Internetzugriff"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.detailedText.startsWith("Das Problem liegt an OpenSSL."));
    }

    // Nobody answered (the end closed the question): the access is neither
    // allowed nor refused, and the question comes again.
    void enableHttpStoresNothingNobodyChose()
    {
        // The scope guard withdraws the program end even when a check fails, so later tests don't
        // start with one pending.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // Declares the expected warning; the test fails if it is not written.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Internetzugriff: "));
        engine->enableHttp();
        QVERIFY(!QSettings().contains("HTTP_enabled"));
        QCOMPARE(bench->environment().boxes().size(), 1);
    }

    // The secure configuration demands TLS 1.2 or later and a verified peer.
    void httpsDemandsAVerifiedModernConnection()
    {
        const QSslConfiguration secure = HttpEngine::secureConfiguration();
        QCOMPARE(secure.protocol(), QSsl::TlsV1_2OrLater);
        QCOMPARE(secure.peerVerifyMode(), QSslSocket::VerifyPeer);
        // A server that does not speak TLS fails the request.
        server->setRoute("/plain", 200, "plain");
        engine->setMaxRetries(1);
        Receiver receiver;
        QUrl url(server->url("/plain"));
        // The fake server speaks only plain HTTP: the TLS handshake's first byte is not a letter,
        // so it answers in plain text and the handshake fails, with one try and an empty body.
        url.setScheme("https");
        engine->get(url, &receiver, SLOT(dataFromHttp(QNetworkReply*)));
        QVERIFY(bench->settle());
        QCOMPARE(receiver.answers.size(), 1);
        QCOMPARE(receiver.answers.first().error, QNetworkReply::SslHandshakeFailedError);
        QVERIFY(receiver.answers.first().body.isEmpty());
    }
};

QTEST_MAIN(TestHttpEngine)
#include "tst_HttpEngine.moc"
