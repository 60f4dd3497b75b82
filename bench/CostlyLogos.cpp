/*
 * Makes one-colour pictures: a filled image saved through Qt's PNG writer, or a GIF from
 * OversizedPicture.
 */
#include "CostlyLogos.h"

#include "support/OversizedPicture.h"

#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QImage>

QByteArray CostlyLogos::flatPng(int i, int side, bool profile)
{
    QImage flat(side, side, QImage::Format_ARGB32);
    flat.fill(QColor::fromHsv(i * 47 % 360, 200, 220));
    if (profile)
        flat.setColorSpace(QColorSpace::DisplayP3);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Empty when Qt cannot write the PNG.
    return flat.save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

QByteArray CostlyLogos::flatGif(int i)
{
    return OversizedPicture::gifOfOneColour(QSize(4096, 4096)) + QByteArray::number(i);
}
