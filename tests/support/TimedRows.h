#pragma once

#include "storage/OrvoClock.h"

#include <QTreeWidgetItem>

#include <utility>

// A listing each record of which takes that long to read into its row on
// the steady clock (held by the test, HeldClock), in a fill and in a take.
// It is made to fill later (the fill of the listing's constructor would not
// read through it) and fills at ensureFilled.
template <class Listing> class TimedRows : public Listing
{
public:
    template <typename... Arguments>
    explicit TimedRows(qint64 rowMs, Arguments&&... arguments)
        : Listing(std::forward<Arguments>(arguments)...), rowMs(rowMs)
    {
    }

protected:
    QTreeWidgetItem* readRow(int id) override
    {
        OrvoClock::advance(rowMs);
        return Listing::readRow(id);
    }

private:
    qint64 rowMs;
};
