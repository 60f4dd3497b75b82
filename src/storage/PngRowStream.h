#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

struct z_stream_s;

// The compressed rows of a PNG, the data of its IDAT chunks taken piece by
// piece: they must inflate to exactly the rows its header asks for
// (PngHeader::rowBytes) and end there. libpng inflates whatever the stream
// holds beyond the rows once the picture is read, to its end: a stream of
// a few hundred KB after a picture of a moment makes it inflate gigabytes.
// The stream is inflated into a small buffer, counting, never more than one
// byte beyond the rows.
class PngRowStream
{
public:
    explicit PngRowStream(qint64 rows);
    ~PngRowStream();
    PngRowStream(const PngRowStream&) = delete;
    PngRowStream& operator=(const PngRowStream&) = delete;

    // Inflates the next piece of the compressed data.
    void inflate(const QByteArray& piece);
    // The bytes inflated, at most one beyond the rows.
    qint64 inflated() const { return inflatedBytes; }
    // Whether the stream ended exactly with the rows, without a fault and
    // with nothing after it in the data.
    bool endsAtRows() const;
    bool goesBeyond() const { return inflatedBytes > rows; }
    // Whether the data hold less than the rows (so far): the stream ended or
    // broke before them, or the data gave out.
    bool fallsShort() const { return inflatedBytes < rows; }

private:
    const qint64 rows;
    std::unique_ptr<z_stream_s> stream;
    qint64 inflatedBytes = 0;
    bool ended = false;
    bool broken = false;
    // Whether data followed the end of the stream.
    bool trailing = false;
};
