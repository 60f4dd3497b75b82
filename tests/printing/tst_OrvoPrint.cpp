/*
 * Tests OrvoPrint's page handling on PDF printers, on images and on printers of its own.
 * TwoPagePrint is given a painter, asks newPage for two sheets, keeps the rectangles of the sheets
 * it got and always ends with endPrint; it also exposes the protected printer and painter
 * pointers. Printouts on one active painter share a single page counter; with an inactive painter
 * the printout opens its own printer through a print dialog, which DialogCloser accepts or
 * rejects. Other tests check startPage on a sheet already in use, the minimum margins of viewPort
 * and viewPortF, and the margins and page-end mark of image pages.
 */
#include "support/DialogCloser.h"
#include "support/PdfFile.h"

#include "printing/OrvoPrint.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A printout of two pages, begun on whatever the active painter draws on.
class TwoPagePrint : public OrvoPrint
{
public:
    // The painter is only stored; the printout decides later whether it can draw on it or needs a
    // printer of its own.
    explicit TwoPagePrint(QPainter* painter) { activePainter = painter; }

    // Asks for two pages, keeps the rectangle of each page newPage granted, then calls endPrint
    // whether or not any page was granted.
    QList<QRect> run(int& page)
    {
        QList<QRect> rects;
        for (int i = 0; i < 2; ++i) {
            QRect rect(0, 0, 100, 200);
            if (newPage(page, rect))
                rects.append(rect);
        }
        endPrint();
        return rects;
    }

    QPrinter* currentPrinter() const { return printer; }
    // True while the printout still points at any painter, its own or the caller's.
    bool holdsPainter() const { return activePainter || pagePainter; }
    void drawWith(QPainter* painter) { activePainter = painter; }
};

// True if any pixel of row y is not white.
bool rowHasInk(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != Qt::white)
            return true;
    }
    return false;
}

} // namespace

class TestOrvoPrint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString pdfPath(const QString& name) const { return dir.filePath(name + ".pdf"); }

    static void setUpPdf(QPrinter& printer, const QString& path)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

