#include "storage/ChangedRecords.h"

#include "storage/BusyState.h"

#include <QTimer>

#include <utility>

int ChangedRecords::batches = 0;

ChangedRecords::ChangedRecords(QObject* owner, std::function<void()> take)
    : owner(owner), take(std::move(take))
{
}

// A take that ran early (the window used its rows) leaves the one asked for
// to find nothing, or what came since.
void ChangedRecords::add(int id)
{
    if (!waiting.contains(id)) {
        waiting.insert(id);
        ids.append(id);
    }
    if (takeAsked)
        return;
    takeAsked = true;
    QTimer::singleShot(0, owner, [this] {
        BusyState::whenIdle(owner, [this] {
            takeAsked = false;
            if (!ids.isEmpty())
                take();
        });
    });
}

QVector<int> ChangedRecords::takeAll()
{
    if (!ids.isEmpty())
        ++batches;
    waiting.clear();
    return std::exchange(ids, {});
}

void ChangedRecords::clear()
{
    waiting.clear();
    ids.clear();
}
