#include "support/OversizedPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QVector>
#include <QtEndian>

#include <algorithm>

#include <zlib.h>

namespace {
// The value in that many bytes, the least significant first or last.
QByteArray integer(quint32 value, int size, bool bigEndian)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(value >> (8 * i));
    if (bigEndian)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

QByteArray littleEndian16(int value)
{
    return integer(quint32(value), 2, false);
}

QByteArray littleEndian32(quint32 value)
{
    return integer(value, 4, false);
}

QByteArray bigEndian16(int value)
{
    return integer(quint32(value), 2, true);
}

QByteArray bigEndian32(quint32 value)
{
    return integer(value, 4, true);
}

// A JPEG segment: its marker, then its length, which counts itself.
QByteArray segment(char marker, const QByteArray& fields)
{
    return QByteArray(1, '\xff') + marker + bigEndian16(fields.size() + 2) + fields;
}

// A scan of the components (numbered from 1) through the given coefficients.
QByteArray scan(const QList<int>& components, int first, int last, int approximation)
{
    QByteArray fields(1, char(components.size()));
    for (int component : components)
        fields += char(component) + QByteArray(1, '\0');
    return segment('\xda', fields + char(first) + char(last) + char(approximation));
}

// Huffman tables of one code each, for DC (0x00) and AC (0x10) table 0: a
// code of one bit for the symbol 0.
QByteArray oneCodeTables()
{
    QByteArray table(16, '\0');
    table[0] = 1;
    return segment('\xc4', '\0' + table + '\0' + '\x10' + table + '\0');
}

// A progressive JPEG of scans without data and a restart at every unit,
// which the decoder reads as zeros at every block all the same: a picture of
// the size whose components (numbered from 1) have the sampling factors
// given, then the scans.
QByteArray emptyScans(const QSize& size, const QList<int>& factors, bool arithmetic,
                      const QByteArray& scans)
{
    QByteArray frame =
        '\x08' + bigEndian16(size.height()) + bigEndian16(size.width()) + char(factors.size());
    for (int component = 0; component < factors.size(); ++component)
        frame += char(component + 1) + QByteArray(1, char(factors.at(component))) + '\0';
    const QByteArray quantisation = '\0' + QByteArray(64, '\1');
    const QByteArray restartAtEveryUnit = bigEndian16(1);
    return "\xff\xd8" + segment('\xdb', quantisation) +
           segment(arithmetic ? '\xca' : '\xc2', frame) +
           (arithmetic ? QByteArray() : oneCodeTables()) + segment('\xdd', restartAtEveryUnit) +
           scans + "\xff\xd9";
}

// A PNG chunk with its checksum over type and data.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    const QByteArray checked = type + data;
    const uLong checksum =
        crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()));
    return bigEndian32(quint32(data.size())) + checked + bigEndian32(quint32(checksum));
}

// A GIF file of the screen's colour table given (of 256 colours, or none)
// and one frame; the data are the frame's code size and blocks.
QByteArray gifFile(const QSize& screen, const QSize& frame, const QByteArray& data,
                   const QByteArray& colourTable = QByteArray())
{
    const char tableOf256 = '\xf7';
    const QByteArray flags =
        QByteArray(1, colourTable.isEmpty() ? '\0' : tableOf256) + QByteArray(2, '\0');
    const QByteArray frameAtOrigin = "," + littleEndian16(0) + littleEndian16(0) +
                                     littleEndian16(frame.width()) +
                                     littleEndian16(frame.height()) + QByteArray(1, '\0');
    return "GIF89a" + littleEndian16(screen.width()) + littleEndian16(screen.height()) + flags +
           colourTable + frameAtOrigin + data + ";";
}

// Codes packed least significant bit first, as a GIF holds them, then cut
// into data blocks after the minimum code size.
class GifCodes
{
public:
    void write(int code, int codeSize)
    {
        pending |= quint32(code) << pendingBits;
        for (pendingBits += codeSize; pendingBits >= 8; pendingBits -= 8) {
            packed += char(pending & 0xff);
            pending >>= 8;
        }
    }
    QByteArray blocks(int minimumCodeSize, int padding = 0)
    {
        if (pendingBits > 0)
            packed += char(pending);
        pendingBits = 0;
        packed += QByteArray(padding, '\0');
        QByteArray all(1, char(minimumCodeSize));
        for (int at = 0; at < packed.size(); at += 255)
            all += char(qMin(255, packed.size() - at)) + packed.mid(at, 255);
        return all + QByteArray(1, '\0');
    }

private:
    QByteArray packed;
    quint32 pending = 0;
    int pendingBits = 0;
};

