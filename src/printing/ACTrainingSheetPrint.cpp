/*
 * Lays out one landscape training page: a title strip, the ACSheetPrint figure table in the left
 * 45 percent with four result labels under it, and a table of four judgement groups on the right
 * whose rows line up with the figure rows. All vertical sizes derive from one row height, so the
 * left and right tables share their rows. Each group shows one run's marks per figure, its sums
 * and its result, or empty cells when the sheet has fewer runs. Drawing a page removes the shown
 * runs from the sheet's list, so repeated calls walk through all runs four at a time.
 */
#include "printing/ACTrainingSheetPrint.h"

#include "printing/ACSheetPrint.h"
#include "printing/OrvoFittingTable.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/OrvoHelpers.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {
const int centre = Qt::AlignCenter;
const int left = Qt::AlignLeft | Qt::AlignVCenter;
const int right = Qt::AlignRight | Qt::AlignVCenter;
const int topCentre = Qt::AlignHCenter | Qt::AlignTop;
const int topRight = Qt::AlignRight | Qt::AlignTop;

const int figureTableRows = ACJudgementData::entryCount;
const int resultRows = 4;
const OrvoTableBorder defaultBorder;
const OrvoTableBorder noLines(0, 0, 0, 0);
const QBrush noFill;
const QBrush minuteFill(QColor(208, 208, 208));

QString label(formularEnum_t index)
{
    return WertungsbogenLabels::text(index);
}

// A row the run had reached at one of its minute marks.
bool isMinuteRow(const ACJudgementData& judgement, int row)
{
    const ACJudgementTimestamps& times = judgement.times;
    // Row 0 is never shaded, and a run without valid timestamps shades nothing; otherwise a row is
    // shaded when any stored minute mark holds its number.
    return row > 0 && times.isValid() &&
           std::find(std::begin(times.times), std::end(times.times), row) != std::end(times.times);
}
} // namespace

// Each group of six is 4+5+4+4+4+4 = 25 percent, so the four groups fill the area exactly.
const double ACTrainingSheetPrint::judgementGrid[judgementsPerPage * groupColumns] = {
    4, 5, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4};

ACTrainingSheetPrint::ACTrainingSheetPrint(ACSheetPrint& sheetPrint) : sheetPrint(sheetPrint) {}

OrvoTableBorder ACTrainingSheetPrint::lines(int left, int top, int right, int bottom) const
{
    // Scales each width by the sheet's line unit, so a 2 stays twice as thick as a 1 on every page
    // size.
    const int u = sheetPrint.lineUnit();
    return OrvoTableBorder(left * u, top * u, right * u, bottom * u);
}

const ACJudgementData* ACTrainingSheetPrint::judgement(int k) const
{
    const OrvoDBList<ACJudgementData>& judgements = sheetPrint.sheet().judgementList();
    // Indices past the end give null, which the drawing methods turn into an empty group.
    return k < judgements.size() ? &judgements.at(k) : nullptr;
}

void ACTrainingSheetPrint::drawTrainingSheet(QPainter& painter, const QRectF& r)
{
    const double t = drawTitle(painter, r);
    // The height below the title is split into 37.5 rows: 33.5 for the figure table and 4 for the
    // result labels beneath it. Example: a 750-pixel page with a 45-pixel title gives rh = 705 /
    // 37.5 = 18.8.
    const double rh = (r.height() - t) / 37.5;
    const double figuresWidth = 0.45 * r.width();
    sheetPrint.drawFigures(painter, QRectF(r.left(), r.top() + t, figuresWidth, 33.5 * rh), true);
    drawResultLabels(painter,
                     QRectF(r.left(), r.top() + t + 33.5 * rh, figuresWidth, resultRows * rh), rh);
    drawJudgements(
        painter,
        QRectF(r.left() + figuresWidth, r.top() + t, r.width() - figuresWidth, r.height() - t), rh);
    OrvoDBList<ACJudgementData>& judgements = sheetPrint.sheet().judgementList();
    // Erases at most four runs from the front, the min keeping the range inside the list; with six
    // runs, this page shows runs 0 to 3 and the next call shows the remaining two beside two empty
    // groups.
    judgements.erase(judgements.begin(),
                     judgements.begin() + std::min(int(judgements.size()), judgementsPerPage));
}

