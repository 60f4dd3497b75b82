#include "records/LogoDecoding.h"

#include "records/LogoAction.h"

#include <QFutureWatcher>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

namespace {
// Calls whose pictures the window's thread has not yet been told of.
int atWork = 0;

// The threads that decode logos, as many as the machine runs at once. The
// thread that looks at an action's logos waits in one of them; a picture
// not yet begun when it waits is decoded in its thread.
QThreadPool& workers()
{
    static QThreadPool pool;
    return pool;
}

struct Decoded
{
    QImage picture;
    LogoStore::Outcome outcome = LogoStore::Outcome::Deferred;
    qint64 charged = 0;
};

// What tells the bytes of logos at work apart without hashing them whole,
// as their digests, worked out by the workers, do (a phone's photo takes
// 10 ms): the cell's kind, its length and its first bytes, which the digest
// takes too. Logos of the same digest share it; logos of others seldom do,
// and then only wait as those of the same bytes do.
QByteArray cellKey(const Logo& logo)
{
    if (!logo.isStored())
        return logo.digest();
    const int firstBytes = 8192;
    const QByteArray& bytes = logo.storedText();
    return QByteArray::number(int(logo.storedCell().kind())) + ':' +
           QByteArray::number(bytes.size()) + ':' + bytes.left(firstBytes);
}

// One logo's picture, in the part of the action's budget it was given.
Decoded decoded(const Logo& logo, qint64 given, const QSize& size)
{
    PictureBudget part(given);
    LogoAction inPart(part, LogoAction::Counted::No);
    Decoded done;
    done.picture = size.isValid() ? LogoStore::icon(logo, size, &done.outcome)
                                  : LogoStore::picture(logo, &done.outcome);
    done.charged = part.charged();
    return done;
}

// Looks at an action's logos in their order, in its budget, and hands each
// to a worker with its part: in full while the budget, less the parts of
// those still at work, pays for it; otherwise once they are done.
class Looking
{
public:
    Looking(const PictureBudget& budget, const QVector<LogoDecoding::Read>& logos,
            const QSize& size)
        : budget(budget), logos(logos), size(size), shown(logos.size())
    {
    }

    QVector<LogoDecoding::Shown> run()
    {
        LogoAction action(budget, LogoAction::Counted::No);
        for (int i = 0; i < logos.size(); ++i) {
            shown[i].id = logos[i].id;
            if (budget.left() <= given)
                settle();
            if (budget.isSpent())
                continue;
            budget.charge(logos[i].readSteps);
            lookAt(i);
        }
        settle();
        return shown;
    }

private:
    struct Running
    {
        int index;
        QFuture<Decoded> future;
    };

    // A logo whose bytes one at work holds waits for it and is then found
    // kept. Its digest is worked out, and charged, in its part.
    void lookAt(int i)
    {
        const Logo& logo = logos[i].logo;
        const QByteArray key = cellKey(logo);
        const qint64 most = LogoStore::mostWork(logo, size);
        if (keys.contains(key) || most > budget.left() - given)
            settle();
        const qint64 part = qMin(most, budget.left());
        given += part;
        keys.insert(key);
        running.append({i, QtConcurrent::run(&workers(), decoded, logo, part, size)});
    }

    void settle()
    {
        for (const Running& one : running) {
            const Decoded done = one.future.result();
            budget.charge(done.charged);
            shown[one.index].picture = done.picture;
            shown[one.index].outcome = done.outcome;
        }
        running.clear();
        keys.clear();
        given = 0;
    }

    PictureBudget budget;
    const QVector<LogoDecoding::Read> logos;
    const QSize size;
    QVector<LogoDecoding::Shown> shown;
    QVector<Running> running;
    QSet<QByteArray> keys;
    qint64 given = 0;
};

QVector<LogoDecoding::Shown> looked(const PictureBudget& budget,
                                    const QVector<LogoDecoding::Read>& logos, const QSize& size)
{
    return Looking(budget, logos, size).run();
}
} // namespace

// A call is at work until the window's thread is told that it is done,
// which comes before the caller is told, as the caller watches it later.
QFuture<QVector<LogoDecoding::Shown>>
LogoDecoding::pictures(const PictureBudget& budget, const QVector<Read>& logos, const QSize& size)
{
    ++atWork;
    auto* counting = new QFutureWatcher<QVector<Shown>>();
    QObject::connect(counting, &QFutureWatcherBase::finished, [counting] {
        --atWork;
        counting->deleteLater();
    });
    const QFuture<QVector<Shown>> future =
        QtConcurrent::run(&workers(), looked, budget, logos, size);
    counting->setFuture(future);
    return future;
}

int LogoDecoding::pending()
{
    return atWork;
}
