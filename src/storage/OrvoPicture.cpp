#include "storage/OrvoPicture.h"

#include "storage/GifCodeWalker.h"
#include "storage/JpegMarkerWalker.h"
#include "storage/PictureBudget.h"
#include "storage/PictureBytes.h"
#include "storage/PictureWork.h"
#include "storage/PngChunkWalker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QtDebug>
#include <QtEndian>

#include <cmath>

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

bool isJpeg(const QByteArray& format)
{
    return format == "jpeg" || format == "jpg";
}

qint64 pixelsOf(const QSize& size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// The colour types of a PNG in true colour, without and with alpha, and of
// grey with alpha.
const int trueColour = 2;
const int trueColourWithAlpha = 6;
const int greyWithAlpha = 4;
// The depth of a PNG of 16 bits a channel.
const int deep = 16;

// Whether a logo of at most maxSize holds a picture of the size unscaled.
bool fitsUnscaled(const QSize& size, const QSize& maxSize)
{
    return size.width() <= maxSize.width() && size.height() <= maxSize.height();
}

// The size of the logo of at most maxSize made of a picture of the size.
QSize logoSizeOf(const QSize& size, const QSize& maxSize)
{
    return fitsUnscaled(size, maxSize) ? size : size.scaled(maxSize, Qt::KeepAspectRatio);
}

// The header of a PNG of that side, depth and colour type, not interlaced.
PngHeader squarePngHeader(int side, int depth, int colourType)
{
    QByteArray data(PngHeader::dataSize, '\0');
    qToBigEndian<quint32>(quint32(side), data.data());
    qToBigEndian<quint32>(quint32(side), data.data() + 4);
    data[8] = char(depth);
    data[9] = char(colourType);
    return PngHeader(data);
}
} // namespace

std::atomic<int> OrvoPicture::toolkitReads{0};
std::atomic<qint64> OrvoPicture::toolkitBytes{0};
std::atomic<int> OrvoPicture::walksMade{0};

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format, Refusal& refusal, Use use)
{
    return decodeBytes(bytes, format, refusal, nullptr, use);
}

QImage OrvoPicture::decode(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal,
                           Use use)
{
    return decodeBytes(bytes, nullptr, refusal, &budget, use);
}

QImage OrvoPicture::decodeToShow(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal,
                                 const QSize& shownIn, const Walked& walked)
{
    return decodeBytes(bytes, nullptr, refusal, &budget, Use::Show, shownIn, walked);
}

// A picture that passes what it may ask is charged its walks alone.
// As decode judges them, the toolkit's reader only reading the header.
qint64 OrvoPicture::shownWork(const QByteArray& bytes, const QSize& shownIn, Walked* walked)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const Walks walks = walk(buffer, nullptr, maxPngWork, Use::Show, shownIn);
    if (walked)
        *walked = std::make_shared<const Walks>(walks);
    if (walks.format.isEmpty())
        return -1;
    QBuffer handed;
    handed.setData(walks.handed);
    handed.open(QIODevice::ReadOnly);
    QImageReader reader(walks.replaced ? &handed : &buffer, walks.format);
    QSize size;
    const Verdict verdict = judge(reader, walks, Use::Show, size);
    return verdict.walked + (verdict.refusal == Refusal::None ? verdict.ahead : 0);
}

QImage OrvoPicture::decodeBytes(const QByteArray& bytes, const char* format, Refusal& refusal,
                                PictureBudget* budget, Use use, const QSize& shownIn,
                                const Walked& walked)
{
    refusal = Refusal::None;
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, format, refusal, budget, use, shownIn, walked);
}

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format, bool* tooLarge)
{
    Refusal refusal = Refusal::None;
    const QImage picture = decode(bytes, format, refusal);
    if (tooLarge)
        *tooLarge = refusal != Refusal::None;
    return picture;
}

QImage OrvoPicture::decodeFile(const QString& path, Refusal& refusal, Use use)
{
    refusal = Refusal::None;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decode(file, nullptr, refusal, nullptr, use);
}

