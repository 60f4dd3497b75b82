/*
 * Keeps the end request in two lock-free atomics and holds the calls put off by whenWithdrawn in a
 * function-local list until withdraw empties it.
 */
#include "storage/ProgramEnd.h"

#include "storage/BusyState.h"

#include <QList>
#include <QPointer>

#include <utility>

std::atomic<bool> ProgramEnd::asked{false};
std::atomic<unsigned> ProgramEnd::asks{0};

namespace {
struct PutOff
{
    QPointer<QObject> context;
    std::function<void()> call;
};

QList<PutOff>& putOffUntilWithdrawn()
{
    static QList<PutOff> calls;
    return calls;
}
} // namespace

void ProgramEnd::withdraw()
{
    asked = false;
    // Taking the list out empties it, so each call is scheduled at most once, and a call whose
    // context has been destroyed is dropped.
    const QList<PutOff> calls = std::exchange(putOffUntilWithdrawn(), {});
    for (const PutOff& putOff : calls) {
        if (putOff.context)
            BusyState::soonWhenIdle(putOff.context, putOff.call);
    }
}

void ProgramEnd::whenWithdrawn(QObject* context, std::function<void()> call)
{
    putOffUntilWithdrawn().append({context, std::move(call)});
}
