#include "support/DecodeGate.h"
#include "support/EventTimeout.h"
#include "support/ImportFixture.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"
#include "support/XmlImportTest.h"

#include "exchange/AddressImportEngine.h"
#include "exchange/ImportLogoDecoding.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlImport.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/PictureBudget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <atomic>

// The logos of a registration file made by the picture workers while the
// window's thread turns its events: cancelled, ended and timed as they come.
class TestXmlImportLogoWorkers : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }

    // The logos are made by workers while the window's thread turns its
    // event loop: each worker waits at its gate until a timer of the
    // window's thread lets it go.
    void logosAreMadeByWorkersWhileTheWindowsEventsRun()
    {
        const int clubs = 4;
        QSemaphore letGo;
        std::atomic<int> letThrough{0};
        PictureWork::setGate([&] { letThrough += letGo.tryAcquire(1, eventTimeoutMs); });
        const auto ungate = qScopeGuard([] { PictureWork::setGate(nullptr); });
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&letGo] { letGo.release(); });
        timer.start(0);
        const int byWorkers = ImportLogoDecoding::madeByWorkersRun();
        auto source = reader("logos.xml", clubsWithLogo(clubs, blueLogo()));
        QVERIFY(source->importClubs());
        timer.stop();
        QCOMPARE(int(letThrough), clubs);
        QCOMPARE(ImportLogoDecoding::madeByWorkersRun() - byWorkers, clubs);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }

    // The base64 texts of a file's logos were decoded on Qt's pool, whose
    // threads are counted from the machine, not from the processors the
    // process may use, with the window's thread blocked and decoding its
    // share: they are decoded on the picture workers, within the affinity.
    void theLogosTextsAreDecodedByThePictureWorkers()
    {
        const int clubs = 20;
        const QByteArray pixel = OversizedPicture::encoded(blue(QSize(1, 1)), "PNG");
        const int outside = ImportLogoDecoding::textsOutsideWorkersRun();
        auto source = reader("logos.xml", clubsWithLogo(clubs, pixel));
        QVERIFY(source->importClubs());
        QCOMPARE(ImportLogoDecoding::textsOutsideWorkersRun(), outside);
        QCOMPARE(source->leftOut, QStringList());
        for (const Club& club : qAsConst(source->clubs))
            QVERIFY(!club.logo.isEmpty());
    }

    // An import keeps the logos it took as the bytes it writes, not as
    // pictures: a file of hundreds of logos would hold each one's picture
    // (up to 352 KB) beside the bytes until its last logo is made.
    void anImportKeepsItsLogosAsBytesOnly()
    {
        const int pictures = 3;
        QVector<QByteArray> bytes;
        for (int picture = 0; picture < pictures; ++picture)
            bytes << copyOf(blueLogo(), picture);
        const LogoAction action;
        LogoAction::bringLogos(pictures);
        ImportLogoDecoding decoding(bytes, Club::maxLogoSize());
        QVERIFY(decoding.run());
        for (int picture = 0; picture < pictures; ++picture) {
            const LogoAction::Made& made = decoding.made(picture);
            QVERIFY(made.decoded);
            QVERIFY(!made.logo.getData().isEmpty());
            QVERIFY(made.fitted.isNull());
        }
    }

    // The workers that make a file's logos pack them for their writes, once
    // a picture however many clubs bring it, so that the writes in the
    // window's thread pack none.
    void theWorkersPackTheLogosForTheirWrites()
    {
        const int pictures = 3;
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int club = 0; club <= pictures; ++club)
            clubLogos << qMakePair(QByteArray::number(100000 + club),
                                   copyOf(blueLogo(), club % pictures).toBase64());
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        const int packs = Logo::packsRun();
        QVERIFY(source->importClubs());
        QCOMPARE(Logo::packsRun() - packs, pictures);
        ImportFixture fixture;
        AddressImportEngine engine;
        engine.skipFaultyAthletes = true;
        QVERIFY(engine.ImportAddress(source.get(), fixture.db, true));
        QCOMPARE(Logo::packsRun() - packs, 2 * pictures);
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED, Club::WITH_LOGO));
        QCOMPARE(stored.size(), pictures + 1);
        for (const Club& club : qAsConst(stored))
            QCOMPARE(club.logo.storedText(), blobText(source->clubs.first().logo.getData()));
    }

    // "Abbrechen" in the box shown while the logos are made stops the import
    // before anything is written, and the user is told so.
    void cancellingWhileTheLogosAreMadeStoresNothing()
    {
        const int clubs = 3;
        QSemaphore letGo;
        PictureWork::setGate([&letGo] { letGo.tryAcquire(1, eventTimeoutMs); });
        const auto ungate = qScopeGuard([] { PictureWork::setGate(nullptr); });
        bool cancelled = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!box || cancelled)
                return;
            const auto buttons = box->findChildren<QAbstractButton*>();
            for (QAbstractButton* button : buttons) {
                if (button->text() == "Abbrechen")
                    button->click();
            }
            cancelled = true;
            letGo.release(clubs);
        });
        timer.start(1);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        for (int club = 0; club < clubs; ++club)
            clubLogos << qMakePair(QByteArray::number(100000 + club),
                                   copyOf(blueLogo(), club).toBase64());
        auto source = reader("logos.xml", entriesWithLogos(clubLogos));
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(
            !engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false));
        QVERIFY(cancelled);
        QVERIFY2(engine.errorText.contains("Sie haben den Import abgebrochen, während die Logos "
                                           "der Datei gelesen wurden."),
                 qPrintable(engine.errorText));
        OrvoDBList<Club> stored;
        QVERIFY(fixture.db.getClubs(stored, nullptr, Club::UNSORTED));
        QCOMPARE(stored.size(), 0);
        QVERIFY(source->competitors.isEmpty());
    }

    // An import cancelled while its logo is decoded leaves the worker to end
    // alone; the program ended then waits for it, and nothing of the logo
    // reaches the import.
    void anImportEndedWhileItsLogoIsDecodedLeavesNoWorkerBehind()
    {
        const ProcessorsLimit one(1);
        DecodeGate gate;
        QTimer cancelling;
        // A cancel that came before the logo's work reached its worker
        // would drop the work unstarted, leaving nothing for the end.
        QObject::connect(&cancelling, &QTimer::timeout, [&gate] {
            auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (box && gate.holdsOne())
                emit box->canceled();
        });
        cancelling.start(1);
        auto source = reader("logos.xml", clubsWithLogo(1, blueLogo()));
        LogoStore::forget();
        QVERIFY(!source->importClubs());
        cancelling.stop();
        QVERIFY(gate.waitForOne());
        QCOMPARE(endPictureWorkWhileHeld(gate), 1);
        QCOMPARE(PictureWork::atWork(), 0);
        source.reset();
        QVERIFY(pictureWorkSettled());
        QCOMPARE(LogoStore::keptBytes(), 0);
    }

    // Which logos a file's budget takes does not hang on the workers'
    // timing: a file of costly logos and small ones between them, more than
    // its budget pays for, leaves out the same logos, with the same work,
    // read twice, plain and packed, as logos made one after another, each
    // made once.
    void theLogosTakenDoNotHangOnTheWorkers()
    {
        // Actions of no fixed part, so that a few logos spend what the
        // file's bytes and logos pay for.
        const qint64 fixedWork = 0;
        LogoAction::setFixedWork(fixedWork);
        const auto restore = qScopeGuard([] { LogoAction::setFixedWork(LogoAction::maxWork); });
        const int clubs = 16;
        // JPEGs that fail at their last scan, after all the decoder's work.
        const QByteArray large =
            OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4, 99);
        QList<QPair<QByteArray, QByteArray>> clubLogos;
        QList<QByteArray> pictures;
        for (int club = 0; club < clubs; ++club) {
            pictures << (club % 4 == 3 ? copyOf(blueLogo(), club) : copyOf(large, club));
            clubLogos << qMakePair(QByteArray::number(100000 + club), pictures.last().toBase64());
        }
        const QByteArray file =
            clubsOfDigits(clubs).replace("</Meldung>", logos(clubLogos) + "</Meldung>");
        PictureBudget alone(fixedWork + LogoAction::stepsPerBroughtByte * file.size());
        qint64 charged = 0;
        QList<bool> taken;
        bool spent = false;
        {
            const LogoAction action(alone);
            LogoAction::bringLogos(clubs);
            for (const QByteArray& picture : qAsConst(pictures)) {
                auto refusal = OrvoPicture::Refusal::None;
                qint64 steps = 0;
                Logo logo(Club::maxLogoSize());
                taken << LogoAction::makeBrought(picture, logo, refusal, steps);
                charged += steps;
                spent = spent || refusal == OrvoPicture::Refusal::BudgetSpent;
            }
        }
        QVERIFY(spent && taken.contains(true));
        for (const char* name : {"a.xml", "b.xml", "c.xqz"}) {
            auto source = QString(name).endsWith("xqz") ? reader(name, qCompress(file, 9))
                                                        : reader(name, file);
            const int made = ImportLogoDecoding::madeByWorkersRun();
            QVERIFY(source->importClubs());
            QCOMPARE(ImportLogoDecoding::madeByWorkersRun() - made, clubs);
            QCOMPARE(source->logoWorkCharged(), charged);
            for (int club = 0; club < clubs; ++club)
                QCOMPARE(source->clubs.at(club).logo.isEmpty(), !taken.at(club));
        }
    }
};

QTEST_MAIN(TestXmlImportLogoWorkers)
#include "tst_XmlImportLogoWorkers.moc"
