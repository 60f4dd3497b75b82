#include "support/ReadingConnection.h"

#include "support/EventTimeout.h"

#include "storage/OrvoDB.h"

#include <QElapsedTimer>

#include <sqlite3.h>

ReadingConnection::ReadingConnection(const QString& path, int programWaitsMs)
    : previousWaitMs(OrvoDB::busyTimeoutMs())
{
    OrvoDB::setBusyTimeoutMs(programWaitsMs);
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        return;
    // A deferred transaction keeps the shared lock its first read takes.
    reading = sqlite3_exec(handle, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
}

ReadingConnection::~ReadingConnection()
{
    end();
    sqlite3_close(handle);
    OrvoDB::setBusyTimeoutMs(previousWaitMs);
}

void ReadingConnection::endOnceWaitedFor()
{
    const quint64 waitsBefore = OrvoDB::lockWaitsRun();
    ender = std::thread([this, waitsBefore] {
        QElapsedTimer looking;
        looking.start();
        while (OrvoDB::lockWaitsRun() == waitsBefore && looking.elapsed() < eventTimeoutMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
    });
}

void ReadingConnection::end()
{
    if (ender.joinable())
        ender.join();
    else if (reading)
        sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
    reading = false;
}
