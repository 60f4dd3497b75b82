#pragma once

#include <QByteArray>

// Unpacks a block in the form of qCompress (a 4-byte big-endian length
// followed by a zlib stream) that comes from a file or a database. Unlike
// qUncompress, which grows its buffer for as long as the stream goes on, it
// never holds more than the length the block claims, and that length must lie
// within the caller's cap: a small crafted block cannot make it unpack
// gigabytes.
class OrvoInflater
{
public:
    // The unpacked bytes; an empty array (and false in ok) when the block is
    // too short, claims more than the cap, is damaged, or its stream gives
    // more or fewer bytes than it claims.
    static QByteArray inflate(const QByteArray& block, quint32 cap, bool* ok = nullptr);
    // Whether the block's stream gives more than cap bytes before it ends or
    // breaks, judged by unpacking at most cap + 1 bytes into a small buffer:
    // tells a block too large to unpack from one that is no block at all.
    static bool unpacksBeyond(const QByteArray& block, quint32 cap);
    // The first bytes of the block's stream, at most count of them (fewer
    // when the stream ends or breaks before): what a header at its start
    // says is read without unpacking the rest.
    static QByteArray inflateStart(const QByteArray& block, int count);
    // The largest block that an honest packer makes of at most cap bytes, so
    // that a caller may refuse a larger one before reading it.
    static qint64 maxBlockSize(quint32 cap);
    // Whether the bytes begin as a block: a length header, then the header
    // of a zlib stream. Tells a block that is damaged or cut from bytes that
    // are no block at all.
    static bool beginsBlock(const QByteArray& head);
};
