#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A web server on 127.0.0.1 for the network tests: each path answers with its
// route's status and body, after a delay, or never (a stall); every request is
// recorded. Paths without a route answer 404.
class FakeHttpServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        bool stall = false;
    };

    struct Request
    {
        QByteArray method;
        QByteArray target;                    // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QString path() const;
        QString query() const;
    };

    explicit FakeHttpServer(QObject* parent = nullptr);

    QString url(const QString& pathAndQuery) const;
    void setRoute(const QString& path, const Route& route);
    void setRoute(const QString& path, int status, const QByteArray& body);
    QList<Request> requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& path) const;
    void clearRequests() { m_requests.clear(); }
    // Points every address setting of the program at this server (plain http,
    // as a user may set it).
    void useForAllAddresses() const;

signals:
    void requestReceived(const QString& path);

private:
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Route& route);

    QHash<QString, Route> m_routes;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
