#include "storage/OrvoPicture.h"

#include "storage/GifCodeWalker.h"
#include "storage/JpegMarkerWalker.h"
#include "storage/PictureBudget.h"
#include "storage/PngChunkWalker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QtDebug>
#include <QtEndian>

namespace {
// The bytes at a place of the device; its reading position stays.
QByteArray bytesAt(QIODevice& device, qint64 at, qint64 length)
{
    const qint64 position = device.pos();
    QByteArray bytes;
    if (at >= 0 && at < device.size() && device.seek(at))
        bytes = device.read(qMin(length, device.size() - at));
    device.seek(position);
    return bytes;
}

// Qt's GIF decoder makes its picture as large as the logical screen of the
// header (width and height, little-endian, after the six signature bytes),
// whatever the frames; only a side given as 0 takes the first frame's extent
// instead. The reader reports the first frame's extent whenever the screen is
// much larger than the frame, so its size alone says nothing of the memory.
QSize gifScreen(QIODevice& device, const QSize& reported)
{
    const QByteArray screen = bytesAt(device, 6, 4);
    if (screen.size() < 4)
        return reported;
    const int width = qFromLittleEndian<quint16>(screen.constData());
    const int height = qFromLittleEndian<quint16>(screen.constData() + 2);
    return QSize(width ? width : reported.width(), height ? height : reported.height());
}

// The first entry of an icon directory: where the icon's data lie.
struct IconEntry
{
    qint64 offset = -1;
    qint64 length = -1;
};

IconEntry firstIconEntry(QIODevice& device)
{
    const QByteArray entry = bytesAt(device, 6, 16);
    IconEntry found;
    if (entry.size() == 16) {
        found.length = qFromLittleEndian<quint32>(entry.constData() + 8);
        found.offset = qFromLittleEndian<quint32>(entry.constData() + 12);
    }
    return found;
}

QByteArray firstIconData(QIODevice& device)
{
    const IconEntry entry = firstIconEntry(device);
    return bytesAt(device, entry.offset, entry.length);
}

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

bool isIcon(const QByteArray& format)
{
    return format == "ico" || format == "cur";
}

qint64 pixelsOf(const QSize& size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}
} // namespace

int OrvoPicture::toolkitReads = 0;

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format, Refusal& refusal)
{
    return decodeBytes(bytes, format, refusal, nullptr, Use::MakeLogo);
}

QImage OrvoPicture::decode(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal,
                           Use use)
{
    return decodeBytes(bytes, nullptr, refusal, &budget, use);
}

QImage OrvoPicture::decodeBytes(const QByteArray& bytes, const char* format, Refusal& refusal,
                                PictureBudget* budget, Use use)
{
    refusal = Refusal::None;
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, format, refusal, budget, use);
}

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format, bool* tooLarge)
{
    Refusal refusal = Refusal::None;
    const QImage picture = decode(bytes, format, refusal);
    if (tooLarge)
        *tooLarge = refusal != Refusal::None;
    return picture;
}

QImage OrvoPicture::decodeFile(const QString& path, Refusal& refusal)
{
    refusal = Refusal::None;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decode(file, nullptr, refusal, nullptr, Use::MakeLogo);
}

QImage OrvoPicture::decodeFile(const QString& path, bool* tooLarge)
{
    Refusal refusal = Refusal::None;
    const QImage picture = decodeFile(path, refusal);
    if (tooLarge)
        *tooLarge = refusal != Refusal::None;
    return picture;
}

