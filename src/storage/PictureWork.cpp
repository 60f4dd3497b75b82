#include "storage/PictureWork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QRunnable>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cerrno>
#include <sched.h>

struct PictureWork::Line::State
{
    // Raised by each drop: work handed out under an older one is stale.
    std::atomic<int> generation{0};
    std::atomic<int> pending{0};
};

namespace {
class Job;

// Each worker's allocator keeps what its pictures took, freed amid what it
// still holds, which the rest of the run would hold: it is given back once
// no picture is at work and the pictures since the last give-back held much
// (trimAfterBytes). A give-back walks every heap, the window thread's too,
// whose allocations wait meanwhile (up to a quarter of a second after an
// import of many logos): after each burst of a few small pictures it
// stalled the window hundreds of times, for little memory.
void giveBackMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The buffers of a picture at work (its pixels, a decoder's coefficients) come
// from the system and go back to it when freed. Otherwise the allocator,
// having seen such a buffer freed, serves the next ones of up to 32 MB from
// each worker's own heap and keeps them there: eight workers keep several
// pictures' worth beyond the budget (a CMYK JPEG of 3500 x 3500 pixels, held
// alone, grew the process by 460 MB on eight workers, 190 MB on one).
void servePicturesFromTheSystem()
{
#ifdef __GLIBC__
    const int pictureBufferBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, pictureBufferBytes);
#endif
}

// The service lives as long as the process: its pool is never destroyed by
// the statics' end, after main, when the work would outlive what it uses.
// Its threads are joined at the end of the program (PictureWork::shutdown).
struct Service
{
    Service()
    {
        servePicturesFromTheSystem();
        if (QCoreApplication* program = QCoreApplication::instance()) {
            handBack.moveToThread(program->thread());
            QObject::connect(program, &QCoreApplication::aboutToQuit, &PictureWork::shutdown);
            qAddPostRoutine(&PictureWork::shutdown);
        }
    }

    QThreadPool pool;
    // Lives in the window's thread: results are handed back through it.
    QObject handBack;
    QMutex lock;
    QWaitCondition memoryFreed;
    // Wakes a test waiting for holds to be asked for.
    QWaitCondition holdAsked;
    qint64 budget = PictureWork::budgetBytes;
    qint64 held = 0;
    qint64 peak = 0;
    // Holds wait their turn: a large picture is not passed by small ones.
    quint64 nextTurn = 0;
    quint64 turn = 0;
    int holdsWaiting = 0;
    int atWork = 0;
    // What the works that ended held since the memory was last given back.
    qint64 heldSinceGiveBack = 0;
    int giveBacks = 0;
    bool ending = false;
    int droppedAtEnd = 0;
    std::function<void()> gate;
    std::atomic<int> pending{0};
};

Service& service()
{
    static Service* const one = new Service;
    return *one;
}

// A count of the service's, read under its lock.
template <class Value> Value underLock(Value Service::*count)
{
    Service& working = service();
    QMutexLocker locked(&working.lock);
    return working.*count;
}

thread_local Job* current = nullptr;

// Counts a work as pending until what it made is taken or dropped: it goes
// with the last of what carries the work (the job, the call handing back).
struct Pending
{
    explicit Pending(std::shared_ptr<PictureWork::Line::State> line) : line(std::move(line))
    {
        ++this->line->pending;
        ++service().pending;
    }
    ~Pending()
    {
        --line->pending;
        --service().pending;
    }
    std::shared_ptr<PictureWork::Line::State> line;
};

class Job : public QRunnable
{
public:
    using Taking = std::function<void()>;

    Job(std::shared_ptr<PictureWork::Line::State> line, std::function<Taking()> work,
        PictureWork::Decodes decodes)
        : generation(line->generation), pending(std::make_shared<Pending>(line)),
          work(std::move(work)), gated(decodes == PictureWork::Decodes::Picture)
    {
    }
    ~Job() override
    {
        if (begun)
            return;
        Service& working = service();
        QMutexLocker locked(&working.lock);
        if (working.ending)
            ++working.droppedAtEnd;
    }

    void run() override
    {
        if (!begin())
            return;
        current = this;
        const Taking taking = work();
        current = nullptr;
        handBack(taking);
        end();
    }

    void hold(qint64 bytes)
    {
        Service& working = service();
        QMutexLocker locked(&working.lock);
        if (held == 0) {
            const quint64 turn = working.nextTurn++;
            ++working.holdsWaiting;
            working.holdAsked.wakeAll();
            while (turn != working.turn ||
                   (working.held > 0 && working.held + bytes > working.budget))
                working.memoryFreed.wait(&working.lock);
            --working.holdsWaiting;
            ++working.turn;
            working.memoryFreed.wakeAll();
        }
        held += bytes;
        working.held += bytes;
        working.peak = qMax(working.peak, working.held);
    }

private:
    bool begin()
    {
        Service& working = service();
        std::function<void()> gate;
        {
            QMutexLocker locked(&working.lock);
            if (working.ending || pending->line->generation != generation)
                return false;
            begun = true;
            ++working.atWork;
            if (gated)
                gate = working.gate;
        }
        if (gate)
            gate();
        return true;
    }

