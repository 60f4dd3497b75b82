/*
 * Lays out and paints the figure table of the legacy sheet through the shared WbDraw. The
 * constructor derives every column width and row height once from the given width, height and page
 * width. group() turns a group index into its x origin, the end of its percentage and points
 * columns, and its judgement, if any. print() paints the minute-mark shading first so that grid
 * and texts land over it, then the heading, the row lines with each row's texts, and on the
 * training sheet the summary. After a thick line the thin pen is set again before anything else is
 * drawn.
 */
#include "legacy/WbFigureTable.h"

#include "legacy/WbDraw.h"
#include "legacy/Wertungsbogen.h"
#include "storage/OrvoHelpers.h"

#include <QDateTime>
#include <QDebug>
#include <QPainter>

namespace {

const int headPoints = 8;
// Rows 1 to 30 carry figures and running numbers; on a 2008 sheet row 0 is the start row, row 31
// the closing row, and 32 is only the index of the bottom border line.
const int lastFigureRow = 30;
const int startRow = 0;
const int closingRow = 32;
// Older sheets have grid rows 1 to 28 only.
const int olderRows = 28;
// The training sheet ends with four rows below the grid: the mark totals, then three rows under
// labels.
const int summaryRows = 4;
const QColor timeMarkGrey(208, 208, 208);
// Symbols of the four jury marks, in the order of markFields, which points at the matching
// counters of a mark row.
const char* const markSymbols[] = {"X", "~", "|", "O"};
quint8 UebungsWertung::*const markFields[] = {&UebungsWertung::X, &UebungsWertung::W,
                                              &UebungsWertung::S, &UebungsWertung::O};

} // namespace

WbFigureTable::WbFigureTable(Wertungsbogen& form, WbDraw& draw, int width, int height,
                             int pageWidth)
    : form(form), draw(draw), training(pageWidth > width), is2008(form.is2008())
{
    // Worked for a width of 1000: a = 40 (running number), c = 70 (figure number), v = 50, G =
    // 1000 − 70 − 570 − 40 − 100 = 220, ex = 130 and q = 32; with t = 570 the single group ends
    // exactly at 40 + 70 + 570 + 100 + 220 = 1000.
    const int K = width;
    groups = training ? trainingGroups : 1;
    a = K / 25;
    c = K * 7 / 100;
    v = K / 20;
    // G is one judgement's group: the percentage column a, the points column v and the mark area
    // ex, which splits into four cells of width q.
    G = K - c - K * 57 / 100 - a - 2 * v;
    ex = G - a - v;
    q = ex / 4;
    // On the training sheet the text column takes what the page leaves after three more groups:
    // page width 1600 and width 1000 give t = 1600 − 1000 + 570 − 660 = 510, and 40 + 70 + 510 +
    // 100 + 4 × 220 = 1600.
    t = training ? pageWidth - K + K * 57 / 100 - 3 * G : K * 57 / 100;
    // n counts the head as a row: a 2008 sheet has 32 grid rows, an older one 28.
    n = (is2008 ? 33 : 29) + (training ? summaryRows : 0);
    rr = height / n;
    // The head takes the remainder of the division, so hh is at least rr: height 1000 with n = 33
    // gives rr = 30 and hh = 40.
    hh = height - (n - 1) * rr;
    // yb is the bottom of the grid; vertical column lines stop there, and the training summary
    // starts there.
    yb = training ? height - summaryRows * rr : height;
    tableWidth = training ? pageWidth : K;
    rowPoints = training ? 9 : 10;
    form.getUebungen(figures);
}

WbFigureTable::Group WbFigureTable::group(int g) const
{
    // Groups follow the value column side by side; an index past the list of judgements gets no
    // judgement, and its head and summary then show empty fields.
    const int x0 = a + c + t + 2 * v + g * G;
    const QPtrList<Wertung_t*>& judgements = form.wertungen();
    return Group{x0, x0 + a + v, g < judgements.size() ? judgements.at(g) : nullptr};
}

// The mark cells share their borders: each begins on the last pixel column
// of the one before.
int WbFigureTable::markCell(const Group& group, int mark) const
{
    // With q = 32 the cells start at xe, xe + 31, xe + 62 and xe + 93, each drawing its right
    // border at left + q − 1.
    return group.xe + mark * (q - 1);
}

// Older rulesets have no start row: their first figure is row 1 at the top.
int WbFigureTable::rowTop(int i) const
{
    // With hh = 40 and rr = 30, row 3 starts at 130 on a 2008 sheet and at 100 on an older one.
    return hh + (is2008 ? i : i - 1) * rr;
}

