#pragma once

#include "federation/ExcelReader.h"

// Reads BIFF workbooks (".xls") through FreeXL, which hands out typed cell
// values: the dates of date-formatted number cells come as dates, formula
// cells come empty (FreeXL keeps no formula results).
class XlsReader : public ExcelReader
{
public:
    XlsReader() = default;
    ~XlsReader() override;
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    bool open(const QString& file) override;
    void close() override;
    int sheetCount() const override;
    QStringList sheetNames() const override;
    QString sheetName() const override;
    bool selectSheet(int index) override;
    using ExcelReader::selectSheet;
    int rowCount() const override;
    int columnCount() const override;
    QVariant getContent(int row, int col) const override;

    // The serial day of a date as FreeXL writes it ("yyyy-MM-dd", possibly
    // the 29 February 1900 that the 1900 date mode counts); -1 when unreadable.
    static int serialDay(const QString& isoDate, bool dateMode1904);

private:
    bool readSheetNames();
    QVariant dateContent(const char* text) const;

    const void* handle = nullptr;
    bool dateMode1904 = false;
    QStringList names;
    int current = -1;
    unsigned int rows = 0;
    unsigned short columns = 0;
};
