/*
 * Opens a registration database in the helper's folder, then reads query rows and a table's column
 * names back through resultList.
 */
#include "support/RegistrationFile.h"

RegistrationFile::RegistrationFile()
{
    if (folder.isValid())
        database.open(path());
}

QList<QStringList> RegistrationFile::rows(const QString& statement)
{
    resultList result;
    database.query(statement, result);
    return result.rows;
}

QStringList RegistrationFile::columns(const QString& table)
{
    resultList result;
    database.getTableFields(table, result);
    return result.columnNames;
}
