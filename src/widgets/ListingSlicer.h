#pragma once

#include "storage/BusyState.h"

#include <QString>

#include <memory>

class OrvoDB;
class OrvoTransaction;

// The slices in which a listing does long work in the window's thread: a
// fill, a read of every row again, a take of the records asked for, the
// sort of the rows. The work asks after each step (a row made or taken, a
// part of a sort) whether it goes on (step); the slice ends by the time it
// has taken, measured as it runs on the steady clock (OrvoClock::steadyMs),
// not by what its steps were thought to cost, so that it lasts as long on
// any machine, at any load and in any build. Between slices the window
// repaints in the busy state (BusyState::Wait::turn), the box timed from
// the start of the work (BusyState::Span), so that it stands over any work
// longer than half a second. A reading transaction (a fill's) ends before
// each turn and begins anew after: no lock of the file is held while the
// window repaints. Work begun inside another's transaction makes no turn,
// as the window would repaint with that lock held. Once the program is
// asked to end, the work stops at the end of its slice: nobody will see
// its rows.
class ListingSlicer
{
public:
    // The box, should it come, has the title and says what is being done.
    // The reading, when given, is ended and begun anew around each turn;
    // the slicer is made before it begins.
    ListingSlicer(OrvoDB& db, const QString& title, const QString& doing,
                  OrvoTransaction* reading = nullptr);
    ~ListingSlicer();
    ListingSlicer(const ListingSlicer&) = delete;
    ListingSlicer& operator=(const ListingSlicer&) = delete;

    // After a step of the work: ends the slice once it has lasted sliceMs,
    // letting the window repaint; false once the work is to stop.
    bool step();
    // Whether the end of the program stopped the work.
    bool stopped() const { return isStopped; }
    // The reading has ended for good; the slices go on without it.
    void readingEnded() { reading = nullptr; }

    // How long a slice lasts, well within the half second an event may take
    // however loaded the machine: the window then repaints between slices.
    static constexpr qint64 sliceMs = 100;

    // For tests, over all listings: slices after which the window repainted.
    static int slicesRun() { return slicesCounted; }

private:
    void turn();

    OrvoDB& db;
    QString title;
    QString doing;
    OrvoTransaction* reading;
    bool mayTurn;
    bool isStopped = false;
    qint64 sliceBegan;
    std::unique_ptr<BusyState::Span> span;
    std::unique_ptr<BusyState::Wait> wait;
    static int slicesCounted;
};
