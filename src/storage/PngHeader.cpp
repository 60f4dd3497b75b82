/*
 * Reads the 13 bytes of a PNG header into its fields and derives from them what the chunk walk and
 * the row stream need: whether the format allows the header, whether the picture decodes with
 * alpha, and the rows its compressed data must inflate to. passes() gives each pass that holds
 * pixels its row count and row length, and rowBytes() sums them, saturating, so a header of huge
 * sides yields a limit to compare against rather than an overflow.
 */
#include "storage/PngHeader.h"

#include <QtEndian>

#include <iterator>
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
const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
const Pass whole{0, 0, 1, 1};

// Counts the pixels at start, start + step and so on below side, rounding up: a side of 10 with
// start 4 and step 8 gives (10 - 4 + 7) / 8 = 1; a side not beyond start gives 0, and passes()
// then skips that pass.
qint64 pixelsOfPass(quint32 side, int start, int step)
{
    return side > quint32(start) ? (qint64(side) - start + step - 1) / step : 0;
}

// The bytes of a row of that many pixels, its filter byte included.
qint64 rowLength(qint64 columns, int bitsPerPixel)
{
    // Pixels of few bits share bytes: 3 pixels at 2 bits are 6 bits, rounded up to 1 byte, plus
    // the filter byte, 2 in all.
    return 1 + (columns * bitsPerPixel + 7) / 8;
}

int channels(int colourType)
{
    // Any unknown colour type also counts one channel, but isValid refuses it.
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
    // Sides are stored as 32 bits, but the format allows at most 2^31 - 1.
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

bool PngHeader::hasAlpha() const
{
    const int grey = 0;
    const int trueColour = 2;
    const int greyWithAlpha = 4;
    const int trueColourWithAlpha = 6;
    return isValid() && (colour == greyWithAlpha || colour == trueColourWithAlpha ||
                         (transparency && (colour == grey || colour == trueColour)));
}

int PngHeader::bitsPerPixel() const
{
    return bitDepth * channels(colour);
}

QVector<PngHeader::PassRows> PngHeader::passes() const
{
    QVector<PassRows> found;
    if (!isValid())
        return found;
    for (const Pass& pass : isInterlaced() ? QVector<Pass>(std::begin(adam7), std::end(adam7))
                                           : QVector<Pass>{whole}) {
        const qint64 columns = pixelsOfPass(pictureWidth, pass.x, pass.stepX);
        const qint64 rows = pixelsOfPass(pictureHeight, pass.y, pass.stepY);
        if (columns > 0 && rows > 0)
            found.append({rows, rowLength(columns, bitsPerPixel())});
    }
    return found;
}

// Saturates: rows of 2^31 pixels at 64 bits each pass the range.
qint64 PngHeader::rowBytes() const
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    qint64 total = 0;
    for (const PassRows& pass : passes()) {
        // Divides before multiplying so the product never overflows; a pass too large, or a sum
        // that would pass the range, becomes the largest qint64.
        const qint64 bytes =
            pass.rowLength > largest / pass.rows ? largest : pass.rowLength * pass.rows;
        total = bytes > largest - total ? largest : total + bytes;
    }
    return total;
}
