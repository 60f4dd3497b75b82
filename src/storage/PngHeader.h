#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// The header of a PNG (the data of its IHDR chunk): the picture's size and
// how its pixels are stored, and the bytes of the rows its compressed data
// must inflate to.
class PngHeader
{
public:
    static constexpr int dataSize = 13;
    static constexpr int paletteColour = 3;

    // The rows of one pass of the picture: how many, and the bytes of each,
    // its filter byte included.
    struct PassRows
    {
        qint64 rows;
        qint64 rowLength;
    };

    // A header of no picture when the data are not a header's 13 bytes.
    explicit PngHeader(const QByteArray& data = QByteArray());

    // Whether the format allows the header: a size of at least one pixel,
    // a bit depth its colour type allows, and the only compression and
    // filter methods there are.
    bool isValid() const;
    quint32 width() const { return pictureWidth; }
    quint32 height() const { return pictureHeight; }
    // The pixels of the picture, whatever its sides: the product of two
    // sides of 32 bits stays within 64 unsigned bits.
    quint64 pixels() const { return quint64(pictureWidth) * pictureHeight; }
    int depth() const { return bitDepth; }
    int colourType() const { return colour; }
    bool isInterlaced() const { return interlace == 1; }
    // Whether the picture is decoded with alpha: grey or true colour with
    // alpha, or without it but with a transparency chunk (tRNS), which the
    // toolkit's reader turns into alpha.
    bool hasAlpha() const;
    // A transparency chunk follows the header.
    void setTransparency() { transparency = true; }
    int bitsPerPixel() const;
    // The passes that hold pixels, in the order their rows come: those of
    // the seven of an interlaced picture (Adam7), else the one of all; none
    // for a header that is not valid.
    QVector<PassRows> passes() const;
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
    bool transparency = false;
};
