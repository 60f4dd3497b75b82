/*
 * Builds a file named Reglement.ldb in a folder by running a fixture's SQL script with SQLite. run
 * executes further statements on it, and an empty path marks a failed setup, so every later run
 * returns false.
 */
#include "RulesetFile.h"

#include <QFile>

#include <sqlite3.h>

RulesetFile::RulesetFile(const QString& fixture)
{
    QFile source(QStringLiteral(TEST_DATA_DIR "/") + fixture);
    if (!folder.isValid() || !source.open(QIODevice::ReadOnly))
        return;
    filePath = folder.filePath(QStringLiteral("Reglement.ldb"));
    if (!run(QString::fromUtf8(source.readAll())))
        filePath.clear();
}

bool RulesetFile::run(const QString& statements)
{
    if (filePath.isEmpty())
        return false;
    sqlite3* db = nullptr;
    const bool ok =
        sqlite3_open(filePath.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed even when opening failed, since sqlite3_open can return a handle then too.
    sqlite3_close(db);
    return ok;
}
