#pragma once

#include "storage/ACFigure.h"

#include <QList>
#include <QString>

class Wertungsbogen;
class WbDraw;
struct UebungsWertung;
struct Wertung_t;

// The figure table of the legacy form: running number, figure number, text
// and value of every figure, and beside them the marks of one judgement (the
// score sheet) or of up to four side by side (the training sheet, which also
// shades each judgement's minute marks and ends with four summary rows).
class WbFigureTable
{
public:
    static const int trainingGroups = 4;

    // The training form when the page is wider than the table's width
    // argument; its fixed columns are then measured on the table's height.
    WbFigureTable(Wertungsbogen& form, WbDraw& draw, int width, int height, int pageWidth);

    void print();

private:
    struct Group
    {
        int x0;
        int xe;
        const Wertung_t* judgement;
    };

    Group group(int g) const;
    int markCell(const Group& group, int mark) const;
    int rowTop(int i) const;
    void printHeading();
    void printColumnHeads();
    void printGroupHead(const Group& group, int g);
    void printTimeMarks(const Group& group);
    void printRow(int i);
    void printFigure(const ACFigure& figure, int top, int bottom);
    void printMarks(const Group& group, int k, int i, const ACFigure* figure, int top, int bottom);
    void printSummary();
    void printSummaryGroup(const Group& group, int row, int top, int bottom);
    // The group's date-or-time text and its competition text; gives how
    // much of the latter may be shortened: the competition's name, not its
    // jury mark.
    int trainingTexts(const Wertung_t& judgement, QString& place, QString& name);
    static const UebungsWertung& markRow(const Wertung_t& w, int i);
    static int tacticalPoints(const Wertung_t& w, int i);

    Wertungsbogen& form;
    WbDraw& draw;
    bool training;
    bool is2008;
    int groups;
    int a, c, t, v, G, ex, q, n, rr, hh, yb, tableWidth;
    int rowPoints;
    QList<ACFigure> figures;
};
