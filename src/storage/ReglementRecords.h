#pragma once

#include <cstdint>

// Fixed-size records of the older ruleset interface of ReglementDB. Texts are
// NUL-terminated UTF-8, cut so that they fit.

// One age-class row: a class definition (anzahl 0) or a quota of anzahl places.
struct AltersKlassen_t
{
    int ak;
    int minAlter;
    int maxAlter;
    int anzahl;
    char m[32];
    char w[32];
};

// A figure whose successor is restricted, and the figure groups allowed after it.
struct Uebergang_t
{
    char Nr[8];
    int16_t folge[6];
};

// A turn on the spot (figure group) or a separate figure (figure number).
struct Drehungen_t
{
    char Nr[8];
};

// Tactical value of a figure: points in hundredths for anzahl executions.
struct Taktisch_t
{
    char Nr[8];
    int anzahl;
    int punkte;
};
