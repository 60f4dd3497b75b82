#pragma once

#include "storage/JpegMarkerWalker.h"
#include "storage/PngChunkWalker.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>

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
// picture again and again, a GIF whose codes stand for far more pixels than
// its frame, or an icon whose directory claims more bytes than the file
// holds. What a picture carries besides its pixels and colours (the texts
// and private chunks of a PNG, the comments and application segments of a
// JPEG, a colour profile beyond real ones or of parts that make none) is not
// handed to the decoder at all. A picture whose data end before it does is
// refused as damaged, as is one whose header the decoder read but whose data
// it then failed on: the toolkit's decoders would give a cut picture whole,
// its missing part grey. A PNG whose chunk runs past the end of its bytes is
// refused before the toolkit's reader sees it, as that reader reserves and
// clears the length a chunk declares (2 GB for a file of 63 bytes).
class OrvoPicture
{
public:
    // Why a picture was not decoded.
    enum class Refusal
    {
        None,
        // More pixels than the program takes, or wider or higher.
        TooLarge,
        // More pixels than the program takes at 16 bits a channel.
        TooDeep,
        // Built so that reading it asks more work than its pixels would.
        TooMuchWork,
        // Stored in a coding the program does not read: an arithmetic-coded
        // JPEG.
        Unsupported,
        Damaged,
        // The budget the picture shares with others was spent.
        BudgetSpent
    };

    // What a picture is decoded for: a logo is made of it (scaled and
    // encoded as PNG), or it is only shown.
    enum class Use
    {
        MakeLogo,
        Show
    };

    static constexpr int maxSide = 16384;
    static constexpr qint64 maxPixels = 4096LL * 4096LL;
    // A PNG of 16 bits a channel is decoded to 8 bytes a pixel and scaled
    // from a copy of as many (with alpha): twice the memory of another
    // picture's pixel (4096 x 4096 pixels took 275 MB at the peak, 2048 x
    // 2048 101 MB). One with alpha asks more work than a picture may beyond
    // about 1800 x 1800 pixels, one of grey beyond about 2500 x 2500.
    static constexpr qint64 maxDeepPixels = maxPixels / 2;
    // libjpeg's standard progressive script has 10 scans (18 for four
    // components), a sequential picture one per component at most.
    static constexpr int maxScans = 100;
    // The blocks of 8 x 8 coefficients a JPEG decoder of several scans keeps
    // in memory, 128 bytes each: the largest picture of four components at
    // full resolution has 1,048,576 (128 MB); a quarter more leaves room for
    // the rounding to whole units of sampling.
    static constexpr qint64 maxJpegBlocks = 5 * maxPixels / 64;
    static constexpr qint64 jpegBlockBytes = 128;
    // The blocks all scans of a JPEG walk together. libjpeg's standard
    // progressive script walks 2.1 million for the largest picture of three
    // components with reduced colour (its most common form), 3.7 million at
    // full colour resolution and 6.3 million for four components; a picture
    // of one scan walks its blocks once. The decoder takes 11 ns a block
    // however little data a scan holds (five times that on a busy machine).
    static constexpr qint64 maxJpegBlockVisits = 8 * 1024 * 1024;
    // The largest colour profile handed to the decoder, unpacked; a larger
    // one is left out and the picture shown as sRGB. The profiles of the
    // working spaces pictures are made in take 0.5 KB (Display P3, Adobe RGB)
    // to 3 KB (sRGB); the largest common one, ICC's sRGB v4 profile for
    // perception, 60,960 bytes: twice that leaves room for a profile of a
    // screen with its tables. Printers' profiles (CMYK, to 2 MB) are of no
    // use to a picture on screen, which Qt converts from RGB profiles only.
    static constexpr qint64 maxProfileBytes = 128 * 1024;

