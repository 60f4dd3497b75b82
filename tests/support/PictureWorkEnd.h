#pragma once

#include "storage/PictureWork.h"
#include "support/DecodeGate.h"
#include "support/EventTimeout.h"

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

#include <thread>

#include <sched.h>

// Lets the process run on as many of the processors it may use as given,
// and on all again when it ends.
class ProcessorsLimit
{
public:
    explicit ProcessorsLimit(int processors)
    {
        sched_getaffinity(0, sizeof(all), &all);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        }
        sched_setaffinity(0, sizeof(some), &some);
    }
    ~ProcessorsLimit() { sched_setaffinity(0, sizeof(all), &all); }
    ProcessorsLimit(const ProcessorsLimit&) = delete;
    ProcessorsLimit& operator=(const ProcessorsLimit&) = delete;

private:
    cpu_set_t all;
};

// Ends the picture work as the program's end does (or by the end given)
// while the gate holds the works at work: another work waits behind them
// (the one worker of a process of one processor is held), and the gate lets
// the held go once the end has dropped what waits. How many works the end
// dropped; after it, no work is left in a worker.
inline int endPictureWorkWhileHeld(DecodeGate& gate,
                                   const std::function<void()>& end = PictureWork::shutdown)
{
    PictureWork::Line behind;
    behind.start<int>([] { return 0; }, [](const int&) {});
    const int dropped = PictureWork::droppedAtEnd();
    std::thread opening([&gate, dropped] {
        const QDeadlineTimer deadline(eventTimeoutMs);
        while (PictureWork::droppedAtEnd() == dropped && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        gate.letAllThrough();
    });
    end();
    opening.join();
    return PictureWork::droppedAtEnd() - dropped;
}
