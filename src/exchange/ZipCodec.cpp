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

bool unZip(const QString& source, const QString& destination, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    if (input.size() > OrvoInflater::maxBlockSize(maxUnzippedSize))
        return false;
    const QByteArray block = input.readAll();
    const QByteArray plain = OrvoInflater::inflate(block, maxUnzippedSize);
    if (plain.isEmpty()) {
        // A block that does unpack, only to more than the cap, is told
        // apart from a file that is no block at all.
        if (tooLarge)
            *tooLarge = OrvoInflater::unpacksBeyond(block, maxUnzippedSize);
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
