#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Reads back what a test printed into a PDF file: the number of pages and the
// text of a page (through poppler's command line tools when they are there).
class PdfFile
{
public:
    // A word of a page and its box, in points from the page's top-left corner.
    struct Word
    {
        QString text;
        QRectF box;
    };

    explicit PdfFile(const QString& path) : path(path) {}

    int pageCount() const;
    // The text of every page, laid out as on the page; empty when pdftotext
    // is not installed.
    QStringList pageTexts() const;
    // The words of a page (counted from 1) in reading order; empty when
    // pdftotext is not installed.
    QList<Word> pageWords(int page) const;
    // The page (counted from 1) whose text contains the marker, or 0.
    int pageWith(const QString& marker) const;
    // Renders one page to a PNG file next to the PDF and returns its path.
    QString renderPage(int page, int dpi) const;

    static bool hasTextTool();

private:
    static QString run(const QString& program, const QStringList& arguments);

    QString path;
};