// A spent budget reads nothing more.
QImage OrvoPicture::decode(QIODevice& device, const char* format, Refusal& refusal,
                           PictureBudget* budget, Use use)
{
    if (budget && budget->isSpent()) {
        refusal = Refusal::BudgetSpent;
        return QImage();
    }
    QImageReader reader(&device, format);
    // Guessed once: asked again, the reader guesses from wherever the header
    // reading left the device.
    reader.setFormat(reader.format());
    QSize size;
    const Verdict verdict =
        judge(reader, budget ? qMin(maxWork, budget->left()) : maxWork, use, size);
    refusal = budget ? charge(*budget, verdict, size) : verdict.refusal;
    if (refusal == Refusal::TooLarge)
        qDebug() << "picture too large, not decoded:" << size;
    else if (refusal != Refusal::None)
        qDebug() << "picture not decoded:" << reason(refusal) << reader.format();
    if (refusal != Refusal::None || !isSane(size))
        return QImage();
    ++toolkitReads;
    const QImage picture = reader.read();
    // The header announced a picture that the data do not hold.
    if (picture.isNull())
        refusal = Refusal::Damaged;
    return picture;
}

// The walks are charged whatever they found, the decoder's work before it
// starts, when what is left covers it.
OrvoPicture::Refusal OrvoPicture::charge(PictureBudget& budget, const Verdict& verdict,
                                         const QSize& size)
{
    budget.charge(verdict.walked);
    if (verdict.refusal == Refusal::None && isSane(size) && !budget.chargeAhead(verdict.ahead))
        return Refusal::BudgetSpent;
    return verdict.refusal;
}

// What the walk alone tells comes first, as the toolkit's reader does work and
// takes memory for the header before the size is known; then the size the
// decoder will allocate; then the work of decoding and whether the data hold
// the whole picture. The walk inflates the rows of a PNG only when the work
// its header asks fits what is allowed.
OrvoPicture::Verdict OrvoPicture::judge(QImageReader& reader, qint64 allowed, Use use, QSize& size)
{
    Verdict verdict;
    const PngChunkWalker::Walk png = walkPng(reader, allowed, use);
    verdict.walked =
        reader.device()->size() + png.textBytes + stepsPerInflatedByte * png.rowBytesInflated;
    verdict.refusal = judgeWalk(reader, png);
    if (verdict.refusal != Refusal::None)
        return verdict;
    size = decodedSize(reader);
    verdict.refusal = judgeSize(size, png.header);
    if (verdict.refusal != Refusal::None)
        return verdict;
    verdict.refusal = walkData(reader, size, png, use, verdict.ahead);
    verdict.ahead += pixelWork(pixelsOf(size), use);
    if (verdict.refusal == Refusal::None && verdict.walked + verdict.ahead > maxWork)
        verdict.refusal = Refusal::TooMuchWork;
    return verdict;
}

// The toolkit's PNG reader (also of an icon) reads the header's texts before
// its size, and reserves the length a chunk declares before reading it: a PNG
// whose chunk runs past the end of the bytes is refused before the reader
// sees it.
OrvoPicture::Refusal OrvoPicture::judgeWalk(QImageReader& reader, const PngChunkWalker::Walk& png)
{
    if (png.textBytes > maxPngTextBytes || iconClaimsTooMuch(reader))
        return Refusal::TooMuchWork;
    return png.cut ? Refusal::Damaged : Refusal::None;
}

// A PNG's header is measured as well, also where the toolkit's reader reports
// no size for it.
OrvoPicture::Refusal OrvoPicture::judgeSize(const QSize& size, const PngHeader& png)
{
    const quint64 most = quint64(png.depth() == 16 ? maxDeepPixels : maxPixels);
    const bool headerTooLarge =
        png.width() > quint32(maxSide) || png.height() > quint32(maxSide) || png.pixels() > most;
    return isTooLarge(size) || headerTooLarge ? Refusal::TooLarge : Refusal::None;
}

qint64 OrvoPicture::pixelWork(qint64 pixels, Use use)
{
    const qint64 encoded = use == Use::MakeLogo ? qMin(pixels, maxEncodedPixels) : 0;
    return stepsPerPixel * pixels + stepsPerEncodedPixel * encoded;
}

