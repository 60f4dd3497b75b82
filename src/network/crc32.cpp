/*
 * Computes the checksum bit by bit, with no lookup table, over the file read in blocks of 1024
 * bytes.
 */
#include "network/crc32.h"

#include <QFile>

quint32 crc32(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 size = file.size();
    quint32 crc = 0;
    qint64 done = 0;
    char block[1024];
    while (done < size) {
        const qint64 read = file.read(block, sizeof block);
        // A short or failed read ends the loop, and the checksum of what was read so far is
        // returned.
        if (read <= 0)
            break;
        for (qint64 i = 0; i < read; ++i) {
            crc ^= quint8(block[i]);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        done += read;
    }
    return crc;
}
