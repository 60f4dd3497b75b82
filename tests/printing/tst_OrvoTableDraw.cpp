/*
 * Tests OrvoTableDraw by drawing tables over the whole of a white 1000 x 100 image and then
 * checking cell rectangles and pixels. A table gets column widths in percent of its rectangle and
 * a default border; newRow starts a row of the given height, and each drawText call fills the next
 * cell, moving a column cursor by its span, and can write the rectangle it used to an out pointer.
 * The tests cover spans beyond the grid and span 0, changing the grid in the middle of a row,
 * cells cut at the table bottom, given against default border widths, and where text and fills end
 * up.
 */
#include "printing/OrvoTableDraw.h"

#include <QImage>
#include <QPainter>
#include <QTest>

Q_DECLARE_METATYPE(OrvoTableBorder)

namespace {

// All border widths zero: no cell lines are drawn.
const OrvoTableBorder noLines(0, 0, 0, 0);
// Negative members stand for the table's default border.
const OrvoTableBorder useDefault(-1, -1, -1, -1);

// A white 1000 x 100 canvas with a table over all of it.
struct Canvas
{
    // Drawn over in full by every table, so pixel x and cell x coincide.
    QImage image{1000, 100, QImage::Format_RGB32};
    QPainter painter;

    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }

    bool inked(int x, int y) const { return image.pixelColor(x, y) != Qt::white; }

    // Ends the painter so the image holds every stroke; a test that draws again must begin the
    // painter anew.
    QRect inkBounds()
    {
        painter.end();
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (inked(x, y))
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
};

} // namespace

class TestOrvoTableDraw : public QObject
{
    Q_OBJECT

private slots:
    void cellsTakeTheirWidthFromTheColumnGrid_data()
    {
        QTest::addColumn<QVector<double>>("percents");
        QTest::addColumn<QVector<int>>("spans");
        QTest::addColumn<QVector<double>>("lefts");
        QTest::addColumn<QVector<double>>("widths");
        // A width of -1 marks a cell that is not drawn.
        QTest::newRow("one column each") << QVector<double>{25, 75} << QVector<int>{1, 1}
                                         << QVector<double>{0, 250} << QVector<double>{250, 750};
        // A span of 3 starting at 250 ends at the right edge and is 750 wide; the third cell would
        // start at 1000 and is not drawn.
        QTest::newRow("span beyond the grid")
            << QVector<double>{25, 75} << QVector<int>{1, 3, 1} << QVector<double>{0, 250, 1000}
            << QVector<double>{250, 750, -1};
        // A span of 0 draws nothing and leaves the cursor where it was, so the next cell still
        // starts at 0.
        QTest::newRow("span 0 keeps the cursor")
            << QVector<double>{25, 75} << QVector<int>{0, 1} << QVector<double>{0, 0}
            << QVector<double>{-1, 250};
        // Percentages act on the full width even if they do not add up to 100: 10 + 20 gives 300
        // for the span of 2, and 30 gives the next 300.
        QTest::newRow("percentages need not add up")
            << QVector<double>{10, 20, 30} << QVector<int>{2, 1} << QVector<double>{0, 300}
            << QVector<double>{300, 300};
    }

    void cellsTakeTheirWidthFromTheColumnGrid()
    {
        QFETCH(QVector<double>, percents);
        QFETCH(QVector<int>, spans);
        QFETCH(QVector<double>, lefts);
        QFETCH(QVector<double>, widths);
        Canvas canvas;
        OrvoTableDraw table(canvas.painter, QRectF(0, 0, 1000, 100), percents, noLines);
        table.newRow(20);
        for (int i = 0; i < spans.size(); ++i) {
            // Sentinel values show whether drawText wrote the rectangle at all.
            QRectF cell(-1, -1, -1, -1);
            table.drawText(QString(), Qt::AlignCenter, spans.at(i), 1, useDefault, QBrush(), &cell);
            if (widths.at(i) < 0)
                QCOMPARE(cell, QRectF(-1, -1, -1, -1));
            else
                QCOMPARE(cell, QRectF(lefts.at(i), 0, widths.at(i), 20));
        }
    }

    void newGridInTheMiddleOfARowContinuesAtTheCursor()
    {
        Canvas canvas;
        const double halves[] = {50, 50};
        OrvoTableDraw table(canvas.painter, QRectF(0, 0, 1000, 100), halves, 2, noLines);
        table.newRow(20);
        table.drawText(QString(), 0, 1, 1, useDefault, QBrush());
        // The new grid applies from the cursor on: after the first half ends at 500, the next cell
        // takes 10% of 1000 and spans 500 to 600.
        table.setColumns({10, 10, 10});
        QRectF cell;
        table.drawText(QString(), 0, 1, 1, useDefault, QBrush(), &cell);
        QCOMPARE(cell, QRectF(500, 0, 100, 20));
    }

