#include "storage/OrvoTransaction.h"

#include "storage/OrvoDB.h"

int OrvoTransaction::writeLocks = 0;

OrvoTransaction::OrvoTransaction(OrvoDB& db, const char* name, Purpose purpose)
    : OrvoTransaction(db, QString::fromLatin1(name), purpose)
{
}

OrvoTransaction::OrvoTransaction(OrvoDB& db, const QString& name, Purpose purpose)
    : db(db), name(name), purpose(purpose)
{
}

OrvoTransaction::~OrvoTransaction()
{
    rollback();
}

// SQLite waits for another program's write lock only where a transaction
// takes its first lock: a transaction that has read and then writes would
// be refused at once, as waiting there could deadlock. So a transaction that
// will write takes the write lock as it begins, and waits there.
bool OrvoTransaction::begin()
{
    outermost = !db.inTransaction();
    changesBefore = db.changesMade();
    if (!outermost) {
        open = db.sql(QStringLiteral("SAVEPOINT %1;").arg(name));
    } else {
        open = db.sql(purpose == Writing ? "BEGIN IMMEDIATE;" : "BEGIN;");
        db.setTransactionReadsOnly(open && purpose == Reading);
        holdsWriteLock = open && purpose == Writing;
        writeLocks += holdsWriteLock ? 1 : 0;
    }
    m_failure = open ? QString() : db.getErrorTextValue();
    return open;
}

bool OrvoTransaction::commit()
{
    if (!open)
        return false;
    if (db.sql(outermost ? QStringLiteral("COMMIT;") : QStringLiteral("RELEASE %1;").arg(name))) {
        open = false;
        endWriteLock();
        return true;
    }
    m_failure = db.getErrorTextValue();
    rollback();
    return false;
}

// The outermost transaction is ended by ROLLBACK, which ends it whatever
// holds the file; a commit would have to wait for the file again and might
// leave the transaction open.
void OrvoTransaction::rollback()
{
    if (!open)
        return;
    open = false;
    const bool undoesRows = db.changesMade() != changesBefore;
    const QString reason = db.getErrorTextValue();
    db.sql(outermost ? QStringLiteral("ROLLBACK;")
                     : QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name));
    endWriteLock();
    // The records' signals told of each row as it was written; the windows
    // that listen to them learn here that those rows are gone again.
    if (undoesRows)
        emit db.rolledBack();
    // The caller reads why it rolled back, not the text of the rollback's
    // success or of the windows' reading their rows again.
    db.refuse(reason);
}

void OrvoTransaction::endWriteLock()
{
    writeLocks -= holdsWriteLock ? 1 : 0;
    holdsWriteLock = false;
}
