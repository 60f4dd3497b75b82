#include "exchange/ImportLogoDecoding.h"

#include "storage/BusyState.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <QThread>

#include <algorithm>

std::atomic<int> ImportLogoDecoding::madeByWorkers{0};

namespace {
// As much as any one picture may ask: a share of that lets a picture ask
// all it may.
constexpr qint64 fullShare = std::max(OrvoPicture::maxWork, OrvoPicture::maxPngWork);
} // namespace

ImportLogoDecoding::ImportLogoDecoding(const QVector<QByteArray>& pictures, const QSize& maxSize)
    : maxSize(maxSize)
{
    logos.resize(pictures.size());
    for (int index = 0; index < pictures.size(); ++index)
        logos[index].bytes = pictures.at(index);
}

// "Abbrechen" refuses the file before anything is written.
bool ImportLogoDecoding::run()
{
    budget = LogoAction::current();
    Q_ASSERT(budget);
    if (logos.isEmpty())
        return true;
    BusyState::Wait wait(tr("Import"), tr("Die Logos der Datei werden gelesen …"),
                         BusyState::Cancel::Offered, logos.size());
    handOutWhatFits();
    const bool made = wait.until([this, &wait] {
        wait.setProgress(taken);
        return taken == logos.size();
    });
    if (!made)
        line.drop();
    return made;
}

// Twice as many logos as workers are handed out, so that a worker has the
// next at hand while the window's thread takes what it made: on a busy
// processor, one at a time waits a turn of the scheduler for each logo.
void ImportLogoDecoding::handOutWhatFits()
{
    while (next < logos.size() && working < 2 * PictureWork::processors()) {
        const qint64 left = budget->left();
        if (left - reserved >= fullShare)
            handOut(next, fullShare);
        else if (next == taken)
            handOut(next, left);
        else
            return;
        ++next;
    }
}

void ImportLogoDecoding::handOut(int index, qint64 share)
{
    Picture& picture = logos[index];
    picture.share = share;
    reserved += share;
    ++working;
    line.start<LogoAction::Made>(
        [bytes = picture.bytes, size = maxSize, share] {
            LogoAction::Made made = LogoAction::make(bytes, size, share);
            if (!made.fitted.isNull())
                made.logo.pack();
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                ++madeByWorkers;
            return made;
        },
        [this, index](const LogoAction::Made& made) { arrive(index, made); });
}

void ImportLogoDecoding::arrive(int index, const LogoAction::Made& made)
{
    logos[index].made = made;
    logos[index].arrived = true;
    --working;
    takeArrived();
}

// A logo is taken once all before it are: only then is the budget it may
// ask known. Its picture goes to LogoStore, which keeps what it may; the
// import keeps the logo's bytes.
void ImportLogoDecoding::takeArrived()
{
    while (taken < next && logos.at(taken).arrived) {
        Picture& picture = logos[taken];
        reserved -= picture.share;
        LogoAction::take(picture.made);
        picture.made.fitted = QImage();
        picture.bytes.clear();
        ++taken;
    }
    handOutWhatFits();
}
