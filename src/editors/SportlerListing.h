#pragma once

#include "storage/OrvoTypes.h"
#include "widgets/OrvoDBListing.h"

#include <QHash>
#include <QSet>

class Athlete;

// All persons of the address database, athletes, judges, responsible and
// contact persons alike, or only those of one club, one row each with
// licence, name, birthday, club, nation and a mark per role. Follows the
// database's changes and opens the athlete editor.
class SportlerListing : public OrvoDBListing
{
    Q_OBJECT

public:
    SportlerListing(QWidget* parent, AddressDB& db, bool fillLater = false);

    QString getName() override;
    QIcon getIcon() override;
    void languageChanged() override;
    OrvoDialog* doOpen(int id, bool copy) override;
    int batchRecordsHeld() const override { return batchPersons.size(); }
    void doDel(int id) override;

    void initList() override;
    // The new row, or null when the person is not of the filter club.
    QTreeWidgetItem* createItem(Athlete& athlete);

public slots:
    void neu() override;
    // Lists only the persons of that club; 0 lists all.
    void setSingleVerein(ID clubId);
    // The person's row is read anew with the next batch.
    void updateItem(ID id);
    // The rows of the club's persons show its name anew with the next batch.
    void vereinChanged(ID clubId);

protected:
    void beforeBatch(const QVector<int>& ids) override;
    QTreeWidgetItem* readRow(int id) override;
    void afterBatch() override;

private:
    enum Column
    {
        UciColumn = 0,
        NameColumn = 1,
        BirthdayColumn = 2,
        ClubColumn = 3,
        NationColumn = 4,
        AthleteColumn = 5,
        JudgeColumn = 6,
        ResponsibleColumn = 7,
        ColumnCount = 8
    };

    void setHeader();
    void removed(ID id);
    bool passesFilter(const Athlete& athlete) const;
    // The club's name, read once per club; empty for a club that is gone.
    QString clubName(int clubId);

    int singleVerein = 0;
    QHash<int, QString> clubNames;
    // The persons whose rows were made with the club of the key, so that a
    // change of the club finds them without reading or walking all rows. A
    // person who went to another club since is read anew for nothing.
    QHash<int, QSet<int>> rowsOfClub;
    // The persons of a batch, read together.
    QHash<int, Athlete> batchPersons;
};
