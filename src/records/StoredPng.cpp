#include "records/StoredPng.h"

#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PngChunkWalker.h"
#include "storage/PngRowStream.h"

#include <QtEndian>

#include <cstring>
#include <zlib.h>

namespace {
const char signature[] = "\x89PNG\r\n\x1a\n";
const int signatureSize = 8;
// Length, type and checksum around the data of every chunk.
const int lengthSize = 4;
const int typeSize = 4;
const int frameSize = lengthSize + typeSize + 4;
const quint32 largestPalette = 256 * 3;

bool isLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

StoredPng::StoredPng(const QByteArray& bytes)
    : bytes(bytes), chunkAt(signatureSize), nextAt(signatureSize)
{
}

bool StoredPng::isWhole(const QByteArray& bytes, const QSize& maxSize)
{
    qint64 steps = 0;
    return isWhole(bytes, maxSize, steps);
}

bool StoredPng::isWhole(const QByteArray& bytes, const QSize& maxSize, PictureBudget& budget)
{
    qint64 steps = 0;
    const bool whole = isWhole(bytes, maxSize, steps);
    budget.charge(steps);
    return whole;
}

bool StoredPng::isWhole(const QByteArray& bytes, const QSize& maxSize, qint64& steps)
{
    if (!maxSize.isValid() || !bytes.startsWith(QByteArray::fromRawData(signature, signatureSize)))
        return false;
    StoredPng png(bytes);
    const bool whole =
        png.headerFits(maxSize) && bytes.size() <= largestFile(png.header) && png.chunksEndWhole();
    steps = png.checkedBytes + OrvoPicture::stepsPerInflatedByte * png.inflatedRows;
    return whole;
}

// zlib's bound holds for the settings libpng compresses with.
qint64 StoredPng::largestFile(const PngHeader& header)
{
    const qint64 stream = qint64(compressBound(uLong(header.rowBytes())));
    const qint64 dataFrames = frameSize * (stream / dataChunkBytes + 1);
    const qint64 headerAndEnd = frameSize + PngHeader::dataSize + frameSize;
    return signatureSize + headerAndEnd + stream + dataFrames + sideChunkBytes;
}

bool StoredPng::headerFits(const QSize& maxSize)
{
    if (!nextChunk() || !isType("IHDR"))
        return false;
    header =
        PngHeader(QByteArray::fromRawData(reinterpret_cast<const char*>(chunkData()), int(length)));
    return header.isValid() && header.width() <= quint32(maxSize.width()) &&
           header.height() <= quint32(maxSize.height());
}

// The picture's data comes in one run of chunks, after the palette where the
// picture needs one; a chunk of another kind the decoder must understand
// (its name begins with a capital) is none the program writes.
bool StoredPng::chunksEndWhole()
{
    PngRowStream rows(header);
    const bool palettePicture = header.colourType() == PngHeader::paletteColour;
    enum
    {
        BeforeData,
        InData,
        AfterData
    } data = BeforeData;
    bool paletteSeen = false;
    while (nextChunk()) {
        if (isType("IEND"))
            return length == 0 && nextAt == bytes.size() && rows.endsAtRows();
        if (isType("IDAT")) {
            if (data == AfterData || (palettePicture && !paletteSeen))
                return false;
            data = InData;
            rows.inflate(
                QByteArray::fromRawData(reinterpret_cast<const char*>(chunkData()), int(length)));
            inflatedRows = rows.inflated();
            if (rows.goesBeyond())
                return false;
            continue;
        }
        if (data == InData)
            data = AfterData;
        if (!sideChunkTaken(data == BeforeData, paletteSeen))
            return false;
    }
    return false;
}

// Every chunk but the header, the data and the end counts toward the side
// chunks' allowance with its frame, the palette too: the allowance holds the
// largest palette Qt writes.
bool StoredPng::sideChunkTaken(bool beforeData, bool& paletteSeen)
{
    sideBytes += frameSize + qint64(length);
    if (sideBytes > sideChunkBytes)
        return false;
    if (!isType("PLTE"))
        return !isCritical() && !isPacked();
    if (paletteSeen || !beforeData || length % 3 != 0 || length == 0 || length > largestPalette)
        return false;
    paletteSeen = true;
    return true;
}

bool StoredPng::nextChunk()
{
    chunkAt = nextAt;
    if (bytes.size() - chunkAt < frameSize)
        return false;
    length = qFromBigEndian<quint32>(bytes.constData() + chunkAt);
    if (length > quint32(bytes.size() - chunkAt - frameSize))
        return false;
    const uchar* type = chunkType();
    for (int i = 0; i < typeSize; ++i) {
        if (!isLetter(type[i]))
            return false;
    }
    const uLong checksum = crc32(crc32(0L, nullptr, 0), type, uInt(typeSize + length));
    checkedBytes += typeSize + length;
    nextAt = chunkAt + frameSize + int(length);
    return checksum == qFromBigEndian<quint32>(type + typeSize + length);
}

bool StoredPng::isType(const char* name) const
{
    return std::memcmp(chunkType(), name, typeSize) == 0;
}

// A lower-case first letter marks a chunk the decoder may pass over.
bool StoredPng::isCritical() const
{
    return !(chunkType()[0] & 0x20);
}

bool StoredPng::isPacked() const
{
    const QByteArray type =
        QByteArray::fromRawData(reinterpret_cast<const char*>(chunkType()), typeSize);
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(chunkData()), int(length));
    return type == "iCCP" || PngChunkWalker::isPackedText(type, data);
}

const uchar* StoredPng::chunkType() const
{
    return reinterpret_cast<const uchar*>(bytes.constData()) + chunkAt + lengthSize;
}

const uchar* StoredPng::chunkData() const
{
    return chunkType() + typeSize;
}
