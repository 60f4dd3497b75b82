#include "widgets/AthleteSelectionTable.h"

#include "records/AddressDB.h"

#include <QHeaderView>

namespace {
enum Column
{
    UciColumn = 0,
    NameColumn = 1,
    BirthColumn = 2
};
}

int AthleteSelectionTable::readAthletes = 0;

AthleteSelectionTable::AthleteSelectionTable(AddressDB& db, int rows, QWidget* parent,
                                             AthleteSelectionTable* offering)
    : ComboBoxDelegateTable(rows, 3, false, parent), db(db),
      changedAthletes(
          this, [this] { takeChangedAthletes(); }, db, [this] { followOthers(); })
{
    setHorizontalHeaderLabels({QStringLiteral("UCI-ID"), AddressDB::getFormularText(ADR_SPORTLER),
                               AddressDB::getFormularText(ADR_JAHRGANG)});
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    const QFontMetrics metrics(font());
    const int margin = metrics.horizontalAdvance(QStringLiteral("---"));
    setColumnWidth(UciColumn, margin + metrics.horizontalAdvance(QStringLiteral("88888888888")));
    setColumnWidth(BirthColumn, margin + metrics.horizontalAdvance(QStringLiteral("00.00.2000")));
    header->setMinimumWidth(columnWidth(BirthColumn) + 3 * columnWidth(UciColumn));
    if (offering)
        takeOfferOf(*offering);
    else
        readOffer();
    const auto changed = [this](int id) { changedAthletes.add(id); };
    connect(&db, &AddressDB::signalSportlerChanged, this, changed);
    connect(&db, &AddressDB::signalSportlerRemoved, this, changed);
    // Read once control returns to the event loop: whoever rolled back or
    // opened the file reads the database's text of why first, which a query
    // sets back.
    connect(&db, &OrvoDB::rolledBack, this, &AthleteSelectionTable::offerAnew,
            Qt::QueuedConnection);
    connect(&db, &OrvoDB::newDB, this, &AthleteSelectionTable::offerAnew, Qt::QueuedConnection);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
}

void AthleteSelectionTable::setSingleClub(int ID)
{
    if (ID == clubRestriction && offerWhole && offerFile == db.fileNumber())
        return;
    clubRestriction = ID;
    readOffer();
}

// What waits for the other table is taken first; it is what waits here too,
// as both follow the same records.
void AthleteSelectionTable::takeOfferOf(AthleteSelectionTable& other)
{
    if (!other.changedAthletes.isEmpty())
        other.takeChangedAthletes();
    changedAthletes.clear();
    changedAthletes.rowsReadAs(other.changedAthletes);
    sharing = &other;
    clubRestriction = other.clubRestriction;
    offered = other.offered;
    offeredAt = other.offeredAt;
    offerFile = other.offerFile;
    offerWhole = other.offerWhole;
    choiceLists[NameColumn] = other.choiceLists.at(NameColumn);
}

void AthleteSelectionTable::readFromDB()
{
    queryAthletes();
}

// Only another program's writes after the read count.
void AthleteSelectionTable::readOffer()
{
    changedAthletes.rowsRead();
    readFromDB();
}

void AthleteSelectionTable::offerAnew()
{
    goneAthletes.clear();
    closeOpenEditor();
    if (offerFile != db.fileNumber()) {
        for (int row = 0; row < rowCount(); ++row)
            setID(row, 0);
    }
    readOffer();
    updateAll();
}

// The table whose offer this one took has read it anew already when it
// looked first, as the one made first; this one takes that read.
void AthleteSelectionTable::followOthers()
{
    const QHash<int, Athlete> shown = athletesInRows();
    if (sharing && sharing->clubRestriction == clubRestriction && sharing->offerWhole &&
        !sharing->changedAthletes.othersWrote())
        takeOfferOf(*sharing);
    else if (!readOfferAgain())
        return;
    noteGone(shown);
    closeOpenEditor();
    updateAll();
}

QHash<int, Athlete> AthleteSelectionTable::athletesInRows() const
{
    QHash<int, Athlete> shown;
    for (int row = 0; row < rowCount(); ++row) {
        if (const Athlete* athlete = offeredAthlete(getID(row)))
            shown.insert(athlete->getId(), *athlete);
    }
    return shown;
}

// Each athlete of a row that the offer lost is looked for by its id: one no
// longer in the file is gone. So is one offered with neither the name nor
// the birthday the row showed: another person stored under the freed id,
// to whom a row never passes (a person renamed, or given another birthday,
// stays).
void AthleteSelectionTable::noteGone(const QHash<int, Athlete>& shown)
{
    for (const Athlete& seen : shown) {
        const Athlete* offer = offeredAthlete(seen.getId());
        if (offer && (offer->Name() == seen.Name() || offer->getBirthday() == seen.getBirthday()))
            continue;
        Athlete stored;
        if (!offer) {
            ++readAthletes;
            if (db.getAthleteById(stored, unsigned(seen.getId())) ||
                db.getErrorTextValue() != OrvoDB::getErrorText(OrvoDB::MSG_OK))
                continue;
        }
        goneAthletes.insert(seen.getId(), seen.Name());
    }
}

