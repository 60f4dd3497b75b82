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
      changedClubs(
          this, [this] { takeChangedClubs(); }, db, [this] { initSelection(); })
{
    connect(this, &OrvoDBSelector::entrySelected, this, &VereinSelector::selectionChanged);
    const auto changed = [this](int id) { changedClubs.add(id); };
    connect(&db, &AddressDB::signalVereinChanged, this, changed);
    connect(&db, &AddressDB::signalVereinRemoved, this, changed);
    connect(&db, &OrvoDB::rolledBack, this, &VereinSelector::initSelection);
    initSelection();
}

// A read the file refuses (another program's lock) tells nothing of the
// clubs: those of the same file stay, and the next look reads them again.
void VereinSelector::initSelection()
{
    changedClubs.clear();
    changedClubs.rowsRead();
    OrvoDBList<Club> read;
    if (db.getClubs(read, nullptr, Club::BY_NAME)) {
        clubs = read;
    } else {
        changedClubs.rowsUnread();
        if (clubsFile != db.fileNumber())
            clubs.clear();
    }
    readClubs += read.size();
    showClubs();
}

// A removal of all clubs at once comes as id 0.
void VereinSelector::takeChangedClubs()
{
    const QVector<int> ids = changedClubs.takeAll();
    if (ids.contains(0)) {
        initSelection();
        return;
    }
    const QSet<int> changed(ids.cbegin(), ids.cend());
    OrvoDBList<Club> kept;
    for (const Club& club : qAsConst(clubs)) {
        if (!changed.contains(club.id))
            kept.append(club);
    }
    for (int id : ids)
        readClub(id, kept);
    clubs = kept;
    showClubs();
}

// A read the file refuses (another program's lock) is no club gone: the
// club stays as it was, and the next look reads every club again.
void VereinSelector::readClub(int id, OrvoDBList<Club>& kept)
{
    Club club;
    ++readClubs;
    if (!db.getClubById(club, unsigned(id))) {
        if (db.getErrorTextValue() == OrvoDB::getErrorText(OrvoDB::MSG_OK))
            return;
        changedClubs.rowsUnread();
        const auto old = std::find_if(clubs.cbegin(), clubs.cend(),
                                      [id](const Club& listed) { return listed.id == id; });
        if (old == clubs.cend())
            return;
        club = *old;
    }
    kept.insert(std::upper_bound(kept.begin(), kept.end(), club, namedBefore), club);
}

// Before the first clubs are shown, and in another file, the chooser takes
// the entry of the text shown, or the first.
void VereinSelector::showClubs()
{
    const bool sameFile = clubsFile == db.fileNumber() && comboBox()->count() > 0;
    const int chosen = currentID();
    const QString chosenName = currentText();
    clubsFile = db.fileNumber();
    QList<OrvoDBString> entries;
    if (withEmpty)
        entries.append(OrvoDBString(QString(), 0));
    for (const Club& club : qAsConst(clubs))
        entries.append(OrvoDBString(club.name(), club.id));
    if (!sameFile) {
        setStringList(entries);
        return;
    }
    if (setStringList(entries, chosen) || chosen == 0)
        return;
    emit clubGone(chosen, chosenName);
    emit vereinSelected(0);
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
