#pragma once

#include "records/Competition.h"

#include <QString>

// The head data of one printed legacy score sheet, every value as it is
// printed.
struct WbKopfdaten
{
    QString Verein;
    QString Verband;
    QString Bestleistung;
    QString PbOrt;
    QString PbDatum;
    QString Disziplin;
    QString aufgestellt;
    QString WbName;
    QString Prufsumme;
    // Kept free on every sheet.
    QString frei;
    QString Startnummer;
    Competition Wettkampf;
    // The jury's mark that ends the competition's name (" Kr=" and the
    // jury's number), empty when the name carries none.
    QString Gericht;
};
