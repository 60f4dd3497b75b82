#pragma once

#include "storage/PngHeader.h"

#include <QByteArray>
#include <QSize>

class PictureBudget;

// Tells a logo as this program stores it from anything else found in its
// place: a PNG whose header names a picture within the maximum size in a form
// the decoder reads, followed by whole chunks, each with its checksum, in an
// order the decoder accepts, up to the end chunk that closes the bytes. Its
// compressed rows inflate to exactly the rows of the picture, each beginning
// with a filter byte the format knows, and end there. Its side chunks (all
// but the header, data and end) take no more than sideChunkBytes together,
// and the file is no larger than such a picture needs: its rows at their
// worst compression, the frames of its chunks and the side chunks. No side
// chunk is compressed (packed text, a colour profile): libpng unpacks those
// at every reading, and the program writes none into a logo. Such a picture
// is what the program writes (older versions wrote the same) and is kept as
// it is. The walk looks at every byte once for the checksums and inflates the
// rows into a small buffer, never more than one byte beyond them; a picture
// cut short, damaged or padded on the way fails it.
class StoredPng
{
public:
    // The side chunks a stored logo may carry together, frames and palette
    // included: Qt writes a palette and its transparency (at most 780 and
    // 268 bytes) and the resolution (21 bytes); 4 KB leave 3 KB for the
    // gamma, colour chunks and short texts other writers add.
    static constexpr int sideChunkBytes = 4096;
    // The data chunks of libpng (and so of Qt) hold 8 KB each.
    static constexpr int dataChunkBytes = 8192;

    static bool isWhole(const QByteArray& bytes, const QSize& maxSize);
    // The same, charging the budget for the work done, whatever the answer:
    // a step for each byte of a chunk looked at for its checksum, and for
    // each byte the rows inflated to as many as the decoder's walk takes
    // (OrvoPicture::stepsPerInflatedByte).
    static bool isWhole(const QByteArray& bytes, const QSize& maxSize, PictureBudget& budget);
    // The most bytes a PNG of that header takes as the program stores it:
    // what Qt writes at worst, 300 x 300 pixels of noise at 16 bits a
    // channel with alpha, takes 721,562 bytes of the 725,740 allowed.
    static qint64 largestFile(const PngHeader& header);

private:
    explicit StoredPng(const QByteArray& bytes);

    bool headerFits(const QSize& maxSize);
    bool chunksEndWhole();
    // Moves to the next chunk; false when it does not fit into the bytes,
    // its name is not four letters or its checksum is wrong.
    bool nextChunk();
    // Counts a side chunk; false when it is one the program does not write
    // or passes the allowance.
    bool sideChunkTaken(bool beforeData, bool& paletteSeen);
    bool isType(const char* name) const;
    bool isCritical() const;
    bool isPacked() const;
    const uchar* chunkType() const;
    const uchar* chunkData() const;

    static bool isWhole(const QByteArray& bytes, const QSize& maxSize, qint64& steps);

    const QByteArray& bytes;
    int chunkAt;
    int nextAt;
    quint32 length = 0;
    PngHeader header;
    qint64 sideBytes = 0;
    qint64 checkedBytes = 0;
    qint64 inflatedRows = 0;
};