    void cellsEndAtTheTableBottom()
    {
        Canvas canvas;
        OrvoTableDraw table(canvas.painter, QRectF(0, 0, 1000, 100), {100}, noLines);
        // The second row begins at 70; a row span of 3 rows of 20 would reach 130 but is cut at
        // the table bottom, 100, leaving 30.
        table.newRow(70);
        table.newRow(20);
        QRectF cell;
        table.drawText(QString(), 0, 1, 3, useDefault, QBrush(), &cell);
        QCOMPARE(cell, QRectF(0, 70, 1000, 30));

        // The new row begins at 110, below the table, so the cell is not drawn and the out
        // rectangle stays untouched.
        table.newRow(20);
        table.newRow(20);
        QRectF below(-1, -1, -1, -1);
        table.drawText("x", 0, 1, 1, useDefault, QBrush(Qt::black), &below);
        QCOMPARE(below, QRectF(-1, -1, -1, -1));
    }

    void bordersFollowTheGivenOrTheDefaultWidths_data()
    {
        QTest::addColumn<OrvoTableBorder>("defaultBorder");
        QTest::addColumn<OrvoTableBorder>("border");
        QTest::addColumn<QVector<bool>>("sides"); // left, top, right, bottom drawn
        // The default border has a top line only.
        const OrvoTableBorder topOnly(0, 3, 0, 0);
        QTest::newRow("bottom only")
            << topOnly << OrvoTableBorder(0, 0, 0, 2) << QVector<bool>{false, false, false, true};
        QTest::newRow("a negative member means the default")
            << topOnly << OrvoTableBorder(1, -1, 1, 1) << QVector<bool>{false, true, false, false};
        QTest::newRow("negative default draws nothing")
            << OrvoTableBorder(1, 1, -1, 1) << useDefault
            << QVector<bool>{false, false, false, false};
        QTest::newRow("full") << topOnly << OrvoTableBorder(2, 2, 2, 2)
                              << QVector<bool>{true, true, true, true};
    }

    void bordersFollowTheGivenOrTheDefaultWidths()
    {
        QFETCH(OrvoTableBorder, defaultBorder);
        QFETCH(OrvoTableBorder, border);
        QFETCH(QVector<bool>, sides);
        Canvas canvas;
        // A dashed blue cosmetic pen, which the table must give back unchanged after drawing.
        QPen pen(Qt::blue, 0, Qt::DashLine);
        canvas.painter.setPen(pen);
        OrvoTableDraw table(canvas.painter, QRectF(0, 0, 1000, 100), {20, 80}, defaultBorder);
        // The first row, 10 high, moves the checked row to 10 to 60; its first cell, 0 to 200, is
        // drawn without lines so only the second cell's borders can leave ink.
        table.newRow(10);
        table.newRow(50);
        table.drawText(QString(), 0, 1, 1, noLines, QBrush());
        table.drawText(QString(), 0, 1, 1, border, QBrush());
        QCOMPARE(canvas.painter.pen(), pen);
        // The cell is (200, 10) - (1000, 60); sample each side away from the corners
        // and away from the dashes' gaps by testing a short stretch.
        auto sideInked = [&canvas](int x, int y, int dx, int dy) {
            for (int i = 0; i < 12; ++i) {
                if (canvas.inked(x + i * dx, y + i * dy))
                    return true;
            }
            return false;
        };
        QCOMPARE(sideInked(200, 30, 0, 1), sides.at(0));
        QCOMPARE(sideInked(500, 10, 1, 0), sides.at(1));
        QCOMPARE(sideInked(999, 30, 0, 1), sides.at(2));
        QCOMPARE(sideInked(500, 59, 1, 0), sides.at(3));
        // The middle of the cell stays white, so only the borders were drawn.
        QVERIFY(!canvas.inked(500, 35));
    }

    void textAndFillStayInsideTheirCell()
    {
        Canvas canvas;
        // Columns of 25/50/25 place the middle cell at 250 to 750.
        OrvoTableDraw table(canvas.painter, QRectF(0, 0, 1000, 100), {25, 50, 25}, noLines);
        table.newRow(40);
        table.drawText(QString(), 0, 1, 1, useDefault, QBrush());
        table.drawText("Kunstradfahren", Qt::AlignCenter, 1, 1, useDefault, QBrush());
        QRect text = canvas.inkBounds();
        QVERIFY(!text.isEmpty());
        // Centred text keeps all its ink inside the middle cell, and the ink's centre lies within
        // 2 pixels of 500.
        QVERIFY(QRect(250, 0, 500, 40).contains(text));
        QVERIFY(qAbs(text.center().x() - 500) <= 2);

        // inkBounds ended the painter, so it is begun again before the next row is drawn.
        canvas.painter.begin(&canvas.image);
        table.newRow(30);
        table.drawText(QString(), 0, 1, 1, useDefault, QBrush(Qt::gray));
        // The gray fill covers the first cell of the row from 40 to 70 and stops at its right
        // edge, 250.
        QCOMPARE(canvas.image.pixelColor(10, 45), QColor(Qt::gray));
        QCOMPARE(canvas.image.pixelColor(260, 45), QColor(Qt::white));
    }
};

QTEST_MAIN(TestOrvoTableDraw)
#include "tst_OrvoTableDraw.moc"
