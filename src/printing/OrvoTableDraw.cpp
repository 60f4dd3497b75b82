/*
 * Draws a table straight onto a painter, keeping only a cursor: setColumns turns percentages into
 * widths, newRow moves the cursor down by the last row's height, and each drawText takes the next
 * columns of the current row and fills, writes and rules that cell at once.
 */
#include "printing/OrvoTableDraw.h"

#include <QLineF>
#include <QPainter>

namespace {

QVector<double> toVector(const double* values, int count)
{
    QVector<double> result;
    for (int i = 0; i < count; ++i)
        result.append(values[i]);
    return result;
}

// Border lines end on whole device pixels, so that neighbouring cells meet.
QLineF truncated(double x1, double y1, double x2, double y2)
{
    return QLineF(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                  static_cast<int>(y2));
}

} // namespace

OrvoTableDraw::OrvoTableDraw(QPainter& painter, const QRectF& rect, QVector<double> percents,
                             const OrvoTableBorder& defaultBorder)
    : OrvoTableDraw(painter, rect, defaultBorder)
{
    setColumns(percents);
}

OrvoTableDraw::OrvoTableDraw(QPainter& painter, const QRectF& rect, const double* percents,
                             int count, const OrvoTableBorder& defaultBorder)
    : OrvoTableDraw(painter, rect, toVector(percents, count), defaultBorder)
{
}

OrvoTableDraw::OrvoTableDraw(QPainter& painter, const QRectF& rect,
                             const OrvoTableBorder& defaultBorder)
    : painter(&painter), tableRect(rect), cursorX(rect.left()), rowTop(rect.top()),
      defaultBorder(defaultBorder)
{
}

void OrvoTableDraw::setColumns(QVector<double> percents)
{
    columnWidths.clear();
    for (double percent : percents)
        columnWidths.append(tableRect.width() * percent / 100.0);
}

void OrvoTableDraw::setColumns(const double* percents, int count)
{
    setColumns(toVector(percents, count));
}

void OrvoTableDraw::newRow(double height)
{
    cursorX = tableRect.left();
    columnIndex = 0;
    // The first newRow adds a height of 0, so the first row starts at the table's top.
    rowTop += rowHeight;
    rowHeight = height;
}

void OrvoTableDraw::drawText(const QString& text, int flags, int columns, int rows,
                             const OrvoTableBorder& border, const QBrush& brush, QRectF* out)
{
    const double width = takeColumns(columns);
    // A cell spanning rows reaches down rows times the current row height, but never past the
    // table's bottom.
    double height = rows * rowHeight;
    if (rowTop + height > tableRect.bottom())
        height = tableRect.bottom() - rowTop;
    const QRectF cell(cursorX, rowTop, width, height);
    // The cursor moves on even when the cell is too small to draw, so later cells keep their
    // columns.
    cursorX += width;
    if (width < 1 || height < 1)
        return;
    if (brush.style() != Qt::NoBrush)
        painter->fillRect(cell, brush);
    painter->drawText(cell, flags, text);
    if (out)
        *out = cell;
    // A default record takes the table's default border; if that is a default record too,
    // drawBorder draws no rule.
    drawBorder(cell, border.isDefault() ? defaultBorder : border);
}

double OrvoTableDraw::takeColumns(int columns)
{
    double width = 0;
    // Stops at the last column: asking for three columns where two remain gives the width of those
    // two.
    for (int i = 0; i < columns && columnIndex < columnWidths.size(); ++i)
        width += columnWidths.at(columnIndex++);
    return width;
}

void OrvoTableDraw::drawBorder(const QRectF& cell, const OrvoTableBorder& border)
{
    if (border.isDefault())
        return;
    const QPen saved = painter->pen();
    QPen pen = saved;
    const double x = cell.left();
    const double top = cell.top();
    const double right = x + cell.width();
    const double bottom = top + cell.height();
    const struct
    {
        int width;
        QLineF line;
    } sides[] = {{border.left, truncated(x, top, x, bottom)},
                 {border.top, truncated(x, top, right, top)},
                 {border.right, truncated(right, top, right, bottom)},
                 {border.bottom, truncated(x, bottom, right, bottom)}};
    for (const auto& side : sides) {
        // A width of 0 leaves that side open.
        if (side.width <= 0)
            continue;
        pen.setWidth(side.width);
        painter->setPen(pen);
        painter->drawLine(side.line);
    }
    // The caller's pen comes back unchanged.
    painter->setPen(saved);
}
