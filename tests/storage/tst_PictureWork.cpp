#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"
#include "storage/PictureWork.h"
#include "support/DecodeGate.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"

#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QtTest>

#include <atomic>

namespace {
// A flat drawing with alpha, which a worker decodes into 4 bytes a pixel and
// holds twice that on its way to a logo.
const QSize drawing(512, 512);
const qint64 drawingHeld = 2 * 4 * 512 * 512;

QByteArray flatDrawing()
{
    QImage picture(drawing, QImage::Format_ARGB32);
    picture.fill(QColor(0, 90, 160, 200));
    return OversizedPicture::encoded(picture, "PNG");
}

QSize decodedSize(const QByteArray& picture)
{
    OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
    return OrvoPicture::decode(picture, nullptr, refusal, OrvoPicture::Use::Show).size();
}
} // namespace

class TestPictureWork : public QObject
{
    Q_OBJECT

private slots:
    void theWorkersAreTheProcessorsTheProcessMayUse_data()
    {
        QTest::addColumn<int>("processors");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    // As many works begin as the process may use processors, not as the
    // machine has; at the end the program waits for those and drops the
    // others, and none of them is taken.
    void theWorkersAreTheProcessorsTheProcessMayUse()
    {
        QFETCH(int, processors);
        if (PictureWork::processors() < processors)
            QSKIP("the process may not use that many processors");
        const ProcessorsLimit limit(processors);
        QCOMPARE(PictureWork::processors(), processors);
        DecodeGate gate;
        const QByteArray picture = flatDrawing();
        std::atomic<int> ended{0};
        int taken = 0;
        PictureWork::Line line;
        for (int work = 0; work <= processors; ++work)
            line.start<int>(
                [&ended, picture] {
                    for (int decodes = 0; decodes < 4; ++decodes)
                        decodedSize(picture);
                    return ++ended;
                },
                [&taken](const int&) { ++taken; });
        QVERIFY(gate.waitFor(processors));
        QCOMPARE(endPictureWorkWhileHeld(gate), 2);
        QCOMPARE(int(ended), processors);
        line.drop();
        QVERIFY(pictureWorkSettled());
        QCOMPARE(taken, 0);
    }

    // The program's event loop quitting ends the picture work before main
    // goes on, before any static the work uses goes.
    void theEventLoopsEndEndsThePictureWork()
    {
        const ProcessorsLimit one(1);
        DecodeGate gate;
        std::atomic<int> ended{0};
        PictureWork::Line line;
        line.start<int>([&ended] { return ++ended; }, [](const int&) {});
        QVERIFY(gate.waitForOne());
        const int dropped = endPictureWorkWhileHeld(gate, [] {
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            QCoreApplication::exec();
        });
        QCOMPARE(dropped, 1);
        QCOMPARE(int(ended), 1);
        QCOMPARE(PictureWork::atWork(), 0);
    }

    void theMemoryHeldAtOnceStaysWithinTheBudget_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<qint64>("most");
        QTest::newRow("two pictures at once") << 5 * drawingHeld / 2 << 2 * drawingHeld;
        QTest::newRow("one larger than the budget alone") << drawingHeld / 2 << drawingHeld;
    }
    // Pictures decoded on every worker hold no more at once than the budget,
    // but for a picture larger than it, decoded alone.
    void theMemoryHeldAtOnceStaysWithinTheBudget()
    {
        QFETCH(qint64, budget);
        QFETCH(qint64, most);
        PictureWork::setBudgetForTests(budget);
        const auto restore = qScopeGuard([] { PictureWork::setBudgetForTests(0); });
        PictureWork::resetPeak();
        const QByteArray picture = flatDrawing();
        int decoded = 0;
        PictureWork::Line line;
        for (int work = 0; work < 8; ++work)
            line.start<QSize>(
                [picture] { return decodedSize(picture); },
                [&decoded](const QSize& size) { decoded += size == drawing ? 1 : 0; });
        QVERIFY(pictureWorkSettled());
        QCOMPARE(decoded, 8);
        QVERIFY(PictureWork::peakHeld() >= drawingHeld);
        QVERIFY(PictureWork::peakHeld() <= most);
    }

