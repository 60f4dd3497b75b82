/*
 * Prints a competitor's scoring sheet: a header of athletes and event, a table of 30 figures with
 * the judgement's marks, and a block of points and deductions, or hands a landscape page to
 * ACTrainingSheetPrint. Each table is an OrvoFittingTable on a 16-column grid whose cells take
 * column spans in a fixed order, so every row must fill its spans in sequence. Line widths scale
 * with the page through unit. Drawing a normal sheet removes the first judgement from the
 * competitor sheet: printing changes the sheet, and this removal is what advances the page loop in
 * print.
 */
#include "printing/ACSheetPrint.h"

#include "printing/ACTrainingSheetPrint.h"
#include "printing/OrvoFittingTable.h"
#include "printing/OrvoPrint.h"
#include "records/AddressFormLabels.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

namespace {
const int centre = Qt::AlignCenter;
const int left = Qt::AlignLeft | Qt::AlignVCenter;
const int right = Qt::AlignRight | Qt::AlignVCenter;
const int topLeft = Qt::AlignLeft | Qt::AlignTop;
const int topCentre = Qt::AlignHCenter | Qt::AlignTop;

// athleteRows counts the header rows beside the athletes, smallestHeadPoints is the point size
// handed to wrapBelow, and figureRows counts the numbered figure rows on each sheet.
const int athleteRows = 6;
const double smallestHeadPoints = 6;
const int figureRows = 30;
const OrvoTableBorder defaultBorder;

QString label(formularEnum_t index)
{
    return WertungsbogenLabels::text(index);
}

// Label texts start one blank away from the cell's left line.
QString blankLabel(formularEnum_t index)
{
    return QLatin1Char(' ') + label(index);
}

// Empty without a valid date, even when a place is known; otherwise a blank, the system's short
// date, " / " and the place.
QString datePlace(const Competition& competition)
{
    if (!competition.date.isValid())
        return QString();
    return QLatin1Char(' ') + QLocale::system().toString(competition.date, QLocale::ShortFormat) +
           QStringLiteral(" / ") + competition.ort;
}

// The value column shows one decimal, cut rather than rounded.
QString figureValue(const ACFigure& figure)
{
    QString text = punkteToString(figure.points);
    text.chop(1);
    return text;
}

QString difficultyPoints(const ACFigure& figure, const ACFigureJudgement& marks)
{
    // The percentage P scales the figure's points plus a hundredth of its tactical points: P = 80,
    // points = 250 and tacticalPoints = 100 give 80 * 251 / 100 = 200.8, which punkteToString then
    // formats.
    return punkteToString(marks.P * (figure.points + marks.tacticalPoints / 100.0) / 100.0);
}
} // namespace

// Both grids add up to 100. In the figure table, column 0 holds the row number, 1 the figure
// number, 2 to 7 the text, 8 tactical points, 9 the value, 10 and 11 the difficulty, and 12 to 15
// the four execution marks; the header and calculation tables reuse these widths so their lines
// meet.
const double ACSheetPrint::sheetGrid[gridColumns] = {4, 7, 3, 20, 8, 8, 10, 9,
                                                     5, 5, 4, 5,  3, 3, 3,  3};
// Tactical points, difficulty and execution have no width: their cells are
// drawn nowhere while the figure table keeps its cell sequence.
const double ACSheetPrint::trainingFigureGrid[gridColumns] = {5, 9, 3, 41, 8, 8, 10, 9,
                                                              0, 7, 0, 0,  0, 0, 0,  0};

// Only a reference is kept, so the sheet must outlive this object, and printing removes the
// sheet's judgements.
ACSheetPrint::ACSheetPrint(ACCompetitorSheet& sheet) : competitorSheet(sheet) {}

// Owns the painter for a single print job; the overload below does the paging, so a caller can
// share one painter and one page count across several sheets.
void ACSheetPrint::print(QPrinter* printer)
{
    if (!printer)
        return;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    int page = 0;
    print(painter, page);
    painter.end();
}

void ACSheetPrint::print(QPainter& painter, int& page)
{
    // Pages are advanced through the printer, so a painter on any other device draws nothing.
    QPrinter* printer = dynamic_cast<QPrinter*>(painter.device());
    if (!printer)
        return;
    const QRectF rect = OrvoPrint::viewPortF(*printer);
    // At least one page is printed even without judgements. Each normal sheet removes the first
    // judgement, so the loop ends when none remain, and a false nextSheet stops printing at once.
    do {
        if (!OrvoPrint::nextSheet(*printer, page))
            return;
        draw(painter, rect);
    } while (!competitorSheet.judgementList().isEmpty());
}

