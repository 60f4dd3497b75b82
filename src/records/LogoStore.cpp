#include "records/LogoStore.h"

#include "records/Logo.h"
#include "records/LogoAction.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/PngHeader.h"

#include <QCache>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
// Where a PNG's header data begin: after the signature, the header chunk's
// length and its type.
const int pngHeaderAt = 16;
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

// What the walks of a picture stored as a file told: what its icon asks,
// and the walks, which its decoding begins with.
struct Looked
{
    qint64 asked = 0;
    OrvoPicture::Walked walked;
};

// What is kept, for every thread that shows logos: each looks up and keeps
// under the lock, and decodes outside it.
struct Kept
{
    QMutex lock;
    QCache<QByteArray, QImage> pictures{int(LogoStore::maxPictureBytes)};
    QCache<QByteArray, QImage> icons{int(LogoStore::maxIconBytes)};
    QCache<QByteArray, bool> noPictures{LogoStore::maxNoPictures};
    QCache<QByteArray, Looked> looked{int(LogoStore::maxLookedBytes / 1024)};
    std::atomic<int> decodes{0};
    std::atomic<int> windowThreadDecodes{0};
    std::atomic<int> looks{0};
};

Kept& kept()
{
    static Kept all;
    return all;
}

// A copy of what the cache keeps under the key, which another thread may
// drop as soon as the lock is left; null for none.
QImage keptCopy(QCache<QByteArray, QImage>& cache, const QByteArray& key)
{
    QMutexLocker locked(&kept().lock);
    const QImage* known = cache.object(key);
    return known ? *known : QImage();
}

void keepIn(QCache<QByteArray, QImage>& cache, const QByteArray& key, const QImage& picture)
{
    QMutexLocker locked(&kept().lock);
    cache.insert(key, new QImage(picture), int(qMax<qsizetype>(picture.sizeInBytes(), 1)));
}

// A size as part of a key, set off from what stands before it.
QByteArray sizeKey(const QSize& size)
{
    return '|' + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
}

QByteArray iconKey(const QByteArray& key, const QSize& size)
{
    return key + sizeKey(size);
}

// Runs the work in an action: the current one, or one of its own.
template <class Work> auto inAction(Work work)
{
    LogoAction action;
    return work(action.budget());
}
} // namespace

QImage LogoStore::picture(const Logo& logo, Outcome* outcome)
{
    Outcome found = Outcome::NoPicture;
    const QImage shown =
        inAction([&](PictureBudget& budget) { return picture(logo, budget, found, true); });
    if (outcome)
        *outcome = found;
    return shown;
}

QImage LogoStore::icon(const Logo& logo, const QSize& size, Outcome* outcome)
{
    Outcome found = Outcome::NoPicture;
    const QByteArray iconKey = ::iconKey(key(logo), size);
    QImage shown = keptCopy(kept().icons, iconKey);
    if (!shown.isNull()) {
        found = Outcome::Picture;
    } else {
        const QImage whole =
            inAction([&](PictureBudget& budget) { return picture(logo, budget, found, false); });
        if (!whole.isNull()) {
            shown = whole.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            keepIn(kept().icons, iconKey, shown);
        }
    }
    if (outcome)
        *outcome = found;
    return shown;
}

void LogoStore::keep(const Logo& logo, const QImage& fitted)
{
    if (!fitted.isNull())
        keepIn(kept().pictures, key(logo), fitted);
}

// Pictures a listing asks for are not kept whole: it shows their icons.
QImage LogoStore::picture(const Logo& logo, PictureBudget& budget, Outcome& outcome,
                          bool keepPicture)
{
    outcome = Outcome::NoPicture;
    if (logo.isEmpty() || !logo.isRead())
        return QImage();
    QImage shown;
    if (lookUp(logo, shown, outcome))
        return shown;
    const QByteArray unpacked = bytes(logo, budget, outcome);
    return made(logo, unpacked, budget, outcome, keepPicture);
}

// Whether the logo's picture, or that its bytes hold none, is kept.
bool LogoStore::lookUp(const Logo& logo, QImage& picture, Outcome& outcome)
{
    const QByteArray key = LogoStore::key(logo);
    QMutexLocker locked(&kept().lock);
    if (const QImage* known = kept().pictures.object(key)) {
        picture = *known;
        outcome = Outcome::Picture;
        return true;
    }
    outcome = Outcome::NoPicture;
    // Looked up as used, so that the least recently used makes room.
    return kept().noPictures.object(key) != nullptr;
}

