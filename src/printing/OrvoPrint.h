#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>

#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;

// Base of the page-oriented printouts. Several printouts drawn with one painter
// share the caller's page counter, so that only the very first page of a print
// run continues on the current sheet.
class OrvoPrint : public QObject
{
public:
    OrvoPrint();
    ~OrvoPrint() override;

    virtual void print(QPainter& painter, int& page);
    virtual void print(QPrinter& printer, int& page);
    virtual void printContents(QRect rect);

    bool newPage(int& page, QRect& rect);
    bool startPage(QPainter& painter, int& page, QRect& rect);
    // Ends the painter on a printer of this printout's own, deletes that
    // printer and forgets the painters: the caller's painter may be gone by
    // the time this printout is.
    void endPrint();

    // Counts the next page of a print run on the printer and begins a new
    // sheet for it unless it is the run's first page; false when the printer
    // refused the new sheet.
    static bool nextSheet(QPrinter& printer, int& page);

    // Printable area of the printer with every margin at least 5 mm, in
    // device pixels relative to the printer's paint rectangle.
    static QRect viewPort(QPrinter& printer);
    // The same with margins of at least the given millimetres.
    static QRect printableRect(QPrinter& printer, double minMarginMm);
    // Printable area with every margin at least 0.25 inch, in device pixels.
    static QRectF viewPortF(QPrinter& printer);

protected:
    QPainter* pagePainter = nullptr;
    QPainter* activePainter = nullptr;
    // The printer the current page is drawn on (not owned: it may be the
    // caller's or ownPrinter).
    QPrinter* printer = nullptr;

private:
    // A printer asked for when the painter had no device; kept over the
    // pages of one print run.
    std::unique_ptr<QPrinter> ownPrinter;

    QRect marginRect(const QPaintDevice& device) const;
    void drawPageEnd(const QRect& rect, const QPaintDevice& device);
    bool createOwnPrinter(const QRect& rect, int& page);
    void releaseOwnPrinter();
    void setPrinter(QPrinter* current);
};