void ACSheetPrint::draw(QPainter& painter, const QRectF& rect)
{
    // The footer comes first: the reglement version at bottom left and today's date at bottom
    // right. The sheet area r then leaves out the date's height.
    setFont(painter, 8);
    ReglementDB* reglement = competitorSheet.regulation();
    const QString version = reglement ? reglement->getVersion() : QStringLiteral("KEIN Reglement");
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignBottom, version);
    QRectF dateBox;
    painter.drawText(rect, Qt::AlignRight | Qt::AlignBottom,
                     QLocale::system().toString(OrvoClock::today(), QLocale::ShortFormat),
                     &dateBox);
    const QRectF r = rect.adjusted(0, 0, 0, -dateBox.height());
    // unit must be set before any drawing, because lines reads it.
    unit = lineUnitFor(rect);
    // A landscape page gets the training sheet, a portrait page the normal sheet.
    if (rect.width() > rect.height())
        ACTrainingSheetPrint(*this).drawTrainingSheet(painter, r);
    else
        drawNormalSheet(painter, r);
}

int ACSheetPrint::lineUnitFor(const QRectF& rect)
{
    // One unit for each 1500 device pixels of the larger side, and at least 1: 1400 gives 1 and
    // 3100 gives 2 by integer division.
    const int larger = qMax(int(rect.height()), int(rect.width()));
    return larger < 1500 ? 1 : larger / 1500;
}

void ACSheetPrint::setFont(QPainter& painter, int points, bool bold)
{
    QFont font = painter.font();
    font.setPointSize(points);
    // Every call also sets the weight, so a bold cell never carries its weight into the next plain
    // call.
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
}

QString ACSheetPrint::mark(const ACFigureJudgement& judgement, ACFigureJudgement::valueType type)
{
    return judgement.toString(type, true);
}

OrvoTableBorder ACSheetPrint::lines(int left, int top, int right, int bottom) const
{
    // Line widths are multiples of unit, so borders thicken with the resolution: lines(1, 1, 1, 2)
    // at unit 3 gives widths 3, 3, 3 and 6.
    return OrvoTableBorder(left * unit, top * unit, right * unit, bottom * unit);
}

const ACJudgementData* ACSheetPrint::firstJudgement() const
{
    const OrvoDBList<ACJudgementData>& judgements = competitorSheet.judgementList();
    // The pointer points into the list and stays valid only until drawNormalSheet removes that
    // judgement, which happens after all drawing.
    return judgements.isEmpty() ? nullptr : &judgements.first();
}

void ACSheetPrint::drawNormalSheet(QPainter& painter, const QRectF& r)
{
    painter.drawRect(r);
    // The page is split into 17.6% header, 63.4% figures, and the remaining 19% for the
    // calculation.
    const double headHeight = r.height() * 0.176;
    const double figuresHeight = r.height() * 0.634;
    const QRectF head(r.left(), r.top(), r.width(), headHeight);
    const QRectF figures(r.left(), head.bottom(), r.width(), figuresHeight);
    const QRectF calculation(r.left(), figures.bottom(), r.width(),
                             r.height() - headHeight - figuresHeight);
    drawSheetHeader(painter, head);
    drawFigures(painter, figures, false);
    drawSheetCalculation(painter, calculation);
    // Removing the judgement after drawing is what advances print's page loop; firstJudgement's
    // earlier pointer must not be used after this.
    OrvoDBList<ACJudgementData>& judgements = competitorSheet.judgementList();
    if (!judgements.isEmpty())
        judgements.removeFirst();
}