// The picture of the logo's bytes, unpacked already (with the outcome of
// the unpacking), remembered as it came out.
QImage LogoStore::made(const Logo& logo, const QByteArray& unpacked, PictureBudget& budget,
                       Outcome& outcome, bool keepPicture)
{
    const QImage shown = decode(unpacked, logo.getMaxSize(), LogoAction::pictureWork(logo), budget,
                                outcome, keepPicture, keepPicture ? nullptr : walksOf(logo));
    if (outcome == Outcome::NoPicture) {
        const QByteArray key = LogoStore::key(logo);
        QMutexLocker locked(&kept().lock);
        kept().noPictures.insert(key, new bool(true));
    } else if (outcome == Outcome::Picture && keepPicture) {
        keepIn(kept().pictures, key(logo), shown);
    }
    return shown;
}

QByteArray LogoStore::bytes(const Logo& logo, Outcome* outcome)
{
    Outcome found = Outcome::NoPicture;
    const QByteArray unpacked =
        inAction([&](PictureBudget& budget) { return bytes(logo, budget, found); });
    if (outcome)
        *outcome = found;
    return unpacked;
}

// Stored bytes are unpacked only when the length they state lies within the
// bound, and the cell is no longer than such bytes of its form; both are
// charged, the cell as walked, the unpacking before it runs.
QByteArray LogoStore::bytes(const Logo& logo, PictureBudget& budget, Outcome& outcome)
{
    if (!logo.isStored()) {
        const QByteArray& set = logo.getData();
        outcome = set.isEmpty() ? Outcome::NoPicture : Outcome::Picture;
        return set;
    }
    outcome = Outcome::NoPicture;
    const SqlCell& cell = logo.storedCell();
    const Logo::Form form = Logo::formOf(cell);
    const qint64 size = cell.bytes().size();
    const qint64 longest = Logo::maxCellBytes(form);
    const qint64 length = Logo::statedLength(cell);
    budget.charge(qMin(size, longest));
    if (length < 0 || length > Logo::maxStoredBytes || size > longest)
        return QByteArray();
    if (!budget.chargeAhead(unpackingWork(cell))) {
        outcome = Outcome::Deferred;
        return QByteArray();
    }
    const QByteArray unpacked = Logo::unpacked(cell, Logo::maxStoredBytes);
    outcome = unpacked.isEmpty() ? Outcome::NoPicture : Outcome::Picture;
    return unpacked;
}

// A picture is fitted into the logo's size, in sRGB, as a logo set by the
// user is. It may ask no more than its bytes pay for (LogoAction::
// pictureWork), however many actions it would take: one that asks more holds
// no picture the program shows, and is remembered so. One that asks more
// than the action has left is Deferred. A picture that is not kept is only
// shown, never compared, so it may be decoded at a smaller scale, no smaller
// than it is fitted (OrvoPicture::decodeToShow): a phone's photo in a
// listing's row then costs a fraction of its pixels.
QImage LogoStore::decode(const QByteArray& bytes, const QSize& maxSize, qint64 work,
                         PictureBudget& budget, Outcome& outcome, bool keepPicture,
                         const OrvoPicture::Walked& walked)
{
    if (outcome != Outcome::Picture)
        return QImage();
    const bool boundByItsBytes = work <= budget.left();
    PictureBudget own(qMin(work, budget.left()));
    const QCoreApplication* program = QCoreApplication::instance();
    if (program && QThread::currentThread() == program->thread())
        ++kept().windowThreadDecodes;
    OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
    QImage picture = keepPicture ? OrvoPicture::decode(bytes, own, refusal, OrvoPicture::Use::Show)
                                 : OrvoPicture::decodeToShow(bytes, own, refusal, maxSize, walked);
    budget.charge(own.charged());
    if (refusal == OrvoPicture::Refusal::BudgetSpent && !boundByItsBytes) {
        outcome = Outcome::Deferred;
        return QImage();
    }
    ++kept().decodes;
    outcome = picture.isNull() ? Outcome::NoPicture : Outcome::Picture;
    return picture.isNull() ? picture : Logo::fitted(std::move(picture), maxSize);
}

bool LogoStore::same(const Logo& one, const Logo& other, Outcome* compared)
{
    Outcome outcome = Outcome::Picture;
    const bool equal = inAction([&](PictureBudget& budget) {
        const Told told = tellApart(one, other, budget);
        return told == Told::NotYet ? samePictures(one, other, budget, outcome)
                                    : told == Told::Same;
    });
    if (compared)
        *compared = outcome;
    return equal;
}

LogoStore::Told LogoStore::tellApart(const Logo& one, const Logo& other)
{
    return inAction([&](PictureBudget& budget) { return tellApart(one, other, budget); });
}

