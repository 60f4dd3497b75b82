#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;
class QIODevice;

// Decodes pictures that come from outside (files, databases, the clipboard,
// drops: logos and icons). The size the decoder will allocate is read from
// the picture's header first, and a picture beyond a sane size is not decoded
// at all: a small file can claim a picture whose pixels alone take gigabytes.
// Nor is one whose structure asks the decoder for work or memory out of
// proportion to its size: a JPEG of more scans than any encoder writes, or an
// icon whose directory claims more bytes than the file holds.
class OrvoPicture
{
public:
    static constexpr int maxSide = 16384;
    static constexpr qint64 maxPixels = 4096LL * 4096LL;
    // libjpeg's standard progressive script has 10 scans (18 for four
    // components), a sequential picture one per component at most.
    static constexpr int maxScans = 100;

    // The decoded picture, or a null one when the bytes hold none, its size
    // cannot be read beforehand, or it is beyond the limits; tooLarge, when
    // given, tells whether the limits refused it. The format is guessed from
    // the content when none is given.
    static QImage decode(const QByteArray& bytes, const char* format = nullptr,
                         bool* tooLarge = nullptr);
    // The same for a picture file, its format guessed from name and content.
    static QImage decodeFile(const QString& path, bool* tooLarge = nullptr);
    static bool isSane(const QSize& size);

private:
    static QImage decode(QIODevice& device, const char* format, bool* tooLarge);
    static QSize decodedSize(QImageReader& reader);
    static QSize firstIconSize(QIODevice& device);
    static bool asksTooMuch(QImageReader& reader);
    static bool isTooLarge(const QSize& size);
};
