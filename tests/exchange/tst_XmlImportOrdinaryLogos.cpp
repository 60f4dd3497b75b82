#include "support/ClubLogoPictures.h"
#include "support/ImportFixture.h"
#include "support/XmlImportTest.h"

#include "exchange/AddressImportEngine.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlImport.h"
#include "records/LogoAction.h"

#include <QTest>

// Files of many clubs whose logos are pictures as clubs have them: every one
// arrives, through either import, plain or packed.
class TestXmlImportOrdinaryLogos : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }

    void everyOrdinaryLogoOfAFileIsTaken_data()
    {
        QTest::addColumn<ClubLogoPictures::Kind>("kind");
        QTest::addColumn<int>("clubs");
        QTest::addColumn<bool>("packed");
        QTest::addColumn<bool>("registration");
        // Each more clubs than the file's bytes and the fixed part paid for
        // when a logo had no part of its own.
        const struct
        {
            ClubLogoPictures::Kind kind;
            int clubs;
            const char* name;
        } kinds[] = {
            {ClubLogoPictures::Kind::Flat, 80, "flat"},
            {ClubLogoPictures::Kind::FlatPalette, 80, "flat, palette"},
            {ClubLogoPictures::Kind::FlatAlpha, 60, "flat, alpha"},
            {ClubLogoPictures::Kind::TwoColours, 80, "two colours"},
            {ClubLogoPictures::Kind::LargePalette, 40, "large, palette"},
            {ClubLogoPictures::Kind::LargeAlpha, 30, "large, alpha"},
            {ClubLogoPictures::Kind::Mixed, 80, "photos and drawings"},
        };
        // Each kind in both packings, one through each import.
        for (const auto& kind : kinds) {
            for (const bool packed : {false, true})
                QTest::addRow("%s, %s", kind.name, packed ? "xqz, registration" : "xml, addresses")
                    << kind.kind << kind.clubs << packed << packed;
        }
    }

    // A file of many clubs, each with a logo as clubs have them, however
    // well it packs: every logo is taken, as plain file and packed, through
    // either import, and the work stays within the fixed part or the
    // file's bytes, and a logo's own part for each.
    void everyOrdinaryLogoOfAFileIsTaken()
    {
        QFETCH(ClubLogoPictures::Kind, kind);
        QFETCH(int, clubs);
        QFETCH(bool, packed);
        QFETCH(bool, registration);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int i = 0; i < clubs; ++i)
            clubLogos << qMakePair(QByteArray::number(100000 + i),
                                   ClubLogoPictures::file(kind, i).toBase64());
        const QByteArray file = entriesWithLogos(clubLogos);
        auto source = packed ? reader("logos.xqz", qCompress(file, 9)) : reader("logos.xml", file);
        ImportFixture fixture;
        if (registration) {
            MeldeImportEngine engine;
            engine.skipFaultyAthletes = true;
            engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false);
        } else {
            AddressImportEngine engine;
            engine.skipFaultyAthletes = true;
            QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        }
        QCOMPARE(source->leftOut, QStringList());
        QCOMPARE(source->logosDecoded(), clubs);
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED));
        QCOMPARE(stored.size(), clubs);
        for (const Club& listed : qAsConst(stored)) {
            Club club;
            QVERIFY(fixture.db.getClubById(club, unsigned(listed.id), Club::WITH_LOGO));
            QVERIFY2(!club.logo.isEmpty(), qPrintable(club.name()));
        }
        QVERIFY(source->logoWorkCharged() <= LogoAction::maxWork +
                                                 LogoAction::stepsPerBroughtByte * file.size() +
                                                 clubs * LogoAction::stepsPerLogo);
    }
};

QTEST_MAIN(TestXmlImportOrdinaryLogos)
#include "tst_XmlImportOrdinaryLogos.moc"