    // A large picture that waits for the memory is not passed by smaller
    // ones that ask after it, though they would fit beside what is held: a
    // stream of small ones would keep it waiting for as long as they come.
    void picturesHoldTheBudgetInTheOrderTheyAsked()
    {
        const int smallOnes = 2;
        if (PictureWork::processors() < 2 + smallOnes)
            QSKIP("the order shows only with a worker for each picture");
        PictureWork::setBudgetForTests(100);
        QSemaphore firstHolds;
        QSemaphore letFirstGo;
        QMutex lock;
        QStringList order;
        const auto held = [&](const QString& picture) {
            QMutexLocker locked(&lock);
            order << picture;
        };
        const auto heldSoFar = [&] {
            QMutexLocker locked(&lock);
            return order;
        };
        PictureWork::Line line;
        const auto restore = qScopeGuard([&letFirstGo] {
            letFirstGo.release();
            pictureWorkSettled();
            PictureWork::setBudgetForTests(0);
        });
        const auto holding = [&line, &held](qint64 bytes, const QString& picture,
                                            const std::function<void()>& then) {
            line.start<int>(
                [=] {
                    PictureWork::hold(bytes);
                    held(picture);
                    then();
                    return 0;
                },
                [](const int&) {}, PictureWork::Decodes::Nothing);
        };
        const quint64 asked = PictureWork::holdsAsked();
        holding(60, "first", [&] {
            firstHolds.release();
            letFirstGo.acquire();
        });
        QVERIFY(firstHolds.tryAcquire(1, eventTimeoutMs));
        // It fits beside neither the first nor the small ones, which fit
        // beside the first. Once each asked, a hold granted would no longer
        // wait.
        holding(95, "large", [] {});
        QVERIFY(PictureWork::awaitHoldsAsked(asked + 2, eventTimeoutMs));
        QCOMPARE(PictureWork::holdsWaiting(), 1);
        for (int small = 0; small < smallOnes; ++small)
            holding(10, "small", [] {});
        QVERIFY(PictureWork::awaitHoldsAsked(asked + 2 + smallOnes, eventTimeoutMs));
        QCOMPARE(PictureWork::holdsWaiting(), 1 + smallOnes);
        QCOMPARE(heldSoFar(), QStringList("first"));
        letFirstGo.release();
        QVERIFY(pictureWorkSettled());
        QCOMPARE(heldSoFar(), (QStringList{"first", "large", "small", "small"}));
    }

    // After every burst of picture work the memory was given back to the
    // system, which walks every heap while the window's allocations wait:
    // hundreds of times an import. It is given back once the pictures held
    // much since.
    void memoryIsGivenBackOnceMuchWasHeld()
    {
        PictureWork::Line line;
        const auto holding = [&line](qint64 bytes) {
            line.start<int>(
                [bytes] {
                    PictureWork::hold(bytes);
                    return 0;
                },
                [](const int&) {});
            return pictureWorkSettled() &&
                   QTest::qWaitFor([] { return PictureWork::atWork() == 0; }, eventTimeoutMs);
        };
        QVERIFY(holding(PictureWork::trimAfterBytes));
        const int giveBacks = PictureWork::giveBacksRun();
        const int bursts = 16;
        for (int burst = 0; burst < bursts; ++burst)
            QVERIFY(holding(PictureWork::trimAfterBytes / (2 * bursts)));
        QCOMPARE(PictureWork::giveBacksRun(), giveBacks);
        QVERIFY(holding(PictureWork::trimAfterBytes / 2));
        QCOMPARE(PictureWork::giveBacksRun(), giveBacks + 1);
    }

    // A progressive JPEG shown at an eighth of its size still holds the
    // coefficients of its full size while it is decoded, and waits for them.
    void aProgressiveJpegShownSmallHoldsItsFullSizesCoefficients()
    {
        QImage photo(800, 800, QImage::Format_RGB32);
        photo.fill(QColor(40, 120, 200));
        const QByteArray progressive = OversizedPicture::encoded(photo, "JPEG", true);
        PictureWork::resetPeak();
        QSize shown;
        PictureWork::Line line;
        line.start<QSize>(
            [progressive] {
                PictureBudget budget(OrvoPicture::maxWork);
                OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
                return OrvoPicture::decodeToShow(progressive, budget, refusal, QSize(24, 24))
                    .size();
            },
            [&shown](const QSize& size) { shown = size; });
        QVERIFY(pictureWorkSettled());
        QCOMPARE(shown, QSize(100, 100));
        const qint64 lumaBlocks = (800 / 8) * (800 / 8);
        QVERIFY(PictureWork::peakHeld() >= OrvoPicture::jpegBlockBytes * lumaBlocks);
    }

    // A drawing with alpha shown as an icon is scaled from its own pixels
    // (Logo::fitted): it holds them once, with two copies of its icon's
    // fitted size, not twice its own size.
    void aDrawingShownSmallHoldsItsPixelsOnce()
    {
        const QSize shownIn(24, 24);
        const QByteArray picture = flatDrawing();
        PictureWork::resetPeak();
        PictureWork::Line line;
        line.start<QSize>(
            [picture, shownIn] {
                PictureBudget budget(OrvoPicture::maxWork);
                OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
                return OrvoPicture::decodeToShow(picture, budget, refusal, shownIn).size();
            },
            [](const QSize&) {});
        QVERIFY(pictureWorkSettled());
        QCOMPARE(PictureWork::peakHeld(),
                 drawingHeld / 2 + 2 * 4 * qint64(shownIn.width()) * shownIn.height());
    }
};

QTEST_MAIN(TestPictureWork)
#include "tst_PictureWork.moc"
