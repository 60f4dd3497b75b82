#pragma once

#include "storage/OrvoTypes.h"
#include "widgets/OrvoDBListing.h"

#include "registration/ACCompetitorData.h"

#include <QHash>
#include <QList>
#include <QVector>
#include <memory>

class ACTeam;
class ACTeamData;
class MeldeListeDB;
class ReglementDB;

// The teams of the registration database, each with the score sheets of the
// team as child rows. A team row carries the team's row id, a sheet row the
// negated row id of its entry, so every id this listing hands out tells by
// its sign which kind of record it is.
class TeamListing : public OrvoDBListing
{
    Q_OBJECT

public:
    TeamListing(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement, bool fillLater = false);
    ~TeamListing() override;

    QString getName() override;
    QIcon getIcon() override;
    QString getChildName() override;
    void languageChanged() override;
    OrvoDialog* doOpen(int id, bool copy) override;
    int batchRecordsHeld() const override { return batchEntries.size() + batchTeams.size(); }
    void doDel(int id) override;

    void initList() override;
    QTreeWidgetItem* createItem(const ACTeamData& team);
    QTreeWidgetItem* createSheetItem(const ACCompetitorData& entry, QTreeWidgetItem* parent);
    // The row ids of the checked team rows, once another program's writes
    // are taken (takeWritesBeforeUse).
    void selectedTeams(QList<int>& ids);
    // The entry ids of the checked sheet rows, the same way; a checked team
    // row does not stand for its sheets.
    void selectedStarter(QList<int>& ids);

public slots:
    void neu() override;
    // The team's row is read anew with the next batch; it keeps its sheets.
    void updateItem(ID id);
    // The entry's row is read anew with the next batch, below its team.
    void updateSheetItem(ID id);
    // The same for an entry deleted, whose row stays chosen no more.
    void sheetRemoved(ID id);
    void arrangeColumns();

protected slots:
    void fitColumnsToRows() override;

protected:
    void beforeBatch(const QVector<int>& ids) override;
    // A team by its row id, an entry by its negated row id.
    QTreeWidgetItem* readRow(int id) override;
    void afterBatch() override;

private:
    enum Column
    {
        NameColumn = 0,
        ChecksumColumn = 1,
        PointsColumn = 2,
        DisciplineColumn = 3,
        ColumnCount = 4
    };

    void setHeader();
    QTreeWidgetItem* readTeamRow(int id);
    // Reads the athletes of the teams together, which their rows show.
    void keepAthletesOf(const QList<ACTeamData>& teams);
    // The ids of the sheets of each team, in the order of the table.
    QHash<int, QVector<int>> sheetIdsOfTeams();
    // The rows of the team's sheets read (batchEntries).
    void addSheetRows(QTreeWidgetItem* teamRow, const QVector<int>& sheetIds);
    QTreeWidgetItem* readSheetRow(int id);
    // The checked rows whose id has that sign.
    void checkedIds(QList<int>& ids, bool sheets);

    MeldeListeDB& meldeDb;
    ReglementDB* reglement;
    std::unique_ptr<ACTeam> team;
    // The entries of a batch, read together.
    QHash<int, ACCompetitorData> batchEntries;
    QHash<int, ACTeamData> batchTeams;
    // The ids of each team's sheets while a fill runs; null otherwise.
    const QHash<int, QVector<int>>* sheetsOfFill = nullptr;
};
