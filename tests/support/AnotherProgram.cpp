#include "support/AnotherProgram.h"

#include <QDebug>

#include <sqlite3.h>

bool AnotherProgram::writes(const QString& path, const QString& statements)
{
    sqlite3* handle = nullptr;
    bool written = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE,
                                   nullptr) == SQLITE_OK;
    char* error = nullptr;
    const QByteArray transaction =
        QStringLiteral("BEGIN IMMEDIATE; %1; COMMIT;").arg(statements).toUtf8();
    written = written &&
              sqlite3_exec(handle, transaction.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    if (error) {
        qWarning() << "AnotherProgram:" << error;
        sqlite3_free(error);
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
    return written;
}
