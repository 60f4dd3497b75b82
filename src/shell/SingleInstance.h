#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QDir;
class QLocalServer;
class QLocalSocket;

// Makes the first start of the program the only one that serves the user.
// The first start listens on a local socket in its start directory (or, when
// that path is too long for a socket, under a short name derived from it in
// the user's runtime folder); a later start hands its file arguments over that
// socket to the first and ends, so that two instances never work on the same
// database.
//
// The socket file is the user's own (owner read and write only). A socket file
// of another user, or anything else under that name, is left alone: this
// start then runs without receiving requests. A socket file of our own that
// nobody answers (left by a crash) is replaced.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& key);
    // `arguments` as the command line gives them, the program path first.
    SingleInstance(const QString& key, const QStringList& arguments);
    ~SingleInstance() override;

    // True when this process shall run; asks the user when another instance
    // runs and this start names no files.
    bool isSingle();

    // The files named on the command line, without the program path and
    // duplicates; relative names of existing files are absolute against the
    // start directory, others (parts of a name split at blanks) unchanged.
    QStringList arguments() const { return m_arguments; }
    QString socketName() const { return m_socketName; }

    static QStringList requestArguments(const QStringList& commandLine);
    static QByteArray encodeRequest(const QStringList& request);
    // Decoding stops at the end of the data or at the first broken string:
    // a garbled message gives a shorter or empty list.
    static QStringList decodeRequest(const QByteArray& message);

signals:
    void gotRequest(const QStringList& request);

public slots:
    void newConnection();

private:
    enum SocketFile
    {
        NoFile,
        OwnSocket,
        ForeignFile
    };

    // The socket of the program started from the directory.
    static QString socketPath(const QString& key, const QDir& startDirectory);
    static SocketFile socketFile(const QString& path);
    static bool peerIsThisUser(const QLocalSocket& socket);
    static QByteArray readMessage(QLocalSocket& socket);
    bool sendRequest();
    void listen(SocketFile file);

    bool single = false;
    QString key;
    QLocalServer* server = nullptr;
    QString m_socketName;
    QStringList m_arguments;
};
