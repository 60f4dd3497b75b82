#include "shell/DebugDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTime>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const qint64 debugFlushMs = 1000;

// Worker threads log too (a decoder's lines, the warnings of Qt's image
// readers): the file, its buffer and the flush clock are used under this
// lock only, so that each line arrives whole and once. A basic mutex is
// ready before any static's constructor may log.
QBasicMutex logLock;
QFile logFile;
QElapsedTimer sinceFlush;

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug";
    case QtWarningMsg:
        return "Warning";
    case QtCriticalMsg:
        return "Critical";
    case QtFatalMsg:
        return "Fatal";
    default:
        return "Assert";
    }
}

// The descriptor of the emptied log file, or -1.
int openOwnRegularFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat status;
    const bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                        status.st_uid == ::geteuid() && status.st_nlink == 1 &&
                        ::ftruncate(fd, 0) == 0 && ::fchmod(fd, 0600) == 0;
    if (!usable) {
        ::close(fd);
        return -1;
    }
    return fd;
}
} // namespace

void setupDebugDisplay()
{
    const QString path = QDir::tempPath() + "/" + QCoreApplication::applicationName() + ".log";
    std::printf("open debugfile: %s\n", path.toLatin1().constData());
    std::fflush(stdout);
    QMutexLocker locked(&logLock);
    logFile.close();
    logFile.setFileName(path);
    const int fd = openOwnRegularFile(path);
    if (fd >= 0)
        logFile.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    sinceFlush.start();
    qInstallMessageHandler(debugMessageDisplayFunc);
}

void debugMessageDisplayFunc(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    const QString line =
        QString("%1 %2 %3")
            .arg(QTime::currentTime().toString("hh:mm:ss:zzz"), levelName(type), text);
    QMutexLocker locked(&logLock);
    if (!logFile.isOpen())
        return;
    logFile.write(line.toLocal8Bit() + "\n");
    if (type != QtDebugMsg || sinceFlush.elapsed() > debugFlushMs) {
        logFile.flush();
        sinceFlush.restart();
    }
}
