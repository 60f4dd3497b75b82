#pragma once

#include "registration/MeldeListeDB.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

// A new registration database file in a folder of its own, open for the
// test and removed afterwards.
class RegistrationFile
{
public:
    RegistrationFile();

    MeldeListeDB& db() { return database; }
    QString path() const { return folder.filePath(QStringLiteral("registration.ldb")); }
    // The cells of every row of a query without parameters.
    QList<QStringList> rows(const QString& statement);
    QStringList columns(const QString& table);

private:
    QTemporaryDir folder;
    MeldeListeDB database;
};
