#include "storage/GifCodeWalker.h"
#include "storage/JpegMarkerWalker.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PictureBytes.h"
#include "storage/PngChunkWalker.h"
#include "storage/PngHeader.h"
#include "support/ClubLogoPictures.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <functional>

Q_DECLARE_METATYPE(OrvoPicture::Refusal)
Q_DECLARE_METATYPE(QList<OrvoPicture::Refusal>)
Q_DECLARE_METATYPE(PngChunkWalker::Rows)

namespace {
QImage colours(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 5, (x ^ y) * 3));
    return picture;
}

// A comment segment full of bytes that read as starts of scan, inserted
// after the start of the image: the decoder passes over it by its length.
QByteArray withMarkersInComment(const QByteArray& jpeg)
{
    const QByteArray text = QByteArray("\xff\xda").repeated(OrvoPicture::maxScans + 1);
    const int length = text.size() + 2;
    const QByteArray comment = QByteArray("\xff\xfe") + char(length >> 8) + char(length & 0xff);
    return QByteArray(jpeg).insert(2, comment + text);
}

// A segment of the JPEG after its start of image: a comment, an application
// segment.
QByteArray withSegment(const QByteArray& jpeg, char code, const QByteArray& data)
{
    return OversizedPicture::jpegWithSegments(jpeg, code, data);
}

// A part of a colour profile in a JPEG, the first of the count.
QByteArray profilePart(const QByteArray& profile, int count = 1)
{
    return OversizedPicture::profilePart(1, count, profile);
}

// A PNG of 40 x 30 pixels of colours, with the side chunks given.
QByteArray pngWith(const QByteArray& sideChunks)
{
    const QByteArray header = CraftedPng::header(QSize(40, 30), 8, 2);
    return CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header)), sideChunks);
}

// The extensions an animation has before its first frame: a graphic control
// of the given length and the loop count of the application NETSCAPE.
QByteArray animated(const QByteArray& gif, char graphicControlLength = 4)
{
    const QByteArray graphicControl = QByteArray("\x21\xf9", 2) + graphicControlLength +
                                      QByteArray(graphicControlLength, '\0') + '\0';
    const QByteArray loop = QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const int frameStart = 13;
    return QByteArray(gif).insert(frameStart, loop + graphicControl);
}

QByteArray cutToAThird(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 3);
}

JpegMarkerWalker::Work jpegWork(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return JpegMarkerWalker::work(buffer, OrvoPicture::maxScans, OrvoPicture::maxProfileBytes);
}

// The work the walker tells ahead for a JPEG: the blocks its scans walk,
// those kept when it has several scans, and its entropy-coded bytes.
qint64 jpegSteps(const QByteArray& bytes)
{
    const JpegMarkerWalker::Work work = jpegWork(bytes);
    return OrvoPicture::stepsPerJpegBlockVisit * work.blockVisits +
           (work.scans > 1 ? OrvoPicture::stepsPerJpegBlock * work.blocks : 0) +
           OrvoPicture::stepsPerEntropyByte * work.entropyBytes;
}

GifCodeWalker::Frame gifFrame(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return GifCodeWalker::firstFrame(buffer);
}

// The steps a GIF is charged for the bytes of its file, which the toolkit's
// reader scans before it decodes.
qint64 gifByteSteps(const QByteArray& bytes)
{
    return OrvoPicture::stepsPerGifByte * bytes.size();
}

// The work every picture of that many pixels is charged ahead, at the steps
// of a pixel given; a logo of 16 bits a channel costs more to write.
qint64 pixelSteps(qint64 pixels, bool deep = false, int perPixel = OrvoPicture::stepsPerPixel)
{
    const int perEncoded =
        OrvoPicture::stepsPerEncodedPixel + (deep ? OrvoPicture::stepsPerDeepEncodedPixel : 0);
    return qMax<qint64>(OrvoPicture::stepsPerPicture, perPixel * pixels) +
           perEncoded * qMin(pixels, OrvoPicture::maxEncodedPixels);
}

// The same for a PNG, whose rows pay for decoding its pixels.
qint64 pngPixelSteps(qint64 pixels, bool deep = false)
{
    return pixelSteps(pixels, deep, OrvoPicture::stepsPerPngPixel);
}

// The steps for the buffers of a picture of that many pixels, each held in
// bytesPerPixel a pixel, that come fresh from the system.
qint64 freshSteps(qint64 pixels, int bytesPerPixel, int buffers)
{
    const qint64 bytes = pixels * bytesPerPixel;
    return bytes > OrvoPicture::reusedBufferBytes ? OrvoPicture::stepsPerFreshByte * bytes * buffers
                                                  : 0;
}

// A blank PNG made by hand: its rows all zeros.
QByteArray blankPng(const QSize& size, int depth, int colourType, bool interlaced, qint64 tail = 0)
{
    const QByteArray header = CraftedPng::header(size, depth, colourType, interlaced);
    return CraftedPng::png(header,
                           CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header) + tail));
}

PngChunkWalker::Walk pngWalk(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return PngChunkWalker::walk(buffer, OrvoPicture::maxProfileBytes,
                                [](const PngHeader&) { return OrvoPicture::maxPngRowBytes; });
}

// The steps the walks charge for the chunks of a PNG or the markers of a
// JPEG, beyond their bytes.
qint64 pieceSteps(const QByteArray& bytes)
{
    return OrvoPicture::stepsPerPngChunk * pngWalk(bytes).chunks +
           OrvoPicture::stepsPerJpegMarker * jpegWork(bytes).markers;
}

// The bytes of a PNG's rows under the filters Average and Paeth.
qint64 averagedBytes(const QByteArray& png)
{
    const QByteArray rows = CraftedPng::inflated(png);
    const PngHeader header(png.mid(16, PngHeader::dataSize));
    qint64 averaged = 0;
    qint64 at = 0;
    for (const PngHeader::PassRows& pass : header.passes()) {
        for (qint64 row = 0; row < pass.rows && at < rows.size(); ++row, at += pass.rowLength)
            averaged += rows.at(int(at)) >= 3 ? pass.rowLength : 0;
    }
    return averaged;
}

// The steps of inflating a PNG's rows, walked (decoded too, when given):
// in full for as many bytes as its compressed ones may code symbols, and,
// decoded, the rows under the filters Average and Paeth; the rest copied.
qint64 rowSteps(const QByteArray& png, bool decoded = true)
{
    const qint64 inflated = CraftedPng::inflated(png).size();
    const qint64 symbols = OrvoPicture::symbolsPerPackedByte * CraftedPng::stream(png).size();
    const qint64 walked = OrvoPicture::stepsPerCopiedByte * inflated +
                          (OrvoPicture::stepsPerInflatedByte - OrvoPicture::stepsPerCopiedByte) *
                              qMin(inflated, symbols);
    const qint64 unfiltered = OrvoPicture::stepsPerCopiedRowByte * inflated +
                              (OrvoPicture::stepsPerRowByte - OrvoPicture::stepsPerCopiedRowByte) *
                                  qMin(inflated, qMax(symbols, averagedBytes(png)));
    return walked + (decoded ? unfiltered : 0);
}

// A JPEG of 40 x 30 pixels whose colour profile, Display P3, is cut into
// parts in the order given, each of its number and the count it states.
QByteArray jpegOfProfileParts(const QVector<QPair<int, int>>& parts)
{
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const int partBytes = profile.size() / parts.size();
    QByteArray jpeg = OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG");
    for (int part = parts.size() - 1; part >= 0; --part) {
        const int length = part == parts.size() - 1 ? -1 : partBytes;
        jpeg = OversizedPicture::jpegWithSegments(
            jpeg, '\xe2',
            OversizedPicture::profilePart(parts.at(part).first, parts.at(part).second,
                                          profile.mid(part * partBytes, length)));
    }
    return jpeg;
}

qint64 charged(const QByteArray& bytes, PictureBudget& budget, OrvoPicture::Refusal& refusal)
{
    OrvoPicture::decode(bytes, budget, refusal);
    return budget.charged();
}

// What a picture is charged for the use when the budget has room for it.
qint64 chargedAlone(const QByteArray& bytes, OrvoPicture::Use use = OrvoPicture::Use::MakeLogo)
{
    PictureBudget budget(OrvoPicture::maxWork);
    auto refusal = OrvoPicture::Refusal::None;
    OrvoPicture::decode(bytes, budget, refusal, use);
    return budget.charged();
}

// Why each picture was refused, decoded in turn with the budget.
QList<OrvoPicture::Refusal> refusalsOf(const QList<QByteArray>& pictures, PictureBudget& budget)
{
    QList<OrvoPicture::Refusal> refusals;
    for (const QByteArray& bytes : pictures) {
        auto refusal = OrvoPicture::Refusal::None;
        OrvoPicture::decode(bytes, budget, refusal);
        refusals << refusal;
    }
    return refusals;
}

