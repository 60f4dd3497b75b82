#include "editors/VereinListing.h"
#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "support/CraftedPng.h"
#include "support/DecodeGate.h"
#include "support/EventTimeout.h"
#include "support/LogoFilling.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"
#include "support/ReadingConnection.h"
#include "support/SheetFixture.h"
#include "support/StoredCells.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// The club listing's logos, on a screen of two device pixels to each of the
// layout's: the rows in view fill in actions of their own, each paying for
// as many rows as its budget allows, and keep icons in device pixels.
class TestVereinListing : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetFixture> fixture;

    MeldeListeDB& db() { return fixture->db; }
    static QTreeWidget* tree(QWidget* listing) { return listing->findChild<QTreeWidget*>(); }

    // Clubs whose logos another program stored as pictures of that size,
    // each of its own colour, that a few share one action's budget.
    void addClubs(int clubs, const QSize& size)
    {
        for (int i = 0; i < clubs; ++i) {
            QImage picture(size, QImage::Format_ARGB32);
            picture.fill(QColor::fromHsv(i * 30, 200, 200));
            addClub(i, OversizedPicture::encoded(picture, "PNG"));
        }
    }

    void addClub(int i, const QByteArray& logo)
    {
        Club club;
        club.Name(QString("Verein %1").arg(i, 2, 10, QChar('0')));
        const int id = db().insertClub(club);
        QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(logo), id}));
    }

    // A listing in view.
    static std::unique_ptr<VereinListing> shownListing(MeldeListeDB& db)
    {
        auto listing = std::make_unique<VereinListing>(nullptr, db);
        listing->resize(600, 500);
        listing->show();
        return listing;
    }

    // A logo of one colour as another program stores it.
    static QByteArray colouredLogo(const QColor& colour)
    {
        QImage picture(QSize(60, 60), QImage::Format_RGB32);
        picture.fill(colour);
        return OversizedPicture::encoded(picture, "PNG");
    }

    static QColor shownColour(QTreeWidgetItem* row)
    {
        const QIcon icon = row->icon(3);
        const QSize size = icon.availableSizes().value(0);
        return icon.pixmap(size).toImage().pixelColor(size.width() / 2, size.height() / 2);
    }

    static bool allRowsShowALogo(QTreeWidget* rows)
    {
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            if (rows->topLevelItem(i)->icon(3).isNull())
                return false;
        }
        return true;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
        LogoStore::forget();
    }

    void cleanup()
    {
        fixture.reset();
        LogoAction::setFixedWork(LogoAction::maxWork);
    }

    // Rows that all fit the window, whose logos one action cannot pay for
    // together: they fill without the user scrolling or resizing, a few
    // rows to an action, not one action each. Their rows of noise bring the
    // bytes that pay for such pictures; each has a text of its own, which
    // the decoder is not given. Actions are made as large as one picture
    // of another format than PNG may ask.
    void rowsInViewFillInFewActionsWithoutScrolling()
    {
        LogoAction::setFixedWork(OrvoPicture::maxWork + LogoAction::maxStoredLogoWork);
        const int clubs = 8;
        const QByteArray header = CraftedPng::header(QSize(1200, 1200), 8, 6);
        const QByteArray noise =
            CraftedPng::png(header, CraftedPng::deflated(CraftedPng::rows(header, 4, true)));
        for (int i = 0; i < clubs; ++i)
            addClub(i, CraftedPng::withChunk(
                           noise, CraftedPng::chunk("tEXt", "Verein " + QByteArray::number(i))));
        const int actions = LogoAction::actionsRun();
        VereinListing listing(nullptr, db());
        listing.resize(600, 500);
        listing.show();
        QTreeWidget* rows = tree(&listing);
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(rows); }));
        const int begun = LogoAction::actionsRun() - actions;
        QVERIFY2(begun > 1 && begun <= clubs / 2, qPrintable(QString::number(begun)));
    }

    // Rows whose cells hold many bytes: a small picture in a PNG with a
    // large side chunk, or bytes of no picture. Reading and digesting a
    // row's cell is charged to the action that reads it, and an action reads
    // no further row once its budget is spent, so rows an action cannot pay
    // for in reading fill in further actions, as those it cannot pay for in
    // decoding do.
    void rowsWhoseCellsTheActionCannotReadFillInFurtherActions_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("a small picture") << true;
        QTest::newRow("no picture") << false;
    }
    void rowsWhoseCellsTheActionCannotReadFillInFurtherActions()
    {
        QFETCH(bool, picture);
        const int clubs = 6;
        const QByteArray padding(1024 * 1024, '\x01');
        for (int i = 0; i < clubs; ++i) {
            Club club;
            club.Name(QString("Verein %1").arg(i));
            const int id = db().insertClub(club);
            QImage small(8, 8, QImage::Format_RGB32);
            small.fill(QColor::fromHsv(i * 30, 200, 200));
            const QByteArray bytes = picture
                                         ? CraftedPng::withChunk(CraftedPng::written(small),
                                                                 CraftedPng::chunk("prIv", padding))
                                         : padding + char(i);
            QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                             {SqlCell(SqlCell::Blob, bytes).toValue(), id}));
        }
        LogoAction::setFixedWork(3 * padding.size() *
                                 (Logo::stepsPerReadByte + Logo::stepsPerDigestedByte));
        const int actions = LogoAction::actionsRun();
        const int reads = Logo::readsRun();
        const auto listing = shownListing(db());
        QVERIFY(fillInLogos([&] {
            return picture ? allRowsShowALogo(tree(listing.get()))
                           : Logo::readsRun() - reads >= clubs;
        }));
        const int begun = LogoAction::actionsRun() - actions;
        QVERIFY2(begun > 1 && begun <= clubs / 2, qPrintable(QString::number(begun)));
    }

    // Each row holds an icon in the device pixels it is shown in, and the
    // store keeps the icons, not the pictures.
    void rowsKeepIconsInDevicePixels()
    {
        const int clubs = 4;
        addClubs(clubs, QSize(300, 300));
        VereinListing listing(nullptr, db());
        listing.resize(600, 500);
        listing.show();
        QTreeWidget* rows = tree(&listing);
        QCOMPARE(rows->devicePixelRatioF(), 2.0);
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(rows); }));
        const QSize shown =
            rows->iconSize().isValid()
                ? rows->iconSize()
                : QSize(1, 1) * rows->style()->pixelMetric(QStyle::PM_SmallIconSize);
        for (int i = 0; i < clubs; ++i)
            QCOMPARE(rows->topLevelItem(i)->icon(3).availableSizes(), {shown * 2});
        const QImage icon(shown * 2, QImage::Format_ARGB32);
        QVERIFY(LogoStore::keptBytes() <= clubs * icon.sizeInBytes());
    }

    // Rows that come into view while another action waits for the user (an
    // import asking its question) joined it, spending its budget and
    // leaving the import's later comparisons to what the user had in view.
    // They are an action of their own, and the other one goes on.
    void rowsComingIntoViewInAnotherActionAreAnActionOfTheirOwn()
    {
        addClubs(3, QSize(300, 300));
        LogoAction import;
        const int actions = LogoAction::actionsRun();
        const auto listing = shownListing(db());
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(tree(listing.get())); }));
        QCOMPARE(import.budget().charged(), qint64(0));
        QVERIFY(LogoAction::actionsRun() > actions);
        QCOMPARE(LogoAction::current(), &import.budget());
    }

    // Every cell that holds a picture shows it in its row, also the
    // program's own text stored as a blob, which showed none.
    void aRowShowsTheLogoOfEveryCellHoldingAPicture_data()
    {
        QTest::addColumn<SqlCell>("cell");
        Logo own(Club::maxLogoSize());
        QVERIFY(own.setLogo(StoredCells::logoPhoto()));
        for (const StoredCells::LogoCell& row : StoredCells::foreignLogoCells(own.getData())) {
            if (row.shown)
                QTest::newRow(row.name.constData()) << row.cell;
        }
    }
    void aRowShowsTheLogoOfEveryCellHoldingAPicture()
    {
        QFETCH(SqlCell, cell);
        Club club;
        club.Name("RV Nord");
        const int id = db().insertClub(club);
        QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {cell.toValue(), id}));
        const auto listing = shownListing(db());
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(tree(listing.get())); }));
    }

    void aLockOfAnotherProgramLeavesNoLogoMissing_data()
    {
        QTest::addColumn<bool>("waited");
        QTest::newRow("a write waiting for the lock") << true;
        QTest::newRow("the reads refused") << false;
    }

    // Another program holds the file's lock as the listing comes to look
    // for the logos in view: a write of the program waits for it, the
    // window repainting meanwhile, or the listing's reads find it held
    // beyond their wait. A read refused is no club without a logo: every
    // logo comes once the lock is gone (after refused reads, once the view
    // changes).
    void aLockOfAnotherProgramLeavesNoLogoMissing()
    {
        QFETCH(bool, waited);
        addClubs(4, QSize(40, 40));
        VereinListing listing(nullptr, db());
        listing.resize(600, 500);
        QTreeWidget* rows = tree(&listing);
        {
            ReadingConnection other(db().getFileName(), waited ? eventTimeoutMs : 0,
                                    waited ? ReadingConnection::Write
                                           : ReadingConnection::Exclusive);
            QVERIFY(other.isReading());
            const int actions = LogoAction::actionsRun();
            listing.show();
            if (waited) {
                other.endOnceRepainted();
                QVERIFY2(db().sql("UPDATE vereine SET Name = Name WHERE ID = 0;"),
                         qPrintable(db().getErrorTextValue()));
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(LogoAction::actionsRun() > actions, eventTimeoutMs);
                QVERIFY(logosSettled());
            }
        }
        if (!waited)
            listing.resize(600, 520);
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(rows); }));
    }

    // The rows' logos are decoded in worker threads, none in the window's.
    void logosAreDecodedOutsideTheWindowsThread()
    {
        addClubs(4, QSize(300, 300));
        const int decodes = LogoStore::decodesRun();
        const int inWindow = LogoStore::windowThreadDecodesRun();
        const auto listing = shownListing(db());
        QVERIFY(fillInLogos([&] { return allRowsShowALogo(tree(listing.get())); }));
        QCOMPARE(LogoStore::decodesRun() - decodes, 4);
        QCOMPARE(LogoStore::windowThreadDecodesRun(), inWindow);
    }

    // The program ended while a row's logo is decoded waits for that decode
    // and drops the work not begun; the listing goes after it, and nothing
    // reaches it.
    void aListingEndedWhileItsLogoIsDecodedLeavesNoWorkerBehind()
    {
        const ProcessorsLimit one(1);
        addClubs(1, QSize(300, 300));
        DecodeGate gate;
        auto listing = shownListing(db());
        QVERIFY(gate.waitForOne());
        QCOMPARE(endPictureWorkWhileHeld(gate), 1);
        QCOMPARE(PictureWork::atWork(), 0);
        listing.reset();
        QVERIFY(pictureWorkSettled());
    }

    // While a row's logo is decoded, the window's events go on; a row
    // filled anew meanwhile (its club changed, the listing filled again, as
    // for another file) takes no logo of the cell it held before, and shows
    // the logo of its new cell.
    void aRowFilledAnewWhileItsLogoIsDecodedTakesNoneOfTheOld_data()
    {
        QTest::addColumn<bool>("wholeListing");
        QTest::newRow("the club changed") << false;
        QTest::newRow("the listing filled anew") << true;
    }
    void aRowFilledAnewWhileItsLogoIsDecodedTakesNoneOfTheOld()
    {
        QFETCH(bool, wholeListing);
        Club club;
        club.Name("RV Nord");
        const int id = db().insertClub(club);
        QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                         {writeBlob(colouredLogo(Qt::red)), id}));
        DecodeGate gate;
        const auto listing = shownListing(db());
        QVERIFY(gate.waitForOne());
        QTimer ticking;
        QSignalSpy ticks(&ticking, &QTimer::timeout);
        ticking.start(1);
        QVERIFY(ticks.wait(eventTimeoutMs));
        QCOMPARE(PictureWork::pending(), 1);
        QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                         {writeBlob(colouredLogo(Qt::blue)), id}));
        if (wholeListing)
            listing->initList();
        else
            listing->updateItem(id);
        gate.letAllThrough();
        QTreeWidgetItem* row = tree(listing.get())->topLevelItem(0);
        QVERIFY(fillInLogos([&] { return !row->icon(3).isNull(); }));
        QCOMPARE(shownColour(row), QColor(Qt::blue));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication application(argc, argv);
    TestVereinListing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_VereinListing.moc"
