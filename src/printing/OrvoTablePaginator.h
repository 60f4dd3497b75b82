#pragma once

#include <QRectF>
#include <QVector>

class QAbstractTextDocumentLayout;
class QTextDocument;
class QTextTable;

// Keeps the tables of a paginated document from breaking badly: a table
// that would leave fewer than three rows (or only the last tenth of a page)
// before a page end starts on the next page, and a later row that would be
// cut by a page end moves to the next page whole.
class OrvoTablePaginator
{
public:
    OrvoTablePaginator(QTextDocument& document, double pageHeight);

    void paginate(QTextTable* table);

private:
    int pageOf(double y) const;
    bool crossesPageEnd(const QRectF& rect) const;
    QVector<QRectF> rowExtents(QTextTable* table) const;
    int completeRowsOnFirstPage(const QVector<QRectF>& rows, double tableTop) const;
    bool firstRowsFitOnAPage(const QVector<QRectF>& rows) const;
    void startOnNextPage(QTextTable* table);
    void breakAfterRow(QTextTable* table, int row);

    QTextDocument& document;
    QAbstractTextDocumentLayout* layout;
    double pageHeight;
};
