/*
 * Prints QTextDocuments through OrvoDocPrinter into A4 PDF files in a temporary directory and
 * reads the pages back as text with PdfFile, which needs pdftotext. ObservedDocPrinter overrides
 * the document-start and image hooks: it lets the base class adapt first, then records the adapted
 * default font size and image formats during the first pass, and it exposes the protected content
 * rectangle. The tests check page ranges and their footers, refused print ranges and null
 * arguments, footer lines, header placement, page breaks around tables, font scaling to the
 * printer resolution, the minimum content margin and the shrinking of wide images. The
 * TestEnvironment member supplies the date that every footer is expected to show.
 */
#include "support/PdfFile.h"
#include "support/TestEnvironment.h"

#include "printing/OrvoDocPrinter.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// Watches the hooks of a print run: what the adaptation made of fonts and images.
class ObservedDocPrinter : public OrvoDocPrinter
{
public:
    // One entry for each first-pass document start, holding the default font's point size after
    // the base class has adapted it.
    QList<double> adaptedFontSizes;
    // Image formats as the base class left them, one for each image met in the first pass; the
    // image test expects exactly one.
    QList<QTextImageFormat> adaptedImages;

    // Makes the protected contentRect readable, so tests can compare it with margins and image
    // widths.
    QRect content() const { return contentRect; }

protected:
    bool processDocStart() override
    {
        // The base call runs first, so the recorded size is the adapted one and not the caller's.
        const bool ok = OrvoDocPrinter::processDocStart();
        // Only passes with firstPass set are recorded, so tests can rely on the first entry and on
        // the image count.
        if (firstPass)
            adaptedFontSizes.append(document->defaultFont().pointSizeF());
        return ok;
    }

    void processImage(QTextImageFormat& format) override
    {
        OrvoDocPrinter::processImage(format);
        if (firstPass)
            adaptedImages.append(format);
    }
};

// Numbers paragraphs from 1 with three zero-padded digits; paragraphs(2, "F") gives "<p>F001
// Kunstradsport Meldung</p><p>F002 Kunstradsport Meldung</p>", and a count of 0 gives an empty
// string.
QString paragraphs(int count, const QString& prefix)
{
    QString html;
    for (int i = 1; i <= count; ++i)
        html += QString("<p>%1%2 Kunstradsport Meldung</p>").arg(prefix).arg(i, 3, 10, QChar('0'));
    return html;
}

// Rows of five lines each; the first and the last line of row r carry the
// markers "R<r>a" and "R<r>z".
QString table(int rows)
{
    // A full-width table with borders; each row has one five-line cell and two one-line cells, so
    // a page end can fall inside a row.
    QString html = "<table border=\"1\" cellpadding=\"4\" width=\"100%\">";
    for (int r = 0; r < rows; ++r)
        html += QString("<tr><td>R%1a Sportler<br>zwei<br>drei<br>vier<br>R%1z</td>"
                        "<td>Verein</td><td>2011</td></tr>")
                    .arg(r);
    return html + "</table>";
}

// "page / pages" as pdftotext gives it back, with or without the blanks.
QRegularExpression pageNumber(int page, int count)
{
    // The word boundaries stop pageNumber(1, 4) from matching "11 / 4" or "1 / 40", while "1 / 4"
    // and "1/4" both match.
    return QRegularExpression(QString("\\b%1\\s*/\\s*%2\\b").arg(page).arg(count));
}

} // namespace

class TestOrvoDocPrinter : public QObject
{
    Q_OBJECT

private:
    // Every PDF is written here; a test that reuses a name overwrites the earlier file.
    QTemporaryDir dir;
    // The date every footer is expected to carry comes from this environment.
    TestEnvironment environment{QDate(2026, 3, 1)};

    // The resolution documents are laid out in, measured as a font's pixels
    // without a paint device: a test runs at 96 dpi whatever its screen says.
    static int documentDpi() { return QFontInfo(QFont("DejaVu Sans", 72)).pixelSize(); }

    static void setUpPdf(QPrinter& pdf, const QString& path)
    {
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
    }

