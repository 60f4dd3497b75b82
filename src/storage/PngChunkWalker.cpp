#include "storage/PngChunkWalker.h"

#include "storage/PngRowStream.h"

#include <zlib.h>

namespace {
const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
const QByteArray plainText("tEXt");
const QByteArray packedText("zTXt");
const QByteArray internationalText("iTXt");
const QByteArray endChunk("IEND");
const QByteArray headerChunk("IHDR");
const QByteArray dataChunk("IDAT");
const int typeSize = 4;
const int checksumSize = 4;
const int unpackStep = 16 * 1024;
// The compressed rows are read in pieces of this size.
const int dataPiece = 64 * 1024;

// Where the text of a chunk begins: after its keyword and compression method
// (zTXt); after its keyword, compression flag and method, language and
// translated keyword (iTXt). -1 when the chunk ends before.
int textStart(const QByteArray& type, const QByteArray& data)
{
    const int keywordEnd = data.indexOf('\0');
    if (keywordEnd < 0)
        return -1;
    if (type == packedText)
        return keywordEnd + 2;
    const int languageEnd = data.indexOf('\0', keywordEnd + 3);
    const int translationEnd = languageEnd < 0 ? -1 : data.indexOf('\0', languageEnd + 1);
    return translationEnd < 0 ? -1 : translationEnd + 1;
}

} // namespace

PngChunkWalker::PngChunkWalker(QIODevice& device, qint64 textLimit, qint64 rowLimit)
    : bytes(device), limit(textLimit), rowLimit(rowLimit)
{
}

PngChunkWalker::~PngChunkWalker() = default;

PngChunkWalker::Walk PngChunkWalker::walk(QIODevice& device, qint64 textLimit, qint64 rowLimit)
{
    PngChunkWalker walker(device, textLimit, rowLimit);
    walker.walkChunks();
    Walk walked;
    walked.textBytes = walker.counted;
    walked.cut = walker.bytes.ranOut();
    walked.header = walker.header;
    walked.rows = walker.rows();
    walked.rowBytesInflated = walker.rowStream ? walker.rowStream->inflated() : 0;
    return walked;
}

void PngChunkWalker::walkChunks()
{
    for (const char expected : signature) {
        if (bytes.next() != uchar(expected))
            return;
    }
    while (counted <= limit) {
        const quint32 length = bigEndian32();
        const QByteArray type = bytes.read(typeSize);
        if (type == endChunk)
            return;
        if (type == plainText || type == packedText || type == internationalText)
            countText(type, bytes.read(length));
        else if (type == headerChunk && !header.isValid())
            readHeader(bytes.read(length));
        else if (type == dataChunk)
            inflateRows(length);
        else if (!bytes.skip(length))
            return;
        if (!bytes.skip(checksumSize))
            return;
    }
}

void PngChunkWalker::readHeader(const QByteArray& data)
{
    header = PngHeader(data);
    if (header.isValid() && header.rowBytes() <= rowLimit)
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

void PngChunkWalker::countText(const QByteArray& type, const QByteArray& data)
{
    if (!isPackedText(type, data)) {
        counted += data.size();
        return;
    }
    const int start = textStart(type, data);
    if (start >= 0 && start < data.size())
        countUnpacked(data.mid(start));
}

// Unpacks the stream into a small buffer, counting, until it ends or breaks
// or the count passes the limit.
void PngChunkWalker::countUnpacked(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    Bytef scratch[unpackStep];
    const qint64 before = counted;
    int result = Z_OK;
    while (result == Z_OK && counted <= limit) {
        stream.next_out = scratch;
        stream.avail_out = sizeof scratch;
        result = ::inflate(&stream, Z_NO_FLUSH);
        counted = before + qint64(stream.total_out);
    }
    inflateEnd(&stream);
}

quint32 PngChunkWalker::bigEndian32()
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint32(qMax(bytes.next(), 0));
    return value;
}