double ACTrainingSheetPrint::drawTitle(QPainter& painter, const QRectF& r)
{
    ACSheetPrint::setFont(painter, 18);
    // The strip is one and a half lines of the 18-point title font, cut to whole pixels.
    const double t = int(QFontMetricsF(painter.font(), painter.device()).height() * 1.5);
    painter.drawText(QRectF(r.left(), r.top(), r.width(), t), left,
                     label(WB_TRAININGSBOGEN).toUpper());
    ACSheetHeader header;
    sheetPrint.sheet().getSheetHeader(header, 0);
    const QRectF rightHalf(r.left() + r.width() / 2, r.top(), r.width() / 2, t);
    ACSheetPrint::setFont(painter, 10);
    // Both strings go into the same right-half rectangle, the name flush left and the given points
    // flush right.
    painter.drawText(rightHalf, left, header.sheetName);
    painter.drawText(rightHalf, right, header.givenPoints);
    return t;
}

void ACTrainingSheetPrint::drawResultLabels(QPainter& painter, const QRectF& area, double rowHeight)
{
    ACSheetPrint::setFont(painter, 8);
    const double whole = 100;
    OrvoFittingTable table(painter, area, &whole, 1, defaultBorder);
    table.newRow(rowHeight);
    // The empty first row lines up with the sign-sum row of the judgement groups, so the three
    // labels fall beside the execution deduction, difficulty deduction and final result rows.
    table.drawText(QString(), topRight, 1, 1, defaultBorder, noFill);
    for (formularEnum_t name : {WB_ABZUG_AUSFUEHRUNG, WB_ABZUG_SCHWIERIGKEIT, WB_AUSGEFAHREN}) {
        table.newRow(rowHeight);
        table.drawText(label(name), topRight, 1, 1, defaultBorder, noFill);
    }
}

void ACTrainingSheetPrint::drawJudgements(QPainter& painter, const QRectF& area, double rowHeight)
{
    ACSheetPrint::setFont(painter, 8);
    OrvoFittingTable table(painter, area, judgementGrid, judgementsPerPage * groupColumns,
                           lines(1, 0, 0, 1));
    table.keepClearOfRules(sheetPrint.lineUnit());
    // The two head rows take three quarters of the row height each; the figure and result rows
    // take a full row.
    drawJudgementHead(table, 0.75 * rowHeight);
    for (int row = 0; row < figureTableRows; ++row) {
        table.newRow(rowHeight);
        drawMarkRow(table, row);
    }
    for (int row = 0; row < resultRows; ++row) {
        // Only the last result row, the final result, is printed at 10 points.
        ACSheetPrint::setFont(painter, row == resultRows - 1 ? 10 : 8);
        table.newRow(rowHeight);
        drawResultRow(table, row);
    }
}

void ACTrainingSheetPrint::drawJudgementHead(OrvoFittingTable& table, double rowHeight)
{
    const QLocale locale = QLocale::system();
    table.newRow(rowHeight);
    for (int k = 0; k < judgementsPerPage; ++k) {
        // A present run spans its whole group with its timestamp; a missing one shows the
        // difficulty and execution-sign headings instead, the latter over four columns and two
        // rows.
        if (const ACJudgementData* run = judgement(k)) {
            table.drawText(locale.toString(run->timeStamp, QLocale::ShortFormat), topCentre,
                           groupColumns, 1, lines(2, 0, 0, 0), noFill);
        } else {
            table.drawText(label(WB_SCHWIERIGKEIT), topCentre, 2, 1, lines(2, 0, 0, 0), noFill);
            table.drawText(label(WB_AUSFUEHRUNG_ZEICHEN), centre, 4, 2, defaultBorder, noFill);
        }
    }
    table.newRow(rowHeight);
    for (int k = 0; k < judgementsPerPage; ++k) {
        // Every group starts with a two-unit left rule that parts it from its neighbour; the sign
        // headings appear only over present runs.
        table.drawText(QStringLiteral("T"), centre, 1, 1, lines(2, 0, 0, 1), noFill);
        table.drawText(QStringLiteral("%"), centre, 1, 1, defaultBorder, noFill);
        if (judgement(k)) {
            for (const char* sign : {"X", "~", "|", "O"})
                table.drawText(QLatin1String(sign), centre, 1, 1, defaultBorder, noFill);
        } else {
            table.drawText(QString(), centre, 4, 1, defaultBorder, noFill);
        }
    }
}

