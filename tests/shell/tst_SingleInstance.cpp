/*
 * Tests of the single-instance guard. The first SingleInstance for a key listens on a local socket
 * and reports isSingle. A later one with the same key connects, sends its file arguments as an
 * encoded request, and reports not single, and the first emits gotRequest with that list. Each
 * test runs in a fresh temporary folder made current in init, with message boxes scripted, so
 * answers are queued and the boxes shown are recorded.
 */
#include "shell/SingleInstance.h"
#include "storage/OrvoMessageBox.h"

#include <QApplication>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The socket file the tests look for is named "." followed by this key and "pipe".
const QString key = "Tarv2008";

// A socket file as a crashed run leaves it: bound once, nobody listens.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy cuts the path to the size of sun_path.
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// The start folders of the tests: the test's own one, and one below it
// whose path is too long for a socket address.
void startFolders()
{
    QTest::addColumn<int>("pathLength");
    QTest::newRow("test folder") << 0;
    // A path of 200 characters is longer than sun_path can hold.
    QTest::newRow("200 characters") << 200;
}

QStringList received(QSignalSpy& spy)
{
    // If nothing arrives within three seconds, a marker list is returned, so an expected empty
    // request cannot pass by accident.
    if (spy.isEmpty() && !spy.wait(3000))
        return {"<nothing received>"};
    return spy.takeFirst().at(0).toStringList();
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OrvoMessageBox::reset();
        OrvoMessageBox::setScripted(true);
        dir.reset(new QTemporaryDir);
        QVERIFY(dir->isValid());
        QVERIFY(QDir::setCurrent(dir->path()));
    }

    // Leaves the temporary folder, so it is not the current directory when the next init replaces
    // it.
    void cleanup() { QDir::setCurrent(QDir::homePath()); }

    void laterStartHandsOverItsFilesOnce_data() { startFolders(); }

    void laterStartHandsOverItsFilesOnce()
    {
        QVERIFY(enterStartFolder());
        SingleInstance first(key, {"tarv"});
        QVERIFY(first.isSingle());
        QSignalSpy spy(&first, &SingleInstance::gotRequest);

        SingleInstance later(key, {"tarv", "a", "a", "b"});
        QVERIFY(!later.isSingle());
        // The duplicate "a" is sent only once.
        QCOMPARE(received(spy), QStringList({"a", "b"}));
        QVERIFY(OrvoMessageBox::shown().isEmpty());
        QCOMPARE(later.socketName(), first.socketName());
    }

    void socketFileIsTheUsersOnly_data() { startFolders(); }

    // The socket lies in the start folder while its path fits a socket
    // address, else in the user's runtime folder.
    void socketFileIsTheUsersOnly()
    {
        QFETCH(int, pathLength);
        QVERIFY(enterStartFolder());
        SingleInstance first(key, {"tarv"});
        if (pathLength == 0) {
            QCOMPARE(first.socketName(), QDir(dir->path()).absoluteFilePath(".Tarv2008pipe"));
        } else {
            QCOMPARE(QFileInfo(first.socketName()).path(),
                     QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
            QVERIFY(QFile::encodeName(first.socketName()).size() <
                    int(sizeof(sockaddr_un::sun_path)));
        }
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(first.socketName()).constData(), &status), 0);
        QVERIFY(S_ISSOCK(status.st_mode));
        // Group and other users get no permission bits on the socket.
        QCOMPARE(status.st_mode & 077, mode_t(0));
    }

    void laterStartWithoutFilesAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("runs");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void laterStartWithoutFilesAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, runs);
        SingleInstance first(key, {"tarv"});
        QSignalSpy spy(&first, &SingleInstance::gotRequest);
        OrvoMessageBox::queueAnswer(QMessageBox::StandardButton(answer));

        SingleInstance later(key, {"tarv"});
        QCOMPARE(later.isSingle(), runs);
        // For both answers the first instance still receives an empty request; only the box and
        // isSingle differ.
        QCOMPARE(received(spy), QStringList());

        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
        QCOMPARE(shown.at(0).title, QString("Programmstart"));
        QVERIFY(shown.at(0).text.startsWith("Das Programm <b>Tarv2008</b> scheint"));
        // Buttons are recorded as hexadecimal StandardButton values.
        QCOMPARE(shown.at(0).buttons, QStringList({QString::number(QMessageBox::Yes, 16),
                                                   QString::number(QMessageBox::No, 16)}));
    }

    void crashedRunsSocketFileDoesNotStopRequests()
    {
        QVERIFY(leaveStaleSocket(dir->filePath(".Tarv2008pipe")));
        SingleInstance first(key, {"tarv"});
        QVERIFY(first.isSingle());
        QSignalSpy spy(&first, &SingleInstance::gotRequest);

        SingleInstance later(key, {"tarv", "x"});
        QVERIFY(!later.isSingle());
        // The stale socket file does not block listening, and a later start still hands over.
        QCOMPARE(received(spy), QStringList({"x"}));
    }

    void foreignFileUnderTheNameIsLeftAlone()
    {
        QFile foreign(dir->filePath(".Tarv2008pipe"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("not a socket");
        foreign.close();

        SingleInstance first(key, {"tarv", "x"});
        QVERIFY(first.isSingle());
        QVERIFY(foreign.open(QIODevice::ReadOnly));
        // A plain file under the socket name is neither removed nor overwritten.
        QCOMPARE(foreign.readAll(), QByteArray("not a socket"));
    }

    void messagesFromAPlainClient_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QStringList>("request");
        // Requests use Qt's QStringList stream format, checked byte by byte in
        // messageIsQtsStringListEncoding.
        const QByteArray two = SingleInstance::encodeRequest({"eins", "zwei"});
        QTest::newRow("two names") << two << QStringList({"eins", "zwei"});
        QTest::newRow("empty message") << QByteArray() << QStringList();
        QTest::newRow("count only") << QByteArray::fromHex("00000002") << QStringList();
        // Only names read whole before the data ends are kept: the cut second name drops, and an
        // odd byte length yields nothing.
        QTest::newRow("cut in the second name")
            << two.left(two.size() - 2) << QStringList({"eins"});
        QTest::newRow("odd string length")
            << QByteArray::fromHex("0000000100000003006100") << QStringList();
        // A count far larger than the data present still yields the one whole string.
        QTest::newRow("huge count")
            << QByteArray::fromHex("7fffffff000000020041") << QStringList({"A"});
        QTest::newRow("null string")
            << QByteArray::fromHex("00000001ffffffff") << QStringList({QString()});
    }

    void messagesFromAPlainClient()
    {
        QFETCH(QByteArray, message);
        QFETCH(QStringList, request);
        SingleInstance first(key, {"tarv"});
        QSignalSpy spy(&first, &SingleInstance::gotRequest);

        QLocalSocket client;
        client.connectToServer(first.socketName());
        QVERIFY(client.waitForConnected(1000));
        client.write(message);
        // waitForBytesWritten returns false when there is nothing to write, hence the
        // empty-message exception.
        QVERIFY(client.waitForBytesWritten(1000) || message.isEmpty());
        client.disconnectFromServer();
        QCOMPARE(received(spy), request);
    }

    void messageIsQtsStringListEncoding()
    {
        // A count of 1, then a byte length of 4, then "a" and "b" as big-endian UTF-16.
        QCOMPARE(SingleInstance::encodeRequest({"ab"}).toHex(), QByteArray("00000001000000040061"
                                                                           "0062"));
    }

    void relativeNamesOfExistingFilesBecomeAbsolute()
    {
        QFile existing(dir->filePath("meldung.xml"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        const QStringList files = SingleInstance::requestArguments(
            {"tarv", "meldung.xml", "Meine", "Meldung.xml", "/abs/fehlt.xml", "meldung.xml"});
        // "tarv" is dropped. The relative "meldung.xml" exists, so it becomes absolute, and its
        // repeat then drops. "Meine", the differently cased "Meldung.xml" and the missing absolute
        // path stay as given.
        QCOMPARE(files,
                 QStringList({existing.fileName(), "Meine", "Meldung.xml", "/abs/fehlt.xml"}));
    }

private:
    // Makes a folder below the test's one, whose path is as long as the test
    // data says, the start folder.
    bool enterStartFolder() const
    {
        // QFETCH works here because it is called from a test function whose data row is current.
        QFETCH(int, pathLength);
        if (pathLength == 0)
            return true;
        const QString folder =
            dir->path() + "/" + QString(pathLength - dir->path().size() - 1, 'd');
        return folder.size() == pathLength && QDir().mkpath(folder) && QDir::setCurrent(folder);
    }

    // Each test starts the program from a directory of its own.
    QScopedPointer<QTemporaryDir> dir;
};

QTEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