// The codes of pixels of colour 0 as an encoder of runs writes them with the
// smallest code size: after the clear code a single pixel, then each code the
// entry the decoder makes next, a run one pixel longer than the code before,
// while the rest is as long; single pixels for the rest. The code size grows
// as the decoder's does, when its next entry leaves the range. With
// longestAgain, once the table is full, its longest run again while the
// rest is as long, as an encoder writes a picture of one colour.
QByteArray runCodes(qint64 pixels, int padding, bool longestAgain = false)
{
    const int clearCode = 4;
    const int endCode = 5;
    const int tableSize = 4096;
    int next = clearCode + 2;
    int codeSize = 3;
    GifCodes codes;
    codes.write(clearCode, codeSize);
    codes.write(0, codeSize);
    int run = 1;
    int longest = 1;
    for (qint64 left = pixels - 1; left > 0; left -= run) {
        const bool again = longestAgain && next >= tableSize && left >= longest;
        run = again ? longest : left > run && next < tableSize ? run + 1 : 1;
        longest = qMax(longest, run);
        codes.write(again ? tableSize - 1 : run == 1 ? 0 : next, codeSize);
        if (next < tableSize && ++next >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }
    codes.write(endCode, codeSize);
    return codes.blocks(2, padding);
}

// Each pixel a colour of 256 at random, written as a code of its own of 9
// bits: a clear code before the decoder's table would make codes longer.
QByteArray noiseCodes(qint64 pixels)
{
    const int clearCode = 256;
    const int codeSize = 9;
    const int codesBetweenClears = (1 << codeSize) - clearCode - 2;
    GifCodes codes;
    quint32 random = 5;
    for (qint64 pixel = 0; pixel < pixels; ++pixel) {
        if (pixel % codesBetweenClears == 0)
            codes.write(clearCode, codeSize);
        random = random * 1103515245u + 12345u;
        codes.write(int((random >> 16) & 0xff), codeSize);
    }
    codes.write(clearCode + 1, codeSize);
    return codes.blocks(8);
}
} // namespace

QByteArray OversizedPicture::encoded(const QImage& picture, const char* format, bool progressive,
                                     int quality)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    writer.write(picture);
    return bytes.data();
}

QByteArray OversizedPicture::png()
{
    QImage picture(OrvoPicture::maxSide, int(OrvoPicture::maxPixels / OrvoPicture::maxSide) + 1,
                   QImage::Format_Mono);
    picture.fill(0);
    return encoded(picture, "PNG");
}

QByteArray OversizedPicture::gif(const QSize& screen)
{
    return gifFile(screen, QSize(1, 1), QByteArray("\x02\x02\x44\x01\x00", 5));
}

QByteArray OversizedPicture::gifOfRuns(const QSize& frame, qint64 pixels, int padding)
{
    return gifFile(frame, frame, runCodes(pixels, padding));
}

QByteArray OversizedPicture::gifOfOneColour(const QSize& frame)
{
    return gifFile(frame, frame, runCodes(qint64(frame.width()) * frame.height(), 0, true));
}

QByteArray OversizedPicture::gifBeyondScreen(const QSize& screen, const QSize& frame)
{
    return gifFile(screen, frame, runCodes(qint64(frame.width()) * frame.height(), 0, true));
}

QByteArray OversizedPicture::gifOfNoise(const QSize& frame)
{
    QByteArray greys;
    for (int grey = 0; grey < 256; ++grey)
        greys += QByteArray(3, char(grey));
    return gifFile(frame, frame, noiseCodes(qint64(frame.width()) * frame.height()), greys);
}

QByteArray OversizedPicture::gifOfWideCodes()
{
    const int codeBytes = 101;
    const QByteArray data = "\x0c" + (char(codeBytes) + QByteArray(codeBytes, '\xff')) + '\0';
    return gifFile(QSize(8, 8), QSize(8, 8), data);
}

QByteArray OversizedPicture::icon(const QByteArray& picture)
{
    const int directorySize = 6 + 16;
    const QByteArray directory = littleEndian16(0) + littleEndian16(1) + littleEndian16(1);
    const QByteArray entry = QByteArray("\x10\x10\x00\x00", 4) + littleEndian16(1) +
                             littleEndian16(32) + littleEndian32(quint32(picture.size())) +
                             littleEndian32(directorySize);
    return directory + entry + picture;
}

QByteArray OversizedPicture::iconClaiming(quint32 length)
{
    QImage pixel(1, 1, QImage::Format_Mono);
    pixel.fill(0);
    const int lengthInEntry = 6 + 8;
    return icon(encoded(pixel, "PNG")).replace(lengthInEntry, 4, littleEndian32(length));
}

