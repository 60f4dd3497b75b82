#pragma once

#include "exchange/XmlRefusal.h"
#include "federation/ExcelSheet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads the cells of a spreadsheet workbook, whichever file kind it is.
// A reader holds at most one open workbook and at most one current sheet;
// cells are addressed by 0-based row and column. Nothing is ever written.
// Only the head of each sheet is kept (headRows by headColumns): the forms
// the program reads fill a few dozen rows and columns, and a crafted file
// must not make it keep millions of cells.
class ExcelReader
{
public:
    static const int headRows = 256;
    static const int headColumns = 64;
    // The most cells with content a workbook may hold in all its sheet heads;
    // a workbook with more is refused.
    static const int maxCells = 200000;

    virtual ~ExcelReader() = default;

    virtual bool open(const QString& file) = 0;
    virtual void close() = 0;
    // Why the last open refused the file, one line for the user below the
    // caller's own message ("Grund: ..."); empty after an open that worked,
    // and for a file that is no workbook of the reader's kind at all.
    const QString& reason() const { return why; }
    // -1 when no workbook is open.
    int sheetCount() const;
    QStringList sheetNames() const;
    // Empty while no sheet is current.
    QString sheetName() const;
    // A failed selection keeps the current sheet.
    virtual bool selectSheet(int index);
    // The first sheet of exactly this name (case counts).
    virtual bool selectSheet(const QString& name);
    // The used range of the current sheet, at most its head.
    int rowCount() const;
    int columnCount() const;
    // Empty text for a blank cell inside the sheet's used range, an invalid
    // value outside it or without a current sheet; numbers as double, texts as
    // text, dates as toQDate() gives them, times as a null time.
    QVariant getContent(int row, int col) const;

    // The reader that opens the file, judged by its content, never by its
    // suffix; null when no reader can open it. The caller owns the result.
    // When the file could not be judged as an ".xls" workbook because the
    // helper program for those failed, `problem` (when given) tells the user
    // why; otherwise it is left empty. An ".xlsx" workbook refused for what
    // it holds (a part too large, XML no workbook has) is tried as nothing
    // else, and `refusal` (when given) tells why. Whenever no reader opened
    // the file and the helper did not fail, `reason` (when given) tells the
    // user why, as reason() words it.
    static ExcelReader* newExcelReader(const QString& file, QString* problem = nullptr,
                                       XmlRefusal* refusal = nullptr, QString* reason = nullptr);

    // A date cell's number: a whole number up to 2100 is a year and gives
    // 1 January of it (forms let people type a birth year into a date cell);
    // above, it is a serial day and gives midnight of that day. The serial
    // counts from 30 December 1899, or from 1 January 1904 in workbooks of
    // the 1904 date mode. A number below 1, beyond the last serial day a
    // spreadsheet knows (31 December 9999) or no number at all (infinite,
    // NaN) gives an invalid date.
    static QVariant toQDate(double number, bool dateMode1904 = false);
    static constexpr double lastSerialDay = 2958465;

    enum class NumberKind
    {
        Number,
        Date,
        Time
    };
    // What a number format code shows, judged by its parts outside quoted
    // texts, escapes and brackets: hours or seconds without day or year make
    // a time, any other day, month, year, hour or second part a date.
    static NumberKind numberKind(const QString& formatCode);
    // The built-in number formats: 14 to 17 and 22 dates, 18 to 21 and 45 to
    // 47 times.
    static NumberKind builtInNumberKind(int formatId);
    // A number as its format shows it: a date as toQDate() gives it, a time as
    // a null time (times of day are of no use to the program).
    static QVariant formattedNumber(double number, NumberKind kind, bool dateMode1904 = false);
    // A cell value under a custom number format code: numbers as
    // formattedNumber() gives them, any other value as it is.
    static QVariant userFormattedData(const QVariant& value, const QString& formatCode,
                                      bool dateMode1904 = false);

protected:
    // Keeps the reason and fails.
    bool refuse(const QString& reason);
    // The reasons for a workbook whose sheet heads hold more than maxCells,
    // or that has more sheets than the limit.
    static QString tooManyCells();
    static QString tooManySheets(int limit);

    // The sheets the reader keeps of the open workbook, in the workbook's
    // order, and the index of the current one (-1 for none).
    QList<ExcelSheet> sheets;
    int current = -1;
    QString why;
};
