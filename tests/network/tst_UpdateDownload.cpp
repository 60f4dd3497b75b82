/*
 * Covers how update packages are downloaded, checked, stored and started. downloadUpdate asks
 * /download.php, then the checksum file, the signature and the package. A package is stored under
 * its version with its .sig only when the checksum file names it and matches its size and CRC, and
 * the signature matches the key set in init; the close timer then starts. At program end,
 * checkInstallUpdate picks the newest stored package that verifies and passes its path to
 * bin/updater, found relative to the current directory. It also removes older, altered and partial
 * files. SigningKeys signs the test packages and supplies the matching public key.
 */
#include "network/HttpEngine.h"
#include "network/HttpUpdateChecker.h"
#include "network/ProgressWindow.h"
#include "network/UpdateNewsDialog.h"
#include "network/crc32.h"
#include "storage/BusyState.h"
#include "storage/OrvoMessageBox.h"
#include "support/EventTimeout.h"
#include "support/NetworkBench.h"
#include "support/SigningKeys.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <sys/stat.h>

namespace {
// The package file name for this platform, confirmed by packageOfThisPlatform.
const QString PACKAGE = "TarvLinux2008_64.tgz";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "missing", so it never equals an empty expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}
} // namespace

class TestUpdateDownload : public QObject
{
    Q_OBJECT

private:
    NetworkBench* bench = nullptr;
    FakeHttpServer* server = nullptr;
    EngineLog* log = nullptr;
    HttpUpdateChecker* checker = nullptr;
    // Signs every package the tests publish or store; init gives its public key to the checker.
    SigningKeys keys;
    QTemporaryDir folder;

    QString updateDir() { return HttpUpdateChecker::downloadDir(); }

    // Publishes a package with its checksum file and signature.
    void publish(const QByteArray& package, const QByteArray& checksumFile,
                 const QByteArray& signature)
    {
        // The counter page answers anything. The test checks only that it is asked first, with the
        // package name.
        server->setRoute("/download.php", 200, "counted");
        server->setRoute("/ARCHIVE/" + PACKAGE, 200, package);
        server->setRoute("/ARCHIVE/" + PACKAGE + ".crc32", 200, checksumFile);
        server->setRoute("/ARCHIVE/" + PACKAGE + ".sig", 200, signature);
    }

    static QByteArray checksumFile(const QString& name, qint64 size, quint32 crc)
    {
        // Three lines: file name, decimal size and CRC in lower-case hex without padding. Each
        // check test spoils exactly one of these fields.
        return QString("%1\n%2\n%3\n").arg(name).arg(size).arg(crc, 0, 16).toUtf8();
    }

    QByteArray package() const
    {
        // 10000 bytes, where byte i is i × 7 cut to a char, so the content is not uniform.
        QByteArray content;
        for (int i = 0; i < 10000; ++i)
            content += char(i * 7);
        return content;
    }

    quint32 crcOf(const QByteArray& content)
    {
        // crc32 takes a path, so the content is written to a file before its CRC is taken.
        const QString path = folder.filePath("crc-source");
        TestFolder::writeFile(path, content);
        return crc32(path);
    }

    // Stored packages of the given versions, each signed unless altered later.
    void storePackages(const QStringList& versions)
    {
        for (const QString& version : versions) {
            const QString path = updateDir() + "TarvLinux2008_64-" + version + ".tgz";
            // The version text is the package content. The signature is made afterwards, so later
            // overwriting a file makes its signature stop matching.
            QVERIFY(TestFolder::writeFile(path, version.toUtf8()));
            QVERIFY(keys.signFile(path));
        }
    }

private slots:
    void init()
    {
        bench = new NetworkBench(1);
        server = bench->server();
        log = bench->log();
        // The download directory is shared across tests, so leftover packages must not feed into
        // the next test.
        QDir(updateDir()).removeRecursively();
        // The key is set before the checker is built, and every downloaded or stored package is
        // checked against it.
        HttpUpdateChecker::setVerificationKey(keys.publicKey());
        checker = new HttpUpdateChecker;
    }

