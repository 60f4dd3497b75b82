#pragma once

class Wertungsbogen;
class WbDraw;
struct WbKopfdaten;

// The two blocks above the figure table of the legacy score sheet: the
// athletes with licence and year of birth, and the head with discipline,
// personal best, club, competition and the start-number box.
class WbHead
{
public:
    WbHead(Wertungsbogen& form, WbDraw& draw, int width, int height);

    void printSportler();
    void printKopf();

private:
    enum HeadRow
    {
        DISZIPLIN,
        BESTLEISTUNG,
        VERBAND,
        VEREIN,
        WETTBEWERB,
        DATUM_ORT,
        VERANSTALTER
    };

    int rowTop(int row) const;
    int rowBottom(int row) const;
    void printHeadRow(HeadRow kind, int row, const WbKopfdaten& head);
    void printBestleistung(int top, int bottom, const WbKopfdaten& head);
    void printStartnummer(const WbKopfdaten& head);

    Wertungsbogen& form;
    WbDraw& draw;
    int w;
    int h;
    int r;
    int c1;
    int c2;
    int c3;
    int B;
};
