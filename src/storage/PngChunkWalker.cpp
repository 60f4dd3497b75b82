#include "storage/PngChunkWalker.h"

#include "storage/PngRowStream.h"

#include <zlib.h>

namespace {
const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
const QByteArray packedText("zTXt");
const QByteArray internationalText("iTXt");
const QByteArray endChunk("IEND");
const QByteArray headerChunk("IHDR");
const QByteArray dataChunk("IDAT");
const QByteArray profileChunk("iCCP");
// The chunks the decoder may pass over that a picture needs besides its
// profile: transparency, gamma, primaries, sRGB's rendering intent, and the
// resolution Qt gives the picture; each of a few bytes.
const QByteArray keptSideChunks[] = {"tRNS", "gAMA", "cHRM", "sRGB", "pHYs"};
const int lengthSize = 4;
const int typeSize = 4;
const int checksumSize = 4;
const int frameSize = lengthSize + typeSize + checksumSize;
// The keyword of a profile (at most 79 bytes), its end and the compression
// method before the compressed profile.
const int profileNameSize = 81;
const int unpackStep = 16 * 1024;
// The compressed rows are read in pieces of this size.
const int dataPiece = 64 * 1024;

// A lower-case first letter marks a chunk the decoder may pass over.
bool isAncillary(const QByteArray& type)
{
    return type.size() == typeSize && (type.at(0) & 0x20);
}

bool isKeptSideChunk(const QByteArray& type)
{
    for (const QByteArray& kept : keptSideChunks) {
        if (type == kept)
            return true;
    }
    return false;
}
} // namespace

PngChunkWalker::PngChunkWalker(QIODevice& device, qint64 profileLimit, const RowLimit& rowLimit)
    : bytes(device), profileLimit(profileLimit), rowLimit(rowLimit)
{
}

PngChunkWalker::~PngChunkWalker() = default;

PngChunkWalker::Walk PngChunkWalker::walk(QIODevice& device, qint64 profileLimit,
                                          const RowLimit& rowLimit)
{
    PngChunkWalker walker(device, profileLimit, rowLimit);
    walker.walkChunks();
    Walk walked;
    walked.cut = walker.bytes.ranOut();
    walked.header = walker.header;
    walked.rows = walker.rows();
    if (walker.rowStream) {
        walked.rowBytesInflated = walker.rowStream->inflated();
        walked.rowBytesPacked = walker.rowStream->packed();
        walked.averagedRowBytes = walker.rowStream->averagedBytes();
    }
    walked.leftOut = walker.leftOut;
    walked.profileBytesInflated = walker.profileInflated;
    walked.profileBytes = walker.profileKept;
    walked.namesColours = walker.namesColours;
    walked.chunks = walker.chunks;
    walked.stoppedAtHeader = walker.stoppedAtHeader;
    return walked;
}

void PngChunkWalker::walkChunks()
{
    for (const char expected : signature) {
        if (bytes.next() != uchar(expected))
            return;
    }
    for (;;) {
        const qint64 start = bytes.offset();
        const quint32 length = bigEndian32();
        const QByteArray type = bytes.read(typeSize);
        ++chunks;
        if (type == endChunk)
            return;
        const bool kept = walkChunk(type, length);
        if (stoppedAtHeader || !bytes.skip(checksumSize))
            return;
        if (!kept)
            PictureBytes::leaveOut(leftOut, PictureSpan{start, frameSize + qint64(length)});
    }
}

// Before the header every chunk is kept: the decoder refuses a file that
// does not begin with its header.
bool PngChunkWalker::walkChunk(const QByteArray& type, quint32 length)
{
    if (type == headerChunk && !header.isValid()) {
        readHeader(bytes.read(length));
        return true;
    }
    if (type == dataChunk) {
        dataSeen = true;
        inflateRows(length);
        return true;
    }
    if (header.isValid() && type == profileChunk && !dataSeen)
        return takeProfile(length);
    bytes.skip(length);
    if (!header.isValid() || !isAncillary(type))
        return true;
    const bool kept = takeSideChunk(type);
    namesColours = namesColours || (kept && (type == "gAMA" || type == "cHRM"));
    if (kept && type == "tRNS")
        header.setTransparency();
    return kept;
}

// The first of each kind of side chunk the picture needs, before the data:
// libpng passes over a second one, and any after the data, with a warning
// each, which took 400 ns a chunk.
bool PngChunkWalker::takeSideChunk(const QByteArray& type)
{
    if (dataSeen || !isKeptSideChunk(type) || sideChunksTaken.contains(type))
        return false;
    sideChunksTaken << type;
    return true;
}

void PngChunkWalker::readHeader(const QByteArray& data)
{
    header = PngHeader(data);
    if (!header.isValid())
        return;
    const qint64 limit = rowLimit(header);
    stoppedAtHeader = limit == stopAtHeader;
    if (header.rowBytes() <= limit)
        rowStream = std::make_unique<PngRowStream>(header);
}

// Rows of a header beyond the limit, or before any header, are not inflated.
void PngChunkWalker::inflateRows(quint32 length)
{
    qint64 left = length;
    while (left > 0) {
        const QByteArray piece = bytes.read(qMin<qint64>(left, dataPiece));
        if (piece.isEmpty())
            return;
        if (rowStream)
            rowStream->inflate(piece);
        left -= piece.size();
    }
}

PngChunkWalker::Rows PngChunkWalker::rows() const
{
    if (!rowStream)
        return Rows::NotInflated;
    if (rowStream->goesBeyond())
        return Rows::Beyond;
    if (rowStream->hasUnknownFilter())
        return Rows::UnknownFilter;
    return rowStream->fallsShort() ? Rows::Short : Rows::Whole;
}

bool PngChunkWalker::isPackedText(const QByteArray& type, const QByteArray& data)
{
    if (type == packedText)
        return true;
    const int flag = data.indexOf('\0') + 1;
    return type == internationalText && flag > 0 && flag < data.size() && data.at(flag) != 0;
}

// Only the first profile is kept, as libpng reads no second one once it has
// taken one. Compressed data longer than zlib makes of a profile within the
// limit are passed over unread.
bool PngChunkWalker::takeProfile(quint32 length)
{
    const bool first = !profileSeen;
    profileSeen = true;
    const qint64 largest = profileNameSize + qint64(compressBound(uLong(profileLimit)));
    if (!first || length > largest) {
        bytes.skip(length);
        return false;
    }
    const QByteArray data = bytes.read(length);
    const int nameEnd = data.indexOf('\0');
    const qint64 unpacked = nameEnd < 0 ? 0 : unpackedSize(data.mid(nameEnd + 2));
    profileInflated = unpacked;
    if (unpacked > profileLimit)
        return false;
    profileKept = unpacked;
    namesColours = true;
    return true;
}

// Unpacks the stream into a small buffer, counting, until it ends or breaks
// or the count passes the limit by one byte.
qint64 PngChunkWalker::unpackedSize(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return 0;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    Bytef scratch[unpackStep];
    int result = Z_OK;
    while (result == Z_OK && qint64(stream.total_out) <= profileLimit) {
        stream.next_out = scratch;
        stream.avail_out = uInt(qMin<qint64>(sizeof scratch, profileLimit + 1 - stream.total_out));
        result = ::inflate(&stream, Z_NO_FLUSH);
    }
    const qint64 unpacked = qint64(stream.total_out);
    inflateEnd(&stream);
    return unpacked;
}

quint32 PngChunkWalker::bigEndian32()
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint32(qMax(bytes.next(), 0));
    return value;
}
