#pragma once

#include <QString>

#include <functional>

// Runs work that takes long in a thread of its own while the window's thread
// waits for it in a busy state, repainting. The work touches neither the
// database nor a widget, and nothing the window's thread uses meanwhile; it
// shows no box and hands its result back through what it captured, which the
// caller reads once waitFor has returned.
class WorkerRun
{
public:
    // Returns once the work has ended. The wait's box has the title and
    // says what is being done; it offers no cancel, as work that is waited
    // for to its end cannot be left behind.
    static void waitFor(const QString& title, const QString& doing,
                        const std::function<void()>& work);
};
