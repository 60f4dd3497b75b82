#pragma once

#include <QByteArray>
#include <QSize>

// Pictures beyond the sane size of OrvoPicture that are small to store and
// quick to make, while decoding one would take the memory of its whole size.
class OversizedPicture
{
public:
    // A blank one-bit picture just beyond the limits, as a PNG file.
    static QByteArray png();
    // A GIF file of 29 bytes: a logical screen of the given size (16000 x
    // 16000 by default, which Qt's decoder allocates whole) and one frame of
    // 1 x 1 pixel, which is all the reader reports for a screen that large.
    static QByteArray gif(const QSize& screen = QSize(16000, 16000));
    // An icon file whose directory names a 16 x 16 icon, stored as the PNG
    // (by default the one above).
    static QByteArray icon(const QByteArray& picture = png());
};
