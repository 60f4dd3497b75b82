#include "widgets/ListingSlicer.h"

#include "storage/OrvoClock.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"

#include <QDebug>

int ListingSlicer::slicesCounted = 0;

ListingSlicer::ListingSlicer(OrvoDB& db, const QString& title, const QString& doing,
                             OrvoTransaction* reading)
    : db(db), title(title), doing(doing), reading(reading), mayTurn(!db.inTransaction()),
      sliceBegan(OrvoClock::steadyMs())
{
    if (mayTurn)
        span = std::make_unique<BusyState::Span>();
}

ListingSlicer::~ListingSlicer() = default;

bool ListingSlicer::step()
{
    if (!isStopped && OrvoClock::steadyMs() - sliceBegan >= sliceMs)
        turn();
    return !isStopped;
}

// The end of the program, asked in a slice or while the window repainted,
// stops the work.
void ListingSlicer::turn()
{
    isStopped = ProgramEnd::isAsked();
    if (!mayTurn || isStopped) {
        sliceBegan = OrvoClock::steadyMs();
        return;
    }
    ++slicesCounted;
    if (!wait)
        wait = std::make_unique<BusyState::Wait>(title, doing);
    // Nothing was written; a release that fails ends the reading by a
    // rollback, which undoes nothing of it.
    if (reading && !reading->commit())
        qDebug().noquote() << "ListingSlicer: reading ended by a rollback:"
                           << db.getErrorTextValue();
    wait->turn();
    isStopped = ProgramEnd::isAsked();
    if (reading)
        reading->begin();
    sliceBegan = OrvoClock::steadyMs();
}