    // The work is no longer pending when its result is taken: the take may
    // ask whether its line still works.
    void handBack(const Taking& taking)
    {
        const std::shared_ptr<PictureWork::Line::State> line = pending->line;
        const int handedOut = generation;
        QMetaObject::invokeMethod(
            &service().handBack,
            [carried = std::move(pending), line, handedOut, taking]() mutable {
                carried.reset();
                if (line->generation == handedOut)
                    taking();
            },
            Qt::QueuedConnection);
    }

    void end()
    {
        Service& working = service();
        bool giveBack = false;
        {
            QMutexLocker locked(&working.lock);
            working.held -= held;
            working.heldSinceGiveBack += held;
            held = 0;
            giveBack =
                --working.atWork == 0 && working.heldSinceGiveBack >= PictureWork::trimAfterBytes;
            if (giveBack) {
                working.heldSinceGiveBack = 0;
                ++working.giveBacks;
            }
            working.memoryFreed.wakeAll();
        }
        if (giveBack)
            giveBackMemory();
    }

    const int generation;
    std::shared_ptr<Pending> pending;
    const std::function<Taking()> work;
    const bool gated;
    bool begun = false;
    qint64 held = 0;
};
} // namespace

PictureWork::Line::Line() : state(std::make_shared<State>()) {}

PictureWork::Line::~Line()
{
    ++state->generation;
}

// The workers follow the processors the process may use, also when they
// change while it runs.
void PictureWork::Line::begin(std::function<Taking()> work, Decodes decodes)
{
    Service& working = service();
    working.pool.setMaxThreadCount(processors());
    working.pool.start(new Job(state, std::move(work), decodes));
}

// Work dropped is no longer pending for the line, though it may still run.
void PictureWork::Line::drop()
{
    ++state->generation;
    state = std::make_shared<State>();
}

int PictureWork::Line::pending() const
{
    return state->pending;
}

// The affinity, which taskset or a container narrows; a set of more
// processors than the default mask holds is read into a larger mask. Where
// it cannot be read at all, one worker: the machine's count would ignore the
// narrowing.
int PictureWork::processors()
{
    for (int size = CPU_SETSIZE; size <= maxProcessors; size *= 2) {
        cpu_set_t* allowed = CPU_ALLOC(size);
        const size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, allowed);
        const bool read = sched_getaffinity(0, bytes, allowed) == 0;
        const int count = read ? CPU_COUNT_S(bytes, allowed) : 0;
        const bool tooSmall = !read && errno == EINVAL;
        CPU_FREE(allowed);
        if (read)
            return qMax(1, count);
        if (!tooSmall)
            break;
    }
    return 1;
}

bool PictureWork::isWorking()
{
    return current != nullptr;
}

void PictureWork::hold(qint64 bytes)
{
    if (current && bytes > 0)
        current->hold(bytes);
}

// Called in the window's thread, never by a worker.
void PictureWork::shutdown()
{
    Service& working = service();
    {
        QMutexLocker locked(&working.lock);
        working.ending = true;
    }
    working.pool.clear();
    working.pool.waitForDone();
    QMutexLocker locked(&working.lock);
    working.ending = false;
}

int PictureWork::pending()
{
    return service().pending;
}

int PictureWork::atWork()
{
    return underLock(&Service::atWork);
}

qint64 PictureWork::peakHeld()
{
    return underLock(&Service::peak);
}

void PictureWork::resetPeak()
{
    Service& working = service();
    QMutexLocker locked(&working.lock);
    working.peak = working.held;
}

int PictureWork::holdsWaiting()
{
    return underLock(&Service::holdsWaiting);
}

quint64 PictureWork::holdsAsked()
{
    return underLock(&Service::nextTurn);
}

bool PictureWork::awaitHoldsAsked(quint64 count, int timeoutMs)
{
    Service& working = service();
    QMutexLocker locked(&working.lock);
    QDeadlineTimer deadline(timeoutMs);
    while (working.nextTurn < count) {
        if (!working.holdAsked.wait(&working.lock, deadline))
            return working.nextTurn >= count;
    }
    return true;
}

int PictureWork::giveBacksRun()
{
    return underLock(&Service::giveBacks);
}

int PictureWork::droppedAtEnd()
{
    return underLock(&Service::droppedAtEnd);
}

void PictureWork::setGate(std::function<void()> gate)
{
    Service& working = service();
    QMutexLocker locked(&working.lock);
    working.gate = std::move(gate);
}

void PictureWork::setBudgetForTests(qint64 bytes)
{
    Service& working = service();
    QMutexLocker locked(&working.lock);
    working.budget = bytes > 0 ? bytes : budgetBytes;
}
