#include "storage/WorkerRun.h"

#include "storage/BusyState.h"

#include <QThread>

#include <memory>

// A thread of its own, not a pool's, so that the work never queues behind
// pictures decoded meanwhile. Its end is posted to the window's thread,
// which wakes the wait.
void WorkerRun::waitFor(const QString& title, const QString& doing,
                        const std::function<void()>& work)
{
    BusyState::Wait wait(title, doing);
    const std::unique_ptr<QThread> thread(QThread::create(work));
    bool ended = false;
    QObject::connect(
        thread.get(), &QThread::finished, thread.get(), [&ended] { ended = true; },
        Qt::QueuedConnection);
    thread->start();
    wait.until([&ended] { return ended; });
    thread->wait();
}
