#pragma once

#include "records/LogoAction.h"
#include "records/LogoDecoding.h"
#include "storage/PictureWork.h"
#include "support/EventTimeout.h"

#include <QCoreApplication>
#include <QTest>

// Runs the events until none is left (which may begin more work); false
// when that takes beyond any real wait.
template <typename Count> bool settled(Count left)
{
    do {
        if (!QTest::qWaitFor([&left] { return left() == 0; }, eventTimeoutMs))
            return false;
        QCoreApplication::processEvents();
    } while (left() > 0);
    return true;
}

// Until no work is left in PictureWork's workers and what they made was
// taken or dropped.
inline bool pictureWorkSettled()
{
    return settled(PictureWork::pending);
}

// Until every decoding of stored logos has finished and its pictures were
// taken (a picture a logo input reads may still be held).
inline bool logosSettled()
{
    return settled(LogoDecoding::unfinished);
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
