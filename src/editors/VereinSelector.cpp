#include "editors/VereinSelector.h"

#include "records/AddressDB.h"
#include "widgets/OrvoComboBox.h"

#include <algorithm>

namespace {
// The order of the file's "ORDER BY Name": a name's bytes as stored.
bool namedBefore(const Club& first, const Club& second)
{
    return first.name().toUtf8() < second.name().toUtf8();
}
} // namespace

int VereinSelector::readClubs = 0;

VereinSelector::VereinSelector(QWidget* parent, AddressDB& db, bool withEmpty)
    : OrvoDBSelector(parent, 0, 0), db(db), withEmpty(withEmpty),
      changedClubs(this, [this] { takeChangedClubs(); }),
      othersWrites(this, db, [this] { initSelection(); })
{
    entries.setAutoDelete(true);
    connect(this, &OrvoDBSelector::entrySelected, this, &VereinSelector::selectionChanged);
    const auto changed = [this](int id) { changedClubs.add(id); };
    connect(&db, &AddressDB::signalVereinChanged, this, changed);
    connect(&db, &AddressDB::signalVereinRemoved, this, changed);
    connect(&db, &OrvoDB::rolledBack, this, &VereinSelector::initSelection);
    initSelection();
}

void VereinSelector::initSelection()
{
    changedClubs.clear();
    othersWrites.rowsRead();
    if (!db.getClubs(clubs, nullptr, Club::BY_NAME))
        clubs.clear();
    readClubs += clubs.size();
    showClubs();
}

// A removal of all clubs at once comes as id 0.
void VereinSelector::takeChangedClubs()
{
    const QVector<int> ids = changedClubs.takeAll();
    if (ids.contains(0) || othersWrites.wroteSinceRead()) {
        initSelection();
        return;
    }
    const QSet<int> changed(ids.cbegin(), ids.cend());
    OrvoDBList<Club> kept;
    for (const Club& club : qAsConst(clubs)) {
        if (!changed.contains(club.id))
            kept.append(club);
    }
    for (int id : ids) {
        Club club;
        ++readClubs;
        if (db.getClubById(club, unsigned(id)))
            kept.insert(std::upper_bound(kept.begin(), kept.end(), club, namedBefore), club);
    }
    clubs = kept;
    showClubs();
}

void VereinSelector::showClubs()
{
    entries.clear();
    if (withEmpty)
        entries.append(new OrvoDBString(QString(), 0));
    for (const Club& club : qAsConst(clubs))
        entries.append(new OrvoDBString(club.name(), club.id));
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
