#include "editors/TeamListing.h"

#include "editors/ACSheetEdit.h"
#include "editors/ListingRows.h"
#include "editors/TeamEdit.h"
#include "records/ACTeamData.h"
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

#include <utility>

namespace {
constexpr int arrangeDelayMs = 100;
constexpr int sheetPointsWidth = 11;
} // namespace

TeamListing::TeamListing(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement, bool fillLater)
    : OrvoDBListing(parent, db, fillLater), meldeDb(db), reglement(reglement),
      team(std::make_unique<ACTeam>(db, reglement, 0))
{
    tree->setColumnCount(ColumnCount);
    tree->setRootIsDecorated(true);
    tree->header()->setSortIndicator(ChecksumColumn, Qt::AscendingOrder);
    ListingRows::arrangeColumns(tree, -1);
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

// Only the ids of the teams and of their sheets come in one read each; the
// teams with their sheets and athletes come a part at a time, each part's
// together (addRowsOf), not in a search of the whole table for each team,
// nor all before the first row. A fill overtaken by another while the
// window repaints goes on with its own sheets.
void TeamListing::initList()
{
    fillRows([this] {
        const QHash<int, QVector<int>> sheets = sheetIdsOfTeams();
        const QHash<int, QVector<int>>* const outer = std::exchange(sheetsOfFill, &sheets);
        addRowsOf(idsIn(ACTeamData::tableName));
        sheetsOfFill = outer;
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

void TeamListing::addSheetRows(QTreeWidgetItem* teamRow, const QVector<int>& sheetIds)
{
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

// The teams and entries of a part are read together, and the athletes of
// the teams; a fill reads the sheets of its teams with them.
void TeamListing::beforeBatch(const QVector<int>& ids)
{
    QVector<int> entryIds;
    QVector<int> teamIds;
    for (int id : ids) {
        if (id < 0) {
            entryIds << -id;
            continue;
        }
        teamIds << id;
        if (sheetsOfFill)
            entryIds << sheetsOfFill->value(id);
    }
    batchEntries = ListingRows::readEntries(meldeDb, entryIds);
    batchTeams = readByIds<ACTeamData>(
        teamIds,
        [this](const QList<int>& part, OrvoDBList<ACTeamData>& teams) {
            return ACTeamData::getTeamsByIds(meldeDb, teams, part);
        },
        [this](int id, ACTeamData& team) { return meldeDb.getTeamById(team, unsigned(id)); },
        [](const ACTeamData& team) { return team.id; });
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
// changes. A fill makes the rows of a team's sheets with it.
QTreeWidgetItem* TeamListing::readTeamRow(int id)
{
    const auto read = batchTeams.constFind(id);
    if (read == batchTeams.constEnd())
        return nullptr;
    QTreeWidgetItem* row = createItem(*read);
    if (sheetsOfFill)
        addSheetRows(row, sheetsOfFill->value(id));
    return row;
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
