#include "storage/OrvoPicture.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QImage>
#include <QTest>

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
} // namespace

class TestOrvoPicture : public QObject
{
    Q_OBJECT

private slots:
    void picturesBeyondTheLimitsAreRefusedUndecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("PNG") << OversizedPicture::png() << "big.png";
        QTest::newRow("GIF screen of 29 bytes") << OversizedPicture::gif() << "screen.gif";
        QTest::newRow("GIF screen wider than a side may be")
            << OversizedPicture::gif(QSize(OrvoPicture::maxSide + 1, 1)) << "wide.gif";
        QTest::newRow("PNG in an icon") << OversizedPicture::icon() << "big.ico";
        QTest::newRow("GIF whose codes ask for more pixels than its frame")
            << OversizedPicture::gifOfRuns() << "runs.gif";
        QTest::newRow("GIF whose graphic control has another length")
            << animated(OversizedPicture::gifOfRuns(QSize(8, 8), 64), 5) << "control.gif";
        QTest::newRow("JPEG of more scans than any encoder writes")
            << OversizedPicture::jpeg() << "scans.jpg";
        QTest::newRow("icon whose entry claims more than the file")
            << OversizedPicture::iconClaiming() << "claims.ico";
        const int pngLength = OversizedPicture::iconClaiming().size() - 6 - 16;
        QTest::newRow("icon whose entry claims one byte more")
            << OversizedPicture::iconClaiming(quint32(pngLength + 1)) << "byte.ico";
    }
    void picturesBeyondTheLimitsAreRefusedUndecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        bool tooLarge = false;
        QVERIFY(OrvoPicture::decode(bytes, nullptr, &tooLarge).isNull());
        QVERIFY(tooLarge);
        TestFolder folder;
        tooLarge = false;
        QVERIFY(OrvoPicture::decodeFile(folder.write(name, bytes), &tooLarge).isNull());
        QVERIFY(tooLarge);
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
    }
    void picturesWithinTheLimitsAreDecoded()
    {
        QFETCH(QByteArray, bytes);
        bool tooLarge = true;
        QTEST(OrvoPicture::decode(bytes, nullptr, &tooLarge).size(), "size");
        QVERIFY(!tooLarge);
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
