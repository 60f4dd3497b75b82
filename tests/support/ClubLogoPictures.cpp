/*
 * Makes test club logos from a number i and encodes them as PNG or JPEG in memory. A logo is
 * either a drawing (a disc, 2 to 4 bands and two letters, coloured from i) or noisy photo-like
 * pixels. file chooses size, pixel format and encoding by kind. For the mixed kind it cycles by i
 * % 8 through two photo sizes and then the six drawing kinds.
 */
#include "support/ClubLogoPictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace {
const QSize logoSize(300, 300);

QByteArray written(const QImage& picture, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // An empty array when the writer fails.
    return writer.write(picture) ? buffer.data() : QByteArray();
}

QColor colourOf(int i, int part)
{
    // Hue steps 47 degrees per number and 110 per part, wrapping at 360. For i = 2 and part 1 this
    // gives hue 204, saturation 190 and value 160.
    return QColor::fromHsv((i * 47 + part * 110) % 360, 160 + part * 30, 200 - part * 40);
}

// Two letters of thick strokes, as a club's initials.
QPainterPath letters(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    // Points are fractions of the size, so the letters scale with the picture.
    path.moveTo(0.30 * w, 0.70 * h);
    path.lineTo(0.30 * w, 0.35 * h);
    path.lineTo(0.45 * w, 0.45 * h);
    path.lineTo(0.30 * w, 0.52 * h);
    path.lineTo(0.45 * w, 0.70 * h);
    path.moveTo(0.55 * w, 0.35 * h);
    path.lineTo(0.62 * w, 0.70 * h);
    path.lineTo(0.70 * w, 0.35 * h);
    return path;
}
} // namespace

QImage ClubLogoPictures::drawing(int i, const QSize& size, QImage::Format format)
{
    // Always painted in ARGB32 and converted to the requested format at the end. The ground is
    // transparent only when ARGB32 itself is asked for, white otherwise.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(format == QImage::Format_ARGB32 ? Qt::transparent : Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colourOf(i, 0));
    // The inset ranges from 0.05 to 0.09 by i % 5; i = 7 gives 0.07.
    const qreal inset = 0.05 + 0.01 * (i % 5);
    painter.drawEllipse(QRectF(inset * size.width(), inset * size.height(),
                               (1 - 2 * inset) * size.width(), (1 - 2 * inset) * size.height()));
    painter.setBrush(colourOf(i, 1));
    // From 2 to 4 bands, starting at 0.2, 0.4, 0.6 and 0.8 of the height.
    const int bands = 2 + i % 3;
    for (int band = 0; band < bands; ++band)
        painter.drawRect(QRectF(0.15 * size.width(), (0.2 + 0.2 * band) * size.height(),
                                0.7 * size.width(), 0.06 * size.height()));
    painter.setPen(QPen(colourOf(i, 2), size.width() / 25.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letters(size));
    painter.end();
    if (format == QImage::Format_Indexed8)
        return picture.convertToFormat(format, Qt::ThresholdDither);
    return picture.convertToFormat(format);
}

QImage ClubLogoPictures::photo(int i, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The seed differs by i, so each number gets its own noise; each pixel advances a linear
    // congruential step.
    quint32 noise = quint32(i) * 2654435761u + 1;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            // Each channel is a gradient of 0 to 199 plus 0 to 63 taken from different bits of the
            // noise.
            picture.setPixel(x, y,
                             qRgb((x + i * 40) % 200 + int(noise >> 26),
                                  (y + i * 20) % 200 + int(noise >> 20 & 63),
                                  (x + y) % 200 + int(noise >> 14 & 63)));
        }
    }
    return picture;
}

QByteArray ClubLogoPictures::file(Kind kind, int i)
{
    // Even i gives 600 x 400, odd i gives 1200 x 800.
    const QSize large = i % 2 == 0 ? QSize(600, 400) : QSize(1200, 800);
    switch (kind) {
    case Kind::Flat:
        return written(drawing(i, logoSize, QImage::Format_RGB32), "PNG");
    case Kind::FlatPalette:
        return written(drawing(i, logoSize, QImage::Format_Indexed8), "PNG");
    case Kind::FlatAlpha:
        return written(drawing(i, logoSize, QImage::Format_ARGB32), "PNG");
    case Kind::TwoColours:
        return written(drawing(i, logoSize, QImage::Format_Mono), "PNG");
    case Kind::LargePalette:
        return written(drawing(i, large, QImage::Format_Indexed8), "PNG");
    case Kind::LargeAlpha:
        return written(drawing(i, large, QImage::Format_ARGB32), "PNG");
    case Kind::Mixed:
        break;
    }
    switch (i % 8) {
    case 0:
        return written(photo(i, QSize(640, 480)), "JPEG");
    case 1:
        return written(photo(i, logoSize), "JPEG");
    default:
        // Remainders 2 to 7 map to Flat through LargeAlpha; for example i = 10 gives Kind 0, Flat.
        // These kinds return in the first switch, so the recursion ends there.
        return file(Kind(i % 8 - 2), i);
    }
}
