#include "exchange/MeldeExporter.h"

MeldeExporter::MeldeExporter(const QString& fileName, int sheetCount, int clubId, QObject* parent)
    : QObject(parent), fileName(fileName), sheetCount(sheetCount), clubId(clubId)
{
}

bool MeldeExporter::ExportCompetitorSheet(const ACCompetitorSheet&)
{
    return false;
}
