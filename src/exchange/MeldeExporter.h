#pragma once

#include "registration/ACCompetitorSheet.h"

class Wertungsbogen;

#include <QObject>
#include <QString>

// The base of the registration-file writers: created for one destination
// file, handed the score sheets one at a time, and writing the file when it
// is destroyed.
class MeldeExporter : public QObject
{
public:
    MeldeExporter(const QString& fileName, int sheetCount, int clubId, QObject* parent = nullptr);

    // A sheet of the older score-sheet form; this base accepts and writes
    // nothing.
    virtual bool ExportWertungsbogen(Wertungsbogen& form);
    // False, with the reason in message, when the sheet is refused.
    virtual bool ExportCompetitorSheet(const ACCompetitorSheet& sheet);
    // Exports each entry through the sheet, in the window's thread in
    // slices (ImportSlices), so that the window repaints in a busy state
    // between them; false at the first entry refused, with the reason in
    // message.
    bool exportEntries(ACCompetitorSheet& sheet, OrvoDBList<ACCompetitorData> entries);

    // Why the last sheet was refused (HTML).
    QString message;
    // The destination as the caller named it, so that the caller's later
    // removal of a refused export finds it.
    QString fileName;
    int sheetCount;
    // The registering club, whose contact person answers for the file; 0 none.
    int clubId;

protected:
    // Exports the older form's record as an entry of its registration
    // database and ruleset; the form's competition becomes the sheet's when
    // the file's head is still to be written. False without a database.
    bool exportLegacySheet(Wertungsbogen& form, bool headPending);
};