    void cleanup()
    {
        delete checker;
        const QString offHost = bench->offHostAddresses();
        delete bench;
        QVERIFY2(offHost.isEmpty(), qPrintable(offHost));
    }

    void packageOfThisPlatform() { QCOMPARE(HttpUpdateChecker::updateFileName(), PACKAGE); }

    // An empty file and a missing file both give 0, so the result alone cannot tell them apart.
    void crcOfFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("abc") << QByteArray("abc") << true << quint32(0xCA6598D0);
        QTest::newRow("empty") << QByteArray() << true << quint32(0);
        QTest::newRow("missing") << QByteArray() << false << quint32(0);
    }

    void crcOfFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(quint32, crc);
        const QString path = folder.filePath("crc-case");
        QFile::remove(path);
        if (exists)
            QVERIFY(TestFolder::writeFile(path, content));
        QCOMPARE(crc32(path), crc);
    }

    void verifiedPackageIsStoredUnderItsVersion()
    {
        const QByteArray content = package();
        publish(content, checksumFile(PACKAGE, content.size(), crcOf(content)), keys.sign(content));
        // The remark after the version must not appear in the stored name, which uses only 4.4.7.
        checker->downloadUpdate("4.4.7 (remark)");
        // The progress window is taken as the first top-level widget right after the call, before
        // settle, while the download still runs.
        auto* progress = qobject_cast<ProgressWindow*>(QApplication::topLevelWidgets().value(0));
        QVERIFY(bench->settle());
        QCOMPARE(bench->environment().boxes().size(), 1);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("Update"));
        QCOMPARE(box.text, QString("Die nötige Datei wurde erfolgreich heruntergeladen.<br><br><b>"
                                   "Tarv2008 wird jetzt geschlossen, und die Aktualisierung "
                                   "gestartet.</b>"));
        const QString stored = updateDir() + "TarvLinux2008_64-4.4.7.tgz";
        QCOMPARE(readFile(stored), content);
        QCOMPARE(readFile(stored + ".sig"), keys.sign(content));
        // After the download, the file under the plain package name must not be left in the
        // directory.
        QVERIFY(!QFile::exists(updateDir() + PACKAGE));
        QVERIFY(progress && !progress->isVisible());
        auto* close = checker->findChild<QTimer*>("closeTimer");
        QVERIFY(close->isActive());
        QCOMPARE(close->interval(), 5000);
        // Stopped here so the timer cannot close windows during later tests.
        close->stop();
        const QStringList order = {"/download.php", "/ARCHIVE/" + PACKAGE + ".crc32",
                                   "/ARCHIVE/" + PACKAGE + ".sig", "/ARCHIVE/" + PACKAGE};
        QStringList asked;
        for (const FakeHttpServer::Request& request : server->requests())
            asked << request.path();
        // The checksum file and the signature are fetched before the package itself.
        QCOMPARE(asked, order);
        QCOMPARE(server->requests().first().query(), "file=" + PACKAGE);
    }

    // The time may be up while the program waits for its own work (a save
    // waiting for a picture): the windows close once after the wait.
    void theWindowsCloseForTheUpdateAfterAWait()
    {
        QWidget window;
        window.show();
        auto* close = checker->findChild<QTimer*>("closeTimer");
        bool openInTheWait = false;
        {
            // The wait is active while the close timer fires. The window must stay open until the
            // wait ends.
            BusyState::Wait wait("Speichern", "Das Bild wird gelesen …");
            // Interval 0 makes the timer fire at the first event processing inside the wait.
            close->start(0);
            // until processes events until the timer has fired, which it shows by no longer being
            // active.
            QVERIFY(wait.until([close] { return !close->isActive(); }));
            QCoreApplication::processEvents();
            openInTheWait = window.isVisible();
        }
        QVERIFY(openInTheWait);
        // Only once the wait has ended do the windows close, so visibility is polled up to
        // eventTimeoutMs.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    }

    // Each row spoils exactly one check: the name in the checksum file, the size by 1, the lowest
    // CRC bit, or a signature from a separately built key pair. Every row must end with the same
    // warning and nothing stored. The "invalid/wrong CRC file" log line appears only for the
    // foreign name.
    void packageFailingItsChecksIsNeverStored_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<int>("sizeOffset");
        QTest::addColumn<quint32>("crcFlip");
        QTest::addColumn<bool>("foreignSignature");
        QTest::newRow("another package") << QString("Tarv.dmg") << 0 << 0u << false;
        QTest::newRow("wrong size") << PACKAGE << 1 << 0u << false;
        QTest::newRow("wrong CRC") << PACKAGE << 0 << 1u << false;
        QTest::newRow("foreign signature") << PACKAGE << 0 << 0u << true;
    }

    void packageFailingItsChecksIsNeverStored()
    {
        QFETCH(QString, named);
        QFETCH(int, sizeOffset);
        QFETCH(quint32, crcFlip);
        QFETCH(bool, foreignSignature);
        const QByteArray content = package();
        const QByteArray signature =
            foreignSignature ? SigningKeys().sign(content) : keys.sign(content);
        publish(content, checksumFile(named, content.size() + sizeOffset, crcOf(content) ^ crcFlip),
                signature);
        checker->downloadUpdate("4.4.7");
        QVERIFY(bench->settle());
        QCOMPARE(bench->environment().boxes().size(), 1);
        const OrvoMessageBox::Shown box = bench->environment().boxes().first();
        QCOMPARE(box.title, QString("Download"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(
            box.text,
            QString("Beim Herunterladen der benötigten Updatedatei ist ein Fehler aufgetreten."));
        QCOMPARE(log->contains("invalid/wrong CRC file"), named != PACKAGE);
        // Not even a partial file or one under the plain package name may remain after a failed
        // check.
        QCOMPARE(QDir(updateDir()).entryList(QDir::Files), QStringList());
        // A rejected package must not start the countdown that closes the program.
        QVERIFY(!checker->findChild<QTimer*>("closeTimer")->isActive());
    }

    void failedDownloadClosesTheProgressAndTellsTheUser()
    {
        // The checksum file and signature stay empty because the package request itself fails with
        // 404 below.
        publish(package(), "", "");
        server->setRoute("/ARCHIVE/" + PACKAGE, 404, "");
        checker->downloadUpdate("4.4.7");
        QVERIFY(bench->settle());
        QCOMPARE(bench->environment().boxes().size(), 1);
        QVERIFY(bench->environment().boxes().first().text.startsWith(
            "<b>Das Herunterladen der benötigten Updatedatei ist fehlgeschlagen.</b><br><br>"));
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ProgressWindow*>(window) || !window->isVisible());
    }

    // Each row lists the stored versions, the one overwritten after signing, the one expected to
    // start, and the versions whose package and .sig remain. Newest of four starts 4.4.8 and
    // removes 4.4.5. "4.4.10" beats "4.4.9" as numbers. An altered newest package is removed and
    // 4.4.7 starts. "4.4.9x" is skipped and left in place. A single altered package starts nothing
    // and is removed.
    void programEndStartsTheNewestVerifiedPackage_data()
    {
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<QString>("altered");
        QTest::addColumn<QString>("started");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("newest of four")
            << QStringList{"4.4.5", "4.4.6", "4.4.7", "4.4.8"} << QString() << "4.4.8"
            << QStringList{"4.4.6", "4.4.7", "4.4.8"};
        QTest::newRow("numbers, not texts") << QStringList{"4.4.9", "4.4.10"} << QString()
                                            << "4.4.10" << QStringList{"4.4.10", "4.4.9"};
        QTest::newRow("altered newest") << QStringList{"4.4.7", "4.4.8"} << "4.4.8"
                                        << "4.4.7" << QStringList{"4.4.7"};
        QTest::newRow("not a version number") << QStringList{"4.4.7", "4.4.9x"} << QString()
                                              << "4.4.7" << QStringList{"4.4.7", "4.4.9x"};
        QTest::newRow("only altered")
            << QStringList{"4.4.8"} << "4.4.8" << QString() << QStringList();
    }

    void programEndStartsTheNewestVerifiedPackage()
    {
        QFETCH(QStringList, versions);
        QFETCH(QString, altered);
        QFETCH(QString, started);
        QFETCH(QStringList, left);
        storePackages(versions);
        if (!altered.isEmpty())
            QVERIFY(TestFolder::writeFile(updateDir() + "TarvLinux2008_64-" + altered + ".tgz",
                                          "altered"));
        // A partial download and a file under the plain name are also present. Only the
        // plain-named file is expected to survive.
        QVERIFY(TestFolder::writeFile(updateDir() + "TarvLinux2008_64-4.4.9.tgz.part", "part"));
        QVERIFY(TestFolder::writeFile(updateDir() + PACKAGE, "plain name"));

        QTemporaryDir programDir;
        // A pipe: reading it waits until the updater has written its argument.
        const QString output = programDir.filePath("updater-argument");
        QCOMPARE(mkfifo(QFile::encodeName(output).constData(), 0600), 0);
        QVERIFY(QDir(programDir.path()).mkpath("bin"));
        const QString updater = programDir.filePath("bin/updater");
        // The script writes its first argument, the chosen package path, into the pipe.
        QVERIFY(TestFolder::writeFile(
            updater, QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(output).toUtf8()));
        // Owner execute permission is needed for the script to be run.
        QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString workingDir = QDir::currentPath();
        // The updater is found as bin/updater relative to the current directory, so the program
        // directory is made current only around the call. It is then restored for the rest of the
        // process.
        QDir::setCurrent(programDir.path());
        HttpUpdateChecker::checkInstallUpdate();
        QDir::setCurrent(workingDir);

        // The package chosen is the one started, and only a chosen one is.
        const QString chosen =
            started.isEmpty() ? QString() : "TarvLinux2008_64-" + started + ".tgz";
        // The log line is written even when nothing is chosen, then with an empty name after the
        // prefix.
        QVERIFY(log->lines().contains("new version found " + chosen));
        if (!started.isEmpty())
            QCOMPARE(QString::fromUtf8(readFile(output)), updateDir() + chosen);
        QStringList expected{PACKAGE};
        for (const QString& version : left)
            expected << "TarvLinux2008_64-" + version + ".tgz"
                     << "TarvLinux2008_64-" + version + ".tgz.sig";
        // Sorted because entryList is asked for QDir::Name order; the comparison covers only file
        // names.
        expected.sort();
        QCOMPARE(QDir(updateDir()).entryList(QDir::Files, QDir::Name), expected);
    }

    void newsDialogOffersTheDownload()
    {
        UpdateNewsDialog dialog("4.4.7", "<h3>Neu</h3><ul><li>Kalender</li></ul>", true,
                                server->url("/tarv.php"));
        dialog.resize(dialog.sizeHint());
        // The dialog and the progress window are saved as pictures in the temp folder so their
        // look can be inspected.
        dialog.grab().save(QDir::temp().filePath("update-news.png"));
        ProgressWindow progress;
        progress.setSize(100);
        progress.setCurrent(40);
        progress.grab().save(QDir::temp().filePath("update-progress.png"));
        QCOMPARE(progress.findChild<QProgressBar*>()->value(), 40);
        // A size of 0 sets the bar's maximum to 0, which QProgressBar shows as a busy indicator
        // when the size is unknown.
        progress.setSize(0);
        QCOMPARE(progress.findChild<QProgressBar*>()->maximum(), 0);
    }
};

QTEST_MAIN(TestUpdateDownload)
#include "tst_UpdateDownload.moc"
