#include "federation/XlsReader.h"

#include <QDate>
#include <QTime>

#include <freexl.h>

XlsReader::~XlsReader()
{
    close();
}

bool XlsReader::open(const QString& file)
{
    close();
    if (freexl_open(file.toUtf8().constData(), &handle) != FREEXL_OK) {
        close();
        return false;
    }
    unsigned int dateMode = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &dateMode) != FREEXL_OK ||
        !readSheetNames()) {
        close();
        return false;
    }
    dateMode1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
    return true;
}

bool XlsReader::readSheetNames()
{
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        return false;
    for (unsigned int index = 0; index < count; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) !=
            FREEXL_OK)
            return false;
        names << QString::fromUtf8(name);
    }
    return true;
}

void XlsReader::close()
{
    // freexl_open hands out a handle even when it fails, and it must be freed.
    if (handle)
        freexl_close(handle);
    handle = nullptr;
    dateMode1904 = false;
    names.clear();
    current = -1;
    rows = 0;
    columns = 0;
}

int XlsReader::sheetCount() const
{
    return handle ? names.size() : -1;
}

QStringList XlsReader::sheetNames() const
{
    return names;
}

QString XlsReader::sheetName() const
{
    return current < 0 ? QString() : names.at(current);
}

bool XlsReader::selectSheet(int index)
{
    if (index < 0 || index >= sheetCount())
        return false;
    unsigned int sheetRows = 0;
    unsigned short sheetColumns = 0;
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &sheetRows, &sheetColumns) != FREEXL_OK) {
        // Put the sheet that stays current back in FreeXL's hands.
        if (current >= 0)
            freexl_select_active_worksheet(handle, static_cast<unsigned short>(current));
        return false;
    }
    current = index;
    rows = sheetRows;
    columns = sheetColumns;
    return true;
}

int XlsReader::rowCount() const
{
    return current < 0 ? -1 : static_cast<int>(rows);
}

int XlsReader::columnCount() const
{
    return current < 0 ? -1 : columns;
}

QVariant XlsReader::getContent(int row, int col) const
{
    if (current < 0 || row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QVariant();
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, static_cast<unsigned int>(row),
                              static_cast<unsigned short>(col), &cell) != FREEXL_OK)
        return QVariant();
    switch (cell.type) {
    case FREEXL_CELL_NULL:
        return QString("");
    case FREEXL_CELL_INT:
        return static_cast<double>(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return dateContent(cell.value.text_value);
    case FREEXL_CELL_TIME:
        return QTime();
    default:
        return QVariant();
    }
}

QVariant XlsReader::dateContent(const char* text) const
{
    // FreeXL has already turned the serial day into a calendar date; the
    // serial is taken back so that a year typed into a date cell stays a year.
    const int serial = serialDay(QString::fromLatin1(text).left(10), dateMode1904);
    return serial < 0 ? QVariant() : toQDate(serial, dateMode1904);
}

int XlsReader::serialDay(const QString& isoDate, bool dateMode1904)
{
    if (!dateMode1904 && isoDate == QLatin1String("1900-02-29"))
        return 60;
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid())
        return -1;
    if (dateMode1904)
        return static_cast<int>(QDate(1904, 1, 1).daysTo(date));
    const int days = static_cast<int>(QDate(1899, 12, 30).daysTo(date));
    // Serial days of the 1900 mode count a 29 February 1900 that never was.
    return date < QDate(1900, 3, 1) ? days - 1 : days;
}
