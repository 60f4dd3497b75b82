/*
 * Builds ruleset SQLite files by running the shared schema, a fixture's rows and an adjustment as
 * one script through a connection of its own, and runs later statements the same way. create puts
 * the file in the object's temporary folder and clears its path on any failure, so run then
 * refuses.
 */
#include "RulesetFile.h"

#include <QFile>
#include <QtDebug>

#include <sqlite3.h>

namespace {
bool execute(const QString& path, const QByteArray& statements)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    // A fixture needs no protection against a power cut: without it every
    // row of the script would wait for the disk.
    ok = ok && sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;", nullptr,
                            nullptr, nullptr) == SQLITE_OK;
    char* error = nullptr;
    // sqlite3_exec runs the script's statements in order and stops at the first that fails.
    ok = ok && sqlite3_exec(db, statements.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning() << "Ruleset fixture failed:" << path << (error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    return ok;
}

QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Ruleset fixture missing:" << fileName;
        return QByteArray();
    }
    return file.readAll();
}
} // namespace

void RulesetFile::create(const QString& fixturePath, const QString& adjustment)
{
    if (!folder.isValid())
        return;
    filePath = folder.filePath(QStringLiteral("Reglement.ldb"));
    if (!buildFrom(filePath, fixturePath, adjustment))
        filePath.clear();
}

bool RulesetFile::run(const QString& statements)
{
    return !filePath.isEmpty() && execute(filePath, statements.toUtf8());
}

bool RulesetFile::buildFrom(const QString& path, const QString& fixturePath,
                            const QString& adjustment)
{
    const QByteArray schema =
        contents(QStringLiteral(TEST_SUPPORT_DATA_DIR "/reglement_schema.sql"));
    const QByteArray rows = contents(fixturePath);
    // The newline keeps the adjustment off the fixture's last line when it lacks one; an existing
    // path is refused, so no fixture runs over another file's rows, and an empty schema or fixture
    // counts as failure.
    return !schema.isEmpty() && !rows.isEmpty() && !QFile::exists(path) &&
           execute(path, schema + rows + '\n' + adjustment.toUtf8());
}
