#pragma once

#include "storage/OrvoPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>

// Pictures beyond the limits of OrvoPicture that are small to store and
// quick to make, while decoding one would take the memory of its whole size,
// or work or memory out of proportion to it.
class OversizedPicture
{
public:
    // The file of a picture in the format (progressive, for a JPEG, when
    // asked): the well-formed pictures the others are made from.
    static QByteArray encoded(const QImage& picture, const char* format, bool progressive = false);
    // A blank one-bit picture just beyond the limits, as a PNG file.
    static QByteArray png();
    // A GIF file of 29 bytes: a logical screen of the given size (16000 x
    // 16000 by default, which Qt's decoder allocates whole) and one frame of
    // 1 x 1 pixel, which is all the reader reports for a screen that large.
    static QByteArray gif(const QSize& screen = QSize(16000, 16000));
    // A GIF file of a frame as large as its screen, all of one colour, whose
    // codes stand for the given number of pixels (ever longer runs): the
    // frame's area when well made, by default far more, which the decoder
    // walks through all the same.
    static QByteArray gifOfRuns(const QSize& frame = QSize(1, 1), qint64 pixels = 100000);
    // An icon file whose directory names a 16 x 16 icon, stored as the PNG
    // (by default the one above).
    static QByteArray icon(const QByteArray& picture = png());
    // An icon file of 128 bytes, a 1 x 1 PNG, whose directory entry claims
    // the given number of bytes for it; by default just under 2 GB, which Qt
    // reserves whole before reading.
    static QByteArray iconClaiming(quint32 length = 0x7fff0000u);
    // A progressive JPEG of a blank 64 x 64 grey picture with the given
    // number of scans (more than the writer's own), its last scan repeated:
    // the decoder walks every block of the picture again at each.
    static QByteArray jpeg(int scans = OrvoPicture::maxScans + 1);
};
