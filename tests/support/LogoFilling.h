#pragma once

#include "records/LogoAction.h"
#include "records/LogoDecoding.h"
#include "support/EventTimeout.h"

#include <QCoreApplication>
#include <QTest>

// Runs the events until no logo is decoded in worker threads any more and
// what they made was taken (which may begin another decoding); false when
// that takes beyond any real wait.
inline bool logosSettled()
{
    do {
        if (!QTest::qWaitFor([] { return LogoDecoding::pending() == 0; }, eventTimeoutMs))
            return false;
        QCoreApplication::processEvents();
    } while (LogoDecoding::pending() > 0);
    return true;
}

// Runs the events a listing posts for its rows until they show what is
// asked (done), or until a few turns in a row begin no further logo action:
// the rows fill in counted actions, not within some span of time. A turn
// whose logos are still decoded in worker threads waits for them first.
// Whether done holds in the end.
template <typename Done> bool fillInLogos(Done done)
{
    const int idleTurns = 4;
    for (int idle = 0; !done() && idle < idleTurns;) {
        const int actions = LogoAction::actionsRun();
        if (!logosSettled())
            return false;
        QCoreApplication::processEvents();
        idle = LogoAction::actionsRun() == actions ? idle + 1 : 0;
    }
    return done();
}