void WbFigureTable::print()
{
    qDebug("print, got %d Uebungen", figures.size());
    // The shading goes down before any line or text, so that the grid and the marks lie over it;
    // groups without a judgement get none.
    for (int g = 0; g < groups; ++g) {
        const Group current = group(g);
        if (training && current.judgement)
            printTimeMarks(current);
    }
    printHeading();
    draw.font(rowPoints);
    const int first = is2008 ? startRow : 1;
    const int last = is2008 ? closingRow : olderRows;
    for (int i = first; i <= last; ++i) {
        draw.thin();
        if (i == last)
            draw.thick();
        draw.line(0, hh + i * rr, tableWidth, hh + i * rr);
        draw.thin();
        // Index 32 of a 2008 sheet is only the bottom border and has no row of its own.
        if (i != closingRow || !is2008)
            printRow(i);
    }
    if (training)
        printSummary();
}

void WbFigureTable::printHeading()
{
    draw.font(headPoints);
    // The running-number and figure-number heads span the whole head height; their column lines
    // run down to yb.
    draw.text(0, a, 0, hh, WbDraw::centre, WbDraw::label(WB_LFD_NR));
    draw.line(a, 0, a, yb);
    draw.text(a, a + c, 0, hh, WbDraw::centre, WbDraw::label(WB_UEBUNGS_NR));
    draw.line(a + c, 0, a + c, yb);
    printColumnHeads();
    for (int g = 0; g < groups; ++g)
        printGroupHead(group(g), g);
    // The thick line under the head is drawn once all head texts are in place.
    draw.thick();
    draw.line(0, hh, tableWidth, hh);
    draw.thin();
}

// The tactical and value heads go one point smaller when a line of them is
// wider than their column.
void WbFigureTable::printColumnHeads()
{
    const int textLeft = a + c;
    // Older sheets have no tactical column, so the text column reaches over its place up to the
    // value column.
    const int textRight = textLeft + (is2008 ? t : t + v);
    draw.text(textLeft, textRight, 0, hh, WbDraw::centre, WbDraw::label(WB_UEBUNGSTEXT));
    // The checksum goes right-aligned at the top of the text head only when the sheet has figures;
    // the two trailing blanks keep it off the column line.
    if (!figures.isEmpty()) {
        WbKopfdaten head;
        form.getKopfdaten(head, nullptr);
        draw.text(textLeft, textRight, 0, hh, WbDraw::rightTop,
                  head.Prufsumme + QStringLiteral("  "));
    }
    draw.line(textRight, 0, textRight, yb);
    const int valueLeft = a + c + t + v;
    if (is2008) {
        // Both labels are split at their line breaks so that each printed line is measured on its
        // own; headPoints is set again afterwards for the group heads.
        bool tooWide = false;
        const QStringList pieces = WbDraw::label(WB_TAKTPUNKTE).split(QLatin1Char('\n')) +
                                   WbDraw::label(WB_PUNKTWERT).split(QLatin1Char('\n'));
        for (const QString& piece : pieces)
            tooWide = tooWide || !draw.fits(piece, v);
        if (tooWide)
            draw.font(headPoints - 1);
        draw.text(a + c + t, valueLeft, 0, hh, WbDraw::centre, WbDraw::label(WB_TAKTPUNKTE));
        draw.line(valueLeft, 0, valueLeft, yb);
        draw.text(valueLeft, valueLeft + v, 0, hh, WbDraw::centre, WbDraw::label(WB_PUNKTWERT));
        draw.font(headPoints);
    } else {
        draw.text(valueLeft, valueLeft + v, 0, hh, WbDraw::centre, WbDraw::label(WB_PUNKTWERT));
    }
}

void WbFigureTable::printGroupHead(const Group& group, int g)
{
    const int x0 = group.x0;
    const int xe = group.xe;
    const int half = hh / 2;
    // Every group after the first is set off from the one before by a thick line.
    if (g > 0)
        draw.thick();
    draw.line(x0, 0, x0, yb);
    draw.thin();
    QString place = WbDraw::label(WB_SCHWIERIGKEIT);
    QString name = WbDraw::label(WB_AUSFUEHRUNG);
    int shortenable = 0;
    // Only a training sheet with a judgement replaces the difficulty and execution heads by that
    // judgement's own texts.
    if (training && group.judgement)
        shortenable = trainingTexts(*group.judgement, place, name);
    draw.text(x0, xe, 0, half, WbDraw::centre, place);
    draw.text(x0, x0 + a, half, 2 * half, WbDraw::centre, QStringLiteral("%"));
    draw.line(x0 + a, half, x0 + a, yb);
    draw.text(x0 + a, xe, half, 2 * half, WbDraw::centre, WbDraw::label(WB_PUNKTE_KURZ));
    draw.line(xe, 0, xe, yb);
    // Without a judgement the mark area carries the execution mark head alone, with no mark
    // symbols and no lines between mark cells.
    if (!group.judgement) {
        draw.text(xe, x0 + G, 0, hh, WbDraw::centre, WbDraw::label(WB_AUSFUEHRUNG_ZEICHEN));
        return;
    }
    // The groups of one competition differ only in their jury marks.
    draw.fittedText(xe + 3, x0 + G + 3, 0, half, WbDraw::centre, name, shortenable);
    for (int mark = 0; mark < 4; ++mark) {
        const int left = markCell(group, mark);
        draw.text(left, left + q, half, 2 * half, WbDraw::centre, QLatin1String(markSymbols[mark]));
        // The right border of each cell is the first pixel column of the next one.
        draw.line(left + q - 1, half, left + q - 1, yb);
    }
}

