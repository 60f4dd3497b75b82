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

void OrvoFittingTable::wrapBelow(double points)
{
    wrapPoints = points;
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
    const QSizeF space = room(cell.size(), flags);
    const QFont oneLine = fittingFont(text, flags, space);
    if (oneLine.pointSizeF() < wrapPoints && text.trimmed().contains(QLatin1Char(' '))) {
        drawWrapped(text, flags, cell, space);
    } else {
        painter.setFont(oneLine);
        painter.drawText(cell, flags, text);
    }
    painter.setFont(font);
}

// The text broken between words within the room of the cell, which keeps
// clear of the rules on every line; a left-aligned text keeps its leading
// blank as an indent of every line.
void OrvoFittingTable::drawWrapped(const QString& text, int flags, const QRectF& cell,
                                   const QSizeF& space)
{
    const double lead =
        (flags & Qt::AlignLeft) ? painter.fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0;
    const QSizeF lines(space.width() - lead, space.height());
    const QRectF area(QPointF(cell.left() + ruleWidth + lead, cell.top() + ruleWidth / 2.0), lines);
    const int wrapped = flags | Qt::TextWordWrap;
    const QString words = text.trimmed();
    painter.setFont(fittingFont(words, wrapped, lines));
    painter.drawText(area, wrapped, words);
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