void ACSheetPrint::drawSheetHeader(QPainter& painter, const QRectF& h)
{
    // The header's height is 8.5 row heights: 1.5 for the title, 1 for the label row and 1 for
    // each of the six athlete rows.
    OrvoFittingTable table(painter, h, sheetGrid, gridColumns, lines(0, 1, 0, 0));
    table.keepClearOfRules(unit);
    // Long club and federation names of a line-up go on two lines rather
    // than become unreadable.
    table.wrapBelow(smallestHeadPoints);
    const double rH = h.height() / 8.5;
    ACSheetHeader header;
    competitorSheet.getSheetHeader(header, 0);

    table.newRow(1.5 * rH);
    setFont(painter, 18);
    // The title and subtitle split the 16 columns into 6 and 10.
    table.drawText(label(WB_WERTUNGSBOGEN).toUpper() + QLatin1Char(' '), right, 6, 1,
                   lines(1, 1, 0, 1));
    setFont(painter, 10);
    table.drawText(blankLabel(WB_UNTERTITEL), left, 10, 1, lines(0, 1, 1, 1));

    table.newRow(rH);
    setFont(painter, 8);
    const OrvoTableBorder full = lines(1, 1, 1, 1);
    // Columns 0 to 5 hold the athlete fields (3 + 2 + 1), 6 to 11 the event field (label 1, value
    // 5) and 12 to 15 the start number; the athlete rows below keep this layout.
    table.drawText(label(WB_UCI_ID), centre, 3, 1, full);
    table.drawText(label(WB_WETTBEWERBER), centre, 2, 1, full);
    table.drawText(AddressFormLabels::text(ADR_JAHRGANG), centre, 1, 1, full);
    table.drawText(label(WB_DISZIPLIN), right, 1, 1, defaultBorder);
    table.drawText(QLatin1Char(' ') + header.discipline, left, 5, 1, defaultBorder);
    // This label has no bottom line, so it joins the start number drawn in the next row.
    table.drawText(label(WB_STARTNUMMER), topCentre, 4, 1, lines(1, 1, 1, 0));

    drawAthleteRows(painter, table, rH, header);
}

void ACSheetPrint::drawAthleteRows(QPainter& painter, OrvoFittingTable& table, double rowHeight,
                                   const ACSheetHeader& header)
{
    OrvoDBList<ExpandedAthlete> athletes;
    // Only the first six athletes of the list are printed; rows without an athlete stay empty.
    competitorSheet.getAthletes(athletes, TeamBase::REGULAR_ATHLETES, false);
    const Competition& competition = header.competition;
    for (int row = 0; row < athleteRows; ++row) {
        table.newRow(rowHeight);
        // The last row gets a bottom line of two units that closes the header block.
        const bool closing = row == athleteRows - 1;
        // Each row begins with the athlete cells, then adds the event field that belongs to its
        // index.
        drawAthlete(painter, table, row < athletes.size() ? &athletes.at(row) : nullptr, closing);
        switch (row) {
        case 0:
            drawPersonalBest(painter, table, header);
            break;
        case 1:
            setFont(painter, 8);
            // This row fills only 6 columns, because the start number drawn in row 0 spans two
            // rows and covers columns 12 to 15 here.
            table.drawText(label(WB_VERBAND), right, 1, 1, defaultBorder);
            setFont(painter, 10);
            table.drawText(QLatin1Char(' ') + header.federations, left, 5, 1, defaultBorder);
            break;
        case 2:
            drawHeadLine(painter, table, WB_VEREIN, QLatin1Char(' ') + header.clubs, false);
            break;
        case 3:
            drawHeadLine(painter, table, WB_WETTBEWERB, QLatin1Char(' ') + competition.name, false);
            break;
        case 4:
            drawHeadLine(painter, table, WB_DATUM_ORT, datePlace(competition), false);
            break;
        default:
            // Row 5, the last row, closes with thicker bottom lines.
            drawHeadLine(painter, table, WB_VERANSTALTER, competition.veranstalter, true);
            break;
        }
    }
}

void ACSheetPrint::drawAthlete(QPainter& painter, OrvoFittingTable& table,
                               const ExpandedAthlete* athlete, bool closing)
{
    setFont(painter, 10);
    const OrvoTableBorder border = lines(1, 1, 1, closing ? 2 : 1);
    // Without an athlete, the same three cells are drawn empty, so the cells after them keep their
    // columns and borders.
    if (!athlete) {
        table.drawText(QString(), centre, 3, 1, border);
        table.drawText(QString(), left, 2, 1, border);
        table.drawText(QString(), centre, 1, 1, border);
        return;
    }
    table.drawText(athlete->licence().text(), centre, 3, 1, border);
    table.drawText(QLatin1Char(' ') + athlete->Name(), left, 2, 1, border);
    table.drawText(athlete->printBirthday(false), centre, 1, 1, border);
}

