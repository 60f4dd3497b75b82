#pragma once

#include "records/LogoAction.h"

#include <QCoreApplication>

// Runs the events a listing posts for its rows until they show what is
// asked (done), or until a few turns in a row begin no further logo action:
// the rows fill in counted actions, not within some span of time. Whether
// done holds in the end.
template <typename Done> bool fillInLogos(Done done)
{
    const int idleTurns = 4;
    for (int idle = 0; !done() && idle < idleTurns;) {
        const int actions = LogoAction::actionsRun();
        QCoreApplication::processEvents();
        idle = LogoAction::actionsRun() == actions ? idle + 1 : 0;
    }
    return done();
}
