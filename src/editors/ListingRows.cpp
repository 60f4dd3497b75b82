#include "editors/ListingRows.h"

#include "storage/OrvoMessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

QTreeWidgetItem* ListingRows::create(QTreeWidget* tree, int id, const QStringList& texts,
                                     const QList<int>& centred, QTreeWidgetItem* parent)
{
    auto* row = new QTreeWidgetItem(rowType);
    for (int column = 0; column < texts.size(); ++column)
        row->setText(column, texts.at(column));
    for (int column : centred)
        row->setTextAlignment(column, Qt::AlignCenter);
    row->setData(0, Qt::UserRole, id);
    row->setCheckState(0, Qt::Unchecked);
    if (parent)
        parent->addChild(row);
    else
        tree->addTopLevelItem(row);
    return row;
}

void ListingRows::applyStrut(QTreeWidgetItem* row, int minHeight)
{
    const QSize strut = QApplication::globalStrut();
    if (strut.height() > minHeight && row->treeWidget())
        row->setSizeHint(row->treeWidget()->columnCount() - 1, strut);
}

void ListingRows::replace(QTreeWidgetItem* oldRow, QTreeWidgetItem* freshRow)
{
    if (!oldRow)
        return;
    if (freshRow && oldRow->data(0, Qt::CheckStateRole).isValid())
        freshRow->setCheckState(0, oldRow->checkState(0));
    delete oldRow;
}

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
                        tr("Löschen nicht möglich:\n") + reason);
}
