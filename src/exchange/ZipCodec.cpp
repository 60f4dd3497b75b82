#include "exchange/ZipCodec.h"

#include "storage/OrvoInflater.h"

#include <QFile>
#include <QSaveFile>

bool saveFile(const QString& destination, const QByteArray& bytes, QString* error)
{
    QSaveFile file(destination);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool zip(const QByteArray& bytes, const QString& destination, QString* error)
{
    return saveFile(destination, qCompress(bytes, 9), error);
}

bool zip(const QString& source, const QString& destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    return zip(input.readAll(), destination);
}

namespace {
// What tells a block: its length and the header of its zlib stream.
const int blockHeadSize = 6;

// A block that does unpack, only to more than the cap, is told apart from a
// damaged one, and both from a file that is no block at all.
UnzipFailure failureOf(const QByteArray& block)
{
    if (!OrvoInflater::beginsBlock(block))
        return UnzipFailure::NoBlock;
    return OrvoInflater::unpacksBeyond(block, maxUnzippedSize) ? UnzipFailure::TooLarge
                                                               : UnzipFailure::Damaged;
}
} // namespace

bool unZip(const QString& source, const QString& destination, UnzipFailure* failure)
{
    UnzipFailure ignored = UnzipFailure::NoBlock;
    UnzipFailure& why = failure ? *failure : ignored;
    why = UnzipFailure::NoBlock;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // No honest packer makes a larger block of what the cap allows.
    if (input.size() > OrvoInflater::maxBlockSize(maxUnzippedSize)) {
        if (OrvoInflater::beginsBlock(input.read(blockHeadSize)))
            why = UnzipFailure::TooLarge;
        return false;
    }
    const QByteArray block = input.readAll();
    bool unpacked = false;
    const QByteArray plain = OrvoInflater::inflate(block, maxUnzippedSize, &unpacked);
    if (!unpacked) {
        why = failureOf(block);
        return false;
    }
    // Opened only now, so that a refused source leaves no destination file.
    QFile output(destination);
    if (output.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        output.write(plain) == plain.size())
        return true;
    output.remove();
    return false;
}
