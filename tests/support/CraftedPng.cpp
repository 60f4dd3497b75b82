/*
 * Builds PNG files byte by byte: chunks with length and CRC, header data, raw filtered rows, and
 * zlib streams with optional trailing zeros. It can also splice data chunks or side chunks into
 * existing files. eachRow derives each row's byte count from the header's width, height, depth,
 * colour type and interlace flag. rows, withRowFilter and rowBytes all walk the rows through
 * eachRow, so they agree on the layout. eachDataChunk walks the chunks after the signature, and
 * stream, inflated and withStream find the data chunks through it.
 */
#include "support/CraftedPng.h"

#include <QBuffer>
#include <QVector>
#include <QtEndian>

#include <iterator>

#include <zlib.h>

namespace {
const int dataChunkBytes = 8192;
const int signatureSize = 8;
// Length, type and CRC take 12 bytes around the header's 13 data bytes.
const int headerChunkSize = 12 + 13;
// Zeros are fed to deflate in 1 MB pieces, so a large count needs no buffer of its size.
const int zeroPiece = 1024 * 1024;

// The passes of an interlaced picture (Adam7).
struct Pass
{
    int x, y, stepX, stepY;
};
// Start column, start row, column step and row step of each of the seven passes.
const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Hands the bytes of each row of the header's picture after its filter
// byte, the rows of each pass of an interlaced one in turn.
template <typename Visit> void eachRow(const QByteArray& header, Visit visit)
{
    const int width = int(qFromBigEndian<quint32>(header.constData()));
    const int height = int(qFromBigEndian<quint32>(header.constData() + 4));
    // Samples per pixel indexed by PNG colour type: grey 1, RGB 3, palette 1, grey with alpha 2,
    // RGBA 4. Types 1 and 5 give 0 bits.
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int bits = header.at(8) * channels[int(header.at(9))];
    const bool interlaced = header.at(12) != 0;
    for (const Pass& pass : interlaced ? QVector<Pass>(std::begin(adam7), std::end(adam7))
                                       : QVector<Pass>{{0, 0, 1, 1}}) {
        // Columns of a pass are the ceiling of (width - x) / stepX; width 10 in pass {4, 0, 8, 8}
        // gives (6 + 7) / 8 = 1. Row bytes round bits up, so 3 one-bit grey pixels take 1 byte.
        const int columns = width > pass.x ? (width - pass.x + pass.stepX - 1) / pass.stepX : 0;
        const int lines = height > pass.y ? (height - pass.y + pass.stepY - 1) / pass.stepY : 0;
        // A pass without columns adds no rows and so no filter bytes.
        for (int line = 0; columns > 0 && line < lines; ++line)
            visit(int((qint64(columns) * bits + 7) / 8));
    }
}

// Where each data chunk of a PNG lies: its start and its data.
template <typename Visit> void eachDataChunk(const QByteArray& png, Visit visit)
{
    int at = signatureSize;
    // Stops once fewer than 8 bytes remain for a length and type; data running past the file is
    // clipped by mid.
    while (at + 8 <= png.size()) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == "IDAT")
            visit(at, png.mid(at + 8, length));
        // Skips length, type, data and CRC.
        at += 12 + length;
    }
}

void deflatePiece(z_stream& stream, const char* bytes, qint64 size, int flush, QByteArray& out)
{
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
    stream.avail_in = uInt(size);
    // Repeats while the output buffer comes back full, since zlib may hold more output.
    char buffer[64 * 1024];
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        deflate(&stream, flush);
        out.append(buffer, int(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
}
} // namespace

QByteArray CraftedPng::chunk(const QByteArray& type, const QByteArray& data)
{
    // The CRC covers type and data but not the length.
    const QByteArray checked = type + data;
    const uLong checksum =
        crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()));
    return bigEndian32(quint32(data.size())) + checked + bigEndian32(quint32(checksum));
}

QByteArray CraftedPng::header(const QSize& size, int depth, int colourType, bool interlaced)
{
    return bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height())) + char(depth) +
           char(colourType) + '\0' + '\0' + char(interlaced ? 1 : 0);
}

QByteArray CraftedPng::png(const QByteArray& header, const QByteArray& stream,
                           const QByteArray& sideChunks)
{
    QByteArray file =
        QByteArray("\x89PNG\r\n\x1a\n", signatureSize) + chunk("IHDR", header) + sideChunks;
    // An empty stream gives no data chunk at all.
    for (int at = 0; at < stream.size(); at += dataChunkBytes)
        file += chunk("IDAT", stream.mid(at, dataChunkBytes));
    return file + chunk("IEND", QByteArray());
}

