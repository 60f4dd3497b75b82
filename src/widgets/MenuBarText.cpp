/*
 * Maps an integer key to the text of a menu entry or label, translated when asked. The keys in the
 * switch of text() are built on each call from the form labels of AddressDB and Wertungsbogen or
 * from OrvoBaseText, so they follow those tables. All other keys are looked up in a static table
 * of context and source text pairs and translated by QCoreApplication::translate at the time of
 * the call. QT_TRANSLATE_NOOP only marks these literals for the translation tools, so a language
 * change shows at the next call.
 */
#include "widgets/MenuBarText.h"

#include "records/AddressDB.h"
#include "registration/Wertungsbogen.h"
#include "storage/OrvoBaseText.h"

#include <QCoreApplication>
#include <QHash>

namespace {
// Both pointers must stay the exact literals the translation tools extracted; with any other text,
// translate finds no entry and returns the source text unchanged.
struct SourceText
{
    const char* context;
    const char* text;
};

// Entries 901 and 990 carry "QMessageBox" as their context instead of this one, and are translated
// there.
const char* const context = "ApplicationWindow";

// Keys whose text is a source text of their own; the keys built from the
// labels of other tables are answered in MenuBarText::text.
const QHash<int, SourceText>& sourceTexts()
{
    // Built once on the first call; it holds only pointers to literals, so nothing is translated
    // while it is built. Keys 182 and 206 share one source text, which is allowed.
    static const QHash<int, SourceText> table{
        {0, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Datei")}},
        {1, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Neu")}},
        {10, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Import...")}},
        {16, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Export...")}},
        {99, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Quit")}},
        {100, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Einstellungen")}},
        {101, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Schrift")}},
        {103, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Style")}},
        {140, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Namen Format")}},
        {145, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Dezimal Trennzeichen")}},
        {146, {context, QT_TRANSLATE_NOOP("ApplicationWindow", ",  (Komma)")}},
        {147, {context, QT_TRANSLATE_NOOP("ApplicationWindow", ".  (Punkt)")}},
        {148, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Email Einstellungen")}},
        {150, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Startgemeinschaften ...")}},
        {151, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Mannschaften U13/U11")}},
        {182, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Aktualisierung")}},
        {183, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Stammverein")}},
        {200, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Werkzeuge")}},
        {203, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "alle WB prüfen")}},
        {204, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Teams melden")}},
        {206, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Aktualisierung")}},
        {300, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Application")}},
        {901, {"QMessageBox", QT_TRANSLATE_NOOP("QMessageBox", "Help")}},
        {910, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "über Tarv")}},
        {912, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "über Tolme")}},
        {980, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Tutorials")}},
        {990, {"QMessageBox", QT_TRANSLATE_NOOP("QMessageBox", "About Qt")}},
        {991, {context, QT_TRANSLATE_NOOP("ApplicationWindow", "Tooltipps")}},
        // The hint shown after a change of language.
        {1000,
         {context,
          QT_TRANSLATE_NOOP(
              "ApplicationWindow",
              "Wenn Sie die <b>online-Hilfe</b> oder die <b>Reglementtexte</b> geöffnet haben, "
              "kann es etwas dauern, bis die Dokumente gelesen werden.<br><br>Bei einigen wenigen "
              "Programmen z.B. <b>Tarv und TolmeTraining</b> müssen Sie das <b>Programm neu "
              "starten</b> damit auch das <b>Hauptfenster die neue Einstellung übernimmt</b>!")}},
    };
    return table;
}
} // namespace

// Takes the label by value and removes every colon, wherever it stands: "Name:" gives "Name".
QString MenuBarText::withoutColons(QString label)
{
    return label.remove(':');
}

// Form labels "A:" and "B:" for first and family name give "A B".
QString MenuBarText::firstNameFirst()
{
    return withoutColons(AddressDB::getFormularText(ADR_VORNAME)) + " " +
           withoutColons(AddressDB::getFormularText(ADR_NACHNAME));
}

// Same labels in the other order, joined by a comma: "B, A".
QString MenuBarText::familyNameFirst()
{
    return withoutColons(AddressDB::getFormularText(ADR_NACHNAME)) + ", " +
           withoutColons(AddressDB::getFormularText(ADR_VORNAME));
}

// The keys of the switch never reach the table. Key 2 drops the colons of its label, while keys 3
// and 4 keep them. Key 12 gives the Open text of OrvoBaseText followed by "...".
QString MenuBarText::text(int key)
{
    switch (key) {
    case 2:
        return withoutColons(Wertungsbogen::getFormularText(WB_VEREIN));
    case 3:
        return AddressDB::getFormularText(ADR_SPORTLER);
    case 4:
        return Wertungsbogen::getFormularText(WB_WERTUNGSBOGEN);
    case 12:
        return OrvoBaseText::text(OrvoBaseText::Open) + "...";
    case 13:
        return OrvoBaseText::text(OrvoBaseText::Save) + "...";
    case 110:
        return QCoreApplication::translate("ApplicationWindow", "Sprache") + "...";
    case 141:
        return firstNameFirst();
    case 142:
        return familyNameFirst();
    case 201:
        return OrvoBaseText::text(OrvoBaseText::Reglement);
    case 900:
        return OrvoBaseText::text(OrvoBaseText::Help);
    default:
        break;
    }
    // A key that neither the switch nor the table knows, such as 5, ends here.
    const auto found = sourceTexts().constFind(key);
    if (found == sourceTexts().constEnd())
        return QStringLiteral("unknown id");
    // Translated anew on each call, so the result follows the language in use.
    return QCoreApplication::translate(found->context, found->text);
}
