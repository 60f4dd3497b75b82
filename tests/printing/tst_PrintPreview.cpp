/*
 * Tests the print preview window: how its zoom validator judges typed texts, the zoom box, the fit
 * and zoom actions, page navigation, and export to a picture or a PDF file. Tests that need a
 * window call open(), which builds a fresh ScriptedPreview whose paintRequested signal drives
 * PageOwner::paint, so the pages shown are PageOwner's coloured pages; cleanup() destroys the
 * window after each test. ScriptedPreview returns preset file dialog answers and records what it
 * was asked. TestEnvironment collects message boxes instead of showing them, and init() empties
 * that list before each test. The last two tests drive PreviewPrinter directly, without a window.
 */
#include "printing/PreviewPrinter.h"
#include "printing/PrintPreview.h"
#include "printing/ZoomFactorValidator.h"
#include "support/DialogCloser.h"
#include "support/PdfFile.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Pages cycle through these three colours, so neighbouring pages differ and a test can tell which
// page it sees from the colour at its centre.
const QList<QColor> pageColours{Qt::red, Qt::green, Qt::blue};

QColor pageColour(int page)
{
    // The modulo wraps past the third colour: page 4 gives 4 % 3 = 1, green.
    return pageColours.at(page % pageColours.size());
}

// Paints pages the way the owners of the preview do: every page on the
// printer it is given, with newPage() between them. Each page has a
// coloured block in its middle and a line of text above it.
struct PageOwner
{
    int pageCount = 3;
    // Counts calls to paint(), so a test can tell whether an action painted the pages again.
    int paintings = 0;
    // The page size in device pixels from the last paint(); tests use it to find where the block
    // centres land in an exported or rendered image.
    QSize lastPageSize;

    void paint(QPrinter* printer)
    {
        ++paintings;
        // Read before painting, because the block geometry of every page is derived from it.
        lastPageSize = QSize(printer->width(), printer->height());
        QPainter painter(printer);
        for (int page = 0; page < pageCount; ++page) {
            // newPage() only comes between pages, so pageCount pages give exactly that many pages;
            // with a count of 0 nothing is painted.
            if (page > 0)
                printer->newPage();
            // The block is the middle half of the page: on an 800 x 1000 page it is (200, 250,
            // 400, 500), so its centre is the page centre. The corner near (2, 2) stays blank, and
            // pictureStacksAllPages relies on that.
            const QRect block(lastPageSize.width() / 4, lastPageSize.height() / 4,
                              lastPageSize.width() / 2, lastPageSize.height() / 2);
            // The text sits at half the block's top, 125 in that example, above the block and away
            // from both the centre and the corner.
            painter.drawText(block.left(), block.top() / 2, QStringLiteral("Seite %1").arg(page));
            painter.fillRect(block, pageColour(page));
        }
    }
};

// Answers the file dialogs without showing them.
class ScriptedPreview : public PrintPreview
{
public:
    // Returned as the chosen file; the tests clear it to stand for a cancelled dialog.
    QString answer;
    QString answerFilter;
    QString askedTitle;
    QString askedStartName;
    QStringList askedFilters;

protected:
    QString chooseFile(const QString& title, const QString& startName, const QStringList& filters,
                       QString* selectedFilter) override
    {
        // Each argument is kept so a test can check the dialog title, start name and filter list
        // the preview asked for.
        askedTitle = title;
        askedStartName = startName;
        askedFilters = filters;
        // The caller may pass no filter pointer; the preset filter is only written when one is
        // given.
        if (selectedFilter)
            *selectedFilter = answerFilter;
        return answer;
    }
};

