#include "records/LogoDecoding.h"

#include "records/LogoAction.h"

namespace {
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
} // namespace

int LogoDecoding::running = 0;

LogoDecoding::LogoDecoding(QObject* parent) : QObject(parent) {}

LogoDecoding::~LogoDecoding()
{
    setFinished(true);
}

void LogoDecoding::setFinished(bool finished)
{
    if (finished != done)
        running += finished ? -1 : 1;
    done = finished;
}

// What each logo may ask is worked out by the workers too, side by side: the
// icon of a picture stored as a file walks it.
void LogoDecoding::start(const PictureBudget& budget, const QVector<Read>& logos, const QSize& size)
{
    line.drop();
    this->budget = budget;
    this->logos = logos;
    this->size = size;
    turns = QVector<Turn>(logos.size());
    shown = QVector<Shown>(logos.size());
    for (int index = 0; index < logos.size(); ++index)
        shown[index].id = logos.at(index).id;
    next = 0;
    taken = 0;
    reserved = 0;
    keysAtWork.clear();
    setFinished(false);
    if (logos.isEmpty()) {
        QMetaObject::invokeMethod(this, &LogoDecoding::takeArrived, Qt::QueuedConnection);
        return;
    }
    for (int index = 0; index < logos.size(); ++index)
        line.start<Looked>(
            [logo = logos.at(index).logo, size] {
                return Looked{cellKey(logo), LogoStore::mostWork(logo, size)};
            },
            [this, index](const Looked& looked) { lookedAt(index, looked); },
            PictureWork::Decodes::Nothing);
}

void LogoDecoding::lookedAt(int index, const Looked& looked)
{
    Turn& turn = turns[index];
    turn.looked = true;
    turn.key = looked.key;
    turn.most = looked.most;
    takeArrived();
}

// In order: a logo whose bytes one at work holds waits for it; one that what
// is left, less what those at work may ask, pays for in full is handed out
// with that; any other once all before it are taken, with what they left, or
// not at all when they spent the budget.
void LogoDecoding::handOutWhatFits()
{
    while (next < turns.size()) {
        const Turn& turn = turns.at(next);
        if (!turn.looked || keysAtWork.contains(turn.key))
            return;
        const qint64 readSteps = logos.at(next).readSteps;
        const qint64 asked = turn.most + readSteps;
        if (budget.left() - reserved >= asked)
            reserved += asked;
        else if (next != taken)
            return;
        else if (budget.isSpent()) {
            ++next;
            ++taken;
            continue;
        } else
            reserved += asked;
        const qint64 left = qMax<qint64>(0, budget.left() - readSteps);
        handOut(next, qMin(turn.most, left));
        ++next;
    }
}

void LogoDecoding::handOut(int index, qint64 part)
{
    Turn& turn = turns[index];
    ++keysAtWork[turn.key];
    line.start<Decoded>(
        [logo = logos.at(index).logo, part, size = size] { return decoded(logo, part, size); },
        [this, index](const Decoded& done) {
            Turn& arrived = turns[index];
            arrived.arrived = true;
            arrived.picture = done.picture;
            arrived.outcome = done.outcome;
            arrived.charged = done.charged;
            takeArrived();
        });
}

void LogoDecoding::takeArrived()
{
    while (taken < next && turns.at(taken).arrived) {
        Turn& turn = turns[taken];
        const Read& read = logos.at(taken);
        reserved -= turn.most + read.readSteps;
        budget.charge(read.readSteps);
        budget.charge(turn.charged);
        shown[taken].picture = turn.picture;
        shown[taken].outcome = turn.outcome;
        turn.picture = QImage();
        if (--keysAtWork[turn.key] == 0)
            keysAtWork.remove(turn.key);
        ++taken;
    }
    handOutWhatFits();
    if (taken == logos.size())
        finish();
}

void LogoDecoding::finish()
{
    setFinished(true);
    emit finished();
}
