/*
 * Tests StoredPng::isWhole, which decides whether PNG bytes are a picture in the form the program
 * writes and fit a 300 by 300 logo. Pictures come either from the program's own writer
 * (CraftedPng::written) or are put together chunk by chunk. Accepted pictures are then altered one
 * fault at a time: streams that inflate too much or too little, cut streams or trailing bytes,
 * unknown row filters, padding, side chunks over the allowance, compressed text or profile chunks,
 * and oversize pictures. Further tests check that the work charged to a PictureBudget follows the
 * bytes inflated, and that accepted pictures decode.
 */
#include "records/StoredPng.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PngHeader.h"
#include "support/CraftedPng.h"

#include <QTest>

namespace {
// The size limit every isWhole call here is given, so a width of 301 lies just beyond it.
const QSize logoSize(300, 300);

// A picture of many colours, which compresses badly.
QImage colours(const QSize& size, QImage::Format format)
{
    // The picture is drawn in ARGB32 first, so setPixel takes full RGBA values, and then
    // converted, so one pattern serves every format.
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 7, y * 5, (x ^ y) * 3, (x * y) & 0xff));
    return picture.convertToFormat(format);
}

QImage palette(const QSize& size, int colourCount, bool transparent)
{
    QImage picture(size, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < colourCount; ++i)
        table << (transparent ? qRgba(i, 255 - i, i / 2, i) : qRgb(i, 255 - i, i / 2));
    picture.setColorTable(table);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, uint((x + y) % colourCount));
    return picture;
}

// A picture of the header's kind whose rows, each of the filter byte given,
// are all there and nothing else.
QByteArray crafted(const QSize& size, int depth, int colourType, bool interlaced, char filter = 0)
{
    // The rows are built from the header itself, so their count and length follow its size, depth,
    // colour type and interlacing.
    const QByteArray header = CraftedPng::header(size, depth, colourType, interlaced);
    // Only a palette picture gets a PLTE chunk, three bytes for each of its 2^depth entries: depth
    // 4 gives 3 << 4 = 48 bytes, or 16 entries.
    const QByteArray paletteChunk =
        colourType == 3 ? CraftedPng::chunk("PLTE", QByteArray(3 << depth, '\x40')) : QByteArray();
    return CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header, filter)),
                           paletteChunk);
}

// A logo of colour with alpha whose row of the index begins with a filter
// byte of no filter.
QByteArray unknownFilterAt(bool interlaced, int row)
{
    // PNG defines the filter types 0 to 4, so 5 is unknown. The tests pass -1 here for the last
    // row.
    return CraftedPng::withRowFilter(CraftedPng::header(logoSize, 8, 6, interlaced), row, 5);
}

// A 64 by 48 picture of many colours as the program writes it; most of the faulty streams below
// are made from it.
const QByteArray written = CraftedPng::written(colours(QSize(64, 48), QImage::Format_ARGB32));

QByteArray withStreamOf(const QByteArray& rows)
{
    // Keeps the chunks of written but puts in a freshly deflated stream of the given rows.
    return CraftedPng::withStream(written, CraftedPng::deflated(rows));
}

// Stored blocks of no bytes after the stream's two header bytes, where its
// first block begins: they inflate to nothing and pad the file.
QByteArray paddedStream(const QByteArray& stream, int blocks)
{
    // Each empty block takes five bytes, so the number of blocks needed to pass a margin is the
    // margin divided by five, plus one.
    const QByteArray emptyStoredBlock("\x00\x00\x00\xff\xff", 5);
    return stream.left(2) + emptyStoredBlock.repeated(blocks) + stream.mid(2);
}

qint64 largestFile(const QByteArray& png)
{
    // Skips the eight-byte PNG signature and the length and type of the first chunk, so
    // StoredPng::largestFile gets the header's data alone.
    return StoredPng::largestFile(PngHeader(png.mid(8 + 8, PngHeader::dataSize)));
}

// A logo whose blank rows compress to a few hundred bytes, with side chunks
// of the given bytes together, frames included: a title and a comment
// filling up, after the palette and its transparency of a palette picture.
QByteArray withSideChunksOf(int bytes, bool palettePicture)
{
    const QByteArray header = CraftedPng::header(logoSize, 8, palettePicture ? 3 : 6);
    QByteArray sideChunks = CraftedPng::chunk("tEXt", QByteArray("Title\0RV Nord", 13));
    if (palettePicture)
        sideChunks = CraftedPng::chunk("PLTE", QByteArray(256 * 3, '\x40')) +
                     CraftedPng::chunk("tRNS", QByteArray(256, '\x80')) + sideChunks;
    // Every chunk frames its data with a length, a type and a checksum of four bytes each.
    const int frame = 12;
    const QByteArray keyword("Comment\0", 8);
    // The comment's text is sized so that all side chunks together come to exactly the given
    // bytes. Without a palette the title chunk takes 13 + 12 = 25, which leaves bytes - 25 - 12 -
    // 8 for the text. With a palette, its 768 + 12 bytes and the transparency's 256 + 12 raise the
    // fixed part to 1073.
    const int text = bytes - sideChunks.size() - frame - keyword.size();
    sideChunks += CraftedPng::chunk("tEXt", keyword + QByteArray(text, 't'));
    // All row bytes are zero, so every row has filter byte 0 and the stream stays small.
    const QByteArray blank(int(CraftedPng::rowBytes(header)), '\0');
    return CraftedPng::png(header, CraftedPng::deflated(blank), sideChunks);
}
} // namespace

