/*
 * Answers a test's questions about a printed PDF by running poppler's command line tools (pdfinfo,
 * pdftotext, pdftoppm) through run and parsing their standard output. run gives an empty string
 * when a tool is missing or takes over 30 seconds, so each caller then returns an empty or zero
 * result. Only pageCount has a fallback, scanning the file's own bytes.
 */
#include "support/PdfFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

int PdfFile::pageCount() const
{
    const QString info = run("pdfinfo", {path});
    const QRegularExpression pagesLine("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pagesLine.match(info);
    if (match.hasMatch())
        return match.captured(1).toInt();
    // Without pdfinfo the page objects are counted; the lookahead keeps the page tree's "/Type
    // /Pages" out, so "/Type/Page" counts and "/Type/Pages" does not. -1 when the file cannot be
    // opened.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return content.count(QRegularExpression("/Type\\s*/Page(?!s)"));
}

QStringList PdfFile::pageTexts() const
{
    // pdftotext ends every page with a form feed, so two pages split into three pieces, the last
    // empty and dropped below; empty output gives one empty piece and so no pages.
    QStringList pages = run("pdftotext", {"-layout", path, "-"}).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<PdfFile::Word> PdfFile::pageWords(int page) const
{
    const QString number = QString::number(page);
    const QString boxes = run("pdftotext", {"-bbox", "-f", number, "-l", number, path, "-"});
    const QRegularExpression word("<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" "
                                  "xMax=\"([^\"]+)\" yMax=\"([^\"]+)\">([^<]*)</word>");
    QList<Word> words;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QString text = found.captured(5);
        // The -bbox output is XHTML; "&amp;" goes last so that "&amp;lt;" becomes "&lt;", not "<".
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        words << Word{text,
                      QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                             QPointF(found.captured(3).toDouble(), found.captured(4).toDouble()))};
    }
    return words;
}

int PdfFile::pageWith(const QString& marker) const
{
    const QStringList pages = pageTexts();
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).contains(marker))
            return i + 1;
    }
    return 0;
}

QString PdfFile::renderPage(int page, int dpi) const
{
    const QString number = QString::number(page);
    const QString prefix = QFileInfo(path).absolutePath() + "/page";
    run("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dpi), "-f", number, "-l", number,
                     path, prefix});
    // The path comes back even when pdftoppm failed or is missing; each render overwrites the last
    // one's file.
    return prefix + ".png";
}

bool PdfFile::hasTextTool()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

QString PdfFile::run(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QString();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