// A PNG of one pixel and 63 bytes whose chunk after the header declares the
// length, of which it holds 22 bytes.
QByteArray declaringBeyondItsEnd(const QByteArray& type, quint32 length)
{
    const int signatureAndHeader = 8 + 12 + 13;
    const QByteArray png = CraftedPng::png(CraftedPng::header(QSize(1, 1), 8, 0), QByteArray());
    QByteArray declared(4, '\0');
    qToBigEndian(length, declared.data());
    return png.left(signatureAndHeader) + declared + type + QByteArray("Comment\0", 8) +
           QByteArray(14, 'x');
}

// A picture of one pixel wide and as high as a side may be, its components
// sampled four blocks across (two for the last), in 100 scans of all: the
// decoder walks ten blocks for every eight pixels at each scan.
QByteArray sampledJpeg()
{
    return OversizedPicture::jpegOfSampledScans(QSize(1, OrvoPicture::maxSide), {0x41, 0x41, 0x21},
                                                OrvoPicture::maxScans);
}

const QSize failingSize(2280, 2280);

// A JPEG whose last scan fails after the decoder's work on all before.
QByteArray failingJpeg()
{
    return OversizedPicture::jpegFailingAtItsLastScan(failingSize, 4, 99);
}

QByteArray smallPng()
{
    return OversizedPicture::encoded(colours(QSize(40, 30)), "PNG");
}
// Rows of the charges of colours and of what the decoder is not given: a
// profile was not charged, text was charged as it unpacked, a JPEG's
// comments and a picture parsed as text as bytes of the file.
void addColourRows()
{
    const QSize size(40, 30);
    const qint64 pixels = size.width() * size.height();
    const QByteArray plain = pngWith(QByteArray());
    const qint64 plainSteps = rowSteps(plain) + pngPixelSteps(pixels);
    const qint64 conversion =
        OrvoPicture::stepsPerColourTransform + OrvoPicture::stepsPerConvertedPixel * pixels;
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const auto none = OrvoPicture::Refusal::None;
    QTest::newRow("PNG of a profile")
        << pngWith(CraftedPng::profileChunk(p3))
        << plainSteps +
               (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerProfileByte) * p3.size() +
               conversion
        << none;
    QTest::newRow("PNG of a profile beyond the limit")
        << pngWith(CraftedPng::profileChunk(p3, OrvoPicture::maxProfileBytes))
        << plainSteps + OrvoPicture::stepsPerInflatedByte * (OrvoPicture::maxProfileBytes + 1)
        << none;
    QTest::newRow("PNG of a gamma")
        << pngWith(CraftedPng::chunk("gAMA", QByteArray("\0\1\x86\xa0", 4)))
        << plainSteps + conversion << none;
    QTest::newRow("PNG of 4 MB of packed text")
        << pngWith(CraftedPng::chunk("zTXt", QByteArray("Comment\0\0", 9) +
                                                 CraftedPng::deflated(QByteArray(), 4 << 20)))
        << plainSteps << none;
    const QByteArray jpeg = OversizedPicture::encoded(colours(size), "JPEG");
    const qint64 plainJpegSteps = jpegSteps(jpeg) + pixelSteps(pixels);
    QTest::newRow("JPEG of a profile")
        << withSegment(jpeg, '\xe2', profilePart(p3))
        << plainJpegSteps + OrvoPicture::stepsPerProfileByte * p3.size() + conversion << none;
    QTest::newRow("JPEG of a comment of 64 KB")
        << withSegment(jpeg, '\xfe', QByteArray(65533, 'c')) << plainJpegSteps << none;
    const QByteArray xpm = OversizedPicture::encoded(colours(size), "XPM");
    QTest::newRow("XPM") << xpm
                         << size.height() + OrvoPicture::stepsPerXpmByte * xpm.size() +
                                pixelSteps(pixels)
                         << none;
    const QByteArray xbm =
        OversizedPicture::encoded(colours(size).convertToFormat(QImage::Format_Mono), "XBM");
    QTest::newRow("XBM") << xbm
                         << size.height() + OrvoPicture::stepsPerXbmByte * xbm.size() +
                                pixelSteps(pixels)
                         << none;
    const QByteArray plainPpm = "P3\n40 30\n255\n" + QByteArray("255 128 100\n").repeated(pixels);
    QTest::newRow("PPM of plain numbers")
        << plainPpm
        << size.height() + OrvoPicture::stepsPerPlainPnmByte * plainPpm.size() + pixelSteps(pixels)
        << none;
    const QByteArray rawPpm = OversizedPicture::encoded(colours(size), "PPM");
    QTest::newRow("PPM") << rawPpm << size.height() + pixelSteps(pixels) << none;
}

} // namespace

