#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>

// How long the window's thread left the user waiting while an action ran:
// a timer of 50 ms in the thread the probe was made in, as a repaint would
// wait for its turn, and the longest time between two of its firings (or
// since the last one, while the thread is still busy). Also the wall time
// and the minor page faults of the process since the probe started.
class WindowProbe : public QObject
{
public:
    static const int intervalMilliseconds = 50;

    // Starts the timer and the counts afresh.
    void start();
    void stop();
    double longestGapMilliseconds() const;
    double elapsedMilliseconds() const;
    long minorPageFaults() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer timer;
    QElapsedTimer clock;
    qint64 lastFired = 0;
    qint64 longestGap = 0;
    long faultsAtStart = 0;
};
