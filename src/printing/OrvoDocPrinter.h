#pragma once

#include "printing/OrvoDocWriter.h"

#include <QRect>
#include <QTextFormat>
#include <QVector>

#include <memory>

class QPrinter;
class QFont;

// Prints a rich-text document page by page: a copy of it is adapted to the
// printer's resolution, tables that would break badly move to the next page,
// and every page gets an optional header and a footer with date, a text and
// "page / pages" inside margins of at least 10 mm.
class OrvoDocPrinter : public OrvoDocWriter
{
public:
    enum ParagraphBottomMargin
    {
        NoMargin = 0,
        HalfLine = 1,
        FullLine = 2
    };

    OrvoDocPrinter();
    ~OrvoDocPrinter() override;
    OrvoDocPrinter(const OrvoDocPrinter&) = delete;
    OrvoDocPrinter& operator=(const OrvoDocPrinter&) = delete;

    void clear();
    void setParagraphBottomMargin(ParagraphBottomMargin margin);

    void print(QPrinter* printer, const QTextDocument* body, const QTextDocument* header,
               const QString& footer);
    void paint(QPrinter* printer);

protected:
    bool processDocStart() override;
    void processTableStart(QTextTable* table) override;
    void processFrameStart(QTextFrame* frame) override;
    void processImage(QTextImageFormat& format) override;

    double scale = 1.0;
    QRect contentRect;
    // The printer's own adapted copies of the documents it prints.
    std::unique_ptr<QTextDocument> body;
    std::unique_ptr<QTextDocument> header;
    std::unique_ptr<QTextDocument> footer;
    bool firstPass = false;
    ParagraphBottomMargin paragraphBottomMargin = NoMargin;

private:
    std::unique_ptr<QTextDocument> adaptedCopy(const QTextDocument* source);
    std::unique_ptr<QTextDocument> createFooter(const QString& footer);
    QTextDocument* editedDocument() const;
    double paragraphSpacing(const QFont& font) const;
    QString baseDirectory() const;
    void scaleImage(QTextImageFormat& format) const;
    void fitImage(QTextImageFormat& format) const;
    void applyImageFormats(QTextDocument* doc);
    QRect layOut(QTextDocument* doc, int width, double& bodyHeight) const;

    // Image formats adapted during a walk; they take effect once the walk is
    // over, so that the fragments being walked do not change under it.
    struct PendingImage
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QVector<PendingImage> pendingImages;
};
