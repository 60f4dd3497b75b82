#include "support/ClubLogoPictures.h"
#include "support/ImportFixture.h"
#include "support/OversizedPicture.h"
#include "support/XmlImportTest.h"

#include "exchange/AddressImportEngine.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlImport.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"

#include <QTest>

namespace {
// A picture of smooth colours of its own for the number i, as a drawn logo
// is: it packs to few bytes.
QImage drawing(int i, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x + i) % 256, (y + 3 * i) % 256, (x + y) / 2 % 256));
    }
    return picture;
}
} // namespace

// The clubs' logos of a registration file: which club takes which logo, what
// is left out and told, and that every ordinary logo arrives.
class TestXmlImportLogos : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }

    void logosGoToTheClubsTheyName()
    {
        QByteArray text = fixture("small.xml");
        const QByteArray png =
            QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8A"
                                   "AAAMBAQDJ/pLvAAAAAElFTkSuQmCC");
        text.replace("LOGO", png.toBase64());
        auto source = reader("logo.xml", text);
        QVERIFY(source->importClubs());
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        QVERIFY(!source->clubs.at(1).logo.isEmpty());
    }

    void oversizedLogoIsSkippedUndecoded_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("PNG") << OversizedPicture::png();
        QTest::newRow("GIF screen") << OversizedPicture::gif();
    }
    void oversizedLogoIsSkippedUndecoded()
    {
        QFETCH(QByteArray, picture);
        QByteArray text = fixture("small.xml");
        text.replace("LOGO", picture.toBase64());
        auto source = reader("logo.xml", text);
        QVERIFY(source->importClubs());
        QCOMPARE(source->clubs.size(), 2);
        QVERIFY(source->clubs.at(1).logo.isEmpty());
    }

    // Every logo of a club was decoded, each replacing the one before.
    void eachClubDecodesTheLastLogoNamingItOnce_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("decoded");
        QTest::addColumn<QRgb>("colour");
        const QByteArray blue = logoOf(qRgb(0, 0, 255));
        const QByteArray red = logoOf(qRgb(255, 0, 0));
        QTest::newRow("ten logos of the club")
            << logos({{"RV Nord", blue}}).repeated(9) + logos({{"RV Nord", red}}) << 1
            << qRgb(255, 0, 0);
        QTest::newRow("logos of unknown clubs after it")
            << logos({{"RV Nord", blue}}) + logos({{"RV Süd", red}}).repeated(10) << 1
            << qRgb(0, 0, 255);
        QTest::newRow("the last logo no picture")
            << logos({{"RV Nord", blue}}).repeated(9) + logos({{"RV Nord", "AAAA"}}) << 1
            << QRgb(0);
        QTest::newRow("logos of no club") << logos({{"RV Ost", blue}}).repeated(10) << 0 << QRgb(0);
    }

    void eachClubDecodesTheLastLogoNamingItOnce()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, decoded);
        QFETCH(QRgb, colour);
        auto source = reader("logos.xml", document("<AK>E</AK>", QString(), head));
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), decoded);
        const Logo& logo = source->clubs.at(0).logo;
        QCOMPARE(logo.isEmpty(), colour == 0);
        if (colour != 0)
            QCOMPARE(logo.image().pixel(0, 0), colour);
    }

    // A logo left out was named in the debug log only; a damaged one was
    // taken whole, its missing part grey, and one that did not decode was
    // logged as imported.
    void aLogoLeftOutIsReported_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("why");
        const QString damaged = "Das Bild ist beschädigt oder unvollständig.";
        QTest::newRow("too large") << OversizedPicture::png() << "Das Bild ist zu groß.";
        QTest::newRow("too much work")
            << OversizedPicture::jpeg()
            << "Das Bild ist ungewöhnlich aufgebaut und verlangt zum Lesen zu viel Arbeit.";
        const QByteArray jpeg = OversizedPicture::encoded(blue(QSize(320, 240)), "JPEG");
        QTest::newRow("JPEG cut to a third") << jpeg.left(jpeg.size() / 3) << damaged;
        QTest::newRow("JPEG failing at its last scan")
            << OversizedPicture::jpegFailingAtItsLastScan(QSize(64, 64), 4, 9) << damaged;
        QTest::newRow("PNG whose stream lacks its end")
            << OversizedPicture::pngWithoutStreamEnd(blue(QSize(320, 240)), 64) << damaged;
        const QByteArray gif = OversizedPicture::gifOfRuns(QSize(640, 480), 640 * 480);
        QTest::newRow("GIF cut in its codes") << gif.left(gif.size() / 2) << damaged;
        QTest::newRow("arithmetic-coded JPEG")
            << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 3, 1, true)
            << "Das Bild ist in einer Kodierung gespeichert, die das Programm nicht liest.";
        QTest::newRow("no picture")
            << QByteArray("no picture") << "Die Daten sind kein lesbares Bild.";
    }

    void aLogoLeftOutIsReported()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, why);
        auto source = reader("logo.xml", document("<AK>E</AK>", figures({{"1", "1001a"}}),
                                                  logos({{"RV Nord", picture.toBase64()}})));
        ImportFixture fixture;
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QVERIFY(fixture.count("vereine") == 1);
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(
            report.contains("Das Logo des Vereins <b>RV Nord</b> wurde nicht übernommen: " + why),
            qPrintable(report));
    }

    void anEmptyLogoElementIsNoLogoLeftOut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks and a line break") << QByteArray("  \n ");
    }

    // An element without data gives no logo, and no line in the report.
    void anEmptyLogoElementIsNoLogoLeftOut()
    {
        QFETCH(QByteArray, text);
        auto source = reader("logo.xml", document("<AK>E</AK>", figures({{"1", "1001a"}}),
                                                  logos({{"RV Nord", text}})));
        ImportFixture fixture;
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QCOMPARE(fixture.count("vereine"), 1);
        QVERIFY(source->clubs.at(0).logo.isEmpty());
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(!report.contains("Logo"), qPrintable(report));
    }

    void theSamePictureInOtherBytesIsNoChangedLogo_data()
    {
        QTest::addColumn<QImage>("stored");
        const QImage picture = blue(QSize(40, 30));
        QTest::newRow("palette") << picture.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("with transparency") << picture.convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("16 bits a channel") << picture.convertToFormat(QImage::Format_RGBA64);
        QTest::newRow("grey") << QImage(picture).convertToFormat(QImage::Format_Grayscale8);
    }

    // A club whose stored logo another program wrote, importing the same
    // picture: nothing is asked about the logo.
    void theSamePictureInOtherBytesIsNoChangedLogo()
    {
        QFETCH(QImage, stored);
        ImportFixture fixture;
        LogoStore::forget();
        Club club;
        club.Name("RV Nord");
        const int id = fixture.db.insertClub(club);
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                               {writeBlob(OversizedPicture::encoded(stored, "PNG")), id}));
        const QImage imported = stored.convertToFormat(QImage::Format_RGB32);
        auto source = reader(
            "logo.xml",
            document("<AK>E</AK>", figures({{"1", "1001a"}}),
                     logos({{"RV Nord", OversizedPicture::encoded(imported, "PNG").toBase64()}})));
        MeldeImportEngine engine;
        engine.skipFaultyAthletes = true;
        engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        QCOMPARE(fixture.count("vereine"), 1);
        const QString report = environment.boxTexts().join('\n');
        QVERIFY2(!report.contains("Logo"), qPrintable(report));
    }

    void aFileOfOrdinaryLogosIsComparedInFull_data()
    {
        QTest::addColumn<int>("clubs");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("everyThird");
        QTest::addColumn<bool>("smooth");
        QTest::newRow("photos") << 15 << QSize(300, 300) << QSize(600, 600) << false;
        // Pictures of few bytes bring little: making their logos must be
        // charged no more than it costs for the fixed part to pay for all.
        QTest::newRow("many small drawings") << 200 << QSize(120, 90) << QSize(120, 90) << true;
    }

    // A file of clubs whose logos are ordinary pictures, each stored by
    // another program in other bytes: the file's logos and their
    // comparisons are one action, which the file's and the stored logos'
    // bytes let take enough to compare every one, and no same picture asks.
    void aFileOfOrdinaryLogosIsComparedInFull()
    {
        QFETCH(int, clubs);
        QFETCH(QSize, size);
        QFETCH(QSize, everyThird);
        QFETCH(bool, smooth);
        ImportFixture fixture;
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int i = 0; i < clubs; ++i) {
            const QSize sized = i % 3 == 0 ? everyThird : size;
            const QImage picture = smooth ? drawing(i, sized) : ClubLogoPictures::photo(i, sized);
            Club stored;
            stored.Name(QString::number(100000 + i));
            const int id = fixture.db.insertClub(stored);
            const QImage other = picture.convertToFormat(QImage::Format_ARGB32);
            QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                   {writeBlob(OversizedPicture::encoded(other, "PNG")), id}));
            clubLogos << qMakePair(QByteArray::number(100000 + i),
                                   OversizedPicture::encoded(picture, "PNG").toBase64());
        }
        // An entry of an athlete for each club, so that the import keeps it.
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        LogoStore::forget();
        const int actions = LogoAction::actionsRun();
        AddressImportEngine engine;
        engine.skipFaultyAthletes = true;
        QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        QCOMPARE(LogoAction::actionsRun() - actions, 1);
        QCOMPARE(source->logosDecoded(), clubs);
        const QString said = engine.report + environment.boxTexts().join('\n');
        QVERIFY2(!said.contains("Logo"), qPrintable(said));
    }

    // Clubs that bring the same bytes share one logo, decoded and made
    // once: many copies of a costly picture ask the work of one.
    void theSameBytesAreDecodedOnceForAllClubs()
    {
        const QByteArray sampled =
            OversizedPicture::jpegOfSampledScans(QSize(1, 16384), {0x41, 0x41, 0x21}, 100);
        const int clubs = 200;
        QByteArray elements;
        for (int club = 0; club < clubs; ++club)
            elements += logos({{QByteArray::number(100000 + club), sampled.toBase64()}});
        auto source =
            reader("same.xml", clubsOfDigits(clubs).replace("</Meldung>", elements + "</Meldung>"));
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), 1);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }
};

QTEST_MAIN(TestXmlImportLogos)
#include "tst_XmlImportLogos.moc"
