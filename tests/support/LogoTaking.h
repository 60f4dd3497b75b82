#pragma once

#include "support/DecodeGate.h"
#include "support/EventTimeout.h"
#include "support/LogoFilling.h"
#include "widgets/LogoInput.h"

#include <QTest>

// Runs the events until the pictures logo inputs read have all been read
// and what they made was delivered (taken, or dropped as too late); false
// when that takes beyond any real wait.
inline bool readingsEnded()
{
    return pictureWorkSettled();
}

// Runs the events until the picture the input reads is taken or refused.
inline bool pictureTaken(const LogoInput& input)
{
    return QTest::qWaitFor([&input] { return !input.isTakingPicture(); }, eventTimeoutMs);
}

// Holds every picture a logo input reads back in its worker.
using ReadingGate = DecodeGate;
