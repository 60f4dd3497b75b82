#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "support/ClubLogoPictures.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"

#include <QTest>

namespace {
// The steps a club's logo of the bytes, brought to the action running now,
// is charged, decoded and made; -1 when it does not decode.
qint64 chargeOfMaking(const QByteArray& bytes, OrvoPicture::Refusal& refusal)
{
    Logo made(Club::maxLogoSize());
    qint64 charged = 0;
    return LogoAction::makeBrought(bytes, made, refusal, charged) ? charged : -1;
}

// A PNG of the decoder's costliest rows (noise under the filter Paeth) of
// the depth and colour type, of a logo's size unless another is given.
QByteArray noisePng(int depth, int colourType, const QSize& size = QSize(300, 300))
{
    const QByteArray header = CraftedPng::header(size, depth, colourType);
    const QByteArray palette =
        colourType == 3 ? CraftedPng::chunk("PLTE", QByteArray(768, 'p')) : QByteArray();
    const char paeth = 4;
    return CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header, paeth, true)),
                           palette);
}

// The steps of the processor time measured, at what a step of the costliest
// pixels took in the same runs of bench_hostile "kinds": 0.7 ns where the
// limits were measured, 1.37 ns on a slower machine shared with other work
// (the median of fifteen runs).
constexpr double limitsMachine = 0.7;
constexpr double sharedMachine = 1.37;
qint64 stepsOfMicroseconds(qint64 microseconds, double nsPerStep = limitsMachine)
{
    return qint64(double(microseconds) * 1000 / nsPerStep);
}

// What making a logo of the decoded picture was charged, the logo made of
// madeBytes.
qint64 makingAsked(const QImage& decoded, qint64 madeBytes)
{
    const qint64 encoded =
        qMin<qint64>(qint64(decoded.width()) * decoded.height(), OrvoPicture::maxEncodedPixels);
    return OrvoPicture::stepsPerEncodedPixel * encoded -
           OrvoPicture::unusedEncodingWork(decoded, madeBytes, Club::maxLogoSize());
}

} // namespace

// The budget of one action of the user on logos: what it may take, and
// what it lets a picture of its own take.
class TestLogoAction : public QObject
{
    Q_OBJECT

private slots:
    // An action takes the fixed part and the steps of each byte the user
    // brought to it (also inside an action that joined it); it took only
    // the larger of them, so that a file's bytes paid nothing for its logos
    // until they paid for more than the fixed part. One begun inside
    // another is no action of its own.
    void theBytesBroughtLetAnActionTakeMore()
    {
        const qint64 bytes = 2 * LogoAction::maxWork / LogoAction::stepsPerBroughtByte;
        LogoAction::bring(bytes);
        const int actions = LogoAction::actionsRun();
        LogoAction action;
        LogoAction::bring(1000);
        QCOMPARE(action.budget().left(),
                 LogoAction::maxWork + 1000 * LogoAction::stepsPerBroughtByte);
        {
            const LogoAction joined;
            LogoAction::bring(bytes - 1000);
        }
        QCOMPARE(LogoAction::actionsRun() - actions, 1);
        QCOMPARE(LogoAction::current()->left(),
                 LogoAction::maxWork + bytes * LogoAction::stepsPerBroughtByte);
    }

    // An action begun on its own inside another takes a budget of its own;
    // the other goes on when it ends.
    void anActionBegunOnItsOwnLeavesTheRunningOneUntouched()
    {
        LogoAction running;
        PictureBudget& outer = running.budget();
        const int actions = LogoAction::actionsRun();
        {
            LogoAction own(LogoAction::Begun::OnItsOwn);
            QVERIFY(&own.budget() != &outer);
            own.budget().charge(1000);
            QCOMPARE(LogoAction::actionsRun() - actions, 1);
        }
        QCOMPARE(LogoAction::current(), &outer);
        QCOMPARE(outer.charged(), qint64(0));
    }

    // A stored logo compared several times in one action (with several
    // clubs of a file, or read into several records) brought its bytes
    // each time, letting the action take more than the user brought.
    void aStoredLogoIsBroughtOnceInAnAction()
    {
        const qint64 bytes = 2 * LogoAction::maxWork / LogoAction::stepsPerBroughtByte;
        const SqlCell cell(SqlCell::Blob, QByteArray(int(bytes), '\0'));
        Logo stored(Club::maxLogoSize());
        stored.readStored(cell);
        Logo readAgain(Club::maxLogoSize());
        readAgain.readStored(cell);
        LogoAction action;
        PictureBudget& budget = action.budget();
        LogoAction::bringCompared(stored);
        const qint64 once = budget.left() + budget.charged();
        QCOMPARE(once, LogoAction::maxWork + bytes * LogoAction::stepsPerBroughtByte);
        LogoAction::bringCompared(stored);
        LogoAction::bringCompared(readAgain);
        QCOMPARE(budget.left() + budget.charged(), once);
    }

