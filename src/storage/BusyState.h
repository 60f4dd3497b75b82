#pragma once

#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <functional>

class QProgressBar;
class QProgressDialog;
class QWidget;

// The one state in which the program waits for work of its own (a picture
// read in a worker, an import's logos, its parse or its writes, another
// program's lock on the file) while the window repaints. The wait turns the
// event loop with the user's input held back; once half a second has passed,
// a modal box says what is being done and may offer to cancel. Whatever else
// the user or another start asks for meanwhile (an import handed over, a
// close of the window, a switch of files) must not run inside the wait: it
// asks `whenIdle`, and runs once, after the outermost wait has ended and the
// boxes the waiting code opens right after it (its question, its report)
// have closed, in the order it was asked for.
class BusyState : public QObject
{
    Q_OBJECT

public:
    // Whether the user may cancel the work waited for from its box.
    enum class Cancel
    {
        No,
        Offered
    };

    // One wait for work of the program's own. A wait begun inside another
    // joins it: the box is the outer one's, saying what the inner one does
    // (and offering its cancel) while it lasts.
    class Wait
    {
    public:
        // The box has the title and says what is being done; it counts the
        // steps given, or shows that work goes on for none.
        explicit Wait(const QString& title, const QString& doing, Cancel cancel = Cancel::No,
                      int steps = 0);
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

        // Turns the event loop until `done` holds, the user's input held
        // back; false when the user cancelled from the box (at once, also
        // while the work still runs: the caller ends it), or the program
        // was asked to end (ProgramEnd) during work that may be cancelled.
        bool until(const std::function<bool()>& done);
        // Work done in slices in the window's thread lets the window repaint
        // between them: runs the events waiting, the user's input held back
        // as in until; false when the user cancelled from the box, or the
        // end was asked, as in until.
        bool turn();
        // Lets the window repaint where the thread cannot leave what it
        // does (a statement waiting for another program's lock): delivers
        // the repaints asked for, and nothing else, which would start work
        // of its own: every other event and posted call runs once the wait
        // has ended, in its order.
        void turnHolding();
        // How far the work is, of the steps given.
        void setProgress(int step);
        bool isCancelled() const { return cancelled; }

    private:
        friend class BusyState;

        bool cancelledAtEnd();

        QString title;
        QString doing;
        Cancel cancel;
        int steps;
        int step = 0;
        bool cancelled = false;
    };

    // One piece of work the user asked for that waits several times (an
    // import, from its OK to its end): the box comes half a second after
    // it began, whichever wait runs then, and stays between its waits as
    // long as the program runs no events outside them (as it does for a
    // question, which the box must not stand over).
    class Span
    {
    public:
        Span();
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;
    };

    static bool isBusy();
    // Runs the call now when the program waits for nothing of its own and
    // nothing put off is still to run; else once the outermost wait has
    // ended and the boxes opened after it have closed, after the calls asked
    // for before it, as long as the context lives.
    static void whenIdle(QObject* context, std::function<void()> call);
    // The same once control has returned to the event loop, not inside the
    // event that asked (a record signal of a write's transaction).
    static void soonWhenIdle(QObject* context, const std::function<void()>& call);
    // Ends a box kept between the waits of a span: before the user is asked.
    static void endBoxBetweenWaits();

    // How long a wait runs before its box shows: a file of a few logos shows
    // none, a longer import says soon what it does (by OrvoClock::steadyMs).
    static constexpr int boxDelayMs = 500;

    // For tests: how many waits have begun in the whole program.
    static int waitsRun() { return waitsBegun; }
    // For tests, also in another thread: how often a thread that could not
    // leave what it did let the window repaint (Wait::turnHolding).
    static int holdingTurnsRun() { return holdingTurns; }
    // For tests, also in another thread: how often a lock wait put a window
    // to the screen anew.
    static int windowPaintsRun() { return windowPaints; }
    // How often a lock wait paints the windows anew.
    static constexpr int holdingPaintMs = 100;
    // For tests: the box of the waits, null while none shows.
    static QProgressDialog* shownBox();
    // The parent of a window the program opens (a box, a dialog, an editor)
    // in place of the one wanted: never a box (the busy box, a question, a
    // report), which goes when its work ends with whatever belongs to it,
    // but the lasting window it stands over;
    // never a hidden window (a file dialog just closed, still the active
    // window until the window system says otherwise) nor one that keeps
    // boxes off, but the main window (the program's QMainWindow, shown), or
    // without one none, so that the box stands in the middle of the screen.
    static QWidget* parentBesideBox(QWidget* wanted);
    // The window a box that no window of its own opened belongs to (an
    // import's report, an error told, the busy box): the one the user acts
    // in, as parentBesideBox takes it, never the busy box itself; the main
    // window when no window is active.
    static QWidget* windowOfTheUser();
    // The modal window the user answers (a question, an editor, a dialog),
    // never the busy box, which stands over it only while its work runs.
    static QWidget* modalOfTheUser();
    // A window the user reads beside the program, in which no work runs
    // (the help viewer), keeps boxes off: a box that would stand over it,
    // as the active window, stands over the main window.
    static void keepBoxesOff(QWidget* window);

signals:
    // The outermost wait has ended, and what was put off has run.
    void idle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static BusyState& instance();
    // The outermost wait has ended: what was put off runs once control is
    // back in an event loop.
    void ended();
    void runPutOff();
    static QWidget* openModal();
    // What was put off runs once the box has closed.
    void awaitClosing(QWidget* box);
    void lookAgain();
    void paintWindowsWhenDue();
    // Sends the window's picture to the screen again; false when the window
    // is not on it.
    static bool putToScreen(QWidget& window);
    static void paintWhole(QWidget& window);

    struct PutOff
    {
        QPointer<QObject> context;
        std::function<void()> call;
    };

    void begin(Wait* wait);
    void end(Wait* wait);
    void startTiming();
    void showBoxWhenDue();
    QProgressDialog* boxOver(QWidget* window);
    void fitBox();
    void dropBox();
    bool standsAgainst(QEvent* event) const;
    void cancelInnermost();
    QEventLoop::ProcessEventsFlags events() const;
    bool inWindowThread() const;

    int depth = 0;
    int spans = 0;
    QVector<Wait*> waits;
    // The box of the waits while it is due; the one box made, shown or
    // hidden, which is never deleted but with the window it stands over.
    QPointer<QProgressDialog> box;
    QPointer<QProgressDialog> made;
    QPointer<QProgressBar> bar;
    // Since when the box of the waits is timed; -1 while none is.
    qint64 timedFrom = -1;
    // When a lock wait last painted the windows anew; -1 before it did.
    qint64 windowsPaintedAt = -1;
    int timingsBegun = 0;
    // Wakes a wait that sleeps until an event comes once its box is due.
    QTimer boxDue;
    static int waitsBegun;
    static std::atomic<int> holdingTurns;
    static std::atomic<int> windowPaints;
    QList<PutOff> putOff;
    bool runningPutOff = false;
    // The modal dialog in whose event loop the outermost wait ended; a box
    // opened above it since belongs to the waiting code.
    QPointer<QWidget> modalAtEnd;
    QPointer<QWidget> awaitedBox;
};
