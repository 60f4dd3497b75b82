#include "storage/BusyState.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

#include <memory>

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
    if (!isBusy()) {
        call();
        return;
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(&instance(), &BusyState::idle, context, [once, call = std::move(call)] {
        QObject::disconnect(*once);
        call();
    });
}

BusyState::Wait::Wait(const QString& title, const QString& doing, Cancel cancel, int steps)
    : title(title), doing(doing), cancel(cancel), steps(steps)
{
    ++instance().depth;
    ++waitsBegun;
    if (instance().depth == 1)
        showBox();
}

// The end of the outermost wait is told once the code that waited has gone
// on, in the next turn of the event loop, so that what waited for it does
// not run inside the caller's own unwinding.
BusyState::Wait::~Wait()
{
    delete box;
    if (--instance().depth > 0)
        return;
    QTimer::singleShot(0, &instance(), [] {
        if (!isBusy())
            emit instance().idle();
    });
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
