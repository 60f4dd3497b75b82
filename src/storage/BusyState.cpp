#include "storage/BusyState.h"

#include "storage/OrvoClock.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>

int BusyState::waitsBegun = 0;
std::atomic<int> BusyState::holdingTurns{0};
std::atomic<int> BusyState::windowPaints{0};

namespace {
const char* const keepsBoxesOff = "keepsBoxesOff";

// Only a program of widgets has boxes; a wait also ends in one without (a
// bench, a tool), where nothing stands above it.
bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The program's main window, while it is shown.
QWidget* mainWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const QMainWindow*>(window) && window->isVisible();
    });
    return main == windows.cend() ? nullptr : *main;
}

// A box lives only as long as the code that shows it (a question, a report,
// an input, the busy box while its work runs), and its children with it: no
// window belongs to one.
bool isPassingBox(const QWidget* window)
{
    return qobject_cast<const QMessageBox*>(window) ||
           qobject_cast<const QProgressDialog*>(window) ||
           qobject_cast<const QInputDialog*>(window);
}

// The window that outlives the boxes standing over it: the widget's own, or
// the one below the boxes it lies in.
QWidget* lastingWindowOf(QWidget* widget)
{
    QWidget* window = widget->window();
    while (window && isPassingBox(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}
} // namespace

BusyState& BusyState::instance()
{
    static BusyState state;
    return state;
}

bool BusyState::isBusy()
{
    return instance().depth > 0;
}

void BusyState::soonWhenIdle(QObject* context, const std::function<void()>& call)
{
    QTimer::singleShot(0, context, [context, call] { whenIdle(context, call); });
}

void BusyState::whenIdle(QObject* context, std::function<void()> call)
{
    BusyState& state = instance();
    if (!isBusy() && state.putOff.isEmpty()) {
        call();
        return;
    }
    state.putOff.append({context, std::move(call)});
}

void BusyState::endBoxBetweenWaits()
{
    if (!isBusy())
        instance().dropBox();
}

QProgressDialog* BusyState::shownBox()
{
    const QPointer<QProgressDialog>& box = instance().box;
    return box && box->isVisible() ? box.data() : nullptr;
}

QWidget* BusyState::parentBesideBox(QWidget* wanted)
{
    if (!wanted)
        return nullptr;
    QWidget* parent = isPassingBox(wanted->window()) ? lastingWindowOf(wanted) : wanted;
    if (parent && parent->window()->isVisible() &&
        !parent->window()->property(keepsBoxesOff).toBool())
        return parent;
    return mainWindowShown();
}

// The active window tells only where the user is: a box standing there
// (the busy box, a question) goes with its work, so the box belongs to the
// window below it.
QWidget* BusyState::windowOfTheUser()
{
    if (!hasWidgets())
        return nullptr;
    QWidget* active = QApplication::activeWindow();
    return parentBesideBox(active ? active : mainWindowShown());
}

QWidget* BusyState::modalOfTheUser()
{
    if (!hasWidgets())
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal != instance().made)
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto below =
        std::find_if(windows.cbegin(), windows.cend(), [modal](const QWidget* window) {
            return window != modal && window->isVisible() && window->isModal();
        });
    return below == windows.cend() ? nullptr : *below;
}

void BusyState::keepBoxesOff(QWidget* window)
{
    window->setProperty(keepsBoxesOff, true);
}

BusyState::Wait::Wait(const QString& title, const QString& doing, Cancel cancel, int steps)
    : title(title), doing(doing), cancel(cancel), steps(steps)
{
    ++waitsBegun;
    instance().begin(this);
}

BusyState::Wait::~Wait()
{
    instance().end(this);
    if (!isBusy())
        instance().ended();
}

// What waited for the end runs in the next turn of the event loop, once the
// code that waited has gone on, so that it does not run inside the caller's
// own unwinding, nor inside a box the caller opens right after the wait: a
// question of an import, a refusal, the report.
void BusyState::ended()
{
    modalAtEnd = openModal();
    lookAgain();
}

// A call that opens a box of its own runs the event loop: what is put off
// meanwhile runs after it, in turn.
void BusyState::runPutOff()
{
    if (isBusy() || runningPutOff)
        return;
    QWidget* box = openModal();
    if (box && box != modalAtEnd) {
        awaitClosing(box);
        return;
    }
    runningPutOff = true;
    while (!putOff.isEmpty()) {
        const PutOff next = putOff.takeFirst();
        if (next.context)
            next.call();
    }
    runningPutOff = false;
    emit idle();
}

