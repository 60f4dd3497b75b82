#include "storage/PngChunkWalker.h"

#include <zlib.h>

namespace {
const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
const QByteArray plainText("tEXt");
const QByteArray packedText("zTXt");
const QByteArray internationalText("iTXt");
const QByteArray endChunk("IEND");
const int typeSize = 4;
const int checksumSize = 4;
const int unpackStep = 16 * 1024;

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

bool isPacked(const QByteArray& type, const QByteArray& data)
{
    if (type == packedText)
        return true;
    const int flag = data.indexOf('\0') + 1;
    return flag > 0 && flag < data.size() && data.at(flag) != 0;
}
} // namespace

PngChunkWalker::PngChunkWalker(QIODevice& device, qint64 limit) : bytes(device), limit(limit) {}

PngChunkWalker::Walk PngChunkWalker::walk(QIODevice& device, qint64 limit)
{
    PngChunkWalker walker(device, limit);
    walker.walkChunks();
    Walk walked;
    walked.textBytes = walker.counted;
    walked.cut = walker.bytes.ranOut();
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
        else if (!bytes.skip(length))
            return;
        if (!bytes.skip(checksumSize))
            return;
    }
}

void PngChunkWalker::countText(const QByteArray& type, const QByteArray& data)
{
    if (type == plainText || !isPacked(type, data)) {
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
