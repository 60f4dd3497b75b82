#include "storage/BusyState.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>

int BusyState::waitsBegun = 0;

BusyState& BusyState::instance()
{
    static BusyState state;
    return state;
}

bool BusyState::isBusy()
{
    return instance().depth > 0;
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

BusyState::Wait::Wait(const QString& title, const QString& doing, Cancel cancel, int steps)
    : title(title), doing(doing), cancel(cancel), steps(steps)
{
    ++instance().depth;
    ++waitsBegun;
    if (instance().depth == 1)
        showBox();
}

BusyState::Wait::~Wait()
{
    delete box;
    if (--instance().depth == 0)
        instance().ended();
}

// What waited for the end runs in the next turn of the event loop, once the
// code that waited has gone on, so that it does not run inside the caller's
// own unwinding, nor inside a box the caller opens right after the wait: a
// question of an import, a refusal, the report.
void BusyState::ended()
{
    modalAtEnd = QApplication::activeModalWidget();
    lookAgain();
}

// A call that opens a box of its own runs the event loop: what is put off
// meanwhile runs after it, in turn.
void BusyState::runPutOff()
{
    if (isBusy() || runningPutOff)
        return;
    QWidget* box = QApplication::activeModalWidget();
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
    if (watched == awaitedBox && event->type() == QEvent::Hide) {
        awaitedBox->removeEventFilter(this);
        awaitedBox = nullptr;
        lookAgain();
    }
    return QObject::eventFilter(watched, event);
}

void BusyState::Wait::showBox()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QString cancelText = cancel == Cancel::Offered ? tr("Abbrechen") : QString();
    box = new QProgressDialog(doing, cancelText, 0, steps, QApplication::activeWindow());
    box->setWindowTitle(title);
    box->setWindowModality(Qt::ApplicationModal);
    box->setMinimumDuration(boxDelayMs);
    box->setAutoReset(false);
    box->setAutoClose(false);
    if (cancel == Cancel::No)
        box->setCancelButton(nullptr);
    else
        QObject::connect(box, &QProgressDialog::canceled, [this] { cancelled = true; });
    box->setValue(0);
}

// Once the box shows, it is modal: the user's input reaches only it, and its
// cancel button must work; before, no input is taken at all.
QEventLoop::ProcessEventsFlags BusyState::Wait::events() const
{
    const bool boxShown = box && box->isVisible();
    return boxShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

bool BusyState::Wait::until(const std::function<bool()>& done)
{
    while (!cancelled && !done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | events());
    return !cancelled;
}

bool BusyState::Wait::turn()
{
    if (!cancelled)
        QCoreApplication::processEvents(events());
    return !cancelled;
}

void BusyState::Wait::setProgress(int step)
{
    if (box && !cancelled)
        box->setValue(step);
}
