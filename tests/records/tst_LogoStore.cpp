#include "records/Logo.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

class TestLogoStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { LogoStore::forget(); }
    void theCheapTellsOfAComparisonDecodeNothing_data();
    void theCheapTellsOfAComparisonDecodeNothing();
    void bytesOfAnotherLengthDifferWithoutADigest_data();
    void bytesOfAnotherLengthDifferWithoutADigest();
    void logosOfOtherSizesAreToldApartByTheStartOfTheirCells_data();
    void logosOfOtherSizesAreToldApartByTheStartOfTheirCells();
    void theStoredTextAndItsUnpackingAreCharged_data();
    void theStoredTextAndItsUnpackingAreCharged();
    void aTextLongerThanAnyReadIsNotUnpacked();
    void theDigestOfAStoredCellStopsWhereReadingDoes();
    void bytesWithoutAPictureAreForgottenLeastRecentlyUsedFirst();
    void keysTellTheSizesApart();
    void anotherThreadShowsLogosInAnActionOfItsOwn();
    void threadsShowingLogosTogetherEachGetTheirPictures();
    void aListedPhotoIsDecodedAtTheScaleOfItsLogo();
    void theMostAPhotosIconAsksIsWhatItIsCharged();
    void aStoredPictureIsWalkedOnceForItsIcons();
    void aPictureGivenOverIsScaledInItsOwnPixels();
    void anIconIsDecodedWithTheWalksOfItsLook();

private:
    static QByteArray png(const QSize& size, const QColor& colour = Qt::darkGreen);
    static Logo stored(const QByteArray& text, const QSize& maxSize = QSize(300, 300));
    static QByteArray halvesJpeg(const QSize& size);
};

QByteArray TestLogoStore::png(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(200, 10, 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

Logo TestLogoStore::stored(const QByteArray& text, const QSize& maxSize)
{
    Logo logo(maxSize);
    logo.readStored(SqlCell(SqlCell::Text, text));
    return logo;
}

// A JPEG of the size, its left half blue, its right half red.
QByteArray TestLogoStore::halvesJpeg(const QSize& size)
{
    QImage halves(size, QImage::Format_RGB32);
    halves.fill(Qt::red);
    QPainter(&halves).fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "JPEG");
    return jpeg;
}

void TestLogoStore::theCheapTellsOfAComparisonDecodeNothing_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("charged");
    const QByteArray picture = png(QSize(40, 30));
    const QByteArray text = qCompress(picture, 9).toBase64();
    QTest::newRow("the same stored text") << text << text << true << false;
    QTest::newRow("the same unpacked bytes")
        << text << qCompress(picture, 1).toBase64() << true << true;
    QTest::newRow("different sizes in the headers")
        << text << qCompress(png(QSize(30, 40))).toBase64() << false << true;
}

// Logos told apart or alike without their pictures: nothing is decoded, and
// the same stored text is not even unpacked (their digests worked out
// before).
void TestLogoStore::theCheapTellsOfAComparisonDecodeNothing()
{
    QFETCH(QByteArray, one);
    QFETCH(QByteArray, other);
    QFETCH(bool, same);
    QFETCH(bool, charged);
    const Logo oneLogo = stored(one);
    const Logo otherLogo = stored(other);
    oneLogo.digest();
    otherLogo.digest();
    const int decodes = Logo::decodesRun();
    LogoAction action;
    QCOMPARE(LogoStore::same(oneLogo, otherLogo), same);
    QCOMPARE(Logo::decodesRun(), decodes);
    QCOMPARE(action.budget().charged() > 0, charged);
}

