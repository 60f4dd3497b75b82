#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QImageReader;
class QIODevice;

// Decodes pictures that come from outside (files, databases, the clipboard,
// drops, settings: logos, icons and flags); nothing else hands outside bytes
// to an image decoder. The size the decoder will allocate is read from the
// picture's header first, and a picture beyond a sane size is not decoded at
// all: a small file can claim a picture whose pixels alone take gigabytes.
// Nor is one whose structure asks the decoder for work or memory out of
// proportion to its size: a JPEG whose scans walk the blocks of a large
// picture again and again, a PNG full of packed text, a GIF whose codes
// stand for far more pixels than its frame, or an icon whose directory claims
// more bytes than the file holds.
class OrvoPicture
{
public:
    // Why a picture was not decoded.
    enum class Refusal
    {
        None,
        TooLarge,
        TooMuchWork
    };

    static constexpr int maxSide = 16384;
    static constexpr qint64 maxPixels = 4096LL * 4096LL;
    // libjpeg's standard progressive script has 10 scans (18 for four
    // components), a sequential picture one per component at most.
    static constexpr int maxScans = 100;
    // The blocks of 8 x 8 coefficients a JPEG decoder of several scans keeps
    // in memory, 128 bytes each: the largest picture of four components at
    // full resolution has 1,048,576 (128 MB); a quarter more leaves room for
    // the rounding to whole units of sampling.
    static constexpr qint64 maxJpegBlocks = 5 * maxPixels / 64;
    // The blocks all scans of a JPEG walk together. libjpeg's standard
    // progressive script walks 2.1 million for the largest picture of three
    // components with reduced colour (its most common form), 3.7 million at
    // full colour resolution and 6.3 million for four components; a picture
    // of one scan walks its blocks once. The decoder takes about 0.1 µs a
    // block however little data a scan holds.
    static constexpr qint64 maxJpegBlockVisits = 8 * 1024 * 1024;
    // The text of a PNG (plain and unpacked), which the toolkit's reader
    // unpacks and keeps whole while it reads the header. Metadata of real
    // pictures (XMP, profiles kept as text) take a few to a few hundred KB.
    static constexpr qint64 maxPngTextBytes = 4 * 1024 * 1024;

    // The decoded picture, or a null one when the bytes hold none, its size
    // cannot be read beforehand, or it is beyond the limits; refusal tells
    // whether and why the limits refused it (a reference, so that a call
    // with nullptr stays the form below). The format is guessed from the
    // content when none is given.
    static QImage decode(const QByteArray& bytes, const char* format, Refusal& refusal);
    // The same, tooLarge, when given, telling whether the limits refused it.
    static QImage decode(const QByteArray& bytes, const char* format = nullptr,
                         bool* tooLarge = nullptr);
    // The same for a picture file, its format guessed from name and content.
    static QImage decodeFile(const QString& path, Refusal& refusal);
    static QImage decodeFile(const QString& path, bool* tooLarge = nullptr);
    static bool isSane(const QSize& size);

private:
    static QImage decode(QIODevice& device, const char* format, Refusal& refusal);
    static Refusal judge(QImageReader& reader, QSize& size);
    static QSize decodedSize(QImageReader& reader);
    static QSize firstIconSize(QIODevice& device);
    static bool headerAsksTooMuch(QImageReader& reader);
    static bool holdsTooMuchText(QIODevice& device);
    static bool asksTooMuch(QImageReader& reader);
    static bool isTooLarge(const QSize& size);
};
