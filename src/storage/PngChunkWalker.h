#pragma once

#include "storage/PictureBytes.h"
#include "storage/PngHeader.h"

#include <QByteArray>

#include <memory>

class PngRowStream;
class QIODevice;

// Walks the chunks of a PNG file to learn, before the toolkit reads its
// header, how much text its reader would hold: libpng unpacks every
// compressed text chunk (zTXt, iTXt) while it reads the header, each up to
// 8 MB, and Qt keeps every text as a string of its own; the texts after the
// picture's data are read as well. A small file of packed text thus takes
// gigabytes before any size of the picture is known.
//
// The walk counts the bytes of every text chunk up to the end chunk: a plain
// text by its length, a compressed one by what its stream unpacks to, also
// where libpng would find the chunk faulty (a bad checksum, a keyword too
// long, an unknown method) and drop it, so that it counts more, never less.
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
        // The bytes of text, counted up to one beyond the limit.
        qint64 textBytes = 0;
        // Whether the data end before the end chunk.
        bool cut = false;
        PngHeader header;
        Rows rows = Rows::NotInflated;
        // The bytes the compressed rows inflated to, at most one beyond the
        // header's rows.
        qint64 rowBytesInflated = 0;
    };

    // The walk of the file from the start of the device, which never unpacks
    // more text than one byte beyond textLimit, nor the rows of a header that
    // asks for more than rowLimit bytes of them; none when the device holds
    // no PNG. The device keeps its reading position.
    static Walk walk(QIODevice& device, qint64 textLimit, qint64 rowLimit);
    // Whether a chunk is compressed text: zTXt, or iTXt whose flag after
    // the keyword says so.
    static bool isPackedText(const QByteArray& type, const QByteArray& data);

private:
    PngChunkWalker(QIODevice& device, qint64 textLimit, qint64 rowLimit);
    ~PngChunkWalker();

    void walkChunks();
    void readHeader(const QByteArray& data);
    void inflateRows(quint32 length);
    Rows rows() const;
    void countText(const QByteArray& type, const QByteArray& data);
    void countUnpacked(const QByteArray& packed);
    quint32 bigEndian32();

    PictureBytes bytes;
    const qint64 limit;
    const qint64 rowLimit;
    qint64 counted = 0;
    PngHeader header;
    std::unique_ptr<PngRowStream> rowStream;
};
