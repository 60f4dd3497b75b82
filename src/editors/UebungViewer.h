#pragma once

#include "storage/ACFigure.h"

#include <QList>
#include <QTreeWidget>

class QDrag;

// The hit list of a ruleset search: figure number, text and points, one row
// per figure. A figure is dragged out of it with the left button (as plain
// text holding its number), and pressing a row reports the figure.
class UebungViewer : public QTreeWidget
{
    Q_OBJECT

public:
    UebungViewer(QWidget* parent, bool sortable);

    void adjustSize();
    QSize sizeHint() const override;

public slots:
    void ListChanged(const QList<ACFigure>& figures);
    void uebungClicked(QTreeWidgetItem* item, int column);

signals:
    void uebungSelected(QString number);

protected:
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    // Runs the drag to its end; a test replaces it to look at the drag.
    virtual void execDrag(QDrag* drag);
};
