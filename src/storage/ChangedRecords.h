#pragma once

#include <QSet>
#include <QVector>

#include <functional>

class QObject;

// The ids of the records that came, changed or went since a window last
// took them, gathered so that the window reads them together: the take runs
// once control returns to the event loop, or, while the program waits for
// work of its own (an import writing its records in slices), once that wait
// has ended. So a window follows an editor's save at once, and an import's
// records once, however many it writes.
class ChangedRecords
{
public:
    // The take runs in the owner's thread while the owner lives.
    ChangedRecords(QObject* owner, std::function<void()> take);

    // Adds the id, unless it waits already, and asks for the take.
    void add(int id);
    // The ids gathered, in the order first added; none wait afterwards.
    QVector<int> takeAll();
    bool isEmpty() const { return ids.isEmpty(); }
    void clear();

    // For tests, over all windows: how many takes found ids waiting.
    static int batchesRun() { return batches; }

private:
    QObject* owner;
    std::function<void()> take;
    QVector<int> ids;
    QSet<int> waiting;
    bool takeAsked = false;
    static int batches;
};
