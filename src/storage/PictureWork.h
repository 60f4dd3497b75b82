#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// The one service for the program's picture work (decoding, fitting and
// making logos): the listings' and the club view's stored logos, a picture
// the user gives the logo input, an import's logos. It owns the worker
// threads, as many as the processors the process may use; the memory the
// pictures at work hold, which stays within a budget whatever the number of
// workers; the hand-back of each result to the window's thread; the dropping
// of work a caller no longer waits for; and the end: when the program ends,
// work not yet begun is dropped and the program waits for the work begun,
// before anything that work uses goes.
//
// A caller hands its work out through a Line it owns, in the window's
// thread. The work runs in a worker and touches nothing of the window
// (QImage only, no widget, no database); what it made is handed to the take
// given, in the window's thread, unless the line dropped it meanwhile.
class PictureWork
{
public:
    // Whether a work decodes a picture, or only looks at one.
    enum class Decodes
    {
        Picture,
        Nothing
    };

    class Line
    {
    public:
        Line();
        // Drops what was handed out and not yet taken.
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;

        // Runs the work in a worker and hands what it made to take, in the
        // window's thread, unless dropped meanwhile. Work that decodes no
        // picture (a look at the sizes of cells) passes the tests' gate.
        template <typename Result>
        void start(std::function<Result()> work, std::function<void(const Result&)> take,
                   Decodes decodes = Decodes::Picture)
        {
            begin(
                [work = std::move(work), take = std::move(take)]() -> Taking {
                    auto made = std::make_shared<const Result>(work());
                    return [made, take] { take(*made); };
                },
                decodes);
        }
        // Work not yet begun is not begun; what work begun makes is not
        // taken (it runs to its end alone).
        void drop();
        // How much of its work is neither taken nor dropped.
        int pending() const;

        struct State;

    private:
        using Taking = std::function<void()>;
        void begin(std::function<Taking()> work, Decodes decodes);

        std::shared_ptr<State> state;
    };

    // What the pictures at work may hold at once. A picture is decoded into
    // 4 bytes a pixel (8 at 16 bits a channel) and copied once on its way to
    // a logo or an icon (converted, premultiplied or scaled from), but for a
    // PNG of 8 bits a channel shown smaller, scaled from its own pixels; a
    // progressive JPEG keeps the coefficients of its full size besides. So
    // two flat 4096 x 4096 RGBA pictures (64 MB decoded, 128 MB held) are
    // never made into logos at once (as icons, holding 64 MB each, two are),
    // and what the program grows by stays below 300 MB with the rest of an
    // import or a listing.
    static constexpr qint64 budgetBytes = 192LL * 1024 * 1024;
    // The memory the pictures of ended works held, together, after which
    // what the allocator kept of them is given back to the system, once
    // no work runs: as much as the budget, so that the memory kept stays
    // within about what the pictures at work may hold, given back seldom.
    static constexpr qint64 trimAfterBytes = budgetBytes;

    // The processors the process may run on (its affinity, not the
    // machine's), the number of workers.
    static int processors();
    // The most processors the affinity is read for.
    static constexpr int maxProcessors = 65536;

    // In a worker: the memory a picture about to be decoded will hold until
    // its work ends. Waits while the pictures at work hold the budget, in
    // the order asked; one larger than the whole budget waits until none is
    // at work. The first hold of a work waits; what a work holds later is
    // added at once (waiting, holding, could wait for another that waits).
    // Outside the service's workers, nothing is held.
    static void hold(qint64 bytes);
    // Whether the calling thread runs a work of the service now.
    static bool isWorking();

    // The end: work not yet begun is dropped, and the call returns once the
    // work begun has ended. Runs when the program's event loop quits and,
    // at the latest, when the application object goes; later work is taken
    // again (a test goes on).
    static void shutdown();

    // For tests: the work neither taken nor dropped in the whole program;
    // the works running in a worker now; the most memory held at once since
    // the last reset; the works dropped by a shutdown; the give-backs of
    // memory; a gate each work passes in its worker before
    // it begins (a test holds work there); a budget of another size (0: the one above).
    static int pending();
    static int atWork();
    static qint64 peakHeld();
    static void resetPeak();
    static int droppedAtEnd();
    // How many times memory was given back to the system; how many holds
    // wait now.
    static int giveBacksRun();
    static int holdsWaiting();
    // For tests: how many holds were asked for so far, granted or waiting;
    // waits until as many were, up to the time given (false then).
    static quint64 holdsAsked();
    static bool awaitHoldsAsked(quint64 count, int timeoutMs);
    static void setGate(std::function<void()> gate);
    static void setBudgetForTests(qint64 bytes);
};