bool LogoStore::samePictures(const Logo& one, const Logo& other, Outcome* compared)
{
    Outcome outcome = Outcome::Picture;
    const bool equal =
        inAction([&](PictureBudget& budget) { return samePictures(one, other, budget, outcome); });
    if (compared)
        *compared = outcome;
    return equal;
}

// A logo made of brought bytes equals a stored cell of those very bytes,
// whatever sizes the two name; so the sizes tell only where the lengths
// rule that out.
LogoStore::Told LogoStore::tellApart(const Logo& one, const Logo& other, PictureBudget& budget)
{
    if (one.sameBytes(other))
        return Told::Same;
    if (mayBeBrought(one, unpackedLength(other)) || mayBeBrought(other, unpackedLength(one)))
        return Told::NotYet;
    const QSize oneSize = startSize(one, budget);
    if (!oneSize.isValid())
        return Told::NotYet;
    const QSize otherSize = startSize(other, budget);
    return otherSize.isValid() && oneSize != otherSize ? Told::Differs : Told::NotYet;
}

bool LogoStore::samePictures(const Logo& one, const Logo& other, PictureBudget& budget,
                             Outcome& outcome)
{
    outcome = Outcome::Picture;
    const QByteArray oneBytes = bytes(one, budget, outcome);
    if (outcome == Outcome::Deferred)
        return false;
    const QByteArray otherBytes = bytes(other, budget, outcome);
    if (oneBytes.isEmpty() || otherBytes.isEmpty())
        return false;
    if (oneBytes == otherBytes || one.broughtBytes() == otherBytes ||
        other.broughtBytes() == oneBytes)
        return true;
    const QSize oneSize = namedSize(oneBytes, one.getMaxSize());
    const QSize otherSize = namedSize(otherBytes, other.getMaxSize());
    if (oneSize.isValid() && otherSize.isValid() && oneSize != otherSize)
        return false;
    const QImage onePicture = pictureOf(one, oneBytes, budget, outcome);
    if (outcome != Outcome::Picture)
        return false;
    const QImage otherPicture = pictureOf(other, otherBytes, budget, outcome);
    return outcome == Outcome::Picture && Logo::samePicture(onePicture, otherPicture);
}

// The size the PNG header at the start of the logo's bytes names, fitted
// into the logo's size; invalid for other bytes, and for a stored cell that
// is not unpacked. The start is charged as unpacked: the characters of the
// program's own text decoded for it, and the bytes inflated.
QSize LogoStore::startSize(const Logo& logo, PictureBudget& budget)
{
    const int headerEnd = pngHeaderAt + PngHeader::dataSize;
    if (!logo.isStored())
        return namedSize(logo.getData().left(headerEnd), logo.getMaxSize());
    const SqlCell& cell = logo.storedCell();
    const Logo::Form form = Logo::formOf(cell);
    const qint64 length = Logo::statedLength(cell);
    if (length < 0 || length > Logo::maxStoredBytes ||
        cell.bytes().size() > Logo::maxCellBytes(form))
        return QSize();
    const qint64 characters =
        form == Logo::Form::OwnText ? qMin<qint64>(cell.bytes().size(), Logo::startCharacters) : 0;
    budget.charge(Logo::stepsPerBase64Character * characters +
                  OrvoPicture::stepsPerInflatedByte * headerEnd);
    return namedSize(Logo::unpackedStart(cell, headerEnd), logo.getMaxSize());
}

// The length a logo's bytes unpack to, as its cell states it; -1 when it
// states none.
qint64 LogoStore::unpackedLength(const Logo& logo)
{
    return logo.isStored() ? Logo::statedLength(logo.storedCell()) : logo.getData().size();
}

bool LogoStore::mayBeBrought(const Logo& logo, qint64 otherLength)
{
    return !logo.broughtBytes().isEmpty() &&
           (otherLength < 0 || logo.broughtBytes().size() == otherLength);
}

// The picture of bytes unpacked already: as kept, or made of them.
QImage LogoStore::pictureOf(const Logo& logo, const QByteArray& unpacked, PictureBudget& budget,
                            Outcome& outcome)
{
    QImage shown;
    if (lookUp(logo, shown, outcome))
        return shown;
    outcome = Outcome::Picture;
    return made(logo, unpacked, budget, outcome, true);
}

