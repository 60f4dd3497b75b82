#pragma once

#include "storage/OrvoDB.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A new database file in a temporary folder of its own, open for the test and
// removed afterwards, with plain reads of what the test stored.
template <class Database> class DatabaseFile
{
public:
    explicit DatabaseFile(const QString& fileName) : fileName(fileName)
    {
        if (folder.isValid())
            database.open(path());
    }

    Database& db() { return database; }
    bool isOpen() const { return database.isOpen(); }
    QString path() const { return folder.filePath(fileName); }
    // The cells of every row of a query without parameters.
    QList<QStringList> rows(const QString& statement)
    {
        resultList result;
        database.query(statement, result);
        return result.rows;
    }
    QStringList columns(const QString& table)
    {
        resultList result;
        database.getTableFields(table, result);
        return result.columnNames;
    }

private:
    QTemporaryDir folder;
    const QString fileName;
    Database database;
};
