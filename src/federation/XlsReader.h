#pragma once

#include "federation/ExcelReader.h"

#include <QList>
#include <QVector>

class QDataStream;

// Reads BIFF workbooks (".xls") through FreeXL, which hands out typed cell
// values: the dates of date-formatted number cells come as dates, formula
// cells come empty (FreeXL keeps no formula results). FreeXL does not survive
// every broken file, so it runs in the helper program tarv-xlsread, a child
// process under limits of memory and time, which hands the head of every
// sheet over at open; a helper that fails, crashes, runs out of its limits or
// takes too long makes the file unreadable.
class XlsReader : public ExcelReader
{
public:
    XlsReader() = default;

    bool open(const QString& file) override;
    void close() override;
    bool selectSheet(int index) override;
    using ExcelReader::selectSheet;

    // The serial day of a date as FreeXL writes it ("yyyy-MM-dd", possibly
    // the 29 February 1900 that the 1900 date mode counts); -1 when unreadable.
    static int serialDay(const QString& isoDate, bool dateMode1904);

private:
    bool readStream(const QByteArray& data);
    bool readSheet(QDataStream& stream);
    bool readCell(QDataStream& stream, QVariant& value) const;
    QVariant dateContent(const QString& text) const;

    bool dateMode1904 = false;
    QVector<bool> readable; // of the sheets, in the same order
};