// What was put off waits for the busy box too, kept between the waits of a
// piece of work.
QWidget* BusyState::openModal()
{
    QWidget* shown = shownBox();
    return shown ? shown : modalOfTheUser();
}

void BusyState::awaitClosing(QWidget* box)
{
    if (awaitedBox == box)
        return;
    if (awaitedBox)
        awaitedBox->removeEventFilter(this);
    awaitedBox = box;
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, &BusyState::lookAgain, Qt::UniqueConnection);
}

void BusyState::lookAgain()
{
    QTimer::singleShot(0, this, &BusyState::runPutOff);
}

// The box's own event loop ends after it hides, and the code that opened it
// goes on, perhaps with another box: what was put off looks again once
// control is back in an event loop.
bool BusyState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box && standsAgainst(event)) {
        // A close left accepted would hide the box all the same.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }
    if (watched == awaitedBox && event->type() == QEvent::Hide) {
        awaitedBox->removeEventFilter(this);
        awaitedBox = nullptr;
        lookAgain();
    }
    return QObject::eventFilter(watched, event);
}

bool BusyState::Wait::until(const std::function<bool()>& done)
{
    while (!cancelledAtEnd() && !done()) {
        instance().showBoxWhenDue();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | instance().events());
    }
    return !cancelled;
}

bool BusyState::Wait::turn()
{
    if (!cancelledAtEnd()) {
        instance().showBoxWhenDue();
        QCoreApplication::processEvents(instance().events());
    }
    return !cancelledAtEnd();
}

// Nobody may be there to see the work through once the program is asked to
// end: work the user may cancel is cancelled, as by its box.
bool BusyState::Wait::cancelledAtEnd()
{
    if (cancel == Cancel::Offered && ProgramEnd::isAsked())
        cancelled = true;
    return cancelled;
}

// Whatever the event loop would run may touch the database whose statement
// waits, or start work of its own: only the repaints the windows asked for
// are delivered. Every other event, a posted call as well, stays queued in
// its order and runs once the wait has ended; the window system's own
// (an expose, the user's input) wait in its queue the same way.
void BusyState::Wait::turnHolding()
{
    instance().showBoxWhenDue();
    for (const QEvent::Type repaint :
         {QEvent::PolishRequest, QEvent::LayoutRequest, QEvent::UpdateLater, QEvent::UpdateRequest})
        QCoreApplication::sendPostedEvents(nullptr, repaint);
    instance().paintWindowsWhenDue();
    ++holdingTurns;
}

// The window system's requests to draw (a box shown during the wait, what a
// window closed before it uncovered, the place a moved box left) wait in its
// queue with everything else, and Qt's X windows have no background for the
// X server to fill in: what stood above stays on the screen until the program
// draws there. So a few times a second the windows on the screen are put to
// it anew, whole: Qt keeps each window's picture in its backing store, which
// the repaints asked for above keep up to date, and sends only what it
// painted itself. The box of the wait, shown during it, has no picture yet
// and is not taken as on the screen before its first expose is handled: it
// is painted whole, every part marked. A window the window system took off
// the screen before the wait (minimised, or destroyed by another program)
// is left alone: the server no longer has anything to draw it on.
void BusyState::paintWindowsWhenDue()
{
    if (!hasWidgets() || !inWindowThread())
        return;
    const qint64 now = OrvoClock::steadyMs();
    if (windowsPaintedAt >= 0 && now - windowsPaintedAt < holdingPaintMs)
        return;
    windowsPaintedAt = now;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible())
            continue;
        if (window == box)
            paintWhole(*window);
        else if (!putToScreen(*window))
            continue;
        ++windowPaints;
    }
}

bool BusyState::putToScreen(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    QBackingStore* store = window.backingStore();
    if (!handle || !handle->isExposed() || !store)
        return false;
    store->flush(QRegion(window.rect()), handle);
    return true;
}

void BusyState::paintWhole(QWidget& window)
{
    window.setAttribute(Qt::WA_Mapped);
    const QList<QWidget*> parts = window.findChildren<QWidget*>();
    for (QWidget* part : parts)
        part->update();
    window.repaint();
}

void BusyState::Wait::setProgress(int step)
{
    this->step = step;
    BusyState& state = instance();
    if (state.bar && !cancelled && state.waits.last() == this)
        state.bar->setValue(step);
}

void BusyState::begin(Wait* wait)
{
    ++depth;
    waits.append(wait);
    if (timedFrom < 0)
        startTiming();
    fitBox();
}

