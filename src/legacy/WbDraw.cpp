/*
 * Wraps a painter with the drawing steps of the legacy score sheet. It provides a thin and a thick
 * pen, millimetre conversion at the device's resolution, text that shrinks, clips or elides to fit
 * its cell, and number and label formatting. The pens are copied from the painter's pen at
 * construction, so setPagePen must run before a WbDraw is made for its width to count. Each text
 * sets its font and clip between save and restore, leaving the painter's own font unchanged.
 */
#include "legacy/WbDraw.h"

#include "printing/ACSheetPrint.h"
#include "storage/OrvoProps.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace {

const double mmPerInch = 25.4;

// A painter recording a picture keeps its pen: the picture is scaled later.
bool recordsPicture(QPainter& painter)
{
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture;
}

} // namespace

// Both pens start as the painter's pen, forced solid; when recording a picture they keep the same
// width.
WbDraw::WbDraw(QPainter& painter) : p(painter), thinPen(painter.pen()), thickPen(painter.pen())
{
    thinPen.setStyle(Qt::SolidLine);
    thickPen.setStyle(Qt::SolidLine);
    if (!recordsPicture(painter))
        thickPen.setWidth(2 * thinPen.width());
}

void WbDraw::setPagePen(QPainter& painter)
{
    if (recordsPicture(painter))
        return;
    // This is 0.2 mm in device pixels: 4 at 600 dpi, and 0 at 96 dpi, which is raised to 1.
    const int width = int(0.2 * painter.device()->logicalDpiX() / mmPerInch);
    painter.setPen(QPen(Qt::black, qMax(1, width), Qt::SolidLine));
}

int WbDraw::mm(double millimetres) const
{
    // Uses the vertical resolution; mmX uses the horizontal one, for widths.
    return int(millimetres * p.device()->logicalDpiY() / mmPerInch);
}

int WbDraw::mmX(double millimetres) const
{
    return int(millimetres * p.device()->logicalDpiX() / mmPerInch);
}

void WbDraw::thin()
{
    p.setPen(thinPen);
}

void WbDraw::thick()
{
    p.setPen(thickPen);
}

void WbDraw::line(int x1, int y1, int x2, int y2)
{
    p.drawLine(x1, y1, x2, y2);
}

void WbDraw::font(int points, bool bold)
{
    ACSheetPrint::setFont(p, points, bold);
}

// A text too large for its cell is drawn up to three points smaller, and
// clipped at the cell when it still does not fit.
void WbDraw::text(int left, int right, int top, int bottom, int flags, const QString& text)
{
    // Nothing is drawn for empty text or for a cell without width or height.
    if (text.isEmpty() || right <= left || bottom <= top)
        return;
    const QRect cell(left, top, right - left, bottom - top);
    drawClipped(cell, flags, text, usualShrink(cell, flags, text));
}

void WbDraw::fittedText(int left, int right, int top, int bottom, int flags, const QString& text,
                        int shortenable)
{
    if (text.isEmpty() || right <= left || bottom <= top)
        return;
    const QRect cell(left, top, right - left, bottom - top);
    QFont font = usualShrink(cell, flags, text);
    if (fits(font, cell, flags, text)) {
        drawClipped(cell, flags, text, font);
        return;
    }
    // Only the part from shortenable on must fit, down to smallestPoints; the part before it is
    // then elided into the room that part leaves.
    font = shrunk(font, cell, flags, text.mid(shortenable), smallestPoints);
    drawClipped(cell, flags, elided(font, text, shortenable, cell.width()), font);
}

QFont WbDraw::shrunk(QFont font, const QRect& cell, int flags, const QString& text,
                     int smallest) const
{
    // The fit is tested before each step down, so the smallest size itself is never tested. From
    // 10 with smallest 7, sizes 10, 9 and 8 are tried, and 7 is returned even if it does not fit.
    // A font without a point size reports -1 and comes back unchanged.
    for (int size = font.pointSize() - 1; size >= smallest && !fits(font, cell, flags, text);
         --size)
        font.setPointSize(size);
    return font;
}

QFont WbDraw::usualShrink(const QRect& cell, int flags, const QString& text) const
{
    const QFont font = p.font();
    return shrunk(font, cell, flags, text, qMax(1, font.pointSize() - maxShrink));
}

void WbDraw::drawClipped(const QRect& cell, int flags, const QString& text, const QFont& font)
{
    // The clip intersects any clip already set, and restore keeps font and clip from reaching
    // later texts.
    p.save();
    p.setFont(font);
    p.setClipRect(cell, Qt::IntersectClip);
    p.drawText(cell, flags, text);
    p.restore();
}

bool WbDraw::fits(const QFont& font, const QRect& cell, int flags, const QString& text) const
{
    // Measured with the device's metrics, so the fit holds at the printer's resolution, and with
    // the flags, so wrapped text counts by its height.
    const QRect needed = QFontMetrics(font, p.device()).boundingRect(cell, flags, text);
    return needed.width() <= cell.width() && needed.height() <= cell.height();
}

// Qt's middle ellipsis keeps the start of a name and its end, where the
// class of a competition usually stands.
QString WbDraw::elided(const QFont& font, const QString& text, int shortenable, int width) const
{
    const QFontMetrics metrics(font, p.device());
    const QString rest = text.mid(shortenable);
    return metrics.elidedText(text.left(shortenable), Qt::ElideMiddle,
                              width - metrics.horizontalAdvance(rest)) +
           rest;
}

bool WbDraw::fits(const QString& text, int width) const
{
    return this->width(text) <= width;
}

int WbDraw::width(const QString& text) const
{
    return QFontMetrics(p.font(), p.device()).horizontalAdvance(text);
}

QString WbDraw::fixed(double value, int decimals)
{
    // 12.5 with two decimals gives "12.50", and then the configured decimal separator replaces the
    // point.
    return QString::number(value, 'f', decimals)
        .replace(QLatin1Char('.'), QLatin1Char(OrvoProps::getDezimalTrenner()));
}

QString WbDraw::label(formularEnum_t index)
{
    return WertungsbogenLabels::text(index);
}

QString WbDraw::blankLabel(formularEnum_t index)
{
    // The leading blank sets a left-aligned text off the column rule.
    return QLatin1Char(' ') + label(index);
}
