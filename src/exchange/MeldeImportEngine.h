#pragma once

#include "exchange/AddressImportEngine.h"
#include "exchange/MeldeImporter.h"
#include "records/ACTeamData.h"
#include "registration/ACCompetitorData.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "registration/StoredSheetIndex.h"
#include "storage/ReglementDB.h"

#include <QList>
#include <QMessageBox>

// A whole registration import: the clubs and athletes of the source, then
// its entries with their teams, checked against the ruleset year, prepared
// as score sheets, compared with the stored sheets and stored, closing with
// an HTML report. A front end takes over failing sheets and, in interactive
// mode, the storing of every sheet through the hooks.
class MeldeImportEngine : public AddressImportEngine
{
    Q_OBJECT

public:
    explicit MeldeImportEngine(QObject* parent = nullptr);

    bool ImportMeldung(MeldeImporter* source, MeldeListeDB& db, ReglementDB* ruleset,
                       bool keepNames, bool askStartNumbers, bool batch);
    // Copies the source's entries with row ids for clubs and athletes, and
    // maps their teams onto stored teams or stores them; false, with the
    // reason, when the teams' writes could not be committed.
    bool getMapCompetitors(MeldeImporter* source, MeldeListeDB& db, QString* failure);
    // The last year of the old ruleset, whose files are refused.
    static const int oldRulesetYear = 2007;

    // Refuses files of the old ruleset; a file of another year than the
    // ruleset in use is imported only when the user agrees.
    bool checkReglement(ReglementDB* ruleset, int year);
    // Names the sheet and asks for its start number, with the import's
    // writes committed; false when the user cancelled or the batch stopped
    // the import.
    bool prepareSheet(ACCompetitorSheet& sheet, bool keepNames, bool askStartNumbers,
                      ImportWriteBatch& batchedWrites);
    // The row id of a stored sheet that stands for this one, or 0; the user
    // is asked with the import's writes committed.
    int findSheetInDB(const ACCompetitorSheet& sheet, ImportWriteBatch& batchedWrites);
    void dumpCompetitors();

    virtual void SheetError(ACCompetitorSheet& sheet);
    virtual void SheetInteractiv(ACCompetitorSheet& sheet);

    QList<int> newSheetIds;
    OrvoDBList<ACCompetitorData> competitors;

private:
    void mapClubs(MeldeImporter* source);
    void mapAthletes(MeldeImporter* source);
    bool mapTeams(MeldeListeDB& db, QString* failure);
    // False, with the reason, when the sheets' writes could not be committed.
    bool importSheets(MeldeListeDB& db, ReglementDB* ruleset, bool keepNames, bool askStartNumbers,
                      QString* failure);
    // How many entries' athletes one read takes.
    static constexpr int entriesPerAthleteRead = 100;
    // Reads the athletes of the entries from that position on ahead of their
    // rule checks, once every entriesPerAthleteRead entries.
    void keepAthletesAhead(MeldeListeDB& db, int position) const;
    // False when the file refused the sheet: the import stops.
    bool storeSheet(ACCompetitorSheet& sheet, ImportWriteBatch& batchedWrites);
    // Every search for a stored duplicate compares the routine's checksum;
    // false when no stored sheet has it, so the search would find nothing.
    bool mayBeStored(const ACCompetitorSheet& sheet) const;
    // The stored entries like the filter, searched among the rows that can
    // pass it when those are known, else in the whole table.
    void findStored(MeldeListeDB& db, const ACCompetitorData& filter,
                    OrvoDBList<ACCompetitorData>& found) const;
    // Reads the stored sheets again when another program wrote since the
    // import last looked.
    void followOthers(MeldeListeDB& db, ImportWriteBatch& batchedWrites);
    // After a question answered to store the sheet: the row id of the same
    // sheet (name, line-up and routine) that another program stored while
    // the user answered, or 0.
    int storedMeanwhile(const ACCompetitorSheet& sheet, ImportWriteBatch& batchedWrites);
    static QString changeLines(int year);
    static int askStartNumber(const ACCompetitorSheet& sheet, bool* ok);
    static QString sheetNames(const OrvoDBList<ACCompetitorData>& list, int count);
    static QString sheetRecord(const ACCompetitorSheet& sheet);
    static QString leftOutHeading(const MeldeImporter& source);
    // Shows the heading (ending in a line break) and below it what the run
    // left out of the file.
    void showWithLeftOut(QMessageBox::Icon icon, const QString& heading);
    // The text of an import that stopped: the file, the reason, and what
    // the run stored.
    QString stopped(const MeldeImporter& source, const QStringList& reasons) const;
    // The same for one reason, followed by what the file left out.
    QString stopped(const MeldeImporter& source, const QString& reason) const;
    // The records the run stored itself, in words.
    QString takenOver() const;

    // The stored sheets while the sheets of a run are imported, following
    // every entry the database stores meanwhile, a hook's too, and read
    // again when another program wrote.
    StoredSheetIndex storedSheets;
};
