#pragma once

#include "records/Athlete.h"
#include "records/OrvoDBList.h"
#include "widgets/ComboBoxDelegateTable.h"

class AddressDB;

// Rows of athletes of the address database, chosen by name and shown with
// UCI ID, name and birth year. The offer holds the athletes of all clubs or
// of one club and follows every change and removal of an athlete, a
// rollback that took rows away and another file the database takes.
class AthleteSelectionTable : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    AthleteSelectionTable(AddressDB& db, int rows, QWidget* parent);

    // An id without an offered athlete empties the row and becomes 0.
    void updateRow(int row) override;

public slots:
    // 0: the athletes of all clubs.
    void setSingleClub(int ID);
    void selected(int row, int col, int index) override;
    // Reloads the offer; the rows are not redrawn.
    virtual void readFromDB();
    // Reloads the offer after a rollback took rows away or the database took
    // another file. An editor open on the old offer closes without a choice,
    // a row whose athlete is no longer offered is emptied, and so is every
    // row chosen in another file, whose id names another person there; the
    // rows are redrawn and announced.
    void offerAnew();

protected:
    // The name column offers an empty entry, then the offered athletes.
    void offerAthletes(const OrvoDBList<Athlete>& athletes);
    void queryAthletes();

    int clubRestriction = 0;

private:
    const Athlete* offeredAthlete(int id) const;

    AddressDB& db;
    OrvoDBList<Athlete> offered;
    // The file the offer was read from (OrvoDB::fileNumber).
    quint64 offerFile = 0;
};
