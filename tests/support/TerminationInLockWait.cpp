/*
 * A thread polls the count of lock waits every millisecond and raises SIGTERM once the count
 * grows, or once eventTimeoutMs has passed. The count is taken in the constructor, so only waits
 * begun after it count.
 */
#include "support/TerminationInLockWait.h"

#include "storage/OrvoDB.h"
#include "support/EventTimeout.h"

#include <QElapsedTimer>

#include <chrono>
#include <csignal>

TerminationInLockWait::TerminationInLockWait()
{
    const quint64 waitsBefore = OrvoDB::lockWaitsRun();
    sender = std::thread([waitsBefore] {
        QElapsedTimer looking;
        looking.start();
        while (OrvoDB::lockWaitsRun() == waitsBefore && looking.elapsed() < eventTimeoutMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::raise(SIGTERM);
    });
}

TerminationInLockWait::~TerminationInLockWait()
{
    // Joined here because destroying a joinable std::thread ends the program.
    join();
}

void TerminationInLockWait::join()
{
    if (sender.joinable())
        sender.join();
}
