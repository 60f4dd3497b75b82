/*
 * Keeps a list of waiting imports and runs them in order from runWaiting, which stops at the first
 * obstacle. While the program is busy it waits for BusyState's idle callback; while a modal dialog
 * of the user is open, it watches that dialog for hiding or destruction. Either way it comes back
 * through runWaiting. The running flag keeps a nested call, made from inside an import's own event
 * loop, from starting a second import. stop, hold and ProgramEnd end or pause the run, and stop
 * hands back the files of imports never started.
 */
#include "shell/ImportQueue.h"

#include "storage/BusyState.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

ImportQueue::ImportQueue(QObject* parent) : QObject(parent) {}

void ImportQueue::run(Import import, const QStringList& files)
{
    if (stopped)
        return;
    waiting.append({std::move(import), files});
    runWaiting();
}

QStringList ImportQueue::stop()
{
    if (!waiting.isEmpty() || !filesLeftOver.isEmpty())
        qDebug() << "ImportQueue: the window closes," << waiting.size() << "imports and"
                 << filesLeftOver.size() << "files of a request not run";
    stopped = true;
    // The leftover files come first, then those of each waiting import in order; removeDuplicates
    // keeps the first place of a repeated name.
    QStringList files = std::exchange(filesLeftOver, QStringList());
    for (const Waiting& import : qAsConst(waiting))
        files << import.files;
    waiting.clear();
    files.removeDuplicates();
    return files;
}

bool ImportQueue::goesOn() const
{
    return !stopped && !held && !ProgramEnd::isAsked();
}

void ImportQueue::release()
{
    held = false;
    QTimer::singleShot(0, this, &ImportQueue::runWaiting);
}

void ImportQueue::leftOver(const QStringList& files)
{
    filesLeftOver << files;
}

void ImportQueue::runWaiting()
{
    if (running)
        return;
    running = true;
    while (!waiting.isEmpty() && goesOn()) {
        if (BusyState::isBusy()) {
            awaitIdle();
            break;
        }
        if (QWidget* modal = BusyState::modalOfTheUser()) {
            awaitClosing(modal);
            break;
        }
        // The import is taken off the list before it runs, so a nested runWaiting during it
        // returns at once, because running is still set.
        waiting.takeFirst().import();
    }
    running = false;
    emit ended();
}

void ImportQueue::awaitIdle()
{
    // Only one idle callback is registered at a time; a second call while one is pending does
    // nothing.
    if (std::exchange(idleAwaited, true))
        return;
    BusyState::whenIdle(this, [this] {
        idleAwaited = false;
        runWaiting();
    });
}

void ImportQueue::awaitClosing(QWidget* modal)
{
    if (awaited == modal)
        return;
    if (awaited)
        awaited->removeEventFilter(this);
    awaited = modal;
    modal->installEventFilter(this);
    connect(modal, &QObject::destroyed, this, &ImportQueue::modalClosed, Qt::UniqueConnection);
}

bool ImportQueue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == awaited && event->type() == QEvent::Hide)
        modalClosed();
    return QObject::eventFilter(watched, event);
}

// The dialog's own event loop ends after the dialog hides, and the code that
// ran it goes on, perhaps with another dialog: the imports look again once
// control is back in an event loop.
void ImportQueue::modalClosed()
{
    if (awaited)
        awaited->removeEventFilter(this);
    awaited = nullptr;
    QTimer::singleShot(0, this, &ImportQueue::runWaiting);
}
