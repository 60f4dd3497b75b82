/*
 * Prints a rich-text document with an optional header and a generated footer by walking private
 * copies of them twice with the inherited document walk. In the first pass (firstPass true),
 * fonts, indents, paragraph spacing, frame and table measures and images are multiplied by the
 * printer's scale, and images are sized to fit the printable area. paint() then lays out the
 * header and footer, gives the body the height that is left, and walks the body again so its
 * tables are paginated to that height. After that it draws the pages one view at a time. clear()
 * drops the copies after each print.
 */
#include "printing/OrvoDocPrinter.h"

#include "printing/OrvoPrint.h"
#include "printing/OrvoTablePaginator.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace {

// The least margin passed to OrvoPrint::printableRect when it computes contentRect.
constexpr double minMarginMm = 10.0;

// The footer is three bottom-aligned cells: today's date on the left, the text centred, and an
// empty narrow right column; paint() draws "page / pages" right-aligned over the same rectangle.
QString footerHtml(const QString& text)
{
    return QString("<table width=\"100%\" border=\"0\"><tr>"
                   "<td width=\"9%\" valign=\"bottom\" style=\"white-space: nowrap\">%1</td>"
                   "<td align=\"center\" valign=\"bottom\">%2</td>"
                   "<td width=\"7%\"></td></tr></table>")
        .arg(OrvoClock::today().toString("dd.MM.yyyy"), text);
}

} // namespace

OrvoDocPrinter::OrvoDocPrinter() = default;

OrvoDocPrinter::~OrvoDocPrinter() = default;

void OrvoDocPrinter::clear()
{
    body.reset();
    header.reset();
    footer.reset();
}

void OrvoDocPrinter::setParagraphBottomMargin(ParagraphBottomMargin margin)
{
    paragraphBottomMargin = margin;
}

void OrvoDocPrinter::print(QPrinter* printer, const QTextDocument* bodyDocument,
                           const QTextDocument* headerDocument, const QString& footerText)
{
    // Drops any copies left from an earlier print, so a null printer or body leaves nothing
    // behind.
    clear();
    if (!printer || !bodyDocument)
        return;
    // The document's pixels are those of the resolution Qt lays out a
    // document without paint device in: its default resolution, which every
    // new picture takes too, whichever screen shows the document.
    const double documentDpi = QImage(1, 1, QImage::Format_Mono).logicalDpiX();
    // For example, a printer that reports 600 against a document resolution of 96 gives a scale of
    // 6.25, by which every measure in the copies is multiplied.
    scale = printer->logicalDpiX() / documentDpi;
    qDebug() << "scale:" << scale << "resolutions: " << printer->logicalDpiX() << documentDpi;
    contentRect = OrvoPrint::printableRect(*printer, minMarginMm);
    // Every walk from here until paint() adapts the copy it is given; the footer is adapted too
    // because it is written before the flag goes back to false.
    firstPass = true;
    body = adaptedCopy(bodyDocument);
    if (headerDocument && !headerDocument->isEmpty())
        header = adaptedCopy(headerDocument);
    footer = createFooter(footerText);
    firstPass = false;
    paint(printer);
}

std::unique_ptr<QTextDocument> OrvoDocPrinter::adaptedCopy(const QTextDocument* source)
{
    // The clone keeps the source untouched; the base URL is set again because relative image names
    // are resolved through it.
    std::unique_ptr<QTextDocument> copy(source->clone());
    copy->setBaseUrl(source->baseUrl());
    // Walking the copy runs the processing hooks, which scale it in place and queue the image
    // changes that the next line applies.
    write("dummy", copy.get());
    applyImageFormats(copy.get());
    return copy;
}

std::unique_ptr<QTextDocument> OrvoDocPrinter::createFooter(const QString& footerText)
{
    QString text = footerText;
    text.replace("\n", "<br>");
    // With no footer text given, the body's document title is used.
    if (text.isEmpty())
        text = asRichText(body->metaInformation(QTextDocument::DocumentTitle));
    auto result = std::make_unique<QTextDocument>();
    // Links in the footer are drawn without underline.
    result->setDefaultStyleSheet("a { text-decoration: none}");
    result->setHtml(footerHtml(text));
    write("dummy", result.get());
    return result;
}

QTextDocument* OrvoDocPrinter::editedDocument() const
{
    // Only the printer's own copies are ever written, so they may be changed.
    return const_cast<QTextDocument*>(document);
}