    // A picture whose work lies just under the limit of one picture (16 bits
    // a channel with alpha, as a scanned page) asks far more than its few
    // bytes pay for: stored as it is by another program, it is not shown,
    // whatever the action has left, and its cell stays as it was; taken in
    // the editor, it is stored in the program's own form at the logo's
    // size, and shown.
    void aStoredPictureAsksNoMoreThanItsBytesPayFor()
    {
        QImage deep(1754, 1754, QImage::Format_RGBA64);
        deep.fill(QColor(20, 120, 220, 200));
        const QString asItIs = writeBlob(OversizedPicture::encoded(deep, "PNG"));
        Logo foreign(Club::maxLogoSize());
        foreign.readStored(asItIs);
        LogoStore::forget();
        LogoStore::Outcome outcome = LogoStore::Outcome::Picture;
        {
            LogoAction action;
            QVERIFY(LogoStore::picture(foreign, &outcome).isNull());
            QCOMPARE(outcome, LogoStore::Outcome::NoPicture);
            QVERIFY(action.budget().charged() <= LogoAction::pictureWork(foreign));
        }
        QCOMPARE(foreign.storedCell().bytes(), asItIs.toUtf8());
        Logo taken(Club::maxLogoSize());
        QVERIFY(taken.setLogo(deep));
        Logo stored(Club::maxLogoSize());
        stored.readStored(taken.storedValue().toString());
        LogoStore::forget();
        QVERIFY(!LogoStore::picture(stored, &outcome).isNull());
        QCOMPARE(outcome, LogoStore::Outcome::Picture);
    }

