#include "records/StoredPng.h"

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
const quint32 headerSize = 13;
const int paletteColour = 3;
const quint32 largestPalette = 256 * 3;

bool isLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The bit depths the format allows for each colour type.
bool depthFitsColour(int depth, int colourType)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case paletteColour:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}
} // namespace

StoredPng::StoredPng(const QByteArray& bytes)
    : bytes(bytes), chunkAt(signatureSize), nextAt(signatureSize)
{
}

bool StoredPng::isWhole(const QByteArray& bytes, const QSize& maxSize)
{
    if (!maxSize.isValid() || !bytes.startsWith(QByteArray::fromRawData(signature, signatureSize)))
        return false;
    StoredPng png(bytes);
    return png.headerFits(maxSize) && png.chunksEndWhole();
}

bool StoredPng::headerFits(const QSize& maxSize)
{
    if (!nextChunk() || !isType("IHDR") || length != headerSize)
        return false;
    const uchar* header = chunkData();
    const quint32 width = qFromBigEndian<quint32>(header);
    const quint32 height = qFromBigEndian<quint32>(header + 4);
    const int depth = header[8];
    const int colourType = header[9];
    const int compression = header[10];
    const int filter = header[11];
    const int interlace = header[12];
    palettePicture = colourType == paletteColour;
    return width >= 1 && height >= 1 && width <= quint32(maxSize.width()) &&
           height <= quint32(maxSize.height()) && depthFitsColour(depth, colourType) &&
           compression == 0 && filter == 0 && interlace <= 1;
}

// The picture's data comes in one run of chunks, after the palette where the
// picture needs one; a chunk of another kind the decoder must understand
// (its name begins with a capital) is none the program writes.
bool StoredPng::chunksEndWhole()
{
    enum
    {
        BeforeData,
        InData,
        AfterData
    } data = BeforeData;
    bool paletteSeen = false;
    while (nextChunk()) {
        if (isType("IEND"))
            return length == 0 && nextAt == bytes.size() && data != BeforeData;
        if (isType("IDAT")) {
            if (data == AfterData || (palettePicture && !paletteSeen))
                return false;
            data = InData;
            continue;
        }
        if (data == InData)
            data = AfterData;
        if (isType("PLTE")) {
            if (paletteSeen || data != BeforeData || length % 3 != 0 || length == 0 ||
                length > largestPalette)
                return false;
            paletteSeen = true;
        } else if (isCritical()) {
            return false;
        }
    }
    return false;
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

const uchar* StoredPng::chunkType() const
{
    return reinterpret_cast<const uchar*>(bytes.constData()) + chunkAt + lengthSize;
}

const uchar* StoredPng::chunkData() const
{
    return chunkType() + typeSize;
}
