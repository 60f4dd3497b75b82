/*
 * Serves HTTP on a local port chosen by the system. It buffers each connection's bytes until a
 * full request has arrived, meaning the headers plus a body of Content-Length bytes. It then
 * records the request, emits requestReceived with its path and answers from the route for that
 * path. A path with no route gets a 404 with an empty body. Answers leave after the route's delay
 * and close the connection; a stalled route never answers. Each socket's buffer is dropped when
 * that socket disconnects.
 */
#include "support/FakeHttpServer.h"

#include <QPointer>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

QString FakeHttpServer::Request::path() const
{
    return QUrl(QString::fromLatin1(target)).path();
}

QString FakeHttpServer::Request::query() const
{
    return QUrl(QString::fromLatin1(target)).query(QUrl::FullyDecoded);
}

FakeHttpServer::FakeHttpServer(QObject* parent) : QTcpServer(parent)
{
    // Port 0 lets the system choose a free port; url() reads the port actually bound through
    // serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // Loops so that every pending connection is taken, even when one newConnection signal
        // covers several.
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The socket is deleted later because this runs inside one of its own signals.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString FakeHttpServer::url(const QString& pathAndQuery) const
{
    // pathAndQuery is appended as given, so it must start with "/".
    return QString("http://127.0.0.1:%1%2").arg(serverPort()).arg(pathAndQuery);
}

void FakeHttpServer::setRoute(const QString& path, const Route& route)
{
    // A second route for the same path replaces the first.
    m_routes.insert(path, route);
}

void FakeHttpServer::setRoute(const QString& path, int status, const QByteArray& body)
{
    Route route;
    route.status = status;
    route.body = body;
    setRoute(path, route);
}

QList<FakeHttpServer::Request> FakeHttpServer::requestsTo(const QString& path) const
{
    QList<Request> matching;
    for (const Request& request : m_requests) {
        // Compares paths without their queries, so "/download.php?file=a" counts as a request to
        // "/download.php".
        if (request.path() == path)
            matching << request;
    }
    return matching;
}

void FakeHttpServer::useForAllAddresses() const
{
    QSettings settings;
    settings.setValue("calendarQueryURL", url("/calendarquery.php"));
    settings.setValue("versionURL", url("/packageVersion.php"));
    settings.setValue("releaseNewsURL", url("/releaseNews.php"));
    settings.setValue("newsPageURL", url("/tarv.php"));
    // The address ends in "?file=", so an appended file name becomes the query and the request is
    // still routed by "/download.php".
    settings.setValue("downloadURL", url("/download.php?file="));
    settings.setValue("updateBaseURL", url("/ARCHIVE/"));
}

void FakeHttpServer::readFrom(QTcpSocket* socket)
{
    // operator[] creates an empty buffer on a socket's first read.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // An HTTP request line starts with a method name, so a first byte that is not a letter marks
    // other traffic.
    if (!buffer.isEmpty() && !QChar(buffer.at(0)).isLetter()) {
        // Not HTTP (a TLS handshake, say): answered in plain text, which the
        // client cannot take for its protocol.
        socket->write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    // Without the blank line the head is incomplete; the buffer is kept for the next readyRead.
    const int headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    // The head is split on '\n' alone; the trimmed() calls below remove the '\r' left on each
    // line.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    // "GET /x?y=1 HTTP/1.1" gives method "GET" and target "/x?y=1"; value() yields empty arrays
    // when parts are missing.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        // colon > 0 skips lines that have no colon or start with one.
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing header gives an empty value, whose toInt() is 0, so a request without a body is
    // complete at once.
    const int length = request.headers.value("content-length").toInt();
    // With the head ending at offset 100 and a length of 10, the request is complete at 114 bytes:
    // 100 + 4 for "\r\n\r\n" + 10.
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    // Clearing drops any bytes received after the body along with the request.
    buffer.clear();
    m_requests << request;
    emit requestReceived(request.path());
    // The fallback route answers 404 with an empty body and no delay.
    Route route;
    route.status = 404;
    answer(socket, m_routes.value(request.path(), route));
}

void FakeHttpServer::answer(QTcpSocket* socket, const Route& route)
{
    // A stall leaves the connection open with no reply, so the client has to give up on its own.
    if (route.stall)
        return;
    // The socket may disconnect and be deleted during the delay; the QPointer becomes null, and
    // the timer then does nothing.
    const QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(route.delayMs, this, [alive, route] {
        if (!alive)
            return;
        // The reason phrase is always "Status". Content-Length and "Connection: close" both let
        // the client see where the body ends.
        QByteArray response = QString("HTTP/1.1 %1 Status\r\nContent-Length: %2\r\n"
                                      "Content-Type: application/octet-stream\r\n"
                                      "Connection: close\r\n\r\n")
                                  .arg(route.status)
                                  .arg(route.body.size())
                                  .toLatin1();
        alive->write(response + route.body);
        alive->disconnectFromHost();
    });
}
