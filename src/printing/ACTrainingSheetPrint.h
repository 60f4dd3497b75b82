#pragma once

#include "printing/OrvoTableBorder.h"

#include <QRectF>

class ACJudgementData;
class ACSheetPrint;
class OrvoFittingTable;
class QPainter;

// The landscape training sheet: the routine's figure table on the left and up
// to four judgements side by side on the right, so that several runs of the
// same routine can be marked and compared on one page. The minute marks of a
// run are shown as grey rows.
class ACTrainingSheetPrint
{
public:
    static constexpr int judgementsPerPage = 4;
    static constexpr int groupColumns = 6;
    // Column widths in percent of the judgement area, one group per judgement.
    static const double judgementGrid[judgementsPerPage * groupColumns];

    // Draws with the figure table and the line unit of the sheet's printout.
    explicit ACTrainingSheetPrint(ACSheetPrint& sheetPrint);

    // Draws one page and removes the judgements it showed from the sheet.
    void drawTrainingSheet(QPainter& painter, const QRectF& r);

private:
    // Gives the height of the title strip.
    double drawTitle(QPainter& painter, const QRectF& r);
    void drawResultLabels(QPainter& painter, const QRectF& area, double rowHeight);
    void drawJudgements(QPainter& painter, const QRectF& area, double rowHeight);
    void drawJudgementHead(OrvoFittingTable& table, double rowHeight);
    void drawMarkRow(OrvoFittingTable& table, int row);
    void drawResultRow(OrvoFittingTable& table, int row);
    void drawResultGroup(OrvoFittingTable& table, const ACJudgementData& judgement, int row);
    // The k-th judgement of the sheet (from 0), null when there is none.
    const ACJudgementData* judgement(int k) const;
    // Border widths in line units.
    OrvoTableBorder lines(int left, int top, int right, int bottom) const;

    ACSheetPrint& sheetPrint;
};
