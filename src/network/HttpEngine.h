#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkRequest>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

class QNetworkAccessManager;
class QNetworkReply;

// The one gate to web servers: a first-in, first-out queue of requests sent
// one at a time, with retries, an inactivity abort and downloads written to
// disk through a partial file. Every finished request is handed to a slot of
// the object that asked for it, taking one QNetworkReply*, on the GUI thread;
// the reply is deleted once control is back in the event loop.
class HttpEngine : public QObject
{
    Q_OBJECT

public:
    class TxData
    {
    public:
        enum Operation
        {
            GET = 1,
            POST = 2,
            PUT = 3
        };

        QByteArray body;
        QNetworkRequest request;
        int operation = GET;
        QObject* receiver = nullptr;
        QByteArray slot;
        QString targetFile;
        // Tells the request in flight from a later one that took its place
        // after the queue was cleared.
        quint64 serial = 0;
    };

    static HttpEngine* instance();
    ~HttpEngine() override;

    void get(const QUrl& url, QObject* receiver, const char* slot);
    void download(const QUrl& url, const QString& target, QObject* receiver, const char* slot);
    void post(const QUrl& url, const QUrlQuery& query);
    void post(const QUrl& url, const QByteArray& body);
    void put(const QNetworkRequest& request, const QByteArray& body, QObject* receiver,
             const char* slot);
    void clear();
    void setTimeout(int ms) { m_timeout = ms; }
    void setMaxRetries(int tries) { m_maxRetries = tries; }
    void enqueueData(TxData* data);
    void dequeueData();
    bool slotValid(TxData& data);
    static bool prepareDownload(const QString& target);

    // TLS 1.2 or later; chain and host name checked against the system's
    // trusted authorities.
    static QSslConfiguration secureConfiguration();

signals:
    void finished(QNetworkReply* reply);
    void downloadProgress(const QString& filename, qint64 size);

public slots:
    void enableHttp();
    void httpResponse(QNetworkReply* reply);
    void progress();
    void timeout();
    void sendFromQueue();
    void objectDeleted(QObject* object);
    void quit();

private:
    explicit HttpEngine(QObject* parent = nullptr);

    static QNetworkRequest agentRequest(const QUrl& url);
    TxData* makeRequest(const QNetworkRequest& request, int operation, QObject* receiver,
                        const char* slot);
    void queue(TxData* data, const char* logName);
    bool takeHead(TxData& copy);
    bool headInFlight(TxData& copy);
    QNetworkReply* send(TxData& data);
    void logSent(const TxData& data) const;
    bool storeDownload(QNetworkReply* reply, const QString& target);
    void refuseDownload(TxData* data);
    void handleAtOnce(QNetworkReply* reply, const QString& target);
    void deliver(const TxData& data, QNetworkReply* reply);
    void nextAfter(int pauseMs);

    QList<TxData*> m_queue;
    QMutex m_mutex;
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    int m_maxRetries = 3;
    int m_timeout = 10000;
    int m_retries = 0;
    QTimer m_timer;
    bool m_active = false;
    bool m_httpEnabled = true;
    quint64 m_lastSerial = 0;
    quint64 m_inFlight = 0;

    static HttpEngine* m_instance;
};
