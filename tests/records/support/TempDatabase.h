#pragma once

#include "storage/OrvoDB.h"

#include <QStringList>
#include <QTemporaryDir>

// A database file of its own in a temporary folder, open for the test and
// removed afterwards.
class TempDatabase
{
public:
    TempDatabase();

    OrvoDB& db() { return database; }
    bool isOpen() const { return database.isOpen(); }
    QString path() const { return directory.filePath(QStringLiteral("records.ldb")); }
    // The cells of every row of a query without parameters.
    QList<QStringList> rows(const QString& statement);
    QStringList columns(const QString& table);

private:
    QTemporaryDir directory;
    OrvoDB database;
};
