#include "editors/VereinSelector.h"

#include "records/AddressDB.h"
#include "widgets/OrvoComboBox.h"

VereinSelector::VereinSelector(QWidget* parent, AddressDB& db, bool withEmpty)
    : OrvoDBSelector(parent, 0, 0), db(db), withEmpty(withEmpty)
{
    entries.setAutoDelete(true);
    connect(this, &OrvoDBSelector::entrySelected, this, &VereinSelector::selectionChanged);
    connect(&db, &AddressDB::signalVereinChanged, this, &VereinSelector::initSelection);
    connect(&db, &AddressDB::signalVereinRemoved, this, &VereinSelector::initSelection);
    connect(&db, &OrvoDB::rolledBack, this, &VereinSelector::initSelection);
    initSelection();
}

void VereinSelector::initSelection()
{
    entries.clear();
    if (withEmpty)
        entries.append(new OrvoDBString(QString(), 0));
    clubs.clear();
    if (db.getClubs(clubs, nullptr, Club::BY_NAME)) {
        for (const Club& club : qAsConst(clubs))
            entries.append(new OrvoDBString(club.name(), club.id));
    }
    setStringList(entries);
}

void VereinSelector::selectionChanged(const OrvoDBString* entry)
{
    emit vereinSelected(entry ? entry->id : 0);
}

void VereinSelector::setVerein(int id)
{
    setCurrentID(id);
    emit vereinSelected(currentID());
}

const Club& VereinSelector::currentClub() const
{
    static const Club none;
    const int shown = comboBox()->currentData().toInt();
    for (const Club& club : clubs) {
        if (club.id == shown && shown != 0)
            return club;
    }
    return none;
}
