#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the record listings share about their rows: how a row of a record is
// made, how a fresh row takes the place of the old row of the same record,
// and how a refused delete is reported.
class ListingRows
{
    Q_DECLARE_TR_FUNCTIONS(ListingRows)

public:
    // The type of every record row.
    static const int rowType = 1000;

    // A new unchecked top-level row (or a child of parent) carrying the id,
    // its texts centred in the columns given. The row is complete before it
    // joins the tree, which then announces it once.
    static QTreeWidgetItem* create(QTreeWidget* tree, int id, const QStringList& texts,
                                   const QList<int>& centred = {},
                                   QTreeWidgetItem* parent = nullptr);
    // Lets the last column grow to the application's strut, so that rows are
    // easy to hit in touch mode; a strut no taller than minHeight is left out.
    static void applyStrut(QTreeWidgetItem* row, int minHeight = 0);
    // The fresh row of a record takes the old row's check mark; the old row
    // goes. Either may be null.
    static void replace(QTreeWidgetItem* oldRow, QTreeWidgetItem* freshRow);
    // The last column not stretched, and the stretch column (unless it is -1)
    // taking the free width; the listing fits the others to its rows.
    static void arrangeColumns(QTreeWidget* tree, int stretchColumn);
    // The warning that the database refused to delete, with its reason.
    static void reportRefusedDelete(QWidget* listing, const QString& reason);
};