void ACSheetPrint::drawPersonalBest(QPainter& painter, OrvoFittingTable& table,
                                    const ACSheetHeader& header)
{
    setFont(painter, 8);
    table.drawText(label(WB_BESTLEISTUNG), right, 1, 1, defaultBorder);
    setFont(painter, 10);
    table.drawText(header.bestPoints, centre, 1, 1, defaultBorder);
    table.drawText(label(WB_PUNKTE_KURZ) + QLatin1Char(' ') + label(WB_AM) + QLatin1Char(' ') +
                       header.bestDate,
                   left, 4, 1, defaultBorder);
    // The start number spans this row and the next.
    setFont(painter, 18);
    table.drawText(header.startNumber, centre, 4, 2, lines(1, 0, 1, 1));
}

void ACSheetPrint::drawHeadLine(QPainter& painter, OrvoFittingTable& table, formularEnum_t name,
                                const QString& text, bool closing)
{
    setFont(painter, 8);
    // The label and text span 10 columns, from the end of the athlete cells to the sheet's edge;
    // closing doubles the bottom line under both.
    table.drawText(label(name), right, 1, 1, closing ? lines(0, 1, 0, 2) : defaultBorder);
    setFont(painter, 10);
    table.drawText(text, left, 9, 1, lines(0, 1, 1, closing ? 2 : 1));
}

void ACSheetPrint::drawFigures(QPainter& painter, const QRectF& f, bool training)
{
    // The figure table has a full outer frame. Its columns come from one of the two grids, so the
    // cell order below is the same for both.
    OrvoFittingTable table(painter, f, lines(1, 1, 1, 1));
    table.keepClearOfRules(unit);
    if (training)
        table.setColumns(trainingFigureGrid, gridColumns);
    else
        table.setColumns(sheetGrid, gridColumns);
    // The table is 33.5 row heights: two head rows of 0.75 each, the empty row 0, 30 figure rows
    // and the end row (1.5 + 32).
    const double rF = f.height() / 33.5;
    // Training sheets show no marks, so no judgement is read for them.
    const ACJudgementData* judgement = training ? nullptr : firstJudgement();

    setFont(painter, 8);
    const QRectF textHead = drawFigureHead(table, 0.75 * rF, judgement != nullptr);
    // A nonzero checksum of the figure list is printed in hex at the top right of the text
    // heading: 255 prints as 000000FF.
    const int checksum = competitorSheet.data().figures.checksum();
    if (checksum != 0)
        painter.drawText(textHead, Qt::AlignRight | Qt::AlignTop,
                         QString::asprintf("%08X  ", unsigned(checksum)));

    setFont(painter, 10);
    table.newRow(rF);
    // Row 0 has no figure but still takes the marks at index 0. The width of its text cell decides
    // later when a figure text needs a smaller font.
    const double textWidth = drawEmptyFigureRow(table, lines(1, 1, 1, 1));
    drawMarkCells(table, judgement, 0);
    QList<ACFigure> figures;
    competitorSheet.figures(figures);
    for (int i = 1; i <= figureRows; ++i) {
        table.newRow(rF);
        // Past the end of the list, value gives a default ACFigure, which drawFigureRow handles
        // like any invalid figure.
        drawFigureRow(painter, table, i, figures.value(i - 1), textWidth, judgement);
    }
    table.newRow(rF);
    drawEmptyFigureRow(table, defaultBorder);
    // The end row takes the judgement's marks at index ACJudgementData::endRow.
    drawMarkCells(table, judgement, ACJudgementData::endRow);
}

QRectF ACSheetPrint::drawFigureHead(OrvoFittingTable& table, double rowHeight, bool marks)
{
    // open has no top line, so each two-row heading cell reads as one block.
    const OrvoTableBorder open = lines(1, 0, 1, 1);
    table.newRow(rowHeight);
    table.drawText(label(WB_LFD_NR), centre, 1, 2, open);
    table.drawText(label(WB_UEBUNGS_NR), centre, 1, 2, open);
    QRectF textHead;
    table.drawText(label(WB_UEBUNGSTEXT), centre, 6, 2, open, QBrush(), &textHead);
    table.drawText(label(WB_TAKTPUNKTE), centre, 1, 2, open);
    table.drawText(label(WB_PUNKTWERT), centre, 1, 2, open);
    // Difficulty heads its two columns in the first row only; the second row labels them % and
    // points.
    table.drawText(label(WB_SCHWIERIGKEIT), centre, 2, 1, lines(1, 0, 1, 0));
    // With marks, execution is a one-row heading over the four mark signs; without marks, it is a
    // cell spanning both rows.
    if (marks)
        table.drawText(label(WB_AUSFUEHRUNG), centre, 4, 1, lines(1, 0, 1, 0));
    else
        table.drawText(label(WB_AUSFUEHRUNG_ZEICHEN), centre, 4, 2, open);

    table.newRow(rowHeight);
    // An invisible cell spanning 10 columns steps over columns 0 to 9, which the two-row cells of
    // the first row already fill.
    table.drawText(QString(), left, 10, 1, OrvoTableBorder(0, 0, 0, 0));
    table.drawText(QStringLiteral("%"), centre, 1, 1, open);
    table.drawText(label(WB_PUNKTE_KURZ), centre, 1, 1, open);
    if (marks)
        for (const char* sign : {"X", "~", "|", "O"})
            table.drawText(QLatin1String(sign), centre, 1, 1, open);
    return textHead;
}

