#pragma once

#include "storage/ACFigureNumber.h"

#include <QSize>
#include <QString>

class QDrag;
class QFont;
class QMimeData;
class QPixmap;
class QWidget;

// A ruleset figure on its way from a list into a routine: plain text holding
// the figure number, offered for moving only, shown as a grey strip with the
// number and the figure's text. The hit list of the ruleset viewer and every
// routine table offer it; routine tables accept it.
class ACFigureDrag
{
public:
    // The drag of one figure from the source widget, not started yet.
    static QDrag* create(QWidget* source, const QString& number, const QString& text,
                         const QSize& pictureSize);
    static QPixmap picture(const QSize& size, const QFont& font, const QString& number,
                           const QString& text);
    // The figure a drag carries; an empty number for data without plain text
    // or with text that is no figure number.
    static ACFigureNumber figure(const QMimeData* data);
};
