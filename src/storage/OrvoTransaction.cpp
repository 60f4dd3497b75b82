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
    open = db.sql(QStringLiteral("SAVEPOINT %1;").arg(name));
    return open;
}

bool OrvoTransaction::commit()
{
    if (!open)
        return false;
    open = !db.sql(QStringLiteral("RELEASE %1;").arg(name));
    return !open;
}

void OrvoTransaction::rollback()
{
    if (!open)
        return;
    db.sql(QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(name));
    open = false;
}
