/*
 * Prints page-oriented output either onto a caller's painter or onto a printer. print(QPainter&)
 * asks newPage for the first page's drawing rectangle, lets printContents draw into it and then
 * has endPrint forget the painters and delete any printer of its own. newPage chooses by the
 * painter's device: a printer is adopted and moved on by a sheet, any other device gets fixed
 * millimetre margins and a cut line, and a painter without a device gets a printer from the print
 * dialog. pagePainter is the painter printContents draws with; activePainter is the one pages are
 * begun on.
 */
#include "printing/OrvoPrint.h"

#include <QDebug>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

constexpr double pointsPerInch = 72.0;
constexpr double mmPerInch = 25.4;
// The smallest margin viewPortF keeps on every side, about 6.35 mm.
constexpr double minMarginInches = 0.25;

// Margins (in mm) kept free on devices that are not printers: the wider one
// goes to the bottom of a portrait page and to the binding side of a landscape one.
struct DeviceMargins
{
    int left;
    int top;
    int right;
    int bottom;
};
constexpr DeviceMargins portraitMargins{9, 9, 9, 14};
constexpr DeviceMargins landscapeMargins{14, 9, 9, 9};
constexpr int cutLineDistanceMm = 14;
constexpr int cutLineOverhangMm = 9;

// Truncates: 9 mm at 96 dpi (3.78 dots per mm) is 34.02 and becomes 34 pixels.
int toPixels(double mm, double dotsPerMm)
{
    return static_cast<int>(mm * dotsPerMm);
}

double dotsPerMmX(const QPaintDevice& device)
{
    return device.logicalDpiX() / mmPerInch;
}

double dotsPerMmY(const QPaintDevice& device)
{
    return device.logicalDpiY() / mmPerInch;
}

} // namespace

OrvoPrint::OrvoPrint() : QObject(nullptr) {}

OrvoPrint::~OrvoPrint() = default;

void OrvoPrint::print(QPainter& painter, int& page)
{
    activePainter = &painter;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    QRect rect;
    // When no page could be begun (no painter device and the dialog cancelled) nothing is drawn,
    // but endPrint still runs so that a printer of our own is released.
    if (newPage(page, rect))
        printContents(rect);
    endPrint();
}

void OrvoPrint::print(QPrinter& targetPrinter, int& page)
{
    QPainter painter(&targetPrinter);
    // The earlier drawing painter is put back afterwards, so a call made inside another printout
    // leaves that printout's painter in place.
    QPainter* previous = pagePainter;
    pagePainter = &painter;
    nextSheet(targetPrinter, page);
    printContents(viewPort(targetPrinter));
    painter.end();
    pagePainter = previous;
}

void OrvoPrint::printContents(QRect rect)
{
    if (pagePainter)
        pagePainter->drawRect(rect);
}

bool OrvoPrint::startPage(QPainter& painter, int& page, QRect& rect)
{
    // A painter already active for this run is kept, so a later startPage with another painter
    // still goes on with the first one's device.
    if (!activePainter)
        activePainter = &painter;
    return newPage(page, rect);
}

bool OrvoPrint::newPage(int& page, QRect& rect)
{
    QPaintDevice* device = activePainter ? activePainter->device() : nullptr;
    QPaintEngine* engine = activePainter ? activePainter->paintEngine() : nullptr;
    qDebug("OrvoPrint::newPage( page=%d device=%p PaintEngine=%p type=%d)", page,
           static_cast<void*>(device), static_cast<void*>(engine), engine ? engine->type() : -1);
    pagePainter = activePainter;
    if (!activePainter) {
        // Without a painter the page is still counted, so the numbers of later pages stay the
        // same; the caller gets false and draws nothing.
        ++page;
        return false;
    }
    if (device && device->devType() == QInternal::Printer) {
        // The printer made for an earlier page stays ours to finish and delete.
        setPrinter(static_cast<QPrinter*>(device));
    } else if (device) {
        // A printer of our own left from an earlier page is deleted, as this page goes to another
        // device.
        setPrinter(nullptr);
        rect = marginRect(*device);
        drawPageEnd(rect, *device);
        ++page;
        return true;
    } else if (!createOwnPrinter(rect, page)) {
        ++page;
        return false;
    }
    // For a newly created printer page was reset to 0, so nextSheet counts this as page 1 without
    // asking the printer for a new sheet.
    nextSheet(*printer, page);
    rect = viewPort(*printer);
    return true;
}

bool OrvoPrint::nextSheet(QPrinter& printer, int& page)
{
    // Page 0 becomes 1 with no new sheet, as the sheet begun with the painter is used; page 1
    // becomes 2 and the printer starts another sheet.
    const bool firstPage = page <= 0;
    ++page;
    return firstPage || printer.newPage();
}

QRect OrvoPrint::marginRect(const QPaintDevice& device) const
{
    const double dx = dotsPerMmX(device);
    const double dy = dotsPerMmY(device);
    const int width = device.width();
    const int height = device.height();
    // Only a device higher than wide counts as portrait; a square one gets the landscape margins.
    const DeviceMargins& m = width < height ? portraitMargins : landscapeMargins;
    // Sums are converted as a whole: at 96 dpi portrait margins give left 34, top 34, width less
    // 68 (18 mm) and height less 86 (23 mm).
    const QRect rect(toPixels(m.left, dx), toPixels(m.top, dy),
                     width - toPixels(m.left + m.right, dx),
                     height - toPixels(m.top + m.bottom, dy));
    qDebug("VIEWPORT: margin= %d / %d   size=%d / %d dpmi: %f / %f", rect.left(), rect.top(),
           rect.width(), rect.height(), dx, dy);
    return rect;
}

