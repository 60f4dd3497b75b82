#pragma once

#include <QtGlobal>

// The fixed-size record of one judgement that the older judgement database
// exchanges. Texts are UTF-8, NUL-terminated within their width. New code
// uses ACJudgementData, which converts from and to it.
struct Wertung_t
{
    static const int figureRows = 30;
    static const int tacticalEntries = 9;
    static const int nameSize = 32;

    // Marks of one row: X, W, S, O and the percentage.
    struct Row
    {
        quint8 X;
        quint8 W;
        quint8 S;
        quint8 O;
        quint8 P;
    };

    // One tactical addition; figure 0 means no entry.
    struct Tactical
    {
        qint32 points;
        quint8 figure;
        quint8 count;
    };

    qint32 ID;
    qint32 WbID;
    qint32 WettID;
    qint32 Startnummer;
    quint32 timeStamp;
    qint32 State;
    qint32 Gericht;
    char Ansager[nameSize];
    char Schreiber[nameSize];
    char Obmann[nameSize];
    qint32 AbzugSchw;
    qint32 AbzugAusf;
    Row figures[figureRows];
    Row A;
    Row E;
    Tactical tactical[tacticalEntries];
    quint16 total;
    qint8 times[6];
};
