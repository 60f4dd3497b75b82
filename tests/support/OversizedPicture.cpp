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
    const QByteArray noColourTable(3, '\0');
    const QByteArray frameAtOrigin = "," + littleEndian16(0) + littleEndian16(0) +
                                     littleEndian16(1) + littleEndian16(1) + QByteArray(1, '\0');
    const QByteArray onePixel("\x02\x02\x44\x01\x00", 5);
    return "GIF89a" + littleEndian16(screen.width()) + littleEndian16(screen.height()) +
           noColourTable + frameAtOrigin + onePixel + ";";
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
