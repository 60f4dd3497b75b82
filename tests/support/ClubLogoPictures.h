#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QSize>

// Logos as clubs have them, each of its own for the number i: flat drawings
// (a disc, bands and letters in a few colours, edges smoothed) that pack
// to a few KB, drawings of two colours that pack to about 1 KB, photos,
// and a mix of them.
class ClubLogoPictures
{
public:
    enum class Kind
    {
        // 300 x 300 pixels of 8 bits a channel, as Qt writes a drawing.
        Flat,
        // The same in a palette.
        FlatPalette,
        // The same with a transparent ground.
        FlatAlpha,
        // 300 x 300 pixels of one bit.
        TwoColours,
        // 600 x 400 and 1200 x 800 pixels in turn, in a palette.
        LargePalette,
        // The same with a transparent ground.
        LargeAlpha,
        // Photos (JPEG of 640 x 480 and 300 x 300 pixels) and drawings of
        // all the kinds above, in turn.
        Mixed
    };

    // The file of the logo of the kind for the number i.
    static QByteArray file(Kind kind, int i);
    // The flat drawing of its own for the number i.
    static QImage drawing(int i, const QSize& size, QImage::Format format);
    // A photo-like picture of its own for the number i: noise over a
    // gradient, which packs as poorly as a photo does.
    static QImage photo(int i, const QSize& size);
};

Q_DECLARE_METATYPE(ClubLogoPictures::Kind)