    // The work of a picture is charged in steps of about a nanosecond of
    // processor time of a Release build on the machine the limits were measured
    // on, where memory first touched costs 3 ns a byte; each constant holds the
    // costliest content measured (bench_hostile "costs" charges the pictures it
    // reads 1.3 to 1.7 steps for each ns; "kinds" prints the ns of a step for
    // each kind of work: 0.06 to 1.16 on a machine busy with other work, the
    // costliest kind within 1.4 times the costliest pixels, a PNG of data
    // chunks of one byte). Walked: each byte of
    // the file, stepsPerInflatedByte for each byte a PNG's rows and colour
    // profile inflate to (9 ns for noise), and, kept or left out,
    // stepsPerPngChunk for each chunk of a PNG (walked, copied and read: 170 ns
    // for a data chunk of one byte) and stepsPerJpegMarker for each marker of a
    // JPEG (20 to 50 ns, an empty part of a profile the costliest). Ahead,
    // before decoding, for every picture but a PNG: stepsPerPixel for each
    // pixel (decoded, copied for the scaling to a logo, scaled: 18 to 27 ns;
    // of a JPEG only shown, each pixel of the scale it is decoded at); for a
    // PNG, whose rows pay for decoding them, stepsPerPngPixel (converted and
    // scaled, or copied where the logo holds them unscaled: 4 to 7 ns a
    // pixel, one bit a pixel the costliest), whatever its rows hold; for
    // every picture at
    // least stepsPerPicture (the decoder set up: 20 us for a picture of one
    // pixel with its logo made, which the steps of larger pictures hold) and,
    // unless it is only shown, stepsPerEncodedPixel for each pixel of the logo
    // it makes (at most maxEncodedPixels; written at zlib's level 1: 124 ns a
    // pixel of the costliest content, noise of 8 bits with alpha, against 50 to
    // 75 ns for photos and 11 to 20 ns for palette pictures), and
    // stepsPerDeepEncodedPixel more for one of 16 bits a channel (noise or mild
    // noise: 259 ns in all). For a PNG stepsPerRowByte for each byte its rows
    // inflate to (inflated again, unfiltered and converted: 9.5 ns for noise
    // under the filter Paeth; as the walk, bytes beyond the symbols
    // stepsPerCopiedRowByte, but those of rows under the filters Average and
    // Paeth, which unfilter from three bytes each, in full), stepsPerAlphaPixel
    // more for each pixel of a picture with alpha, which is copied
    // premultiplied for the scaling (1.5 to 2.3 ns a pixel more than without
    // alpha), and stepsPerDeepPixel more at 16 bits a channel, decoded to 8
    // bytes a pixel and scaled from them (37 ns a pixel in all; scaling a
    // photo of 1754 x 1754 pixels with alpha takes twice as long a pixel as
    // at 8 bits);
    // interlacing costs no more than the filter bytes of each pass's rows. For a JPEG
    // stepsPerJpegBlockVisit for each block its scans walk (11 ns) and, when it
    // has several scans, stepsPerJpegBlock for each block whose coefficients it
    // keeps (128 bytes), and stepsPerEntropyByte for each byte of coded data
    // between its segments (4 ns for noise at quality 100, 18 ns progressive,
    // where the blocks kept pay the rest); for a GIF one for each pixel its
    // codes stand for, stepsPerGifCode for each code (15 ns for noise), and
    // stepsPerGifByte for each byte of the file, which its reader scans for
    // the frames' sizes before it decodes, reading extensions and sub-blocks
    // byte by byte (4 MB of extensions, walked, scanned and decoded, took 2.8
    // ns a byte in blocks of 255, 4.1 in blocks of one byte, 5.6 to 6.1 as
    // empty comments, graphic controls or applications; after the frame,
    // only scanned, 1 ns), and stepsPerGifPixelBeyond more for each pixel
    // its codes stand for beyond the pixels of the picture decoded (of a
    // frame larger than its logical screen, or codes running on beyond the
    // frame), which the decoder walks without a picture's steps paying for
    // them (4.3 ns a pixel); for
    // any other format one for every row, and for one parsed as text for each
    // byte of the file stepsPerXpmByte (an XPM, its colour table the costliest:
    // 36 to 54 ns a byte), stepsPerXbmByte (an XBM: 140 ns) or
    // stepsPerPlainPnmByte (a PBM, PGM or PPM of plain numbers: 29 ns). A
    // colour profile handed to the decoder costs stepsPerProfileByte a byte
    // (unpacked again, copied and parsed: 5 ns). A picture that names its
    // colours (a profile, a gamma or primaries) is converted to sRGB for a
    // logo: stepsPerColourTransform for the tables made for it (80 us) and
    // stepsPerConvertedPixel for each pixel of the logo (58 ns from a gamma,
    // 122 ns from Display P3).
    static constexpr int stepsPerPixel = 32;
    static constexpr int stepsPerPngPixel = 10;
    static constexpr int stepsPerAlphaPixel = 4;
    static constexpr int stepsPerDeepPixel = 102;
    static constexpr int stepsPerInflatedByte = 10;
    static constexpr int stepsPerRowByte = 12;
    static constexpr int stepsPerCopiedByte = 2;
    static constexpr int stepsPerCopiedRowByte = 4;
    static constexpr qint64 symbolsPerPackedByte = 8;
    static constexpr int stepsPerJpegBlockVisit = 16;
    static constexpr int stepsPerJpegBlock = 400;
    static constexpr int stepsPerEncodedPixel = 130;
    static constexpr int stepsPerDeepEncodedPixel = 130;
    // What making a logo asked, judged after it was made (unusedEncodingWork):
    // stepsPerMadePixel for each pixel of the logo (converted to rows,
    // filtered and packed) and stepsPerMadeByte for each byte of the PNG
    // written. A flat drawing of 300 x 300 pixels takes 0.3 ms to be made
    // (palette) to 2 ms (RGB) and 4 ms (alpha), 3 to 43 ns a pixel, with 6 to
    // 12 KB written; a photo 94 ns a pixel with 190 KB (RGB) to 133 ns with
    // 120 KB for 256 x 256 (alpha): 23 to 47 ns a byte beyond its pixels', so
    // that photos and noise keep what was charged ahead. A club's flat logo
    // of 300 x 300 pixels is charged 1.6 M steps in a palette, 1.1 M in two
    // colours, 8.3 M in RGB and 10.2 M with alpha, one of 1200 x 800 pixels
    // 21 M in a palette and 46 M with alpha (bench_hostile "kinds", kind
    // logo).
    static constexpr int stepsPerMadePixel = 54;
    static constexpr int stepsPerMadeByte = 50;
    static constexpr qint64 maxEncodedPixels = 300 * 300;
    // A buffer of a decoded picture beyond the largest that glibc's allocator
    // keeps for reuse (its limit for mapping a block of its own, 32 MB) is
    // mapped fresh for every picture: stepsPerFreshByte for each of its bytes.
    // Flat PNGs of 4096 x 4096 pixels with alpha, decoded and made logos by
    // the eight workers of an import, took 30 ns a pixel against 19.5 ns for
    // those of 1500 x 1500 pixels, whose buffers are reused, on an idle
    // machine (1.3 ns a byte of the two fresh buffers), 0.55 to 0.59 s each
    // on one busy with other work (bench_clublogos kinds flat-4096,
    // flat-1500), where one alone took 0.46 to 0.56 s.
    static constexpr qint64 reusedBufferBytes = 32 * 1024 * 1024;
    static constexpr int stepsPerFreshByte = 3;
    static constexpr int stepsPerPicture = 40000;
    static constexpr int stepsPerXpmByte = 100;
    static constexpr int stepsPerXbmByte = 300;
    static constexpr int stepsPerPlainPnmByte = 60;
    static constexpr int stepsPerProfileByte = 10;
    static constexpr int stepsPerColourTransform = 200000;
    static constexpr int stepsPerConvertedPixel = 150;
    static constexpr int stepsPerJpegMarker = 100;
    static constexpr int stepsPerPngChunk = 300;
    static constexpr int stepsPerEntropyByte = 12;
    static constexpr int stepsPerGifCode = 16;
    static constexpr int stepsPerGifByte = 10;
    static constexpr int stepsPerGifPixelBeyond = 4;
    // The most work one picture may ask, walked and ahead: one that asks for
    // more is refused, also without a budget, as too large (or too large for
    // 16 bits a channel) where its header alone asks it, else as too much
    // work. A photo of a camera of 4000 x 3000 pixels asks 430 M steps (JPEG;
    // 560 M progressive), a logo of 300 x 300 pixels 52 M, a PNG of 1754 x
    // 1754 pixels (an A5 page scanned at 300 dpi) of 16 bits a channel with
    // alpha 950 M (smooth) to 970 M (a photo of 18 to 23 MB). The costliest
    // taken, such a picture of the decoder's costliest rows (bench_hostile
    // png-noise-16-6-p-1754), took 0.8 to 1.3 s of processor time and 80 MB
    // on a machine busy with other work, where a photo of 2000 x 2000 pixels
    // at 8 bits (photo-png) took 0.5 s.
    static constexpr qint64 maxWork = 1000 * 1000 * 1000;
    // The same for a PNG of at most 8 bits a channel, whose rows ask work
    // beside its pixels: every one up to the largest size is taken, whatever
    // its colours. The costliest, 4096 x 4096 pixels of noise with alpha
    // under the filter Paeth, interlaced, with a colour profile, asks 2,210 M
    // steps; a drawing of 3000 x 3000 pixels with alpha in 150 KB about
    // 600 M, one of 4096 x 4096 pixels with alpha of a single colour 1,060 M.
    static constexpr qint64 maxPngWork = 2250LL * 1000 * 1000;
    // The rows of a PNG whose inflating alone asks no more than a picture
    // may. The walk inflates no more, and only the rows of a picture whose
    // header asks no more work than allowed.
    static constexpr qint64 maxPngRowBytes = maxPngWork / (stepsPerInflatedByte + stepsPerRowByte);

