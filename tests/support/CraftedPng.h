#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

// PNG files made chunk by chunk, for pictures no encoder writes: rows of any
// colour type, depth and interlacing, compressed streams that go on beyond
// their rows or break off, side chunks of any kind and size.
class CraftedPng
{
public:
    // A chunk with its length and checksum.
    static QByteArray chunk(const QByteArray& type, const QByteArray& data);
    // The data of a header.
    static QByteArray header(const QSize& size, int depth, int colourType, bool interlaced = false);
    // A PNG file of the header, the side chunks, the compressed stream in
    // data chunks of 8 KB, as libpng writes them, and the end chunk.
    static QByteArray png(const QByteArray& header, const QByteArray& stream,
                          const QByteArray& sideChunks = QByteArray());
    // Rows for the header: each the filter byte and bytes of a pattern, or
    // with noise bytes of 16 values at random, which compress to about half
    // and inflate slowest.
    static QByteArray rows(const QByteArray& header, char filter = 0, bool noise = false);
    // A PNG of the header (of no palette) and those rows, but that the row of
    // the index (counted from the end when negative; the rows of each pass in
    // turn) begins with the filter byte given.
    static QByteArray withRowFilter(const QByteArray& header, int row, char filter);
    // How many bytes those rows take.
    static qint64 rowBytes(const QByteArray& header);
    // A zlib stream of the bytes followed by as many zero bytes, compressed
    // piece by piece: a gigabyte of zeros takes about a megabyte.
    static QByteArray deflated(const QByteArray& bytes, qint64 zeros = 0);
    // The compressed stream of a PNG file: the data of its data chunks.
    static QByteArray stream(const QByteArray& png);
    // What the PNG's stream inflates to.
    static QByteArray inflated(const QByteArray& png);
    // The PNG with its data chunks replaced by one of the stream, or by
    // chunks of that many bytes of it each when given.
    static QByteArray withStream(const QByteArray& png, const QByteArray& stream,
                                 int chunkBytes = 0);
    // A colour profile chunk (iCCP) of the profile followed by that many zero
    // bytes, the size the profile states counting them.
    static QByteArray profileChunk(const QByteArray& profile, qint64 padding = 0);
    // The PNG with the chunk inserted after its header.
    static QByteArray withChunk(const QByteArray& png, const QByteArray& chunk);
    // The file Qt writes for the picture.
    static QByteArray written(const QImage& picture);
};
