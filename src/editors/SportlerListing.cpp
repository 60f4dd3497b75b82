/*
 * A tree listing of all persons, with licence, name, birth year, club name, nation and a mark for
 * each of the three roles. Rows are filled in batches, and the persons are read before each batch
 * through beforeBatch. The database's person signals refresh or drop single rows, and its club
 * signals refresh the rows of that club, found through `rowsOfClub`. Club names are cached in
 * `clubNames`. `singleVerein` filters the list to one club and becomes the club of new persons.
 */
#include "editors/SportlerListing.h"

#include "editors/ListingRows.h"
#include "editors/SportlerEdit.h"
#include "records/AddressDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/Icon.h"
#include "storage/OrvoProps.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
QString roleMark(bool hasRole)
{
    return hasRole ? QStringLiteral(" *") : QString();
}
} // namespace

SportlerListing::SportlerListing(QWidget* parent, AddressDB& db, bool fillLater)
    : OrvoDBListing(parent, db, fillLater)
{
    tree->setColumnCount(ColumnCount);
    tree->header()->setSortIndicator(NameColumn, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, NameColumn);
    nameColumn = NameColumn;
    // Sets the header texts and fills the list for the first time.
    languageChanged();
    connect(&db, &AddressDB::signalSportlerChanged, this, &SportlerListing::updateItem);
    connect(&db, &AddressDB::signalSportlerRemoved, this, &SportlerListing::removed);
    connect(&db, &AddressDB::signalVereinChanged, this, &SportlerListing::vereinChanged);
    // A removed club is handled like a changed one: its cached name is dropped and its rows are
    // read again.
    connect(&db, &AddressDB::signalVereinRemoved, this, &SportlerListing::vereinChanged);
}

QString SportlerListing::getName()
{
    return tr("Personen");
}

QIcon SportlerListing::getIcon()
{
    return Icon::createIcon(Icon::Persons);
}

void SportlerListing::setHeader()
{
    // The role columns show only their pictures.
    tree->setHeaderLabels(
        {WertungsbogenLabels::text(WB_UCI_ID), AddressDB::getFormularText(ADR_NAME),
         AddressDB::getFormularText(ADR_JAHRGANG), WertungsbogenLabels::text(WB_VEREIN),
         AddressDB::getFormularText(ADR_NATION), QString(), QString(), QString()});
    QTreeWidgetItem* header = tree->headerItem();
    header->setIcon(AthleteColumn, Icon::createIcon(Icon::Athlete));
    header->setIcon(JudgeColumn, Icon::createIcon(Icon::Judge));
    header->setIcon(ResponsibleColumn, Icon::createIcon(Icon::Responsible));
}

void SportlerListing::languageChanged()
{
    setHeader();
    initList();
    OrvoDBListing::languageChanged();
}

void SportlerListing::initList()
{
    // Only the names: a reading of whole clubs would read every logo, and a
    // reading by id for each club would decode each logo another program
    // stored again.
    clubNames = Club::names(db);
    fillRows([this] {
        // Cleared before the rows are rebuilt, because createItem records every row it adds.
        rowsOfClub.clear();
        addRowsOf(idsIn(Athlete::tableName));
    });
}

bool SportlerListing::passesFilter(const Athlete& athlete) const
{
    // A filter of 0 shows every person.
    return singleVerein == 0 || athlete.getClub() == singleVerein;
}

QString SportlerListing::clubName(int clubId)
{
    auto known = clubNames.constFind(clubId);
    if (known != clubNames.constEnd())
        return *known;
    Club club;
    const QString name = db.getClubById(club, unsigned(clubId)) ? club.name() : QString();
    // An unreadable club is cached with an empty name, so it is not read again until vereinChanged
    // drops it.
    clubNames.insert(clubId, name);
    return name;
}

QTreeWidgetItem* SportlerListing::createItem(Athlete& athlete)
{
    // A filtered-out person gets no row.
    if (!passesFilter(athlete))
        return nullptr;
    QStringList texts;
    texts << athlete.licence().text() << athlete.Name() << athlete.printBirthday(true)
          << clubName(athlete.getClub()) << athlete.getNation() << roleMark(athlete.isAthlete())
          << roleMark(athlete.isCommissaire()) << roleMark(athlete.isResponsible());
    // The name the row shows follows a setting, which may change between
    // two reads; the record's name does not.
    QTreeWidgetItem* row = addRow(athlete.getId(), texts, {BirthdayColumn}, nullptr,
                                  athlete.Name(OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST));
    applyStrut(row);
    // Records the row under its club, so that a club change can refresh it.
    rowsOfClub[athlete.getClub()].insert(athlete.getId());
    return row;
}

void SportlerListing::updateItem(ID id)
{
    askRow(id);
}

void SportlerListing::beforeBatch(const QVector<int>& ids)
{
    // Reads the batch's persons through a bulk reader by id, a single reader and the id key, so
    // readRow finds each person by id.
    batchPersons = readByIds<Athlete>(
        ids,
        [this](const QList<int>& part, OrvoDBList<Athlete>& persons) {
            QList<unsigned> wanted;
            for (int id : part)
                wanted << unsigned(id);
            return Athlete::getAthletesByIds(db, persons, wanted);
        },
        [this](int id, Athlete& person) { return db.getAthleteById(person, unsigned(id)); },
        [](const Athlete& person) { return person.getId(); });
}

QTreeWidgetItem* SportlerListing::readRow(int id)
{
    const auto read = batchPersons.find(id);
    // An id that could not be read gets no row.
    return read == batchPersons.end() ? nullptr : createItem(*read);
}

void SportlerListing::afterBatch()
{
    batchPersons.clear();
}

// A removal of all persons at once comes as id 0.
void SportlerListing::removed(ID id)
{
    if (id != 0)
        askRowGone(id);
    else
        allRowsGone();
}

// A club stored anew has no rows yet; its persons come with their own
// changes.
void SportlerListing::vereinChanged(ID clubId)
{
    clubNames.remove(clubId);
    // An unknown club yields an empty set, and no row is asked for.
    for (int person : rowsOfClub.value(clubId))
        askRow(person);
}

void SportlerListing::setSingleVerein(ID clubId)
{
    singleVerein = clubId;
    initList();
    itemClicked();
}

void SportlerListing::neu()
{
    doOpen(0, false);
}

OrvoDialog* SportlerListing::doOpen(int id, bool copy)
{
    // Example: with no filter the club is 0, and create puts a new person in the default club.
    return SportlerEdit::create(db, nullptr, id, copy, singleVerein);
}

void SportlerListing::doDel(int id)
{
    // A refused delete shows the database's error text, and the row stays.
    if (!db.deleteAthlete(unsigned(id)))
        ListingRows::reportRefusedDelete(this, db.getErrorTextValue());
}
