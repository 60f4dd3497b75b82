#pragma once

#include <QFileInfo>
#include <QString>

// The exchange formats by number, as the file dialog offers them and its
// callers choose reader or writer: a file's format from its suffix and its
// first bytes, a format's default suffix and display name.
class DataExchange
{
public:
    enum EXTERNAL_FORMAT
    {
        FormatUnknown = 0,
        FormatKurasMe5 = 1,
        FormatKurasXml = 2,
        FormatXml = 3,
        FormatCompressedXml = 4,
        FormatAnyXml = 5,
        FormatPdf = 7,
        FormatJudgementCsv = 8,
        FormatJudgementXls = 9,
        FormatDatabase = 10,
        FormatHKG = 11,
        FormatTrainingTimes = 12,
        FormatDulmCsv = 13,
        FormatDulmXml = 14
    };

    DataExchange() = delete;

    // Reads at most the first 10000 bytes of an ".xml" and 100 of a ".csv"
    // file, and nothing of any other.
    static EXTERNAL_FORMAT detectFormat(const QFileInfo& file);
    static const char* defaultSuffix(EXTERNAL_FORMAT format);
    static QString formatName(EXTERNAL_FORMAT format);

private:
    // The first bytes of the file up to a zero byte, as UTF-8; empty when the
    // file cannot be read.
    static QString head(const QFileInfo& file, int size);
    static EXTERNAL_FORMAT xmlContent(const QFileInfo& file);
    static EXTERNAL_FORMAT csvContent(const QFileInfo& file);
};
