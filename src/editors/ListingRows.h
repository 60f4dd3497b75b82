#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QWidget;

// What the record listings share about their rows: how the columns are
// arranged, and how a refused delete is reported.
class ListingRows
{
    Q_DECLARE_TR_FUNCTIONS(ListingRows)

public:
    // The last column not stretched, and the stretch column (unless it is -1)
    // taking the free width; the listing fits the others to its rows.
    static void arrangeColumns(QTreeWidget* tree, int stretchColumn);
    // The warning that the database refused to delete, with its reason.
    static void reportRefusedDelete(QWidget* listing, const QString& reason);
};
