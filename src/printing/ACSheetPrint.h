#pragma once

#include "printing/OrvoTableBorder.h"
#include "registration/ACFigureJudgement.h"
#include "registration/WertungsbogenLabels.h"

#include <QRectF>
#include <QString>

class ACCompetitorSheet;
class ACFigure;
class ACJudgementData;
class ExpandedAthlete;
struct ACSheetHeader;
class OrvoFittingTable;
class QPainter;
class QPrinter;

// Draws the score sheet of one competitor entry: one portrait page per
// judgement of the sheet (at least one), or the landscape training sheet when
// the page is wider than high. Printing consumes the sheet's judgement list,
// so callers load the entry into the sheet before every printout.
class ACSheetPrint
{
public:
    static constexpr int gridColumns = 16;
    // Column widths in percent of the table width.
    static const double sheetGrid[gridColumns];
    static const double trainingFigureGrid[gridColumns];

    explicit ACSheetPrint(ACCompetitorSheet& sheet);
    virtual ~ACSheetPrint() = default;

    // Begins a painter of its own on the printer and prints all pages.
    void print(QPrinter* printer);
    // Prints all pages with a painter on a printer; the page counter is shared
    // with the printouts drawn before and after on the same painter.
    void print(QPainter& painter, int& page);
    // Draws one page into the printable rectangle.
    virtual void draw(QPainter& painter, const QRectF& rect);

    void drawNormalSheet(QPainter& painter, const QRectF& r);
    void drawSheetHeader(QPainter& painter, const QRectF& h);
    void drawFigures(QPainter& painter, const QRectF& f, bool training);
    void drawSheetCalculation(QPainter& painter, const QRectF& c);

    ACCompetitorSheet& sheet() const { return competitorSheet; }
    // The pen width of every border on the page being drawn.
    int lineUnit() const { return unit; }
    // 1 up to a page of 1500 device pixels, then one more per 1500.
    static int lineUnitFor(const QRectF& rect);
    // The painter's font at another size, normal or bold.
    static void setFont(QPainter& painter, int points, bool bold = false);
    // A count or percentage as the sheet shows it: empty for zero.
    static QString mark(const ACFigureJudgement& judgement, ACFigureJudgement::valueType type);

private:
    void drawAthleteRows(QPainter& painter, OrvoFittingTable& table, double rowHeight,
                         const ACSheetHeader& header);
    void drawAthlete(QPainter& painter, OrvoFittingTable& table, const ExpandedAthlete* athlete,
                     bool closing);
    void drawPersonalBest(QPainter& painter, OrvoFittingTable& table, const ACSheetHeader& header);
    void drawHeadLine(QPainter& painter, OrvoFittingTable& table, formularEnum_t name,
                      const QString& text, bool closing);
    // The two head rows; gives the rectangle of the figure text's head.
    QRectF drawFigureHead(OrvoFittingTable& table, double rowHeight, bool marks);
    // The cells of the start or end row up to the difficulty columns; gives
    // the width of the text cell.
    double drawEmptyFigureRow(OrvoFittingTable& table, const OrvoTableBorder& textBorder);
    void drawFigureRow(QPainter& painter, OrvoFittingTable& table, int row, const ACFigure& figure,
                       double textWidth, const ACJudgementData* judgement);
    void drawFigureText(QPainter& painter, OrvoFittingTable& table, const QString& text,
                        double textWidth);
    void drawMarkCells(OrvoFittingTable& table, const ACJudgementData* judgement, int row);
    // A bold sum of the middle column: its label and its value.
    void drawSumCells(QPainter& painter, OrvoFittingTable& table, formularEnum_t name,
                      const QString& value);
    void drawBoxLabel(QPainter& painter, OrvoFittingTable& table, formularEnum_t name);
    void drawBoxName(QPainter& painter, OrvoFittingTable& table, const QString& name,
                     const OrvoTableBorder& border);
    void drawEmptyValue(QPainter& painter, OrvoFittingTable& table);
    void drawMarkFactorCells(QPainter& painter, OrvoFittingTable& table, int count,
                             const QString& legend, int factor);
    const ACJudgementData* firstJudgement() const;
    // Border widths in line units.
    OrvoTableBorder lines(int left, int top, int right, int bottom) const;

    ACCompetitorSheet& competitorSheet;
    int unit = 1;
};
