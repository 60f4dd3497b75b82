/*
 * Maps each formularEnum_t value to its translated label. The value indexes a table of German
 * source texts. QT_TRANSLATE_NOOP marks each text so the translation tools collect it under the
 * context "Wertungsbogen". text then looks the entry up through QCoreApplication::translate on
 * every call, so the result follows whichever translator is installed at that moment.
 */
#include "registration/WertungsbogenLabels.h"

#include <QCoreApplication>

namespace {
// Entry n is the text for enum value n. Inserting, removing or reordering an entry shifts every
// later label unless the enum changes with it. QT_TRANSLATE_NOOP only marks the literal, so the
// table holds the plain source strings.
const char* const labels[] = {
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsbogen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Trainingsbogen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsblatt"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "für Kunstradsport-Wettbewerbe"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "UCI-ID"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wettbewerber"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Pers. Bestl:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Pkt."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "am:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "in"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Verband:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Verein:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wettbewerb:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Datum/Ort:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Veranstalter:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Disziplin:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Startnummer"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Lfd.\nNr."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Übungs\nNr."),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Übungstext"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Punkt-\nWert"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Takt-\nPunkte"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Schwierigkeit"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ausführung\nZeichen"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ausführung"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Wertungsbogen geprüft von:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Unterschrift"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Ansager:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Schreiber:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Chief:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "SCHWIERIGKEITS-PUNKTE:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Taktische Punkte:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "GESAMTPUNKTE:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "ERGEBNIS:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Ergebnis Jury 2"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "+ Ergebnis Jury 3"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Jury 1 + 2 (+ 3)"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Abzug Ausführung:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Abzug Schwierigkeit:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "ausgefahren:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Gesamtabzug:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", ": 2 oder 3 ="),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Punkte"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "aufgestellt:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "WB Name:"),
    QT_TRANSLATE_NOOP("Wertungsbogen", "Prüfsumme:"),
};
// Computed from the array itself, so the bounds check follows the table. With the 46 entries here
// the valid values run from 0 to 45.
const int labelCount = int(sizeof(labels) / sizeof(labels[0]));
} // namespace

QString WertungsbogenLabels::text(formularEnum_t index)
{
    // Converting to int first lets the check also catch any integer that was cast into the enum.
    const int n = int(index);
    // A value such as -1 or 46 ends here and yields the placeholder instead of reading past the
    // table.
    if (n < 0 || n >= labelCount)
        return QStringLiteral("MSG_WB_????");
    // The context must match the one in QT_TRANSLATE_NOOP, or the lookup finds nothing and returns
    // the German source text. Translating at call time means that after a language switch the next
    // call already gets the new language.
    return QCoreApplication::translate("Wertungsbogen", labels[n]);
}