void ACTrainingSheetPrint::drawMarkRow(OrvoFittingTable& table, int row)
{
    const OrvoTableBorder below = lines(0, 0, 0, 1);
    for (int k = 0; k < judgementsPerPage; ++k) {
        const ACJudgementData* run = judgement(k);
        if (!run) {
            table.drawText(QString(), centre, 2, 1, lines(2, 0, 1, 1), noFill);
            table.drawText(QString(), centre, 4, 1, below, noFill);
            continue;
        }
        const ACFigureJudgement& marks = run->entries.at(row);
        // The grey fill covers all six cells of the row, so a minute mark reads across the group.
        const QBrush& fill = isMinuteRow(*run, row) ? minuteFill : noFill;
        auto cell = [&](ACFigureJudgement::valueType type, const OrvoTableBorder& border) {
            table.drawText(ACSheetPrint::mark(marks, type), centre, 1, 1, border, fill);
        };
        // Cells are drawn in column order, T and % first, then the four sign counts matching the
        // head; the one-unit rule before X parts the counts from the signs.
        cell(ACFigureJudgement::TACTICAL_COUNT, lines(2, 0, 0, 1));
        cell(ACFigureJudgement::PERCENT, below);
        cell(ACFigureJudgement::X_COUNT, lines(1, 0, 0, 1));
        cell(ACFigureJudgement::W_COUNT, below);
        cell(ACFigureJudgement::S_COUNT, below);
        cell(ACFigureJudgement::O_COUNT, below);
    }
}

void ACTrainingSheetPrint::drawResultRow(OrvoFittingTable& table, int row)
{
    for (int k = 0; k < judgementsPerPage; ++k) {
        if (const ACJudgementData* run = judgement(k)) {
            drawResultGroup(table, *run, row);
        } else if (row == 0) {
            table.drawText(QString(), centre, groupColumns, 1, lines(2, 0, 0, 0), noFill);
        } else {
            table.drawText(QString(), centre, 2, 1, noLines, noFill);
            table.drawText(QString(), centre, 4, 1, lines(0, 0, 0, 1), noFill);
        }
    }
}

void ACTrainingSheetPrint::drawResultGroup(OrvoFittingTable& table, const ACJudgementData& run,
                                           int row)
{
    // The summary is rebuilt for each result row; row 0 shows its four sign counts under the sign
    // columns.
    const ACFigureJudgement sum = run.judgementSummary();
    if (row == 0) {
        table.drawText(QString(), centre, 2, 1, lines(2, 0, 0, 0), noFill);
        for (auto type : {ACFigureJudgement::X_COUNT, ACFigureJudgement::W_COUNT,
                          ACFigureJudgement::S_COUNT, ACFigureJudgement::O_COUNT})
            table.drawText(ACSheetPrint::mark(sum, type), centre, 1, 1, noLines, noFill);
        return;
    }
    // Columns 1 and 2, and 3 to 5.
    QString front;
    QString middle;
    switch (row) {
    case 1:
        middle = punkteToString(run.executionDeduction);
        break;
    case 2:
        front = punkteToString(int(sum.tacticalPoints));
        middle = punkteToString(run.difficultyDeduction);
        break;
    default:
        if (run.times.isValid())
            front = timeToString(run.times.total);
        // The final result is the given points plus the tactical points minus both deductions.
        // Example: 150 given, 6 tactical, 4 difficulty and 9 execution gives 143.
        middle = punkteToString(sheetPrint.sheet().data().givenPoints + sum.tacticalPoints -
                                run.difficultyDeduction - run.executionDeduction);
        break;
    }
    // front spans the T and % columns, middle the next three, and an empty last cell closes the
    // six columns; an empty string leaves a cell blank, as for row 1's front.
    table.drawText(front, topRight, 2, 1, noLines, noFill);
    table.drawText(middle, topRight, 3, 1, noLines, noFill);
    table.drawText(QString(), centre, 1, 1, noLines, noFill);
}
