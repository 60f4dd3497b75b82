#pragma once

#include "editors/Mannschaft_t.h"
#include "records/ACTeamData.h"
#include "records/OrvoDBList.h"
#include "storage/ChangedRecords.h"
#include "storage/ChosenRecord.h"
#include "storage/OrvoDBString.h"
#include "storage/OrvoTypes.h"
#include "storage/QPtrList.h"
#include "widgets/OrvoDBSelector.h"

class MeldeListeDB;

// The chooser of a team of one discipline. It lists the stored teams of the
// discipline after an empty entry, each entry carrying the team's row id,
// and reads them again when a rollback took rows away or the database took
// another file, and, keeping the chosen team while it is the team the user
// chose (storage/ChosenRecord), when a team was stored or removed or another
// program wrote the file (storage/ChangedRecords).
//
// In the editable mode the list is gathered from the score sheets of the
// discipline instead (a line-up found on sheets but not stored as a team is
// listed under its default name, with id 0), and for disciplines above 2 an
// entry may be renamed: that stores or renames the team and gives it the
// sheets of its line-up.
class ACTeamSelector : public OrvoDBSelector
{
    Q_OBJECT

public:
    ACTeamSelector(QWidget* parent, MeldeListeDB& db, DISZIPLINART diszi, bool editable);
    ~ACTeamSelector() override;

    // The teams the score sheets of the current discipline form.
    void emulateTeams();

    // The sentence that says why the chosen team is gone (teamGone).
    static QString goneText(const QString& name, const QString& nameNow);

signals:
    void signalTeamSelected(const ACTeamData& team);
    void signalMannschaftChanged(const Mannschaft_t* record);
    // The chosen team is no longer in the file; the name it had, and the
    // name of the team of other athletes under its id now (empty: none).
    void teamGone(const QString& name, const QString& nameNow);

public slots:
    void setDiszi(DISZIPLINART diszi);
    // Reads the list again, keeping the chosen team when it is still there
    // in the same file.
    void updateStarter();
    void selected(const OrvoDBString* item);
    // Stores the edited name of the current entry; a failure goes into error.
    void changeEntry(QString& error);

private:
    // The team at the combo position, null for the empty entry or none.
    ACTeamData* teamAt(int position);
    // Finds or stores the team of an emulated entry and gives it its sheets.
    bool storeEmulated(ACTeamData& team, QString& error);
    static void fillRecord(Mannschaft_t& record, const ACTeamData& team);
    // Reads the list of teams into the entries; false, keeping them, when
    // the file refused the read of the same file's teams.
    bool readTeams();
    void readAgain();
    // The team of the id as listed; null when none is.
    const ACTeamData* listedTeam(int id) const;

    MeldeListeDB& db;
    DISZIPLINART discipline = 0;
    const bool editable;
    OrvoDBList<ACTeamData> teams;
    QPtrList<OrvoDBString*> entries;
    // The file the list was read from (OrvoDB::fileNumber).
    quint64 listFile = 0;
    ChangedRecords changedTeams;
    ChosenRecord chosenTeam;
};
