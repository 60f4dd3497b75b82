#include "exchange/ImportLogoDecoding.h"

#include "storage/BusyState.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <QThread>

#include <algorithm>

std::atomic<int> ImportLogoDecoding::madeByWorkers{0};
std::atomic<int> ImportLogoDecoding::textsOutsideWorkers{0};

namespace {
// As much as any one picture may ask: a share of that lets a picture ask
// all it may.
constexpr qint64 fullShare = std::max(OrvoPicture::maxWork, OrvoPicture::maxPngWork);

bool inWindowThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Where the pieces of the texts begin: about equal numbers of characters,
// a few pieces a worker, so that a long text does not leave the others idle.
QVector<int> pieceStarts(const QVector<QString>& texts)
{
    qint64 characters = 0;
    for (const QString& text : texts)
        characters += text.size();
    const qint64 pieces = 4 * PictureWork::processors();
    const qint64 pieceCharacters = qMax<qint64>(1, characters / pieces);
    QVector<int> starts;
    qint64 inPiece = pieceCharacters;
    for (int index = 0; index < texts.size(); ++index) {
        if (inPiece >= pieceCharacters) {
            starts << index;
            inPiece = 0;
        }
        inPiece += texts.at(index).size();
    }
    return starts;
}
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
            if (!inWindowThread())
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

bool ImportLogoDecoding::decodeTexts(const QVector<QString>& texts, QVector<QByteArray>& decoded)
{
    decoded = QVector<QByteArray>(texts.size());
    if (texts.isEmpty())
        return true;
    const QVector<int> starts = pieceStarts(texts);
    int arrived = 0;
    PictureWork::Line line;
    for (int piece = 0; piece < starts.size(); ++piece) {
        const int first = starts.at(piece);
        const int end = piece + 1 < starts.size() ? starts.at(piece + 1) : texts.size();
        line.start<QVector<QByteArray>>(
            [texts = texts.mid(first, end - first)] {
                QVector<QByteArray> bytes;
                for (const QString& text : texts) {
                    if (!PictureWork::isWorking())
                        ++textsOutsideWorkers;
                    bytes << QByteArray::fromBase64(text.toLatin1());
                }
                return bytes;
            },
            [&decoded, &arrived, first](const QVector<QByteArray>& bytes) {
                std::copy(bytes.cbegin(), bytes.cend(), decoded.begin() + first);
                ++arrived;
            },
            PictureWork::Decodes::Nothing);
    }
    BusyState::Wait wait(tr("Import"), tr("Die Logos der Datei werden gelesen …"),
                         BusyState::Cancel::Offered);
    if (wait.until([&] { return arrived == starts.size(); }))
        return true;
    line.drop();
    decoded.clear();
    return false;
}
