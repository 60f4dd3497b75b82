#include "storage/PngHeader.h"

#include <QtEndian>

#include <limits>

namespace {
// Where the passes of an interlaced picture start and how far apart their
// pixels lie (Adam7); a picture without interlacing is one pass of all.
struct Pass
{
    int x;
    int y;
    int stepX;
    int stepY;
};
const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
const Pass whole{0, 0, 1, 1};

qint64 pixelsOfPass(quint32 side, int start, int step)
{
    return side > quint32(start) ? (qint64(side) - start + step - 1) / step : 0;
}

// The rows of one pass, saturating at the largest qint64.
qint64 passBytes(quint32 width, quint32 height, int bitsPerPixel, const Pass& pass)
{
    const qint64 columns = pixelsOfPass(width, pass.x, pass.stepX);
    const qint64 rows = pixelsOfPass(height, pass.y, pass.stepY);
    if (columns == 0 || rows == 0)
        return 0;
    const qint64 row = 1 + (columns * bitsPerPixel + 7) / 8;
    const qint64 largest = std::numeric_limits<qint64>::max();
    return row > largest / rows ? largest : row * rows;
}

int channels(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}
} // namespace

PngHeader::PngHeader(const QByteArray& data)
{
    if (data.size() != dataSize)
        return;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    pictureWidth = qFromBigEndian<quint32>(bytes);
    pictureHeight = qFromBigEndian<quint32>(bytes + 4);
    bitDepth = bytes[8];
    colour = bytes[9];
    compression = bytes[10];
    filter = bytes[11];
    interlace = bytes[12];
}

bool PngHeader::isValid() const
{
    const quint32 largestSide = 0x7fffffffu;
    if (pictureWidth < 1 || pictureHeight < 1 || pictureWidth > largestSide ||
        pictureHeight > largestSide || compression != 0 || filter != 0 || interlace < 0 ||
        interlace > 1)
        return false;
    switch (colour) {
    case 0:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case paletteColour:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

int PngHeader::bitsPerPixel() const
{
    return bitDepth * channels(colour);
}

qint64 PngHeader::rowBytes() const
{
    if (!isValid())
        return 0;
    if (!isInterlaced())
        return passBytes(pictureWidth, pictureHeight, bitsPerPixel(), whole);
    const qint64 largest = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    for (const Pass& pass : passes) {
        const qint64 bytes = passBytes(pictureWidth, pictureHeight, bitsPerPixel(), pass);
        total = bytes > largest - total ? largest : total + bytes;
    }
    return total;
}
