/*
 * Walks a QTextDocument in reading order, from the root frame through frames, tables, cells,
 * blocks and fragments, and calls an overridable hook for each element and image. write() sets the
 * current document, and state shared during a walk (the current table format and the range of the
 * image being handled) lives in members that subclasses read. It also turns a page size of unknown
 * unit into a standard paper size or a scaled custom one by guessing the unit from the short side.
 */
#include "printing/OrvoDocWriter.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

const QString OrvoDocWriter::LF = QString::fromUtf8("\xE2\x80\xA8");
const QString OrvoDocWriter::OBJECT = QString::fromUtf8("\xEF\xBF\xBC");
const QString OrvoDocWriter::NBSP = QString::fromUtf8("\xC2\xA0");

namespace {

// Candidate standard sizes in the order paperId and firstLarger try them.
const QPageSize::PageSizeId standardSizes[] = {QPageSize::A5,     QPageSize::B5,    QPageSize::A4,
                                               QPageSize::Letter, QPageSize::Legal, QPageSize::B4,
                                               QPageSize::A3,     QPageSize::B3};

// How close a page must come to a standard size, per unit: about 10 mm.
struct UnitTolerance
{
    QPageSize::Unit unit;
    double tolerance;
};
// 29 pt, 10 mm and 0.39 in are each about 10 mm, so a page within that distance counts as the
// standard size.
const UnitTolerance guessableUnits[] = {
    {QPageSize::Point, 29.0}, {QPageSize::Millimeter, 10.0}, {QPageSize::Inch, 0.39}};

// Points are also the answer for any unit not listed.
double inchesPerUnit(QPageSize::Unit unit)
{
    switch (unit) {
    case QPageSize::Millimeter:
        return 1.0 / 25.4;
    case QPageSize::Inch:
        return 1.0;
    case QPageSize::Pica:
        return 12.0 / 72.0;
    case QPageSize::Didot:
        return 1.065826771 / 72.0;
    case QPageSize::Cicero:
        return 12.789921252 / 72.0;
    case QPageSize::Point:
        break;
    }
    return 1.0 / 72.0;
}

// Short side first, so portrait and landscape pages compare alike with the portrait standard
// sizes.
QSizeF sortedSides(const QSizeF& size)
{
    return QSizeF(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
}

// The unit in which the short side lies between the short sides of A5 and B3.
const UnitTolerance* guessUnit(const QSizeF& size)
{
    if (!size.isValid() || size.isEmpty())
        return nullptr;
    const double shortSide = sortedSides(size).width();
    // Points are tried first, so a short side that lies in range for more than one unit is taken
    // as points.
    for (const UnitTolerance& candidate : guessableUnits) {
        const double smallest = QPageSize(QPageSize::A5).size(candidate.unit).width();
        const double largest = QPageSize(QPageSize::B3).size(candidate.unit).width();
        if (shortSide >= smallest && shortSide <= largest)
            return &candidate;
    }
    return nullptr;
}

bool fitsWithin(const QSizeF& page, const QSizeF& sides, double tolerance)
{
    return std::abs(page.width() - sides.width()) <= tolerance &&
           std::abs(page.height() - sides.height()) <= tolerance;
}

// The sizes are tried from small to large, so the first that holds the page
// is the nearest larger one.
QPageSize::PageSizeId firstLarger(const QSizeF& sides, QPageSize::Unit unit)
{
    for (QPageSize::PageSizeId id : standardSizes) {
        const QSizeF page = QPageSize(id).size(unit);
        if (page.width() >= sides.width() && page.height() >= sides.height())
            return id;
    }
    return QPageSize::Custom;
}

} // namespace

// Hooks may rely on document only during this call; it is null again before write returns.
bool OrvoDocWriter::write(const QString& documentName, const QTextDocument* doc)
{
    if (!doc)
        return false;
    qDebug() << "document size:" << doc->pageSize();
    document = doc;
    formats = doc->allFormats();
    // Clears the format of any earlier table so isHeaderRow has no header rows to report outside a
    // table.
    tableFormat.setObjectType(0);
    name = documentName;
    // A false start skips the whole walk and processDocEnd.
    bool ok = processDocStart();
    if (ok) {
        processTextFrame(doc->rootFrame());
        ok = processDocEnd();
    }
    if (!ok)
        qWarning("creating the document failed");
    document = nullptr;
    return ok;
}

void OrvoDocWriter::processTextFrame(QTextFrame* frame)
{
    // A table is also a frame, so it takes the table path and never reaches processFrameStart
    // directly.
    if (QTextTable* table = qobject_cast<QTextTable*>(frame)) {
        processTextTable(table);
        return;
    }
    processFrameStart(frame);
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            processTextFrame(child);
            QTextImageFormat image = child->format().toImageFormat();
            if (image.isImageFormat()) {
                // A floating image is a frame of its own; it is reported as one character at the
                // frame's first position after the frame itself has been walked.
                imagePosition = child->firstPosition();
                imageLength = 1;
                processImage(image);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const auto policy = block.blockFormat().pageBreakPolicy();
        // A block can carry a break before it, after it, or both; the breaks surround the block's
        // processing.
        if (policy == QTextFormat::PageBreak_AlwaysBefore)
            processPageBreak();
        processTextBlock(block);
        if (policy == QTextFormat::PageBreak_AlwaysAfter)
            processPageBreak();
    }
}

void OrvoDocWriter::processTextTable(QTextTable* table)
{
    tableFormat = table->format();
    processTableStart(table);
    for (int row = 0; row < table->rows(); ++row) {
        processRowStart(table, row);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(row, column);
            // cellAt returns the spanning cell for every grid position it covers, so only its own
            // top-left position is a real cell and the rest are covered.
            if (cell.row() == row && cell.column() == column)
                processTableCell(cell, isHeaderRow(row));
            else
                processCoveredCell(cell, isHeaderRow(row));
        }
        processRowEnd(table, row);
    }
    processTableEnd();
    tableFormat.setObjectType(0);
}

