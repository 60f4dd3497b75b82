#pragma once

#include <QString>

// The update server's checksum of a file: reflected polynomial 0xEDB88320,
// start value 0 and no final inversion (unlike the common CRC-32). 0 for a
// file that cannot be opened or is empty.
quint32 crc32(const QString& path);
