#pragma once

#include <QByteArray>
#include <QSize>

// Tells a logo as this program stores it from anything else found in its
// place: a PNG whose header names a picture within the maximum size in a form
// the decoder reads, followed by whole chunks, each with its checksum, in an
// order the decoder accepts, up to the end chunk that closes the bytes. Such
// a picture is what the program wrote (older versions wrote the same) and is
// kept as it is. The walk looks at every byte once for the checksums and
// unpacks nothing; a picture cut short or damaged on the way fails it.
class StoredPng
{
public:
    static bool isWhole(const QByteArray& bytes, const QSize& maxSize);

private:
    explicit StoredPng(const QByteArray& bytes);

    bool headerFits(const QSize& maxSize);
    bool chunksEndWhole();
    // Moves to the next chunk; false when it does not fit into the bytes,
    // its name is not four letters or its checksum is wrong.
    bool nextChunk();
    bool isType(const char* name) const;
    bool isCritical() const;
    const uchar* chunkType() const;
    const uchar* chunkData() const;

    const QByteArray& bytes;
    int chunkAt;
    int nextAt;
    quint32 length = 0;
    bool palettePicture = false;
};
