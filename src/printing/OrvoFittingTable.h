#pragma once

#include "printing/OrvoTableDraw.h"

#include <QFont>

class QPainter;

// A table of the printed forms. Their grids and fonts are fixed, while names,
// figure texts and the labels of other languages or wider fonts vary: a text
// wider or higher than its cell is drawn at the smaller size that fits, so
// that it is neither cut off nor runs into its neighbours.
class OrvoFittingTable : public OrvoTableDraw
{
public:
    OrvoFittingTable(QPainter& painter, const QRectF& rect, const double* percents, int count,
                     const OrvoTableBorder& defaultBorder);
    OrvoFittingTable(QPainter& painter, const QRectF& rect, const OrvoTableBorder& defaultBorder);

    // Texts keep clear of rules of this width around their cells; a
    // left-aligned text, which starts with a blank, keeps one at its end too,
    // and so does a right-aligned one that does not end with a blank.
    // Without it (0) a text may fill its cell.
    void keepClearOfRules(int lineWidth);
    // A text that would have to go below this size on one line is set on
    // two at the larger size that fits, broken between words. Without it
    // (0) texts stay on one line.
    void wrapBelow(double points);

    // As OrvoTableDraw::drawText, with the text fitted into the cell.
    void drawText(const QString& text, int flags, int columns, int rows,
                  const OrvoTableBorder& border, const QBrush& brush = QBrush(),
                  QRectF* out = nullptr);

private:
    QRectF textArea(const QRectF& cell, const QString& text, int flags) const;
    double blankWidth() const;
    QFont fittingFont(const QString& text, int flags, const QSizeF& room) const;
    void drawWrapped(const QString& text, int flags, const QRectF& area);

    QPainter& painter;
    int ruleWidth = 0;
    double wrapPoints = 0;
};
