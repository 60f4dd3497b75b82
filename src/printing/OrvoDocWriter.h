#pragma once

#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QTextBlock>
#include <QTextFormat>
#include <QVector>

class QTextCharFormat;
class QTextDocument;
class QTextFragment;
class QTextFrame;
class QTextImageFormat;
class QTextTable;
class QTextTableCell;

// Walks the structure of a rich-text document (frames, tables, rows, cells,
// blocks, fragments, images) and calls a hook at every step; subclasses give
// the hooks their meaning.
class OrvoDocWriter
{
public:
    static const QString LF;
    static const QString OBJECT;
    static const QString NBSP;

    OrvoDocWriter() = default;
    virtual ~OrvoDocWriter() = default;

    bool write(const QString& name, const QTextDocument* doc);

    QString getHref(const QTextCharFormat& format) const;

    static QSizeF defaultPage();
    static QPageSize::PageSizeId paperId(const QSizeF& size);
    static QSizeF paperSize(const QSizeF& size, QPageSize::Unit unit);
    static QSizeF scaledPage(const QSizeF& size, QPageSize::Unit unit);

protected:
    void processTextFrame(QTextFrame* frame);
    void processTextTable(QTextTable* table);
    void processTableCell(QTextTableCell& cell, bool header);

    virtual void processTextBlock(QTextBlock block);
    virtual bool processDocStart() { return true; }
    virtual bool processDocEnd() { return true; }
    virtual void processTableStart(QTextTable*) {}
    virtual void processTableEnd() {}
    virtual void processRowStart(QTextTable* table, int row);
    virtual void processRowOpen(bool) {}
    virtual void processRowEnd(QTextTable* table, int row);
    virtual void processRowClose(bool) {}
    virtual void processCellStart(QTextTableCell&, bool) {}
    virtual void processCellEnd(bool) {}
    virtual void processCoveredCell(QTextTableCell&, bool) {}
    virtual void processFrameStart(QTextFrame*) {}
    virtual void processBlockStart(QTextBlock) {}
    virtual void processBlockEnd(QTextBlock) {}
    virtual void processPageBreak() {}
    virtual void processImage(QTextImageFormat&) {}
    virtual void processTextFragment(QTextFragment&, bool) {}

    QString name;
    QVector<QTextFormat> formats;
    QTextTableFormat tableFormat;
    const QTextDocument* document = nullptr;
    // Where in the document the image lies that processImage is called for
    // (equal images side by side share one fragment).
    int imagePosition = -1;
    int imageLength = 0;

private:
    bool isHeaderRow(int row) const;
};
