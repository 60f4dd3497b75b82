#pragma once

#include "records/Logo.h"
#include "records/LogoStore.h"
#include "storage/PictureBudget.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QVector>

// Makes the pictures of stored logos in worker threads, so that the window
// repaints while they are decoded. The window's thread reads the cells (no
// worker touches the database) and begins the action of the user; the
// workers decode within that action's budget, and the window's thread
// takes the pictures (QImage only) when they are done. The logos of one
// action are looked at in their order, as one thread would: each is
// charged its reading (its digest is worked out by the worker, in its
// part), and one that what is left pays for in full (LogoStore::mostWork;
// for a stored JPEG's icon, what its walks tell) is decoded while the next
// are looked at; one that
// it may not is decoded once those before it are done, with the whole of
// what they left. So an action shows the very logos, and is charged the
// very steps, that it would in one thread, and is bounded as it is there.
class LogoDecoding
{
public:
    // A stored logo read for the action, with the steps its reading was
    // charged; the id tells the caller whose it is.
    struct Read
    {
        int id = 0;
        Logo logo;
        qint64 readSteps = 0;
    };
    // What came of one.
    struct Shown
    {
        int id = 0;
        QImage picture;
        LogoStore::Outcome outcome = LogoStore::Outcome::Deferred;
    };

    // The logos' icons of the size (their pictures fitted into the logo's
    // size, for an invalid size), within the budget the action had before
    // they were read, in their order; those the budget did not reach are
    // Deferred.
    static QFuture<QVector<Shown>> pictures(const PictureBudget& budget, const QVector<Read>& logos,
                                            const QSize& size);
    // How many such calls are still at work, for tests: called and watched
    // in the window's thread, whose events tell when one is done.
    static int pending();
};
