#pragma once

#include "records/LogoAction.h"
#include "storage/PictureWork.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QVector>

#include <atomic>

class PictureBudget;

// Makes the logos a file brings on the workers of PictureWork, while the
// program waits in its busy state (BusyState): the window repaints, and
// after a moment a box says that the file is being read and offers to
// cancel. The logos share the budget of the action running, in the order
// given, each taking what LogoAction::makeBrought would give it one after
// another: a logo is handed to a worker with a share of as much as any one
// picture may ask (the most of OrvoPicture::maxWork and maxPngWork) while
// that much is left beyond the shares of the logos before it not yet taken,
// or, when less is left, once all before it are taken, with all that is
// left. Either share gives what the order gives: a picture asks no more
// than the full share. The results are taken in order; so the same logos
// give the same pictures and charges whatever the threads' timing, and the
// work is what one after another would do. The workers use QImage alone,
// neither the database nor LogoStore. A logo taken is kept as the bytes it
// will be written as (packed by its worker), not as a picture.
class ImportLogoDecoding
{
    Q_DECLARE_TR_FUNCTIONS(ImportLogoDecoding)

public:
    ImportLogoDecoding(const QVector<QByteArray>& pictures, const QSize& maxSize);

    // Makes the logos in the action running; false when the user cancelled
    // (nothing is taken then, and what the workers still make is dropped).
    bool run();
    // The logo made of the picture of that index, after run; its picture
    // is LogoStore's to keep.
    const LogoAction::Made& made(int index) const { return logos.at(index).made; }

    // How many logos were made in a thread other than the window's, in the
    // whole program, for tests.
    static int madeByWorkersRun() { return madeByWorkers; }

    // The bytes of the logos' base64 texts, in their order, decoded on the
    // workers in pieces of about equal length while the program waits in its
    // busy state, its box as run's; false, and nothing decoded, when the user
    // cancelled.
    static bool decodeTexts(const QVector<QString>& texts, QVector<QByteArray>& decoded);
    // How many texts were decoded outside the picture workers, in the whole
    // program, for tests.
    static int textsOutsideWorkersRun() { return textsOutsideWorkers; }

private:
    struct Picture
    {
        QByteArray bytes;
        // The steps of the budget it was handed.
        qint64 share = 0;
        bool arrived = false;
        LogoAction::Made made;
    };

    void handOutWhatFits();
    void handOut(int index, qint64 share);
    void arrive(int index, const LogoAction::Made& made);
    void takeArrived();

    QVector<Picture> logos;
    QSize maxSize;
    PictureBudget* budget = nullptr;
    // The next picture to hand out, and the first one not yet taken.
    int next = 0;
    int taken = 0;
    // The shares handed out to pictures not yet taken.
    qint64 reserved = 0;
    int working = 0;
    PictureWork::Line line;
    static std::atomic<int> madeByWorkers;
    static std::atomic<int> textsOutsideWorkers;
};
