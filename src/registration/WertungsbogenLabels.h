#pragma once

#include <QString>

// The fixed words of the printed score sheet, training sheet and registration
// form, in the order of their label table.
enum formularEnum_t
{
    WB_WERTUNGSBOGEN = 0,
    WB_TRAININGSBOGEN = 1,
    WB_WERTUNGSBLATT = 2,
    WB_UNTERTITEL = 3,
    WB_UCI_ID = 4,
    WB_WETTBEWERBER = 5,
    WB_BESTLEISTUNG = 6,
    WB_PUNKTE_KURZ = 7,
    WB_AM = 8,
    WB_IN = 9,
    WB_VERBAND = 10,
    WB_VEREIN = 11,
    WB_WETTBEWERB = 12,
    WB_DATUM_ORT = 13,
    WB_VERANSTALTER = 14,
    WB_DISZIPLIN = 15,
    WB_STARTNUMMER = 16,
    WB_LFD_NR = 17,
    WB_UEBUNGS_NR = 18,
    WB_UEBUNGSTEXT = 19,
    WB_PUNKTWERT = 20,
    WB_TAKTPUNKTE = 21,
    WB_SCHWIERIGKEIT = 22,
    WB_AUSFUEHRUNG_ZEICHEN = 23,
    WB_AUSFUEHRUNG = 24,
    WB_GEPRUEFT_VON = 25,
    WB_UNTERSCHRIFT = 26,
    WB_ANSAGER = 27,
    WB_SCHREIBER = 28,
    WB_CHIEF = 29,
    WB_SCHWIERIGKEITSPUNKTE = 30,
    WB_TAKTISCHE_PUNKTE = 31,
    WB_GESAMTPUNKTE = 32,
    WB_ERGEBNIS = 33,
    WB_ERGEBNIS_JURY2 = 34,
    WB_ERGEBNIS_JURY3 = 35,
    WB_JURY_SUMME = 36,
    WB_ABZUG_AUSFUEHRUNG = 37,
    WB_ABZUG_SCHWIERIGKEIT = 38,
    WB_AUSGEFAHREN = 39,
    WB_GESAMTABZUG = 40,
    WB_TEILER = 41,
    WB_PUNKTE = 42,
    WB_AUFGESTELLT = 43,
    WB_WB_NAME = 44,
    WB_PRUEFSUMME = 45
};

// The labels of the score sheet, training sheet and registration form, one
// table for every printout and screen, so that a change of language relabels
// all of them alike. The texts are translated in the context "Wertungsbogen",
// where the older score-sheet form offers them as
// Wertungsbogen::getFormularText.
class WertungsbogenLabels
{
public:
    // The translated label, or "MSG_WB_????" for a value outside the table.
    static QString text(formularEnum_t index);
};
