/*
 * Static helpers that record listings share: header layout of a tree, batched reading of
 * competitor entries by id with their athletes, and the warning for a refused delete.
 */
#include "editors/ListingRows.h"

#include "registration/MeldeListeDB.h"
#include "storage/OrvoMessageBox.h"
#include "widgets/OrvoDBListing.h"

#include <QHeaderView>
#include <QTreeWidget>

void ListingRows::arrangeColumns(QTreeWidget* tree, int stretchColumn)
{
    QHeaderView* header = tree->header();
    // The last section stops stretching so that only the chosen column takes the free width; -1
    // lets no column stretch.
    header->setStretchLastSection(false);
    if (stretchColumn >= 0)
        header->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
}

QHash<int, ACCompetitorData> ListingRows::readEntries(MeldeListeDB& db, const QVector<int>& ids)
{
    OrvoDBList<ACCompetitorData> all;
    // readByIds gets three functions: a read of a batch of ids, a read of a single id, and the id
    // of an entry as its key.
    QHash<int, ACCompetitorData> entries = OrvoDBListing::readByIds<ACCompetitorData>(
        ids,
        [&db](const QList<int>& part, OrvoDBList<ACCompetitorData>& read) {
            // The batch read is restricted to the ids of this part and asks for no order.
            return db.getACCompetitors(read, nullptr, UNORDERED, &part);
        },
        [&db](int id, ACCompetitorData& entry) {
            // The id is passed as unsigned to the single-entry read.
            return db.getACCompetitorById(entry, unsigned(id));
        },
        [](const ACCompetitorData& entry) { return entry.id; });
    // The entries are gathered into one list so that keepAthletesOf handles all their athletes in
    // one call.
    for (const ACCompetitorData& entry : qAsConst(entries))
        all.append(entry);
    db.keepAthletesOf(all);
    return entries;
}

void ListingRows::reportRefusedDelete(QWidget* listing, const QString& reason)
{
    OrvoMessageBox::ask(listing, QMessageBox::Warning, listing->windowTitle(),
                        tr("Löschen nicht möglich:<br>%1").arg(reason));
}