bool OrvoDocPrinter::processDocStart()
{
    // The second walk, over the body in paint(), must not scale again.
    if (!firstPass)
        return true;
    QTextDocument* doc = editedDocument();
    QFont font = doc->defaultFont();
    // A font given in pixels has no point size (pointSizeF is -1), so its pixel size is scaled
    // instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    doc->setDefaultFont(font);
    doc->setIndentWidth(doc->indentWidth() * scale);
    // The spacing uses the already scaled font, so it matches the printed line height, and it is
    // merged into every top-level block of the copy.
    QTextBlockFormat spacing;
    spacing.setBottomMargin(paragraphSpacing(font));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        QTextCursor(block).mergeBlockFormat(spacing);
    return true;
}

double OrvoDocPrinter::paragraphSpacing(const QFont& font) const
{
    const double lineHeight = QFontMetricsF(font).height();
    // HalfLine and FullLine give half or all of one line's height; NoMargin falls through to 0.
    switch (paragraphBottomMargin) {
    case HalfLine:
        return lineHeight / 2;
    case FullLine:
        return lineHeight;
    case NoMargin:
        break;
    }
    return 0;
}

void OrvoDocPrinter::processFrameStart(QTextFrame* frame)
{
    if (!firstPass)
        return;
    QTextFrameFormat format = frame->frameFormat();
    // Only fixed lengths are scaled; percentage and variable widths already follow the page.
    if (format.height().type() == QTextLength::FixedLength)
        format.setHeight(format.height().rawValue() * scale);
    if (format.width().type() == QTextLength::FixedLength)
        format.setWidth(format.width().rawValue() * scale);
    format.setBorder(format.border() * scale / 3);
    format.setLeftMargin(format.leftMargin() * scale);
    format.setRightMargin(format.rightMargin() * scale);
    format.setTopMargin(format.topMargin() * scale);
    format.setBottomMargin(format.bottomMargin() * scale);
    format.setPadding(format.padding() * scale);
    frame->setFrameFormat(format);
}

void OrvoDocPrinter::processTableStart(QTextTable* table)
{
    if (!firstPass) {
        // Second pass: body's page height has been reduced by the header and footer before this
        // walk, so tables are broken to what one page can show.
        OrvoTablePaginator(*body, body->pageSize().height()).paginate(table);
        return;
    }
    QTextTableFormat format = table->format();
    // Every printed table gets a solid black border; the frame measures are then scaled like any
    // other frame.
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(QBrush(Qt::black));
    format.setCellPadding(format.cellPadding() * scale);
    table->setFormat(format);
    processFrameStart(table);
}

void OrvoDocPrinter::processImage(QTextImageFormat& format)
{
    if (!firstPass)
        return;
    // A relative image name is made absolute against the document's folder; it stays relative when
    // there is no local base folder.
    if (QFileInfo(format.name()).isRelative()) {
        const QString directory = baseDirectory();
        if (!directory.isEmpty())
            format.setName(directory + "/" + format.name());
    }
    scaleImage(format);
    fitImage(format);
    // The adapted format is only queued here together with the range being walked, and
    // applyImageFormats sets it after the walk.
    pendingImages.append({imagePosition, imageLength, format});
}

// Relative image names are found beside the document: in the folder that its
// base URL names, or in the folder of the file that it names.
QString OrvoDocPrinter::baseDirectory() const
{
    const QUrl base = document->baseUrl();
    if (!base.isLocalFile())
        return QString();
    const QFileInfo info(base.toLocalFile());
    return info.isDir() ? info.canonicalFilePath() : info.canonicalPath();
}

void OrvoDocPrinter::scaleImage(QTextImageFormat& format) const
{
    // With both sides given, the stated size is scaled as it is, and the file is never read.
    if (format.height() > 0 && format.width() > 0) {
        format.setHeight(format.height() * scale);
        format.setWidth(format.width() * scale);
        return;
    }
    const QImage image(format.name());
    if (image.isNull())
        return;
    qDebug("height: %f / %d  width: %f / %d", format.height(), image.height(), format.width(),
           image.width());
    // With one side given, the other follows the image's proportions. For example, height 50 on a
    // 200×100 image gives factor scale×0.5, so 100·scale wide by 50·scale high; with neither side
    // given, the natural size is multiplied by scale.
    double factor = scale;
    if (format.height() > 0)
        factor = scale * format.height() / image.height();
    else if (format.width() > 0)
        factor = scale * format.width() / image.width();
    format.setHeight(image.height() * factor);
    format.setWidth(image.width() * factor);
}

// An image larger than the page shrinks to fit, keeping its proportions.
void OrvoDocPrinter::fitImage(QTextImageFormat& format) const
{
    if (format.height() <= contentRect.height() && format.width() <= contentRect.width())
        return;
    // The smaller ratio decides. For example, a 2000×600 image on a 1000×1500 area gets min(2.5,
    // 0.5) = 0.5 and becomes 1000×300.
    const double factor =
        std::min(contentRect.height() / format.height(), contentRect.width() / format.width());
    format.setHeight(format.height() * factor);
    format.setWidth(format.width() * factor);
}

