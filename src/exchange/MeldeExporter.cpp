/*
 * Implements the base of the registration-file writers. The constructor only stores the
 * destination, the sheet count and the club. The base's two export hooks write nothing: the
 * competitor-sheet hook refuses and the older-form hook accepts. exportEntries loads each entry
 * into one shared sheet and hands it to the hook, letting the window repaint once a slice is due.
 * exportLegacySheet turns an older form into a sheet and hands it to the same hook.
 */
#include "exchange/MeldeExporter.h"

#include "exchange/ImportSlices.h"
#include "legacy/Wertungsbogen.h"

#include <QCoreApplication>

MeldeExporter::MeldeExporter(const QString& fileName, int sheetCount, int clubId, QObject* parent)
    : QObject(parent), fileName(fileName), sheetCount(sheetCount), clubId(clubId)
{
}

bool MeldeExporter::ExportCompetitorSheet(const ACCompetitorSheet&)
{
    return false;
}

// The entries are a copy of their own: an event run between the slices
// cannot change them under the loop.
bool MeldeExporter::exportEntries(ACCompetitorSheet& sheet, OrvoDBList<ACCompetitorData> entries)
{
    // The busy state offers no cancel, so the loop ignores what turn returns and stops only at an
    // entry the hook refuses.
    ImportSlices slices(QCoreApplication::translate("MeldeExporter", "Die Meldung wird erstellt …"),
                        BusyState::Cancel::No, QStringLiteral("Export"));
    for (const ACCompetitorData& entry : qAsConst(entries)) {
        if (ImportSlices::due())
            slices.turn();
        sheet.setData(entry);
        if (!ExportCompetitorSheet(sheet))
            return false;
    }
    return true;
}

bool MeldeExporter::ExportWertungsbogen(Wertungsbogen&)
{
    return true;
}

bool MeldeExporter::exportLegacySheet(Wertungsbogen& form, bool headPending)
{
    MeldeListeDB* db = form.meldeDB();
    if (!db)
        return false;
    // The sheet starts with an empty Competition and takes the form's competition only while the
    // file's head is still to be written.
    ACCompetitorSheet sheet(*db, form.reglement(), Competition());
    if (headPending) {
        WbKopfdaten head;
        form.getKopfdaten(head, nullptr);
        sheet.setCompetition(head.Wettkampf);
    }
    sheet.setData(ACCompetitorData(form.starter()));
    return ExportCompetitorSheet(sheet);
}