void TestLogoStore::bytesOfAnotherLengthDifferWithoutADigest_data()
{
    QTest::addColumn<QByteArray>("one");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<bool>("otherSet");
    QTest::addColumn<bool>("same");
    QTest::addColumn<int>("digests");
    const QByteArray text = qCompress(png(QSize(40, 30)), 9).toBase64();
    const QByteArray otherText = qCompress(png(QSize(30, 40)), 9).toBase64();
    QTest::newRow("the same stored text") << text << text << false << true << 2;
    QTest::newRow("stored texts of other lengths") << text << otherText << false << false << 0;
    QTest::newRow("a stored text and a logo set") << text << png(QSize(1, 1)) << true << false << 0;
}

// An import compared each of its logos with a stored one of hundreds of KB
// by their digests first, hashing the stored one whatever its length.
void TestLogoStore::bytesOfAnotherLengthDifferWithoutADigest()
{
    QFETCH(QByteArray, one);
    QFETCH(QByteArray, other);
    QFETCH(bool, otherSet);
    QFETCH(bool, same);
    const Logo oneLogo = stored(one);
    Logo otherLogo = stored(other);
    if (otherSet)
        QVERIFY(otherLogo.setLogo(other));
    const int digests = Logo::digestsRun();
    LogoAction action;
    LogoAction::bringCompared(oneLogo);
    QCOMPARE(LogoStore::same(oneLogo, otherLogo), same);
    QTEST(Logo::digestsRun() - digests, "digests");
}

void TestLogoStore::logosOfOtherSizesAreToldApartByTheStartOfTheirCells_data()
{
    QTest::addColumn<SqlCell>("cell");
    QTest::addColumn<QSize>("brought");
    QTest::addColumn<int>("unpacks");
    // Rows that pack to almost nothing: stored unpacked, as some tools
    // write them, the picture's hundreds of KB pack into a cell of 1 KB.
    const QImage flat = QImage::fromData(png(QSize(300, 300), Qt::darkBlue));
    QByteArray unpackedPng;
    QBuffer buffer(&unpackedPng);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setCompression(0);
    QVERIFY(writer.write(flat));
    const QByteArray packed = qCompress(unpackedPng, 9);
    QTest::newRow("the program's own text, a logo of one pixel brought")
        << SqlCell(SqlCell::Text, packed.toBase64()) << QSize(1, 1) << 0;
    QTest::newRow("the packed bytes as a blob, a logo of one pixel brought")
        << SqlCell(SqlCell::Blob, packed) << QSize(1, 1) << 0;
    QTest::newRow("the program's own text, a logo of its size brought")
        << SqlCell(SqlCell::Text, packed.toBase64()) << QSize(300, 300) << 1;
}

// 999 clubs with logos of one pixel compared with 700 stored ones whose
// logos of 300 x 300 pixels at 16 bits a channel, stored unpacked, take 1 KB
// of the program's own text: each stored cell was unpacked whole (726 KB)
// only to find that it is not a picture of one pixel.
void TestLogoStore::logosOfOtherSizesAreToldApartByTheStartOfTheirCells()
{
    QFETCH(SqlCell, cell);
    QFETCH(QSize, brought);
    QFETCH(int, unpacks);
    Logo storedLogo(QSize(300, 300));
    storedLogo.readStored(cell);
    Logo broughtLogo(QSize(300, 300));
    QVERIFY(broughtLogo.setLogo(png(brought, Qt::darkRed)));
    const int before = Logo::unpacksRun();
    LogoAction action;
    QVERIFY(!LogoStore::same(storedLogo, broughtLogo));
    QCOMPARE(Logo::unpacksRun() - before, unpacks);
    QVERIFY(unpacks > 0 || action.budget().charged() < cell.bytes().size() * 20);
}

void TestLogoStore::theStoredTextAndItsUnpackingAreCharged_data()
{
    QTest::addColumn<SqlCell>("cell");
    QTest::addColumn<int>("stepsPerCharacter");
    const QByteArray packed = qCompress(png(QSize(40, 30)));
    QTest::newRow("the program's own text")
        << SqlCell(SqlCell::Text, packed.toBase64()) << Logo::stepsPerBase64Character;
    QTest::newRow("the program's own text as a blob")
        << SqlCell(SqlCell::Blob, packed.toBase64()) << Logo::stepsPerBase64Character;
    QTest::newRow("the packed bytes as a blob") << SqlCell(SqlCell::Blob, packed) << 0;
}

