/*
 * Asks a version URL whether a newer release exists, shows its release news and downloads the
 * platform's package together with its checksum and signature. After checking the package, it
 * stores it under a versioned name; checkInstallUpdate later starts the newest stored package
 * whose signature still verifies. QSettings holds the schedule: lastUpdateCheck is 0 before the
 * user was asked, -1 after a refusal, and otherwise the epoch seconds of the last check.
 * updateFails counts silent failures, and lastUpdateVersion is the version the user dismissed. The
 * replies run requestVersion, dataFromHttp, requestNews, versionTextFromHttp, downloadUpdate,
 * crcFromHttp and httpDownloadFinished in that order.
 */
#include "network/HttpUpdateChecker.h"

#include "network/HttpEngine.h"
#include "network/NetworkSettings.h"
#include "network/PackageSignature.h"
#include "network/ProgressWindow.h"
#include "network/UpdateNewsDialog.h"
#include "network/VersionNumber.h"
#include "network/WebLink.h"
#include "network/crc32.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <optional>

// Caches the platform code. Zero means not yet known; on a build with no matching branch
// buildPlatform also gives 0, so it is worked out again on each call and platform() finds no
// entry.
int HttpUpdateChecker::m_overloadedOS = 0;

namespace {
// Seven days of 86400 seconds.
const qint64 WEEK = 604800;
// Six days of 86400 seconds. A failed check is stored this much in the past, so the one-week test
// passes again one day later.
const qint64 SIX_DAYS = 518400;
const int CLOSE_DELAY_MS = 5000;

struct Platform
{
    int code;
    const char* osName;
    const char* packageFile;
};

// Maps a platform code to the OS name sent with the version query and to the package file name. An
// empty file name leaves updateFileName empty, and downloadUpdate then warns instead of
// downloading.
const Platform platforms[] = {
    {1, "Linux", "TarvLinux2008.tgz"},
    {2, "Linux", "TarvLinux2008_64.tgz"},
    {3, "Windows", "TarvInstall2008.exe"},
    {4, "Windows", ""},
    {5, "OSX", "Tarv.dmg"},
    {6, "Raspbian", ""},
    {7, "Android", "Tarvx86-signed.apk"},
    {8, "Android", "TarvArmv7-signed.apk"},
    {9, "Android", "TarvArmv7-signed.apk"},
};

const Platform* platform(int code)
{
    for (const Platform& entry : platforms) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

int buildPlatform()
{
#if defined(Q_OS_MACOS)
    return 5;
#elif defined(Q_OS_ANDROID)
    // An x86 build architecture gives 7; any other Android architecture gives 8.
    return QSysInfo::buildCpuArchitecture().startsWith("x86") ? 7 : 8;
#elif defined(Q_OS_WIN)
    return 3;
#elif defined(Q_OS_LINUX)
    return QSysInfo::WordSize == 64 ? 2 : 1;
#else
    return 0;
#endif
}

// Only this one application name has a package. Any other name makes updateFileName empty and
// sends an empty package parameter.
QString packageNameOf(const QString& applicationName)
{
    return applicationName == "Tarv2008" ? QString("Tarv") : QString();
}

// Cuts the data at the first NUL byte; data without one comes back whole.
QByteArray upToZero(const QByteArray& data)
{
    const int zero = data.indexOf('\0');
    return zero < 0 ? data : data.left(zero);
}

qint64 nowInSeconds()
{
    return OrvoClock::now().toSecsSinceEpoch();
}

// Stays unset until setVerificationKey is called, then holds that key for the rest of the process.
std::optional<QByteArray>& keyOverride()
{
    static std::optional<QByteArray> key;
    return key;
}
} // namespace

HttpUpdateChecker::HttpUpdateChecker(QObject* parent)
    : QObject(parent), m_closeTimer(new QTimer(this))
{
    m_closeTimer->setObjectName("closeTimer");
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(CLOSE_DELAY_MS);
    // The windows do not close under the program's own work (a save waiting
    // for a picture), but once after it.
    connect(m_closeTimer, &QTimer::timeout, this,
            [this] { BusyState::whenIdle(this, &QApplication::closeAllWindows); });
    // The engine reports progress for every download, so the slot filters by target path.
    connect(HttpEngine::instance(), &HttpEngine::downloadProgress, this,
            &HttpUpdateChecker::downloadProgress);
}

HttpUpdateChecker::~HttpUpdateChecker()
{
    // The progress window is created lazily without a parent, so this object deletes it.
    delete m_progress;
}

bool HttpUpdateChecker::isActive() const
{
    // A refusal (-1) and a question never answered (0) both count as inactive; 1 and every stored
    // timestamp count as active.
    return QSettings().value("lastUpdateCheck", 0).toLongLong() > 0;
}

int HttpUpdateChecker::getOS()
{
    if (m_overloadedOS == 0) {
        m_overloadedOS = buildPlatform();
        qDebug("OS=%d", m_overloadedOS);
    }
    return m_overloadedOS;
}

QString HttpUpdateChecker::getNewsURL()
{
    return NetworkSettings::newsPageUrl();
}

QString HttpUpdateChecker::packageName() const
{
    return packageNameOf(QCoreApplication::applicationName());
}

QString HttpUpdateChecker::runningVersion()
{
    return QCoreApplication::applicationVersion();
}

QString HttpUpdateChecker::withChosenScheme(const QString& address) const
{
    QString chosen = address;
    if (m_useHttps)
        chosen.replace("http:", "https:");
    return chosen;
}

void HttpUpdateChecker::check()
{
    qDebug("check normal ...");
    const qint64 last = QSettings().value("lastUpdateCheck", 0).toLongLong();
    if (last == 0) {
        dialog();
        return;
    }
    // The user refused, so no check runs until the setting changes.
    if (last < 0)
        return;
    // A stored 1 (just agreed) is always more than a week old, so the first check runs at once.
    if (nowInSeconds() - last >= WEEK) {
        m_verbose = false;
        requestVersion();
    }
}

void HttpUpdateChecker::dialog()
{
    const auto answer = OrvoMessageBox::ask(
        nullptr, QMessageBox::Question, "updates",
        tr("Die Software bietet die Möglichkeit, regelmäßig auf Aktualisierungen zu "
           "prüfen.<br><br>Möchten Sie die automatische Prüfung aktivieren?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // A question closed by a termination signal was answered by nobody: it
    // comes again at the next start.
    if (ProgramEnd::isAsked())
        return;
    // A No writes -1, which makes check() return at once on every later start.
    QSettings settings;
    if (answer != QMessageBox::Yes) {
        settings.setValue("lastUpdateCheck", -1);
        return;
    }
    settings.setValue("lastUpdateCheck", 1);
    settings.setValue("lastUpdateVersion", "none");
    // With lastUpdateCheck set to 1, this call goes straight to requestVersion.
    check();
}

void HttpUpdateChecker::checkVerbose()
{
    qDebug("check verbose ...");
    m_verbose = true;
    // Runs regardless of the weekly schedule, and every outcome is reported to the user.
    requestVersion();
}

void HttpUpdateChecker::requestVersion()
{
    qDebug("requestVersion ...");
    const Platform* entry = platform(getOS());
    const QString url = withChosenScheme(NetworkSettings::versionUrl()) +
                        "?package=" + packageName() + "&os=" + (entry ? entry->osName : "");
    // Cleared so that a version from an earlier reply cannot reach the news or the download after
    // this one fails.
    m_newestVersion.clear();
    HttpEngine::instance()->get(QUrl(url), this, SLOT(dataFromHttp(QNetworkReply*)));
}

QString HttpUpdateChecker::versionFromReply(QNetworkReply* reply)
{
    static const QRegularExpression number("\\d+\\.\\d+");
    while (!reply->atEnd()) {
        const QString line = QString::fromUtf8(reply->readLine());
        const QRegularExpressionMatch match = number.match(line);
        // Accepts the first line whose "digits.digits" run starts at column 0 or 1 and keeps
        // everything from it. " 3.12 beta" gives "3.12 beta", while "Version 3.12" is skipped.
        if (match.hasMatch() && match.capturedStart() <= 1)
            return line.mid(match.capturedStart()).simplified();
    }
    return QString();
}

void HttpUpdateChecker::dataFromHttp(QNetworkReply* reply)
{
    if (!reply)
        return;
    bool success = false;
    if (reply->error() == QNetworkReply::NoError) {
        const QString version = versionFromReply(reply);
        success = !version.isEmpty();
        if (!success)
            qDebug("no version found");
        else
            m_newestVersion = version;
    }
    if (success && VersionNumber::compare(runningVersion(), m_newestVersion) < 0) {
        // Later addresses for news and download follow the scheme that answered successfully.
        m_useHttps = reply->url().scheme().compare("https", Qt::CaseInsensitive) == 0;
        const QString dismissed = QSettings().value("lastUpdateVersion").toString();
        // A silent check shows no news for the version the user dismissed; a verbose check always
        // shows it.
        if (m_verbose || VersionNumber::compare(m_newestVersion, dismissed) != 0)
            requestNews();
    } else if (success && m_verbose) {
        OrvoMessageBox::ask(nullptr, QMessageBox::Information, "updates",
                            tr("Es steht keine neuere Version zur Verfügung. Die Software ist "
                               "auf dem aktuellen Stand."));
    }
    bool followUp = false;
    // A failed plain-http request is tried once more over https. That https reply finds no http
    // scheme and is not retried.
    if (!success && reply->url().scheme().compare("http", Qt::CaseInsensitive) == 0) {
        QUrl secure = reply->url();
        secure.setScheme("https");
        HttpEngine::instance()->get(secure, this, SLOT(dataFromHttp(QNetworkReply*)));
        followUp = true;
    }
    bookkeeping(success, followUp);
}

void HttpUpdateChecker::bookkeeping(bool success, bool followUpQueued)
{
    QSettings settings;
    const qint64 now = nowInSeconds();
    const int fails = settings.value("updateFails", 0).toInt();
    // Success clears the failure count and starts a new week.
    if (success) {
        settings.setValue("updateFails", 0);
        settings.setValue("lastUpdateCheck", now);
    } else if (!followUpQueued && (m_verbose || fails > 10)) {
        // A plain request that is tried again over https tells the user
        // nothing yet: the https try reports, so that one check shows one box.
        updateFailed();
        settings.setValue("updateFails", 0);
        settings.setValue("lastUpdateCheck", now);
    } else {
        settings.setValue("updateFails", fails + 1);
        // Each unreported failure adds one and moves the next check one day ahead. Once more than
        // ten are counted, the next failed check with no retry queued shows the failure box and
        // resets the count.
        settings.setValue("lastUpdateCheck", now - SIX_DAYS);
    }
}

void HttpUpdateChecker::updateFailed()
{
    const QString page = getNewsURL();
    OrvoMessageBox::ask(nullptr, QMessageBox::Information, "updates",
                        tr("Die Prüfung auf Aktualisierungen ist mehrfach "
                           "fehlgeschlagen.<br><br>Informationen zu aktuellen updates finden Sie "
                           "unter:<br>%1")
                            .arg(WebLink::anchor(page, page)),
                        QMessageBox::Ok, QMessageBox::Ok);
}

QString HttpUpdateChecker::newsLanguage()
{
    // Each key defaults to "DE", so an unset LANGUAGE already gives DE. Only when both keys hold
    // other values, such as "FR", is the result empty and no LANG parameter is sent.
    for (const char* key : {"LANGUAGE", "FBS_LANGUAGE"}) {
        const QString language = OrvoProps::instance()->getText(key, "DE").toUpper();
        if (language == "DE" || language == "GB")
            return language;
    }
    return QString();
}

void HttpUpdateChecker::requestNews()
{
    QString url = NetworkSettings::releaseNewsUrl() + "?package=" + packageName() +
                  "&release=" + runningVersion();
    const QString language = newsLanguage();
    if (!language.isEmpty())
        url += "&LANG=" + language;
    // Unlike the version and download addresses, the news address is not passed through
    // withChosenScheme.
    HttpEngine::instance()->get(QUrl(url), this, SLOT(versionTextFromHttp(QNetworkReply*)));
}

void HttpUpdateChecker::versionTextFromHttp(QNetworkReply* reply)
{
    QString news;
    if (reply && reply->error() == QNetworkReply::NoError) {
        news = QString::fromUtf8(upToZero(reply->readAll()));
    } else {
        news = "<b>faile</b> to get version info";
        for (int list = 0; list < 4; ++list)
            news += "<ul>" + QString("<li>ersten</li>").repeated(4) + "</ul>";
    }
    UpdateNewsDialog newsDialog(m_newestVersion, news, m_offerDownload, getNewsURL());
    // The dialog is modal; the download starts only when it is accepted.
    if (newsDialog.exec() == QDialog::Accepted) {
        qDebug().noquote() << "downloadUpdate" << m_newestVersion;
        downloadUpdate(m_newestVersion);
    }
    if (newsDialog.dontInformAgain())
        QSettings().setValue("lastUpdateVersion", m_newestVersion);
}

// ---- download, integrity check and installation ----

QString HttpUpdateChecker::downloadDir()
{
    // The folder is created on every call, so callers can write into it at once.
    const QString dir = QDir::homePath() + "/Dirudazi/update/";
    QDir().mkpath(dir);
    return dir;
}

QString HttpUpdateChecker::updateFileName()
{
    // Both conditions must hold: a known application name and a table entry with a non-empty file
    // name.
    if (packageNameOf(QCoreApplication::applicationName()).isEmpty())
        return QString();
    const Platform* entry = platform(getOS());
    return entry ? QString(entry->packageFile) : QString();
}

void HttpUpdateChecker::setVerificationKey(const QByteArray& publicKey)
{
    keyOverride() = publicKey;
}

QByteArray HttpUpdateChecker::verificationKey()
{
    // A key set by setVerificationKey replaces the built-in key for both the download check and
    // the install check.
    return keyOverride() ? *keyOverride() : PackageSignature::builtInKey();
}

void HttpUpdateChecker::downloadUpdate(const QString& version)
{
    const QString file = updateFileName();
    if (file.isEmpty()) {
        OrvoMessageBox::ask(nullptr, QMessageBox::Warning, "Update",
                            tr("Für dieses Betriebssystem ist keine Update bekannt."));
        return;
    }
    // Only the leading version number goes into the stored name. A version with none stops the
    // update with only a debug line.
    m_downloadVersion = VersionNumber::leading(version);
    if (m_downloadVersion.isEmpty()) {
        qDebug().noquote() << "no version number in" << version;
        return;
    }
    if (!m_progress)
        m_progress = new ProgressWindow;
    m_progress->setSize(0);
    m_progress->show();
    // These values can never match a real file, because no size equals -1. A missing or unreadable
    // CRC file therefore makes checkDownloadedFile reject the package.
    m_expectedSize = -1;
    m_expectedChecksum = 0;
    m_targetPath = downloadDir() + file;

    HttpEngine* engine = HttpEngine::instance();
    const QString base = withChosenScheme(NetworkSettings::updateBaseUrl()) + file;
    // The engine sends its queue one request at a time in this order. The CRC reply therefore sets
    // size and checksum, and the signature file is on disk, before httpDownloadFinished checks the
    // package. The first request's reply goes to no receiver.
    engine->get(QUrl(withChosenScheme(NetworkSettings::downloadUrl()) + file), nullptr, nullptr);
    engine->get(QUrl(base + ".crc32"), this, SLOT(crcFromHttp(QNetworkReply*)));
    engine->download(QUrl(PackageSignature::signatureFile(base)),
                     PackageSignature::signatureFile(m_targetPath), nullptr, nullptr);
    engine->download(QUrl(base), m_targetPath, this, SLOT(httpDownloadFinished(QNetworkReply*)));
}

void HttpUpdateChecker::crcFromHttp(QNetworkReply* reply)
{
    qDebug("crcFromHttp");
    if (!reply || reply->error() != QNetworkReply::NoError)
        return;
    // The expected layout is the file name, the size in decimal and the checksum in hex, one per
    // line. "pkg.tgz", "1048576", "1a2b3c4d" gives a size of 1048576 and a checksum of 0x1a2b3c4d.
    const QList<QByteArray> lines = upToZero(reply->readAll()).split('\n');
    const QString name = QString::fromUtf8(lines.value(0)).trimmed();
    // A name for another platform's package is ignored, so -1 and 0 remain and the download is
    // later rejected.
    if (name.isEmpty() || name != updateFileName()) {
        qDebug().noquote() << "invalid/wrong CRC file" << name;
        return;
    }
    bool sizeRead = false;
    bool checksumRead = false;
    const qint64 size = lines.value(1).trimmed().toLongLong(&sizeRead);
    const quint64 checksum = lines.value(2).trimmed().toULongLong(&checksumRead, 16);
    m_expectedSize = sizeRead ? size : -1;
    m_expectedChecksum = checksumRead ? checksum : 0;
    if (m_progress) {
        m_progress->setSize(m_expectedSize);
        m_progress->setCurrent(0);
    }
}

void HttpUpdateChecker::downloadProgress(const QString& filename, qint64 size)
{
    if (m_progress && filename == m_targetPath)
        m_progress->setCurrent(size);
}

void HttpUpdateChecker::httpDownloadFinished(QNetworkReply* reply)
{
    // Hidden before any branch, so the window closes on error paths too.
    if (m_progress)
        m_progress->hide();
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        QString reason = reply->errorString();
        if (reason.isEmpty())
            reason = QString::fromUtf8(upToZero(reply->readAll()));
        OrvoMessageBox::ask(nullptr, QMessageBox::Warning, "Download",
                            "<b>" +
                                tr("Das Herunterladen der benötigten Updatedatei ist "
                                   "fehlgeschlagen.") +
                                "</b><br><br>" + asRichText(reason));
        return;
    }
    if (!checkDownloadedFile()) {
        OrvoMessageBox::ask(
            nullptr, QMessageBox::Warning, "Download",
            tr("Beim Herunterladen der benötigten Updatedatei ist ein Fehler aufgetreten."));
        return;
    }
    // Five seconds later, and only once BusyState reports idle, all windows close. The stored
    // package is started by checkInstallUpdate.
    m_closeTimer->start();
    OrvoMessageBox::ask(nullptr, QMessageBox::Information, "Update",
                        tr("Die nötige Datei wurde erfolgreich heruntergeladen.<br><br><b>%1 wird "
                           "jetzt geschlossen, und die Aktualisierung gestartet.</b>")
                            .arg(QCoreApplication::applicationName()));
}

QString HttpUpdateChecker::versionedName(const QString& path, const QString& version)
{
    const QFileInfo info(path);
    // "/d/pkg.tgz" with version "3.12" gives "/d/pkg-3.12.tgz". Every dot except the last stays in
    // the base name.
    return info.path() + "/" + info.completeBaseName() + "-" + version + "." + info.suffix();
}

bool HttpUpdateChecker::replaceFile(const QString& from, const QString& to)
{
    // QFile::rename does not overwrite, so an older target is removed first; a failed removal or
    // rename gives false.
    if (QFileInfo::exists(to) && !QFile::remove(to))
        return false;
    return QFile::rename(from, to);
}

void HttpUpdateChecker::removePackage(const QString& path)
{
    QFile::remove(path);
    // Package and signature are always removed as a pair.
    QFile::remove(PackageSignature::signatureFile(path));
}

bool HttpUpdateChecker::checkDownloadedFile()
{
    const QFileInfo package(m_targetPath);
    // All four must hold: a regular file, the size and CRC from the CRC file, and a valid
    // signature for the current key. A rejected package is deleted with its signature.
    const bool accepted = package.isFile() && package.size() == m_expectedSize &&
                          crc32(m_targetPath) == m_expectedChecksum &&
                          PackageSignature::verify(m_targetPath, verificationKey());
    if (!accepted) {
        qDebug().noquote() << ":checkDownloadedFile: rejected" << m_targetPath;
        removePackage(m_targetPath);
        return false;
    }
    const QString stored = versionedName(m_targetPath, m_downloadVersion);
    qDebug().noquote() << ":checkDownloadedFile: rename" << m_targetPath << stored;
    // The signature is renamed only after the package was renamed successfully.
    return replaceFile(m_targetPath, stored) &&
           replaceFile(PackageSignature::signatureFile(m_targetPath),
                       PackageSignature::signatureFile(stored));
}

bool HttpUpdateChecker::startPackage(const QString& path)
{
    // A tgz archive is handed to the updater in the current directory's bin folder as a detached
    // process; any other package is opened with the desktop's handler for its file type.
    if (QFileInfo(path).suffix() == "tgz")
        return QProcess::startDetached(QDir::current().absoluteFilePath("bin/updater"), {path});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void HttpUpdateChecker::checkInstallUpdate()
{
    const QDir folder(downloadDir());
    const QFileInfo packageFile(updateFileName());
    if (packageFile.fileName().isEmpty())
        return;
    // "pkg.tgz" gives the prefix "pkg-", so "pkg-3.12.tgz" yields the version "3.12".
    const QString prefix = packageFile.completeBaseName() + "-";
    const QString running = runningVersion();
    qDebug().noquote() << "HttpUpdateChecker::checkInstallUpdate()" << prefix;

    QList<QFileInfo> candidates;
    for (const QFileInfo& entry : folder.entryInfoList({prefix + "*"}, QDir::Files)) {
        const QString version = entry.completeBaseName().remove(prefix);
        qDebug().noquote() << entry.fileName() << version << entry.suffix();
        // Leftover partial downloads that match the prefix are deleted.
        if (entry.suffix() == "part") {
            QFile::remove(entry.filePath());
            continue;
        }
        // Only names this program stored (the version a plain number) count.
        if (entry.suffix() != packageFile.suffix() || VersionNumber::leading(version) != version)
            continue;
        // If running 3.10 finds 3.9, 3.10, 3.12 and 3.11, then 3.9 is deleted, 3.10 is kept
        // untouched, and 3.12 and then 3.11 are tried.
        const int order = VersionNumber::compare(version, running);
        if (order < 0)
            removePackage(entry.filePath());
        else if (order > 0)
            candidates << entry;
    }
    // Newest first, so the first package that verifies is the newest valid one.
    std::sort(candidates.begin(), candidates.end(), [&](const QFileInfo& a, const QFileInfo& b) {
        return VersionNumber::compare(a.completeBaseName().remove(prefix),
                                      b.completeBaseName().remove(prefix)) > 0;
    });
    QString chosen;
    for (const QFileInfo& candidate : candidates) {
        const QString path = candidate.absoluteFilePath();
        qDebug().noquote() << path;
        // The signature is verified again here because the file may have changed on disk since it
        // was stored.
        if (PackageSignature::verify(path, verificationKey())) {
            chosen = candidate.fileName();
            startPackage(path);
            break;
        }
        // Altered after it was stored: it must never run.
        removePackage(path);
    }
    qDebug().noquote() << "new version found" << chosen;
}