// A dash-dot line below the page marks where a sheet cut from an image ends.
void OrvoPrint::drawPageEnd(const QRect& rect, const QPaintDevice& device)
{
    // The cut line lies 14 mm below the drawing rectangle and runs from the device's left edge to
    // 9 mm past the rectangle's right side.
    const int y = rect.bottom() + toPixels(cutLineDistanceMm, dotsPerMmY(device));
    const int right = rect.right() + toPixels(cutLineOverhangMm, dotsPerMmX(device));
    QPen pen = activePainter->pen();
    // Three times the current pen and at least three pixels wide, so the cut line stands out from
    // the page's own rules.
    pen.setWidth(std::max(3, pen.width() * 3));
    pen.setStyle(Qt::DashDotLine);
    activePainter->setPen(pen);
    activePainter->drawLine(0, y, right, y);
    pen.setWidth(pen.width() / 3);
    pen.setStyle(Qt::SolidLine);
    activePainter->setPen(pen);
}

bool OrvoPrint::createOwnPrinter(const QRect& rect, int& page)
{
    qDebug("creating PDF- device");
    // A printer of our own from before is ended and deleted before the new one takes its place.
    releaseOwnPrinter();
    ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer = ownPrinter.get();
    QPrintDialog dialog(printer);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        // A rectangle higher than wide prints portrait, any other landscape.
        printer->setPageOrientation(rect.width() < rect.height() ? QPageLayout::Portrait
                                                                 : QPageLayout::Landscape);
        // The run starts over on the new printer, so its first page uses the sheet the painter
        // begins.
        page = 0;
    }
    // On cancel, or when the painter cannot begin on the printer, setPrinter(nullptr) deletes the
    // printer just made.
    if (!accepted || !activePainter->begin(printer)) {
        qDebug("unable to setup the printer");
        setPrinter(nullptr);
        return false;
    }
    return true;
}

void OrvoPrint::endPrint()
{
    releaseOwnPrinter();
    activePainter = nullptr;
    pagePainter = nullptr;
}

void OrvoPrint::releaseOwnPrinter()
{
    if (!ownPrinter)
        return;
    // The painter has to stop drawing on the printer before that printer is deleted; ending it
    // also finishes that printer's output.
    if (activePainter && activePainter->isActive() && activePainter->device() == ownPrinter.get())
        activePainter->end();
    // Cleared so that printer does not keep pointing at the deleted object.
    if (printer == ownPrinter.get())
        printer = nullptr;
    ownPrinter.reset();
}

// A printer of our own that the painter no longer draws on is given up.
void OrvoPrint::setPrinter(QPrinter* current)
{
    if (current != ownPrinter.get())
        ownPrinter.reset();
    printer = current;
}

QRect OrvoPrint::viewPort(QPrinter& printer)
{
    return printableRect(printer, 5.0);
}

QRect OrvoPrint::printableRect(QPrinter& printer, double minMarginMm)
{
    // 5 mm become about 14.17 points.
    const double minMargin = minMarginMm / mmPerInch * pointsPerInch;
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    const double left = paint.left();
    const double top = paint.top();
    // The printer's own right and bottom margins are what the full page leaves beyond the paint
    // rectangle.
    const double right = full.width() - (left + paint.width());
    const double bottom = full.height() - (top + paint.height());
    const double minLeft = std::max(minMargin, left);
    const double minTop = std::max(minMargin, top);
    const double minRight = std::max(minMargin, right);
    const double minBottom = std::max(minMargin, bottom);
    // One resolution, the horizontal one, converts both directions.
    const double resolution = printer.logicalDpiX();
    auto pixels = [resolution](double points) {
        return static_cast<int>(points / pointsPerInch * resolution);
    };
    // Painter coordinates on the printer start at the paint rectangle, so the origin is only the
    // extra margin: a printer left margin of 6 pt against a 14.17 pt minimum gives x = 8.17 pt,
    // 136 pixels at 1200 dpi.
    return QRect(pixels(minLeft - left), pixels(minTop - top),
                 pixels(full.width() - minLeft - minRight),
                 pixels(full.height() - minTop - minBottom));
}

QRectF OrvoPrint::viewPortF(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QRectF paint = layout.paintRect(QPageLayout::Inch);
    QSizeF page = layout.pageSize().size(QPageSize::Inch);
    // The page size is given upright; for a landscape paint rectangle it is turned so that right
    // and bottom margins are measured against the matching sides.
    if (paint.width() > paint.height() && page.height() > page.width())
        page.transpose();
    const double right = page.width() - (paint.left() + paint.width());
    const double bottom = page.height() - (paint.top() + paint.height());
    const int resolution = printer.logicalDpiX();
    const QRect paintPixels = layout.paintRectPixels(resolution);
    // Each value is how far a printer margin falls short of 0.25 inch: a left margin of 0.17 inch
    // gives 0.08 inch, 24 pixels at 300 dpi.
    const double dLeft = std::max(0.0, minMarginInches - paint.left());
    const double dRight = std::max(0.0, minMarginInches - right);
    const double dTop = std::max(0.0, minMarginInches - paint.top());
    const double dBottom = std::max(0.0, minMarginInches - bottom);
    const QRectF result(dLeft * resolution, dTop * resolution,
                        paintPixels.width() - (dLeft + dRight) * resolution,
                        paintPixels.height() - (dTop + dBottom) * resolution);
    qDebug() << "printPreview" << result << paint << QRectF(QPointF(0, 0), page);
    return result;
}
