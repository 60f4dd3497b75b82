#include "editors/TeamListing.h"

#include "editors/ACSheetEdit.h"
#include "editors/ListingRows.h"
#include "editors/TeamEdit.h"
#include "registration/ACTeam.h"
#include "registration/MeldeListeDB.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/Icon.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int arrangeDelayMs = 100;
// What making a team's row costs, with the age class of its athletes, and
// the row of one of its sheets (bench_listingevents).
constexpr int teamRowCost = 130;
constexpr int sheetRowCost = 50;
// A fill reads the sheets and athletes of its teams in parts that small,
// so that the reading of a part stays with the slice of its rows.
constexpr int partsPerSlice = 4;
constexpr int sheetPointsWidth = 11;
} // namespace

TeamListing::TeamListing(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement, bool fillLater)
    : OrvoDBListing(parent, db, fillLater), meldeDb(db), reglement(reglement),
      team(std::make_unique<ACTeam>(db, reglement, 0))
{
    tree->setColumnCount(ColumnCount);
    tree->setRootIsDecorated(true);
    tree->sortByColumn(ChecksumColumn, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, -1);
    rowCost = teamRowCost;
    childRowCost = sheetRowCost;
    languageChanged();
    connect(&db, &MeldeListeDB::signalTeamChanged, this, &TeamListing::updateItem);
    connect(&db, &MeldeListeDB::signalTeamRemoved, this, &TeamListing::askRowGone);
    connect(&db, &MeldeListeDB::signalStarterChanged, this, &TeamListing::updateSheetItem);
    connect(&db, &MeldeListeDB::signalStarterRemoved, this, &TeamListing::sheetRemoved);
    QTimer::singleShot(arrangeDelayMs, this, &TeamListing::arrangeColumns);
}

TeamListing::~TeamListing() = default;

QString TeamListing::getName()
{
    return tr("Teams");
}

QIcon TeamListing::getIcon()
{
    return Icon::createIcon(Icon::Teams);
}

QString TeamListing::getChildName()
{
    return WertungsbogenLabels::text(WB_WERTUNGSBOGEN);
}

void TeamListing::setHeader()
{
    tree->setHeaderLabels({AddressDB::getFormularText(ADR_NAME) + QStringLiteral(" /\n  ") +
                               WertungsbogenLabels::text(WB_WB_NAME),
                           QStringLiteral("\n  ") + WertungsbogenLabels::text(WB_PRUEFSUMME),
                           WertungsbogenLabels::text(WB_BESTLEISTUNG) + QStringLiteral(" /\n  ") +
                               WertungsbogenLabels::text(WB_AUFGESTELLT),
                           WertungsbogenLabels::text(WB_DISZIPLIN)});
}

void TeamListing::languageChanged()
{
    setHeader();
    initList();
    OrvoDBListing::languageChanged();
}

// The teams come in one read; the sheets and athletes of the teams a few
// hundred at a time, each part's together, not in a search of the whole
// table for each team, nor all before the first row.
void TeamListing::initList()
{
    fillRows([this] {
        OrvoDBList<ACTeamData> teams;
        meldeDb.getTeams(teams, nullptr);
        const QHash<int, QVector<int>> sheetsOfTeam = sheetIdsOfTeams();
        const int perPart = qMax(1, rowsPerSlice() / partsPerSlice);
        for (int start = 0; start < teams.size() && fillGoesOn(); start += perPart) {
            const QList<ACTeamData> part = teams.mid(start, perPart);
            QVector<int> sheetIds;
            for (const ACTeamData& record : part)
                sheetIds << sheetsOfTeam.value(record.id);
            batchEntries = ListingRows::readEntries(meldeDb, sheetIds);
            keepAthletesOf(part);
            for (auto record = part.cbegin(); record != part.cend() && fillGoesOn(); ++record)
                createRows(*record, sheetsOfTeam.value(record->id));
            batchEntries.clear();
        }
    });
}

// Only the ids: the sheets themselves are read with their teams' rows.
QHash<int, QVector<int>> TeamListing::sheetIdsOfTeams()
{
    QHash<int, QVector<int>> sheets;
    resultList result;
    if (!meldeDb.query(QStringLiteral("SELECT ID, teamID FROM %1 WHERE teamID > 0 ORDER BY rowid;")
                           .arg(QLatin1String(ACCompetitorData::tableName)),
                       result))
        return sheets;
    for (const QStringList& row : qAsConst(result.rows))
        sheets[row.value(1).toInt()] << row.value(0).toInt();
    return sheets;
}

void TeamListing::createRows(const ACTeamData& record, const QVector<int>& sheetIds)
{
    QTreeWidgetItem* teamRow = createItem(record);
    for (int id : sheetIds) {
        const auto entry = batchEntries.constFind(id);
        if (entry != batchEntries.constEnd())
            createSheetItem(*entry, teamRow);
    }
}

