#include "support/ReadingConnection.h"

#include "support/EventTimeout.h"

#include "storage/BusyState.h"
#include "storage/OrvoDB.h"

#include <QElapsedTimer>

#include <sqlite3.h>

namespace {
// A deferred transaction keeps the shared lock its first read takes.
const char* const beginnings[] = {"BEGIN; SELECT COUNT(*) FROM sqlite_master;", "BEGIN IMMEDIATE;",
                                  "BEGIN EXCLUSIVE;"};
} // namespace

ReadingConnection::ReadingConnection(const QString& path, int programWaitsMs, Lock lock)
    : previousWaitMs(OrvoDB::busyTimeoutMs())
{
    OrvoDB::setBusyTimeoutMs(programWaitsMs);
    const int flags = lock == Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr) != SQLITE_OK)
        return;
    reading = sqlite3_exec(handle, beginnings[lock], nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadingConnection::~ReadingConnection()
{
    end();
    sqlite3_close(handle);
    OrvoDB::setBusyTimeoutMs(previousWaitMs);
}

bool ReadingConnection::writableAtOnce(const QString& path)
{
    return ReadingConnection(path, OrvoDB::busyTimeoutMs(), Write).isReading();
}

void ReadingConnection::endOnceWaitedFor()
{
    endOnceGrown(&OrvoDB::lockWaitsRun);
}

void ReadingConnection::endOnceRepainted()
{
    endOnceGrown([] { return quint64(BusyState::holdingTurnsRun()); });
}

void ReadingConnection::endOnceGrown(const std::function<quint64()>& count)
{
    const quint64 before = count();
    endOnce([count, before] { return count() != before; });
}

void ReadingConnection::endOnce(const std::function<bool()>& holds)
{
    ender = std::thread([this, holds] {
        QElapsedTimer looking;
        looking.start();
        while (!holds() && looking.elapsed() < eventTimeoutMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        commit();
    });
}

// Another program's commit may itself meet the program's lock for a moment
// (while the program takes or gives up its own); like any program, it
// tries again rather than keeping the file locked for the rest of the test.
void ReadingConnection::commit()
{
    QElapsedTimer trying;
    trying.start();
    while (sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_BUSY &&
           trying.elapsed() < eventTimeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ReadingConnection::end()
{
    if (ender.joinable())
        ender.join();
    else if (reading)
        commit();
    reading = false;
}
