#include "printing/OrvoTablePaginator.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// A table that starts in the last tenth of a page starts on the next one.
constexpr double minRoomForTablePercent = 10.0;
// So many rows at least stay together before the first page end of a table.
constexpr int rowsKeptTogether = 3;

void setBreakAfter(QTextBlock block)
{
    QTextCursor cursor(block);
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    cursor.setBlockFormat(format);
}

// The block that stands in the parent frame right before the table.
QTextBlock blockBefore(QTextTable* table)
{
    QTextFrame* parent = table->parentFrame();
    if (!parent)
        return QTextBlock();
    QTextBlock previous;
    for (QTextFrame::iterator it = parent->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame() == table)
            return previous;
        if (!it.currentFrame())
            previous = it.currentBlock();
    }
    return QTextBlock();
}

} // namespace

OrvoTablePaginator::OrvoTablePaginator(QTextDocument& document, double pageHeight)
    : document(document), layout(document.documentLayout()), pageHeight(pageHeight)
{
}

int OrvoTablePaginator::pageOf(double y) const
{
    return static_cast<int>(y / pageHeight);
}

bool OrvoTablePaginator::crossesPageEnd(const QRectF& rect) const
{
    return pageOf(rect.top()) != pageOf(rect.top() + rect.height());
}

void OrvoTablePaginator::paginate(QTextTable* table)
{
    const QRectF bounds = layout->frameBoundingRect(table);
    if (!crossesPageEnd(bounds))
        return;
    const double top = bounds.top();
    const double room = pageHeight * (pageOf(top) + 1) - top;
    if (room * 100 / pageHeight < minRoomForTablePercent) {
        QTextTableFormat format = table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
    QVector<QRectF> rows = rowExtents(table);
    const double tableTop = layout->frameBoundingRect(table).top();
    if (completeRowsOnFirstPage(rows, tableTop) < rowsKeptTogether && firstRowsFitOnAPage(rows)) {
        startOnNextPage(table);
        rows = rowExtents(table);
    }
    for (int row = 1; row < rows.size(); ++row) {
        if (!crossesPageEnd(rows.at(row)))
            continue;
        breakAfterRow(table, row - 1);
        rows = rowExtents(table);
    }
}

// The area of every row, from the blocks and frames of its cells.
QVector<QRectF> OrvoTablePaginator::rowExtents(QTextTable* table) const
{
    QVector<QRectF> rows(table->rows());
    for (QTextFrame::iterator it = table->begin(); !it.atEnd(); ++it) {
        QTextFrame* frame = it.currentFrame();
        const QRectF piece =
            frame ? layout->frameBoundingRect(frame) : layout->blockBoundingRect(it.currentBlock());
        QTextCursor cursor(&document);
        cursor.setPosition(frame ? frame->firstPosition() : it.currentBlock().position());
        const int row = table->cellAt(cursor).row();
        if (row >= 0 && row < rows.size())
            rows[row] = rows.at(row).isNull() ? piece : rows.at(row).united(piece);
    }
    return rows;
}

int OrvoTablePaginator::completeRowsOnFirstPage(const QVector<QRectF>& rows, double tableTop) const
{
    const int firstPage = pageOf(tableTop);
    int complete = 0;
    for (const QRectF& row : rows) {
        if (pageOf(row.top() + row.height()) != firstPage)
            break;
        ++complete;
    }
    return complete;
}

// Moving a table only helps when its first rows fit on an empty page.
bool OrvoTablePaginator::firstRowsFitOnAPage(const QVector<QRectF>& rows) const
{
    const int last = std::min<int>(rows.size(), rowsKeptTogether) - 1;
    return last >= 0 && rows.at(last).bottom() - rows.first().top() < pageHeight;
}

void OrvoTablePaginator::startOnNextPage(QTextTable* table)
{
    qDebug("insert pagebreak before table");
    const QTextBlock before = blockBefore(table);
    if (before.isValid())
        setBreakAfter(before);
}

// Every cell of the row ends its page, so that the next row starts a new one whole.
void OrvoTablePaginator::breakAfterRow(QTextTable* table, int row)
{
    qDebug("add pagebreak after row %d", row);
    for (int column = 0; column < table->columns(); ++column)
        setBreakAfter(table->cellAt(row, column).lastCursorPosition().block());
}