double ACSheetPrint::drawEmptyFigureRow(OrvoFittingTable& table, const OrvoTableBorder& textBorder)
{
    table.drawText(QString(), centre, 1, 1, defaultBorder);
    table.drawText(QString(), centre, 1, 1, defaultBorder);
    QRectF textCell;
    table.drawText(QString(), left, 6, 1, textBorder, QBrush(), &textCell);
    // Four single cells, for tactical points, value and the two difficulty columns; the loop
    // bounds only count them.
    for (int column = 9; column <= 12; ++column)
        table.drawText(QString(), centre, 1, 1, defaultBorder);
    return textCell.width();
}

void ACSheetPrint::drawFigureRow(QPainter& painter, OrvoFittingTable& table, int row,
                                 const ACFigure& figure, double textWidth,
                                 const ACJudgementData* judgement)
{
    // entries is indexed by the row number 1 to 30, with index 0 used for the empty row above.
    const ACFigureJudgement marks = judgement ? judgement->entries.at(row) : ACFigureJudgement();
    table.drawText(QString::number(row), centre, 1, 1, defaultBorder);
    // An invalid figure still gets its four cells, drawn empty, so columns 1 to 9 stay aligned.
    if (figure.isValid()) {
        table.drawText(figure.number.toString(), centre, 1, 1, defaultBorder);
        drawFigureText(painter, table, QLatin1Char(' ') + figure.text, textWidth);
        table.drawText(mark(marks, ACFigureJudgement::TACTICAL_POINTS), centre, 1, 1,
                       defaultBorder);
        table.drawText(figureValue(figure), centre, 1, 1, defaultBorder);
    } else {
        table.drawText(QString(), centre, 1, 1, defaultBorder);
        table.drawText(QString(), left, 6, 1, defaultBorder);
        table.drawText(QString(), centre, 1, 1, defaultBorder);
        table.drawText(QString(), centre, 1, 1, defaultBorder);
    }
    // Difficulty is shown only for a judged figure with at least 1 percent; P = 0 leaves both
    // difficulty cells empty.
    const bool counts = judgement && marks.P >= 1;
    table.drawText(counts ? mark(marks, ACFigureJudgement::PERCENT) : QString(), centre, 1, 1,
                   defaultBorder);
    table.drawText(counts ? difficultyPoints(figure, marks) : QString(), centre, 1, 1,
                   defaultBorder);
    drawMarkCells(table, judgement, row);
}

// The text is measured with the device's metrics in the current 10-point font and compared with
// the width of row 0's text cell.
void ACSheetPrint::drawFigureText(QPainter& painter, OrvoFittingTable& table, const QString& text,
                                  double textWidth)
{
    // A text too wide for its cell is printed smaller, in this row only.
    const bool tooWide =
        QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text) > textWidth;
    if (tooWide)
        setFont(painter, 8);
    table.drawText(text, left, 6, 1, defaultBorder);
    if (tooWide)
        setFont(painter, 10);
}

