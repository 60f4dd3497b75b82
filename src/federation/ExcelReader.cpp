/*
 * Implements the part that all readers share: sheet selection and cell access over the sheets a
 * subclass's open fills in, and the factory that tries an ".xlsx" reader before an ".xls" one.
 * Static helpers judge what a number format shows, from a built-in id or a custom code. They turn
 * a cell number into the value getContent hands out, such as a date, a year date or a null time.
 */
#include "federation/ExcelReader.h"

#include "federation/XlsReader.h"
#include "federation/XlsxReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

#include <cmath>
#include <memory>

namespace {

// The largest whole number toQDate reads as a year rather than as a serial day.
const int lastYearNumber = 2100;

QDate serialBase(bool dateMode1904)
{
    return dateMode1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

// The letters of a format code that show parts of the value: without quoted
// texts, escaped characters and bracketed colours, conditions or locales, but
// with the bracketed elapsed hours, minutes or seconds.
QString formatParts(const QString& formatCode)
{
    // Bracketed contents made only of h, m and s, such as "[h]" or "[mm]", are elapsed units and
    // count as parts.
    static const QRegularExpression elapsed("^[hms]+$", QRegularExpression::CaseInsensitiveOption);
    QString parts;
    QString bracket;
    bool quoted = false;
    bool bracketed = false;
    bool escaped = false;
    // "[Red]0.00" gives "0.00", "[h]:mm" gives "h:mm", and "\"Day \"0" gives "0".
    for (const QChar c : formatCode) {
        if (escaped) {
            escaped = false;
        } else if (quoted) {
            quoted = c != '"';
        } else if (bracketed) {
            bracketed = c != ']';
            if (bracketed)
                bracket += c;
            else if (elapsed.match(bracket).hasMatch())
                parts += bracket;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracketed = true;
            bracket.clear();
        } else if (c == '\\' || c == '_' || c == '*') {
            escaped = true;
        } else {
            parts += c;
        }
    }
    return parts;
}

} // namespace

int ExcelReader::sheetCount() const
{
    // An open workbook with no sheets also gives -1.
    return sheets.isEmpty() ? -1 : sheets.size();
}

QStringList ExcelReader::sheetNames() const
{
    QStringList names;
    for (const ExcelSheet& sheet : sheets)
        names << sheet.name();
    return names;
}

QString ExcelReader::sheetName() const
{
    return current < 0 ? QString() : sheets.at(current).name();
}

bool ExcelReader::selectSheet(int index)
{
    if (index < 0 || index >= sheets.size())
        return false;
    current = index;
    return true;
}

int ExcelReader::rowCount() const
{
    return current < 0 ? -1 : sheets.at(current).rows();
}

int ExcelReader::columnCount() const
{
    return current < 0 ? -1 : sheets.at(current).columns();
}

QVariant ExcelReader::getContent(int row, int col) const
{
    return current < 0 ? QVariant() : sheets.at(current).content(row, col);
}

bool ExcelReader::selectSheet(const QString& name)
{
    // indexOf gives -1 for a missing name, which selectSheet rejects while keeping the current
    // sheet.
    return selectSheet(sheetNames().indexOf(name));
}

ExcelReader* ExcelReader::newExcelReader(const QString& file, QString* problem, XmlRefusal* refusal,
                                         QString* reason)
{
    // The outputs are cleared first, so after a success they read as empty.
    if (problem)
        problem->clear();
    if (refusal)
        *refusal = XmlRefusal::None;
    if (reason)
        reason->clear();
    // A path that is no regular file gives null with all outputs left empty.
    if (!QFileInfo(file).isFile())
        return nullptr;
    auto xlsx = std::make_unique<XlsxReader>();
    if (xlsx->open(file))
        return xlsx.release();
    // A refused ".xlsx" is not tried as ".xls".
    if (xlsx->refusal().isRefused()) {
        qDebug().noquote() << file << "refused as Xlsx:" << xlsx->refusal().logText();
        if (refusal)
            *refusal = xlsx->refusal();
        if (reason)
            *reason = xlsx->reason();
        return nullptr;
    }
    qDebug().noquote() << "not an Xlsx file, trying Xls..." << xlsx->reason();
    auto xls = std::make_unique<XlsReader>();
    if (xls->open(file))
        return xls.release();
    qDebug().noquote() << file << "neither Xlsx nor XLS:" << xls->reason();
    if (problem)
        *problem = xls->helperProblem();
    // A zip file was judged as an ".xlsx" workbook, anything else as ".xls".
    if (reason && xls->helperProblem().isEmpty())
        *reason = xlsx->reason().isEmpty() ? xls->reason() : xlsx->reason();
    return nullptr;
}

bool ExcelReader::refuse(const QString& reason)
{
    // Lets open fail with "return refuse(...)" in a single statement.
    why = reason;
    return false;
}

QString ExcelReader::tooManyCells()
{
    return QCoreApplication::translate("ExcelReader",
                                       "Grund: Die Blätter der Arbeitsmappe haben zusammen mehr "
                                       "als %1 gefüllte Zellen.")
        .arg(maxCells);
}

QString ExcelReader::tooManySheets(int limit)
{
    return QCoreApplication::translate("ExcelReader",
                                       "Grund: Die Arbeitsmappe hat mehr als %1 Blätter.")
        .arg(limit);
}

QVariant ExcelReader::toQDate(double number, bool dateMode1904)
{
    // Truncation drops the time of day, so 43831.75 is read as 43831.
    const double days = std::trunc(number);
    // Compared so that NaN fails too, before the number becomes an integer.
    if (!(days >= 1 && days <= lastSerialDay))
        return QDate();
    // 1985 gives 1 January 1985, while 2101 is already read as a serial day.
    if (days <= lastYearNumber)
        return QDate(static_cast<int>(days), 1, 1);
    return QDateTime(serialBase(dateMode1904).addDays(static_cast<qint64>(days)), QTime(0, 0));
}

QVariant ExcelReader::formattedNumber(double number, NumberKind kind, bool dateMode1904)
{
    switch (kind) {
    case NumberKind::Date:
        return toQDate(number, dateMode1904);
    case NumberKind::Time:
        // Every time value becomes the same null time, whatever the number holds.
        return QTime();
    case NumberKind::Number:
        break;
    }
    return number;
}

QVariant ExcelReader::userFormattedData(const QVariant& value, const QString& formatCode,
                                        bool dateMode1904)
{
    if (value.type() != QVariant::Double)
        return value;
    return formattedNumber(value.toDouble(), numberKind(formatCode), dateMode1904);
}

ExcelReader::NumberKind ExcelReader::builtInNumberKind(int formatId)
{
    if ((formatId >= 14 && formatId <= 17) || formatId == 22)
        return NumberKind::Date;
    if ((formatId >= 18 && formatId <= 21) || (formatId >= 45 && formatId <= 47))
        return NumberKind::Time;
    // Any id outside these ranges is treated as a plain number.
    return NumberKind::Number;
}

ExcelReader::NumberKind ExcelReader::numberKind(const QString& formatCode)
{
    const QString parts = formatParts(formatCode).toLower();
    const bool day = parts.contains('d') || parts.contains('y');
    const bool time = parts.contains('h') || parts.contains('s');
    // "h:mm" and "mm:ss" are times, "mmm" and "yyyy" dates, and "0.00" or "General" plain numbers.
    // A lone 'm' counts as a month.
    if (time && !day)
        return NumberKind::Time;
    if (day || time || parts.contains('m'))
        return NumberKind::Date;
    return NumberKind::Number;
}
