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
    readOffer();
}

// A team no longer stored, which a rollback took away, restricts nothing:
// the athletes chosen from it stay offered.
void ACAthleteSelectionTable::readFromDB()
{
    ACTeamData stored;
    if (teamRestriction == 0 || !registration.getTeamById(stored, unsigned(teamRestriction))) {
        queryAthletes();
        return;
    }
    const ACTeam team(registration, nullptr, stored);
    offerAthletes(team.getAthletes(TeamBase::ALL_ATHLETES));
}

void ACAthleteSelectionTable::offerChanged(const QVector<int>& ids)
{
    if (teamRestriction == 0)
        AthleteSelectionTable::offerChanged(ids);
    else
        readOffer();
}
