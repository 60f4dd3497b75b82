#pragma once

#include <QSet>
#include <QVector>

#include <functional>

class OrvoDB;
class QObject;

// The ids of the records that came, changed or went since a window last
// took them, gathered so that the window reads them together: the take runs
// once control returns to the event loop, or, while the program waits for
// work of its own (an import writing its records in slices), once that wait
// has ended. So a window follows an editor's save at once, and an import's
// records once, however many it writes.
//
// A follower of another program's writes, too, remembers the file's change
// counter when it reads all its rows (rowsRead; OrvoDB::othersChanges,
// SQLite's data_version, which the program's own writes leave). Every
// follower looks at it on the same occasions: when a window of the program
// is activated or a follower is shown again, when the application becomes
// active, and before a take. Another program's writes name no rows, so a
// follower whose counter moved reads all its rows again (readAll), once
// the program waits for nothing of its own; a hidden one when it is shown.
class ChangedRecords
{
public:
    // The take runs in the owner's thread while the owner lives.
    ChangedRecords(QObject* owner, std::function<void()> take);
    // Follows another program's writes to the file of db as well.
    ChangedRecords(QObject* owner, std::function<void()> take, OrvoDB& db,
                   std::function<void()> readAll);
    ~ChangedRecords();
    ChangedRecords(const ChangedRecords&) = delete;
    ChangedRecords& operator=(const ChangedRecords&) = delete;

    // Adds the id, unless it waits already, and asks for the take.
    void add(int id);
    // The ids gathered, in the order first added; none wait afterwards.
    QVector<int> takeAll();
    bool isEmpty() const { return ids.isEmpty(); }
    void clear();

    // All rows are read from now on: only later writes of others count.
    void rowsRead();
    // The read of all rows was refused (another program's lock): the next
    // look reads them again.
    void rowsUnread() { seen = -1; }
    // The rows were taken from another follower's read.
    void rowsReadAs(const ChangedRecords& other) { seen = other.seen; }
    // Whether another program wrote since the rows were read. A counter
    // that cannot be read (no file open, a statement waiting for a lock)
    // tells nothing.
    bool othersWrote();

    // For tests, over all windows: how many takes found ids waiting.
    static int batchesRun() { return batches; }

private:
    class Look;
    void takeOrReadAll();
    bool isShown() const;

    QObject* owner;
    std::function<void()> take;
    OrvoDB* db = nullptr;
    std::function<void()> readAll;
    QVector<int> ids;
    QSet<int> waiting;
    bool takeAsked = false;
    qint64 seen = -1;
    static int batches;
};
