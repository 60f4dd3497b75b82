#include "storage/OrvoTransaction.h"

#include "storage/OrvoDB.h"

OrvoTransaction::OrvoTransaction(OrvoDB& db, const char* name)
    : db(db), name(QString::fromLatin1(name))
{
}

OrvoTransaction::OrvoTransaction(OrvoDB& db, const QString& name) : db(db), name(name) {}

OrvoTransaction::~OrvoTransaction()
{
    rollback();
}

bool OrvoTransaction::begin()
{
    outermost = !db.inTransaction();
    open = db.sql(QStringLiteral("SAVEPOINT %1;").arg(name));
    return open;
}

bool OrvoTransaction::commit()
{
    if (!open)
        return false;
    if (db.sql(QStringLiteral("RELEASE %1;").arg(name))) {
        open = false;
        return true;
    }
    rollback();
    return false;
}

// The outermost savepoint is ended by ROLLBACK, which ends its transaction
// whatever holds the file; ROLLBACK TO with RELEASE would have to commit and
// might find the file locked again, leaving the transaction open.
void OrvoTransaction::rollback()
{
    if (!open)
        return;
    open = false;
    db.sql(outermost ? QStringLiteral("ROLLBACK;")
                     : QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name));
}