// The size a PNG's header names, fitted into the logo's size; invalid for
// other bytes.
QSize LogoStore::namedSize(const QByteArray& bytes, const QSize& maxSize)
{
    if (!bytes.startsWith(pngSignature))
        return QSize();
    const PngHeader header(bytes.mid(pngHeaderAt, PngHeader::dataSize));
    const quint32 largest = OrvoPicture::maxSide;
    if (!header.isValid() || header.width() > largest || header.height() > largest)
        return QSize();
    const QSize size(int(header.width()), int(header.height()));
    const bool larger =
        maxSize.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height());
    return larger ? size.scaled(maxSize, Qt::KeepAspectRatio) : size;
}

QByteArray LogoStore::key(const Logo& logo)
{
    const QSize size = logo.getMaxSize();
    return logo.digest() + sizeKey(size);
}

int LogoStore::decodesRun()
{
    return kept().decodes;
}

int LogoStore::windowThreadDecodesRun()
{
    return kept().windowThreadDecodes;
}

qint64 LogoStore::mostWork(const Logo& logo, const QSize& iconSize)
{
    const qint64 picture = iconSize.isValid() ? mostIconWork(logo) : LogoAction::pictureWork(logo);
    if (!logo.isStored())
        return picture;
    const SqlCell& cell = logo.storedCell();
    const Logo::Form form = Logo::formOf(cell);
    const qint64 size = cell.bytes().size();
    const qint64 read = qMin(size, Logo::maxCellBytes(form));
    const qint64 digested = form == Logo::Form::NoPicture ? size : read;
    return Logo::stepsPerDigestedByte * digested + read + unpackingWork(cell) + picture;
}

// Each byte unpacked costs as one a PNG's rows inflate to (memory first
// touched costs the most), and the program's own text is decoded to the
// packed bytes by its characters. A picture file's bytes are not unpacked.
qint64 LogoStore::unpackingWork(const SqlCell& cell)
{
    const Logo::Form form = Logo::formOf(cell);
    if (form == Logo::Form::PictureFile)
        return 0;
    const qint64 decoding =
        form == Logo::Form::OwnText ? cell.bytes().size() * Logo::stepsPerBase64Character : 0;
    return OrvoPicture::stepsPerInflatedByte *
               qBound<qint64>(0, Logo::statedLength(cell), Logo::maxStoredBytes) +
           decoding;
}

// An icon's picture is decoded only to be shown (decode), a JPEG at a
// fraction of its pixels; the walks of a cell that is read and holds a
// picture file tell what it asks.
qint64 LogoStore::mostIconWork(const Logo& logo)
{
    const qint64 paid = LogoAction::pictureWork(logo);
    if (!logo.isStored())
        return paid;
    const SqlCell& cell = logo.storedCell();
    const Logo::Form form = Logo::formOf(cell);
    if (form != Logo::Form::PictureFile || cell.bytes().size() > Logo::maxCellBytes(form))
        return paid;
    const qint64 asked = shownWork(logo);
    return asked < 0 ? paid : qMin(paid, asked);
}

// What the walks of a picture stored as a file tell its icon asks, kept by
// its bytes with the walks: the rows of a listing that later actions fill
// are not walked again, and its decoding does not walk them again either (a
// drawing's rows inflated anew each time). The digest is worked out on a
// copy, so that the logo, when decoded, is charged it as before.
qint64 LogoStore::shownWork(const Logo& logo)
{
    const QByteArray key = LogoStore::key(Logo(logo));
    {
        QMutexLocker locked(&kept().lock);
        if (const Looked* known = kept().looked.object(key))
            return known->asked;
    }
    ++kept().looks;
    auto looked = std::make_unique<Looked>();
    looked->asked =
        OrvoPicture::shownWork(logo.storedCell().bytes(), logo.getMaxSize(), &looked->walked);
    const qint64 asked = looked->asked;
    const int kilobytes = int(looked->walked->handed.size() / 1024) + 1;
    QMutexLocker locked(&kept().lock);
    kept().looked.insert(key, looked.release(), kilobytes);
    return asked;
}

// The walks of the logo's stored picture file, when kept; null for none.
OrvoPicture::Walked LogoStore::walksOf(const Logo& logo)
{
    const QByteArray key = LogoStore::key(logo);
    QMutexLocker locked(&kept().lock);
    const Looked* known = kept().looked.object(key);
    return known ? known->walked : nullptr;
}

int LogoStore::looksRun()
{
    return kept().looks;
}

qint64 LogoStore::keptBytes()
{
    QMutexLocker locked(&kept().lock);
    return kept().pictures.totalCost() + kept().icons.totalCost();
}

void LogoStore::forget()
{
    QMutexLocker locked(&kept().lock);
    kept().pictures.clear();
    kept().icons.clear();
    kept().noPictures.clear();
    kept().looked.clear();
}
