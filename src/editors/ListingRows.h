#pragma once

#include "registration/ACCompetitorData.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class MeldeListeDB;

class QTreeWidget;
class QWidget;

// What the record listings share about their rows: how the columns are
// arranged, how the entries of a batch are read, and how a refused delete
// is reported.
class ListingRows
{
    Q_DECLARE_TR_FUNCTIONS(ListingRows)

public:
    // The last column not stretched, and the stretch column (unless it is -1)
    // taking the free width; the listing fits the others to its rows.
    static void arrangeColumns(QTreeWidget* tree, int stretchColumn);
    // The entries of the ids by id, read together, with their athletes kept
    // for the rows; an entry gone is missing.
    static QHash<int, ACCompetitorData> readEntries(MeldeListeDB& db, const QVector<int>& ids);
    // The warning that the database refused to delete, with its reason.
    static void reportRefusedDelete(QWidget* listing, const QString& reason);
};
