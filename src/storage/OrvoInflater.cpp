#include "storage/OrvoInflater.h"

#include <QtEndian>

#include <limits>

#include <zlib.h>

namespace {
const int headerSize = 4;

// Begins to unpack the block's stream, which follows its length header.
bool startStream(z_stream& stream, const QByteArray& block)
{
    if (block.size() < headerSize || inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData() + headerSize));
    stream.avail_in = uInt(block.size() - headerSize);
    return true;
}

// Runs the stream into the target, which holds exactly the claimed length; a
// stream that does not end there, or ends before, is refused.
bool inflateExactly(const QByteArray& block, QByteArray& target)
{
    z_stream stream{};
    if (!startStream(stream, block))
        return false;
    stream.next_out = reinterpret_cast<Bytef*>(target.data());
    stream.avail_out = uInt(target.size());
    int result = ::inflate(&stream, Z_FINISH);
    if (result == Z_BUF_ERROR && stream.avail_out == 0) {
        // The target is full: only the end of the stream may follow.
        Bytef extra = 0;
        stream.next_out = &extra;
        stream.avail_out = 1;
        result = ::inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0)
            result = Z_DATA_ERROR;
    }
    const bool complete = result == Z_STREAM_END && stream.total_out == uLong(target.size());
    inflateEnd(&stream);
    return complete;
}
} // namespace

QByteArray OrvoInflater::inflate(const QByteArray& block, quint32 cap, bool* ok)
{
    if (ok)
        *ok = false;
    if (block.size() < headerSize)
        return QByteArray();
    const quint32 claimed = qFromBigEndian<quint32>(block.constData());
    if (claimed > cap || claimed > quint32(std::numeric_limits<int>::max()))
        return QByteArray();
    QByteArray plain(int(claimed), Qt::Uninitialized);
    if (!inflateExactly(block, plain))
        return QByteArray();
    if (ok)
        *ok = true;
    return plain;
}

bool OrvoInflater::unpacksBeyond(const QByteArray& block, quint32 cap)
{
    z_stream stream{};
    if (!startStream(stream, block))
        return false;
    Bytef scratch[64 * 1024];
    int result = Z_OK;
    while (result == Z_OK && stream.total_out <= uLong(cap)) {
        stream.next_out = scratch;
        stream.avail_out = sizeof scratch;
        result = ::inflate(&stream, Z_NO_FLUSH);
    }
    const bool beyond = stream.total_out > uLong(cap);
    inflateEnd(&stream);
    return beyond;
}

QByteArray OrvoInflater::inflateStart(const QByteArray& block, int count)
{
    z_stream stream{};
    if (count <= 0 || !startStream(stream, block))
        return QByteArray();
    QByteArray start(count, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(start.data());
    stream.avail_out = uInt(count);
    ::inflate(&stream, Z_SYNC_FLUSH);
    start.truncate(int(stream.total_out));
    inflateEnd(&stream);
    return start;
}

qint64 OrvoInflater::maxBlockSize(quint32 cap)
{
    return headerSize + qint64(compressBound(uLong(cap)));
}

// A zlib header names the deflate method with a window of at most 32 KB, and
// its two bytes, read as one big-endian number, are a multiple of 31.
bool OrvoInflater::beginsBlock(const QByteArray& head)
{
    if (head.size() < headerSize + 2)
        return false;
    const uint method = uchar(head.at(headerSize));
    const uint flags = uchar(head.at(headerSize + 1));
    return (method & 0x0f) == Z_DEFLATED && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}
