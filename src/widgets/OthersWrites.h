#pragma once

#include <QObject>

#include <functional>

class OrvoDB;
class QWidget;

// Whether another program wrote the file since a window read its rows, by
// the connection's change counter (OrvoDB::othersChanges, SQLite's
// data_version), which the program's own writes leave: those the window
// follows through the record signals. It looks when the window is activated
// or shown again and when the application becomes active, and the window
// looks itself before it takes a batch of records (after an import, too).
// Another program's writes name no rows, so the window then reads its rows
// again; nothing is read while no other program wrote.
class OthersWrites : public QObject
{
public:
    // readAgain runs, once the program waits for nothing of its own, when
    // a look finds that another program wrote.
    OthersWrites(QWidget* window, OrvoDB& db, std::function<void()> readAgain);

    // The rows are read from now on: only later writes of others count.
    void rowsRead();
    // Whether another program wrote since the rows were read.
    bool wroteSinceRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void look();

    OrvoDB& db;
    std::function<void()> readAgain;
    qint64 seen = -1;
    bool lookAsked = false;
};