// The writer's scans follow each other up to the end of the image; in the
// tables and data of a blank picture no other bytes read as a start of scan.
QByteArray OversizedPicture::jpeg(int scans)
{
    QImage blank(64, 64, QImage::Format_Grayscale8);
    blank.fill(Qt::gray);
    const QByteArray image = encoded(blank, "JPEG", true);
    const QByteArray startOfScan("\xff\xda");
    const int lastScan = image.lastIndexOf(startOfScan);
    const int endOfImage = image.size() - 2;
    const QByteArray repeated = image.mid(lastScan, endOfImage - lastScan);
    return image.left(endOfImage) + repeated.repeated(scans - image.count(startOfScan)) +
           image.mid(endOfImage);
}

QByteArray OversizedPicture::jpegOfEmptyScans(const QSize& size, int components, int scans,
                                              bool arithmetic)
{
    QList<int> all;
    for (int component = 1; component <= qMin(components, 4); ++component)
        all += component;
    QByteArray following;
    for (int refinement = 1; refinement < scans; ++refinement)
        following += arithmetic ? scan(all, 0, 0, 0)
                                : scan({1 + (refinement - 1) % components}, 1, 63, 0x10);
    return emptyScans(size, QVector<int>(components, 0x11).toList(), arithmetic,
                      scan(all, 0, 0, 0) + following);
}

QByteArray OversizedPicture::jpegOfSampledScans(const QSize& size, const QList<int>& factors,
                                                int scans)
{
    QList<int> all;
    for (int component = 1; component <= factors.size(); ++component)
        all += component;
    return emptyScans(size, factors, false, scan(all, 0, 0, 0).repeated(scans));
}

QByteArray OversizedPicture::jpegFailingAtItsLastScan(const QSize& size, int components, int scans)
{
    QByteArray jpeg = jpegOfEmptyScans(size, components, scans);
    const int firstComponentOfLastScan = jpeg.lastIndexOf("\xff\xda") + 5;
    jpeg[firstComponentOfLastScan] = char(components + 1);
    return jpeg;
}

QByteArray OversizedPicture::pngWithoutStreamEnd(const QImage& picture, int missing)
{
    const QByteArray png = encoded(picture, "PNG");
    const QByteArray dataType("IDAT");
    QByteArray stream;
    int first = -1;
    int end = 0;
    for (int type = png.indexOf(dataType); type >= 0; type = png.indexOf(dataType, end)) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + type - 4));
        first = first < 0 ? type - 4 : first;
        stream += png.mid(type + 4, length);
        end = type + 4 + length + 4;
    }
    stream.chop(missing);
    return png.left(first) + pngChunk(dataType, stream) + png.mid(end);
}

QByteArray OversizedPicture::pngOfText(int chunks, int unpacked, bool international)
{
    QImage pixel(1, 1, QImage::Format_Mono);
    pixel.fill(0);
    const QByteArray png = encoded(pixel, "PNG");
    const QByteArray stream = qCompress(QByteArray(unpacked, 'x'), 9).mid(4);
    const QByteArray chunk = international
                                 ? pngChunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) + stream)
                                 : pngChunk("zTXt", QByteArray("Comment\0\0", 9) + stream);
    const int afterHeader = 8 + 25;
    return png.left(afterHeader) + chunk.repeated(chunks) + png.mid(afterHeader);
}

QImage OversizedPicture::noise(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    quint32 random = 3;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            random = random * 1103515245u + 12345u;
            picture.setPixel(x, y, 0xff000000u | (random >> 8));
        }
    }
    return picture;
}

QByteArray OversizedPicture::jpegWithSegments(const QByteArray& jpeg, char code,
                                              const QByteArray& data, int count)
{
    const int afterStart = 2;
    return jpeg.left(afterStart) + segment(code, data).repeated(count) + jpeg.mid(afterStart);
}

QByteArray OversizedPicture::profilePart(int number, int count, const QByteArray& bytes)
{
    return QByteArray("ICC_PROFILE\0", 12) + char(number) + char(count) + bytes;
}

// The file is made as long as the data chunk holds by resizing it; only the
// checksum and end chunk after the hole are written.
bool OversizedPicture::writeLargePng(const QString& path, const QByteArray& header,
                                     qint64 dataBytes)
{
    const QByteArray start = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                             pngChunk("tEXt", QByteArray("Comment\0Scan", 12)) +
                             integer(quint32(dataBytes), 4, true) + "IDAT";
    const QByteArray end = QByteArray(4, '\0') + pngChunk("IEND", QByteArray());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() &&
           file.resize(start.size() + dataBytes) && file.seek(file.size()) &&
           file.write(end) == end.size();
}