private slots:
    void pagesOnAPrinterShareOneCounter_data()
    {
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::newRow("no page range") << 0 << 0;
        QTest::newRow("page range from page 2") << 2 << 3;
    }

    void pagesOnAPrinterShareOneCounter()
    {
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        const QString path = pdfPath(QTest::currentDataTag());
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path);
        // setFromTo(0, 0) prints everything; the row with 2 to 3 shows that a page range does not
        // drop pages drawn directly with a painter.
        printer.setFromTo(fromPage, toPage);
        QPainter painter(&printer);

        int page = 0;
        OrvoPrint form;
        // The first printout takes the counter from 0 to 1; the second continues from there to 3.
        form.print(painter, page);
        QCOMPARE(page, 1);

        TwoPagePrint sheets(&painter);
        const QList<QRect> rects = sheets.run(page);
        QCOMPARE(page, 3);
        QCOMPARE(rects.size(), 2);
        // The first granted rectangle is the printer's viewPort, not the 100 x 200 rectangle
        // passed in.
        QCOMPARE(rects.at(0), OrvoPrint::viewPort(printer));
        // The printouts leave the caller's painter active; ending it is the caller's job.
        QVERIFY(painter.isActive());
        painter.end();

        QCOMPARE(PdfFile(path).pageCount(), 3);
    }

    void counterAboveZeroBeginsANewSheetFirst()
    {
        const QString path = pdfPath("counter");
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path);
        QPainter painter(&printer);
        OrvoPrint print;
        // A counter above 0 means the current sheet is already in use, so startPage starts a new
        // sheet: the counter becomes 4 and the PDF holds two pages.
        int page = 3;
        QRect rect;
        QVERIFY(print.startPage(painter, page, rect));
        QCOMPARE(page, 4);
        painter.end();
        QCOMPARE(PdfFile(path).pageCount(), 2);
    }

    void viewPortKeepsFiveMillimetres()
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, pdfPath("viewport"));
        const double threeMm = 3 / 25.4 * 72;
        printer.setPageMargins(QMarginsF(threeMm, threeMm, threeMm, threeMm), QPageLayout::Point);
        // A4 is 595 x 842 points; 2 mm are missing on each side, at 1200 dpi
        // (14.1732 - 8.5039) / 72 * 1200 = 94 pixels.
        QCOMPARE(OrvoPrint::viewPort(printer), QRect(94, 94, 9444, 13560));

        // With 10 mm margins nothing is missing, and viewPort equals the paint rectangle, give or
        // take a pixel of rounding.
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        const QRect viewPort = OrvoPrint::viewPort(printer);
        const QRect paint = printer.pageLayout().paintRectPixels(1200);
        QCOMPARE(viewPort.topLeft(), QPoint(0, 0));
        QVERIFY(qAbs(viewPort.width() - paint.width()) <= 1);
        QVERIFY(qAbs(viewPort.height() - paint.height()) <= 1);
    }

    void viewPortFKeepsAQuarterInch_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("topAndBottom");
        QTest::addColumn<QRectF>("shrink");
        // At 600 dpi a quarter inch is 150 pixels and 0.1 inch is 60, so a 0.1 inch margin is
        // moved in by 90 pixels; the shrink rectangle holds the change to x, y, width and height.
        QTest::newRow("left 0.1, right 0.3") << false << 0.1 << 0.3 << 0.3 << QRectF(90, 0, -90, 0);
        // Both sides at 0.1 inch move x by 90 and take 180 from the width.
        QTest::newRow("both sides 0.1") << false << 0.1 << 0.1 << 0.3 << QRectF(90, 0, -180, 0);
        QTest::newRow("all 0.3") << false << 0.3 << 0.3 << 0.3 << QRectF(0, 0, 0, 0);
        // In landscape the top and bottom margins are 0.1 inch, so y moves by 90 and the height
        // loses 180.
        QTest::newRow("landscape top and bottom 0.1")
            << true << 0.3 << 0.3 << 0.1 << QRectF(0, 90, 0, -180);
    }

    void viewPortFKeepsAQuarterInch()
    {
        QFETCH(bool, landscape);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(double, topAndBottom);
        QFETCH(QRectF, shrink);
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, pdfPath("viewportf"));
        printer.setResolution(600);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(left, topAndBottom, right, topAndBottom),
                               QPageLayout::Inch);
        const QRect paint = printer.pageLayout().paintRectPixels(600);
        const QRectF viewPort = OrvoPrint::viewPortF(printer);
        QCOMPARE(viewPort.x(), shrink.x());
        QCOMPARE(viewPort.y(), shrink.y());
        QVERIFY(qAbs(viewPort.width() - (paint.width() + shrink.width())) < 0.01);
        QVERIFY(qAbs(viewPort.height() - (paint.height() + shrink.height())) < 0.01);
    }

    void imagePagesKeepMarginsAndMarkThePageEnd_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<int>("lineRow");
        // 254 dpi is 10 dots per millimetre.
        QTest::newRow("portrait") << QSize(2000, 3000) << QRect(90, 90, 1820, 2770) << 2999;
        // Landscape pages keep 140 on the left and 90 at the top, and draw no page-end line,
        // marked by -1.
        QTest::newRow("landscape") << QSize(3000, 2000) << QRect(140, 90, 2770, 1820) << -1;
    }

    void imagePagesKeepMarginsAndMarkThePageEnd()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        QFETCH(int, lineRow);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        // 10000 dots per metre is the 254 dpi the page margins are computed from.
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        QPainter painter(&image);
        OrvoPrint print;
        int page = 0;
        QRect rect;
        QVERIFY(print.startPage(painter, page, rect));
        QCOMPARE(page, 1);
        QCOMPARE(rect, expected);
        // startPage leaves the painter with a 1 pixel solid pen.
        QCOMPARE(painter.pen().width(), 1);
        QCOMPARE(painter.pen().style(), Qt::SolidLine);
        painter.end();
        // Only pages with a page-end line have ink in their bottom row; ten rows above it the page
        // must stay empty.
        QCOMPARE(rowHasInk(image, size.height() - 1), lineRow >= 0);
        QVERIFY(!rowHasInk(image, size.height() - 10));
    }

    void rejectedOwnPrinterDialogPrintsNothing()
    {
        // An inactive painter makes the printout open a printer of its own through a print dialog.
        QPainter painter;
        TwoPagePrint print(&painter);
        int page = 0;
        DialogCloser closer(false);
        // The rejected dialog grants no page, yet the counter still reaches 2, and the dialog is
        // shown again for the second page.
        QVERIFY(print.run(page).isEmpty());
        QCOMPARE(page, 2);
        QCOMPARE(closer.closedCount(), 2);
        QVERIFY(!print.currentPrinter());
    }

    void ownPrinterIsKeptUntilTheLastPage()
    {
        QPainter painter;
        TwoPagePrint print(&painter);
        // On its own printer the counter starts afresh: 5 becomes 2 after two pages, and the
        // dialog is shown only once.
        int page = 5;
        DialogCloser closer(true);
        const QString path = pdfPath("own");
        closer.setOutputFile(path);
        const QList<QRect> rects = print.run(page);
        QCOMPARE(closer.closedCount(), 1);
        QCOMPARE(rects.size(), 2);
        QCOMPARE(page, 2);
        // After the last page the printout has ended the painter, released its printer and dropped
        // every painter pointer.
        QVERIFY(!painter.isActive());
        QVERIFY(!print.currentPrinter());
        QVERIFY(!print.holdsPainter());
        QCOMPARE(PdfFile(path).pageCount(), 2);
    }

    // After a run on a printer of its own the printout keeps nothing of it:
    // a later run on a picture works, and the printout outlives the painters.
    void printoutOutlivesItsPaintersAndPrinters()
    {
        // Constructed without a painter; drawWith supplies one before each run.
        auto print = std::make_unique<TwoPagePrint>(nullptr);
        {
            QPainter painter;
            print->drawWith(&painter);
            DialogCloser closer(true);
            closer.setOutputFile(pdfPath("first"));
            int page = 0;
            QCOMPARE(print->run(page).size(), 2);
        }
        QImage image(200, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            print->drawWith(&painter);
            int page = 0;
            // On an active painter of a picture no dialog appears and no printer is created, and
            // the painter stays active.
            QCOMPARE(print->run(page).size(), 2);
            QVERIFY(!print->currentPrinter());
            QVERIFY(painter.isActive());
        }
        // Both painters are gone by now, and the printout must no longer point at either of them.
        QVERIFY(!print->holdsPainter());
        print.reset();
    }
};

QTEST_MAIN(TestOrvoPrint)
#include "tst_OrvoPrint.moc"
