#pragma once

#include <atomic>
#include <functional>

class QObject;

// A termination signal asks the program to end, and nobody may be there to
// answer what it would still ask. Work under way stops at its next question
// as if cancelled there, keeping what it stored, and the start goes no
// further. A close that an editor holding unsaved edits refuses leaves the
// program running: the end is withdrawn, and what it held back from the
// user is shown then (OrvoMessageBox::showHeldBack), and what it stopped or
// put off runs (whenWithdrawn).
class ProgramEnd
{
public:
    // Safe in a signal handler and in any thread: the signal handler asks
    // itself, so that a thread that cannot return to the event loop (a
    // statement waiting for another program's lock) knows at once.
    static void ask()
    {
        asked = true;
        ++asks;
    }
    // In the window's thread: what waited for the withdrawal runs once
    // control is back in the event loop and the program waits for nothing
    // of its own (BusyState::whenIdle).
    static void withdraw();
    static bool isAsked() { return asked; }
    // How often the end was asked so far: a box that stood while it grew was
    // closed by the end, also when a refused close withdrew the end before
    // the box's own event loop returned.
    static unsigned timesAsked() { return asks; }
    // In the window's thread, for work the end stopped or put off (a
    // listing's rows, its logos): the call runs once the end is withdrawn,
    // as long as the context lives; while the program ends, never.
    static void whenWithdrawn(QObject* context, std::function<void()> call);

private:
    static std::atomic<bool> asked;
    static std::atomic<unsigned> asks;
    static_assert(std::atomic<bool>::is_always_lock_free);
    static_assert(std::atomic<unsigned>::is_always_lock_free);
};