// The cell is charged as walked, its text by each character decoded, and its
// unpacking by each byte it unpacks to.
void TestLogoStore::theStoredTextAndItsUnpackingAreCharged()
{
    QFETCH(SqlCell, cell);
    QFETCH(int, stepsPerCharacter);
    const QByteArray picture = png(QSize(40, 30));
    Logo logo;
    logo.readStored(cell);
    LogoAction action;
    QCOMPARE(LogoStore::bytes(logo), picture);
    const qint64 size = cell.bytes().size();
    QCOMPARE(action.budget().charged(),
             size + stepsPerCharacter * size +
                 qint64(OrvoPicture::stepsPerInflatedByte) * picture.size());
}

// A text longer than the blob of any bytes within the bound is charged as
// far as such a blob goes, and not unpacked, whatever length it states.
void TestLogoStore::aTextLongerThanAnyReadIsNotUnpacked()
{
    const qint64 longest = Logo::maxCellBytes(Logo::Form::OwnText);
    QByteArray text = qCompress(png(QSize(40, 30))).toBase64();
    text += QByteArray(int(longest) + 1 - text.size(), 'A');
    const Logo logo = stored(text);
    LogoAction action;
    LogoStore::Outcome outcome = LogoStore::Outcome::Picture;
    QVERIFY(LogoStore::bytes(logo, &outcome).isEmpty());
    QCOMPARE(outcome, LogoStore::Outcome::NoPicture);
    QCOMPARE(action.budget().charged(), longest);
}

void TestLogoStore::theDigestOfAStoredCellStopsWhereReadingDoes()
{
    const qint64 longest = Logo::maxCellBytes(Logo::Form::OwnText);
    const QByteArray text(int(longest) + 8, 'A');
    QByteArray beyond = text;
    beyond[beyond.size() - 1] = 'B';
    QByteArray within = text;
    within[int(longest) - 1] = 'B';
    QCOMPARE(stored(beyond).digest(), stored(text).digest());
    QVERIFY(stored(within).digest() != stored(text).digest());
    QVERIFY(stored(text + 'A').digest() != stored(text).digest());
}

// Bytes without a picture are remembered as such; a full room forgets the
// one looked at least recently, not the one remembered first.
void TestLogoStore::bytesWithoutAPictureAreForgottenLeastRecentlyUsedFirst()
{
    QList<Logo> junk;
    for (int i = 0; i <= LogoStore::maxNoPictures; ++i)
        junk << stored("kein Blob " + QByteArray::number(i));
    for (int i = 0; i < LogoStore::maxNoPictures; ++i)
        QVERIFY(junk.at(i).image().isNull());
    QVERIFY(junk.first().image().isNull());
    QVERIFY(junk.last().image().isNull());
    LogoAction action;
    QVERIFY(junk.first().image().isNull());
    QCOMPARE(action.budget().charged(), 0);
    QVERIFY(junk.at(1).image().isNull());
    QVERIFY(action.budget().charged() > 0);
}

// A logo of other maximum sizes, asked for an icon of other sizes, never
// gets another's icon, however the numbers run together.
void TestLogoStore::keysTellTheSizesApart()
{
    const QByteArray text = qCompress(png(QSize(40, 30))).toBase64();
    const QImage wide = LogoStore::icon(stored(text, QSize(300, 300)), QSize(32, 32));
    QCOMPARE(wide.size(), QSize(32, 24));
    const QImage narrow = LogoStore::icon(stored(text, QSize(300, 3003)), QSize(2, 32));
    QCOMPARE(narrow.width(), 2);
}

