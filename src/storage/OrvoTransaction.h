#pragma once

#include <QString>

class OrvoDB;

// Several statements that take effect together or not at all. Inside
// another transaction of the same file it is a savepoint of that one.
// Whatever is neither committed nor rolled back when the object ends is
// rolled back. A commit that does not go through (another program's lock
// outlasted the wait) rolls back: the connection is then where it was before
// begin, never left inside the savepoint.
class OrvoTransaction
{
public:
    // A transaction that writes takes the file's write lock when it begins
    // (waiting there for another program's lock), one that only reads
    // leaves others free to write until it ends.
    enum Purpose
    {
        Writing,
        Reading
    };

    // The name is an identifier made by the code, never a value.
    OrvoTransaction(OrvoDB& db, const char* name, Purpose purpose = Writing);
    OrvoTransaction(OrvoDB& db, const QString& name, Purpose purpose = Writing);
    ~OrvoTransaction();
    OrvoTransaction(const OrvoTransaction&) = delete;
    OrvoTransaction& operator=(const OrvoTransaction&) = delete;

    // False when the transaction could not begin: another program's write
    // lock outlasted the wait, or the file refuses writing. failure says
    // why.
    bool begin();
    // False when nothing is stored: the transaction was not open, or its
    // release failed and everything since begin is undone. failure says
    // why.
    bool commit();
    // Undoes every statement since begin; the database's error text of the
    // failure that led here stays, also when a window that the signal
    // rolledBack (sent when rows had changed) makes read its rows again.
    void rollback();

    const QString& getName() const { return name; }
    // Why begin or commit failed, as the database said it then: the
    // database's own text is set anew by the next statement, such as a
    // window's reading its rows again after the rollback.
    const QString& failure() const { return m_failure; }

    // How many transactions hold a file's write lock now, over all files: no
    // box may stand then, as every other program would wait for the user.
    static int writeLocksHeld() { return writeLocks; }

private:
    // The outermost transaction that writes has ended, its lock given back.
    void endWriteLock();

    OrvoDB& db;
    QString name;
    const Purpose purpose;
    bool open = false;
    // Whether begin started the connection's transaction rather than a
    // savepoint inside one.
    bool outermost = false;
    // Whether begin took the file's write lock (BEGIN IMMEDIATE).
    bool holdsWriteLock = false;
    // The database's count of changed rows when begin ran.
    qint64 changesBefore = 0;
    QString m_failure;
    static int writeLocks;
};
