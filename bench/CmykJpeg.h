#pragma once

#include <QByteArray>
#include <QSize>

// A CMYK JPEG as print shops send a club's logo: progressive, with Adobe's
// marker, four components at full resolution, of the size given. Each 8 x 8
// block is of one colour (a disc and bands on a ground, in colours of its
// own for the number i), so the file takes a few KB while the decoder keeps
// the coefficients of the whole picture, as for any progressive JPEG.
namespace CmykJpeg {

QByteArray logo(int i, const QSize& size);

} // namespace CmykJpeg