// The work a PNG of the header asks beyond its pixels': inflating, unfilter-
// ing and converting its rows, copying pixels with alpha premultiplied, and
// more for each pixel of 16 bits a channel.
qint64 OrvoPicture::rowWork(const PngHeader& header)
{
    const qint64 pixels = qint64(header.pixels());
    const bool alpha = header.colourType() == 4 || header.colourType() == 6;
    return stepsPerRowByte * header.rowBytes() + (alpha ? stepsPerAlphaPixel * pixels : 0) +
           (header.depth() == 16 ? stepsPerDeepPixel * pixels : 0);
}

// All a PNG of the header asks, walked and ahead; beyond maxWork for rows
// beyond maxPngRowBytes (a pixel has at least one bit, so the product of the
// pixels and their steps stays far within range below).
qint64 OrvoPicture::pngWork(const PngHeader& header, Use use)
{
    if (!header.isValid() || header.rowBytes() > maxPngRowBytes)
        return maxWork + 1;
    return stepsPerInflatedByte * header.rowBytes() + rowWork(header) +
           pixelWork(qint64(header.pixels()), use);
}

// The size of the picture the decoder will allocate, as far as the header
// tells; the reader's own size bounds it too.
QSize OrvoPicture::decodedSize(QImageReader& reader)
{
    const QByteArray format = reader.format().toLower();
    ++toolkitReads;
    const QSize reported = reader.size();
    if (!reported.isValid())
        return reported;
    if (format == "gif")
        return reported.expandedTo(gifScreen(*reader.device(), reported));
    if (isIcon(format))
        return reported.expandedTo(firstIconSize(*reader.device()));
    return reported;
}

// Qt's icon reader decodes the first icon of the directory. A bitmap icon
// takes the directory's size, which the reader reports; a PNG icon is decoded
// whole, whatever the directory says, so it is measured as a picture of its
// own.
QSize OrvoPicture::firstIconSize(QIODevice& device)
{
    QBuffer png;
    png.setData(firstIconData(device));
    png.open(QIODevice::ReadOnly);
    if (png.peek(pngSignature.size()) != pngSignature)
        return QSize();
    QImageReader reader(&png, "png");
    return decodedSize(reader);
}

// Qt's PNG reader unpacks the picture's texts with its header and then its
// rows, also for a PNG icon.
PngChunkWalker::Walk OrvoPicture::walkPng(QImageReader& reader, qint64 allowed, Use use)
{
    const QByteArray format = reader.format().toLower();
    QIODevice& device = *reader.device();
    if (format == "png")
        return walkPng(device, allowed, use);
    if (!isIcon(format))
        return PngChunkWalker::Walk();
    QBuffer png;
    png.setData(firstIconData(device));
    png.open(QIODevice::ReadOnly);
    return walkPng(png, allowed, use);
}

PngChunkWalker::Walk OrvoPicture::walkPng(QIODevice& device, qint64 allowed, Use use)
{
    const PngHeader header(bytesAt(device, 16, PngHeader::dataSize));
    const bool inflate = bytesAt(device, 12, 4) == "IHDR" && pngWork(header, use) <= allowed;
    return PngChunkWalker::walk(device, maxPngTextBytes, inflate ? maxPngRowBytes : 0);
}

// Qt's icon reader reserves as many bytes as the directory entry claims
// before it reads them.
bool OrvoPicture::iconClaimsTooMuch(QImageReader& reader)
{
    if (!isIcon(reader.format().toLower()))
        return false;
    QIODevice& device = *reader.device();
    const IconEntry entry = firstIconEntry(device);
    return entry.offset + entry.length > device.size();
}

