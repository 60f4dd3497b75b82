#pragma once

#include <QString>

// Which file an opening of a database reads and writes, beyond its path: a
// file replaced at the same path (a copy put there, a backup given back) is
// another file. Each opening gets the number of its file. An opening of a
// file that no one changed since an opening before was closed on it gets
// that opening's number; any other gets a new one. A file counts as
// unchanged while its identity on disk (device and inode) and its size and
// times of change are; these are read without opening the file, since
// closing a descriptor of its own would drop every lock SQLite holds on the
// file for this process.
class FileIdentity
{
public:
    // Takes the file at the path, just opened.
    void open(const QString& path);
    // Keeps the file as it is now, just closed, for a later opening; not
    // when the path names another file by now.
    void close();
    // The number of the file opened; 0 while none is.
    quint64 number() const { return m_number; }
    // Whether the path still names the file that was opened (a database
    // without a file on disk always does).
    bool isAtPath() const;
    // Whether no file stands at the path any more: the file opened was
    // deleted or moved away.
    bool isGone() const;
    // The permission bits of the file as it was opened (0 for a database
    // without a file on disk), whatever the path names by now.
    quint32 openedMode() const { return opened.mode; }

    struct Stamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        quint32 mode = 0;

        bool isSameFile(const Stamp& other) const;
        bool operator==(const Stamp& other) const;
    };

private:
    static Stamp stampOf(const QString& path);

    QString path;
    Stamp opened;
    quint64 m_number = 0;
};
