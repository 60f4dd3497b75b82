#include "editors/ListingRows.h"

#include "storage/OrvoMessageBox.h"

#include <QHeaderView>
#include <QTreeWidget>

void ListingRows::arrangeColumns(QTreeWidget* tree, int stretchColumn)
{
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    if (stretchColumn >= 0)
        header->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
}

void ListingRows::reportRefusedDelete(QWidget* listing, const QString& reason)
{
    OrvoMessageBox::ask(listing, QMessageBox::Warning, listing->windowTitle(),
                        tr("Löschen nicht möglich:<br>%1").arg(reason));
}