// A worker thread that decodes a logo while the window's thread runs an
// action works in an action of its own: it neither joins nor spends the
// other.
void TestLogoStore::anotherThreadShowsLogosInAnActionOfItsOwn()
{
    const Logo logo = stored(qCompress(png(QSize(40, 30)), 9).toBase64());
    LogoAction window;
    PictureBudget* seen = &window.budget();
    QImage shown;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        seen = LogoAction::current();
        shown = LogoStore::picture(logo);
    }));
    worker->start();
    QVERIFY(worker->wait());
    QCOMPARE(seen, nullptr);
    QCOMPARE(shown.size(), QSize(40, 30));
    QCOMPARE(window.budget().charged(), qint64(0));
}

// Threads that show, keep and forget logos at once each get the picture of
// the logo they asked for, and the store counts every decode.
void TestLogoStore::threadsShowingLogosTogetherEachGetTheirPictures()
{
    const int logos = 12;
    std::vector<Logo> stored;
    for (int i = 0; i < logos; ++i)
        stored.push_back(TestLogoStore::stored(
            qCompress(png(QSize(40, 30), QColor::fromHsv(i * 30, 200, 200)), 9).toBase64()));
    const int decodes = LogoStore::decodesRun();
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < 4; ++t) {
        // Each thread its own copies, as each works out their digests.
        workers.emplace_back(QThread::create([&wrong, t, own = stored] {
            for (int round = 0; round < 2000; ++round) {
                const int i = (round + t) % logos;
                const QImage icon = LogoStore::icon(own[size_t(i)], QSize(20, 15));
                const QRgb colour = QColor::fromHsv(i * 30, 200, 200).rgb();
                if (icon.size() != QSize(20, 15) || icon.pixel(10, 7) != colour)
                    ++wrong;
                if (round % 500 == t)
                    LogoStore::forget();
            }
        }));
        workers.back()->start();
    }
    for (const auto& worker : workers)
        QVERIFY(worker->wait());
    QCOMPARE(wrong.load(), 0);
    QVERIFY(LogoStore::decodesRun() - decodes >= logos);
}

// A phone's photo that another program stored was decoded at its own size
// for a listing's icon. Only shown, it is decoded at the smallest scale that
// covers its logo, and charged that scale's pixels; the picture kept, which
// comparisons see, is still decoded whole.
void TestLogoStore::aListedPhotoIsDecodedAtTheScaleOfItsLogo()
{
    const QSize size(1600, 1200);
    const QByteArray jpeg = halvesJpeg(size);
    qint64 charged = 0;
    const auto shown = [&](bool icon) {
        LogoStore::forget();
        Logo logo(QSize(300, 300));
        logo.readStored(SqlCell(SqlCell::Blob, jpeg));
        LogoAction action;
        const QImage picture =
            icon ? LogoStore::icon(logo, QSize(32, 32)) : LogoStore::picture(logo);
        charged = action.budget().charged();
        return picture;
    };
    const QImage icon = shown(true);
    const qint64 iconCharged = charged;
    const QImage picture = shown(false);
    const QSize decoded(400, 300);
    QCOMPARE(charged - iconCharged,
             OrvoPicture::stepsPerPixel * (qint64(size.width()) * size.height() -
                                           qint64(decoded.width()) * decoded.height()));
    QCOMPARE(icon.size(), QSize(32, 24));
    const QColor left = icon.pixelColor(8, 12);
    const QColor right = icon.pixelColor(24, 12);
    QVERIFY2(left.blue() > 230 && left.red() < 25, qPrintable(left.name()));
    QVERIFY2(right.red() > 230 && right.blue() < 25, qPrintable(right.name()));
    QVERIFY(Logo::samePicture(picture, Logo::fitted(OrvoPicture::decode(jpeg), QSize(300, 300))));
}

