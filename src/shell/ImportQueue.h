#pragma once

#include <QList>

#include <functional>

// Runs the imports of the program one at a time. A file handed over by a
// second start arrives in whatever event loop runs, also in that of a
// running import's file dialog, question or editor; an import asked for
// then waits its turn and runs, as it would have, once the running one and
// those waiting before it have ended.
class ImportQueue
{
public:
    using Import = std::function<void()>;

    void run(Import import);
    bool isRunning() const { return running; }

private:
    QList<Import> waiting;
    bool running = false;
};
