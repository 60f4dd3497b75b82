#pragma once

#include <QByteArray>
#include <QtGlobal>

// The header of a PNG (the data of its IHDR chunk): the picture's size and
// how its pixels are stored, and the bytes of the rows its compressed data
// must inflate to.
class PngHeader
{
public:
    static constexpr int dataSize = 13;
    static constexpr int paletteColour = 3;

    // A header of no picture when the data are not a header's 13 bytes.
    explicit PngHeader(const QByteArray& data = QByteArray());

    // Whether the format allows the header: a size of at least one pixel,
    // a bit depth its colour type allows, and the only compression and
    // filter methods there are.
    bool isValid() const;
    quint32 width() const { return pictureWidth; }
    quint32 height() const { return pictureHeight; }
    int depth() const { return bitDepth; }
    int colourType() const { return colour; }
    bool isInterlaced() const { return interlace == 1; }
    int bitsPerPixel() const;
    // The bytes the rows of the picture inflate to, each row a filter byte
    // and its pixels; for an interlaced picture the rows of each of the
    // seven passes that holds pixels. Saturates at the largest qint64;
    // 0 for a header that is not valid.
    qint64 rowBytes() const;

private:
    quint32 pictureWidth = 0;
    quint32 pictureHeight = 0;
    int bitDepth = 0;
    int colour = -1;
    int compression = -1;
    int filter = -1;
    int interlace = -1;
};
