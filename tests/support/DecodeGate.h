#pragma once

#include "storage/PictureWork.h"
#include "support/EventTimeout.h"
#include "support/LogoFilling.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>

#include <functional>

// Holds all picture work back in its worker (PictureWork's gate, before the
// work begins) until the test lets it through, so that a test can act while
// a picture is held. When it ends, it lets all through and runs the events
// until what the workers made is taken.
class DecodeGate
{
public:
    DecodeGate()
    {
        PictureWork::setGate([this] {
            held.release();
            open.tryAcquire(1, eventTimeoutMs);
        });
    }
    ~DecodeGate()
    {
        open.release(everything);
        pictureWorkSettled();
        PictureWork::setGate(nullptr);
    }
    DecodeGate(const DecodeGate&) = delete;
    DecodeGate& operator=(const DecodeGate&) = delete;

    // Whether a work came to the gate, waiting for one.
    bool waitForOne() { return waitFor(1); }
    // Whether a work came to the gate, at once.
    bool holdsOne() const { return held.available() >= 1; }
    // Whether that many works came to the gate, waiting for them.
    bool waitFor(int works)
    {
        return QTest::qWaitFor([this, works] { return held.available() >= works; }, eventTimeoutMs);
    }
    void letAllThrough() { open.release(everything); }

private:
    static constexpr int everything = 1000;
    QSemaphore held;
    QSemaphore open;
};