void OrvoDocPrinter::applyImageFormats(QTextDocument* doc)
{
    for (const PendingImage& image : pendingImages) {
        QTextCursor cursor(doc);
        cursor.setPosition(image.position);
        cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
        // A floating image is backed by a frame object; setting the new format on it would keep
        // the old object index, so its characters are replaced with fresh images at the same float
        // position.
        QTextFrame* floating = qobject_cast<QTextFrame*>(doc->objectForFormat(image.format));
        if (!floating) {
            cursor.setCharFormat(image.format);
            continue;
        }
        const QTextFrameFormat::Position position = floating->frameFormat().position();
        QTextImageFormat format = image.format;
        format.clearProperty(QTextFormat::ObjectIndex);
        cursor.removeSelectedText();
        for (int i = 0; i < image.length; ++i)
            cursor.insertImage(format, position);
    }
    // The queue is emptied so the next document's walk starts without stale positions.
    pendingImages.clear();
}

void OrvoDocPrinter::paint(QPrinter* printer)
{
    if (!printer || !body)
        return;
    const QPrinter::PrintRange range = printer->printRange();
    // Only whole-document or page-range printing is done; a selection or current-page request
    // prints nothing.
    if (range == QPrinter::Selection || range == QPrinter::CurrentPage)
        return;
    const int from = printer->fromPage();
    const int to = printer->toPage();
    QPainter painter;
    if (!painter.begin(printer)) {
        qWarning("OrvoDocPrinter: the printer cannot be painted on");
        clear();
        return;
    }
    const int width = contentRect.width();
    double bodyHeight = contentRect.height();
    // Each layOut subtracts the header's or footer's height. For example, 2700 high with a 200
    // header and a 150 footer leaves the body 2350.
    const QRect headerRect = layOut(header.get(), width, bodyHeight);
    const QRect footerRect = layOut(footer.get(), width, bodyHeight);
    body->setPageSize(QSizeF(width, bodyHeight));
    firstPass = false;
    // The body is walked again, now as a second pass, so its tables are paginated to the page size
    // just set.
    write(QString(), body.get());

    const QRectF bodyArea(QPointF(0, 0), body->documentLayout()->documentSize());
    QRectF view(0, 0, width, bodyHeight);
    // The view moves down the laid-out body by one body height per page until it no longer touches
    // the body. A from or to of 0 means no limit on that side.
    for (int number = 1; view.intersects(bodyArea); ++number) {
        const bool printed = (from == 0 || number >= from) && (to == 0 || number <= to);
        painter.resetTransform();
        painter.translate(contentRect.topLeft());
        if (header) {
            if (printed)
                header->drawContents(&painter, headerRect);
            // The body starts below the header on every page, whether or not this page is printed.
            painter.translate(0, headerRect.height());
        }
        if (footer) {
            // The footer sits just below the body area; the translation is undone afterwards so
            // the body is drawn from the header's foot.
            painter.translate(0, bodyHeight);
            if (printed) {
                footer->drawContents(&painter, footerRect);
                painter.drawText(footerRect, Qt::AlignRight | Qt::AlignBottom,
                                 QString("%1 / %2").arg(number).arg(body->pageCount()));
            }
            painter.translate(0, -bodyHeight);
        }
        // Shifting by the view's top brings this page's slice of the body to the painter's origin,
        // and drawContents clips to that slice.
        painter.translate(0, -view.top());
        if (printed)
            body->drawContents(&painter, view);
        view.translate(0, bodyHeight);
        // With from 2 and to 3, page 1 is skipped without a new page, page 2 asks for one, and
        // page 3 does not, since 4 is past the range.
        const bool lastWanted = to != 0 && number + 1 > to;
        if (printed && !lastWanted && view.intersects(bodyArea))
            printer->newPage();
    }
    // The copies are dropped before the painter ends; the printer's output is complete once end()
    // returns.
    clear();
    painter.end();
}

// Lays out a header or footer over the page width; the body keeps what is left.
QRect OrvoDocPrinter::layOut(QTextDocument* doc, int width, double& bodyHeight) const
{
    if (!doc)
        return QRect();
    // Header and footer are laid out at the full page height, so only their own content height
    // counts against the body.
    doc->setPageSize(QSizeF(width, contentRect.height()));
    const QSizeF size = doc->documentLayout()->documentSize();
    const QRect rect(0, 0, qRound(size.width()), qRound(size.height()));
    bodyHeight -= rect.height();
    return rect;
}