// A read the file refuses (another program's lock) says nothing of the
// athletes: the offer stays, and the next look reads again.
bool AthleteSelectionTable::readOfferAgain()
{
    const OrvoDBList<Athlete> before = offered;
    readOffer();
    if (db.getErrorTextValue() == OrvoDB::getErrorText(OrvoDB::MSG_OK))
        return true;
    changedAthletes.rowsUnread();
    offered = before;
    showOffer();
    return false;
}

// An open editor's entries are positions in the old offer, which would
// choose other athletes in the new one.
void AthleteSelectionTable::closeOpenEditor()
{
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void AthleteSelectionTable::queryAthletes()
{
    Athlete filter;
    filter.setClub(clubRestriction);
    OrvoDBList<Athlete> athletes;
    const bool read = db.getAthletesToShow(athletes, &filter);
    offerAthletes(athletes);
    offerWhole = read;
}

void AthleteSelectionTable::offerAthletes(const OrvoDBList<Athlete>& athletes)
{
    changedAthletes.clear();
    offerWhole = false;
    readAthletes += athletes.size();
    offered = athletes;
    offerFile = db.fileNumber();
    showOffer();
}

void AthleteSelectionTable::showOffer()
{
    offeredAt.clear();
    QStringList names{QString()};
    for (int index = 0; index < offered.size(); ++index) {
        offeredAt.insert(offered.at(index).getId(), index);
        names << offered.at(index).Name();
    }
    choiceLists[NameColumn] = names;
}

void AthleteSelectionTable::takeChangedAthletes()
{
    offerChanged(changedAthletes.takeAll());
}

bool AthleteSelectionTable::offers(const Athlete& athlete) const
{
    return athlete.isAthlete() && (clubRestriction <= 0 || athlete.getClub() == clubRestriction);
}

// A removal of all persons at once comes as id 0.
void AthleteSelectionTable::offerChanged(const QVector<int>& ids)
{
    if (ids.contains(0)) {
        readOffer();
        return;
    }
    QSet<int> gone;
    for (int id : ids) {
        Athlete athlete;
        ++readAthletes;
        const bool read = db.getAthleteById(athlete, unsigned(id));
        // A read the file refused (another program's lock) says nothing of
        // the athlete: the row keeps what it showed.
        if (!read && db.getErrorTextValue() != OrvoDB::getErrorText(OrvoDB::MSG_OK))
            continue;
        const bool offer = read && offers(athlete);
        const auto at = offeredAt.constFind(id);
        if (at == offeredAt.constEnd() && offer) {
            offeredAt.insert(id, offered.size());
            offered.append(athlete);
        } else if (at != offeredAt.constEnd() && offer) {
            offered[*at] = athlete;
        } else if (at != offeredAt.constEnd()) {
            gone.insert(id);
            if (!read)
                goneAthletes.insert(id, offered.at(*at).Name());
        }
    }
    if (!gone.isEmpty()) {
        OrvoDBList<Athlete> kept;
        for (const Athlete& athlete : qAsConst(offered)) {
            if (!gone.contains(athlete.getId()))
                kept.append(athlete);
        }
        offered = kept;
    }
    showOffer();
}

// The user chose whoever the offer holds under the id now.
void AthleteSelectionTable::selected(int row, int, int index)
{
    const int id = index >= 1 && index <= offered.size() ? offered.at(index - 1).getId() : -1;
    goneAthletes.remove(id);
    setID(row, id);
    updateRow(row);
    emit valuesChanged();
}

const Athlete* AthleteSelectionTable::offeredAthlete(int id) const
{
    const auto at = offeredAt.constFind(id);
    return at == offeredAt.constEnd() ? nullptr : &offered.at(*at);
}

// A row shows an athlete stored just now: the offer takes what waits first.
void AthleteSelectionTable::updateRow(int row)
{
    if (!changedAthletes.isEmpty())
        takeChangedAthletes();
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int id = getID(row);
    const auto gone = goneAthletes.constFind(qAbs(id));
    const Athlete* athlete =
        id > 0 && gone == goneAthletes.constEnd() ? offeredAthlete(id) : nullptr;
    if (!athlete) {
        for (int col = UciColumn; col <= BirthColumn; ++col)
            setText(row, col, QString(), left);
        if (gone == goneAthletes.constEnd()) {
            setID(row, 0);
            return;
        }
        // An empty row to its owner, which says why; the reason first,
        // where a long name does not cut it off.
        setID(row, -qAbs(id));
        setText(row, NameColumn, tr("Nicht mehr in der Datenbank: %1").arg(*gone), left);
        return;
    }
    setText(row, UciColumn, athlete->licence().text(), Qt::AlignCenter);
    setText(row, NameColumn, athlete->Name(), left);
    setText(row, BirthColumn, athlete->printBirthday(false), Qt::AlignCenter);
}
