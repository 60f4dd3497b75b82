#pragma once

#include <QByteArray>

// The logos of the registration files made to be costly that the benches
// import and time: large flat pictures, each of its own for the number i.
namespace CostlyLogos {

// A flat PNG with alpha of the side, of one colour of its own (12 KB at 1500
// x 1500 pixels, 64 KB at 4096 x 4096), with the colour profile of Display P3
// when asked.
QByteArray flatPng(int i, int side, bool profile = false);
// A GIF of 4096 x 4096 pixels of one colour as an encoder writes it (11 KB),
// of its own by the number after its end.
QByteArray flatGif(int i);

} // namespace CostlyLogos
