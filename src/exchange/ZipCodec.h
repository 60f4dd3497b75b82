#pragma once

#include <QByteArray>
#include <QString>

// The compressed form of the native registration file: the whole plain file
// as one block of qCompress at level 9 (a 4-byte big-endian length followed
// by a zlib stream).

// The largest uncompressed size unZip accepts; a block claiming more is
// refused before anything is allocated, and one whose stream gives more or
// less than it claims is refused too. The 500-entry registration file of
// bench/bench_import unpacks to 1.2 MB, and the logos of as many clubs as a
// file may bring (AddressImport::maxClubs), each a PNG of about 9 KB as the
// program stores it (12 KB in the file), add 12 MB: this holds both, and
// thirteen times the file alone.
constexpr quint32 maxUnzippedSize = 16u * 1024u * 1024u;

// Writes the bytes to a temporary file beside the destination and puts it in
// the destination's place only when all was written, so that a failure never
// leaves a half-written file; the reason of a failure goes to error.
bool saveFile(const QString& destination, const QByteArray& bytes, QString* error = nullptr);

// Writes the compressed block of the bytes; the destination is replaced only
// when the whole block was written.
bool zip(const QByteArray& bytes, const QString& destination, QString* error = nullptr);
bool zip(const QString& source, const QString& destination);
// Why unZip wrote nothing: the source could not be read or holds no block
// (a plain file, perhaps), its block unpacks to more than maxUnzippedSize,
// or it begins as a block but does not unpack (cut or damaged).
enum class UnzipFailure
{
    NoBlock,
    TooLarge,
    Damaged
};

// Writes the decompressed source into the destination (truncating it); on
// failure no destination file is left, and failure (when given) tells why.
bool unZip(const QString& source, const QString& destination, UnzipFailure* failure = nullptr);
