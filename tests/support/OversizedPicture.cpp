#include "support/OversizedPicture.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace {
QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, bytes.data());
    return bytes;
}
// A GIF file without colour tables; the data are the frame's code size and
// blocks.
QByteArray gifFile(const QSize& screen, const QSize& frame, const QByteArray& data)
{
    const QByteArray noColourTable(3, '\0');
    const QByteArray frameAtOrigin = "," + littleEndian16(0) + littleEndian16(0) +
                                     littleEndian16(frame.width()) +
                                     littleEndian16(frame.height()) + QByteArray(1, '\0');
    return "GIF89a" + littleEndian16(screen.width()) + littleEndian16(screen.height()) +
           noColourTable + frameAtOrigin + data + ";";
}

// The codes of pixels of colour 0 as an encoder of runs writes them with the
// smallest code size: after the clear code a single pixel, then each code the
// entry the decoder makes next, a run one pixel longer than the code before,
// while the rest is as long; single pixels for the rest. The code size grows
// as the decoder's does, when its next entry leaves the range.
QByteArray runCodes(qint64 pixels)
{
    const int clearCode = 4;
    const int endCode = 5;
    const int tableSize = 4096;
    int next = clearCode + 2;
    int codeSize = 3;
    QByteArray packed;
    quint32 pending = 0;
    int pendingBits = 0;
    const auto write = [&](int code) {
        pending |= quint32(code) << pendingBits;
        for (pendingBits += codeSize; pendingBits >= 8; pendingBits -= 8) {
            packed += char(pending & 0xff);
            pending >>= 8;
        }
    };
    write(clearCode);
    write(0);
    int run = 1;
    for (qint64 left = pixels - 1; left > 0; left -= run) {
        run = left > run && next < tableSize ? run + 1 : 1;
        write(run == 1 ? 0 : next);
        if (next < tableSize && ++next >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    }
    write(endCode);
    if (pendingBits > 0)
        packed += char(pending);
    QByteArray blocks(1, '\2');
    for (int at = 0; at < packed.size(); at += 255)
        blocks += char(qMin(255, packed.size() - at)) + packed.mid(at, 255);
    return blocks + QByteArray(1, '\0');
}
} // namespace

QByteArray OversizedPicture::encoded(const QImage& picture, const char* format, bool progressive)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, format);
    writer.setProgressiveScanWrite(progressive);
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

QByteArray OversizedPicture::gifOfRuns(const QSize& frame, qint64 pixels)
{
    return gifFile(frame, frame, runCodes(pixels));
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