// A training judgement shows its time and date; a competition's judgement
// its date and the competition's name with the jury.
int WbFigureTable::trainingTexts(const Wertung_t& judgement, QString& place, QString& name)
{
    WbKopfdaten head;
    form.getKopfdaten(head, &judgement);
    const Competition& competition = head.Wettkampf;
    // For a competition whose name begins with "Training" the first text is its place and the
    // second the judgement's time stamp, seconds since the epoch, as a local date; none of the
    // date may be shortened, so 0 is returned.
    if (competition.name.startsWith(QLatin1String("Training"))) {
        place = competition.ort;
        name = QDateTime::fromSecsSinceEpoch(judgement.timeStamp, Qt::LocalTime)
                   .toString(QStringLiteral("yyyy-MM-dd"));
        return 0;
    }
    place = competition.date.toString(QStringLiteral("dd/MM/yy"));
    name = competition.name;
    // For the name "Cup Kr=2" with the jury mark " Kr=2", 8 − 5 = 3 characters, "Cup", may be
    // shortened.
    return name.size() - head.Gericht.size();
}

// Shaded are the rows reached at the judgement's minute marks, up to the
// first mark not set; a judgement without a running time has none.
void WbFigureTable::printTimeMarks(const Group& group)
{
    const WertungTimes_t& times = group.judgement->times;
    if (times.total == 0)
        return;
    for (qint8 u : times.u) {
        if (u == 0)
            break;
        // Marks outside the grid have no row to shade.
        if (u < 0 || u > (is2008 ? closingRow : olderRows))
            continue;
        // The band, rr high and as wide as the group, starts one pixel below the line at hh + (u −
        // 1) × rr, so that line stays visible.
        draw.painter().fillRect(QRect(group.x0, hh + (u - 1) * rr + 1, G, rr), timeMarkGrey);
    }
}

void WbFigureTable::printRow(int i)
{
    const int top = rowTop(i);
    const int bottom = top + rr;
    // Figures are listed from row 1; row 0 and rows past the list have none.
    const bool hasFigure = i >= 1 && i <= figures.size();
    const ACFigure* figure = hasFigure ? &figures.at(i - 1) : nullptr;
    const bool valid = figure && figure->isValid();
    qDebug("i=%d idx=%d valid=%d", i, i - 1, valid ? 1 : 0);
    if (figure)
        qDebug().noquote() << figure->number.toString() << figure->text << figure->points;
    // Running numbers are bold and appear only on rows 1 to 30; the plain row font is set again
    // for the rest of the row.
    if (i >= 1 && i <= lastFigureRow) {
        draw.font(rowPoints, true);
        draw.text(0, a, top, bottom, WbDraw::centre, QString::asprintf(" %d ", i));
        draw.font(rowPoints);
    }
    // A row without a valid figure stays empty, except the start row and rows from 30 on, whose
    // marks are printed anyway.
    if (i != startRow && i < lastFigureRow && !valid)
        return;
    if (valid)
        printFigure(*figure, top, bottom);
    const QPtrList<Wertung_t*>& judgements = form.wertungen();
    // Marks go into each group that has a judgement: one on the score sheet, up to four on the
    // training sheet.
    for (int k = 0; k < judgements.size() && k < groups; ++k)
        printMarks(group(k), k, i, valid ? figure : nullptr, top, bottom);
}

void WbFigureTable::printFigure(const ACFigure& figure, int top, int bottom)
{
    draw.text(a, a + c, top, bottom, WbDraw::centre, figure.number.toString());
    const int textLeft = a + c;
    const int textRight = textLeft + (is2008 ? t : t + v);
    // The figure text starts 1.5 mm inside its column.
    draw.text(textLeft + draw.mm(1.5), textRight, top, bottom, WbDraw::left, figure.text);
    const int valueLeft = a + c + t + v;
    draw.text(valueLeft, valueLeft + v, top, bottom, WbDraw::centre,
              WbDraw::fixed(figure.points, 1));
}

