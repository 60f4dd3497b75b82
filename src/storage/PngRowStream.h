#pragma once

#include "storage/PngHeader.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <memory>

struct z_stream_s;

// The compressed rows of a PNG, the data of its IDAT chunks taken piece by
// piece: they must inflate to exactly the rows its header asks for
// (PngHeader::rowBytes) and end there, each row beginning with a filter byte
// of the five the format knows. libpng inflates whatever the stream holds
// beyond the rows once the picture is read, to its end: a stream of a few
// hundred KB after a picture of a moment makes it inflate gigabytes. It
// fails at a row of another filter byte, so that such a picture never shows.
// The stream is inflated into a small buffer, counting and looking at the
// first byte of each row as it passes, never more than one byte beyond the
// rows.
class PngRowStream
{
public:
    explicit PngRowStream(const PngHeader& header);
    ~PngRowStream();
    PngRowStream(const PngRowStream&) = delete;
    PngRowStream& operator=(const PngRowStream&) = delete;

    // Inflates the next piece of the compressed data.
    void inflate(const QByteArray& piece);
    // The bytes inflated, at most one beyond the rows.
    qint64 inflated() const { return inflatedBytes; }
    // Whether the stream ended exactly with the rows, each of a filter the
    // format knows, without a fault and with nothing after it in the data.
    bool endsAtRows() const;
    bool goesBeyond() const { return inflatedBytes > rows; }
    // Whether the data hold less than the rows (so far): the stream ended or
    // broke before them, or the data gave out.
    bool fallsShort() const { return inflatedBytes < rows; }
    // Whether a row inflated so far begins with a filter byte above 4.
    bool hasUnknownFilter() const { return unknownFilter; }
    // The compressed bytes given, also those after the stream's end.
    qint64 packed() const { return packedBytes; }
    // The bytes of the rows inflated so far whose filter (Average or Paeth)
    // asks the decoder to look at three bytes for each it unfilters.
    qint64 averagedBytes() const { return averagedRowBytes; }

private:
    void lookAtFilters(const uchar* inflatedNow, qint64 count);

    const qint64 rows;
    const QVector<PngHeader::PassRows> passes;
    std::unique_ptr<z_stream_s> stream;
    qint64 inflatedBytes = 0;
    // Where the next row begins in the inflated bytes, and which it is.
    qint64 nextRowAt = 0;
    int pass = 0;
    qint64 rowOfPass = 0;
    bool unknownFilter = false;
    qint64 averagedRowBytes = 0;
    qint64 packedBytes = 0;
    bool ended = false;
    bool broken = false;
    // Whether data followed the end of the stream.
    bool trailing = false;
};
