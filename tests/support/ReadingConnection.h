#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

struct sqlite3;

// Another program reading a database file (a backup tool, a viewer, a count
// in sqlite3): from construction it holds a read lock, so that a commit of
// the program finds the file locked until the lock ends. Asked to, it holds
// a write lock instead, as another program does while it stores (the
// program may read but not write), or an exclusive one, as while it commits
// (the program may do neither). While it holds the lock, the program's
// statements wait for locks as long as the test says, and as long as before
// once it ends.
class ReadingConnection
{
public:
    enum Lock
    {
        Read,
        Write,
        Exclusive
    };

    ReadingConnection(const QString& path, int programWaitsMs, Lock lock = Read);
    ~ReadingConnection();
    ReadingConnection(const ReadingConnection&) = delete;
    ReadingConnection& operator=(const ReadingConnection&) = delete;

    // Whether the lock was taken.
    bool isReading() const { return reading; }
    // Whether another program gets the file's write lock at once, as it does
    // while the program holds no lock on it (the lock is given back then).
    static bool writableAtOnce(const QString& path);
    // Ends the lock from another thread as soon as a statement of the program
    // waits for it, so that the program's wait is what lets it through.
    void endOnceWaitedFor();
    // The same once the waiting statement has let the window repaint
    // (BusyState::Wait::turnHolding), as a wait of some length does.
    void endOnceRepainted();
    // The same once what the test waits for holds, asked from that thread (so
    // it reads only what another thread may read, such as an atomic), or once
    // a test's wait for an event has timed out.
    void endOnce(const std::function<bool()>& holds);
    // Ends the lock now (and waits for a thread ending it).
    void end();

private:
    void commit();
    // Ends the lock from another thread once the count has grown.
    void endOnceGrown(const std::function<quint64()>& count);

    sqlite3* handle = nullptr;
    const int previousWaitMs;
    bool reading = false;
    std::thread ender;
};