    // With from above 0 only pages from..to are printed, otherwise the whole document; the
    // returned path is read back through PdfFile.
    QString printToPdf(OrvoDocPrinter& printer, const QString& name, const QTextDocument& body,
                       const QTextDocument* header = nullptr, const QString& footer = QString(),
                       int from = 0, int to = 0)
    {
        const QString path = dir.filePath(name + ".pdf");
        QPrinter pdf(QPrinter::HighResolution);
        setUpPdf(pdf, path);
        if (from > 0) {
            pdf.setPrintRange(QPrinter::PageRange);
            pdf.setFromTo(from, to);
        }
        printer.print(&pdf, &body, header, footer);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Without pdftotext no page text can be read, so the whole test case is skipped instead of
        // failing.
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext (poppler-utils) is needed to read the printed pages");
    }

    // 200 paragraphs give at least four pages; each page must carry "page / count", the date and
    // the document title taken from the HTML head.
    void pageRangePrintsOnlyThosePagesWithTheirFooters()
    {
        QTextDocument body;
        body.setHtml("<html><head><title>Teammeldung 2026</title></head><body><h1>Teams</h1>" +
                     paragraphs(200, "P") + "</body></html>");
        OrvoDocPrinter printer;
        const PdfFile all(printToPdf(printer, "all", body));
        const QStringList allPages = all.pageTexts();
        const int count = allPages.size();
        QVERIFY(count >= 4);
        QCOMPARE(all.pageCount(), count);
        for (int page = 1; page <= count; ++page) {
            const QString text = allPages.at(page - 1);
            QVERIFY(text.contains(pageNumber(page, count)));
            QVERIFY(text.contains("01.03.2026"));
            QVERIFY(text.contains("Teammeldung 2026"));
        }

        // Printing only pages 2 to 3 must give the same two page texts as the full run, numbered
        // against the full page count rather than restarting at 1.
        const PdfFile range(printToPdf(printer, "range", body, nullptr, QString(), 2, 3));
        const QStringList rangePages = range.pageTexts();
        QCOMPARE(range.pageCount(), 2);
        // mid(1, 2) takes indices 1 and 2, which are pages 2 and 3 of the full run.
        QCOMPARE(rangePages, allPages.mid(1, 2));
        QVERIFY(rangePages.at(0).contains(pageNumber(2, count)));
        QVERIFY(rangePages.at(1).contains(pageNumber(3, count)));
        // P001 stands on the first page only, so finding it would show that page 1 had been
        // printed as well.
        QVERIFY(!rangePages.join("").contains("P001"));
    }

    // Three refused runs: a Selection print range, a null printer and a null body; none of them
    // may create the output file.
    void selectionOrCurrentPagePrintsNothing()
    {
        QTextDocument body;
        body.setPlainText("Nichts");
        OrvoDocPrinter printer;
        const QString path = dir.filePath("selection.pdf");
        QPrinter pdf(QPrinter::HighResolution);
        setUpPdf(pdf, path);
        pdf.setPrintRange(QPrinter::Selection);
        printer.print(&pdf, &body, nullptr, QString());
        printer.print(nullptr, &body, nullptr, QString());
        printer.print(&pdf, nullptr, nullptr, QString());
        QVERIFY(!QFile::exists(path));
    }

