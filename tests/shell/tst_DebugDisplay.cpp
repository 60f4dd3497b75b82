/*
 * Tests setupDebugDisplay, which replaces Qt's message output with a log named after the
 * application in the temporary folder. init removes any old log and records the handler active
 * before each test. Every test calls setupDebugDisplay, logs, reinstalls that handler and then
 * reads the log. The checks cover a fresh owner-only log, debug lines held back until a warning,
 * the level names written, a symbolic link at the log path left alone, and whole, unrepeated lines
 * from many threads.
 */
#include "shell/DebugDisplay.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <vector>

class TestDebugDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        logPath = QDir::tempPath() + "/" + QCoreApplication::applicationName() + ".log";
        QFile::remove(logPath);
        // Installing null returns the current handler; installing it again at once leaves it
        // active while keeping it for restoring.
        testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(testHandler);
    }

    // Restores the recorded handler even when a test failed before doing so itself.
    void cleanup() { qInstallMessageHandler(testHandler); }

    void logIsRewrittenAndTheOwnersOnly()
    {
        QFile earlier(logPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
        // A world-readable earlier log with old text: the new run must replace both the text and
        // the permissions.
        earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        earlier.close();

        setupDebugDisplay();
        qWarning("new run");
        qInstallMessageHandler(testHandler);

        const QByteArray log = contents();
        QVERIFY(!log.contains("earlier run"));
        QVERIFY(log.contains("new run"));
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(logPath).constData(), &status), 0);
        // Only owner read and write, 0600, may remain.
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
    }

    void debugLinesWaitForAWarning()
    {
        setupDebugDisplay();
        qDebug("erste");
        qDebug("zweite");
        const QByteArray beforeWarning = contents();
        qWarning("Achtung");
        qInstallMessageHandler(testHandler);

        // Nothing is written before the warning, and then the two debug lines come first.
        QCOMPARE(beforeWarning, QByteArray());
        const QList<QByteArray> lines = contents().split('\n');
        // Three lines each end in a newline, so splitting gives four parts, the last empty.
        QCOMPARE(lines.size(), 4);
        const QRegularExpression format("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d (Debug|Warning) ");
        QVERIFY(format.match(QString(lines.at(0))).hasMatch());
        QVERIFY(lines.at(0).endsWith(" Debug erste"));
        QVERIFY(lines.at(1).endsWith(" Debug zweite"));
        QVERIFY(lines.at(2).endsWith(" Warning Achtung"));
        QCOMPARE(lines.at(3), QByteArray());
    }

    void levelsAndPlaceholdersAsWritten()
    {
        setupDebugDisplay();
        // %s takes "%1 %2", which must appear literally in the log rather than be treated as
        // placeholders.
        qCritical("kaputt %s", "%1 %2");
        qInfo("info");
        qWarning("ende");
        qInstallMessageHandler(testHandler);

        const QByteArray log = contents();
        QVERIFY(log.contains(" Critical kaputt %1 %2\n"));
        QVERIFY(log.contains(" Assert info\n"));
    }

    void symbolicLinkIsNotFollowed()
    {
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("wichtig.txt");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("wichtig");
        file.close();
        // The log path is made a link to a file elsewhere; after a warning the target keeps its
        // contents and the link stays a link.
        QVERIFY(QFile::link(target, logPath));

        setupDebugDisplay();
        qWarning("in den Link");
        qInstallMessageHandler(testHandler);

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("wichtig"));
        QVERIFY(QFileInfo(logPath).isSymLink());
    }

    // Worker threads log while others do: the decoder's lines and the
    // warnings of Qt's image readers.
    void linesFromManyThreadsArriveWholeAndOnce()
    {
        // 8 threads of 20000 lines, each hundredth a warning, so warnings arrive while other
        // threads are still logging debug lines.
        const int threads = 8;
        const int linesEach = 20000;
        setupDebugDisplay();
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back(QThread::create([t] {
                for (int n = 0; n < linesEach; ++n) {
                    if (n % 100 == 0)
                        qWarning("Faden %d Zeile %d Ende", t, n);
                    else
                        qDebug("Faden %d Zeile %d Ende", t, n);
                }
            }));
        }
        for (const auto& worker : workers)
            worker->start();
        for (const auto& worker : workers)
            worker->wait();
        qWarning("fertig");
        qInstallMessageHandler(testHandler);

        QList<QByteArray> lines = contents().split('\n');
        // The log ends in a newline, so the last split part is empty and the one before it is the
        // final warning.
        QCOMPARE(lines.takeLast(), QByteArray());
        QVERIFY(lines.takeLast().endsWith(" Warning fertig"));
        const QRegularExpression format(
            "^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d (Debug|Warning) Faden (\\d) Zeile (\\d+) Ende$");
        std::vector<int> seen(threads * linesEach, 0);
        for (const QByteArray& line : lines) {
            const QRegularExpressionMatch match = format.match(QString(line));
            QVERIFY2(match.hasMatch(), line.constData());
            ++seen.at(match.captured(2).toInt() * linesEach + match.captured(3).toInt());
        }
        QCOMPARE(lines.size(), threads * linesEach);
        // All 160000 lines must appear exactly once.
        QVERIFY(std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; }));
    }

private:
    QByteArray contents() const
    {
        QFile log(logPath);
        // A missing log reads as "<no log>", so checks on its contents fail visibly.
        if (!log.open(QIODevice::ReadOnly))
            return "<no log>";
        return log.readAll();
    }

    QString logPath;
    // The handler that was active before the test.
    QtMessageHandler testHandler = nullptr;
};

QTEST_MAIN(TestDebugDisplay)
#include "tst_DebugDisplay.moc"
