#pragma once

#include "registration/ACCompetitorData.h"
#include "storage/OrvoTypes.h"
#include "widgets/OrvoDBListing.h"

#include <QHash>
#include <QSet>

#include <memory>

class ACCompetitorSheet;
class MeldeListeDB;
class ReglementDB;

// The score sheets of the registration database, one row each with name,
// discipline and age class, declared points and routine checksum, either all
// or those of one club. The user may mark favourites in the "sort" column and
// sort by the mark; marks and that choice are kept in the database's
// settings. Follows the database's changes and opens the score-sheet editor.
class ACSheetListing : public OrvoDBListing
{
    Q_OBJECT

public:
    ACSheetListing(QWidget* parent, MeldeListeDB& db, ReglementDB* reglement, bool withStartNumber,
                   bool withFavorites, bool fillLater = false);
    ~ACSheetListing() override;

    QString getName() override;
    void languageChanged() override;
    OrvoDialog* doOpen(int id, bool copy) override;
    int batchRecordsHeld() const override { return batchEntries.size(); }
    void doDel(int id) override;

    // The new row, or null when the entry is filtered out.
    QTreeWidgetItem* createItem(const ACCompetitorData& entry);

    static bool isFavorite(int id);
    static void setFavorite(int id, bool favorite);
    static bool isSortByFavorite();
    static void setSortByFavorite(bool sorted);

public slots:
    void itemDoubleClicked(QTreeWidgetItem* item, int column) override;
    void neu() override;
    void setSingleVerein(ID clubId);
    // Sheets are opened for hand scoring: as announcements only.
    void setHandwertung(bool on);
    // The entry's row is read anew with the next batch; a new one comes
    // checked.
    void updateItem(ID id);
    void columSelected(int column);
    void arrangeColumns();

protected:
    void beforeBatch(const QVector<int>& ids) override;
    QTreeWidgetItem* readRow(int id) override;
    void afterBatch() override;

private:
    struct RowSettings
    {
        char separator = ',';
        // The keys of the marked favourites.
        QSet<QString> favorites;
    };

    RowSettings readRowSettings() const;
    QTreeWidgetItem* createRow(const ACCompetitorData& entry, const RowSettings& settings);
    void setHeader();
    void removed(ID id);
    bool passesFilter(const ACCompetitorData& entry) const;
    int favoriteColumn() const;

    MeldeListeDB& meldeDb;
    ReglementDB* reglement;
    const bool withStartNumber;
    const bool withFavorites;
    int singleVerein = 0;
    bool handwertung = false;
    std::unique_ptr<ACCompetitorSheet> sheet;
    // The settings the rows of a batch show, read once for all of them, and
    // the entries of a batch, read together.
    RowSettings batchSettings;
    QHash<int, ACCompetitorData> batchEntries;
};
