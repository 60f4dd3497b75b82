#include "exchange/ImportSlices.h"

#include "storage/OrvoClock.h"

#include <QCoreApplication>
#include <QThread>

int ImportSlices::turnsTaken = 0;
qint64 ImportSlices::repaintedAt = 0;
bool ImportSlices::sliced = true;

ImportSlices::ImportSlices(const QString& doing, BusyState::Cancel cancel, const QString& title)
    : title(title.isEmpty() ? QCoreApplication::translate("ImportSlices", "Import") : title),
      doing(doing), cancel(cancel)
{
}

ImportSlices::~ImportSlices() = default;

// A worker that makes records (XmlTreeRecords) leaves the window alone.
bool ImportSlices::due()
{
    return sliced && QThread::currentThread() == QCoreApplication::instance()->thread() &&
           OrvoClock::steadyMs() - repaintedAt >= sliceMs;
}

// The next slice is timed from the start of this turn: what the turn's
// events took counts to it.
bool ImportSlices::turn()
{
    if (!wait)
        wait = std::make_unique<BusyState::Wait>(title, doing, cancel);
    ++turnsTaken;
    repaintedAt = OrvoClock::steadyMs();
    return wait->turn();
}

void ImportSlices::end()
{
    wait.reset();
}
