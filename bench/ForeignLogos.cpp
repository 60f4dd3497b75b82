/*
 * Turns BenchData::logoPicture into the files of other programs. The PNGs and the JPEG go through
 * Qt's image writer. The GIF is put together by hand in the order of the format: its pixels are
 * rounded to a fixed colour cube, coded as nine-bit LZW codes and cut into sub-blocks.
 * unpackedDeepPng is put together by hand as well, through CraftedPng.
 */
#include "ForeignLogos.h"

#include "BenchData.h"
#include "support/CraftedPng.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>

namespace ForeignLogos {

namespace {

const QSize gifSize(120, 90);
const QSize largeSize(600, 450);
const int jpegQuality = 85;
// Levels of each channel in the GIF's palette: a colour cube of 216.
const int levels = 6;

QByteArray written(const QImage& picture, const char* format, int quality = -1)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A quality of -1 keeps the writer's default; only the JPEG passes one.
    writer.setQuality(quality);
    return writer.write(picture) ? buffer.data() : QByteArray();
}

QByteArray littleEndian16(int value)
{
    // GIF numbers are two bytes, low byte first: 120 gives 0x78 0x00.
    return QByteArray(1, char(value & 0xff)) + char(value >> 8 & 0xff);
}

// Each pixel as the index of its nearest colour of the cube.
QByteArray paletteIndices(const QImage& picture)
{
    const int step = 255 / (levels - 1);
    QByteArray indices;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Each channel rounds to the nearest of 0, 51, ... 255. The pixel (200, 100, 0)
            // becomes levels (4, 2, 0) and index (4 * 6 + 2) * 6 = 156.
            const int red = (qRed(pixel) + step / 2) / step;
            const int green = (qGreen(pixel) + step / 2) / step;
            const int blue = (qBlue(pixel) + step / 2) / step;
            indices += char((red * levels + green) * levels + blue);
        }
    }
    return indices;
}

QByteArray colourCube()
{
    const int step = 255 / (levels - 1);
    QByteArray palette;
    for (int red = 0; red < levels; ++red)
        for (int green = 0; green < levels; ++green)
            for (int blue = 0; blue < levels; ++blue)
                palette += QByteArray(1, char(red * step)) + char(green * step) + char(blue * step);
    // The 216 colours take 648 bytes; zeros fill up the 768 bytes of the 256 entries the header
    // declares.
    return palette + QByteArray(3 * 256 - palette.size(), '\0');
}

// One code of nine bits a pixel, least significant bit first, as simple
// encoders write a GIF: a clear code before every 250 codes keeps the
// decoder's table from growing to codes of ten bits.
QByteArray lzwCodes(const QByteArray& indices)
{
    const int clear = 256;
    const int end = 257;
    // After a clear code the decoder's next free code is 258 and each later code adds one. So 250
    // codes reach only 507, below the 512 that would need ten bits.
    const int run = 250;
    QByteArray bytes;
    quint32 bits = 0;
    int pending = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << pending;
        // Each code adds nine bits above those pending and whole bytes leave at once, so fewer
        // than eight bits stay pending.
        for (pending += 9; pending >= 8; pending -= 8, bits >>= 8)
            bytes += char(bits & 0xff);
    };
    for (int at = 0; at < indices.size(); ++at) {
        if (at % run == 0)
            put(clear);
        put(quint8(indices.at(at)));
    }
    put(end);
    // The last partial byte is padded with zero bits.
    return pending > 0 ? bytes + char(bits & 0xff) : bytes;
}

QByteArray subBlocks(const QByteArray& data)
{
    QByteArray blocks;
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        // Sub-blocks of at most 255 bytes, each after its length, end with a block of length zero.
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

} // namespace

QByteArray picture(int i)
{
    switch (i % 4) {
    case 0:
        return profiledPng(i);
    case 1:
        return jpeg(i);
    case 2:
        return gif(i);
    default:
        return largePng(i);
    }
}

QByteArray profiledPng(int i)
{
    QImage picture = BenchData::logoPicture(i);
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QByteArray png = written(picture, "PNG");
    // Empty unless the writer embedded the profile, which is found by its chunk's name.
    return png.contains("iCCP") ? png : QByteArray();
}

QByteArray jpeg(int i)
{
    return written(BenchData::logoPicture(i), "JPEG", jpegQuality);
}

QByteArray gif(int i)
{
    const QImage picture =
        BenchData::logoPicture(i).scaled(gifSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QByteArray size = littleEndian16(gifSize.width()) + littleEndian16(gifSize.height());
    // A global palette of 256 colours; one frame over the whole screen.
    return "GIF89a" + size + QByteArray("\xf7\x00\x00", 3) + colourCube() + ',' +
           littleEndian16(0) + littleEndian16(0) + size + QByteArray("\x00\x08", 2) +
           subBlocks(lzwCodes(paletteIndices(picture))) + ';';
}

QByteArray largePng(int i)
{
    return written(BenchData::logoPicture(i).scaled(largeSize, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation),
                   "PNG");
}

QByteArray unpackedDeepPng(int i)
{
    const QSize size(300, 300);
    const QByteArray header = CraftedPng::header(size, 16, 6);
    const QByteArray pixel = QByteArray::number(1000000 + i).left(8);
    // Each row begins with filter type 0, none.
    QByteArray row(1, '\0');
    for (int x = 0; x < size.width(); ++x)
        row += pixel;
    QByteArray rows;
    for (int y = 0; y < size.height(); ++y)
        rows += row;
    // qCompress puts the length before the zlib stream in four bytes. They are cut off, so the
    // stream, stored unpacked at level 0, becomes the image data.
    const int headerBytes = 4;
    return CraftedPng::png(header, qCompress(rows, 0).mid(headerBytes));
}

} // namespace ForeignLogos
