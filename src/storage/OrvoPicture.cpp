#include "storage/OrvoPicture.h"

#include "storage/GifCodeWalker.h"
#include "storage/JpegMarkerWalker.h"
#include "storage/PngChunkWalker.h"

#include <QBuffer>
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
} // namespace

QImage OrvoPicture::decode(const QByteArray& bytes, const char* format, Refusal& refusal)
{
    refusal = Refusal::None;
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, format, refusal);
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
    return decode(file, nullptr, refusal);
}

QImage OrvoPicture::decodeFile(const QString& path, bool* tooLarge)
{
    Refusal refusal = Refusal::None;
    const QImage picture = decodeFile(path, refusal);
    if (tooLarge)
        *tooLarge = refusal != Refusal::None;
    return picture;
}

QImage OrvoPicture::decode(QIODevice& device, const char* format, Refusal& refusal)
{
    QImageReader reader(&device, format);
    // Guessed once: asked again, the reader guesses from wherever the header
    // reading left the device.
    reader.setFormat(reader.format());
    QSize size;
    refusal = judge(reader, size);
    if (refusal == Refusal::TooLarge)
        qDebug() << "picture too large, not decoded:" << size;
    else if (refusal == Refusal::TooMuchWork)
        qDebug() << "picture asks too much of the decoder, not decoded:" << reader.format();
    else if (isSane(size))
        return reader.read();
    return QImage();
}

// The work the reader does for the header comes first, as the size is known
// only after it; then the size the decoder will allocate; then the work of
// decoding.
OrvoPicture::Refusal OrvoPicture::judge(QImageReader& reader, QSize& size)
{
    if (headerAsksTooMuch(reader))
        return Refusal::TooMuchWork;
    size = decodedSize(reader);
    if (isTooLarge(size))
        return Refusal::TooLarge;
    return asksTooMuch(reader) ? Refusal::TooMuchWork : Refusal::None;
}

// The size of the picture the decoder will allocate, as far as the header
// tells; the reader's own size bounds it too.
QSize OrvoPicture::decodedSize(QImageReader& reader)
{
    const QByteArray format = reader.format().toLower();
    const QSize reported = reader.size();
    if (!reported.isValid())
        return reported;
    if (format == "gif")
        return reported.expandedTo(gifScreen(*reader.device(), reported));
    if (format == "ico" || format == "cur")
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

// Qt's PNG reader unpacks the picture's texts with its header, also for a PNG
// icon; its icon reader reserves as many bytes as the directory entry claims
// before it reads them.
bool OrvoPicture::headerAsksTooMuch(QImageReader& reader)
{
    const QByteArray format = reader.format().toLower();
    QIODevice& device = *reader.device();
    if (format == "png")
        return holdsTooMuchText(device);
    if (format != "ico" && format != "cur")
        return false;
    const IconEntry entry = firstIconEntry(device);
    if (entry.offset + entry.length > device.size())
        return true;
    QBuffer png;
    png.setData(firstIconData(device));
    png.open(QIODevice::ReadOnly);
    return holdsTooMuchText(png);
}

bool OrvoPicture::holdsTooMuchText(QIODevice& device)
{
    return PngChunkWalker::textBytes(device, maxPngTextBytes) > maxPngTextBytes;
}

// Qt's JPEG decoder walks every block of a scan's components at each scan,
// whatever the scan holds, and keeps all blocks in memory when there are
// several; arithmetic coding, which no browser decodes and no logo uses, is
// refused outright: it is slower at each block still. Its GIF decoder walks
// every pixel the codes of the frame stand for, also beyond the frame (an
// encoder writes as many as the frame holds, so twice that and one run more
// leave room for a careless one).
bool OrvoPicture::asksTooMuch(QImageReader& reader)
{
    const QByteArray format = reader.format().toLower();
    if (format == "gif") {
        const GifCodeWalker::Frame frame = GifCodeWalker::firstFrame(*reader.device());
        return !frame.plain ||
               frame.pixels > 2 * qMin(frame.area, maxPixels) + GifCodeWalker::longestRun;
    }
    if (format == "jpeg" || format == "jpg") {
        const JpegMarkerWalker::Work work = JpegMarkerWalker::work(*reader.device(), maxScans);
        return work.arithmetic || work.scans > maxScans || work.blocks > maxJpegBlocks ||
               work.blockVisits > maxJpegBlockVisits;
    }
    return false;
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