void OrvoDocWriter::processTableCell(QTextTableCell& cell, bool header)
{
    if (!cell.isValid())
        return;
    processCellStart(cell, header);
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            processTextFrame(child);
        else
            processTextBlock(it.currentBlock());
    }
    processCellEnd(header);
}

void OrvoDocWriter::processTextBlock(QTextBlock block)
{
    // A block with no fragments gets no start or end call at all.
    if (block.begin().atEnd())
        return;
    processBlockStart(block);
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.length() == 0)
            continue;
        QTextImageFormat image = fragment.charFormat().toImageFormat();
        if (image.isImageFormat()) {
            imagePosition = fragment.position();
            imageLength = fragment.length();
            processImage(image);
        } else {
            QTextBlock::iterator next = it;
            ++next;
            // The fragment is told whether it is the last one of its block.
            processTextFragment(fragment, next.atEnd());
        }
    }
    processBlockEnd(block);
}

void OrvoDocWriter::processRowStart(QTextTable*, int row)
{
    processRowOpen(isHeaderRow(row));
}

void OrvoDocWriter::processRowEnd(QTextTable*, int row)
{
    processRowClose(isHeaderRow(row));
}

bool OrvoDocWriter::isHeaderRow(int row) const
{
    // Header rows are the first headerRowCount rows of the table format being walked.
    return row < tableFormat.headerRowCount();
}

QString OrvoDocWriter::getHref(const QTextCharFormat& format) const
{
    QString href = format.anchorHref();
    if (!document || !document->baseUrl().isLocalFile())
        return href;
    const QString path = document->baseUrl().toLocalFile();
    // A link into the same local file keeps only its anchor; for example, base "/a/b.html" and
    // href "/a/b.html#x" give "#x".
    if (href.startsWith(path + "#"))
        href.remove(0, path.size());
    return href;
}

QSizeF OrvoDocWriter::defaultPage()
{
    // A4 in points, 595×842, less 60 on each side: 535×782.
    return QPageSize(QPageSize::A4).size(QPageSize::Point) - QSizeF(60, 60);
}

QPageSize::PageSizeId OrvoDocWriter::paperId(const QSizeF& size)
{
    QSizeF page = size;
    // A size whose unit cannot be guessed is replaced by the default page.
    const UnitTolerance* guess = guessUnit(page);
    if (!guess) {
        page = defaultPage();
        guess = guessUnit(page);
    }
    const QSizeF sides = sortedSides(page);
    // For the default 535×782 pt no standard size lies within 29 pt, so firstLarger picks A4, the
    // first one that holds it.
    for (QPageSize::PageSizeId id : standardSizes) {
        if (fitsWithin(QPageSize(id).size(guess->unit), sides, guess->tolerance))
            return id;
    }
    // Custom when even the largest candidate is too small.
    return firstLarger(sides, guess->unit);
}

QSizeF OrvoDocWriter::paperSize(const QSizeF& size, QPageSize::Unit unit)
{
    qDebug() << "OrvoDocWriter::paperSize" << size;
    const QPageSize::PageSizeId id = paperId(size);
    QSizeF result =
        id == QPageSize::Custom ? sortedSides(scaledPage(size, unit)) : QPageSize(id).size(unit);
    // A page given wider than high is returned in landscape.
    if (size.width() > size.height())
        result.transpose();
    return result;
}

QSizeF OrvoDocWriter::scaledPage(const QSizeF& size, QPageSize::Unit unit)
{
    const UnitTolerance* guess = guessUnit(size);
    // A size with no guessable unit, or already in the requested one, is returned unchanged.
    if (!guess || guess->unit == unit)
        return size;
    // The factor goes through inches; for example, 210×297 guessed as millimetres becomes about
    // 595×842 in points.
    const QSizeF scaled = size * (inchesPerUnit(guess->unit) / inchesPerUnit(unit));
    qDebug() << "OrvoDocWriter::scaledPage" << size << scaled;
    return scaled;
}