void WbFigureTable::printMarks(const Group& group, int k, int i, const ACFigure* figure, int top,
                               int bottom)
{
    const Wertung_t& w = *group.judgement;
    const UebungsWertung& marks = markRow(w, i);
    const int p = tacticalPoints(w, i);
    // The tactical column is shared, so only the first group's judgement fills it, and only on
    // 2008 sheets.
    if (k == 0 && is2008 && p != 0)
        draw.text(a + c + t, a + c + t + v, top, bottom, WbDraw::centre, punkteToString(p));
    if (marks.P != 0) {
        draw.text(group.x0, group.x0 + a, top, bottom, WbDraw::centre, QString::number(marks.P));
        // The points are the percentage of the figure's value plus the tactical points over 100: P
        // = 80, value 5.0 and p = 50 give 80 × (5.0 + 0.5) / 100 = 4.40.
        if (figure)
            draw.text(group.x0 + a, group.xe, top, bottom, WbDraw::centre,
                      WbDraw::fixed(marks.P * (figure->points + p / 100.0) / 100.0, 2));
    }
    for (int mark = 0; mark < 4; ++mark) {
        const int count = marks.*markFields[mark];
        const int left = markCell(group, mark);
        // Counts of zero stay blank.
        if (count != 0)
            draw.text(left, left + q, top, bottom, WbDraw::centre, QString::number(count));
    }
}

const UebungsWertung& WbFigureTable::markRow(const Wertung_t& w, int i)
{
    // The start and closing rows have their own records A and E; figure rows index figures from 0,
    // so row 1 is figures[0].
    if (i == startRow)
        return w.A;
    if (i > lastFigureRow)
        return w.E;
    return w.figures[i - 1];
}

// The points of the judgement's first tactical entry for the row.
int WbFigureTable::tacticalPoints(const Wertung_t& w, int i)
{
    for (const Wertung_t::Tactical& entry : w.tactical) {
        if (entry.figure == i)
            return entry.points;
    }
    // A row without an entry gets 0, which printMarks leaves unprinted.
    return 0;
}

void WbFigureTable::printSummary()
{
    // Summary row 0 has no label; rows 1 to 3 take these three labels, right-aligned in the text
    // column.
    const formularEnum_t labels[] = {WB_ABZUG_AUSFUEHRUNG, WB_ABZUG_SCHWIERIGKEIT, WB_AUSGEFAHREN};
    draw.font(rowPoints);
    for (int row = 1; row < summaryRows; ++row)
        draw.text(a + c, a + c + t, yb + row * rr, yb + (row + 1) * rr, WbDraw::right,
                  WbDraw::label(labels[row - 1]));
    draw.thin();
    for (int g = 0; g < groups; ++g) {
        for (int row = 0; row < summaryRows; ++row)
            printSummaryGroup(group(g), row, yb + row * rr, yb + (row + 1) * rr);
    }
}

void WbFigureTable::printSummaryGroup(const Group& group, int row, int top, int bottom)
{
    const int xe = group.xe;
    // A group without a judgement gets blank fields: a line under each of rows 1 to 3 across its
    // mark area.
    if (!group.judgement) {
        if (row > 0)
            draw.line(xe, bottom, xe + ex, bottom);
        return;
    }
    const Wertung_t& w = *group.judgement;
    const int tactical = Wertungsbogen::taktischePunkte(w);
    switch (row) {
    case 0:
        for (int mark = 0; mark < 4; ++mark) {
            // Row 0 holds each mark's total over the whole judgement, blank when zero.
            const int total = Wertungsbogen::fehlerSumme(w, markFields[mark]);
            const int left = markCell(group, mark);
            if (total != 0)
                draw.text(left, left + q, top, bottom, WbDraw::centre, QString::number(total));
        }
        break;
    case 1:
        draw.text(xe, xe + ex, top, bottom, WbDraw::rightTop, punkteToString(w.AbzugAusf));
        break;
    case 2:
        if (tactical != 0)
            draw.text(xe, xe + ex, top, bottom, WbDraw::leftTop, punkteToString(tactical));
        draw.text(xe, xe + ex, top, bottom, WbDraw::rightTop, punkteToString(w.AbzugSchw));
        break;
    default:
        draw.text(xe, xe + ex, top, bottom, WbDraw::rightTop, punkteToString(form.ergebnis(w)));
        // The last row shows the result and, moved one mark cell to the left, the total running
        // time.
        draw.text(xe - q, xe + ex - q, top, bottom, WbDraw::leftTop, timeToString(w.times.total));
        break;
    }
}