class TestStoredPng : public QObject
{
    Q_OBJECT

private slots:
    // Rows expected true cover the colour types and depths that the writer and the crafted builder
    // make, interlaced or not; rows expected false each change one thing in an accepted picture.
    void onlyPicturesAsTheProgramWritesThemAreTakenAsStored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one-bit palette")
            << CraftedPng::written(colours(QSize(33, 17), QImage::Format_Mono)) << true;
        QTest::newRow("palette") << CraftedPng::written(palette(QSize(40, 30), 200, false)) << true;
        QTest::newRow("palette with transparency")
            << CraftedPng::written(palette(QSize(40, 30), 256, true)) << true;
        QTest::newRow("grey") << CraftedPng::written(
                                     colours(QSize(31, 7), QImage::Format_Grayscale8))
                              << true;
        QTest::newRow("grey of 16 bits")
            << CraftedPng::written(colours(QSize(31, 7), QImage::Format_Grayscale16)) << true;
        QTest::newRow("colour") << CraftedPng::written(colours(QSize(31, 7), QImage::Format_RGB32))
                                << true;
        QTest::newRow("colour with alpha") << written << true;
        QTest::newRow("colour of 16 bits")
            << CraftedPng::written(colours(QSize(31, 7), QImage::Format_RGBX64)) << true;
        QTest::newRow("colour with alpha of 16 bits")
            << CraftedPng::written(colours(QSize(31, 7), QImage::Format_RGBA64)) << true;
        // A full logo at 16 bits per channel of pixels that barely compress: the largest stream a
        // stored picture can have must still pass.
        QTest::newRow("largest, compressing worst")
            << CraftedPng::written(colours(logoSize, QImage::Format_RGBA64)) << true;
        QImage titled = colours(QSize(20, 20), QImage::Format_RGB32);
        titled.setText(QStringLiteral("Title"), QStringLiteral("RV Nord"));
        QTest::newRow("short text") << CraftedPng::written(titled) << true;
        QTest::newRow("interlaced colour with alpha") << crafted(QSize(37, 29), 8, 6, true) << true;
        QTest::newRow("interlaced colour of 16 bits") << crafted(QSize(3, 5), 16, 2, true) << true;
        QTest::newRow("interlaced palette of 4 bits") << crafted(QSize(9, 10), 4, 3, true) << true;
        QTest::newRow("interlaced, one pixel") << crafted(QSize(1, 1), 8, 0, true) << true;
        QTest::newRow("grey of 2 bits") << crafted(QSize(13, 3), 2, 0, false) << true;
        QTest::newRow("grey with alpha") << crafted(QSize(13, 3), 8, 4, false) << true;
        QTest::newRow("grey with alpha of 16 bits, interlaced")
            << crafted(QSize(13, 3), 16, 4, true) << true;
        // sideChunkBytes is the allowance for all side chunks together, frames included; the rows
        // expected false below add one byte to it.
        QTest::newRow("side chunks as large as allowed")
            << withSideChunksOf(StoredPng::sideChunkBytes, false) << true;
        QTest::newRow("palette and side chunks as large as allowed")
            << withSideChunksOf(StoredPng::sideChunkBytes, true) << true;
        QTest::newRow("rows of the filter Paeth") << crafted(logoSize, 8, 6, false, 4) << true;

