#pragma once

#include "widgets/AthleteSelectionTable.h"

class MeldeListeDB;

// An athlete table that can offer the regular and substitute athletes of one
// stored team of the registration database instead of those of a club.
class ACAthleteSelectionTable : public AthleteSelectionTable
{
    Q_OBJECT

public:
    ACAthleteSelectionTable(MeldeListeDB& db, int rows, QWidget* parent);

public slots:
    // Clears the club restriction; 0: no team restriction.
    void setSingleTeam(int ID);
    void readFromDB() override;

protected:
    // The offer of a team is read anew, which costs no more than its few
    // athletes.
    void offerChanged(const QVector<int>& ids) override;

private:
    MeldeListeDB& registration;
    int teamRestriction = 0;
};
