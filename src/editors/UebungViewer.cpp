/*
 * Shows figures as a read-only list of number, text and points, and resizes the columns to their
 * contents whenever the rows or the font change. Pressing a row emits that figure's number. Moving
 * the mouse with only the left button held starts a drag of the current row, built from its number
 * and text and sized to the first two columns.
 */
#include "editors/UebungViewer.h"

#include "editors/ACFigureDrag.h"
#include "registration/WertungsbogenLabels.h"

#include <QDrag>
#include <QHeaderView>
#include <QMouseEvent>

UebungViewer::UebungViewer(QWidget* parent, bool sortable) : QTreeWidget(parent)
{
    setColumnCount(3);
    // The line break in the number label is removed so that the header stays on a single line.
    setHeaderLabels({WertungsbogenLabels::text(WB_UEBUNGS_NR).remove(QLatin1Char('\n')),
                     WertungsbogenLabels::text(WB_UEBUNGSTEXT),
                     WertungsbogenLabels::text(WB_PUNKTE)});
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(sortable);
    sortByColumn(0, Qt::AscendingOrder);
    setFrameShape(QFrame::NoFrame);
    header()->setStretchLastSection(false);
    // Only the text column stretches; the number and points columns keep the widths adjustSize
    // gives them.
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    adjustSize();
    connect(this, &QTreeWidget::itemPressed, this, &UebungViewer::uebungClicked);
}

void UebungViewer::adjustSize()
{
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

QSize UebungViewer::sizeHint() const
{
    return QAbstractScrollArea::sizeHint();
}

void UebungViewer::ListChanged(const QList<ACFigure>& figures)
{
    clear();
    for (const ACFigure& figure : figures) {
        addTopLevelItem(new QTreeWidgetItem(
            {figure.number.toString(), figure.text, QString::asprintf("%5.2f", figure.points)}));
    }
    adjustSize();
    updateGeometry();
}

void UebungViewer::uebungClicked(QTreeWidgetItem* item, int)
{
    if (item)
        emit uebungSelected(item->text(0));
}

bool UebungViewer::event(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        adjustSize();
    return QTreeWidget::event(e);
}

void UebungViewer::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidgetItem* item = currentItem();
    // Only the left button held alone starts a drag; left and right held together, for example,
    // start none.
    if (!item || e->buttons() != Qt::LeftButton)
        return;
    // The drag is as wide as the number and text columns together and as high as the row.
    const QSize size(columnWidth(0) + columnWidth(1), visualItemRect(item).height());
    QDrag* drag = ACFigureDrag::create(this, item->text(0), item->text(1), size);
    execDrag(drag);
}

void UebungViewer::execDrag(QDrag* drag)
{
    drag->exec(Qt::MoveAction);
}
