#pragma once

#include "records/LogoAction.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>
#include <QVector>

#include <atomic>
#include <functional>

class PictureBudget;
class QProgressDialog;

// Makes the logos a file brings on all cores, while the window's thread
// turns its event loop: the window repaints, and after a moment a box says
// that the file is being read and offers to cancel. The logos share the
// budget of the action running, in the order given, each taking what
// LogoAction::makeBrought would give it one after another: a logo is handed
// to a worker with a share of as much as any one picture may ask
// (the most of OrvoPicture::maxWork and maxPngWork) while that much is left beyond the shares of
// the logos before it not yet taken, or, when less is left, once all before it are taken, with all
// that is left. The results are taken in order, each checked against what the order leaves it: one
// whose share differs from that, unless both are at least that much, is made again with exactly
// that (a logo before it charged more than its share). So the same logos give the same pictures and
// charges whatever the threads' timing, and the work is what one after another would do but for
// such a logo made again. The workers use QImage alone, neither the database nor LogoStore.
class ImportLogoDecoding : public QObject
{
    Q_OBJECT

public:
    ImportLogoDecoding(const QVector<QByteArray>& pictures, const QSize& maxSize,
                       QObject* parent = nullptr);
    ~ImportLogoDecoding() override;

    // Makes the logos in the action running; false when the user cancelled
    // (nothing is taken then, and the workers have ended).
    bool run();
    // The logo made of the picture of that index, after run.
    const LogoAction::Made& made(int index) const { return logos.at(index).made; }

    // For tests: called in each worker before it makes a logo, with the
    // index of its picture (a test holds a worker there).
    static void setGate(std::function<void(int)> gate);
    // How many logos were made in a thread other than the window's, in the
    // whole program, for tests.
    static int madeByWorkersRun() { return madeByWorkers; }

private:
    struct Picture
    {
        QByteArray bytes;
        // The steps of the budget it was handed beyond LogoAction::stepsPerLogo.
        qint64 share = 0;
        bool arrived = false;
        LogoAction::Made made;
    };

    void handOutWhatFits();
    void handOut(int index, qint64 share);
    void arrive(int index, const LogoAction::Made& made);
    void takeArrived();
    bool fitsTheOrder(const Picture& picture) const;
    bool isDone() const;
    void showProgress();
    static void giveBackMemory();

    QVector<Picture> logos;
    QSize maxSize;
    PictureBudget* budget = nullptr;
    // The next picture to hand out, and the first one not yet taken.
    int next = 0;
    int taken = 0;
    // The shares handed out to pictures not yet taken.
    qint64 reserved = 0;
    int working = 0;
    // Whether a logo arrived since the results were last taken.
    bool arrivedSince = false;
    bool cancelled = false;
    QThreadPool workers;
    QPointer<QProgressDialog> progress;
    static std::function<void(int)> gate;
    static std::atomic<int> madeByWorkers;
};
