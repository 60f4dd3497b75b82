#include "support/OversizedPicture.h"

#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace {
QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

QByteArray littleEndian32(int value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(quint32(value), bytes.data());
    return bytes;
}
} // namespace

QByteArray OversizedPicture::png()
{
    QImage picture(OrvoPicture::maxSide, int(OrvoPicture::maxPixels / OrvoPicture::maxSide) + 1,
                   QImage::Format_Mono);
    picture.fill(0);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    picture.save(&bytes, "PNG");
    return bytes.data();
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
                             littleEndian16(32) + littleEndian32(picture.size()) +
                             littleEndian32(directorySize);
    return directory + entry + picture;
}