void ACSheetPrint::drawMarkCells(OrvoFittingTable& table, const ACJudgementData* judgement, int row)
{
    // Without a judgement, the four mark columns become one empty cell.
    if (!judgement) {
        table.drawText(QString(), centre, 4, 1, defaultBorder);
        return;
    }
    const ACFigureJudgement& marks = judgement->entries.at(row);
    const OrvoTableBorder below = lines(0, 0, 0, 1);
    // Mark cells have only bottom lines, and the last one a right line as well, so the four read
    // as one strip in each row.
    table.drawText(mark(marks, ACFigureJudgement::X_COUNT), centre, 1, 1, below);
    table.drawText(mark(marks, ACFigureJudgement::W_COUNT), centre, 1, 1, below);
    table.drawText(mark(marks, ACFigureJudgement::S_COUNT), centre, 1, 1, below);
    table.drawText(mark(marks, ACFigureJudgement::O_COUNT), centre, 1, 1, lines(0, 0, 1, 1));
}

void ACSheetPrint::drawSheetCalculation(QPainter& painter, const QRectF& c)
{
    // The calculation table has eight equal rows on the sheet grid: columns 0 to 3 for the
    // checked-by and signature boxes, 4 to 9 for points and deductions, and 10 to 15 for the
    // execution marks with their weights.
    OrvoFittingTable table(painter, c, sheetGrid, gridColumns, lines(1, 0, 1, 0));
    table.keepClearOfRules(unit);
    const double rowHeight = c.height() / 8;
    const ACJudgementData* judgement = firstJudgement();
    // Without a judgement, a default summary and zero deductions are used, and the points helper
    // keeps those results blank.
    const ACFigureJudgement sum = judgement ? judgement->judgementSummary() : ACFigureJudgement();
    const int deductions =
        judgement ? judgement->difficultyDeduction + judgement->executionDeduction : 0;
    // The total adds the summary's tactical points to the sheet's given points: 50 and 1200 give
    // 1250.
    const int total = sum.tacticalPoints + competitorSheet.data().givenPoints;
    // Results exist only for a judgement; without one the fields stay empty.
    auto points = [judgement](int hundredths) {
        return judgement ? punkteToString(hundredths) : QString();
    };
    const OrvoTableBorder valueBorder = lines(0, 0, 1, 1);
    const OrvoTableBorder labelBorder = lines(1, 0, 0, 1);

    table.newRow(rowHeight);
    setFont(painter, 8);
    // Every cell of the first row has a top line two units wide, closing off the figure table
    // above it.
    table.drawText(blankLabel(WB_GEPRUEFT_VON), topLeft, 4, 2, lines(1, 2, 1, 0));
    setFont(painter, 8, true);
    table.drawText(blankLabel(WB_SCHWIERIGKEITSPUNKTE), left, 4, 1, lines(1, 2, 0, 1));
    setFont(painter, 10, true);
    // The difficulty points are printed even without a judgement, unlike the other results.
    table.drawText(punkteToString(competitorSheet.givenPoints()), right, 2, 1, lines(0, 2, 1, 1));
    setFont(painter, 8);
    table.drawText(blankLabel(WB_ABZUG_SCHWIERIGKEIT), left, 4, 1, lines(1, 2, 0, 0));
    table.drawText(points(judgement ? judgement->difficultyDeduction : 0), right, 2, 1,
                   lines(0, 2, 1, 1));

    table.newRow(rowHeight);
    // This invisible cell stands in for the part of the checked-by box that the row above covers,
    // keeping the later cells in columns 4 to 15.
    table.drawText(QString(), topLeft, 4, 1, OrvoTableBorder(0, 0, 0, 0));
    table.drawText(blankLabel(WB_TAKTISCHE_PUNKTE), left, 4, 1, labelBorder);
    setFont(painter, 10);
    table.drawText(mark(sum, ACFigureJudgement::TACTICAL_POINTS), right, 2, 1, valueBorder);
    // Each mark kind is weighted in the units punkteToString takes: X by 20, ~ by 50, | by 100 and
    // O by 200, matching the legends; 3 X marks give 60.
    drawMarkFactorCells(painter, table, sum.X, QStringLiteral("X x 0,2 ="), 20);

    table.newRow(rowHeight);
    drawBoxLabel(painter, table, WB_ANSAGER);
    // The result two rows below is the total minus both deductions: 1250 - (100 + 50) = 1100.
    drawSumCells(painter, table, WB_GESAMTPUNKTE, points(total));
    drawMarkFactorCells(painter, table, sum.W, QStringLiteral("~ x 0,5 ="), 50);

    table.newRow(rowHeight);
    // The announcer, writer and chief names sit under their labels in the left-hand box and stay
    // empty without a judgement.
    drawBoxName(painter, table, judgement ? judgement->announcer : QString(), defaultBorder);
    table.drawText(QStringLiteral(" - ") + label(WB_GESAMTABZUG), left, 4, 1, labelBorder);
    setFont(painter, 10);
    table.drawText(points(deductions), right, 2, 1, valueBorder);
    drawMarkFactorCells(painter, table, sum.S, QStringLiteral("| x 1,0 ="), 100);

    table.newRow(rowHeight);
    drawBoxLabel(painter, table, WB_SCHREIBER);
    drawSumCells(painter, table, WB_ERGEBNIS, points(total - deductions));
    drawMarkFactorCells(painter, table, sum.O, QStringLiteral("O x 2,0 ="), 200);

    table.newRow(rowHeight);
    drawBoxName(painter, table, judgement ? judgement->writer : QString(), defaultBorder);
    table.drawText(blankLabel(WB_ERGEBNIS_JURY2), left, 4, 1, labelBorder);
    // The values for jury 2, jury 3 and the jury sum stay blank on every sheet.
    drawEmptyValue(painter, table);
    setFont(painter, 8);
    table.drawText(blankLabel(WB_ABZUG_AUSFUEHRUNG), left, 4, 1, lines(1, 0, 0, 0));
    table.drawText(points(judgement ? judgement->executionDeduction : 0), right, 2, 1, valueBorder);

    table.newRow(rowHeight);
    drawBoxLabel(painter, table, WB_CHIEF);
    table.drawText(blankLabel(WB_ERGEBNIS_JURY3), left, 4, 1, labelBorder);
    drawEmptyValue(painter, table);
    setFont(painter, 8, true);
    // The total deduction appears again here, spread over 3 + 3 columns instead of 4 + 2.
    table.drawText(blankLabel(WB_GESAMTABZUG), left, 3, 1, labelBorder);
    table.drawText(points(deductions), right, 3, 1, valueBorder);

    table.newRow(rowHeight);
    // Only the chief's box gets a bottom line, closing the signature column.
    drawBoxName(painter, table, judgement ? judgement->chief : QString(), lines(1, 0, 1, 1));
    setFont(painter, 8, true);
    table.drawText(blankLabel(WB_JURY_SUMME), left, 4, 1, labelBorder);
    drawEmptyValue(painter, table);
    setFont(painter, 8, true);
    table.drawText(blankLabel(WB_TEILER), left, 2, 1, labelBorder);
    // The divisor field is an empty two-column cell between its label and the points label.
    table.drawText(QString(), centre, 2, 1, lines(0, 0, 0, 1));
    table.drawText(label(WB_PUNKTE), right, 2, 1, valueBorder);
}