    // Ordinary pictures that another program stored as they are in a
    // club's logo cell asked more than a logo's part and 1,000 steps a byte
    // of the cell, and were kept but never shown: drawings with smoothed
    // edges of 1200 to 3000 pixels a side, squares of one colour, a page
    // scanned at 16 bits a channel (shown before that limit). Their rows were
    // judged as noise, not even inflated to learn what they ask.
    void ordinaryPicturesStoredAsTheyAreAreShown_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const auto drawing = [](int side, QImage::Format format) {
            return OversizedPicture::encoded(
                ClubLogoPictures::drawing(side, QSize(side, side), format), "PNG");
        };
        const auto square = [](int side, QImage::Format format) {
            QImage flat(side, side, format);
            flat.fill(QColor(200, 30, 30));
            return OversizedPicture::encoded(flat, "PNG");
        };
        QTest::newRow("drawing of 1200 pixels with alpha") << drawing(1200, QImage::Format_ARGB32);
        QTest::newRow("drawing of 2000 pixels in RGB") << drawing(2000, QImage::Format_RGB32);
        QTest::newRow("drawing of 3000 pixels in a palette")
            << drawing(3000, QImage::Format_Indexed8);
        QTest::newRow("square of 1200 pixels in RGB") << square(1200, QImage::Format_RGB32);
        QTest::newRow("square of 2000 pixels with alpha") << square(2000, QImage::Format_ARGB32);
        QImage deep(1754, 1754, QImage::Format_RGBA64);
        deep.fill(QColor(20, 120, 220, 200));
        QTest::newRow("page scanned at 16 bits a channel with alpha")
            << OversizedPicture::encoded(deep, "PNG");
    }
    void ordinaryPicturesStoredAsTheyAreAreShown()
    {
        QFETCH(QByteArray, bytes);
        Logo foreign(Club::maxLogoSize());
        foreign.readStored(SqlCell(SqlCell::Blob, bytes));
        LogoStore::forget();
        LogoAction action(LogoAction::Begun::OnItsOwn);
        LogoStore::Outcome outcome = LogoStore::Outcome::NoPicture;
        QVERIFY(!LogoStore::picture(foreign, &outcome).isNull());
        QCOMPARE(outcome, LogoStore::Outcome::Picture);
        QVERIFY(action.budget().charged() <= LogoAction::pictureWork(foreign));
    }

    // A database of 50 clubs, each with a grey PNG of 4096 x 4096 pixels of
    // its own in a few KB, as another program stored it: each logo looked
    // for in an action of its own, as the rows of a listing fill, all of
    // them take no more than each logo's own part and its bytes pay for
    // (about 2 s at 0.7 ns a step), and each is shown or known to show
    // nothing (which the editor says, keeping the cell).
    void fewBytesNeverBuyManySeconds()
    {
        const QByteArray header = CraftedPng::header(QSize(4096, 4096), 8, 0);
        const QByteArray grey = CraftedPng::png(
            header, CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header)));
        LogoStore::forget();
        const int clubs = 50;
        qint64 bytes = 0;
        qint64 charged = 0;
        for (int club = 0; club < clubs; ++club) {
            Logo logo(Club::maxLogoSize());
            logo.readStored(writeBlob(CraftedPng::withChunk(
                grey, CraftedPng::chunk("tEXt", "Verein " + QByteArray::number(club)))));
            bytes += logo.storedText().size();
            LogoAction action(LogoAction::Begun::OnItsOwn);
            LogoStore::Outcome outcome = LogoStore::Outcome::Deferred;
            LogoStore::icon(logo, QSize(32, 32), &outcome);
            QVERIFY(outcome != LogoStore::Outcome::Deferred);
            charged += action.budget().charged();
        }
        const qint64 bound =
            clubs * LogoAction::stepsPerLogo + LogoAction::stepsPerBroughtByte * bytes;
        QVERIFY2(charged <= bound, qPrintable(QString("%1 > %2").arg(charged).arg(bound)));
        const qint64 twoSecondsOfSteps = 2LL * 1000 * 1000 * 1000 * 10 / 7;
        QVERIFY(charged <= twoSecondsOfSteps);
    }

    // Each club's logo brought to an action adds what a picture of a
    // logo's own size asks to the action's budget. A logo that asked more
    // found the budget spent while the parts other logos left unused lay
    // idle (flat drawings of 1500 x 1500 pixels with alpha, 62 of a file of
    // 250); now it takes what they left, and finds the budget spent only
    // once the logos have used all of it.
    void aBroughtLogoTakesWhatTheOthersLeftOfTheirParts()
    {
        const QByteArray logo = OversizedPicture::encoded(
            ClubLogoPictures::drawing(1, QSize(2000, 1500), QImage::Format_ARGB32), "PNG");
        const QByteArray small = OversizedPicture::encoded(
            ClubLogoPictures::drawing(2, QSize(300, 300), QImage::Format_ARGB32), "PNG");
        PictureBudget shared(0);
        const LogoAction action(shared);
        LogoAction::bringLogos(7);
        OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
        qint64 smallCharged = 0;
        for (int copy = 0; copy < 6; ++copy) {
            const qint64 steps = chargeOfMaking(small, refusal);
            QVERIFY(steps >= 0 && steps <= LogoAction::stepsPerLogo);
            smallCharged += steps;
        }
        const qint64 charged = chargeOfMaking(logo, refusal);
        QVERIFY(charged > LogoAction::stepsPerLogo);
        QCOMPARE(shared.charged(), smallCharged + charged);
        shared.charge(shared.left());
        QCOMPARE(chargeOfMaking(small, refusal), -1);
        QCOMPARE(refusal, OrvoPicture::Refusal::BudgetSpent);
    }

    void makingALogoIsChargedByWhatItAsked_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<qint64>("cost");
        const auto flat = [](ClubLogoPictures::Kind kind) {
            return ClubLogoPictures::file(kind, 3);
        };
        QTest::newRow("flat") << flat(ClubLogoPictures::Kind::Flat) << true << qint64(0);
        QTest::newRow("flat, palette")
            << flat(ClubLogoPictures::Kind::FlatPalette) << true << qint64(0);
        QTest::newRow("flat, alpha")
            << flat(ClubLogoPictures::Kind::FlatAlpha) << true << qint64(0);
        QTest::newRow("two colours")
            << flat(ClubLogoPictures::Kind::TwoColours) << true << qint64(0);
        QTest::newRow("noise") << OversizedPicture::encoded(
                                      OversizedPicture::noise(Club::maxLogoSize()), "PNG")
                               << false << qint64(0);
        QTest::newRow("noise, palette") << noisePng(8, 3) << false << stepsOfMicroseconds(5500);
        QTest::newRow("noise, palette of colours")
            << OversizedPicture::encoded(OversizedPicture::noise(Club::maxLogoSize())
                                             .convertToFormat(QImage::Format_Indexed8),
                                         "PNG")
            << false << stepsOfMicroseconds(3800);
        QTest::newRow("noise, palette of 4 bits")
            << noisePng(4, 3) << false << stepsOfMicroseconds(3100);
        QTest::newRow("noise, grey") << noisePng(8, 0) << false << stepsOfMicroseconds(5300);
        QTest::newRow("noise, grey of 1 bit")
            << noisePng(1, 0) << false << stepsOfMicroseconds(700);
    }

    // Making a club's logo brought to an action is charged ahead as for
    // the costliest content, and what it did not ask is given back once
    // made: a flat drawing of any colours, made in at most 43 ns a pixel
    // (a step a ns, as stepsPerEncodedPixel holds noise's 124 ns), keeps no
    // more than twice that, and noise of 8 bits a channel all of it. Its
    // pixels keep what they were charged ahead, and noise of each kind, the
    // costliest content of its kind, keeps at least the processor time it
    // was measured to take (bench_hostile "kinds").
    void makingALogoIsChargedByWhatItAsked()
    {
        QFETCH(QByteArray, picture);
        QFETCH(bool, flat);
        QFETCH(qint64, cost);
        PictureBudget shared(LogoAction::maxWork);
        const LogoAction action(shared);
        OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
        Logo made(Club::maxLogoSize());
        qint64 charged = 0;
        QVERIFY(LogoAction::makeBrought(picture, made, refusal, charged));
        PictureBudget shown(LogoAction::maxWork);
        const QImage decoded = OrvoPicture::decode(picture, shown, refusal, OrvoPicture::Use::Show);
        QVERIFY(!decoded.isNull());
        const qint64 pixels = OrvoPicture::maxEncodedPixels;
        const qint64 making = charged - shown.charged();
        QCOMPARE(making, OrvoPicture::stepsPerEncodedPixel * pixels -
                             OrvoPicture::unusedEncodingWork(decoded, made.getData().size(),
                                                             made.getMaxSize()));
        const qint64 drawing = 43 * pixels;
        if (flat)
            QVERIFY2(making <= 2 * drawing, qPrintable(QString::number(making)));
        else if (decoded.depth() == 32)
            QCOMPARE(making, OrvoPicture::stepsPerEncodedPixel * pixels);
        QVERIFY2(charged >= cost, qPrintable(QString::number(charged)));
    }

    void anOrdinaryLogoIsChargedWithinTwiceItsCost_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<qint64>("microseconds");
        using Kind = ClubLogoPictures::Kind;
        const auto row = [](const char* name, Kind kind, int i, qint64 microseconds) {
            QTest::newRow(name) << ClubLogoPictures::file(kind, i) << microseconds;
        };
        row("flat", Kind::Flat, 1, 7840);
        row("flat, palette", Kind::FlatPalette, 1, 1400);
        row("flat, alpha", Kind::FlatAlpha, 1, 9190);
        row("two colours", Kind::TwoColours, 1, 1000);
        row("1200 x 800, palette", Kind::LargePalette, 1, 16650);
        row("1200 x 800, alpha", Kind::LargeAlpha, 1, 36180);
        row("600 x 400, alpha", Kind::LargeAlpha, 0, 14540);
        row("photo of 640 x 480", Kind::Mixed, 0, 21750);
    }

    // A club's logo of the kinds clubs have, brought to an action, is
    // charged no more than twice the processor time it took, decoded and
    // made (bench_hostile "kinds", kind logo), at what a step of the
    // costliest pixels took in the same runs, or, for the logos made in a
    // millisecond (a palette, two colours), than twice what making a logo of
    // its size asks at the least: far within the part each logo adds to
    // its file.
    void anOrdinaryLogoIsChargedWithinTwiceItsCost()
    {
        QFETCH(QByteArray, picture);
        QFETCH(qint64, microseconds);
        PictureBudget shared(LogoAction::maxWork);
        const LogoAction action(shared);
        OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
        const qint64 charged = chargeOfMaking(picture, refusal);
        QVERIFY(charged >= 0);
        const qint64 cost = qMax(stepsOfMicroseconds(microseconds, sharedMachine),
                                 OrvoPicture::stepsPerMadePixel * OrvoPicture::maxEncodedPixels);
        QVERIFY2(charged <= 2 * cost, qPrintable(QString("%1 > 2 x %2").arg(charged).arg(cost)));
        QVERIFY(charged <= LogoAction::stepsPerLogo);
    }

    void makingALogoAsksTheSameWhateverItWasScaledFrom_data()
    {
        QTest::addColumn<QByteArray>("picture");
        const QSize large(1000, 1000);
        QTest::newRow("palette") << noisePng(8, 3, large);
        QTest::newRow("palette of 1 bit") << noisePng(1, 3, large);
        QTest::newRow("grey of 1 bit") << noisePng(1, 0, large);
        QTest::newRow("flat, palette")
            << ClubLogoPictures::file(ClubLogoPictures::Kind::LargePalette, 1);
    }

    // A picture scaled to a logo is written from the scaled pixels, of 32
    // bits whatever it was decoded to: making its logo asks what making the
    // same logo of a picture of the logo's size asks.
    void makingALogoAsksTheSameWhateverItWasScaledFrom()
    {
        QFETCH(QByteArray, picture);
        const QImage decoded = OrvoPicture::decode(picture);
        Logo made(Club::maxLogoSize());
        QVERIFY(made.setLogo(decoded));
        const QImage logo = OrvoPicture::decode(made.getData());
        QVERIFY(decoded.size() != logo.size());
        const qint64 bytes = made.getData().size();
        QCOMPARE(makingAsked(decoded, bytes), makingAsked(logo, bytes));
    }
};

QTEST_MAIN(TestLogoAction)
#include "tst_LogoAction.moc"