class TestOrvoPicture : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        const auto tooLarge = OrvoPicture::Refusal::TooLarge;
        const auto tooMuchWork = OrvoPicture::Refusal::TooMuchWork;
        QTest::newRow("PNG") << OversizedPicture::png() << "big.png" << tooLarge;
        QTest::newRow("GIF screen of 29 bytes")
            << OversizedPicture::gif() << "screen.gif" << tooLarge;
        QTest::newRow("GIF screen wider than a side may be")
            << OversizedPicture::gif(QSize(OrvoPicture::maxSide + 1, 1)) << "wide.gif" << tooLarge;
        QTest::newRow("PNG in an icon") << OversizedPicture::icon() << "big.ico" << tooLarge;
        QTest::newRow("GIF whose codes ask for more pixels than its frame")
            << OversizedPicture::gifOfRuns() << "runs.gif" << tooMuchWork;
        QTest::newRow("GIF whose graphic control has another length")
            << animated(OversizedPicture::gifOfRuns(QSize(8, 8), 64), 5) << "control.gif"
            << tooMuchWork;
        QTest::newRow("GIF whose codes are wider than the format's")
            << OversizedPicture::gifOfWideCodes() << "wide-codes.gif" << tooMuchWork;
        QTest::newRow("JPEG of more scans than any encoder writes")
            << OversizedPicture::jpeg() << "scans.jpg" << tooMuchWork;
        const QSize largest(4096, 4096);
        const int blocksOfLargest = 4096 * 4096 / 64;
        const int scansBeyond = int(OrvoPicture::maxJpegBlockVisits / blocksOfLargest) + 1;
        QTest::newRow("JPEG whose scans walk more blocks than allowed")
            << OversizedPicture::jpegOfEmptyScans(largest, 1, scansBeyond) << "walks.jpg"
            << tooMuchWork;
        QTest::newRow("JPEG of more blocks than allowed")
            << OversizedPicture::jpegOfEmptyScans(
                   largest, int(OrvoPicture::maxJpegBlocks / blocksOfLargest) + 1, 1)
            << "blocks.jpg" << tooMuchWork;
        QTest::newRow("icon whose entry claims more than the file")
            << OversizedPicture::iconClaiming() << "claims.ico" << tooMuchWork;
        const int pngLength = OversizedPicture::iconClaiming().size() - 6 - 16;
        QTest::newRow("icon whose entry claims one byte more")
            << OversizedPicture::iconClaiming(quint32(pngLength + 1)) << "byte.ico" << tooMuchWork;
        // A cut picture was taken whole, its missing part grey, and an
        // arithmetic-coded JPEG was refused as too much work.
        const auto damaged = OrvoPicture::Refusal::Damaged;
        const QImage picture = colours(QSize(320, 240));
        const QByteArray jpeg = OversizedPicture::encoded(picture, "JPEG");
        QTest::newRow("JPEG cut to a third") << cutToAThird(jpeg) << "third.jpg" << damaged;
        QTest::newRow("progressive JPEG cut to a third")
            << cutToAThird(OversizedPicture::encoded(picture, "JPEG", true)) << "third.jpg"
            << damaged;
        QTest::newRow("JPEG cut in its header") << jpeg.left(100) << "header.jpg" << damaged;
        QTest::newRow("JPEG whose last scan names a component the frame lacks")
            << OversizedPicture::jpegFailingAtItsLastScan(QSize(64, 64), 4, 9) << "failing.jpg"
            << damaged;
        const QByteArray png = OversizedPicture::encoded(picture, "PNG");
        QTest::newRow("PNG cut to a third") << cutToAThird(png) << "third.png" << damaged;
        QTest::newRow("PNG without its end chunk")
            << png.left(png.size() - 12) << "end.png" << damaged;
        QTest::newRow("PNG whose stream lacks its last bytes")
            << OversizedPicture::pngWithoutStreamEnd(picture, 64) << "stream.png" << damaged;
        const QByteArray gif = OversizedPicture::gifOfRuns(QSize(640, 480), 640 * 480);
        QTest::newRow("GIF cut in its codes") << gif.left(gif.size() / 2) << "codes.gif" << damaged;
        QTest::newRow("GIF cut before its frame") << gif.left(20) << "frame.gif" << damaged;
        QTest::newRow("PNG whose stream goes on after its rows")
            << blankPng(QSize(64, 48), 8, 6, false, 1) << "tail.png" << damaged;
        QTest::newRow("PNG whose stream ends before its rows")
            << CraftedPng::png(CraftedPng::header(QSize(64, 48), 8, 0),
                               CraftedPng::deflated(QByteArray(48 * 65 - 1, '\0')))
            << "short.png" << damaged;
        // A PNG whose header alone asks more than a picture may was refused
        // as built unusually; it is too large for its pixels, at 16 bits a
        // channel for that depth.
        const auto tooDeep = OrvoPicture::Refusal::TooDeep;
        QTest::newRow("PNG of 16 bits a channel beyond the pixels allowed")
            << CraftedPng::png(CraftedPng::header(QSize(4096, 2049), 16, 0), QByteArray())
            << "deep.png" << tooDeep;
        // One of 8 bits a channel as large as any picture is taken for its
        // size, whatever its rows ask.
        QTest::newRow("PNG of the largest size with alpha, without its rows")
            << CraftedPng::png(CraftedPng::header(QSize(4096, 4096), 8, 6), QByteArray())
            << "rows.png" << damaged;
        QTest::newRow("PNG of 16 bits a channel whose rows ask more work than a picture may")
            << CraftedPng::png(CraftedPng::header(QSize(2048, 2048), 16, 6), QByteArray())
            << "deep-rows.png" << tooDeep;
        QTest::newRow("JPEG asking more work than a picture may")
            << OversizedPicture::jpegOfEmptyScans(largest, 4, 20) << "work.jpg" << tooMuchWork;
        QTest::newRow("arithmetic-coded JPEG")
            << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 1, 1, true) << "arithmetic.jpg"
            << OrvoPicture::Refusal::Unsupported;
        QTest::newRow("PNG of a row of an unknown filter")
            << CraftedPng::withRowFilter(CraftedPng::header(QSize(64, 48), 8, 6), 20, 5)
            << "filter.png" << damaged;
    }
    void picturesAreRefusedWithTheirReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(OrvoPicture::Refusal, refusal);
        auto found = OrvoPicture::Refusal::None;
        QVERIFY(OrvoPicture::decode(bytes, nullptr, found).isNull());
        QCOMPARE(found, refusal);
        TestFolder folder;
        found = OrvoPicture::Refusal::None;
        QVERIFY(OrvoPicture::decodeFile(folder.write(name, bytes), found).isNull());
        QCOMPARE(found, refusal);
        bool tooLarge = false;
        QVERIFY(OrvoPicture::decode(bytes, nullptr, &tooLarge).isNull());
        QVERIFY(tooLarge);
        QVERIFY(!OrvoPicture::reason(refusal).isEmpty());
        // Shown as small as an icon, it asks the decoder for fewer pixels,
        // and stays refused.
        PictureBudget budget(OrvoPicture::maxPngWork);
        found = OrvoPicture::Refusal::None;
        QVERIFY(OrvoPicture::decodeToShow(bytes, budget, found, QSize(16, 16)).isNull());
        QCOMPARE(found, refusal);
    }

    // A picture that passed the walks and then failed cost nothing, and a
    // JPEG was charged by its pixels, not by the blocks its scans walk. A PNG
    // was charged by its pixels whatever its depth, and nothing for a stream
    // that went on after its rows, which the decoder inflated to its end.
    // The densest data, a JPEG or GIF of noise, cost three to four times the
    // steps charged for them, as their coded bytes and codes were not.
    void workIsChargedBeforeDecodingWhetherItDecodesOrNot_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("work");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        const QByteArray sampled = sampledJpeg();
        QTest::newRow("JPEG sampled 4x1, 4x1, 2x1 in 100 scans")
            << sampled << pixelSteps(OrvoPicture::maxSide) + jpegSteps(sampled)
            << OrvoPicture::Refusal::None;
        const QByteArray failing = failingJpeg();
        QTest::newRow("JPEG failing at its last scan")
            << failing
            << pixelSteps(failingSize.width() * failingSize.height()) + jpegSteps(failing)
            << OrvoPicture::Refusal::Damaged;
        const QSize size(640, 480);
        const qint64 pixels = size.width() * size.height();
        const QByteArray runs = OversizedPicture::gifOfRuns(size, 2 * pixels);
        // Its codes stand for twice the frame's pixels, walked beyond it.
        QTest::newRow("GIF") << runs
                             << pixelSteps(pixels) + 2 * pixels +
                                    OrvoPicture::stepsPerGifPixelBeyond * pixels +
                                    OrvoPicture::stepsPerGifCode * gifFrame(runs).codes +
                                    gifByteSteps(runs)
                             << OrvoPicture::Refusal::None;
        // The decoder makes a picture of the screen and walks every pixel of
        // the frame, which were charged a step each.
        const QSize screen(16, 16);
        const qint64 screenPixels = screen.width() * screen.height();
        const QByteArray beyond = OversizedPicture::gifBeyondScreen(screen, size);
        const GifCodeWalker::Frame frame = gifFrame(beyond);
        QTest::newRow("GIF of a frame larger than its screen")
            << beyond
            << pixelSteps(screenPixels) + frame.pixels +
                   OrvoPicture::stepsPerGifPixelBeyond * (frame.pixels - screenPixels) +
                   OrvoPicture::stepsPerGifCode * frame.codes + gifByteSteps(beyond)
            << OrvoPicture::Refusal::None;
        // Each pixel a code of 9 bits, a clear code before every 254, and
        // the end code.
        const QSize noiseSize(64, 64);
        const qint64 noisePixels = noiseSize.width() * noiseSize.height();
        const qint64 noiseCodes = noisePixels + (noisePixels + 253) / 254 + 1;
        const QByteArray noiseGif = OversizedPicture::gifOfNoise(noiseSize);
        QTest::newRow("GIF of noise")
            << noiseGif
            << pixelSteps(noisePixels) + noisePixels + OrvoPicture::stepsPerGifCode * noiseCodes +
                   gifByteSteps(noiseGif)
            << OrvoPicture::Refusal::None;
        const QImage noise = OversizedPicture::noise(QSize(48, 48));
        for (const bool progressive : {false, true}) {
            const QByteArray dense = OversizedPicture::encoded(noise, "JPEG", progressive, 100);
            QTest::addRow("JPEG of noise at quality 100%s", progressive ? ", progressive" : "")
                << dense << pixelSteps(noise.width() * noise.height()) + jpegSteps(dense)
                << OrvoPicture::Refusal::None;
        }
        const QImage picture = colours(size);
        const QByteArray png = OversizedPicture::encoded(picture, "PNG");
        QTest::newRow("PNG") << png << rowSteps(png) + pngPixelSteps(pixels)
                             << OrvoPicture::Refusal::None;
        const QByteArray alpha =
            OversizedPicture::encoded(picture.convertToFormat(QImage::Format_ARGB32), "PNG");
        QTest::newRow("PNG with alpha")
            << alpha
            << rowSteps(alpha) + OrvoPicture::stepsPerAlphaPixel * pixels + pngPixelSteps(pixels)
            << OrvoPicture::Refusal::None;
        // Decoded with alpha, as the transparency chunk asks, it was charged
        // as without.
        const QByteArray transparent =
            CraftedPng::withChunk(png, CraftedPng::chunk("tRNS", QByteArray("\0\0\0\0\0\0", 6)));
        QTest::newRow("PNG in true colour with transparency")
            << transparent
            << rowSteps(transparent) + OrvoPicture::stepsPerAlphaPixel * pixels +
                   pngPixelSteps(pixels)
            << OrvoPicture::Refusal::None;
        const QByteArray deep = blankPng(size, 16, 2, true);
        QTest::newRow("PNG of 16 bits a channel, interlaced")
            << deep
            << rowSteps(deep) + OrvoPicture::stepsPerDeepPixel * pixels +
                   pngPixelSteps(pixels, true)
            << OrvoPicture::Refusal::None;
        // The rows of a photo do not pack: each of its bytes is walked.
        const QByteArray deepHeader = CraftedPng::header(size, 16, 6);
        const QByteArray deepPhoto = CraftedPng::png(
            deepHeader, CraftedPng::deflated(CraftedPng::rows(deepHeader, 4, true)));
        QTest::newRow("PNG of 16 bits a channel with alpha, of noise")
            << deepPhoto
            << (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerRowByte) *
                       CraftedPng::rowBytes(deepHeader) +
                   (OrvoPicture::stepsPerAlphaPixel + OrvoPicture::stepsPerDeepPixel) * pixels +
                   pngPixelSteps(pixels, true)
            << OrvoPicture::Refusal::None;
        // Refused by the walk, which inflated what the stream holds.
        const QByteArray cut = OversizedPicture::pngWithoutStreamEnd(picture, 64);
        QTest::newRow("PNG whose stream lacks its last bytes")
            << cut << rowSteps(cut, false) << OrvoPicture::Refusal::Damaged;
        // Its compressed bytes after the rows count as symbols too.
        const QByteArray goesOn = blankPng(size, 8, 2, false, 1024 * 1024);
        QTest::newRow("PNG whose stream goes on after its rows")
            << goesOn
            << OrvoPicture::stepsPerCopiedByte * (3 * pixels + size.height() + 1) +
                   (OrvoPicture::stepsPerInflatedByte - OrvoPicture::stepsPerCopiedByte) *
                       qMin(3 * pixels + size.height() + 1,
                            OrvoPicture::symbolsPerPackedByte * CraftedPng::stream(goesOn).size())
            << OrvoPicture::Refusal::Damaged;
        addColourRows();
    }

    void workIsChargedBeforeDecodingWhetherItDecodesOrNot()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, work);
        PictureBudget budget(OrvoPicture::maxWork);
        auto refusal = OrvoPicture::Refusal::BudgetSpent;
        OrvoPicture::decode(bytes, budget, refusal);
        QTEST(refusal, "refusal");
        QCOMPARE(budget.charged(), bytes.size() + pieceSteps(bytes) + work);
    }

    // A photo of 16 bits a channel with alpha as large as an A5 page scanned
    // at 300 dpi was refused as too much work. Charged as the picture of
    // noise above, with rows that do not pack at all (stored blocks of
    // 64 KB), it asks no more than a picture may, also when a logo is made
    // of it.
    void aScannedPageOfSixteenBitsIsWithinWhatAPictureMayAsk()
    {
        const QByteArray header = CraftedPng::header(QSize(1754, 1754), 16, 6);
        const qint64 rowBytes = CraftedPng::rowBytes(header);
        const qint64 pixels = 1754 * 1754;
        const qint64 fileBytes = rowBytes + 5 * (rowBytes / 65535 + 1) + 1024;
        // In data chunks of 8 KB, as libpng writes them, and four others.
        const qint64 chunks = fileBytes / 8192 + 1 + 4;
        const qint64 work =
            fileBytes + OrvoPicture::stepsPerPngChunk * chunks +
            (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerRowByte) * rowBytes +
            (OrvoPicture::stepsPerAlphaPixel + OrvoPicture::stepsPerDeepPixel) * pixels +
            pngPixelSteps(pixels, true);
        QVERIFY2(work <= OrvoPicture::maxWork, qPrintable(QString::number(work)));
    }

    // A PNG of 8 bits a channel with alpha beyond about 2900 x 2900 pixels
    // asked more than a picture may, and was refused as too large (a
    // drawing of 3000 x 3000 pixels exported by a vector program), where
    // the same picture in a palette, in RGB, as GIF or JPEG was taken. The
    // costliest of the largest size, noise with alpha under the filter
    // Paeth, interlaced, with the largest colour profile handed over and its
    // colours converted, now asks no more than such a PNG may.
    void theCostliestPngOfEightBitsIsWithinWhatItMayAsk()
    {
        const QByteArray header = CraftedPng::header(QSize(4096, 4096), 8, 6, true);
        const qint64 rowBytes = CraftedPng::rowBytes(header);
        const qint64 pixels = 4096 * 4096;
        const qint64 profile = OrvoPicture::maxProfileBytes;
        // Noise stored as it is, in data chunks of 8 KB, and four others.
        const qint64 fileBytes = rowBytes + 5 * (rowBytes / 65535 + 1) + profile + 1024;
        const qint64 chunks = fileBytes / 8192 + 1 + 4;
        const qint64 work =
            fileBytes + OrvoPicture::stepsPerPngChunk * chunks +
            (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerRowByte) * rowBytes +
            OrvoPicture::stepsPerAlphaPixel * pixels + pngPixelSteps(pixels) +
            freshSteps(pixels, 4, 2) +
            (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerProfileByte) * profile +
            OrvoPicture::stepsPerColourTransform +
            OrvoPicture::stepsPerConvertedPixel * OrvoPicture::maxEncodedPixels;
        QVERIFY2(work <= OrvoPicture::maxPngWork, qPrintable(QString::number(work)));
    }

    void buffersBeyondWhatTheAllocatorReusesAreCharged_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("colourType");
        QTest::addColumn<int>("buffers");
        QTest::newRow("2048 x 2048, alpha, reused") << 2048 << 6 << 0;
        QTest::newRow("4096 x 4096, decoded") << 4096 << 2 << 1;
        QTest::newRow("4096 x 4096, alpha, decoded and premultiplied") << 4096 << 6 << 2;
    }

    // Flat PNGs of 4096 x 4096 pixels with alpha, made logos by an import's
    // workers, took half again as long a pixel as those of 1500 x 1500
    // pixels and ran past their file's bound: the buffers they are decoded
    // and scaled in come fresh from the system for every picture.
    void buffersBeyondWhatTheAllocatorReusesAreCharged()
    {
        QFETCH(int, side);
        QFETCH(int, colourType);
        QFETCH(int, buffers);
        const QByteArray png = blankPng(QSize(side, side), 8, colourType, false);
        const qint64 pixels = qint64(side) * side;
        const qint64 alpha = colourType == 6 ? OrvoPicture::stepsPerAlphaPixel * pixels : 0;
        PictureBudget budget(OrvoPicture::maxPngWork);
        auto refusal = OrvoPicture::Refusal::BudgetSpent;
        QVERIFY(!OrvoPicture::decode(png, budget, refusal).isNull());
        QCOMPARE(budget.charged(), png.size() + pieceSteps(png) + rowSteps(png) + alpha +
                                       pngPixelSteps(pixels) + freshSteps(pixels, 4, buffers));
        QVERIFY(buffers == 0 || freshSteps(pixels, 4, buffers) > 0);
    }

    void aDrawingWithAlphaIsTakenAsInOtherColours()
    {
        const QSize size(3000, 3000);
        const QByteArray png = OversizedPicture::encoded(
            ClubLogoPictures::drawing(1, size, QImage::Format_ARGB32), "PNG");
        auto refusal = OrvoPicture::Refusal::None;
        QCOMPARE(OrvoPicture::decode(png, nullptr, refusal).size(), size);
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
    }

    // Rows of 16 bits a channel took as much as any others, whether
    // interlaced or not, though they cost the decoder and the scaling twice
    // the memory and more work.
    void deepInterlacedPngsAreChargedMoreThanPlainOnes()
    {
        const QSize size(256, 256);
        const QByteArray deep = blankPng(size, 16, 6, true);
        const QByteArray plain = blankPng(size, 8, 6, false);
        auto refusal = OrvoPicture::Refusal::BudgetSpent;
        PictureBudget forDeep(OrvoPicture::maxWork);
        const qint64 deepWork = charged(deep, forDeep, refusal) - deep.size();
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        PictureBudget forPlain(OrvoPicture::maxWork);
        const qint64 plainWork = charged(plain, forPlain, refusal) - plain.size();
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        QVERIFY2(deepWork > plainWork + OrvoPicture::stepsPerDeepPixel * 256 * 256,
                 qPrintable(QStringLiteral("%1 %2").arg(deepWork).arg(plainWork)));
    }

    // The rows of a picture that asks more work than one may, or than the
    // budget has left however well they pack, are not inflated: only the
    // file's bytes and chunks are walked, of one its header refuses only the
    // header's chunk.
    void rowsAskingTooMuchAreNotInflated_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        QTest::addColumn<int>("chunks");
        QTest::newRow("more than a picture may") << QSize(2048, 2048) << 16 << OrvoPicture::maxWork
                                                 << OrvoPicture::Refusal::TooDeep << 1;
        // Its pixels alone ask 34 M steps.
        QTest::newRow("more than the budget has left")
            << QSize(1024, 1024) << 8 << qint64(30 * 1000 * 1000)
            << OrvoPicture::Refusal::BudgetSpent << 3;
    }
    void rowsAskingTooMuchAreNotInflated()
    {
        QFETCH(QSize, size);
        QFETCH(int, depth);
        QFETCH(qint64, left);
        // Far fewer rows in its stream than its header asks for.
        const QByteArray header = CraftedPng::header(size, depth, 6);
        const QByteArray png =
            CraftedPng::png(header, CraftedPng::deflated(QByteArray(), 64 * 1024));
        PictureBudget budget(left);
        auto refusal = OrvoPicture::Refusal::None;
        QFETCH(int, chunks);
        QCOMPARE(charged(png, budget, refusal),
                 png.size() + OrvoPicture::stepsPerPngChunk * chunks);
        QTEST(refusal, "refusal");
    }

    // A picture whose work passed what was left spent the budget: every
    // later picture, however small, was refused. Now only its walk is
    // charged.
    void aPictureThatDoesNotFitLeavesWhatIsLeftToSmallerOnes()
    {
        const QByteArray failing = failingJpeg();
        const QByteArray small = smallPng();
        const qint64 work = chargedAlone(failing);
        PictureBudget budget(2 * work + work / 2);
        const auto damaged = OrvoPicture::Refusal::Damaged;
        const auto none = OrvoPicture::Refusal::None;
        QCOMPARE(refusalsOf({failing, failing, failing, small, small}, budget),
                 (QList<OrvoPicture::Refusal>{damaged, damaged, OrvoPicture::Refusal::BudgetSpent,
                                              none, none}));
        QCOMPARE(budget.charged(),
                 2 * work + failing.size() + pieceSteps(failing) + 2 * chargedAlone(small));
        QVERIFY(!budget.isSpent());
    }

    // The budget is spent once what was charged reaches its total, by work
    // ahead or walked; no picture is read after it, nor its walk charged.
    void aSpentBudgetReadsNoMore_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QList<OrvoPicture::Refusal>>("refusals");
        const QByteArray failing = failingJpeg();
        const auto damaged = OrvoPicture::Refusal::Damaged;
        const auto spent = OrvoPicture::Refusal::BudgetSpent;
        QTest::newRow("the work of two pictures")
            << 2 * chargedAlone(failing)
            << QList<OrvoPicture::Refusal>{damaged, damaged, spent, spent};
        QTest::newRow("the walk of one picture")
            << failing.size() + pieceSteps(failing)
            << QList<OrvoPicture::Refusal>{spent, spent, spent, spent};
    }
    void aSpentBudgetReadsNoMore()
    {
        QFETCH(qint64, total);
        const QByteArray failing = failingJpeg();
        const QByteArray small = smallPng();
        PictureBudget budget(total);
        QTEST(refusalsOf({failing, failing, failing, small}, budget), "refusals");
        QCOMPARE(budget.charged(), total);
        QVERIFY(budget.isSpent());
        QCOMPARE(budget.left(), 0);
    }

    // Every picture was charged the encoding of the logo made of it, also
    // one only shown.
    void aPictureOnlyShownIsChargedNoEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("encodedPixels");
        QTest::newRow("PNG smaller than a logo") << smallPng() << qint64(40 * 30);
        QTest::newRow("PNG larger than a logo")
            << OversizedPicture::encoded(colours(QSize(640, 480)), "PNG")
            << OrvoPicture::maxEncodedPixels;
        QTest::newRow("JPEG") << sampledJpeg() << qint64(OrvoPicture::maxSide);
        QTest::newRow("GIF") << OversizedPicture::gifOfRuns(QSize(64, 48), 64 * 48)
                             << qint64(64 * 48);
        QTest::newRow("PNG refused by its walk")
            << OversizedPicture::pngWithoutStreamEnd(colours(QSize(64, 48)), 64) << qint64(0);
    }
    void aPictureOnlyShownIsChargedNoEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, encodedPixels);
        QCOMPARE(chargedAlone(bytes) - chargedAlone(bytes, OrvoPicture::Use::Show),
                 OrvoPicture::stepsPerEncodedPixel * encodedPixels);
    }

    // A phone's photo in a listing's row was decoded at its own size, 12 M
    // pixels for a logo of 300 x 225. Only shown, a JPEG is decoded at the
    // smallest of libjpeg's scales that still covers it fitted, charged the
    // pixels of that scale; its blocks and coded bytes are walked and charged
    // in full. What it shows stays where it was.
    void aJpegOnlyShownIsDecodedAtTheScaleItIsShownAt_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shownIn");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("a photo for a logo")
            << QSize(1600, 1200) << QSize(300, 300) << QSize(400, 300);
        QTest::newRow("a photo for an icon")
            << QSize(1600, 1200) << QSize(32, 32) << QSize(200, 150);
        QTest::newRow("sides of no whole part")
            << QSize(1203, 805) << QSize(300, 300) << QSize(300, 201);
        QTest::newRow("a tall picture") << QSize(400, 1700) << QSize(300, 300) << QSize(100, 425);
        QTest::newRow("less than twice as large")
            << QSize(500, 375) << QSize(300, 300) << QSize(500, 375);
        QTest::newRow("smaller than shown")
            << QSize(280, 210) << QSize(300, 300) << QSize(280, 210);
    }
    void aJpegOnlyShownIsDecodedAtTheScaleItIsShownAt()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shownIn);
        QFETCH(QSize, decoded);
        QImage halves(size, QImage::Format_RGB32);
        halves.fill(Qt::red);
        QPainter(&halves).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::blue);
        const QByteArray jpeg = OversizedPicture::encoded(halves, "JPEG");
        PictureBudget budget(OrvoPicture::maxWork);
        auto refusal = OrvoPicture::Refusal::None;
        const QImage shown = OrvoPicture::decodeToShow(jpeg, budget, refusal, shownIn);
        QCOMPARE(shown.size(), decoded);
        const qint64 pixelsLess =
            qint64(size.width()) * size.height() - qint64(decoded.width()) * decoded.height();
        QCOMPARE(budget.charged(), chargedAlone(jpeg, OrvoPicture::Use::Show) -
                                       OrvoPicture::stepsPerPixel * pixelsLess);
        const QColor left = shown.pixelColor(shown.width() / 4, shown.height() / 2);
        const QColor right = shown.pixelColor(shown.width() * 3 / 4, shown.height() / 2);
        QVERIFY2(left.blue() > 230 && left.red() < 25, qPrintable(left.name()));
        QVERIFY2(right.red() > 230 && right.blue() < 25, qPrintable(right.name()));
    }

    // The extensions of a GIF were charged a step a byte, as its file's
    // bytes, but cost the decoder and the walk 3 to 35 times that: each
    // extension, each sub-block of one byte, each application's name. What
    // follows the frame the toolkit's reader scans block by block.
    void gifExtensionsAreChargedByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("extension");
        QTest::addColumn<bool>("afterFrame");
        const QByteArray comment("!\xfe\1a\1b\1c\1d\0", 11);
        QTest::newRow("empty comment") << QByteArray("!\xfe\0", 3) << false;
        QTest::newRow("comment of four blocks of a byte") << comment << false;
        QTest::newRow("graphic control") << QByteArray("!\xf9\4\0\0\0\0\0", 8) << false;
        QTest::newRow("application of a block of a byte")
            << QByteArray("!\xff\x0bXMP DataXMP\1x\0", 17) << false;
        QTest::newRow("comment of four blocks of a byte after the frame") << comment << true;
    }
    // The toolkit's reader scans a GIF's bytes for the frames' sizes before
    // it decodes, and reads extensions byte by byte: each byte of the file is
    // charged as walked and as read, wherever it stands.
    void gifExtensionsAreChargedByTheirBytes()
    {
        QFETCH(QByteArray, extension);
        QFETCH(bool, afterFrame);
        const QByteArray gif = OversizedPicture::gifOfRuns(QSize(8, 8), 64);
        const int count = 1000;
        const int frameStart = 13;
        const int trailer = 1;
        const QByteArray extended = QByteArray(gif).insert(
            afterFrame ? gif.size() - trailer : frameStart, extension.repeated(count));
        const qint64 bytes = extended.size() - gif.size();
        QCOMPARE(chargedAlone(extended) - chargedAlone(gif),
                 (1 + OrvoPicture::stepsPerGifByte) * bytes);
    }

    // A file of 93 MB whose header asked too many pixels was read whole (and
    // copied without its text) before its header refused it: 2 s of a
    // frozen window.
    void picturesRefusedByTheirHeaderAreReadNoFurther_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        QTest::newRow("4000 x 4000 pixels at 16 bits a channel")
            << CraftedPng::header(QSize(4000, 4000), 16, 2) << OrvoPicture::Refusal::TooDeep;
        QTest::newRow("2048 x 2048 pixels at 16 bits a channel, rows asking too much work")
            << CraftedPng::header(QSize(2048, 2048), 16, 6) << OrvoPicture::Refusal::TooDeep;
        QTest::newRow("20000 x 100 pixels")
            << CraftedPng::header(QSize(20000, 100), 8, 0) << OrvoPicture::Refusal::TooLarge;
    }
    void picturesRefusedByTheirHeaderAreReadNoFurther()
    {
        QFETCH(QByteArray, header);
        TestFolder folder;
        const QString path = folder.filePath("scan.png");
        QVERIFY(OversizedPicture::writeLargePng(path, header, 93 * 1000 * 1000));
        for (const auto use : {OrvoPicture::Use::MakeLogo, OrvoPicture::Use::Show}) {
            const qint64 bytesRead = PictureBytes::bytesReadRun();
            const int reads = OrvoPicture::toolkitReadsRun();
            auto refusal = OrvoPicture::Refusal::None;
            QVERIFY(OrvoPicture::decodeFile(path, refusal, use).isNull());
            QTEST(refusal, "refusal");
            QVERIFY(PictureBytes::bytesReadRun() - bytesRead <= 64 * 1024);
            QCOMPARE(OrvoPicture::toolkitReadsRun(), reads);
        }
    }

    // A JPEG whose walk left something out was copied whole, after the
    // file had been read whole once more, before its work refused it: a
    // refused file of 400 MB took 818 MB. It is walked once, and read once
    // more for the copy only when it may be taken.
    void jpegsAreCopiedOnlyWhenTheyMayBeTaken_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        const auto commented = [](const QByteArray& jpeg) {
            return withSegment(jpeg, '\xfe', QByteArray(4000, 'c'));
        };
        QTest::newRow("scans asking too much work")
            << commented(OversizedPicture::jpegOfEmptyScans(QSize(4096, 4096), 4, 20))
            << OrvoPicture::Refusal::TooMuchWork;
        QTest::newRow("frame beyond the sides allowed")
            << commented(OversizedPicture::jpegOfEmptyScans(QSize(20000, 8), 1, 1))
            << OrvoPicture::Refusal::TooLarge;
        QTest::newRow("arithmetic-coded")
            << commented(OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 1, 1, true))
            << OrvoPicture::Refusal::Unsupported;
        QTest::newRow("taken") << commented(
                                      OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG"))
                               << OrvoPicture::Refusal::None;
    }
    void jpegsAreCopiedOnlyWhenTheyMayBeTaken()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(OrvoPicture::Refusal, refusal);
        TestFolder folder;
        const QString path = folder.write("logo.jpg", jpeg);
        const qint64 bytesRead = PictureBytes::bytesReadRun();
        auto found = OrvoPicture::Refusal::None;
        const QImage picture = OrvoPicture::decodeFile(path, found);
        QCOMPARE(found, refusal);
        QCOMPARE(picture.isNull(), refusal != OrvoPicture::Refusal::None);
        QCOMPARE(PictureBytes::bytesReadRun() - bytesRead,
                 jpeg.size() * (picture.isNull() ? 1 : 2));
    }

    // A PNG whose chunk declared more than the file held was handed to the
    // toolkit's reader, which reserved and cleared what the chunk declared.
    void pngsCutInAChunkAreRefusedBeforeTheToolkitReadsThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const char* type : {"iTXt", "tEXt", "zTXt", "sPLT"}) {
            for (const quint32 length : {0x7fffffffu, 256u << 20})
                QTest::addRow("%s declaring %u bytes", type, length)
                    << declaringBeyondItsEnd(type, length);
        }
    }
    void pngsCutInAChunkAreRefusedBeforeTheToolkitReadsThem()
    {
        QFETCH(QByteArray, bytes);
        using Refusal = OrvoPicture::Refusal;
        TestFolder folder;
        const QString path = folder.write("cut.png", bytes);
        const QByteArray icon = OversizedPicture::icon(bytes);
        PictureBudget budget(OrvoPicture::maxWork);
        const std::function<QImage(Refusal&)> decodings[] = {
            [&](Refusal& refusal) { return OrvoPicture::decode(bytes, nullptr, refusal); },
            [&](Refusal& refusal) { return OrvoPicture::decode(bytes, budget, refusal); },
            [&](Refusal& refusal) {
                return OrvoPicture::decode(bytes, budget, refusal, OrvoPicture::Use::Show);
            },
            [&](Refusal& refusal) { return OrvoPicture::decodeFile(path, refusal); },
            [&](Refusal& refusal) { return OrvoPicture::decode(icon, nullptr, refusal); },
            [&](Refusal& refusal) { return OrvoPicture::decode(icon, budget, refusal); }};
        const int reads = OrvoPicture::toolkitReadsRun();
        for (const auto& decoding : decodings) {
            auto refusal = Refusal::None;
            QVERIFY(decoding(refusal).isNull());
            QCOMPARE(refusal, Refusal::Damaged);
        }
        bool tooLarge = false;
        QVERIFY(OrvoPicture::decode(bytes, nullptr, &tooLarge).isNull() && tooLarge);
        tooLarge = false;
        QVERIFY(OrvoPicture::decodeFile(path, &tooLarge).isNull() && tooLarge);
        QCOMPARE(OrvoPicture::toolkitReadsRun(), reads);
    }

    // The sides of a header were multiplied in a signed product, which
    // overflowed for sides beyond 2^31.
    void headersOfExtremeSidesAreRefusedAsTooLarge_data()
    {
        QTest::addColumn<quint32>("side");
        QTest::addColumn<int>("depth");
        QTest::addColumn<quint64>("pixels");
        for (const int depth : {8, 16}) {
            QTest::addRow("sides of 2^31 - 1, %d bits", depth)
                << 0x7fffffffu << depth << Q_UINT64_C(0x3fffffff00000001);
            QTest::addRow("sides of 2^32 - 1, %d bits", depth)
                << 0xffffffffu << depth << Q_UINT64_C(0xfffffffe00000001);
        }
    }
    void headersOfExtremeSidesAreRefusedAsTooLarge()
    {
        QFETCH(quint32, side);
        QFETCH(int, depth);
        // The side as an int of the same bits, which the header writes back.
        const QByteArray header = CraftedPng::header(QSize(int(side), int(side)), depth, 0);
        QTEST(PngHeader(header).pixels(), "pixels");
        const QByteArray png = CraftedPng::png(header, QByteArray());
        auto refusal = OrvoPicture::Refusal::None;
        QVERIFY(OrvoPicture::decode(png, nullptr, refusal).isNull());
        QCOMPARE(refusal, OrvoPicture::Refusal::TooLarge);
        PictureBudget budget(OrvoPicture::maxWork);
        QVERIFY(OrvoPicture::decode(png, budget, refusal).isNull());
        QCOMPARE(refusal, OrvoPicture::Refusal::TooLarge);
    }

    // A PNG refused as too large (such as one of 2900 x 2900 pixels with
    // alpha) was not told what is taken. The text of a picture too large
    // names the largest size taken, that of one too deep the largest at 16
    // bits a channel in true colour without and with alpha: a flat picture of
    // that side is taken, a header of a pixel more a side refused so.
    void tooLargeNamesTheLargestSizeTaken_data()
    {
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("colourType");
        QTest::addColumn<QString>("named");
        QTest::newRow("any picture")
            << OrvoPicture::Refusal::TooLarge << 8 << 6 << "Bilder bis (\\d+) x \\1 ";
        QTest::newRow("true colour at 16 bits")
            << OrvoPicture::Refusal::TooDeep << 16 << 2 << "in Echtfarben bis (\\d+) x \\1 ";
        QTest::newRow("true colour with alpha at 16 bits")
            << OrvoPicture::Refusal::TooDeep << 16 << 6 << "mit Transparenz bis (\\d+) x \\1 ";
    }
    void tooLargeNamesTheLargestSizeTaken()
    {
        QFETCH(OrvoPicture::Refusal, refusal);
        QFETCH(int, depth);
        QFETCH(int, colourType);
        QFETCH(QString, named);
        const QString why = OrvoPicture::reason(refusal);
        const QRegularExpressionMatch match = QRegularExpression(named).match(why);
        QVERIFY2(match.hasMatch(), qPrintable(why));
        const int side = match.captured(1).toInt();
        const QByteArray header = CraftedPng::header(QSize(side, side), depth, colourType);
        const QByteArray taken = CraftedPng::png(
            header, CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header)));
        auto found = OrvoPicture::Refusal::None;
        QCOMPARE(OrvoPicture::decode(taken, nullptr, found).size(), QSize(side, side));
        const QByteArray larger =
            CraftedPng::png(CraftedPng::header(QSize(side + 1, side + 1), depth, colourType), {});
        QVERIFY(OrvoPicture::decode(larger, nullptr, found).isNull());
        QCOMPARE(found, refusal);
    }

    void gifNamedAsSuchIsMeasuredByItsScreen()
    {
        QByteArray bytes = OversizedPicture::gif();
        bytes.replace(0, 6, "NO GIF");
        QVERIFY(OrvoPicture::decode(bytes, "GIF").isNull());
    }

    void picturesWithinTheLimitsAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("GIF screen") << OversizedPicture::gif(QSize(10, 6)) << QSize(10, 6);
        QTest::newRow("GIF without screen") << OversizedPicture::gif(QSize(0, 0)) << QSize(1, 1);
        const QByteArray runs = OversizedPicture::gifOfRuns(QSize(64, 48), 64 * 48);
        QTest::newRow("GIF of runs") << runs << QSize(64, 48);
        QTest::newRow("GIF of an animation") << animated(runs) << QSize(64, 48);
        QTest::newRow("GIF with a byte after its end code")
            << OversizedPicture::gifOfRuns(QSize(64, 48), 64 * 48, 1) << QSize(64, 48);
        QTest::newRow("GIF with a block of bytes after its end code")
            << OversizedPicture::gifOfRuns(QSize(8, 8), 64, 200) << QSize(8, 8);
        QImage small(4, 3, QImage::Format_RGB32);
        small.fill(Qt::red);
        QTest::newRow("PNG in an icon")
            << OversizedPicture::icon(OversizedPicture::encoded(small, "PNG")) << QSize(4, 3);
        QTest::newRow("icon") << OversizedPicture::encoded(colours(QSize(16, 16)), "ICO")
                              << QSize(16, 16);
        QTest::newRow("baseline JPEG")
            << OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG") << QSize(40, 30);
        const QByteArray progressive =
            OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG", true);
        QTest::newRow("progressive JPEG") << progressive << QSize(40, 30);
        QTest::newRow("JPEG with starts of scan in a comment")
            << withMarkersInComment(progressive) << QSize(40, 30);
        QTest::newRow("JPEG of as many scans as allowed")
            << OversizedPicture::jpeg(OrvoPicture::maxScans) << QSize(64, 64);
        QTest::newRow("JPEG of many empty scans of a small picture")
            << OversizedPicture::jpegOfEmptyScans(QSize(64, 64), 3, OrvoPicture::maxScans)
            << QSize(64, 64);
        const QByteArray png = OversizedPicture::encoded(colours(QSize(40, 30)), "PNG");
        QTest::newRow("PNG with bytes after its end chunk")
            << png + QByteArray(100, 'x') << QSize(40, 30);
        QTest::newRow("PNG whose end chunk lacks its checksum")
            << png.left(png.size() - 4) << QSize(40, 30);
        QTest::newRow("PNG with bytes after its stream's end")
            << CraftedPng::withStream(png, CraftedPng::stream(png) + QByteArray(4, '\0'))
            << QSize(40, 30);
        QTest::newRow("PNG of 16 bits a channel with alpha, interlaced")
            << blankPng(QSize(37, 29), 16, 6, true) << QSize(37, 29);
        QTest::newRow("JPEG with bytes after its end of image")
            << progressive + QByteArray(100, '\0') << QSize(40, 30);
        QTest::newRow("GIF without its trailer") << runs.left(runs.size() - 1) << QSize(64, 48);
        QTest::newRow("GIF ending at its end code") << runs.left(runs.size() - 2) << QSize(64, 48);
        QTest::newRow("JPEG sampled 4x1, 4x1, 2x1 in 100 scans")
            << sampledJpeg() << QSize(1, OrvoPicture::maxSide);
        QTest::newRow("PNG of 16 MB of packed text")
            << OversizedPicture::pngOfText(4, 4 * 1024 * 1024) << QSize(1, 1);
        QTest::newRow("PNG of 16 MB of packed text in an icon")
            << OversizedPicture::icon(OversizedPicture::pngOfText(4, 4 * 1024 * 1024))
            << QSize(1, 1);
        // Plain, packed and international.
        QImage titled = colours(QSize(40, 30));
        titled.setText(QStringLiteral("Title"), QStringLiteral("RV Nord"));
        titled.setText(QStringLiteral("Description"), QString(200, 'd'));
        titled.setText(QStringLiteral("Author"), QStringLiteral("RV Żory"));
        QTest::newRow("PNG with texts")
            << OversizedPicture::encoded(titled, "PNG") << QSize(40, 30);
    }
    void picturesWithinTheLimitsAreDecoded()
    {
        QFETCH(QByteArray, bytes);
        const int reads = OrvoPicture::toolkitReadsRun();
        bool tooLarge = true;
        QTEST(OrvoPicture::decode(bytes, nullptr, &tooLarge).size(), "size");
        QVERIFY(!tooLarge);
        auto refusal = OrvoPicture::Refusal::Damaged;
        QTEST(OrvoPicture::decode(bytes, nullptr, refusal).size(), "size");
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        QVERIFY(OrvoPicture::toolkitReadsRun() > reads);
    }

    void jpegWorkIsCountedInBlocksOfEachScan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("blocks");
        QTest::addColumn<qint64>("blockVisits");
        const qint64 small = 8 * 6;
        QTest::newRow("one scan of three components")
            << OversizedPicture::jpegOfEmptyScans(QSize(64, 48), 3, 1) << 3 * small << 3 * small;
        QTest::newRow("refinements of one component each")
            << OversizedPicture::jpegOfEmptyScans(QSize(64, 48), 3, 4) << 3 * small
            << 3 * small + 3 * small;
        // The writer samples colour at half resolution: units of 16 x 16
        // pixels, each of four blocks of brightness and one of each colour.
        QTest::newRow("each scan component as the largest")
            << OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG") << qint64(3 * 2 * 6)
            << qint64(3 * 3 * 2 * 4);
        QTest::newRow("blocks rounded up")
            << OversizedPicture::jpegOfEmptyScans(QSize(9, 1), 1, 2) << qint64(2) << qint64(4);
        // Ten blocks for every eight pixels, each scan of all three
        // components counted as the largest.
        const qint64 rowsOfBlocks = OrvoPicture::maxSide / 8;
        QTest::newRow("sampled 4x1, 4x1, 2x1 in 100 scans")
            << sampledJpeg() << 10 * rowsOfBlocks << OrvoPicture::maxScans * 3 * 4 * rowsOfBlocks;
        const qint64 largest = 4096 * 4096 / 64;
        QTest::newRow("as many visits as allowed")
            << OversizedPicture::jpegOfEmptyScans(QSize(4096, 4096), 1,
                                                  int(OrvoPicture::maxJpegBlockVisits / largest))
            << largest << OrvoPicture::maxJpegBlockVisits;
    }
    void jpegWorkIsCountedInBlocksOfEachScan()
    {
        QFETCH(QByteArray, bytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const JpegMarkerWalker::Work work =
            JpegMarkerWalker::work(buffer, OrvoPicture::maxScans, OrvoPicture::maxProfileBytes);
        QTEST(work.blocks, "blocks");
        QTEST(work.blockVisits, "blockVisits");
    }

    // The decoder was given every chunk and segment: libpng unpacked each
    // packed text and Qt simplified it, Qt kept every comment of a JPEG, and
    // libpng unpacked a colour profile of up to 8 MB. Now it is given only
    // what the picture needs, and shows the same pixels.
    void onlyWhatAPictureNeedsIsHandedToTheDecoder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("handed");
        const QByteArray plain = pngWith(QByteArray());
        const QByteArray packedText = CraftedPng::chunk(
            "zTXt", QByteArray("Comment\0\0", 9) + CraftedPng::deflated(QByteArray(), 4 << 20));
        QTest::newRow("PNG of 4 MB of packed text") << pngWith(packedText) << plain;
        QTest::newRow("PNG of international text")
            << pngWith(CraftedPng::chunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) +
                                                     CraftedPng::deflated(QByteArray(), 1000)))
            << plain;
        QTest::newRow("PNG of packed text in an icon")
            << OversizedPicture::icon(pngWith(packedText)) << plain;
        QTest::newRow("PNG of plain text, a suggested palette and a private chunk")
            << pngWith(CraftedPng::chunk("tEXt", QByteArray("Title\0RV Nord", 13)) +
                       CraftedPng::chunk("sPLT", QByteArray("p\0\x08\x01\x02\x03\x04\0\x01", 10)) +
                       CraftedPng::chunk("prIv", QByteArray(100, 'p')))
            << plain;
        const QByteArray srgb = QColorSpace(QColorSpace::SRgb).iccProfile();
        const QByteArray colourChunks = CraftedPng::chunk("gAMA", QByteArray("\0\0\xb1\x8f", 4)) +
                                        CraftedPng::chunk("cHRM", QByteArray(32, '\1')) +
                                        CraftedPng::chunk("sRGB", QByteArray(1, '\0')) +
                                        CraftedPng::profileChunk(srgb) +
                                        CraftedPng::chunk("tRNS", QByteArray(6, '\0'));
        const QByteArray coloured = pngWith(colourChunks);
        QTest::newRow("PNG of gamma, colours, a profile and transparency") << coloured << coloured;
        QTest::newRow("PNG of a second profile")
            << pngWith(colourChunks + CraftedPng::profileChunk(srgb)) << coloured;
        // libpng passes over each with a warning, which took 400 ns a chunk.
        QTest::newRow("PNG of its side chunks twice")
            << pngWith(colourChunks + colourChunks) << coloured;
        const int endChunkSize = 12;
        QTest::newRow("PNG of side chunks after its data")
            << QByteArray(coloured).insert(coloured.size() - endChunkSize, colourChunks)
            << coloured;
        QTest::newRow("PNG of a profile beyond the limit")
            << pngWith(CraftedPng::profileChunk(srgb, OrvoPicture::maxProfileBytes)) << plain;
        const QByteArray jpeg = OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG");
        QByteArray comments = jpeg;
        for (int i = 0; i < 63; ++i)
            comments = withSegment(comments, '\xfe', QByteArray(65533, 'c'));
        QTest::newRow("JPEG of 63 comments of 64 KB") << comments << jpeg;
        QTest::newRow("JPEG of application segments")
            << withSegment(withSegment(withSegment(jpeg, '\xe1', "Exif\0\0" + QByteArray(100, 'e')),
                                       '\xe2', "FPXR" + QByteArray(100, 'f')),
                           '\xed', "Photoshop 3.0" + QByteArray(100, 'p'))
            << jpeg;
        const QByteArray adobeAndProfile =
            withSegment(withSegment(jpeg, '\xee', QByteArray("Adobe\0\x64\0\0\0\0\1", 12)), '\xe2',
                        profilePart(srgb));
        QTest::newRow("JPEG of Adobe's segment and a profile")
            << adobeAndProfile << adobeAndProfile;
        const QByteArray part(60000, 'i');
        QByteArray beyond = jpeg;
        for (int number = 3; number >= 1; --number)
            beyond = withSegment(beyond, '\xe2', OversizedPicture::profilePart(number, 3, part));
        QTest::newRow("JPEG of a profile beyond the limit") << beyond << jpeg;
    }
    void onlyWhatAPictureNeedsIsHandedToTheDecoder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, handed);
        const qint64 before = OrvoPicture::toolkitBytesRun();
        auto refusal = OrvoPicture::Refusal::Damaged;
        const QImage picture = OrvoPicture::decode(bytes, nullptr, refusal);
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        QCOMPARE(OrvoPicture::toolkitBytesRun() - before, qint64(handed.size()));
        QCOMPARE(picture, OrvoPicture::decode(handed));
    }

    // A PNG's profile was unpacked and parsed at any size the decoder took.
    void aProfileBeyondTheLimitLeavesThePictureInSrgb_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("kept");
        const int size = QColorSpace(QColorSpace::DisplayP3).iccProfile().size();
        const int limit = int(OrvoPicture::maxProfileBytes);
        QTest::newRow("as it is") << 0 << true;
        QTest::newRow("at the limit") << limit - size << true;
        QTest::newRow("a byte beyond") << limit - size + 1 << false;
        QTest::newRow("8 MB") << 8 * 1000 * 1000 - size << false;
    }
    void aProfileBeyondTheLimitLeavesThePictureInSrgb()
    {
        QFETCH(int, padding);
        QFETCH(bool, kept);
        const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        auto refusal = OrvoPicture::Refusal::Damaged;
        const QImage picture =
            OrvoPicture::decode(pngWith(CraftedPng::profileChunk(p3, padding)), nullptr, refusal);
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        QCOMPARE(picture, OrvoPicture::decode(pngWith(QByteArray())));
        QCOMPARE(picture.colorSpace() == QColorSpace(QColorSpace::DisplayP3), kept);
    }

    // A profile of parts without data, or of parts that make no profile, was
    // handed to the decoder, which keeps every part in a list it walks to
    // its end before each append: 40,000 empty parts took seconds, 245,000
    // minutes. Only parts that make one profile are handed over now; others
    // are left out, all of them, and the picture shown as sRGB.
    void aProfileIsHandedOverOnlyWhenItsPartsMakeOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("one part") << jpegOfProfileParts({{1, 1}}) << true;
        QTest::newRow("three parts") << jpegOfProfileParts({{1, 3}, {2, 3}, {3, 3}}) << true;
        QTest::newRow("a part missing") << jpegOfProfileParts({{1, 3}, {3, 3}}) << false;
        QTest::newRow("a number twice")
            << jpegOfProfileParts({{1, 3}, {2, 3}, {2, 3}, {3, 3}}) << false;
        QTest::newRow("numbered from 0") << jpegOfProfileParts({{0, 2}, {1, 2}}) << false;
        QTest::newRow("a number beyond the count") << jpegOfProfileParts({{1, 2}, {3, 2}}) << false;
        QTest::newRow("parts stating other counts")
            << jpegOfProfileParts({{1, 2}, {2, 3}}) << false;
        QTest::newRow("a count of 0") << jpegOfProfileParts({{1, 0}}) << false;
        QTest::newRow("a part without data")
            << OversizedPicture::jpegWithSegments(jpegOfProfileParts({{1, 2}}), '\xe2',
                                                  OversizedPicture::profilePart(2, 2))
            << false;
        QTest::newRow("300 parts without data")
            << OversizedPicture::jpegWithSegments(jpegOfProfileParts({{1, 1}}), '\xe2',
                                                  OversizedPicture::profilePart(1, 1), 300)
            << false;
    }
    void aProfileIsHandedOverOnlyWhenItsPartsMakeOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        const QByteArray plain = OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG");
        const qint64 before = OrvoPicture::toolkitBytesRun();
        auto refusal = OrvoPicture::Refusal::Damaged;
        const QImage picture = OrvoPicture::decode(bytes, nullptr, refusal);
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
        QCOMPARE(OrvoPicture::toolkitBytesRun() - before, qint64((kept ? bytes : plain).size()));
        QCOMPARE(picture.colorSpace() == QColorSpace(QColorSpace::DisplayP3), kept);
        QCOMPARE(jpegWork(bytes).profileBytes > 0, kept);
    }

    // A great many small pieces cost the walks and the decoder 20 to 140
    // times the steps of their bytes: empty comments, parts of a profile,
    // segments the decoder reads, chunks left out and data chunks of a byte.
    // Each chunk and marker is charged steps of its own, kept or left out.
    void eachPieceIsChargedItsSteps_data()
    {
        QTest::addColumn<QByteArray>("fewer");
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<qint64>("pieceSteps");
        const int pieces = 100;
        const QByteArray jpeg = OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG");
        const qint64 markers = pieces * qint64(OrvoPicture::stepsPerJpegMarker);
        QTest::newRow("empty comments")
            << jpeg << OversizedPicture::jpegWithSegments(jpeg, '\xfe', QByteArray(), pieces)
            << markers;
        QTest::newRow("empty profile parts")
            << jpeg
            << OversizedPicture::jpegWithSegments(jpeg, '\xe2', OversizedPicture::profilePart(1, 1),
                                                  pieces)
            << markers;
        QTest::newRow("empty JFIF segments")
            << jpeg << OversizedPicture::jpegWithSegments(jpeg, '\xe0', QByteArray(), pieces)
            << markers;
        const QByteArray png = pngWith(QByteArray());
        QTest::newRow("empty private chunks")
            << png << pngWith(CraftedPng::chunk("prIv", QByteArray()).repeated(pieces))
            << pieces * qint64(OrvoPicture::stepsPerPngChunk);
        const QByteArray stream = CraftedPng::stream(png);
        const int chunkBytes = 16;
        const int chunks = (stream.size() + chunkBytes - 1) / chunkBytes;
        QTest::newRow("data chunks of 16 bytes")
            << CraftedPng::withStream(png, stream)
            << CraftedPng::withStream(png, stream, chunkBytes)
            << (chunks - 1) * qint64(OrvoPicture::stepsPerPngChunk);
    }
    void eachPieceIsChargedItsSteps()
    {
        QFETCH(QByteArray, fewer);
        QFETCH(QByteArray, more);
        QFETCH(qint64, pieceSteps);
        QCOMPARE(OrvoPicture::decode(more), OrvoPicture::decode(fewer));
        QCOMPARE(chargedAlone(more) - chargedAlone(fewer), more.size() - fewer.size() + pieceSteps);
    }

    // Each small piece left out was a span of its own, which the walk kept
    // and copying the rest walked: a million empty comments took 0.4 s, three
    // million 2.4 s. Pieces left out in a row are one span.
    void piecesLeftOutInARowAreOneSpan()
    {
        const int pieces = 100;
        const QByteArray jpeg = OversizedPicture::encoded(colours(QSize(40, 30)), "JPEG");
        const QByteArray comments =
            OversizedPicture::jpegWithSegments(jpeg, '\xfe', QByteArray(), pieces);
        const QByteArray parts = OversizedPicture::jpegWithSegments(
            comments, '\xe2', OversizedPicture::profilePart(1, 1), pieces);
        QCOMPARE(jpegWork(parts).leftOut.size(), 1);
        const QByteArray chunks = pngWith(CraftedPng::chunk("prIv", QByteArray()).repeated(pieces));
        QCOMPARE(pngWalk(chunks).leftOut.size(), 1);
    }

    // The coded data of a JPEG's scan lie between its segments: all the
    // bytes after the scan's header up to the end of the image.
    void theCodedBytesOfAJpegAreCounted()
    {
        const QByteArray jpeg =
            OversizedPicture::encoded(OversizedPicture::noise(QSize(48, 48)), "JPEG", false, 100);
        const int scan = jpeg.indexOf("\xff\xda");
        const int header = qFromBigEndian<quint16>(jpeg.constData() + scan + 2);
        const int endOfImage = jpeg.size() - 2;
        QCOMPARE(jpeg.count("\xff\xda"), 1);
        QCOMPARE(jpegWork(jpeg).entropyBytes, qint64(endOfImage - (scan + 2 + header)));
    }

    void pngRowsAreInflatedOnlyToOneByteBeyond_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("inflated");
        QTest::addColumn<PngChunkWalker::Rows>("rows");
        const QSize size(300, 300);
        const qint64 rows = 300 * (1 + 300 * 4);
        QTest::newRow("rows") << blankPng(size, 8, 6, false) << rows << PngChunkWalker::Rows::Whole;
        QTest::newRow("64 MB after the rows") << blankPng(size, 8, 6, false, 64 * 1024 * 1024)
                                              << rows + 1 << PngChunkWalker::Rows::Beyond;
        QTest::newRow("interlaced, a byte after the rows")
            << blankPng(size, 8, 6, true, 1)
            << CraftedPng::rowBytes(CraftedPng::header(size, 8, 6, true)) + 1
            << PngChunkWalker::Rows::Beyond;
        const QByteArray header = CraftedPng::header(size, 8, 6);
        QTest::newRow("a byte short")
            << CraftedPng::png(header, CraftedPng::deflated(QByteArray(rows - 1, '\0'))) << rows - 1
            << PngChunkWalker::Rows::Short;
        QTest::newRow("last row of an unknown filter")
            << CraftedPng::withRowFilter(header, -1, 5) << rows
            << PngChunkWalker::Rows::UnknownFilter;
        const QByteArray interlaced = CraftedPng::header(size, 8, 6, true);
        QTest::newRow("interlaced, a row of the fifth pass of an unknown filter")
            << CraftedPng::withRowFilter(interlaced, 200, 5) << CraftedPng::rowBytes(interlaced)
            << PngChunkWalker::Rows::UnknownFilter;
    }
    void pngRowsAreInflatedOnlyToOneByteBeyond()
    {
        QFETCH(QByteArray, bytes);
        const PngChunkWalker::Walk walk = pngWalk(bytes);
        QTEST(walk.rowBytesInflated, "inflated");
        QTEST(walk.rows, "rows");
    }

    void bytesThatAreNoPictureAreNotTooLarge()
    {
        bool tooLarge = true;
        QVERIFY(OrvoPicture::decode("no picture", nullptr, &tooLarge).isNull());
        QVERIFY(!tooLarge);
    }
};

QTEST_MAIN(TestOrvoPicture)
#include "tst_OrvoPicture.moc"
