/*
 * Opens the database file in the temporary directory when that directory was made, and returns
 * query rows or a table's column names through a resultList.
 */
#include "TempDatabase.h"

TempDatabase::TempDatabase()
{
    if (directory.isValid())
        database.open(path());
}

QList<QStringList> TempDatabase::rows(const QString& statement)
{
    resultList result;
    database.query(statement, result);
    return result.rows;
}

QStringList TempDatabase::columns(const QString& table)
{
    resultList result;
    database.getTableFields(table, result);
    return result.columnNames;
}
