#pragma once

#include "records/Club.h"
#include "records/OrvoDBList.h"
#include "storage/ChangedRecords.h"
#include "storage/ChosenRecord.h"
#include "storage/OrvoDBString.h"
#include "widgets/OrvoDBSelector.h"

class AddressDB;

// The one-line chooser of a club among all clubs of the address database,
// in name order. A club stored, changed or removed anywhere is read anew by
// its id, together with the others of a batch (storage/ChangedRecords);
// after a rollback, and when another program wrote the file, every club is
// read anew. The chosen club stays chosen while it is the club the user
// chose (storage/ChosenRecord): by its id, with the name the user saw, or
// changed by the program itself under the name it has now; it is announced
// again. When it is gone, or another program deleted it and stored another
// club under its id, or renamed it (nothing tells the two apart), nothing is
// chosen and the chooser says so (clubGone) before it announces no club.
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

    // The sentence that says why the chosen club is gone (clubGone).
    static QString goneText(const QString& name, const QString& nameNow);

    // For tests, over all choosers: the clubs read, one by one or all.
    static int clubsRead() { return readClubs; }

signals:
    void vereinSelected(int ID);
    // The chosen club is no longer in the file; the name it had, and the
    // name of the club under its id now (empty: none).
    void clubGone(int ID, const QString& name, const QString& nameNow);

public slots:
    void selectionChanged(const OrvoDBString* entry);
    // Reads every club anew.
    void initSelection();

private:
    // Reads the clubs asked for and puts them in their places by name.
    void takeChangedClubs();
    // Reads the club of the id into its place by name, unless it is gone.
    void readClub(int id, OrvoDBList<Club>& kept);
    // The entries anew from the clubs, the chosen one kept while it is the
    // club the user chose.
    void showClubs();
    // The club of the id as listed; null when none is.
    const Club* listedClub(int id) const;

    AddressDB& db;
    OrvoDBList<Club> clubs;
    const bool withEmpty;
    ChangedRecords changedClubs;
    ChosenRecord chosenClub;
    // The file the clubs were read from (OrvoDB::fileNumber): an id names
    // another club, or none, in another file.
    quint64 clubsFile = 0;
    static int readClubs;
};