    void footerShowsTheTextOrTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("lines");
        // The angle brackets must come out as literal title text, not be read as markup.
        QTest::newRow("title when no text")
            << "Meldung <Verein>" << QString() << QStringList{"Meldung <Verein>"};
        // Without a title or a footer text only the date and the page number remain.
        QTest::newRow("nothing without title") << QString() << QString() << QStringList{};
        QTest::newRow("text with a line break")
            << "Titel"
            << "Zeile eins\nZeile zwei" << QStringList{"Zeile eins", "Zeile zwei"};
    }

    void footerShowsTheTextOrTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, footer);
        QFETCH(QStringList, lines);
        QTextDocument body;
        body.setHtml("<p>Inhalt</p>");
        body.setMetaInformation(QTextDocument::DocumentTitle, title);
        OrvoDocPrinter printer;
        const QString text =
            PdfFile(printToPdf(printer, "footer", body, nullptr, footer)).pageTexts().value(0);
        // Keeps only the text after "Inhalt" (six characters), the body's only word, so what is
        // left are the footer lines.
        const QStringList footerLines =
            text.mid(text.indexOf("Inhalt") + 6).split('\n', Qt::SkipEmptyParts);
        QStringList found;
        for (const QString& line : footerLines) {
            // Whitespace is collapsed and " / " becomes "/", so the page number reads "1/1"
            // however pdftotext spaces it.
            const QString simplified = line.simplified().replace(" / ", "/");
            if (!simplified.isEmpty())
                found << simplified;
        }
        // The lowest line holds the date and the page number too.
        QStringList expected = lines.isEmpty() ? QStringList{QString()} : lines;
        // For the row "title when no text" the last line becomes the date, "Meldung <Verein>" and
        // "1/1"; for an empty line simplified() folds the double blank into one.
        expected.last() = ("01.03.2026 " + expected.last() + " 1/1").simplified();
        QCOMPARE(found, expected);
    }

    void headerStandsAboveTheBodyOnEveryPage()
    {
        QTextDocument body;
        // 150 paragraphs give at least two pages, so the header is checked on more than the first
        // one.
        body.setHtml(paragraphs(150, "P"));
        QTextDocument header;
        header.setHtml("<p align=\"center\"><b>Kopfzeile Verein</b></p>");
        OrvoDocPrinter printer;
        const QStringList pages = PdfFile(printToPdf(printer, "header", body, &header)).pageTexts();
        QVERIFY(pages.size() >= 2);
        for (const QString& page : pages) {
            const int headerAt = page.indexOf("Kopfzeile Verein");
            QVERIFY(headerAt >= 0);
            // The leading blank matches the body text just after a paragraph number, so the header
            // must come before the first body paragraph on every page.
            QVERIFY(headerAt < page.indexOf(" Kunstradsport Meldung"));
        }
    }

    // Wherever a page end falls, no row is cut, and a table never leaves fewer
    // than three rows before its first page end.
    void tablesDoNotBreakBadly()
    {
        // Set when, for some filler count, the table starts on a later page than the last filler,
        // that is, it was moved whole instead of being left with fewer than three rows.
        bool moved = false;
        // Set when some filler count makes the table run over onto a later page.
        bool split = false;
        // Fillers 0, 2, ..., 58 move the table's start through the page, so page ends fall at many
        // different rows.
        for (int fillers = 0; fillers < 60; fillers += 2) {
            QTextDocument body;
            body.setHtml(paragraphs(fillers, "F") + table(12) + "<p>Ende</p>");
            OrvoDocPrinter printer;
            const PdfFile pdf(printToPdf(printer, "table", body));
            const QStringList pages = pdf.pageTexts();
            // Returns the 1-based page on which the marker first appears, or 0 if no page has it.
            auto pageWith = [&pages](const QString& marker) {
                for (int i = 0; i < pages.size(); ++i) {
                    if (pages.at(i).contains(marker))
                        return i + 1;
                }
                return 0;
            };
            const QByteArray context = QByteArray("fillers ") + QByteArray::number(fillers);
            for (int r = 0; r < 12; ++r) {
                const int first = pageWith(QString("R%1a ").arg(r));
                QVERIFY2(first > 0, context);
                // The first and the last line of each row on one page means no row was cut at a
                // page end.
                QVERIFY2(first == pageWith(QString("R%1z").arg(r)), context);
            }
            const int tablePage = pageWith("R0a ");
            // R2z on the table's first page means rows 0 to 2 stand before its first page end.
            QVERIFY2(pageWith("R2z") == tablePage, context);
            // For 12 fillers this gives "F012 ", the last filler paragraph.
            const QString lastFiller = QString("F%1 ").arg(fillers, 3, 10, QChar('0'));
            if (fillers > 0 && pageWith(lastFiller) < tablePage)
                moved = true;
            if (pageWith("R11z") > tablePage)
                split = true;
        }
        QVERIFY(moved);
        QVERIFY(split);
    }

    // The document is laid out at documentDpi, so for a 600 dpi printer the 10 pt font must grow
    // by 600 / documentDpi; at 96 dpi that is 62.5 pt.
    void adaptationScalesFontsToThePrinter()
    {
        QTextDocument body;
        body.setDefaultFont(QFont("DejaVu Sans", 10));
        body.setPlainText("Text");
        ObservedDocPrinter printer;
        const QString path = dir.filePath("scale.pdf");
        QPrinter pdf(QPrinter::HighResolution);
        setUpPdf(pdf, path);
        pdf.setResolution(600);
        printer.print(&pdf, &body, nullptr, QString());
        QVERIFY(!printer.adaptedFontSizes.isEmpty());
        QVERIFY(qAbs(printer.adaptedFontSizes.first() - 10.0 * 600 / documentDpi()) < 0.01);
        // The caller's document keeps its 10 pt font; the adaptation must not change it.
        QCOMPARE(body.defaultFont().pointSizeF(), 10.0);
    }

    void contentKeepsTenMillimetres_data()
    {
        QTest::addColumn<double>("marginMm");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        // At 1200 dpi the missing 6 mm are (28.3465 - 11.3386) / 72 * 1200 pixels;
        // A4 is 595 points wide.
        QTest::newRow("4 mm") << 4.0 << 283 << 8971;
        // Margins of 10 mm or more leave the content at the paint rectangle's corner.
        QTest::newRow("15 mm") << 15.0 << 0 << 8499;
    }

    void contentKeepsTenMillimetres()
    {
        QFETCH(double, marginMm);
        QFETCH(int, offset);
        QFETCH(int, width);
        QTextDocument body;
        body.setPlainText("Text");
        ObservedDocPrinter printer;
        QPrinter pdf(QPrinter::HighResolution);
        setUpPdf(pdf, dir.filePath("margins.pdf"));
        // Millimetres to points: 4 mm are 4 / 25.4 * 72, about 11.34 points.
        const double margin = marginMm / 25.4 * 72;
        pdf.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
        printer.print(&pdf, &body, nullptr, QString());
        // The offset is counted from the paint rectangle, so a margin below 10 mm moves the
        // content in by the missing amount.
        QCOMPARE(printer.content().topLeft(), QPoint(offset, offset));
        QCOMPARE(printer.content().width(), width);
    }

    void largeImagesShrinkToThePage_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::newRow("inline") << QString();
        QTest::newRow("floating") << QString(" style=\"float: right\"");
    }

    // A 4000 x 1000 picture is wider than the page, whether it stands inline or floats.
    void largeImagesShrinkToThePage()
    {
        QFETCH(QString, attributes);
        QImage picture(4000, 1000, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(dir.filePath("logo.png")));
        QTextDocument body;
        // With the directory as base URL the relative src "logo.png" resolves to the saved file.
        body.setBaseUrl(QUrl::fromLocalFile(dir.path() + "/"));
        body.setHtml("<p>Vor dem Bild</p><img src=\"logo.png\"" + attributes +
                     "><p>Nach dem Bild</p>");
        ObservedDocPrinter printer;
        QPrinter pdf(QPrinter::HighResolution);
        const QString path = dir.filePath("image.pdf");
        setUpPdf(pdf, path);
        // At the documents' resolution the document needs no scaling.
        pdf.setResolution(documentDpi());
        printer.print(&pdf, &body, nullptr, QString());
        QCOMPARE(printer.adaptedImages.size(), 1);
        const QTextImageFormat image = printer.adaptedImages.first();
        // The recorded image name is the absolute, canonical path of the file.
        QCOMPARE(image.name(), QFileInfo(dir.path()).canonicalFilePath() + "/logo.png");
        // The image is shrunk to the content width and keeps its 4:1 ratio, so its height is a
        // quarter of its width.
        QVERIFY(qAbs(image.width() - printer.content().width()) < 0.5);
        QVERIFY(qAbs(image.height() - image.width() / 4) < 0.5);
        // Text after the image still stands on page 1, so the shrunk image fits on the first page.
        QCOMPARE(PdfFile(path).pageWith("Nach dem Bild"), 1);
    }
};
QTEST_MAIN(TestOrvoDocPrinter)
#include "tst_OrvoDocPrinter.moc"
