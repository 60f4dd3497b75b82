#pragma once

#include <atomic>

// A termination signal asks the program to end, and nobody may be there to
// answer what it would still ask. Work under way stops at its next question
// as if cancelled there, keeping what it stored, and the start goes no
// further. A close that an editor holding unsaved edits refuses leaves the
// program running: the end is withdrawn.
class ProgramEnd
{
public:
    // Safe in a signal handler and in any thread: the signal handler asks
    // itself, so that a thread that cannot return to the event loop (a
    // statement waiting for another program's lock) knows at once.
    static void ask() { asked = true; }
    static void withdraw() { asked = false; }
    static bool isAsked() { return asked; }

private:
    static std::atomic<bool> asked;
    static_assert(std::atomic<bool>::is_always_lock_free);
};