// Between the waits of a span the box stays until the event loop turns
// outside them (a question runs its own): then it goes, and the next wait
// is timed afresh.
void BusyState::end(Wait* wait)
{
    --depth;
    waits.removeOne(wait);
    if (depth == 0)
        windowsPaintedAt = -1;
    if (depth > 0) {
        fitBox();
    } else if (spans > 0) {
        // The box of this timing: a span begun meanwhile is timed anew.
        const int timing = timingsBegun;
        QTimer::singleShot(0, this, [this, timing] {
            if (!isBusy() && timing == timingsBegun)
                dropBox();
        });
    } else {
        dropBox();
    }
}

BusyState::Span::Span()
{
    BusyState& state = instance();
    if (state.spans++ == 0 && state.timedFrom < 0)
        state.startTiming();
}

BusyState::Span::~Span()
{
    BusyState& state = instance();
    if (--state.spans == 0 && !isBusy())
        state.dropBox();
}

void BusyState::startTiming()
{
    ++timingsBegun;
    timedFrom = OrvoClock::steadyMs();
    if (!inWindowThread())
        return;
    boxDue.setSingleShot(true);
    boxDue.start(boxDelayMs);
}

// The box is shown by the program's steady clock, not by Qt's timer of the
// box, so that every wait shows it after the same half second, a wait that
// runs no timers (a lock's) included.
void BusyState::showBoxWhenDue()
{
    if (box || timedFrom < 0 || waits.isEmpty() || !inWindowThread() || !hasWidgets() ||
        OrvoClock::steadyMs() - timedFrom < boxDelayMs)
        return;
    box = boxOver(windowOfTheUser());
    fitBox();
    box->show();
}

// The one box stands over the window the user works in. A box or dialog the
// waiting code opens while it stands (a question, the report) may run its
// event loop when the box goes: so the box is hidden then, never deleted, and
// no window is its child.
QProgressDialog* BusyState::boxOver(QWidget* window)
{
    if (!made) {
        made = new QProgressDialog(QString(), QString(), 0, 0, window);
        bar = new QProgressBar;
        made->setBar(bar);
        made->setWindowModality(Qt::ApplicationModal);
        made->setAutoReset(false);
        made->setAutoClose(false);
        made->installEventFilter(this);
        connect(made, &QProgressDialog::canceled, this, &BusyState::cancelInnermost);
    } else if (made->parentWidget() != window) {
        made->setParent(window, made->windowFlags());
    }
    // Its own timer would show the box once more after it was hidden, and a
    // cancel from its last showing is over.
    made->reset();
    return made;
}

// The box says what the innermost wait does. Its cancel button takes no
// focus, so that Return, meant for the window the user worked in, does not
// stop the work: a click or Escape does.
void BusyState::fitBox()
{
    if (!box || waits.isEmpty())
        return;
    const Wait& wait = *waits.last();
    box->setWindowTitle(wait.title);
    box->setLabelText(wait.doing);
    bar->setRange(0, wait.steps);
    bar->setValue(wait.step);
    const bool offered = wait.cancel == Cancel::Offered;
    if (offered == (box->findChild<QPushButton*>() != nullptr))
        return;
    if (!offered) {
        box->setCancelButton(nullptr);
        return;
    }
    auto* button = new QPushButton(tr("Abbrechen"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    box->setCancelButton(button);
    // The box places its parts only as it is resized, and a box shown large
    // enough already keeps its size: the new button would stand over the text.
    QResizeEvent placed(box->size(), box->size());
    QCoreApplication::sendEvent(box, &placed);
}

void BusyState::dropBox()
{
    if (box)
        box->hide();
    box = nullptr;
    timedFrom = -1;
    boxDue.stop();
}

// Escape, or a close from the window manager, does what the box's
// "Abbrechen" does (Qt's own handling), and nothing where the box has none:
// the box stands as long as its work runs.
bool BusyState::standsAgainst(QEvent* event) const
{
    const bool escape = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (!escape && event->type() != QEvent::Close)
        return false;
    return waits.isEmpty() || waits.last()->cancel != Cancel::Offered;
}

void BusyState::cancelInnermost()
{
    if (!waits.isEmpty() && waits.last()->cancel == Cancel::Offered)
        waits.last()->cancelled = true;
}

// Once the box shows, it is modal: the user's input reaches only it, and its
// cancel button must work; before, no input is taken at all.
QEventLoop::ProcessEventsFlags BusyState::events() const
{
    const bool boxShown = box && box->isVisible();
    return boxShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

bool BusyState::inWindowThread() const
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}
