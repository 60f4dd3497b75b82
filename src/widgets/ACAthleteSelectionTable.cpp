#include "widgets/ACAthleteSelectionTable.h"

#include "registration/ACTeam.h"
#include "registration/MeldeListeDB.h"

ACAthleteSelectionTable::ACAthleteSelectionTable(MeldeListeDB& db, int rows, QWidget* parent)
    : AthleteSelectionTable(db, rows, parent), registration(db)
{
}

void ACAthleteSelectionTable::setSingleTeam(int ID)
{
    teamRestriction = ID;
    clubRestriction = 0;
    readFromDB();
}

void ACAthleteSelectionTable::readFromDB()
{
    if (teamRestriction == 0) {
        queryAthletes();
        return;
    }
    const ACTeam team(registration, nullptr, teamRestriction);
    offerAthletes(team.getAthletes(TeamBase::ALL_ATHLETES));
}
