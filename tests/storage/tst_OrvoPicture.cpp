#include "storage/JpegMarkerWalker.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PngChunkWalker.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

Q_DECLARE_METATYPE(OrvoPicture::Refusal)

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

// The walker's count of the blocks a JPEG's scans walk.
qint64 blockVisits(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return JpegMarkerWalker::work(buffer, OrvoPicture::maxScans).blockVisits;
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
        const int textChunks = 5;
        const int beyondText = int(OrvoPicture::maxPngTextBytes / textChunks) + 1;
        QTest::newRow("PNG of more packed text than allowed")
            << OversizedPicture::pngOfText(textChunks, beyondText) << "text.png" << tooMuchWork;
        QTest::newRow("PNG of more international text than allowed")
            << OversizedPicture::pngOfText(textChunks, beyondText, true) << "itext.png"
            << tooMuchWork;
        QTest::newRow("PNG of text in an icon")
            << OversizedPicture::icon(OversizedPicture::pngOfText(textChunks, beyondText))
            << "text.ico" << tooMuchWork;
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
        QTest::newRow("arithmetic-coded JPEG")
            << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 1, 1, true) << "arithmetic.jpg"
            << OrvoPicture::Refusal::Unsupported;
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
    }

    // A picture that passed the walks and then failed cost nothing, and a
    // JPEG was charged by its pixels, not by the blocks its scans walk.
    void workIsChargedBeforeDecodingWhetherItDecodesOrNot_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("ahead");
        QTest::addColumn<OrvoPicture::Refusal>("refusal");
        const qint64 pixelSteps = OrvoPicture::stepsPerPixel;
        const qint64 blockSteps = OrvoPicture::stepsPerJpegBlockVisit;
        const QByteArray sampled = sampledJpeg();
        QTest::newRow("JPEG sampled 4x1, 4x1, 2x1 in 100 scans")
            << sampled << pixelSteps * OrvoPicture::maxSide + blockSteps * blockVisits(sampled)
            << OrvoPicture::Refusal::None;
        const QByteArray failing = OversizedPicture::jpegFailingAtItsLastScan(failingSize, 4, 99);
        QTest::newRow("JPEG failing at its last scan")
            << failing
            << pixelSteps * failingSize.width() * failingSize.height() +
                   blockSteps * blockVisits(failing)
            << OrvoPicture::Refusal::Damaged;
        const QSize size(640, 480);
        QTest::newRow("PNG whose stream lacks its last bytes")
            << OversizedPicture::pngWithoutStreamEnd(colours(size), 64)
            << 2 * pixelSteps * size.width() * size.height() + size.height()
            << OrvoPicture::Refusal::Damaged;
        QTest::newRow("GIF") << OversizedPicture::gifOfRuns(size, 2 * 640 * 480)
                             << pixelSteps * size.width() * size.height() + 2 * 640 * 480
                             << OrvoPicture::Refusal::None;
    }
    void workIsChargedBeforeDecodingWhetherItDecodesOrNot()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, ahead);
        PictureBudget budget(OrvoPicture::maxWork);
        auto refusal = OrvoPicture::Refusal::BudgetSpent;
        OrvoPicture::decode(bytes, budget, refusal);
        QTEST(refusal, "refusal");
        QCOMPARE(budget.charged(), bytes.size() + ahead);
    }

    // The budget is spent by a picture whose work passes what is left; no
    // picture is read after it.
    void aSpentBudgetReadsNoMore()
    {
        const QByteArray failing = OversizedPicture::jpegFailingAtItsLastScan(failingSize, 4, 99);
        PictureBudget once(OrvoPicture::maxWork);
        auto refusal = OrvoPicture::Refusal::None;
        OrvoPicture::decode(failing, once, refusal);
        const qint64 work = once.charged();
        PictureBudget budget(2 * work + work / 2);
        QList<OrvoPicture::Refusal> refusals;
        for (int i = 0; i < 4; ++i) {
            OrvoPicture::decode(failing, budget, refusal);
            refusals << refusal;
        }
        QCOMPARE(refusals, (QList<OrvoPicture::Refusal>{OrvoPicture::Refusal::Damaged,
                                                        OrvoPicture::Refusal::Damaged,
                                                        OrvoPicture::Refusal::BudgetSpent,
                                                        OrvoPicture::Refusal::BudgetSpent}));
        QCOMPARE(budget.charged(), 2 * work + failing.size());
        QVERIFY(budget.isSpent());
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
        QTest::newRow("JPEG with bytes after its end of image")
            << progressive + QByteArray(100, '\0') << QSize(40, 30);
        QTest::newRow("GIF without its trailer") << runs.left(runs.size() - 1) << QSize(64, 48);
        QTest::newRow("GIF ending at its end code") << runs.left(runs.size() - 2) << QSize(64, 48);
        QTest::newRow("JPEG sampled 4x1, 4x1, 2x1 in 100 scans")
            << sampledJpeg() << QSize(1, OrvoPicture::maxSide);
        const int textChunks = 5;
        QTest::newRow("PNG of as much packed text as allowed")
            << OversizedPicture::pngOfText(textChunks,
                                           int(OrvoPicture::maxPngTextBytes / textChunks))
            << QSize(1, 1);
    }
    void picturesWithinTheLimitsAreDecoded()
    {
        QFETCH(QByteArray, bytes);
        bool tooLarge = true;
        QTEST(OrvoPicture::decode(bytes, nullptr, &tooLarge).size(), "size");
        QVERIFY(!tooLarge);
        auto refusal = OrvoPicture::Refusal::Damaged;
        QTEST(OrvoPicture::decode(bytes, nullptr, refusal).size(), "size");
        QCOMPARE(refusal, OrvoPicture::Refusal::None);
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
        const JpegMarkerWalker::Work work = JpegMarkerWalker::work(buffer, OrvoPicture::maxScans);
        QTEST(work.blocks, "blocks");
        QTEST(work.blockVisits, "blockVisits");
    }

    void pngTextIsUnpackedOnlyUpToTheLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("counted");
        const qint64 limit = OrvoPicture::maxPngTextBytes;
        QTest::newRow("packed") << OversizedPicture::pngOfText(3, 1000) << qint64(3000);
        QTest::newRow("international")
            << OversizedPicture::pngOfText(3, 1000, true) << qint64(3000);
        QTest::newRow("beyond the limit")
            << OversizedPicture::pngOfText(100, 1024 * 1024) << limit + 1;
    }
    void pngTextIsUnpackedOnlyUpToTheLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, counted);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const qint64 unpacked =
            PngChunkWalker::walk(buffer, OrvoPicture::maxPngTextBytes).textBytes;
        // The walk stops within one step of unpacking beyond the limit.
        QVERIFY2(unpacked >= counted && unpacked < counted + 16 * 1024,
                 QByteArray::number(unpacked));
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