QImage OrvoPicture::decodeFile(const QString& path, bool* tooLarge)
{
    Refusal refusal = Refusal::None;
    const QImage picture = decodeFile(path, refusal);
    if (tooLarge)
        *tooLarge = refusal != Refusal::None;
    return picture;
}

// A spent budget reads nothing more. The toolkit reads only what the walks
// keep of the bytes.
QImage OrvoPicture::decode(QIODevice& device, const char* format, Refusal& refusal,
                           PictureBudget* budget, Use use, const QSize& shownIn,
                           const Walked& walked)
{
    if (budget && budget->isSpent()) {
        refusal = Refusal::BudgetSpent;
        return QImage();
    }
    const qint64 allowed = budget ? qMin(maxPngWork, budget->left()) : maxPngWork;
    const Walks walks = walksAlike(walked, allowed, use, shownIn)
                            ? *walked
                            : walk(device, format, allowed, use, shownIn);
    QBuffer handed;
    handed.setData(walks.handed);
    handed.open(QIODevice::ReadOnly);
    QImageReader reader(walks.replaced ? &handed : &device, walks.format);
    QSize size;
    const Verdict verdict = judge(reader, walks, use, size);
    refusal = budget ? charge(*budget, verdict, size) : verdict.refusal;
    if (refusal == Refusal::TooLarge || refusal == Refusal::TooDeep)
        qDebug() << "picture too large, not decoded:" << size;
    else if (refusal != Refusal::None)
        qDebug() << "picture not decoded:" << reason(refusal) << reader.format();
    if (refusal != Refusal::None || !isSane(size))
        return QImage();
    ++toolkitReads;
    toolkitBytes += reader.device()->size();
    if (walks.scaled.isValid())
        reader.setScaledSize(walks.scaled);
    PictureWork::hold(heldBytes(walks, size, shownIn));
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

// Walks made before, by shownWork, are those decode would make when made
// for the same use and size, and the rows they inflated are inflated again
// with what is allowed now (a picture's rows, however well they pack, ask
// more than its walk takes), or they inflated none. The bytes are the
// caller's to match.
bool OrvoPicture::walksAlike(const Walked& walked, qint64 allowed, Use use, const QSize& shownIn)
{
    if (!walked || walked->use != use || walked->shownIn != shownIn)
        return false;
    const PngChunkWalker::Walk& png = walked->png;
    return !png.header.isValid() || png.stoppedAtHeader ||
           (png.rows != PngChunkWalker::Rows::NotInflated) ==
               (leastPngWork(png.header, use) <= allowed);
}

// The walks come first: the toolkit's reader does work and takes memory for
// the header before the size is known. The format is guessed once: asked
// again, the reader guesses from wherever the header reading left the
// device. An icon whose first picture is a PNG is that PNG, which the
// toolkit's icon reader decodes whole, whatever the directory says. A PNG
// whose header alone refuses it is read no further.
OrvoPicture::Walks OrvoPicture::walk(QIODevice& device, const char* format, qint64 allowed, Use use,
                                     const QSize& shownIn)
{
    ++walksMade;
    Walks walks;
    walks.use = use;
    walks.shownIn = shownIn;
    walks.format = QImageReader(&device, format).format().toLower();
    walks.fileBytes = device.size();
    QBuffer icon;
    QIODevice* png = walks.format == "png" ? &device : nullptr;
    if (isIcon(walks.format)) {
        walks.refusal = iconClaimsTooMuch(device) ? Refusal::TooMuchWork : Refusal::None;
        icon.setData(firstIconData(device));
        icon.open(QIODevice::ReadOnly);
        png = icon.peek(pngSignature.size()) == pngSignature ? &icon : nullptr;
    }
    if (png) {
        walks.png = walkPng(*png, allowed, use);
        walks.replaced = png == &icon || !walks.png.leftOut.isEmpty();
        walks.format = "png";
        if (walks.refusal == Refusal::None && walks.png.stoppedAtHeader)
            walks.refusal = headerRefusal(walks.png.header, use);
        if (walks.refusal == Refusal::None && walks.png.cut)
            walks.refusal = Refusal::Damaged;
        copyKept(walks, *png, walks.png.leftOut, use);
    } else if (isJpeg(walks.format)) {
        walks.jpeg = JpegMarkerWalker::work(device, maxScans, maxProfileBytes);
        walks.scaled = jpegShownSize(walks.jpeg.frame, shownIn);
        walks.replaced = !walks.jpeg.leftOut.isEmpty();
        copyKept(walks, device, walks.jpeg.leftOut, use);
    }
    return walks;
}

// libjpeg scales a JPEG down as it decodes it, by 1/2, 1/4 or 1/8, at a
// fraction of the work of its pixels (it still decodes every block's
// coefficients). Qt's reader decodes at the largest scale whose sides are no
// smaller than those asked, and scales the rest: sides of a whole part of
// the picture's, rounded down, are decoded at that very scale. Invalid when
// no scale is smaller than the picture and covers it fitted into shownIn.
QSize OrvoPicture::jpegShownSize(const QSize& size, const QSize& shownIn)
{
    QSize scaled;
    if (!shownIn.isValid() || size.isEmpty())
        return scaled;
    const QSize fitted = logoSizeOf(size, shownIn);
    for (int denominator = 2; denominator <= 8; denominator *= 2) {
        const QSize smaller(size.width() / denominator, size.height() / denominator);
        if (!fitsUnscaled(fitted, smaller))
            break;
        scaled = smaller;
    }
    return scaled;
}

// Only when a walk leaves something out are the bytes kept copied, and only
// for a picture that the size its header states and the work the walks
// found let be taken: a file of hundreds of megabytes that is refused is
// never held. The copy holds the bytes kept alone.
void OrvoPicture::copyKept(Walks& walks, QIODevice& device, const QVector<PictureSpan>& leftOut,
                           Use use)
{
    if (!walks.replaced || walks.refusal != Refusal::None)
        return;
    const QSize stated = walks.png.header.isValid()
                             ? QSize(int(walks.png.header.width()), int(walks.png.header.height()))
                             : walks.jpeg.frame;
    walks.refusal = judge(device, walks, use, stated).refusal;
    if (walks.refusal == Refusal::None)
        walks.handed = PictureBytes::without(device, leftOut);
}

// Then the size the decoder will allocate; then the work of decoding and
// whether the data hold the whole picture.
OrvoPicture::Verdict OrvoPicture::judge(QImageReader& reader, const Walks& walks, Use use,
                                        QSize& size)
{
    if (walks.refusal == Refusal::None)
        size = decodedSize(reader);
    return judge(*reader.device(), walks, use, size);
}

OrvoPicture::Verdict OrvoPicture::judge(QIODevice& device, const Walks& walks, Use use,
                                        const QSize& size)
{
    Verdict verdict;
    const PngChunkWalker::Walk& png = walks.png;
    verdict.walked = walks.fileBytes + stepsPerInflatedByte * png.profileBytesInflated +
                     packedWork(png.rowBytesInflated, png.rowBytesPacked, 0, stepsPerInflatedByte,
                                stepsPerCopiedByte) +
                     stepsPerPngChunk * png.chunks + stepsPerJpegMarker * walks.jpeg.markers;
    verdict.refusal = walks.refusal;
    if (verdict.refusal != Refusal::None)
        return verdict;
    verdict.refusal = judgeSize(size, png.header);
    if (verdict.refusal != Refusal::None)
        return verdict;
    verdict.refusal = walkData(device, size, walks, verdict.ahead);
    const qint64 dataWork = verdict.ahead;
    const auto aheadFor = [&](const QSize& decoded) {
        return dataWork + pixelWork(pixelsOf(decoded), use, png.header) +
               colourWork(walks, pixelsOf(decoded));
    };
    verdict.ahead = aheadFor(size);
    if (verdict.refusal == Refusal::None && verdict.walked + verdict.ahead > maxWorkOf(png.header))
        verdict.refusal = Refusal::TooMuchWork;
    // A picture decoded smaller is judged at its own size, so that it is
    // taken or refused alike wherever it is shown, and charged the pixels
    // decoded.
    if (walks.scaled.isValid())
        verdict.ahead = aheadFor(walks.scaled);
    return verdict;
}

// A PNG's header is measured as well, also where the toolkit's reader reports
// no size for it.
OrvoPicture::Refusal OrvoPicture::judgeSize(const QSize& size, const PngHeader& png)
{
    const bool headerTooLarge = png.width() > quint32(maxSide) || png.height() > quint32(maxSide) ||
                                png.pixels() > quint64(maxPixels);
    if (isTooLarge(size) || headerTooLarge)
        return Refusal::TooLarge;
    return png.depth() == 16 && png.pixels() > quint64(maxDeepPixels) ? Refusal::TooDeep
                                                                      : Refusal::None;
}

// A logo made of a PNG of 16 bits a channel keeps them, and is written so.
// A PNG's rows pay for decoding its pixels, which are then only converted
// and scaled or copied.
qint64 OrvoPicture::pixelWork(qint64 pixels, Use use, const PngHeader& png)
{
    const qint64 encoded = use == Use::MakeLogo ? qMin(pixels, maxEncodedPixels) : 0;
    const int perEncoded = stepsPerEncodedPixel +
                           (png.isValid() && png.depth() == deep ? stepsPerDeepEncodedPixel : 0);
    const int perPixel = png.isValid() ? stepsPerPngPixel : stepsPerPixel;
    return qMax<qint64>(stepsPerPicture, perPixel * pixels) + perEncoded * encoded +
           freshWork(pixels, png);
}

// The toolkit holds a decoded picture in four bytes a pixel, or eight at 16
// bits a channel (a palette or grey in one, but it scales them from a copy
// in four), and scales one with alpha from a copy premultiplied. A buffer
// beyond what the allocator reuses comes fresh from the system for every
// picture, its pages faulted in, cleared and given back, while the other
// decoders' threads wait for the same map.
qint64 OrvoPicture::freshWork(qint64 pixels, const PngHeader& png)
{
    const qint64 bytes = pixels * (png.isValid() && png.depth() == deep ? 8 : 4);
    return bytes > reusedBufferBytes ? stepsPerFreshByte * bytes * (png.hasAlpha() ? 2 : 1) : 0;
}

// Making a logo is charged ahead as for noise; a logo of few colours is
// written far faster, as the PNG written tells.
qint64 OrvoPicture::unusedEncodingWork(const QImage& decoded, qint64 madeBytes,
                                       const QSize& maxSize)
{
    const qint64 logoPixels = pixelsOf(logoSizeOf(decoded.size(), maxSize));
    const qint64 asked = stepsPerMadePixel * logoPixels + stepsPerMadeByte * madeBytes;
    const qint64 ahead = stepsPerEncodedPixel * qMin(pixelsOf(decoded.size()), maxEncodedPixels);
    return qMax<qint64>(0, ahead - asked);
}

// A colour profile is unpacked, copied and parsed, and the picture of a
// logo is converted to sRGB from the colours it names, through tables made
// for each picture.
qint64 OrvoPicture::colourWork(const Walks& walks, qint64 pixels)
{
    const qint64 profile = walks.png.profileBytes + walks.jpeg.profileBytes;
    const bool converted = walks.png.namesColours || walks.jpeg.profileBytes > 0;
    const qint64 conversion =
        stepsPerColourTransform + stepsPerConvertedPixel * qMin(pixels, maxEncodedPixels);
    return stepsPerProfileByte * profile + (converted ? conversion : 0);
}

// The work a PNG of the header asks beyond its pixels': inflating, unfilter-
// ing and converting its rows, copying pixels with alpha premultiplied, and
// more for each pixel of 16 bits a channel.
qint64 OrvoPicture::rowWork(const PngHeader& header)
{
    return stepsPerRowByte * header.rowBytes() + pixelRowWork(header);
}

// What a PNG's pixels ask beyond their rows' bytes: a copy premultiplied
// with alpha, and more at 16 bits a channel.
qint64 OrvoPicture::pixelRowWork(const PngHeader& header)
{
    const qint64 pixels = qint64(header.pixels());
    return (header.hasAlpha() ? stepsPerAlphaPixel * pixels : 0) +
           (header.depth() == 16 ? stepsPerDeepPixel * pixels : 0);
}

// All a PNG of the header asks, walked and ahead; beyond maxPngWork for rows
// beyond maxPngRowBytes (a pixel has at least one bit, so the product of the
// pixels and their steps stays far within range below).
qint64 OrvoPicture::pngWork(const PngHeader& header, Use use)
{
    if (!header.isValid() || header.rowBytes() > maxPngRowBytes)
        return maxPngWork + 1;
    return stepsPerInflatedByte * header.rowBytes() + rowWork(header) +
           pixelWork(qint64(header.pixels()), use, header);
}

// The least a PNG of the header asks however well its rows pack, each of
// their bytes inflated as a copy, in the walk and by the decoder: more
// than its walk takes.
qint64 OrvoPicture::leastPngWork(const PngHeader& header, Use use)
{
    return (stepsPerCopiedByte + stepsPerCopiedRowByte) * qint64(header.rowBytes()) +
           pixelRowWork(header) + pixelWork(qint64(header.pixels()), use, header);
}

// A PNG of at most 8 bits a channel may ask more than other pictures.
qint64 OrvoPicture::maxWorkOf(const PngHeader& header)
{
    return header.isValid() && header.depth() < deep ? maxPngWork : maxWork;
}

// The size of the picture the decoder will allocate, as far as the header
// tells; the reader's own size bounds it too.
QSize OrvoPicture::decodedSize(QImageReader& reader)
{
    ++toolkitReads;
    const QSize reported = reader.size();
    if (!reported.isValid() || reader.format().toLower() != "gif")
        return reported;
    return reported.expandedTo(gifScreen(*reader.device(), reported));
}

// The walk inflates the rows of a header that asks no more work than what
// is allowed however well they pack, so that what they ask is known, and
// ends at one that its size, colours and depth alone refuse.
PngChunkWalker::Walk OrvoPicture::walkPng(QIODevice& device, qint64 allowed, Use use)
{
    return PngChunkWalker::walk(device, maxProfileBytes, [allowed, use](const PngHeader& header) {
        if (headerRefusal(header, use) != Refusal::None)
            return PngChunkWalker::stopAtHeader;
        return leastPngWork(header, use) <= allowed ? maxPngRowBytes : qint64(0);
    });
}

// What a header alone asks beyond what a picture may is too large, at 16
// bits a channel too large for that depth.
OrvoPicture::Refusal OrvoPicture::headerRefusal(const PngHeader& header, Use use)
{
    const Refusal refusal = judgeSize(QSize(), header);
    if (refusal != Refusal::None || pngWork(header, use) <= maxWorkOf(header))
        return refusal;
    return header.depth() == 16 ? Refusal::TooDeep : Refusal::TooLarge;
}

// Qt's icon reader reserves as many bytes as the directory entry claims
// before it reads them.
bool OrvoPicture::iconClaimsTooMuch(QIODevice& device)
{
    const IconEntry entry = firstIconEntry(device);
    return entry.offset + entry.length > device.size();
}

// Qt's JPEG decoder walks every block of a scan's components at each scan,
// whatever the scan holds, and keeps all blocks in memory when there are
// several; arithmetic coding, which no browser decodes and no logo uses, is
// not read. Its GIF decoder walks every pixel the codes of the frame stand
// for, also beyond the frame (an encoder writes as many as the frame holds,
// so twice that and one run more leave room for a careless one) and beyond
// the picture it makes, the logical screen, which a frame may pass. A PNG, also
// in an icon, is judged by its rows. A picture parsed as text is charged
// for each of its bytes. Any other format unpacks to at most the bytes of its
// decoded pixels.
OrvoPicture::Refusal OrvoPicture::walkData(QIODevice& device, const QSize& size, const Walks& walks,
                                           qint64& ahead)
{
    const QByteArray& format = walks.format;
    if (format == "gif") {
        const GifCodeWalker::Frame frame = GifCodeWalker::firstFrame(device);
        if (!frame.plain ||
            frame.pixels > 2 * qMin(frame.area, maxPixels) + GifCodeWalker::longestRun)
            return Refusal::TooMuchWork;
        const qint64 beyond = qMax<qint64>(0, frame.pixels - pixelsOf(size));
        ahead = frame.pixels + stepsPerGifPixelBeyond * beyond + stepsPerGifCode * frame.codes +
                stepsPerGifByte * walks.fileBytes;
        return frame.cut ? Refusal::Damaged : Refusal::None;
    }
    if (isJpeg(format))
        return judgeJpeg(walks.jpeg, ahead);
    if (walks.png.header.isValid())
        return judgeRows(walks.png, ahead);
    ahead = qMax(size.height(), 0) + textWork(device, format) * walks.fileBytes;
    return Refusal::None;
}

// The steps for each byte of a picture parsed as text: an XPM, an XBM, or a
// PBM, PGM or PPM of plain numbers (their magic P1 to P3); none for a
// format of binary data.
qint64 OrvoPicture::textWork(QIODevice& device, const QByteArray& format)
{
    if (format == "xpm")
        return stepsPerXpmByte;
    if (format == "xbm")
        return stepsPerXbmByte;
    const QByteArray magic = bytesAt(device, 0, 2);
    const bool plainNumbers =
        magic.size() == 2 && magic.at(0) == 'P' && magic.at(1) >= '1' && magic.at(1) <= '3';
    return (format == "pbm" || format == "pgm" || format == "ppm") && plainNumbers
               ? stepsPerPlainPnmByte
               : 0;
}

// A decoder of several scans keeps the coefficients of every block; each
// byte of coded data is decoded bit by bit.
OrvoPicture::Refusal OrvoPicture::judgeJpeg(const JpegMarkerWalker::Work& work, qint64& ahead)
{
    if (work.arithmetic)
        return Refusal::Unsupported;
    if (work.scans > maxScans || work.blocks > maxJpegBlocks ||
        work.blockVisits > maxJpegBlockVisits)
        return Refusal::TooMuchWork;
    ahead = stepsPerJpegBlockVisit * work.blockVisits +
            (work.scans > 1 ? stepsPerJpegBlock * work.blocks : 0) +
            stepsPerEntropyByte * work.entropyBytes;
    return work.cut ? Refusal::Damaged : Refusal::None;
}

// libpng inflates the rows, and after them whatever the stream holds to its
// end; where the stream holds less, it fails once it has inflated all there
// is, and at a row of a filter it does not know. Rows the walk did not
// inflate ask more than the budget has left, which then refuses them (a
// header asking more than a picture may has refused it in the walk).
OrvoPicture::Refusal OrvoPicture::judgeRows(const PngChunkWalker::Walk& png, qint64& ahead)
{
    if (png.rows == PngChunkWalker::Rows::NotInflated) {
        ahead = stepsPerInflatedByte * png.header.rowBytes() + rowWork(png.header);
        return Refusal::None;
    }
    if (png.rows != PngChunkWalker::Rows::Whole)
        return Refusal::Damaged;
    ahead = packedWork(png.rowBytesInflated, png.rowBytesPacked, png.averagedRowBytes,
                       stepsPerRowByte, stepsPerCopiedRowByte) +
            pixelRowWork(png.header);
    return Refusal::None;
}

// Inflating bytes asks a step for each decoded symbol of the stream, of
// which one compressed byte holds at most symbolsPerPackedByte, and a copy of
// each byte; the bytes beyond the symbols (runs of a drawing) are copied.
// Those of rows the decoder unfilters from three bytes each (averagedBytes)
// are charged in full however well they pack.
qint64 OrvoPicture::packedWork(qint64 inflated, qint64 packed, qint64 averagedBytes, int perByte,
                               int perCopiedByte)
{
    const qint64 symbols = qMin(inflated, qMax(symbolsPerPackedByte * packed, averagedBytes));
    return perCopiedByte * inflated + (perByte - perCopiedByte) * symbols;
}

bool OrvoPicture::isSane(const QSize& size)
{
    return size.isValid() && !size.isEmpty() && !isTooLarge(size);
}

// The side of the largest square PNG of the depth and colour type whose
// header refuses it neither as too large nor as too deep, made a logo.
int OrvoPicture::largestPngSide(int depth, int colourType)
{
    int side = 0;
    for (int step = maxSide; step > 0; step /= 2) {
        const int larger = side + step;
        if (larger <= maxSide && headerRefusal(squarePngHeader(larger, depth, colourType),
                                               Use::MakeLogo) == Refusal::None)
            side = larger;
    }
    return side;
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
        return QCoreApplication::translate(
                   "OrvoPicture", "Das Bild ist zu groß. Das Programm nimmt Bilder bis %1 x %1 "
                                  "Bildpunkte.")
            .arg(int(std::sqrt(double(maxPixels))));
    case Refusal::TooDeep:
        return QCoreApplication::translate(
                   "OrvoPicture",
                   "Das Bild hat für eine Farbtiefe von 16 Bit je Farbkanal zu viele Bildpunkte. "
                   "Das Programm nimmt PNG-Bilder dieser Farbtiefe in Echtfarben bis %1 x %1 und "
                   "in Echtfarben mit Transparenz bis %2 x %2 Bildpunkte.")
            .arg(largestPngSide(deep, trueColour))
            .arg(largestPngSide(deep, trueColourWithAlpha));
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

// What decoding the picture holds until its work ends: its pixels as
// decoded (of the scale a JPEG is shown at), 4 bytes each or 8 at 16 bits a
// channel, and a copy of as many on the way to a logo or an icon; a JPEG of
// several scans also keeps the coefficients of all blocks of its full size
// while it is decoded, 128 bytes each, whatever its scale. A PNG of at most
// 8 bits a channel shown in less than its size is scaled from its own
// pixels (Logo::fitted): decoded to 4 bytes a pixel, in true colour or with
// alpha, it is copied only at its fitted size, twice (scaled, and its
// pixels taken alone); of a byte a pixel at most, a palette or grey, it is
// converted to 4 bytes a pixel for the scaling.
qint64 OrvoPicture::heldBytes(const Walks& walks, const QSize& size, const QSize& shownIn)
{
    const QSize decoded = walks.scaled.isValid() ? walks.scaled : size;
    const qint64 pixels = pixelsOf(decoded);
    const PngHeader& png = walks.png.header;
    if (png.isValid() && png.depth() < deep && shownIn.isValid() &&
        !fitsUnscaled(decoded, shownIn)) {
        const bool byteAPixel = png.colourType() != trueColour &&
                                png.colourType() != trueColourWithAlpha &&
                                png.colourType() != greyWithAlpha;
        return (byteAPixel ? 5 : 4) * pixels + 2 * 4 * pixelsOf(logoSizeOf(decoded, shownIn));
    }
    const qint64 pixelBytes = png.isValid() && png.depth() == deep ? 8 : 4;
    const qint64 coefficients = walks.jpeg.scans > 1 ? jpegBlockBytes * walks.jpeg.blocks : 0;
    return 2 * pixelBytes * pixels + coefficients;
}
