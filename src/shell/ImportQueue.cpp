#include "shell/ImportQueue.h"

void ImportQueue::run(Import import)
{
    waiting.append(std::move(import));
    if (running)
        return;
    running = true;
    while (!waiting.isEmpty())
        waiting.takeFirst()();
    running = false;
}
