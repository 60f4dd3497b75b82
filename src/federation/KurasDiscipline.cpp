/*
 * Holds the federation's 50 categories and looks them up by age class, discipline kind and gender.
 * Each of the 50 keys appears once in the table, so the first match is the only one. The numbers
 * do not follow the row order (the seventh row carries 8, the eighth 7), so a number must never be
 * derived from a row's position. find returns a pointer into the constant table, which stays valid
 * for the program's life, and categoryName turns that row into the name text the exporter writes.
 */
#include "federation/KurasDiscipline.h"

// The order and the names are the federation's, the trailing blank of the
// juniors' unicycle fours included: its software matches names exactly.
const KurasDiscipline kurasDisciplines[kurasDisciplineCount] = {
    {7, 1, 1, "1er Kunstradsport Elite Männer", 1},
    {7, 1, 2, "1er Kunstradsport Elite Frauen", 2},
    {7, 2, 1, "2er Kunstradsport Elite offen", 3},
    {7, 2, 2, "2er Kunstradsport Elite Frauen", 4},
    {7, 4, 1, "4er Kunstradsport Elite offen", 5},
    {7, 4, 2, "4er Kunstradsport Elite Frauen", 6},
    {7, 6, 1, "6er Kunstradsport Elite offen", 8},
    {7, 6, 2, "6er Kunstradsport Frauen", 7},
    {7, 5, 2, "4er Einradsport Elite Frauen", 9},
    {7, 5, 1, "4er Einradsport Elite offen", 10},
    {7, 7, 2, "6er Einradsport Frauen", 12},
    {7, 7, 1, "6er Einradsport Elite offen", 11},
    {6, 1, 1, "1er Kunstradsport Junioren", 13},
    {6, 1, 2, "1er Kunstradsport Juniorinnen", 14},
    {6, 2, 1, "2er Kunstradsport Junioren offen", 15},
    {6, 2, 2, "2er Kunstradsport Juniorinnen", 16},
    {6, 4, 1, "4er Kunstradsport Junioren offen", 17},
    {6, 4, 2, "4er Kunstradsport Juniorinnen", 18},
    {6, 6, 1, "6er Kunstradsport Junioren offen", 19},
    {6, 6, 2, "6er Kunstradsport Juniorinnen", 20},
    {6, 5, 2, "4er Einradsport Juniorinnen ", 21},
    {6, 5, 1, "4er Einradsport Junioren offen", 22},
    {6, 7, 2, "6er Einradsport Juniorinnen", 23},
    {6, 7, 1, "6er Einradsport Junioren offen", 24},
    {5, 1, 1, "1er Kunstradsport Schüler", 25},
    {5, 1, 2, "1er Kunstradsport Schülerinnen", 26},
    {4, 1, 1, "1er Kunstradsport Schüler U15", 27},
    {4, 1, 2, "1er Kunstradsport Schülerinnen U15", 28},
    {3, 1, 1, "1er Kunstradsport Schüler U13", 29},
    {3, 1, 2, "1er Kunstradsport Schülerinnen U13", 30},
    {2, 1, 1, "1er Kunstradsport Schüler U11", 31},
    {2, 1, 2, "1er Kunstradsport Schülerinnen U11", 32},
    {1, 1, 1, "1er Kunstradsport Schüler U9", 33},
    {1, 1, 2, "1er Kunstradsport Schülerinnen U9", 34},
    {5, 2, 1, "2er Kunstradsport Schüler offen", 35},
    {5, 2, 2, "2er Kunstradsport Schülerinnen", 36},
    {4, 2, 1, "2er Kunstradsport Schüler U15", 37},
    {4, 2, 2, "2er Kunstradsport Schülerinnen U15", 38},
    {3, 2, 1, "2er Kunstradsport Schüler U13", 39},
    {3, 2, 2, "2er Kunstradsport Schülerinnen U13", 40},
    {2, 2, 1, "2er Kunstradsport Schüler U11", 41},
    {2, 2, 2, "2er Kunstradsport Schülerinnen U11", 42},
    {5, 4, 1, "4er Kunstradsport Schüler offen", 43},
    {5, 4, 2, "4er Kunstradsport Schülerinnen", 44},
    {5, 6, 1, "6er Kunstradsport Schüler offen", 45},
    {5, 6, 2, "6er Kunstradsport Schülerinnen", 46},
    {5, 5, 1, "4er Einradsport Schüler offen", 47},
    {5, 5, 2, "4er Einradsport Schülerinnen", 48},
    {5, 7, 1, "6er Einradsport Schüler offen", 49},
    {5, 7, 2, "6er Einradsport Schülerinnen", 50},
};

// Age class 1 has rows only for kind 1, so a key with age class 1 and kind 2, for example, finds
// no row and gives null.
const KurasDiscipline* KurasDiscipline::find(AK ageClass, DISZIPLINART kind, GESCHLECHT gender)
{
    // The loop is a linear scan over the 50 rows; row is a reference into the array, so the
    // returned pointer addresses the table itself.
    for (const KurasDiscipline& row : kurasDisciplines) {
        if (row.ageClass == ageClass && row.kind == kind && row.gender == gender)
            return &row;
    }
    return nullptr;
}

QString KurasDiscipline::categoryName(AK ageClass, DISZIPLINART kind, GESCHLECHT gender)
{
    const KurasDiscipline* row = find(ageClass, kind, gender);
    // A missing row gives the fixed fallback instead of an empty string, so the exporter's
    // Disziplin element always has text.
    return row ? row->nameText() : QStringLiteral("unbekannt");
}
