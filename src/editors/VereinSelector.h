#pragma once

#include "records/Club.h"
#include "records/OrvoDBList.h"
#include "storage/OrvoDBString.h"
#include "storage/QPtrList.h"
#include "widgets/OrvoDBSelector.h"

class AddressDB;

// The one-line chooser of a club among all clubs of the address database,
// in name order. It fills itself again whenever a club is stored, changed or
// removed anywhere, and announces the club it then shows.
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

signals:
    void vereinSelected(int ID);

public slots:
    void selectionChanged(const OrvoDBString* entry);
    void initSelection();

private:
    AddressDB& db;
    OrvoDBList<Club> clubs;
    QPtrList<OrvoDBString*> entries;
    const bool withEmpty;
};