    // The decoded picture, or a null one when the bytes hold none, its size
    // cannot be read beforehand, or it is refused; refusal tells whether and
    // why it was refused (a reference, so that a call with nullptr stays the
    // form below). The format is guessed from the content when none is given.
    static QImage decode(const QByteArray& bytes, const char* format, Refusal& refusal,
                         Use use = Use::MakeLogo);
    // The same, charging the picture's work for the use to the budget before
    // it is decoded (Refusal::BudgetSpent when the work passes what is left).
    static QImage decode(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal,
                         Use use = Use::MakeLogo);
    // The same for a picture only shown (Use::Show), fitted into shownIn: a
    // JPEG larger than that is decoded at the smallest of libjpeg's scales
    // (1/2, 1/4, 1/8) whose size still covers it fitted, and comes that much
    // smaller, for the caller to fit. Its pixels are charged at that scale;
    // the blocks and coded bytes the decoder still walks in full. What it
    // gives is no picture to make a logo of or to compare with one: its
    // pixels are not those of the picture at its own size.
    // What shownWork found walking a picture's bytes, which decodeToShow of
    // the very bytes and size begins with rather than walking them again
    // (a drawing's rows inflated once more); null for none.
    struct Walks;
    using Walked = std::shared_ptr<const Walks>;
    static QImage decodeToShow(const QByteArray& bytes, PictureBudget& budget, Refusal& refusal,
                               const QSize& shownIn, const Walked& walked = nullptr);
    // The most steps decodeToShow charges the bytes, told by their walks and
    // header alone, without decoding: a JPEG's walks take a small part of the
    // time of its decoding, a PNG's (its rows inflated) a third; -1 for
    // bytes of no picture format.
    static qint64 shownWork(const QByteArray& bytes, const QSize& shownIn,
                            Walked* walked = nullptr);
    // The same, tooLarge, when given, telling whether it was refused.
    static QImage decode(const QByteArray& bytes, const char* format = nullptr,
                         bool* tooLarge = nullptr);
    // The same for a picture file, its format guessed from name and content.
    static QImage decodeFile(const QString& path, Refusal& refusal, Use use = Use::MakeLogo);
    static QImage decodeFile(const QString& path, bool* tooLarge = nullptr);
    static bool isSane(const QSize& size);
    // The steps charged ahead for making a logo of the decoded picture that
    // it did not ask, judged by the bytes of the logo made: an ordinary
    // drawing packs to few bytes and is made far faster than noise, which
    // the charge ahead holds. Nothing of the part for 16 bits a channel.
    // The logo is of at most maxSize.
    static qint64 unusedEncodingWork(const QImage& decoded, qint64 madeBytes, const QSize& maxSize);
    // Why a picture was refused, as one German sentence for the user; empty
    // for Refusal::None.
    static QString reason(Refusal refusal);
    // How often the toolkit's reader was let read a picture's header or
    // data in this run, and the bytes it was given to decode, for tests.
    static int toolkitReadsRun() { return toolkitReads; }
    static qint64 toolkitBytesRun() { return toolkitBytes; }
    // How often the bytes of a picture were walked, for tests.
    static int walksRun() { return walksMade; }

private:
    // What the walks found: a refusal, the steps they took, and the steps
    // of the decoder they tell ahead.
    struct Verdict
    {
        Refusal refusal = Refusal::None;
        qint64 walked = 0;
        qint64 ahead = 0;
    };

public:
    // What the walks through the bytes found before the toolkit reads them:
    // the format the toolkit is given, the bytes when they are not the
    // device's (some left out, or the PNG of an icon), the size it is
    // asked to decode to when smaller than the picture's own, and what the
    // walks were made for.
    struct Walks
    {
        Use use = Use::MakeLogo;
        QSize shownIn;
        QByteArray format;
        QSize scaled;
        qint64 fileBytes = 0;
        Refusal refusal = Refusal::None;
        PngChunkWalker::Walk png;
        JpegMarkerWalker::Work jpeg;
        bool replaced = false;
        QByteArray handed;
    };

private:
    static QImage decodeBytes(const QByteArray& bytes, const char* format, Refusal& refusal,
                              PictureBudget* budget, Use use, const QSize& shownIn = QSize(),
                              const Walked& walked = nullptr);
    static QImage decode(QIODevice& device, const char* format, Refusal& refusal,
                         PictureBudget* budget, Use use, const QSize& shownIn = QSize(),
                         const Walked& walked = nullptr);
    static bool walksAlike(const Walked& walked, qint64 allowed, Use use, const QSize& shownIn);
    static Walks walk(QIODevice& device, const char* format, qint64 allowed, Use use,
                      const QSize& shownIn);
    static QSize jpegShownSize(const QSize& size, const QSize& shownIn);
    static void copyKept(Walks& walks, QIODevice& device, const QVector<PictureSpan>& leftOut,
                         Use use);
    static Verdict judge(QImageReader& reader, const Walks& walks, Use use, QSize& size);
    static Verdict judge(QIODevice& device, const Walks& walks, Use use, const QSize& size);
    static Refusal headerRefusal(const PngHeader& header, Use use);
    static Refusal judgeSize(const QSize& size, const PngHeader& png);
    static qint64 pixelWork(qint64 pixels, Use use, const PngHeader& png);
    static qint64 freshWork(qint64 pixels, const PngHeader& png);
    static qint64 colourWork(const Walks& walks, qint64 pixels);
    static qint64 rowWork(const PngHeader& header);
    static qint64 pixelRowWork(const PngHeader& header);
    static qint64 packedWork(qint64 inflated, qint64 packed, qint64 averagedBytes, int perByte,
                             int perCopiedByte);
    static qint64 pngWork(const PngHeader& header, Use use);
    static qint64 leastPngWork(const PngHeader& header, Use use);
    static qint64 maxWorkOf(const PngHeader& header);
    static Refusal charge(PictureBudget& budget, const Verdict& verdict, const QSize& size);
    static QSize decodedSize(QImageReader& reader);
    static PngChunkWalker::Walk walkPng(QIODevice& device, qint64 allowed, Use use);
    static bool iconClaimsTooMuch(QIODevice& device);
    static Refusal walkData(QIODevice& device, const QSize& size, const Walks& walks,
                            qint64& ahead);
    static qint64 textWork(QIODevice& device, const QByteArray& format);
    static Refusal judgeJpeg(const JpegMarkerWalker::Work& work, qint64& ahead);
    static Refusal judgeRows(const PngChunkWalker::Walk& png, qint64& ahead);
    static bool isTooLarge(const QSize& size);
    static qint64 heldBytes(const Walks& walks, const QSize& size, const QSize& shownIn);
    static int largestPngSide(int depth, int colourType);

    // Counted by every thread that decodes.
    static std::atomic<int> toolkitReads;
    static std::atomic<qint64> toolkitBytes;
    static std::atomic<int> walksMade;
};
