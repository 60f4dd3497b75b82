/*
 * Decides at start whether another run of the program already serves the same start directory and,
 * if so, hands it this run's file arguments over a local socket. The constructor derives the
 * socket path and the argument list, checks what lies at that path, and either delivers the
 * request to a socket owned by the same user or takes over the name as server itself, which marks
 * the run single. The serving run accepts connections only from processes of the same effective
 * user, reads each message until the sender goes quiet, decodes it as a list of strings and emits
 * gotRequest. isSingle then tells the caller whether to go on starting.
 */
#include "shell/SingleInstance.h"

#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Limit for connecting, for writing and for each wait for more data.
const int waitMs = 1000;
// Both ends fix the same stream version, so runs built against different Qt releases agree on the
// encoding.
const QDataStream::Version streamVersion = QDataStream::Qt_5_6;

// A local socket's path must fit the address's path field with its
// terminating zero.
bool fitsSocketAddress(const QString& path)
{
    // On Linux sun_path holds 108 bytes, so the encoded path may have at most 107.
    return QFile::encodeName(path).size() < int(sizeof(sockaddr_un::sun_path));
}
} // namespace

SingleInstance::SingleInstance(const QString& key)
    : SingleInstance(key, QCoreApplication::arguments())
{
}

SingleInstance::SingleInstance(const QString& key, const QStringList& arguments)
    : key(key), m_socketName(socketPath(key, QDir::current())),
      m_arguments(requestArguments(arguments))
{
    const SocketFile file = socketFile(m_socketName);
    // Only a socket of this user is tried; if nobody answers there, this run takes the name over.
    if (file == OwnSocket && sendRequest())
        return;
    listen(file);
    single = true;
}

SingleInstance::~SingleInstance()
{
    if (server)
        server->close();
    delete server;
}

// A start directory too deep for a socket address gets a short name derived
// from its path instead, in the user's runtime folder (or the temporary one),
// so that every start from that directory still finds the same socket.
QString SingleInstance::socketPath(const QString& key, const QDir& startDirectory)
{
    // A key "orvo" gives ".orvopipe" in the start directory.
    const QString inStartDirectory = startDirectory.absoluteFilePath("." + key + "pipe");
    if (fitsSocketAddress(inStartDirectory))
        return inStartDirectory;
    // Hashing the full path gives the same name for every start from one directory and different
    // names for different directories; the name keeps 32 hex digits, the first 16 bytes of the
    // digest.
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(inStartDirectory), QCryptographicHash::Sha256);
    const QString name = "." + key + "pipe-" + QString::fromLatin1(digest.toHex().left(32));
    const QStringList folders{QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                              QDir::tempPath()};
    for (const QString& folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(name);
        // An empty runtime location is skipped.
        if (!folder.isEmpty() && fitsSocketAddress(path))
            return path;
    }
    return inStartDirectory;
}

QStringList SingleInstance::requestArguments(const QStringList& commandLine)
{
    QStringList files;
    // Starts at 1 to skip the program path.
    for (int i = 1; i < commandLine.size(); ++i) {
        const QString& argument = commandLine.at(i);
        const QFileInfo file(argument);
        // Relative arguments naming existing files become absolute, so the receiving run need not
        // resolve them against its own working directory; all others pass unchanged.
        files << (file.isRelative() && file.exists() ? file.absoluteFilePath() : argument);
    }
    files.removeDuplicates();
    return files;
}

QByteArray SingleInstance::encodeRequest(const QStringList& request)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    // A QStringList is written as a qint32 count followed by each string, which decodeRequest
    // reads step by step.
    stream << request;
    return message;
}

QStringList SingleInstance::decodeRequest(const QByteArray& message)
{
    QDataStream stream(message);
    stream.setVersion(streamVersion);
    qint32 count = 0;
    stream >> count;
    QStringList request;
    // Stops at the count, at the end of the data or at a read error, so a truncated message yields
    // the strings read so far and a negative count yields none.
    for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
        QString text;
        stream >> text;
        if (stream.status() != QDataStream::Ok)
            break;
        request << text;
    }
    return request;
}

SingleInstance::SocketFile SingleInstance::socketFile(const QString& path)
{
    struct stat status;
    // lstat does not follow a symbolic link, so a link at the path counts as a foreign file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return NoFile;
    if (S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid())
        return OwnSocket;
    return ForeignFile;
}

bool SingleInstance::sendRequest()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketName, QIODevice::ReadWrite);
    // Fails when the socket file exists but nobody listens on it.
    if (!socket.waitForConnected(waitMs))
        return false;
    qDebug() << "Connected!";
    socket.write(encodeRequest(m_arguments));
    socket.flush();
    // Waits so the message leaves before the socket closes.
    socket.waitForBytesWritten(waitMs);
    socket.close();
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen(SocketFile file)
{
    if (file == ForeignFile) {
        qWarning() << "listen failed: the name belongs to another user or is no socket"
                   << m_socketName;
        return;
    }
    // A socket of our own that nobody answers is what a crashed run left.
    if (file == OwnSocket)
        QLocalServer::removeServer(m_socketName);
    server = new QLocalServer();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(m_socketName))
        connect(server, &QLocalServer::newConnection, this, &SingleInstance::newConnection);
    else
        qWarning() << "listen failed" << server->errorString();
    qDebug() << server->fullServerName();
}

bool SingleInstance::isSingle()
{
    if (single)
        return true;
    // A run that handed its arguments over stops without asking; one without arguments asks the
    // user, with No as default.
    if (!m_arguments.isEmpty())
        return false;
    const QString title = QCoreApplication::translate("singleInstance", "Programmstart");
    const QString text =
        QCoreApplication::translate(
            "singleInstance",
            "Das Programm <b>%1</b> scheint <b>schon einmal gestartet</b> zu sein.<br>Wenn das "
            "Programm mehrfach gestartet wird, kann es zu <b>Datenverlusten</b> kommen! "
            "<br><br>Wollen Sie das Programm <b>trotzdem (noch einmal) starten</b>?")
            .arg(key);
    return OrvoMessageBox::ask(nullptr, QMessageBox::Critical, title, text,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool SingleInstance::peerIsThisUser(const QLocalSocket& socket)
{
    struct ucred peer;
    socklen_t size = sizeof(peer);
    // SO_PEERCRED gives the credentials of the connecting process; failing to read them counts as
    // another user.
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
}

QByteArray SingleInstance::readMessage(QLocalSocket& socket)
{
    QByteArray message = socket.readAll();
    // Reading ends once the sender sends nothing for waitMs or closes; the final readAll takes
    // what arrived after the last wait.
    while (socket.waitForReadyRead(waitMs))
        message += socket.readAll();
    return message + socket.readAll();
}

void SingleInstance::newConnection()
{
    qDebug() << "SingleInstance::newConnection()";
    QLocalSocket* socket = server->nextPendingConnection();
    if (!socket)
        return;
    if (!peerIsThisUser(*socket)) {
        qWarning() << "SingleInstance: request of another user dropped";
        socket->abort();
        socket->deleteLater();
        return;
    }
    const QByteArray message = readMessage(*socket);
    qDebug("got %d bytes", int(message.size()));
    // A malformed message gives a shorter or empty list, which is still emitted.
    const QStringList request = decodeRequest(message);
    qDebug() << request;
    socket->close();
    socket->deleteLater();
    emit gotRequest(request);
}
