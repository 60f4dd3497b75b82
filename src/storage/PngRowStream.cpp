#include "storage/PngRowStream.h"

#include <zlib.h>

namespace {
const int inflateStep = 16 * 1024;
// None, Sub, Up, Average and Paeth.
const uchar averageFilter = 3;
const uchar lastFilter = 4;
} // namespace

PngRowStream::PngRowStream(const PngHeader& header)
    : rows(header.rowBytes()), passes(header.passes()), stream(std::make_unique<z_stream_s>())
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
    packedBytes += piece.size();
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
        lookAtFilters(scratch, qint64(stream->next_out - scratch));
        ended = result == Z_STREAM_END;
        broken = result != Z_OK && !ended;
    }
    trailing = trailing || (ended && stream->avail_in > 0);
}

// The rows of each pass follow one another, the passes in turn; the bytes
// just inflated follow those inflated before.
void PngRowStream::lookAtFilters(const uchar* inflatedNow, qint64 count)
{
    const qint64 start = inflatedBytes;
    inflatedBytes += count;
    while (pass < passes.size() && nextRowAt < inflatedBytes) {
        const uchar filter = inflatedNow[nextRowAt - start];
        unknownFilter = unknownFilter || filter > lastFilter;
        if (filter >= averageFilter)
            averagedRowBytes += passes.at(pass).rowLength;
        nextRowAt += passes.at(pass).rowLength;
        if (++rowOfPass == passes.at(pass).rows) {
            ++pass;
            rowOfPass = 0;
        }
    }
}

bool PngRowStream::endsAtRows() const
{
    return ended && !broken && !trailing && !unknownFilter && inflatedBytes == rows;
}