void ACSheetPrint::drawSumCells(QPainter& painter, OrvoFittingTable& table, formularEnum_t name,
                                const QString& value)
{
    setFont(painter, 8, true);
    table.drawText(blankLabel(name), left, 4, 1, lines(1, 0, 0, 1));
    setFont(painter, 10, true);
    table.drawText(value, right, 2, 1, lines(0, 0, 1, 1));
}

void ACSheetPrint::drawBoxLabel(QPainter& painter, OrvoFittingTable& table, formularEnum_t name)
{
    setFont(painter, 8);
    // Box labels have top, left and right lines but no bottom line, so the name in the row below
    // joins them.
    table.drawText(blankLabel(name), topLeft, 4, 1, lines(1, 1, 1, 0));
}

void ACSheetPrint::drawBoxName(QPainter& painter, OrvoFittingTable& table, const QString& name,
                               const OrvoTableBorder& border)
{
    setFont(painter, 8);
    table.drawText(name, centre, 4, 1, border);
}

void ACSheetPrint::drawEmptyValue(QPainter& painter, OrvoFittingTable& table)
{
    setFont(painter, 10);
    table.drawText(QString(), right, 2, 1, lines(0, 0, 1, 1));
}

void ACSheetPrint::drawMarkFactorCells(QPainter& painter, OrvoFittingTable& table, int count,
                                       const QString& legend, int factor)
{
    setFont(painter, 8);
    // A count of 0 leaves both number cells empty, while the legend is drawn in any case.
    table.drawText(count ? QString::number(count) : QString(), right, 1, 1, lines(1, 0, 0, 1));
    table.drawText(legend, centre, 3, 1, OrvoTableBorder(0, 0, 0, 0));
    table.drawText(count ? punkteToString(count * factor) : QString(), right, 2, 1,
                   lines(0, 0, 1, 1));
}
