#pragma once

#include <QtGlobal>

// The judges' marks of one row: X, W, S, O and the percentage.
struct UebungsWertung
{
    quint8 X;
    quint8 W;
    quint8 S;
    quint8 O;
    quint8 P;
};

// The running times of one judgement: the total in seconds and, for each of
// the six minute marks, the figure row reached then (0 none).
struct WertungTimes_t
{
    static const int markCount = 6;

    quint16 total;
    qint8 u[markCount];
};

// The fixed-size record of one judgement that the older judgement database
// exchanges. Texts are UTF-8, NUL-terminated within their width. New code
// uses ACJudgementData, which converts from and to it.
struct Wertung_t
{
    static const int figureRows = 30;
    static const int tacticalEntries = 9;
    static const int nameSize = 32;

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
    UebungsWertung figures[figureRows];
    UebungsWertung A;
    UebungsWertung E;
    Tactical tactical[tacticalEntries];
    WertungTimes_t times;
};
