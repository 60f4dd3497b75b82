#include "storage/OrvoPicture.h"
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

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
        QImage small(4, 3, QImage::Format_RGB32);
        small.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
        QTest::newRow("PNG in an icon") << OversizedPicture::icon(png) << QSize(4, 3);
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
