/*
 * Gives each opening of a database file a number, which a later opening of the same unchanged file
 * in this run shares. open stamps the file with stat and looks for a stamp that close left under
 * the same device and inode. close records the file's current stamp with the opening's number, but
 * only when the path still names the file that was opened. The table of closed files and the
 * number counter are shared by every FileIdentity in the process and are guarded by one mutex.
 */
#include "storage/FileIdentity.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>

#include <sys/stat.h>

namespace {
using DiskIdentity = QPair<quint64, quint64>;

// The files closed in this run, by their identity on disk: how each was
// left, and its number.
struct Closed
{
    FileIdentity::Stamp stamp;
    quint64 number = 0;
};

QMutex closedMutex;
QHash<DiskIdentity, Closed> closedFiles;
quint64 lastNumber = 0;

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}
} // namespace

bool FileIdentity::Stamp::isSameFile(const Stamp& other) const
{
    return exists && other.exists && device == other.device && inode == other.inode;
}

bool FileIdentity::Stamp::operator==(const Stamp& other) const
{
    return isSameFile(other) && size == other.size && modified == other.modified &&
           changed == other.changed;
}

void FileIdentity::open(const QString& path)
{
    this->path = path;
    opened = stampOf(path);
    QMutexLocker locker(&closedMutex);
    const auto before = closedFiles.constFind(DiskIdentity(opened.device, opened.inode));
    // A file that was absent at open, was never closed before, or now differs in size or either
    // time gets a fresh number from the shared counter.
    m_number = opened.exists && before != closedFiles.constEnd() && before->stamp == opened
                   ? before->number
                   : ++lastNumber;
}

void FileIdentity::close()
{
    const Stamp now = stampOf(path);
    // A zero number means nothing is open or close has already run, so a second close records
    // nothing; insert replaces any earlier entry for that device and inode.
    if (m_number != 0 && now.isSameFile(opened)) {
        QMutexLocker locker(&closedMutex);
        closedFiles.insert(DiskIdentity(now.device, now.inode), Closed{now, m_number});
    }
    m_number = 0;
}

bool FileIdentity::isAtPath() const
{
    return !opened.exists || stampOf(path).isSameFile(opened);
}

bool FileIdentity::isGone() const
{
    return opened.exists && !stampOf(path).exists;
}

FileIdentity::Stamp FileIdentity::stampOf(const QString& path)
{
    Stamp stamp;
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modified = nanoseconds(status.st_mtim);
    stamp.changed = nanoseconds(status.st_ctim);
    stamp.mode = quint32(status.st_mode & 07777);
    return stamp;
}
