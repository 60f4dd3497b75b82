#pragma once

#include "storage/BusyState.h"

#include <QString>

#include <memory>

// An import works in the window's thread in slices: once sliceMs have
// passed since the window last repainted (by OrvoClock::steadyMs, across
// everything an import reads and writes there), the window repaints in a
// busy state, the user's input held back, whose box says after half a
// second what is being done. The busy state begins at the first turn, so
// that short work shows no box, and ends before the user is asked anything,
// so that its box never stands over a question.
class ImportSlices
{
public:
    // The box is titled "Import" unless another title is given (an export's).
    ImportSlices(const QString& doing, BusyState::Cancel cancel, const QString& title = QString());
    ~ImportSlices();
    ImportSlices(const ImportSlices&) = delete;
    ImportSlices& operator=(const ImportSlices&) = delete;

    // How long the work holds the window at the most before it repaints:
    // well below what a user takes for a freeze.
    static constexpr qint64 sliceMs = 100;

    // Whether a slice has taken sliceMs; never in another thread than the
    // window's.
    static bool due();
    // Lets the window repaint; false when the user cancelled from the box.
    bool turn();
    // Ends the busy state, its box with it: before the user is asked, and
    // when the work is done. The slice goes on: a question shown by no box
    // (a scripted one) ran no events.
    void end();

    // For tests: how often the work of all imports let the window repaint.
    static int turnsRun() { return turnsTaken; }
    // For tests that look at where a writer's commits fall: the work runs in
    // one slice, however long it takes.
    static void setSliced(bool on) { sliced = on; }

private:
    QString title;
    QString doing;
    BusyState::Cancel cancel;
    std::unique_ptr<BusyState::Wait> wait;
    static int turnsTaken;
    static qint64 repaintedAt;
    static bool sliced;
};