// The workers of a listing decode a logo while the next are looked at only
// when what is left pays for the most it may ask: for a stored photo that
// was what its 4 MB pay for, far beyond an action's budget, so a page of
// photos was decoded one after another. Its icon asks what its walks tell.
void TestLogoStore::theMostAPhotosIconAsksIsWhatItIsCharged()
{
    Logo logo(QSize(300, 300));
    logo.readStored(SqlCell(SqlCell::Blob, halvesJpeg(QSize(1600, 1200))));
    const QSize iconSize(32, 32);
    const qint64 most = LogoStore::mostWork(logo, iconSize);
    QVERIFY2(most < LogoStore::mostWork(logo) / 20, qPrintable(QString::number(most)));
    LogoAction action;
    QVERIFY(!LogoStore::icon(logo, iconSize).isNull());
    QCOMPARE(action.budget().charged(), most);
}

// A listing's page that takes several actions looks at what each row's icon
// may ask in each of them: a drawing's rows were inflated again in every
// action. The same bytes, read anew, are walked once; other bytes are not
// taken for them.
void TestLogoStore::aStoredPictureIsWalkedOnceForItsIcons()
{
    const QByteArray jpeg = halvesJpeg(QSize(1600, 1200));
    const auto read = [](const QByteArray& bytes) {
        Logo logo(QSize(300, 300));
        logo.readStored(SqlCell(SqlCell::Blob, bytes));
        return logo;
    };
    const QSize iconSize(32, 32);
    const int looks = LogoStore::looksRun();
    const qint64 most = LogoStore::mostWork(read(jpeg), iconSize);
    QCOMPARE(LogoStore::mostWork(read(jpeg), iconSize), most);
    QCOMPARE(LogoStore::looksRun() - looks, 1);
    LogoStore::mostWork(read(halvesJpeg(QSize(1200, 1600))), iconSize);
    QCOMPARE(LogoStore::looksRun() - looks, 2);
}

// A drawing with alpha fitted to a logo or an icon was premultiplied into a
// copy of its whole size for the scaling. Given over, it is premultiplied in
// its own pixels, and fitted as before.
void TestLogoStore::aPictureGivenOverIsScaledInItsOwnPixels()
{
    QImage drawing(900, 600, QImage::Format_ARGB32);
    drawing.fill(QColor(0, 90, 160, 120));
    QPainter(&drawing).fillRect(100, 100, 300, 200, QColor(200, 30, 30, 200));
    const QSize logoSize(300, 300);
    const QImage asBefore = Logo::fitted(drawing, logoSize);
    const uchar* const pixels = drawing.constBits();
    QCOMPARE(Logo::fitted(std::move(drawing), logoSize), asBefore);
    QCOMPARE(drawing.constBits(), pixels);
    QCOMPARE(drawing.format(), QImage::Format_ARGB32_Premultiplied);
}

// A listing's icon of a drawing was walked when what it may ask was looked
// at, and walked again, its rows inflated once more, when it was decoded.
// The decoding begins with the walks of the look, and is charged what the
// look told.
void TestLogoStore::anIconIsDecodedWithTheWalksOfItsLook()
{
    QImage drawing(1200, 900, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    QPainter(&drawing).fillRect(200, 100, 600, 500, QColor(20, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    drawing.save(&buffer, "PNG");
    const QSize iconSize(32, 32);
    const int walks = OrvoPicture::walksRun();
    Logo looked(QSize(300, 300));
    looked.readStored(SqlCell(SqlCell::Blob, bytes));
    const qint64 most = LogoStore::mostWork(looked, iconSize);
    Logo shown(QSize(300, 300));
    shown.readStored(SqlCell(SqlCell::Blob, bytes));
    LogoAction action;
    QVERIFY(!LogoStore::icon(shown, iconSize).isNull());
    QCOMPARE(action.budget().charged(), most);
    QCOMPARE(OrvoPicture::walksRun() - walks, 1);
}

QTEST_MAIN(TestLogoStore)
#include "tst_LogoStore.moc"
