#include "exchange/MeldeExporter.h"

#include "legacy/Wertungsbogen.h"

MeldeExporter::MeldeExporter(const QString& fileName, int sheetCount, int clubId, QObject* parent)
    : QObject(parent), fileName(fileName), sheetCount(sheetCount), clubId(clubId)
{
}

bool MeldeExporter::ExportCompetitorSheet(const ACCompetitorSheet&)
{
    return false;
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
    ACCompetitorSheet sheet(*db, form.reglement(), Competition());
    if (headPending) {
        WbKopfdaten head;
        form.getKopfdaten(head, nullptr);
        sheet.setCompetition(head.Wettkampf);
    }
    sheet.setData(ACCompetitorData(form.starter()));
    return ExportCompetitorSheet(sheet);
}