QTreeWidgetItem* TeamListing::createItem(const ACTeamData& record)
{
    team->setData(record);
    QString discipline;
    team->disciplin(discipline);
    const QDate today = OrvoClock::today();
    QTreeWidgetItem* row = addRow(
        record.id,
        {team->teamName(TeamBase::OWN_NAME), QString(), punkteToString(int(record.bestPoints)),
         discipline + QLatin1Char(' ') + team->ageClassName(today, TeamBase::ALL_ATHLETES)},
        {ChecksumColumn, PointsColumn});
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return row;
}

QTreeWidgetItem* TeamListing::createSheetItem(const ACCompetitorData& entry,
                                              QTreeWidgetItem* parent)
{
    QTreeWidgetItem* row =
        addRow(-entry.id,
               {entry.wbName, entry.figures.checksumText(),
                QStringLiteral("%1").arg(punkteToString(entry.givenPoints), sheetPointsWidth)},
               {ChecksumColumn, PointsColumn}, parent);
    return row;
}

void TeamListing::updateItem(ID id)
{
    askRow(id);
}

void TeamListing::updateSheetItem(ID id)
{
    askRow(-id);
}

// A removal of all sheets at once comes as id 0.
void TeamListing::sheetRemoved(ID id)
{
    if (id != 0)
        askRowGone(-id);
    else
        reread();
}

void TeamListing::keepAthletesOf(const QList<ACTeamData>& teams)
{
    QList<int> athletes;
    for (const ACTeamData& team : teams)
        athletes << team.regulars << team.substitutes;
    meldeDb.keepAthletes(athletes);
}

// The teams of a batch are read first, and their athletes together.
void TeamListing::beforeBatch(const QVector<int>& ids)
{
    QVector<int> entryIds;
    for (int id : ids) {
        if (id < 0)
            entryIds << -id;
    }
    batchEntries = ListingRows::readEntries(meldeDb, entryIds);
    for (int id : ids) {
        ACTeamData team;
        if (id > 0 && meldeDb.getTeamById(team, unsigned(id)))
            batchTeams.insert(id, team);
    }
    keepAthletesOf(batchTeams.values());
}

QTreeWidgetItem* TeamListing::readRow(int id)
{
    return id < 0 ? readSheetRow(-id) : readTeamRow(id);
}

void TeamListing::afterBatch()
{
    batchEntries.clear();
    batchTeams.clear();
}

// A team new to the listing comes without sheets; they come with their own
// changes.
QTreeWidgetItem* TeamListing::readTeamRow(int id)
{
    const auto read = batchTeams.constFind(id);
    return read == batchTeams.constEnd() ? nullptr : createItem(*read);
}

// An entry of no team listed has no row.
QTreeWidgetItem* TeamListing::readSheetRow(int id)
{
    const auto read = batchEntries.find(id);
    if (read == batchEntries.end() || read->team.id <= 0)
        return nullptr;
    QTreeWidgetItem* teamRow = indexedRow(read->team.id);
    return teamRow ? createSheetItem(*read, teamRow) : nullptr;
}

// The discipline column keeps room for the longer texts of team sheets.
void TeamListing::fitColumnsToRows()
{
    OrvoDBListing::fitColumnsToRows();
    QHeaderView* header = tree->header();
    header->resizeSection(DisciplineColumn, 2 * header->sectionSize(DisciplineColumn));
}

void TeamListing::arrangeColumns()
{
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
}

void TeamListing::checkedIds(QList<int>& ids, bool sheets)
{
    ids.clear();
    takeWritesBeforeUse();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int id = (*it)->data(0, Qt::UserRole).toInt();
        if ((*it)->checkState(0) == Qt::Checked && (id < 0) == sheets)
            ids.append(sheets ? -id : id);
    }
}

void TeamListing::selectedTeams(QList<int>& ids)
{
    checkedIds(ids, false);
}

void TeamListing::selectedStarter(QList<int>& ids)
{
    checkedIds(ids, true);
}

void TeamListing::neu()
{
    if (current() < 0)
        ACSheetEdit::create(meldeDb, reglement, 0, false, false);
    else
        TeamEdit::create(meldeDb, reglement, 0, false);
}

OrvoDialog* TeamListing::doOpen(int id, bool copy)
{
    if (id < 0)
        return ACSheetEdit::create(meldeDb, reglement, -id, copy, false);
    return TeamEdit::create(meldeDb, reglement, id, copy);
}

void TeamListing::doDel(int id)
{
    const bool deleted =
        id < 0 ? meldeDb.deleteStarter(unsigned(-id)) : meldeDb.deleteTeam(unsigned(id));
    if (!deleted)
        ListingRows::reportRefusedDelete(this, meldeDb.getErrorTextValue());
}
