#pragma once

#include <thread>

// Sends the termination signal from another thread as soon as a statement
// of the program waits for another program's lock, as a session that logs
// out sends it during the wait (after the test's time at the latest). The
// wait cannot turn the event loop, so no timer of the test could.
class TerminationInLockWait
{
public:
    TerminationInLockWait();
    ~TerminationInLockWait();
    TerminationInLockWait(const TerminationInLockWait&) = delete;
    TerminationInLockWait& operator=(const TerminationInLockWait&) = delete;

    // Returns once the signal is sent.
    void join();

private:
    std::thread sender;
};
