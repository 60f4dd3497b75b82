#pragma once

#include "registration/ACCompetitorSheet.h"

#include <QObject>
#include <QString>

// The base of the registration-file writers: created for one destination
// file, handed the score sheets one at a time, and writing the file when it
// is destroyed.
class MeldeExporter : public QObject
{
public:
    MeldeExporter(const QString& fileName, int sheetCount, int clubId, QObject* parent = nullptr);

    // False, with the reason in message, when the sheet is refused.
    virtual bool ExportCompetitorSheet(const ACCompetitorSheet& sheet);

    // Why the last sheet was refused (HTML).
    QString message;
    // The destination as the caller named it, so that the caller's later
    // removal of a refused export finds it.
    QString fileName;
    int sheetCount;
    // The registering club, whose contact person answers for the file; 0 none.
    int clubId;
};
