#include "editors/VereinSelector.h"

#include "records/AddressDB.h"
#include "storage/OrvoHelpers.h"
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
    connect(&db, &AddressDB::signalVereinChanged, this, [this](int id) {
        chosenClub.changedHere(id);
        changedClubs.add(id);
    });
    connect(&db, &AddressDB::signalVereinRemoved, this, [this](int id) {
        chosenClub.removedHere(id);
        changedClubs.add(id);
    });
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
        const Club* old = listedClub(id);
        if (!old)
            return;
        club = *old;
    }
    kept.insert(std::upper_bound(kept.begin(), kept.end(), club, namedBefore), club);
}

// Before the first clubs are shown, and in another file, the chooser takes
// the entry of the text shown, or the first. In the same file the chosen
// club stays chosen while it is the one the user chose (storage/ChosenRecord):
// under its id, with the name the user saw, or changed by the program itself.
void VereinSelector::showClubs()
{
    const bool sameFile = clubsFile == db.fileNumber() && comboBox()->count() > 0;
    const OrvoDBString chosen = currentEntry();
    clubsFile = db.fileNumber();
    QList<OrvoDBString> entries;
    if (withEmpty)
        entries.append(OrvoDBString(QString(), 0));
    for (const Club& club : qAsConst(clubs))
        entries.append(OrvoDBString(club.name(), club.id));
    if (!sameFile) {
        chosenClub.forget();
        setStringList(entries);
        return;
    }
    const Club* now = listedClub(chosen.id);
    const QString nameNow = now ? now->name() : QString();
    if (chosenClub.keeps(chosen.id, now, nameNow == chosen.text)) {
        setStringList(entries, chosen.id);
        return;
    }
    setStringList(entries, noEntry);
    emit clubGone(chosen.id, chosen.text, nameNow);
    emit vereinSelected(0);
}

const Club* VereinSelector::listedClub(int id) const
{
    const auto listed = std::find_if(clubs.cbegin(), clubs.cend(),
                                     [id](const Club& club) { return club.id == id; });
    return listed == clubs.cend() ? nullptr : &*listed;
}

QString VereinSelector::goneText(const QString& name, const QString& nameNow)
{
    if (nameNow.isEmpty())
        return tr("Der Verein <b>%1</b> ist nicht mehr in der Datenbank: ein anderes Programm "
                  "oder Fenster hat ihn gelöscht.")
            .arg(asRichText(name));
    return tr("Der Verein <b>%1</b> ist nicht mehr in der Datenbank: unter seiner Nummer steht "
              "jetzt <b>%2</b>. Ein anderes Programm hat ihn umbenannt oder gelöscht und einen "
              "anderen Verein gespeichert.")
        .arg(asRichText(name), asRichText(nameNow));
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
    const Club* listed = shown != 0 ? listedClub(shown) : nullptr;
    return listed ? *listed : none;
}
