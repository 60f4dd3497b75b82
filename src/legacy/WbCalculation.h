#pragma once

#include <QString>

class Wertungsbogen;
class WbDraw;
struct Wertung_t;

// The calculation block at the foot of the legacy score sheet: signatures,
// the totals from the declared points to the result, the deductions with
// the legend of the execution marks, and the combination of the results of
// up to three juries of the same sheet and competition.
class WbCalculation
{
public:
    WbCalculation(Wertungsbogen& form, WbDraw& draw, int width, int height);

    void print();

private:
    void printSignatures();
    void printTotals();
    void printDeductions();
    void printLegend();
    void printAverage();
    // The row's label, preceded by a blank, left in the column.
    void columnLabel(int left, int right, int row, const QString& text, bool bold);
    void columnValue(int row, const QString& text, int points, bool bold, int flags);
    // The judgement at the position when it is the given jury's of J's
    // sheet and competition.
    const Wertung_t* combinedJury(int position, int jury) const;
    int rowTop(int row) const { return row * r; }
    int rowBottom(int row) const { return row == 7 ? h : (row + 1) * r; }

    Wertungsbogen& form;
    WbDraw& draw;
    int w;
    int h;
    int r;
    int L;
    int M;
    int valueLeft;
    const Wertung_t* J;
    int T;
    // The sum of the combined juries' results and their count.
    int juries = 1;
    int juryTotal = 0;
};
