/*
 * Maps exchange files to format numbers, and format numbers to a default suffix and a display
 * name. detectFormat decides by the lowercased suffix and opens only ".xml" and ".csv" files. For
 * those, head supplies the first bytes as text for a case-insensitive keyword search.
 * defaultSuffix and formatName read the formats table at the format number and fall back for
 * numbers outside it.
 */
#include "exchange/DataExchange.h"

#include <QFile>

namespace {
struct FormatRow
{
    const char* suffix;
    const char* name;
};

// Indexed by the format number.
const FormatRow formats[] = {
    {"", "unknown"},
    {"me5", "Kuras (ME5)"},
    {"xml", "BDR/Kuras  (XML)"},
    {"xml", "Tarv  (XML,XQZ)"},
    {"xqz", "Tarv  (XML,XQZ)"},
    {"xml", "Tarv  (XML,XQZ)"},
    {"", "unknown"},
    {"pdf", "PDF"},
    {"csv", "Tarv judgement (CSV,XLS)"},
    {"xls", "Tarv judgement (CSV,XLS)"},
    {"ldb", "Datenbank (LDB)"},
    {"xls", "HKG (XLS,XLSX)"},
    {"csv", "Kelbrun (CSV)"},
    {"csv", "Dulm (XML,CSV)"},
    {"xml", "Dulm (XML,CSV)"},
};
// The bound for the range checks: 15 rows allow format numbers 0 to 14.
const int formatCount = int(sizeof(formats) / sizeof(formats[0]));
} // namespace

QString DataExchange::head(const QFileInfo& file, int size)
{
    QFile input(file.absoluteFilePath());
    if (!input.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = input.read(size);
    // Cutting at the first zero byte keeps binary content out of the text, so a file that starts
    // with a zero byte gives an empty text.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

DataExchange::EXTERNAL_FORMAT DataExchange::xmlContent(const QFileInfo& file)
{
    const QString text = head(file, 10000);
    if (text.contains(QLatin1String("cycleball_notification"), Qt::CaseInsensitive))
        return FormatDulmXml;
    // Kuras is tested before the plain "Meldung" test because "Kunstradmeldung" also contains
    // "meldung" when case is ignored.
    if (text.contains(QLatin1String("Kunstradmeldung"), Qt::CaseInsensitive))
        return FormatKurasXml;
    if (!text.contains(QLatin1String("Meldung"), Qt::CaseInsensitive))
        return FormatUnknown;
    // With both "Meldung" and "Wertungsblatt" the file is reported as the judgement format; with
    // "Meldung" alone it is the generic XML number.
    return text.contains(QLatin1String("Wertungsblatt"), Qt::CaseInsensitive) ? FormatJudgementCsv
                                                                              : FormatAnyXml;
}

DataExchange::EXTERNAL_FORMAT DataExchange::csvContent(const QFileInfo& file)
{
    // Only the first 100 bytes are searched, so any CSV without "TRAINING" there counts as a Dulm
    // CSV, including one that cannot be read.
    return head(file, 100).contains(QLatin1String("TRAINING"), Qt::CaseInsensitive)
               ? FormatTrainingTimes
               : FormatDulmCsv;
}

DataExchange::EXTERNAL_FORMAT DataExchange::detectFormat(const QFileInfo& file)
{
    // Lowercased, so "LISTE.XML" is handled like "liste.xml"; ".xqz" maps to the generic XML
    // number, not the compressed one.
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("xqz"))
        return FormatAnyXml;
    if (suffix == QLatin1String("ldb"))
        return FormatDatabase;
    if (suffix == QLatin1String("xml"))
        return xmlContent(file);
    if (suffix == QLatin1String("me5"))
        return FormatKurasMe5;
    if (suffix == QLatin1String("pdf"))
        return FormatPdf;
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"))
        return FormatHKG;
    if (suffix == QLatin1String("csv"))
        return csvContent(file);
    return FormatUnknown;
}

const char* DataExchange::defaultSuffix(EXTERNAL_FORMAT format)
{
    // Negative or too large numbers give an empty suffix instead of a read past the table.
    return format >= 0 && format < formatCount ? formats[format].suffix : "";
}

QString DataExchange::formatName(EXTERNAL_FORMAT format)
{
    // Out-of-range numbers get the name of row 0.
    return QString::fromLatin1(format >= 0 && format < formatCount ? formats[format].name
                                                                   : formats[0].name);
}
