#pragma once

#include "storage/QPtrList.h"

#include <QtGlobal>

// One line of a result list: a score sheet with its result averaged over the
// juries, or, with start number 0 and only a category, the header that opens
// a category. Texts are UTF-8, NUL-terminated within their width.
struct StartErgebnis_t
{
    static const int textSize = 32;
    static const int nationSize = 4;

    // No finished judgement, the deciding one absent, or with a medical
    // certificate.
    static const int notJudged = -100000;
    static const int absent = -99999;
    static const int medical = -99998;

    qint32 Startnummer;
    // 0 until placed.
    qint32 Platz;
    qint32 aufgestellt;
    qint32 Bestleistung;
    // Hundredths, or one of the markers above.
    qint32 Ergebnis;
    qint32 AbzugAusf;
    // combineID of discipline, gender and age class.
    qint32 Kategorie;
    qint32 WbID;
    qint32 timeStamp;
    quint32 Prufsumme;
    char WbName[textSize];
    char Verein[textSize];
    char Verband[textSize];
    char Nation[nationSize];
    bool OOC;
};

// Owns its entries, in the order they were appended.
using StartErgebnisList = QPtrList<StartErgebnis_t*>;
