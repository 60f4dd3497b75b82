#pragma once

#include <QByteArray>

// Logos as other programs stored them in the club table: ordinary pictures,
// each of its own for the number i, made from BenchData::logoPicture(i).
// By i modulo 4 they are
//   0  a PNG of 300 x 300 pixels with a colour profile (iCCP), as Qt writes
//      a picture that came from a photo carrying one;
//   1  a baseline JPEG of 300 x 300 pixels of quality 85;
//   2  a GIF of 120 x 90 pixels in 216 colours;
//   3  a PNG of 600 x 450 pixels, larger than a logo is kept.
// An empty array when the picture could not be written so.
namespace ForeignLogos {

QByteArray picture(int i);

QByteArray profiledPng(int i);
QByteArray jpeg(int i);
QByteArray gif(int i);
QByteArray largePng(int i);

// A PNG of 300 x 300 pixels of 16 bits a channel with alpha, of one colour
// of its own for the number i, its rows stored unpacked (703 KB), as some
// tools write them: the program's own text packs it into about 1,150
// characters.
QByteArray unpackedDeepPng(int i);

} // namespace ForeignLogos
