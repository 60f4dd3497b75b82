#include "printing/OrvoFittingTable.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// Below this a text is no longer legible; it is cut off instead.
const double smallestPoints = 4;
} // namespace

OrvoFittingTable::OrvoFittingTable(QPainter& painter, const QRectF& rect, const double* percents,
                                   int count, const OrvoTableBorder& defaultBorder)
    : OrvoTableDraw(painter, rect, percents, count, defaultBorder), painter(painter)
{
}

OrvoFittingTable::OrvoFittingTable(QPainter& painter, const QRectF& rect,
                                   const OrvoTableBorder& defaultBorder)
    : OrvoTableDraw(painter, rect, defaultBorder), painter(painter)
{
}

void OrvoFittingTable::keepClearOfRules(int lineWidth)
{
    ruleWidth = lineWidth;
}

void OrvoFittingTable::drawText(const QString& text, int flags, int columns, int rows,
                                const OrvoTableBorder& border, const QBrush& brush, QRectF* out)
{
    QRectF cell;
    OrvoTableDraw::drawText(QString(), flags, columns, rows, border, brush, &cell);
    if (cell.isNull())
        return;
    if (out)
        *out = cell;
    if (text.isEmpty())
        return;
    const QFont font = painter.font();
    painter.setFont(fittingFont(text, flags, room(cell.size(), flags)));
    painter.drawText(cell, flags, text);
    painter.setFont(font);
}

QSizeF OrvoFittingTable::room(const QSizeF& cell, int flags) const
{
    if (ruleWidth <= 0)
        return cell;
    double clearance = 2 * ruleWidth;
    if (flags & Qt::AlignLeft)
        clearance += painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    return QSizeF(cell.width() - clearance, cell.height() - ruleWidth);
}

QFont OrvoFittingTable::fittingFont(const QString& text, int flags, const QSizeF& room) const
{
    QFont font = painter.font();
    const QRectF area(QPointF(0, 0), room);
    auto fits = [&] {
        const QSizeF needed =
            QFontMetricsF(font, painter.device()).boundingRect(area, flags, text).size();
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // Text widths do not shrink exactly in proportion to the size: step down.
    while (!fits() && font.pointSizeF() > smallestPoints)
        font.setPointSizeF(qMax(smallestPoints, font.pointSizeF() - 0.25));
    return font;
}
