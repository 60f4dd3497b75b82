#include "exchange/ImportWriteBatch.h"

#include "storage/OrvoDB.h"

#include <QCoreApplication>

ImportWriteBatch::ImportWriteBatch(OrvoDB& db, int size)
    : db(db), transaction(db, "import_batch"), size(size)
{
    if (!transaction.begin())
        failureText = db.getErrorTextValue();
}

bool ImportWriteBatch::written()
{
    if (!failureText.isEmpty())
        return false;
    if (++count % size != 0)
        return true;
    if (!commit())
        return false;
    if (transaction.begin())
        return true;
    failureText = db.getErrorTextValue();
    return false;
}

bool ImportWriteBatch::finish()
{
    return failureText.isEmpty() && commit();
}

bool ImportWriteBatch::commit()
{
    if (transaction.commit())
        return true;
    failureText = QCoreApplication::translate(
                      "ImportWriteBatch",
                      "Die zuletzt gelesenen Einträge konnten nicht in die Datenbank geschrieben "
                      "werden; sie sind nicht gespeichert:") +
                  QStringLiteral("<br>") + db.getErrorTextValue();
    return false;
}
