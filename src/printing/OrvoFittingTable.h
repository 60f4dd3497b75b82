#pragma once

#include "printing/OrvoTableDraw.h"

class QPainter;

// A table of the printed score sheets. The grids and fonts of the sheets are
// fixed, while names, figure texts and the labels of other languages or
// wider fonts vary: a text wider or higher than its cell is drawn at the
// smaller size that fits, so that it is neither cut off nor runs into its
// neighbours.
class ACSheetTable : public OrvoTableDraw
{
public:
    ACSheetTable(QPainter& painter, const QRectF& rect, const double* percents, int count,
                 const OrvoTableBorder& defaultBorder);
    ACSheetTable(QPainter& painter, const QRectF& rect, const OrvoTableBorder& defaultBorder);

    // As OrvoTableDraw::drawText, with the text fitted into the cell.
    void drawText(const QString& text, int flags, int columns, int rows,
                  const OrvoTableBorder& border, const QBrush& brush = QBrush(),
                  QRectF* out = nullptr);

private:
    QFont fittingFont(const QString& text, int flags, const QSizeF& cell) const;

    QPainter& painter;
};
