/*
 * Writes to a database file through a separate SQLite connection, and fills a data table of such
 * writes made to one club.
 */
#include "support/AnotherProgram.h"

#include <QDebug>
#include <QTest>

#include <sqlite3.h>

bool AnotherProgram::writes(const QString& path, const QString& statements)
{
    sqlite3* handle = nullptr;
    // Read-write without create, so a missing file fails instead of being made empty.
    bool written = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE,
                                   nullptr) == SQLITE_OK;
    char* error = nullptr;
    // The caller's statements are joined into one transaction; IMMEDIATE takes the write lock
    // before the first one runs.
    const QByteArray transaction =
        QStringLiteral("BEGIN IMMEDIATE; %1; COMMIT;").arg(statements).toUtf8();
    written = written &&
              sqlite3_exec(handle, transaction.constData(), nullptr, nullptr, &error) == SQLITE_OK;
    // A refused statement leaves the transaction open, so it is rolled back before the connection
    // closes.
    if (error) {
        qWarning() << "AnotherProgram:" << error;
        sqlite3_free(error);
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
    return written;
}

void AnotherProgram::addClubRows(const QString& kept)
{
    // The %1 is left for the test to fill with the club's id.
    const QString deleteClub = "DELETE FROM vereine WHERE ID = %1";
    QTest::addColumn<QString>("statements");
    QTest::addColumn<QString>("nameNow");
    QTest::newRow("federation changed")
        << "UPDATE vereine SET Verband = 'BDR' WHERE ID = %1" << kept;
    QTest::newRow("renamed") << "UPDATE vereine SET Name = 'RV Neu' WHERE ID = %1"
                             << "RV Neu";
    QTest::newRow("deleted") << deleteClub << QString();
    QTest::newRow("deleted, another stored under its id")
        << deleteClub + "; INSERT INTO vereine (Name) VALUES ('SV Fremd')"
        << "SV Fremd";
    QTest::newRow("all deleted, others stored")
        << "DELETE FROM vereine; INSERT INTO vereine (Name) VALUES ('SV Eins'); "
           "INSERT INTO vereine (Name) VALUES ('SV Zwei')"
        << "SV Zwei";
}
