#include "support/ClubLogoPictures.h"
#include "support/OversizedPicture.h"
#include "support/XmlImportTest.h"

#include "exchange/XmlImport.h"
#include "records/LogoAction.h"
#include "storage/PictureBudget.h"

#include <QScopeGuard>
#include <QTest>

namespace {
// How many of that many copies of the picture (copyOf) an action of the budget
// reads, one after another, each a club's logo of a file; charged tells the
// steps of all of them.
int readUnder(PictureBudget& budget, const QByteArray& picture, int copies, qint64& charged)
{
    const LogoAction action(budget);
    LogoAction::bringLogos(copies);
    int read = 0;
    charged = 0;
    for (int copy = 0; copy < copies; ++copy) {
        auto refusal = OrvoPicture::Refusal::None;
        qint64 steps = 0;
        Logo logo(Club::maxLogoSize());
        LogoAction::makeBrought(XmlImportTest::copyOf(picture, copy), logo, refusal, steps);
        charged += steps;
        read += refusal != OrvoPicture::Refusal::BudgetSpent;
    }
    return read;
}
} // namespace

// The work a registration file's logos may take: one budget for all of them,
// paid by the fixed part, each logo and the file's bytes as read.
class TestXmlImportLogoBudget : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }
    void cleanup() { LogoAction::setFixedWork(LogoAction::maxWork); }

    // The logos of a file shared a budget of pixels that a picture charged
    // once it had decoded: one that failed after all the decoder's work cost
    // nothing, nor did the blocks a JPEG's scans walk beyond its pixels. Now
    // each is charged before it is decoded, and those that ask more than
    // each club's logo, the fixed part and the file's bytes pay for find
    // the budget spent; those that ask less are all read (flat drawings of
    // 1500 x 1500 pixels with alpha found it spent while parts of it lay
    // unused).
    void theLogosOfAFileShareOneBudgetOfWork_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("clubs");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("spent");
        const QString damaged = "Das Bild ist beschädigt oder unvollständig.";
        QTest::newRow("PNG of 1500 x 1500 pixels with alpha")
            << OversizedPicture::encoded(
                   blue(QSize(1500, 1500)).convertToFormat(QImage::Format_ARGB32), "PNG")
            << 40 << QString() << false;
        QTest::newRow("PNG whose stream lacks its end")
            << OversizedPicture::pngWithoutStreamEnd(blue(QSize(2000, 2000)), 64) << 14 << damaged
            << false;
        QTest::newRow("JPEG failing at its last scan")
            << OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4, 99) << 12 << damaged
            << true;
        QTest::newRow("JPEG of 1 x 16384 sampled 4x1, 4x1, 2x1 in 100 scans")
            << OversizedPicture::jpegOfSampledScans(QSize(1, 16384), {0x41, 0x41, 0x21}, 100) << 26
            << QString() << false;
    }
    void theLogosOfAFileShareOneBudgetOfWork()
    {
        QFETCH(QByteArray, picture);
        QFETCH(int, clubs);
        QFETCH(QString, why);
        const QByteArray file = clubsWithLogo(clubs, picture);
        // The small file brings little: the fixed part and each club's
        // logo pay for the most. Actions are made as large as one picture
        // of another format than PNG may ask, so that few logos spend them.
        const qint64 fixed = OrvoPicture::maxWork + LogoAction::maxStoredLogoWork;
        LogoAction::setFixedWork(fixed);
        const qint64 budget = fixed + LogoAction::stepsPerBroughtByte * file.size();
        PictureBudget alone(budget);
        qint64 charged = 0;
        const int decoded = readUnder(alone, picture, clubs, charged);
        QTEST(decoded < clubs, "spent");
        auto source = reader("logos.xml", file);
        QVERIFY(source->importClubs());
        QCOMPARE(source->logosDecoded(), decoded);
        // The logos that found too little left were walked, not decoded.
        QCOMPARE(source->logoWorkCharged(), charged);
        QVERIFY(source->logoWorkCharged() <= budget + clubs * LogoAction::stepsPerLogo);
        QStringList leftOut;
        for (int club = 0; club < clubs; ++club) {
            const QString named = QString("Das Logo des Vereins <b>%1</b> wurde nicht übernommen: ")
                                      .arg(100000 + club);
            if (club >= decoded)
                leftOut << named + "Die Logos der Datei verlangen zusammen zu viel Arbeit.";
            else if (!why.isEmpty())
                leftOut << named + why;
            QCOMPARE(source->clubs.at(club).logo.isEmpty(), club >= decoded || !why.isEmpty());
        }
        QCOMPARE(source->leftOut, leftOut);
    }

    // The file's bytes let its logos take more, as read: a packed file
    // brings what it unpacks to, so that the same content gives the same
    // logos in either packing. The fixed part is made small, so that the
    // bytes decide: a comment of 32 KB pays for some of the logos beyond
    // their parts, and packs into a few bytes.
    void aPackedFileBringsWhatItUnpacksTo()
    {
        QByteArray file = clubsWithLogo(
            12, OversizedPicture::encoded(
                    blue(QSize(1500, 1500)).convertToFormat(QImage::Format_ARGB32), "PNG"));
        file.replace("</Meldung>", "<!--" + QByteArray(1 << 15, 'x') + "--></Meldung>");
        const QByteArray packed = qCompress(file, 9);
        QVERIFY(packed.size() < file.size() / 10);
        LogoAction::setFixedWork(0);
        const auto fixedBack = qScopeGuard([] { LogoAction::setFixedWork(LogoAction::maxWork); });
        auto plainFile = reader("logos.xml", file);
        QVERIFY(plainFile->importClubs());
        auto packedFile = reader("logos.xqz", packed);
        QVERIFY(packedFile->importClubs());
        QVERIFY(plainFile->logosDecoded() > 0 && plainFile->logosDecoded() < 12);
        QCOMPARE(packedFile->logosDecoded(), plainFile->logosDecoded());
        QCOMPARE(packedFile->leftOut, plainFile->leftOut);
    }

    // Inside an action that other work charged already, the file's logo
    // work is what its own logos took.
    void aFilesLogoWorkCountsOnlyItsOwn()
    {
        const QByteArray file = clubsWithLogo(
            3, OversizedPicture::encoded(ClubLogoPictures::photo(1, QSize(40, 30)), "PNG"));
        auto alone = reader("alone.xml", file);
        QVERIFY(alone->importClubs());
        QVERIFY(alone->logoWorkCharged() > 0);
        LogoAction other;
        other.budget().charge(1000);
        auto inside = reader("inside.xml", file);
        QVERIFY(inside->importClubs());
        QCOMPARE(inside->logoWorkCharged(), alone->logoWorkCharged());
    }
};

QTEST_MAIN(TestXmlImportLogoBudget)
#include "tst_XmlImportLogoBudget.moc"
