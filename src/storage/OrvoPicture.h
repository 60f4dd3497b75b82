#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes pictures that come from files or databases (logos, icons). The
// size is read from the picture's header first, and a picture beyond a sane
// size is not decoded at all: a small file can claim a picture whose pixels
// alone take gigabytes.
class OrvoPicture
{
public:
    static const int maxSide = 16384;
    static const qint64 maxPixels = 4096LL * 4096LL;

    // The decoded picture, or a null one when the bytes hold none, its size
    // cannot be read beforehand, or it is larger than the limits. The format
    // is guessed from the content when none is given.
    static QImage decode(const QByteArray& bytes, const char* format = nullptr);
    static bool isSane(const QSize& size);
};