// Linear search by visible text; returns the first matching child action, or nullptr when none
// matches.
QAction* findAction(const QWidget& widget, const QString& text)
{
    for (QAction* action : widget.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Compares each channel separately, so a colour passes only if red, green and blue are each within
// the tolerance.
bool closeTo(const QColor& a, const QColor& b)
{
    const int tolerance = 24; // JPEG blurs the colours a little
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Replays a recorded page onto a white image at the origin, unscaled, so anything the picture
// leaves unpainted reads as white.
QImage render(const QPicture& picture, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

} // namespace

class TestPrintPreview : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole test run; files written by earlier tests stay in it,
    // which is why the rows use different file names.
    QTemporaryDir dir;
    PageOwner owner;
    // Replaced by each open() and destroyed in cleanup(), which also ends the connection to owner
    // made in open().
    std::unique_ptr<ScriptedPreview> preview;
    TestEnvironment environment;

    // Resets owner so paintings and lastPageSize start fresh. Connects before show() so the first
    // painting already goes through owner, then waits for exposure so the preview has laid out its
    // pages before a test reads the zoom or page state.
    void open(int pageCount)
    {
        owner = PageOwner();
        owner.pageCount = pageCount;
        preview = std::make_unique<ScriptedPreview>();
        connect(preview.get(), &PrintPreview::paintRequested,
                [this](QPrinter* printer) { owner.paint(printer); });
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    }

    QPrintPreviewWidget* previewWidget() const
    {
        return preview->findChild<QPrintPreviewWidget*>();
    }
    // Widgets are found by the object names "zoomFactor" and "pageNumber", which PrintPreview must
    // give them; findChild returns null otherwise.
    QLineEdit* zoomEdit() const { return preview->findChild<QComboBox*>("zoomFactor")->lineEdit(); }
    QLineEdit* pageEdit() const { return preview->findChild<QLineEdit*>("pageNumber"); }
    QAction* action(const QString& text) const { return findAction(*preview, text); }

    // Clearing first replaces the whole text, and Return commits it as a user would, which is when
    // the preview applies it.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Checks both checkable fit actions at once, as each state the tests expect sets both.
    void verifyFitting(bool width, bool page) const
    {
        QCOMPARE(action("Fit width")->isChecked(), width);
        QCOMPARE(action("Fit page")->isChecked(), page);
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Empties the recorded message boxes so each test sees only the ones it caused.
    void init() { environment.clearBoxes(); }

    // Destroys the window after every test so the next open() starts from the preview's defaults.
    void cleanup() { preview.reset(); }

    // The rows pin the edges of the accepted range: plain or percent numbers in range are
    // Acceptable, an empty text is Intermediate, and out-of-range texts are Intermediate or
    // Invalid as each row states; a second decimal and letters are Invalid.
    void validatorJudgesZoomTexts_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("state");

        QTest::newRow("number") << "250" << int(QValidator::Acceptable);
        QTest::newRow("percent") << "250%" << int(QValidator::Acceptable);
        QTest::newRow("decimal percent") << "12.5%" << int(QValidator::Acceptable);
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("too large, still typing") << "5000" << int(QValidator::Intermediate);
        QTest::newRow("too large with percent") << "5000%" << int(QValidator::Invalid);
        QTest::newRow("too small") << "0.5" << int(QValidator::Intermediate);
        QTest::newRow("too small with percent") << "0.5%" << int(QValidator::Intermediate);
        QTest::newRow("too large decimal with percent")
            << "1234.5%" << int(QValidator::Intermediate);
        QTest::newRow("point too late") << "12345.5%" << int(QValidator::Invalid);
        QTest::newRow("two decimals") << "12.25%" << int(QValidator::Invalid);
        QTest::newRow("letters") << "abc" << int(QValidator::Invalid);
    }

    void validatorJudgesZoomTexts()
    {
        QFETCH(QString, input);
        QFETCH(int, state);
        ZoomFactorValidator validator;
        QString text = input;
        // The cursor stands at the end, as right after typing the whole text.
        int pos = text.size();
        QCOMPARE(int(validator.validate(text, pos)), state);
        // validate() may edit the text in place; this checks it left it unchanged.
        QCOMPARE(text, input);
    }

    // Applied rows set the zoom to the percentage over 100 (250 gives 2.5) and show it again with
    // a percent sign; the rows outside the range change nothing.
    void typedZoomFactor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QString>("shown");

        QTest::newRow("percent") << "250%" << true << 2.5 << "250%";
        QTest::newRow("plain number") << "250" << true << 2.5 << "250%";
        QTest::newRow("decimal") << "12.5" << true << 0.125 << "12.5%";
        QTest::newRow("above the range") << "5000" << false << 0.0 << QString();
        QTest::newRow("below the range") << "0.5" << false << 0.0 << QString();
    }

    void typedZoomFactor()
    {
        QFETCH(QString, typed);
        QFETCH(bool, applied);
        QFETCH(qreal, zoom);
        QFETCH(QString, shown);
        open(1);
        // Taken before typing because the starting zoom depends on the window size in fit-width
        // mode.
        const qreal before = previewWidget()->zoomFactor();

        typeInto(zoomEdit(), typed);

        if (applied) {
            QCOMPARE(previewWidget()->zoomFactor(), zoom);
            QCOMPARE(zoomEdit()->text(), shown);
            // A typed zoom is a custom zoom, so neither fit action stays checked.
            verifyFitting(false, false);
        } else {
            QCOMPARE(previewWidget()->zoomFactor(), before);
            // A rejected text leaves the preview in its starting fit-width mode.
            verifyFitting(true, false);
        }
    }

    void typedZoomFollowsTheLocale()
    {
        // The German locale writes the decimal comma, and it is set before open() so the preview
        // is built under it: "62,5%" gives 0.625. The locale is reset before the comparison so a
        // failure cannot leave it German for later tests.
        QLocale::setDefault(QLocale(QLocale::German));
        open(1);
        typeInto(zoomEdit(), "62,5%");
        QLocale::setDefault(QLocale::c());
        QCOMPARE(previewWidget()->zoomFactor(), 0.625);
    }

    void choosingAZoomEntry()
    {
        open(1);
        auto* box = preview->findChild<QComboBox*>("zoomFactor");
        // Index 1 is the 75% entry, as the comparisons below show.
        box->setCurrentIndex(1);
        QCOMPARE(previewWidget()->zoomFactor(), 0.75);
        QCOMPARE(zoomEdit()->text(), QString("75%"));
        verifyFitting(false, false);

        action("Zoom in")->trigger();
        // Zoom in multiplies by 1.1: 0.75 x 1.1 = 0.825, shown as "82.5%".
        QCOMPARE(zoomEdit()->text(), QString("82.5%"));
        // Choosing the current entry again brings its zoom back.
        box->showPopup();
        // Returning on the entry that is already current changes no index in QComboBox, so this
        // passes only if the preview also reacts to the entry being activated.
        QTest::keyClick(box->view(), Qt::Key_Return);
        QCOMPARE(previewWidget()->zoomFactor(), 0.75);
    }

    void fitAndZoomActions()
    {
        open(2);
        // A new preview starts in fit-width mode.
        QCOMPARE(previewWidget()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        verifyFitting(true, false);

        action("Fit page")->trigger();
        QCOMPARE(previewWidget()->zoomMode(), QPrintPreviewWidget::FitInView);
        verifyFitting(false, true);
        // The zoom text uses one decimal: a factor of 0.8342 shows as "83.4%".
        QCOMPARE(zoomEdit()->text(),
                 QString::asprintf("%.1f%%", previewWidget()->zoomFactor() * 100));

        action("Fit width")->trigger();
        QCOMPARE(previewWidget()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        verifyFitting(true, false);

        const qreal fitted = previewWidget()->zoomFactor();
        action("Zoom in")->trigger();
        QCOMPARE(previewWidget()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // Compared exactly because zoom in is expected to multiply the fitted factor by 1.1; zoom
        // out is only checked fuzzily since dividing back may not give the same last bit.
        QCOMPARE(previewWidget()->zoomFactor(), fitted * 1.1);
        QCOMPARE(zoomEdit()->text(), QString::asprintf("%.1f%%", fitted * 110));
        verifyFitting(false, false);

        action("Zoom out")->trigger();
        QVERIFY(qFuzzyCompare(previewWidget()->zoomFactor(), fitted));
    }

    void navigationActions_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("nextClicks");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");

        // The rows move forward with Next page and check the 1-based current page, the page field
        // and both navigation actions; the last row clicks four times on three pages and still
        // expects page 3.
        QTest::newRow("page 1 of 1") << 1 << 0 << 1 << false << false;
        QTest::newRow("page 1 of 3") << 3 << 0 << 1 << false << true;
        QTest::newRow("page 2 of 3") << 3 << 1 << 2 << true << true;
        QTest::newRow("page 3 of 3") << 3 << 2 << 3 << true << false;
        QTest::newRow("beyond the last page") << 3 << 4 << 3 << true << false;
    }

    void navigationActions()
    {
        QFETCH(int, pages);
        QFETCH(int, nextClicks);
        QFETCH(int, current);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        open(pages);
        for (int i = 0; i < nextClicks; ++i)
            action("Next page")->trigger();

        QCOMPARE(previewWidget()->currentPage(), current);
        QCOMPARE(pageEdit()->text(), QString::number(current));
        QCOMPARE(action("Previous page")->isEnabled(), previous);
        QCOMPARE(action("Next page")->isEnabled(), next);
    }

    void typedPageNumber()
    {
        open(3);
        // Typing the last page number jumps there and disables Next page.
        typeInto(pageEdit(), "3");
        QCOMPARE(previewWidget()->currentPage(), 3);
        QVERIFY(!action("Next page")->isEnabled());

        action("Previous page")->trigger();
        typeInto(pageEdit(), "1");
        QCOMPARE(previewWidget()->currentPage(), 1);
        QVERIFY(!action("Previous page")->isEnabled());
        QVERIFY(action("Next page")->isEnabled());
    }

    void pageNumberFieldFitsThePageCount()
    {
        // Twelve pages give a two-digit page count.
        open(12);
        auto* label = preview->findChild<QLabel*>();
        QCOMPARE(label->text(), QString("/ 12"));
        // The field is sized for as many digits as the page count has, shown by "88" for 12 pages,
        // plus the line edit's own minimum hint; equal minimum and maximum widths fix it.
        const int width =
            preview->fontMetrics().horizontalAdvance("88") + pageEdit()->minimumSizeHint().width();
        QCOMPARE(pageEdit()->minimumWidth(), width);
        QCOMPARE(pageEdit()->maximumWidth(), width);
        QString text = "12";
        int pos = 0;
        // The page field's validator accepts numbers up to the page count: 12 passes, 13 does not.
        QCOMPARE(pageEdit()->validator()->validate(text, pos), QValidator::Acceptable);
        text = "13";
        QVERIFY(pageEdit()->validator()->validate(text, pos) != QValidator::Acceptable);
    }

    // The file format follows the chosen name's own suffix when it has one and the selected
    // filter's suffix otherwise; QImageReader reports the format it finds for the written file.
    void pictureStacksAllPages_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");

        QTest::newRow("suffix from filter") << "sheets"
                                            << "PNG ( *.png )"
                                            << "sheets.png" << QByteArray("png");
        QTest::newRow("own suffix wins") << "sheets.jpg"
                                         << "PNG ( *.png )"
                                         << "sheets.jpg" << QByteArray("jpeg");
        QTest::newRow("bitmap") << "bild"
                                << "BMP ( *.bmp )"
                                << "bild.bmp" << QByteArray("bmp");
    }

    void pictureStacksAllPages()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        open(3);
        preview->answer = dir.filePath(chosen);
        preview->answerFilter = filter;

        // picture() runs the whole export before it returns, so the file can be read at once.
        preview->picture();

        QCOMPARE(preview->askedTitle, QString("Export to pixmap"));
        // The filters come in this order, and the one returned through answerFilter picks the
        // suffix.
        QCOMPARE(preview->askedFilters,
                 QStringList({"JPEG ( *.jpg )", "PNG ( *.png )", "BMP ( *.bmp )"}));
        QImageReader reader(dir.filePath(written));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        const QSize page = owner.lastPageSize;
        // All pages are stacked in one image: three w x h pages give w x 3h, and page i fills rows
        // i*h to (i+1)*h, so with h = 1000 the centre of page 2 is at y = 2500.
        QCOMPARE(image.size(), QSize(page.width(), 3 * page.height()));
        for (int i = 0; i < 3; ++i) {
            const int top = i * page.height();
            QVERIFY(closeTo(image.pixelColor(page.width() / 2, top + page.height() / 2),
                            pageColour(i)));
            // A pixel near each page's top left corner is outside both text and block, so it stays
            // white.
            QVERIFY(closeTo(image.pixelColor(2, top + 2), Qt::white));
        }
        // A successful export shows no message box.
        QVERIFY(environment.boxes().isEmpty());
    }

    void pdfGetsItsSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");

        // A name without suffix gets ".pdf" added; a name that has it keeps it unchanged.
        QTest::newRow("without suffix") << "meldung"
                                        << "meldung.pdf";
        QTest::newRow("with suffix") << "bericht.pdf"
                                     << "bericht.pdf";
    }

    void pdfGetsItsSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        open(3);
        preview->answer = dir.filePath(chosen);

        preview->pdf();

        QCOMPARE(preview->askedTitle, QString("Export to PDF"));
        QCOMPARE(preview->askedFilters, QStringList("*.pdf"));
        const QString path = dir.filePath(written);
        // The PDF holds one page per painted page.
        QCOMPARE(PdfFile(path).pageCount(), 3);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The document information holds its texts in UTF-16.
        QVERIFY(file.readAll().contains(QByteArray("/Creator (\xfe\xff\0T\0a\0r\0v)", 19)));

        // The second export's dialog starts at the file just written.
        preview->pdf();
        QCOMPARE(preview->askedStartName, path);
    }

    void theFileDialogStartsAtHomeOrAtTheFileInUse_data()
    {
        QTest::addColumn<QString>("fileInUse");
        QTest::newRow("no file yet") << QString();
        QTest::newRow("file in use") << "abgabe/meldung.pdf";
    }

    // Uses a plain PrintPreview, so the real file dialog opens; DialogCloser(false) cancels it and
    // records the folder it showed. With no output file on the printer the folder must be home,
    // otherwise the folder of that file, which is created first so it exists when the dialog
    // opens.
    void theFileDialogStartsAtHomeOrAtTheFileInUse()
    {
        QFETCH(QString, fileInUse);
        QPrinter printer;
        QString folder = QDir::homePath();
        if (!fileInUse.isEmpty()) {
            printer.setOutputFileName(dir.filePath(fileInUse));
            folder = QFileInfo(printer.outputFileName()).absolutePath();
            QVERIFY(QDir().mkpath(folder));
        }
        // The program runs in its own folder, which is not the home folder.
        const QString programFolder = QDir::currentPath();
        // The working folder is moved to the temporary folder so a dialog that started in the
        // working folder would not show the home folder.
        QVERIFY(QDir::setCurrent(dir.path()));
        PrintPreview preview(&printer);
        DialogCloser cancel(false);
        preview.pdf();
        // Restored before the comparison so a failure cannot leave the working folder changed.
        QDir::setCurrent(programFolder);
        QCOMPARE(cancel.folders(), QStringList{folder});
    }

    void cancelledExportWritesNothing()
    {
        open(2);
        const int paintings = owner.paintings;
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        // An empty answer cancels both exports.
        preview->answer.clear();
        preview->pdf();
        preview->picture();
        // No painting, no new file and no message box prove a cancelled export does nothing.
        QCOMPARE(owner.paintings, paintings);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
        QVERIFY(environment.boxes().isEmpty());
    }

    void unwritableTargetIsReported_data()
    {
        QTest::addColumn<bool>("asPdf");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("title");

        // Each export fails two ways: the target's folder does not exist, or the target is itself
        // a folder, made by the two mkpath calls below.
        QTest::newRow("pdf in a missing folder") << true << "missing/out.pdf"
                                                 << "Export to PDF";
        QTest::newRow("pdf onto a folder") << true << "folder.pdf"
                                           << "Export to PDF";
        QTest::newRow("picture in a missing folder") << false << "missing/out.png"
                                                     << "Export to pixmap";
        QTest::newRow("picture onto a folder") << false << "folder.png"
                                               << "Export to pixmap";
    }

    void unwritableTargetIsReported()
    {
        QFETCH(bool, asPdf);
        QFETCH(QString, target);
        QFETCH(QString, title);
        QVERIFY(QDir(dir.path()).mkpath("folder.pdf"));
        QVERIFY(QDir(dir.path()).mkpath("folder.png"));
        open(2);
        preview->answer = dir.filePath(target);
        // The filter matters only to the picture rows, which need it to pick a suffix.
        preview->answerFilter = "PNG ( *.png )";

        if (asPdf)
            preview->pdf();
        else
            preview->picture();

        const QList<OrvoMessageBox::Shown> shown = environment.boxes();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Warning);
        QCOMPARE(shown.first().title, title);
        // The message names the target with the platform's own separators.
        QVERIFY(shown.first().text.contains(QDir::toNativeSeparators(dir.filePath(target))));
    }

    // Each paint() replaces the recorded pages: painting three pages and then one leaves one, not
    // four.
    void previewPrinterRecordsOnePicturePerPage()
    {
        PreviewPrinter printer;
        PageOwner pages;
        pages.paint(&printer);
        QCOMPARE(printer.pages().size(), 3);

        pages.pageCount = 1;
        pages.paint(&printer);
        QCOMPARE(printer.pages().size(), 1);
        // The single recorded page, replayed at the page size it was painted at, shows page 0's
        // colour at its centre.
        const QImage page = render(*printer.pages().first(), pages.lastPageSize);
        QCOMPARE(page.pixelColor(page.width() / 2, page.height() / 2), pageColour(0));
    }

    // Translation, clip and brush are set before newPage() and the rectangle is drawn after it, so
    // it only appears as expected if page 2 keeps that state: (0, 0, 20, 20) moved by 10 covers
    // 10..30, clipped to 15 x 15 it covers 10..25. So (5, 5) and (27, 27) are white, (15, 15)
    // blue, and page 1 stays blank.
    void previewPrinterCarriesTheStateToTheNextPage()
    {
        PreviewPrinter printer;
        {
            QPainter painter(&printer);
            painter.translate(10, 10);
            painter.setClipRect(0, 0, 15, 15);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::blue);
            QVERIFY(printer.newPage());
            painter.drawRect(0, 0, 20, 20);
        }
        // Once the painter has ended, newPage() fails.
        QVERIFY(!printer.newPage());
        const QList<const QPicture*> pages = printer.pages();
        QCOMPARE(pages.size(), 2);
        const QImage second = render(*pages.at(1), QSize(40, 40));
        QCOMPARE(second.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(second.pixelColor(15, 15), QColor(Qt::blue));
        QCOMPARE(second.pixelColor(27, 27), QColor(Qt::white));
        QCOMPARE(render(*pages.at(0), QSize(40, 40)).pixelColor(15, 15), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_PrintPreview.moc"
