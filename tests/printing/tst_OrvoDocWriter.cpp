/*
 * Tests OrvoDocWriter in two ways: its walk over a QTextDocument and its static paper-size
 * helpers. RecordingWriter overrides every hook to append one short line to calls, so a single
 * list comparison checks the order in which write() visits text fragments, page breaks, images,
 * tables, rows, cells and covered cells. write() must call processDocStart first, return false
 * when it fails, and call no hook at all for a null document. The paper tests map sizes given in
 * points, millimetres or inches to a QPageSize id and convert page sizes between units.
 */
#include "printing/OrvoDocWriter.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// Writes down every hook the walk calls, one short line each.
class RecordingWriter : public OrvoDocWriter
{
public:
    // Hook lines in call order, for example "cell 1,0" or "text fett (last)".
    QStringList calls;
    // Lets a test make processDocStart fail, to check that write() then stops.
    bool startSucceeds = true;

protected:
    bool processDocStart() override
    {
        calls << "docStart";
        return startSucceeds;
    }
    bool processDocEnd() override
    {
        calls << "docEnd";
        return true;
    }
    void processTableStart(QTextTable* table) override
    {
        // A table logs its size; the test document's header row and body row with two columns give
        // "table 2x2".
        calls << QString("table %1x%2").arg(table->rows()).arg(table->columns());
    }
    void processTableEnd() override { calls << "tableEnd"; }
    void processRowOpen(bool header) override { calls << (header ? "row header" : "row"); }
    void processRowClose(bool) override { calls << "rowEnd"; }
    void processCellStart(QTextTableCell& cell, bool) override
    {
        calls << QString("cell %1,%2").arg(cell.row()).arg(cell.column());
    }
    // The cell passed is the one that covers this position, so the spanned second header cell logs
    // "covered by 0,0".
    void processCoveredCell(QTextTableCell& cell, bool) override
    {
        calls << QString("covered by %1,%2").arg(cell.row()).arg(cell.column());
    }
    void processPageBreak() override { calls << "pageBreak"; }
    void processImage(QTextImageFormat& format) override { calls << "image " + format.name(); }
    void processTextFragment(QTextFragment& fragment, bool last) override
    {
        // The link target as getHref reduces it; the expected log shows a link into the base
        // document coming back as just "#teil".
        const QString href = getHref(fragment.charFormat());
        calls << QString("text %1%2%3")
                     .arg(fragment.text(), last ? " (last)" : "",
                          href.isEmpty() ? QString() : " -> " + href);
    }
};

} // namespace

class TestOrvoDocWriter : public QObject
{
    Q_OBJECT

private slots:
    void walkVisitsTheDocumentInOrder()
    {
        QTextDocument doc;
        // The base URL names the same file the link points to, which is why the link reduces to
        // its fragment.
        doc.setBaseUrl(QUrl::fromLocalFile("/daten/bericht.html"));
        // Covers a fragment split by bold text, a page break before an image paragraph, a header
        // row whose cell spans two columns, and a link.
        doc.setHtml("<p>Start <b>fett</b></p>"
                    "<p style=\"page-break-before: always\"><img src=\"logo.png\"></p>"
                    "<table><thead><tr><th colspan=\"2\">Kopf</th></tr></thead>"
                    "<tr><td>A</td><td><a href=\"/daten/bericht.html#teil\">B</a></td></tr>"
                    "</table>");
        RecordingWriter writer;
        QVERIFY(writer.write("bericht", &doc));
        // "(last)" marks the final fragment of a block; "Start " and "fett" are separate fragments
        // because their formats differ.
        const QStringList expected{"docStart",
                                   "text Start ",
                                   "text fett (last)",
                                   "pageBreak",
                                   "image logo.png",
                                   "table 2x2",
                                   "row header",
                                   "cell 0,0",
                                   "text Kopf (last)",
                                   "covered by 0,0",
                                   "rowEnd",
                                   "row",
                                   "cell 1,0",
                                   "text A (last)",
                                   "cell 1,1",
                                   "text B (last) -> #teil",
                                   "rowEnd",
                                   "tableEnd",
                                   "docEnd"};
        QStringList calls = writer.calls;
        // Empty last fragments are dropped so the comparison does not depend on the empty blocks
        // that setHtml leaves around the table.
        calls.removeAll("text  (last)");
        QCOMPARE(calls, expected);
    }

    void failedStartOrMissingDocumentWritesNothing()
    {
        RecordingWriter writer;
        // A null document gives false before any hook is called.
        QVERIFY(!writer.write("leer", nullptr));
        QVERIFY(writer.calls.isEmpty());

        QTextDocument doc;
        doc.setPlainText("Text");
        writer.startSucceeds = false;
        QVERIFY(!writer.write("x", &doc));
        // When processDocStart fails, write() returns false and calls nothing after it.
        QCOMPARE(writer.calls, QStringList{"docStart"});
    }

    void paperIdFindsTheStandardSize_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("id");
        // The same A4 id must come back whether the size is given in points, millimetres or
        // inches, and in either orientation.
        QTest::newRow("A4 in points") << QSizeF(595, 842) << int(QPageSize::A4);
        QTest::newRow("A4 in millimetres, landscape") << QSizeF(297, 210) << int(QPageSize::A4);
        QTest::newRow("Letter in inches") << QSizeF(8.5, 11) << int(QPageSize::Letter);
        // A size near A4 is taken as A4.
        QTest::newRow("near A4 in points") << QSizeF(610, 830) << int(QPageSize::A4);
        // A size between two standard sizes takes the larger one.
        QTest::newRow("between Legal and B4 takes B4") << QSizeF(240, 340) << int(QPageSize::B4);
        // Too long for the largest size the lookup knows, the size counts as Custom.
        QTest::newRow("longer than B3") << QSizeF(350, 600) << int(QPageSize::Custom);
        QTest::newRow("unknown unit is the default page")
            << QSizeF(5000, 7000) << int(QPageSize::A4);
        QTest::newRow("invalid is the default page") << QSizeF() << int(QPageSize::A4);
    }

    void paperIdFindsTheStandardSize()
    {
        QFETCH(QSizeF, size);
        QFETCH(int, id);
        QCOMPARE(int(OrvoDocWriter::paperId(size)), id);
    }

    void pageSizesConvertBetweenUnits()
    {
        QCOMPARE(OrvoDocWriter::defaultPage(), QSizeF(535, 782));
        // Points become millimetres with the landscape orientation kept: 842 x 595 points come
        // back as 297 x 210.
        QCOMPARE(OrvoDocWriter::paperSize(QSizeF(842, 595), QPageSize::Millimeter),
                 QSizeF(297, 210));
        // 210 x 297 mm become about 595.28 x 841.89 points; scaling to the unit a size already has
        // returns it unchanged.
        const QSizeF points = OrvoDocWriter::scaledPage(QSizeF(210, 297), QPageSize::Point);
        QVERIFY(qAbs(points.width() - 595.28) < 0.01);
        QVERIFY(qAbs(points.height() - 841.89) < 0.01);
        QCOMPARE(OrvoDocWriter::scaledPage(QSizeF(210, 297), QPageSize::Millimeter),
                 QSizeF(210, 297));
    }
};

QTEST_MAIN(TestOrvoDocWriter)
#include "tst_OrvoDocWriter.moc"
