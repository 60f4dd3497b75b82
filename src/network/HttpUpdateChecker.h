#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class ProgressWindow;
class QNetworkReply;
class QTimer;

// Keeps the program up to date: asks once whether to look for updates, looks
// at most once a week (a day after a failed look), shows the release news of
// a newer version and offers to download it. A downloaded package is stored
// only after its size, checksum and signature have been checked, and is
// started by checkInstallUpdate once the program's event loop has ended.
class HttpUpdateChecker : public QObject
{
    Q_OBJECT

public:
    explicit HttpUpdateChecker(QObject* parent = nullptr);
    ~HttpUpdateChecker() override;

    // The top window offers download and installation in the news dialog.
    void setOfferDownload(bool offer) { m_offerDownload = offer; }

    bool isActive() const;
    static int getOS();
    static QString getNewsURL();
    QString packageName() const;
    void requestVersion();
    void requestNews();
    void updateFailed();

    void downloadUpdate(const QString& version);
    bool checkDownloadedFile();
    static void checkInstallUpdate();
    static QString downloadDir();
    static QString updateFileName();

    // The public key packages must be signed with; the built-in key unless
    // another one is given (an empty key lets nothing pass).
    static void setVerificationKey(const QByteArray& publicKey);

public slots:
    void dialog();
    void check();
    void checkVerbose();
    void dataFromHttp(QNetworkReply* reply);
    void crcFromHttp(QNetworkReply* reply);
    void versionTextFromHttp(QNetworkReply* reply);
    void httpDownloadFinished(QNetworkReply* reply);
    void downloadProgress(const QString& filename, qint64 size);

private:
    QString withChosenScheme(const QString& address) const;
    static QString versionFromReply(QNetworkReply* reply);
    void bookkeeping(bool success, bool followUpQueued);
    static QString newsLanguage();
    static QString runningVersion();
    static QByteArray verificationKey();
    static QString versionedName(const QString& path, const QString& version);
    static bool replaceFile(const QString& from, const QString& to);
    static void removePackage(const QString& path);
    static bool startPackage(const QString& path);

    QString m_downloadVersion;
    qint64 m_expectedSize = -1;
    quint64 m_expectedChecksum = 0;
    QString m_targetPath;
    ProgressWindow* m_progress = nullptr;
    bool m_verbose = false;
    bool m_offerDownload = false;
    bool m_useHttps = false;
    QString m_newestVersion;
    QTimer* m_closeTimer;

    static int m_overloadedOS;
};
