/*
 * Tests PrinterDialog: the warning shown when the dialog closes at once, the silence when it stays
 * open for a while, and the defaults it sets on the printer whether accepted or cancelled.
 * DialogCloser answers each dialog while exec() runs, accepting or cancelling as it was built,
 * counts the closes, and can run a hook on the dialog or give it an output file. TestEnvironment
 * records message boxes; init() empties them.
 */
#include "support/DialogCloser.h"

#include "printing/PrinterDialog.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

class TestPrinterDialog : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;

private slots:
    void init() { environment.clearBoxes(); }

    // Each exec() that is closed at once shows one warning with a single button, so two runs give
    // two boxes.
    void dialogClosingAtOnceTellsThatNoPrinterIsSetUp()
    {
        QPrinter printer(QPrinter::HighResolution);
        PrinterDialog dialog(&printer, nullptr);
        DialogCloser closer(false);
        QCOMPARE(dialog.exec(), 0);
        QCOMPARE(dialog.exec(), 0);
        QCOMPARE(closer.closedCount(), 2);

        const auto shown = environment.boxes();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).icon, QMessageBox::Warning);
        QVERIFY(!shown.at(0).title.isEmpty());
        QVERIFY(shown.at(0).text.contains("<b>kein oder kein Standarddrucker</b>"));
        QCOMPARE(shown.at(0).buttons.size(), 1);
    }

    void cancellingAfterAWhileShowsNothing()
    {
        QPrinter printer(QPrinter::HighResolution);
        PrinterDialog dialog(&printer, nullptr);
        DialogCloser closer(false);
        // Moves the clock on by 300 while the dialog is open, so it no longer counts as closed at
        // once and no warning appears.
        closer.setLook([](QDialog&) { OrvoClock::advance(300); });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(environment.boxes().isEmpty());
    }

    void printerGetsTheProgramsDefaultsEitherWay_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancelled") << false;
        QTest::newRow("accepted") << true;
    }

    // Copies, page range, page size and full-page mode are set to other values first; both rows
    // expect A4, no full page, one copy, no range (0 to 0) and the program's creator afterwards.
    void printerGetsTheProgramsDefaultsEitherWay()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        printer.setCopyCount(3);
        printer.setFromTo(2, 4);
        PrinterDialog dialog(&printer, nullptr);
        DialogCloser closer(accept);
        // Gives the dialog a file to print to when it is accepted.
        closer.setOutputFile(dir.filePath("out.pdf"));
        QCOMPARE(dialog.exec(), accept ? 1 : 0);
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QVERIFY(!printer.fullPage());
        QCOMPARE(printer.creator(), QString("Tarv"));
        QCOMPARE(printer.copyCount(), 1);
        QCOMPARE(printer.fromPage(), 0);
        QCOMPARE(printer.toPage(), 0);
    }
};

QTEST_MAIN(TestPrinterDialog)
#include "tst_PrinterDialog.moc"
