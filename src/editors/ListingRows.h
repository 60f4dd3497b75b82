#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the record listings share about their rows: how a fresh row takes the
// place of the old row of the same record, how the columns are arranged, and
// how a refused delete is reported.
class ListingRows
{
    Q_DECLARE_TR_FUNCTIONS(ListingRows)

public:
    // The fresh row of a record takes the old row's check mark; the old row
    // goes. Either may be null.
    static void replace(QTreeWidgetItem* oldRow, QTreeWidgetItem* freshRow);
    // The last column not stretched, and the stretch column (unless it is -1)
    // taking the free width; the listing fits the others to its rows.
    static void arrangeColumns(QTreeWidget* tree, int stretchColumn);
    // The warning that the database refused to delete, with its reason.
    static void reportRefusedDelete(QWidget* listing, const QString& reason);
};