        // The inflated rows and the raw zlib stream of written, from which the faulty streams are
        // made.
        const QByteArray rows = CraftedPng::inflated(written);
        const QByteArray stream = CraftedPng::stream(written);
        QTest::newRow("stream inflating one byte beyond the rows")
            << withStreamOf(rows + '\0') << false;
        const QByteArray interlaced = crafted(QSize(37, 29), 8, 6, true);
        QTest::newRow("interlaced stream inflating one byte beyond the rows")
            << CraftedPng::withStream(interlaced,
                                      CraftedPng::deflated(CraftedPng::inflated(interlaced) + '\0'))
            << false;
        QTest::newRow("stream inflating one byte less than the rows")
            << withStreamOf(rows.chopped(1)) << false;
        QTest::newRow("stream cut in half, of a right checksum")
            << CraftedPng::withStream(written, stream.left(stream.size() / 2)) << false;
        // chopped(4) drops the four-byte Adler-32 checksum that closes a zlib stream.
        QTest::newRow("stream without its own checksum")
            << CraftedPng::withStream(written, stream.chopped(4)) << false;
        QTest::newRow("bytes after the stream's end")
            << CraftedPng::withStream(written, stream + QByteArray(4, '\0')) << false;
        // Rows that compress well left the room of the largest rows to side
        // chunks, and a row of an unknown filter never showed.
        QTest::newRow("side chunks one byte beyond the allowance")
            << withSideChunksOf(StoredPng::sideChunkBytes + 1, false) << false;
        QTest::newRow("palette and side chunks one byte beyond the allowance")
            << withSideChunksOf(StoredPng::sideChunkBytes + 1, true) << false;
        QTest::newRow("first row of an unknown filter") << unknownFilterAt(false, 0) << false;
        QTest::newRow("last row of an unknown filter") << unknownFilterAt(false, -1) << false;
        QTest::newRow("interlaced, a row of the fifth pass of an unknown filter")
            << unknownFilterAt(true, 200) << false;
        QTest::newRow("interlaced, last row of an unknown filter")
            << unknownFilterAt(true, -1) << false;
        // Pads with empty stored blocks until the file is larger than largestFile allows. With a
        // margin of 1000 bytes, 201 blocks add 1005 bytes, five beyond it, while the rows inflate
        // the same.
        QTest::newRow("file padded beyond what its rows need")
            << CraftedPng::withStream(
                   written,
                   paddedStream(stream, int(largestFile(written) - written.size()) / 5 + 1))
            << false;
        // qCompress puts a four-byte length before its zlib stream, so mid(4) leaves the bare
        // stream a PNG chunk holds, after the keyword's NUL and compression method 0.
        QTest::newRow("packed text")
            << CraftedPng::withChunk(
                   written, CraftedPng::chunk("zTXt", "Comment\0\0" + qCompress("RV").mid(4)))
            << false;
        // The keyword and its NUL are followed by compression flag 1, method 0, and an empty
        // language tag and empty translated keyword, each ended by a NUL: 12 bytes in all.
        QTest::newRow("packed international text")
            << CraftedPng::withChunk(written,
                                     CraftedPng::chunk("iTXt", QByteArray("Comment\0\1\0\0\0", 12) +
                                                                   qCompress("RV").mid(4)))
            << false;
        QTest::newRow("colour profile")
            << CraftedPng::withChunk(written,
                                     CraftedPng::chunk("iCCP", "sRGB\0\0" + qCompress("p").mid(4)))
            << false;
        QTest::newRow("larger than a logo")
            << CraftedPng::written(colours(QSize(301, 20), QImage::Format_RGB32)) << false;
    }
    void onlyPicturesAsTheProgramWritesThemAreTakenAsStored()
    {
        QFETCH(QByteArray, bytes);
        QTEST(StoredPng::isWhole(bytes, logoSize), "taken");
    }

    // The check was charged by the packed bytes: rows of zeros inflate to a
    // thousand times as many.
    void theCheckIsChargedForTheRowsItInflates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("rows");
        const QByteArray header = CraftedPng::header(logoSize, 8, 6);
        // The row bytes of a logo in colour with alpha at 8 bits, the inflating the whole check
        // may be charged for.
        const qint64 rows = CraftedPng::rowBytes(header);
        QTest::newRow("rows of zeros")
            << CraftedPng::png(header, CraftedPng::deflated(QByteArray(), rows)) << rows;
        // For a stream going on 64 MiB past the rows, the check may be charged for only one byte
        // beyond them, so it must stop inflating there.
        QTest::newRow("a stream going on for 64 MB after the rows")
            << CraftedPng::png(header, CraftedPng::deflated(QByteArray(), rows + (64 << 20)))
            << rows + 1;
        // A header alone, larger than the logo, is refused before any inflating, so no rows are
        // charged.
        QTest::newRow("larger than a logo")
            << CraftedPng::png(CraftedPng::header(QSize(301, 20), 8, 6), QByteArray()) << qint64(0);
    }
    void theCheckIsChargedForTheRowsItInflates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, rows);
        PictureBudget budget(OrvoPicture::maxWork);
        StoredPng::isWhole(bytes, logoSize, budget);
        // What is left once the inflated bytes are paid for must lie between 0 and the file's
        // size. The failure message shows the whole charge.
        const qint64 checked = budget.charged() - OrvoPicture::stepsPerInflatedByte * rows;
        QVERIFY2(checked >= 0 && checked <= bytes.size(), QByteArray::number(budget.charged()));
    }

    // What is taken decodes to the picture its header names.
    void picturesTakenDecode()
    {
        // These mix interlacing, a 4-bit palette, rows of the Paeth filter and side chunks at the
        // allowance.
        for (const QByteArray& png :
             {crafted(QSize(37, 29), 8, 6, true), crafted(QSize(9, 10), 4, 3, true),
              crafted(logoSize, 8, 6, false, 4),
              withSideChunksOf(StoredPng::sideChunkBytes, true)}) {
            QVERIFY(StoredPng::isWhole(png, logoSize));
            // Qt's own PNG reader must also load each picture that isWhole takes.
            QVERIFY(!QImage::fromData(png, "PNG").isNull());
        }
    }
};

QTEST_MAIN(TestStoredPng)
#include "tst_StoredPng.moc"
