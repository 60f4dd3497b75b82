#pragma once

#include "support/DecodeGate.h"
#include "support/EventTimeout.h"
#include "widgets/LogoInput.h"
#include "widgets/LogoReading.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

// Runs the events until the pictures logo inputs read have all been read
// and what they made was delivered (taken, or dropped as too late); false
// when that takes beyond any real wait. The readings run in the global
// pool, whose workers have told every watcher once they are done.
inline bool readingsEnded()
{
    const bool ended =
        QTest::qWaitFor([] { return LogoReading::readingsRunning() == 0; }, eventTimeoutMs) &&
        QThreadPool::globalInstance()->waitForDone(eventTimeoutMs);
    QCoreApplication::processEvents();
    return ended;
}

// Runs the events until the picture the input reads is taken or refused.
inline bool pictureTaken(const LogoInput& input)
{
    return QTest::qWaitFor([&input] { return !input.isTakingPicture(); }, eventTimeoutMs);
}

// Holds every picture a logo input reads back in its worker.
class ReadingGate : public DecodeGate
{
public:
    ReadingGate() : DecodeGate(LogoReading::setDecodeGate, readingsEnded) {}
};