// Qt's JPEG decoder walks every block of a scan's components at each scan,
// whatever the scan holds, and keeps all blocks in memory when there are
// several; arithmetic coding, which no browser decodes and no logo uses, is
// not read. Its GIF decoder walks every pixel the codes of the frame stand
// for, also beyond the frame (an encoder writes as many as the frame holds,
// so twice that and one run more leave room for a careless one). A PNG, also
// in an icon, is judged by its rows. Any other format unpacks to at most the
// bytes of its decoded pixels.
OrvoPicture::Refusal OrvoPicture::walkData(QImageReader& reader, const QSize& size,
                                           const PngChunkWalker::Walk& png, Use use, qint64& ahead)
{
    const QByteArray format = reader.format().toLower();
    if (format == "gif") {
        const GifCodeWalker::Frame frame = GifCodeWalker::firstFrame(*reader.device());
        if (!frame.plain ||
            frame.pixels > 2 * qMin(frame.area, maxPixels) + GifCodeWalker::longestRun)
            return Refusal::TooMuchWork;
        ahead = frame.pixels;
        return frame.cut ? Refusal::Damaged : Refusal::None;
    }
    if (format == "jpeg" || format == "jpg")
        return walkJpeg(*reader.device(), ahead);
    if (png.header.isValid())
        return judgeRows(png, use, ahead);
    ahead = qMax(size.height(), 0);
    return Refusal::None;
}

// A decoder of several scans keeps the coefficients of every block.
OrvoPicture::Refusal OrvoPicture::walkJpeg(QIODevice& device, qint64& ahead)
{
    const JpegMarkerWalker::Work work = JpegMarkerWalker::work(device, maxScans);
    if (work.arithmetic)
        return Refusal::Unsupported;
    if (work.scans > maxScans || work.blocks > maxJpegBlocks ||
        work.blockVisits > maxJpegBlockVisits)
        return Refusal::TooMuchWork;
    ahead = stepsPerJpegBlockVisit * work.blockVisits +
            (work.scans > 1 ? stepsPerJpegBlock * work.blocks : 0);
    return work.cut ? Refusal::Damaged : Refusal::None;
}

// libpng inflates the rows, and after them whatever the stream holds to its
// end; where the stream holds less, it fails once it has inflated all there
// is, and at a row of a filter it does not know. Rows the walk did not
// inflate ask more than a picture may, or than the budget has left, which
// then refuses them.
OrvoPicture::Refusal OrvoPicture::judgeRows(const PngChunkWalker::Walk& png, Use use, qint64& ahead)
{
    if (png.rows == PngChunkWalker::Rows::NotInflated) {
        if (pngWork(png.header, use) > maxWork)
            return Refusal::TooMuchWork;
        ahead = stepsPerInflatedByte * png.header.rowBytes() + rowWork(png.header);
        return Refusal::None;
    }
    if (png.rows != PngChunkWalker::Rows::Whole)
        return Refusal::Damaged;
    ahead = rowWork(png.header);
    return Refusal::None;
}

bool OrvoPicture::isSane(const QSize& size)
{
    return size.isValid() && !size.isEmpty() && !isTooLarge(size);
}

bool OrvoPicture::isTooLarge(const QSize& size)
{
    return size.width() > maxSide || size.height() > maxSide ||
           qint64(size.width()) * size.height() > maxPixels;
}

QString OrvoPicture::reason(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::TooLarge:
        return QCoreApplication::translate("OrvoPicture", "Das Bild ist zu groß.");
    case Refusal::TooMuchWork:
        return QCoreApplication::translate(
            "OrvoPicture", "Das Bild ist ungewöhnlich aufgebaut und verlangt zum Lesen zu viel "
                           "Arbeit.");
    case Refusal::Unsupported:
        return QCoreApplication::translate(
            "OrvoPicture", "Das Bild ist in einer Kodierung gespeichert, die das Programm nicht "
                           "liest.");
    case Refusal::Damaged:
        return QCoreApplication::translate("OrvoPicture",
                                           "Das Bild ist beschädigt oder unvollständig.");
    case Refusal::BudgetSpent:
        return QCoreApplication::translate("OrvoPicture",
                                           "Die Bilder verlangen zusammen zu viel Arbeit.");
    }
    return QString();
}
