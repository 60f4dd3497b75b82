#pragma once

#include <QString>

class OrvoDB;

// Several statements that take effect together or not at all. It is a
// savepoint, so it may stand inside another transaction of the same file.
// Whatever is neither committed nor rolled back when the object ends is
// rolled back. A commit that does not go through (another program's lock
// outlasted the wait) rolls back: the connection is then where it was before
// begin, never left inside the savepoint.
class OrvoTransaction
{
public:
    // The name is an identifier made by the code, never a value.
    OrvoTransaction(OrvoDB& db, const char* name);
    OrvoTransaction(OrvoDB& db, const QString& name);
    ~OrvoTransaction();
    OrvoTransaction(const OrvoTransaction&) = delete;
    OrvoTransaction& operator=(const OrvoTransaction&) = delete;

    bool begin();
    // False when nothing is stored: the transaction was not open, or its
    // release failed and everything since begin is undone. The database's
    // error text says why.
    bool commit();
    // Undoes every statement since begin; the database's error text of the
    // failure that led here stays.
    void rollback();

    const QString& getName() const { return name; }

private:
    OrvoDB& db;
    QString name;
    bool open = false;
    // Whether begin started the connection's transaction, so that ending
    // the savepoint ends the transaction too.
    bool outermost = false;
};
