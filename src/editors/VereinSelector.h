#pragma once

#include "records/Club.h"
#include "records/OrvoDBList.h"
#include "storage/ChangedRecords.h"
#include "storage/OrvoDBString.h"
#include "storage/QPtrList.h"
#include "widgets/OrvoDBSelector.h"
#include "widgets/OthersWrites.h"

class AddressDB;

// The one-line chooser of a club among all clubs of the address database,
// in name order. A club stored, changed or removed anywhere is read anew by
// its id, together with the others of a batch (storage/ChangedRecords);
// after a rollback, and when another program wrote the file (OthersWrites),
// every club is read anew. Then it announces the club it shows.
class VereinSelector : public OrvoDBSelector
{
    Q_OBJECT

public:
    // With withEmpty the first entry is empty and stands for no club (id 0).
    VereinSelector(QWidget* parent, AddressDB& db, bool withEmpty);

    // Selects the club of that id, when listed, and announces the club shown.
    void setVerein(int id);
    // The shown club as last read; an empty club (id 0) when none is shown.
    const Club& currentClub() const;

    // For tests, over all choosers: the clubs read, one by one or all.
    static int clubsRead() { return readClubs; }

signals:
    void vereinSelected(int ID);

public slots:
    void selectionChanged(const OrvoDBString* entry);
    // Reads every club anew.
    void initSelection();

private:
    // Reads the clubs asked for and puts them in their places by name.
    void takeChangedClubs();
    // The entries anew from the clubs.
    void showClubs();

    AddressDB& db;
    OrvoDBList<Club> clubs;
    QPtrList<OrvoDBString*> entries;
    const bool withEmpty;
    ChangedRecords changedClubs;
    OthersWrites othersWrites;
    static int readClubs;
};
