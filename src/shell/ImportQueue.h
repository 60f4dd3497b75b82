#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

// Runs the imports of the program one at a time, and none inside another
// modal dialog or a wait for the program's own work. A file handed over by a
// second start arrives in whatever event loop runs: that of a running
// import's file dialog, question or editor, of any other modal dialog (the
// "Open" dialog and its question, the question before a switch of files, a
// print preview), which may go on to change the file in use, or of a wait
// (a save waiting for a picture still read). An import asked for then waits
// its turn and runs, as it would have, once the running one and those
// waiting before it have ended, no modal dialog is open and the program
// waits for nothing of its own any more.
class ImportQueue : public QObject
{
    Q_OBJECT

public:
    using Import = std::function<void()>;

    explicit ImportQueue(QObject* parent = nullptr);

    // The files the import was asked for, if any, are named should it never
    // run.
    void run(Import import, const QStringList& files = QStringList());
    bool isRunning() const { return running; }
    // A close waits for the running import: the imports waiting do not run
    // meanwhile, nor once a termination signal asked the program to end.
    void hold() { held = true; }
    // The close was refused: the imports waiting run in turn.
    void release();
    // Whether the imports waiting run after the one running.
    bool goesOn() const;
    // The running import did not begin these files of its request, which
    // are named with those waiting should the window close.
    void leftOver(const QStringList& files);
    // The window closes: the imports waiting, and any asked for later, are
    // not run. Gives the files of those waiting, for the user to learn which
    // are not imported.
    QStringList stop();

signals:
    // The imports asked for have run, or wait for a modal dialog to close or
    // a wait to end: none runs any more.
    void ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runWaiting();
    // Runs the waiting imports once the program waits for nothing of its own.
    void awaitIdle();
    // Runs the waiting imports once the modal dialog has closed.
    void awaitClosing(QWidget* modal);
    void modalClosed();

    struct Waiting
    {
        Import import;
        QStringList files;
    };

    QList<Waiting> waiting;
    bool running = false;
    bool stopped = false;
    bool held = false;
    QStringList filesLeftOver;
    bool idleAwaited = false;
    QPointer<QWidget> awaited;
};