QByteArray CraftedPng::rows(const QByteArray& header, char filter, bool noise)
{
    QByteArray all;
    quint32 random = 1;
    eachRow(header, [&](int rowBytes) {
        all += filter;
        for (int i = 0; i < rowBytes; ++i) {
            // The fixed seed makes every call produce the same bytes. Noise uses only the low four
            // bits (16 values); the pattern depends on the position in the row and the total
            // length so far.
            random = random * 1103515245u + 12345u;
            all += noise ? char((random >> 16) & 0x0f) : char((i * 7 + all.size() * 3) & 0xff);
        }
    });
    return all;
}

QByteArray CraftedPng::withRowFilter(const QByteArray& header, int row, char filter)
{
    QVector<int> starts;
    int at = 0;
    eachRow(header, [&](int rowBytes) {
        starts << at;
        at += 1 + rowBytes;
    });
    QByteArray all = rows(header);
    // A negative row counts from the end: -1 is the last row's filter byte.
    all[starts.at(row < 0 ? starts.size() + row : row)] = filter;
    return png(header, deflated(all));
}

qint64 CraftedPng::rowBytes(const QByteArray& header)
{
    qint64 all = 0;
    eachRow(header, [&all](int rowBytes) { all += 1 + rowBytes; });
    return all;
}

QByteArray CraftedPng::deflated(const QByteArray& bytes, qint64 zeros)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray out;
    deflatePiece(stream, bytes.constData(), bytes.size(), Z_NO_FLUSH, out);
    const QByteArray piece(zeroPiece, '\0');
    for (qint64 left = zeros; left > 0; left -= zeroPiece)
        deflatePiece(stream, piece.constData(), qMin<qint64>(left, zeroPiece), Z_NO_FLUSH, out);
    // Finishing with no input flushes what deflate holds and writes the stream's end.
    deflatePiece(stream, nullptr, 0, Z_FINISH, out);
    deflateEnd(&stream);
    return out;
}

QByteArray CraftedPng::stream(const QByteArray& png)
{
    QByteArray data;
    eachDataChunk(png, [&data](int, const QByteArray& chunkData) { data += chunkData; });
    return data;
}

QByteArray CraftedPng::inflated(const QByteArray& png)
{
    const QByteArray packed = stream(png);
    z_stream state{};
    inflateInit(&state);
    state.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    state.avail_in = uInt(packed.size());
    QByteArray out;
    char buffer[64 * 1024];
    int result = Z_OK;
    // Stops at the stream's end or at an error such as a stream broken off, returning what was
    // inflated so far.
    while (result == Z_OK) {
        state.next_out = reinterpret_cast<Bytef*>(buffer);
        state.avail_out = sizeof buffer;
        result = inflate(&state, Z_NO_FLUSH);
        out.append(buffer, int(sizeof buffer - state.avail_out));
    }
    inflateEnd(&state);
    return out;
}

QByteArray CraftedPng::withStream(const QByteArray& png, const QByteArray& stream, int chunkBytes)
{
    // Everything from the first data chunk's start to the last one's end is replaced, including
    // any chunks between them.
    int first = -1;
    int end = 0;
    eachDataChunk(png, [&](int at, const QByteArray& data) {
        first = first < 0 ? at : first;
        end = at + 12 + data.size();
    });
    // A chunkBytes of 0 or less puts the whole stream in one chunk.
    QByteArray chunks = chunkBytes > 0 ? QByteArray() : chunk("IDAT", stream);
    for (int at = 0; chunkBytes > 0 && at < stream.size(); at += chunkBytes)
        chunks += chunk("IDAT", stream.mid(at, chunkBytes));
    return png.left(first) + chunks + png.mid(end);
}

QByteArray CraftedPng::profileChunk(const QByteArray& profile, qint64 padding)
{
    QByteArray stated = profile;
    // Overwrites the profile's first four bytes, its stated size, with the size counting the
    // padding; a 128-byte profile with 1000 bytes of padding states 1128.
    qToBigEndian(quint32(profile.size() + padding), stated.data());
    // Profile name, its null terminator, then compression method 0, followed by the compressed
    // profile.
    return chunk("iCCP", QByteArray("ICC profile\0\0", 13) + deflated(stated, padding));
}

QByteArray CraftedPng::withChunk(const QByteArray& png, const QByteArray& chunk)
{
    const int afterHeader = signatureSize + headerChunkSize;
    // Inserts right after IHDR, which is taken to be the first chunk with 13 data bytes.
    return png.left(afterHeader) + chunk + png.mid(afterHeader);
}

QByteArray CraftedPng::written(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return buffer.data();
}
