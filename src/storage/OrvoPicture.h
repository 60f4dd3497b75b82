#pragma once

#include "storage/PngChunkWalker.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class PictureBudget;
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
// more bytes than the file holds. A picture whose data end before it does is
// refused as damaged, as is one whose header the decoder read but whose data
// it then failed on: the toolkit's decoders would give a cut picture whole,
// its missing part grey.
class OrvoPicture
{
public:
    // Why a picture was not decoded.
    enum class Refusal
    {
        None,
        TooLarge,
        TooMuchWork,
        // Stored in a coding the program does not read: an arithmetic-coded
        // JPEG.
        Unsupported,
        Damaged,
        // The budget the picture shares with others was spent.
        BudgetSpent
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

    // The decoder's work is charged to a budget in steps of about what it
    // does with one byte: each byte of the file (walked), each byte a PNG's
    // text unpacks to, and the work the walks tell ahead, before decoding:
    // stepsPerPixel for every pixel of the picture (allocated, converted and
    // scaled, at most 8 bytes each); for a JPEG stepsPerJpegBlockVisit for
    // each block its scans walk (about 0.1 µs in scans of real data); for a
    // GIF one for each pixel its codes stand for; for a PNG (and any format
    // without a walk of its own) what its data unpack to, stepsPerPixel for
    // every pixel and one for every row.
    static constexpr int stepsPerPixel = 8;
    static constexpr int stepsPerJpegBlockVisit = 16;
    // The most work a picture within the limits asks, besides walking its
    // bytes: a PNG of the most pixels at 64 bits each, with as much text as
    // allowed (268 M steps for its pixels, 272 M in all); a JPEG whose scans
    // walk as many blocks as allowed takes 268 M.
    static constexpr qint64 maxWork = 2 * stepsPerPixel * maxPixels + maxSide + maxPngTextBytes;

    // The decoded picture, or a null one when the bytes hold none, its size
    // cannot be read beforehand, or it is refused; refusal tells whether and
    // why it was refused (a reference, so that a call with nullptr stays the
    // form below). The format is guessed from the content when none is given.
    static QImage decode(const QByteArray& bytes, const char* format, Refusal& refusal);
    // The same, charging the picture's work to the budget before it is
    // decoded (Refusal::BudgetSpent when the work passes what is left).
    static QImage decode(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal);
    // The same, tooLarge, when given, telling whether it was refused.
    static QImage decode(const QByteArray& bytes, const char* format = nullptr,
                         bool* tooLarge = nullptr);
    // The same for a picture file, its format guessed from name and content.
    static QImage decodeFile(const QString& path, Refusal& refusal);
    static QImage decodeFile(const QString& path, bool* tooLarge = nullptr);
    static bool isSane(const QSize& size);
    // Why a picture was refused, as one German sentence for the user; empty
    // for Refusal::None.
    static QString reason(Refusal refusal);

private:
    // What the walks found: a refusal, the steps they took, and the steps
    // of the decoder they tell ahead.
    struct Verdict
    {
        Refusal refusal = Refusal::None;
        qint64 walked = 0;
        qint64 ahead = 0;
    };

    static QImage decodeBytes(const QByteArray& bytes, const char* format, Refusal& refusal,
                              PictureBudget* budget);
    static QImage decode(QIODevice& device, const char* format, Refusal& refusal,
                         PictureBudget* budget);
    static Verdict judge(QImageReader& reader, QSize& size);
    static Refusal charge(PictureBudget& budget, const Verdict& verdict, const QSize& size);
    static QSize decodedSize(QImageReader& reader);
    static QSize firstIconSize(QIODevice& device);
    static PngChunkWalker::Walk walkText(QImageReader& reader);
    static bool iconClaimsTooMuch(QImageReader& reader);
    static Refusal walkData(QImageReader& reader, const QSize& size,
                            const PngChunkWalker::Walk& text, qint64& ahead);
    static bool isTooLarge(const QSize& size);
};
