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
    const QRectF area = textArea(cell, text, flags);
    const QFont oneLine = fittingFont(text, flags, area.size());
    if (oneLine.pointSizeF() < wrapPoints && text.trimmed().contains(QLatin1Char(' '))) {
        drawWrapped(text, flags, area);
    } else {
        painter.setFont(oneLine);
        painter.drawText(area, flags, text);
    }
    painter.setFont(font);
}

// The text broken between words; a left-aligned text keeps its leading
// blank as an indent of every line.
void OrvoFittingTable::drawWrapped(const QString& text, int flags, const QRectF& area)
{
    const double lead = (flags & Qt::AlignLeft) ? blankWidth() : 0;
    const QRectF lines = area.adjusted(lead, 0, 0, 0);
    const int wrapped = flags | Qt::TextWordWrap;
    const QString words = text.trimmed();
    painter.setFont(fittingFont(words, wrapped, lines.size()));
    painter.drawText(lines, wrapped, words);
}

// The part of the cell a text may fill: clear of the rules by their width,
// and at its end by a blank, as a left-aligned text starts with one.
QRectF OrvoFittingTable::textArea(const QRectF& cell, const QString& text, int flags) const
{
    if (ruleWidth <= 0)
        return cell;
    double endClearance = ruleWidth;
    const bool openEnd =
        (flags & Qt::AlignLeft) || ((flags & Qt::AlignRight) && !text.endsWith(QLatin1Char(' ')));
    if (openEnd)
        endClearance += blankWidth();
    return cell.adjusted(ruleWidth, ruleWidth / 2.0, -endClearance, -ruleWidth / 2.0);
}

double OrvoFittingTable::blankWidth() const
{
    return painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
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
