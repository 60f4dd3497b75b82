#include "shell/SingleInstance.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void laterStartHandsOverAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("request");
        QTest::newRow("two names") << QStringList{"x", "y", "x"} << QStringList{"x", "y"};
        QTest::newRow("existing file")
            << QStringList{"meldung.xml"} << QStringList{"<dir>/meldung.xml"};
    }

    void laterStartHandsOverAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, request);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("tmp"));
        QFile existing(dir.filePath("meldung.xml"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QLocalServer running;
        QVERIFY(running.listen(dir.filePath(".Tarv2008pipe")));

        QProcess later;
        later.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", dir.filePath("tmp"));
        later.setProcessEnvironment(environment);
        later.start(PROGRAM_DIR "/tarv", arguments);
        QVERIFY(running.waitForNewConnection(5000));
        QLocalSocket* socket = running.nextPendingConnection();
        QByteArray message;
        while (socket->waitForReadyRead(2000))
            message += socket->readAll();
        message += socket->readAll();

        QVERIFY(later.waitForFinished(5000));
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 1);
        QCOMPARE(SingleInstance::decodeRequest(message).replaceInStrings("<dir>", dir.path()),
                 request.replaceInStrings("<dir>", dir.path()));
        QCOMPARE(QDir(dir.filePath("tmp")).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestProgram)
#include "tst_Program.moc"
