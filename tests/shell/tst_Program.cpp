#include "shell/SingleInstance.h"
#include "support/EventTimeout.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(contents) == contents.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void laterStartHandsOverAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("request");
        QTest::newRow("two names")
            << QStringList{"x", "y", "x"} << QStringList{"<dir>/x", "<dir>/y"};
        QTest::newRow("existing file")
            << QStringList{"meldung.xml"} << QStringList{"<dir>/meldung.xml"};
        QTest::newRow("a file in a folder below, not there")
            << QStringList{"dateien/x.xml"} << QStringList{"<dir>/dateien/x.xml"};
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
        QVERIFY(running.waitForNewConnection(eventTimeoutMs));
        QLocalSocket* socket = running.nextPendingConnection();
        // The later start writes its request and ends, which closes the
        // connection.
        QByteArray message;
        while (socket->state() == QLocalSocket::ConnectedState &&
               socket->waitForReadyRead(eventTimeoutMs))
            message += socket->readAll();
        message += socket->readAll();

        QVERIFY(later.waitForFinished(eventTimeoutMs));
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 1);
        QCOMPARE(SingleInstance::decodeRequest(message).replaceInStrings("<dir>", dir.path()),
                 request.replaceInStrings("<dir>", dir.path()));
        QCOMPARE(QDir(dir.filePath("tmp")).entryList(QDir::Files), QStringList());
    }

    // A registration database that has been in use: a club and every
    // one-time step done, so that the start-up checks ask nothing.
    // Another program (a viewer, a sync tool) may have switched the file to
    // another journal mode, which SQLite keeps in the file.
    static bool seedDatabase(const QString& path, const QString& version,
                             const QString& journalMode)
    {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        MeldeListeDB db;
        if (!db.open(path) || !db.sql("PRAGMA journal_mode = " + journalMode + ";"))
            return false;
        TestEnvironment environment(QDate(), &db);
        Club club;
        club.Name("RV Heim");
        OrvoProps* props = OrvoProps::instance();
        return db.insertClub(club) > 0 && props->setInt("newLizense", 1) &&
               props->setInt("Einrad2012", 1) && props->setInt("Startgemeinschaften", 1) &&
               props->setText("Reglement", version);
    }

    // The program beside a German folder of its own, whose ruleset is valid
    // this year, in a home where the language is already chosen and the
    // database has been in use, with the update check due and pointed at a
    // server of the test's own: its request shows that the start-up checks
    // ran through to their last step, no box waiting. At its end the program
    // closes the file, which leaves nothing beside it in any journal mode.
    void aStartWithAStoredLanguageShowsTheWindowAndEndsOnSIGTERM_data()
    {
        QTest::addColumn<QString>("journalMode");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log") << "WAL";
    }

    void aStartWithAStoredLanguageShowsTheWindowAndEndsOnSIGTERM()
    {
        QFETCH(QString, journalMode);
        QTcpServer updateServer;
        QVERIFY(updateServer.listen(QHostAddress::LocalHost));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath("program/tarv");
        QVERIFY(QDir().mkpath(dir.filePath("program/DE")));
        QVERIFY(QFile::copy(PROGRAM_DIR "/tarv", program));
        const QString version = QString("01.01.%1").arg(QDate::currentDate().year());
        QVERIFY(RulesetFile::build(
            dir.filePath("program/DE/Reglement.ldb"), "shell_reglement.sql",
            QString("INSERT INTO Descriptor VALUES (640925, '%1', '', '');").arg(version)));
        QVERIFY(writeFile(dir.filePath("home/.config/Tarv_Tolme/Tarv2008.conf"),
                          QString("[General]\nLANGUAGE=DE\nlastUpdateCheck=1\n"
                                  "versionURL=http://127.0.0.1:%1/packageVersion.php\n")
                              .arg(updateServer.serverPort())
                              .toUtf8()));
        QVERIFY(seedDatabase(dir.filePath("home/Dirudazi/.private/TarvMelde.ldb"), version,
                             journalMode));
        QVERIFY(QDir().mkpath(dir.filePath("tmp")));

        QProcess tarv;
        tarv.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", dir.filePath("home"));
        environment.insert("XDG_CONFIG_HOME", dir.filePath("home/.config"));
        environment.insert("TMPDIR", dir.filePath("tmp"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        tarv.setProcessEnvironment(environment);
        tarv.start(program, QStringList());
        QVERIFY(tarv.waitForStarted(eventTimeoutMs));
        QVERIFY(updateServer.waitForNewConnection(eventTimeoutMs));
        // The guard listens before the window is built.
        QVERIFY(QFile::exists(dir.filePath(".Tarv2008pipe")));
        QCOMPARE(tarv.state(), QProcess::Running);
        ::kill(pid_t(tarv.processId()), SIGTERM);
        QVERIFY(tarv.waitForFinished(eventTimeoutMs));
        QCOMPARE(tarv.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarv.exitCode(), 0);
        // The log is written out at the end at the latest.
        const QByteArray log = readFile(dir.filePath("tmp/tarv.log"));
        QVERIFY(log.contains("setLanguage= \"DE\""));
        QVERIFY(log.contains("height: hint="));
        QVERIFY(log.contains("check normal ..."));
        QCOMPARE(QDir(dir.filePath("home/Dirudazi/.private")).entryList(QDir::Files),
                 QStringList{"TarvMelde.ldb"});
    }
};

QTEST_MAIN(TestProgram)
#include "tst_Program.moc"
