#pragma once

#include "records/Logo.h"
#include "records/LogoStore.h"
#include "storage/PictureBudget.h"
#include "storage/PictureWork.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QVector>

// Makes the pictures of stored logos on the workers of PictureWork, so that
// the window repaints while they are decoded. The window's thread reads the
// cells (no worker touches the database) and begins the action of the user;
// the workers decode within that action's budget, and the window's thread
// takes the pictures (QImage only) in their order. What each logo may ask
// is looked at by the workers first (LogoStore::mostWork; for the icon of a
// picture stored as a file, what its walks tell). A logo is handed to a
// worker with all it may ask while what is left, less what the logos
// before it not yet taken may ask, pays for that; otherwise once those
// before it are taken, with what they left. A logo whose bytes one not yet
// taken holds waits for it, and is then found kept. So an action shows the
// very logos, and is charged the very steps, that it would in one thread,
// and is bounded as it is there, while logos the budget pays for are
// decoded on every core.
class LogoDecoding : public QObject
{
    Q_OBJECT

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

    explicit LogoDecoding(QObject* parent = nullptr);
    ~LogoDecoding() override;

    // The logos' icons of the size (their pictures fitted into the logo's
    // size, for an invalid size), within the budget the action had before
    // they were read, in their order; those the budget did not reach are
    // Deferred. What was asked before and not yet finished is dropped.
    void start(const PictureBudget& budget, const QVector<Read>& logos, const QSize& size);
    bool isFinished() const { return done; }
    // What came of the logos last asked for, once finished.
    const QVector<Shown>& result() const { return shown; }
    // How many decodings of the whole program are not finished, for tests.
    static int unfinished() { return running; }

signals:
    void finished();

private:
    struct Turn
    {
        bool looked = false;
        QByteArray key;
        qint64 most = 0;
        bool arrived = false;
        QImage picture;
        LogoStore::Outcome outcome = LogoStore::Outcome::Deferred;
        qint64 charged = 0;
    };
    struct Looked
    {
        QByteArray key;
        qint64 most = 0;
    };

    void lookedAt(int index, const Looked& looked);
    void handOutWhatFits();
    void handOut(int index, qint64 part);
    void takeArrived();
    void finish();
    void setFinished(bool done);

    PictureWork::Line line;
    PictureBudget budget{0};
    QVector<Read> logos;
    QSize size;
    QVector<Turn> turns;
    QVector<Shown> shown;
    // The next logo to hand out, the first not yet taken, and what those
    // handed out and not taken may ask (their reading's steps with it).
    int next = 0;
    int taken = 0;
    qint64 reserved = 0;
    QHash<QByteArray, int> keysAtWork;
    bool done = true;
    static int running;
};
