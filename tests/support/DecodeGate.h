#pragma once

#include "records/LogoStore.h"
#include "support/EventTimeout.h"
#include "support/LogoFilling.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>

// Holds every picture back in the thread that would decode it until the test
// lets it through, so that a test can act while a decode is held. It stands
// at the seam given: before each stored logo's decode (LogoStore) unless
// another is named, with what runs the events until the decodes it held are
// done and taken. A decode that comes to it in the window's thread is
// counted and let through at once: held, it would stop the test. When it
// ends, it lets all through and runs the events until they are taken.
class DecodeGate
{
public:
    using Seam = std::function<void(std::function<void()>)>;

    explicit DecodeGate(Seam seam = LogoStore::setDecodeGate,
                        std::function<bool()> settled = logosSettled)
        : seam(std::move(seam)), settled(std::move(settled))
    {
        this->seam([this] {
            const QCoreApplication* program = QCoreApplication::instance();
            if (program && QThread::currentThread() == program->thread()) {
                ++inWindowThread;
                return;
            }
            held.release();
            open.tryAcquire(1, eventTimeoutMs);
        });
    }
    ~DecodeGate()
    {
        open.release(everything);
        settled();
        seam(nullptr);
    }
    DecodeGate(const DecodeGate&) = delete;
    DecodeGate& operator=(const DecodeGate&) = delete;

    // Whether a decode came to the gate, waiting for one.
    bool waitForOne()
    {
        return QTest::qWaitFor([this] { return held.available() > 0; }, eventTimeoutMs);
    }
    void letAllThrough() { open.release(everything); }
    // How many decodes came to the gate in the window's thread.
    int windowThreadDecodes() const { return inWindowThread; }

private:
    static constexpr int everything = 1000;
    Seam seam;
    std::function<bool()> settled;
    QSemaphore held;
    QSemaphore open;
    std::atomic<int> inWindowThread{0};
};
