#pragma once

#include "records/LogoStore.h"
#include "support/EventTimeout.h"
#include "support/LogoFilling.h"

#include <QSemaphore>
#include <QTest>

// Holds every logo back in the thread that would decode it until the test
// lets it through, so that a test can act while a decode is held. When it
// ends, it lets all through and runs the events until they are taken.
class DecodeGate
{
public:
    DecodeGate()
    {
        LogoStore::setDecodeGate([this] {
            held.release();
            open.tryAcquire(1, eventTimeoutMs);
        });
    }
    ~DecodeGate()
    {
        open.release(everything);
        logosSettled();
        LogoStore::setDecodeGate(nullptr);
    }
    DecodeGate(const DecodeGate&) = delete;
    DecodeGate& operator=(const DecodeGate&) = delete;

    // Whether a decode came to the gate, waiting for one.
    bool waitForOne()
    {
        return QTest::qWaitFor([this] { return held.available() > 0; }, eventTimeoutMs);
    }
    void letAllThrough() { open.release(everything); }

private:
    static constexpr int everything = 1000;
    QSemaphore held;
    QSemaphore open;
};
