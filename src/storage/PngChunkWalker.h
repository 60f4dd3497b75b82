#pragma once

#include "storage/PictureBytes.h"
#include "storage/PngHeader.h"

#include <QByteArray>
#include <QList>

#include <functional>

#include <memory>

class PngRowStream;
class QIODevice;

// Walks the chunks of a PNG file before the toolkit reads it, to learn what
// the decoder would do with it and to give the decoder only what a picture
// needs: the header, palette, transparency, gamma, colours, resolution, a
// colour profile of real size and the compressed rows, with the end. Every
// other chunk after the header (texts, packed or plain, suggested palettes,
// times, private chunks) is left out, as libpng unpacks compressed text while
// it reads the header, each chunk up to 8 MB, and Qt keeps every text and
// simplifies it: a small file of packed text took seconds and gigabytes before
// any size of the picture was known. A chunk the decoder must understand (its
// name begins with a capital) is kept whatever it is, so that the decoder
// refuses what it would refuse. Of the side chunks a picture needs only the
// first of each kind before the data is kept, as libpng passes over the
// others with a warning each. A colour profile (iCCP) is unpacked into a
// small buffer, counting, to one byte beyond the limit; a larger one, a second
// one, or one whose compressed data could not be that small, is left out, and
// the picture is shown as sRGB.
//
// The walk also tells whether the data end before the end chunk: the
// toolkit's reader fails without it (it takes one without its checksum, as
// the walk does). It reads the picture's header and inflates its compressed
// rows (PngRowStream), so that it tells what the decoder will inflate: the
// rows, or less when the data break off, or more when they go on; and
// whether a row has a filter the decoder fails on.
class PngChunkWalker
{
public:
    // What the compressed rows inflate to.
    enum class Rows
    {
        // Not inflated: no header, or rows beyond the walk's limit.
        NotInflated,
        Short,
        Whole,
        Beyond,
        // A row begins with a filter byte of no filter the format knows.
        UnknownFilter
    };

    struct Walk
    {
        // Whether the data end before the end chunk.
        bool cut = false;
        PngHeader header;
        Rows rows = Rows::NotInflated;
        // The bytes the compressed rows inflated to, at most one beyond the
        // header's rows.
        qint64 rowBytesInflated = 0;
        // The compressed bytes they came of, and those of them in rows of
        // the filters Average and Paeth.
        qint64 rowBytesPacked = 0;
        qint64 averagedRowBytes = 0;
        // The chunks left out of what the decoder is given, in order.
        QVector<PictureSpan> leftOut;
        // The bytes the colour profile unpacked to in the walk, at most one
        // step beyond the limit, and those of the profile kept (0 when none
        // is).
        qint64 profileBytesInflated = 0;
        qint64 profileBytes = 0;
        // Whether the picture names colours of its own (a gamma, primaries
        // or a profile kept), which a logo is converted from.
        bool namesColours = false;
        // The chunks walked, kept or left out.
        qint64 chunks = 0;
        // Whether the walk ended at the header, as rowLimit asked.
        bool stoppedAtHeader = false;
    };

    // The bytes of rows the walk may inflate for a picture of the header, or
    // stopAtHeader where the header alone refuses the picture.
    using RowLimit = std::function<qint64(const PngHeader&)>;
    static constexpr qint64 stopAtHeader = -1;

    // The walk of the file from the start of the device, which keeps a
    // colour profile of at most profileLimit bytes and never inflates the
    // rows of a header that asks for more bytes of them than rowLimit gives;
    // none when the device holds no PNG. It ends at a header rowLimit stops
    // at, reading nothing after it. The device keeps its reading position.
    static Walk walk(QIODevice& device, qint64 profileLimit, const RowLimit& rowLimit);
    // Whether a chunk is compressed text: zTXt, or iTXt whose flag after
    // the keyword says so.
    static bool isPackedText(const QByteArray& type, const QByteArray& data);

private:
    PngChunkWalker(QIODevice& device, qint64 profileLimit, const RowLimit& rowLimit);
    ~PngChunkWalker();

    void walkChunks();
    // Reads or passes over the chunk's data; false when it is left out.
    bool walkChunk(const QByteArray& type, quint32 length);
    void readHeader(const QByteArray& data);
    void inflateRows(quint32 length);
    Rows rows() const;
    bool takeSideChunk(const QByteArray& type);
    bool takeProfile(quint32 length);
    qint64 unpackedSize(const QByteArray& packed);
    quint32 bigEndian32();

    PictureBytes bytes;
    const qint64 profileLimit;
    const RowLimit& rowLimit;
    PngHeader header;
    bool stoppedAtHeader = false;
    std::unique_ptr<PngRowStream> rowStream;
    QVector<PictureSpan> leftOut;
    bool profileSeen = false;
    qint64 profileInflated = 0;
    qint64 profileKept = 0;
    bool namesColours = false;
    qint64 chunks = 0;
    bool dataSeen = false;
    QList<QByteArray> sideChunksTaken;
};
