#include "storage/PngRowStream.h"

#include <zlib.h>

namespace {
const int inflateStep = 16 * 1024;
}

PngRowStream::PngRowStream(qint64 rows) : rows(rows), stream(std::make_unique<z_stream_s>())
{
    *stream = z_stream_s{};
    broken = inflateInit(stream.get()) != Z_OK;
}

PngRowStream::~PngRowStream()
{
    inflateEnd(stream.get());
}

// Never asks for more output than one byte beyond the rows, so that a stream
// that goes on past them stops there.
void PngRowStream::inflate(const QByteArray& piece)
{
    if (piece.isEmpty())
        return;
    if (ended) {
        trailing = true;
        return;
    }
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
    stream->avail_in = uInt(piece.size());
    Bytef scratch[inflateStep];
    while (stream->avail_in > 0 && !ended && !broken && !goesBeyond()) {
        stream->next_out = scratch;
        stream->avail_out = uInt(qMin<qint64>(sizeof scratch, rows + 1 - inflatedBytes));
        const int result = ::inflate(stream.get(), Z_NO_FLUSH);
        inflatedBytes += qint64(stream->next_out - scratch);
        ended = result == Z_STREAM_END;
        broken = result != Z_OK && !ended;
    }
    trailing = trailing || (ended && stream->avail_in > 0);
}

bool PngRowStream::endsAtRows() const
{
    return ended && !broken && !trailing && inflatedBytes == rows;
}
