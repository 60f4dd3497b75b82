#include "federation/XlsReader.h"

#include "federation/XlsStream.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDate>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTime>
#include <QtDebug>

#include <algorithm>

namespace {

// A workbook of a competition form takes the helper a fraction of a second.
const int helperTimeout = 10000;
const int maxOutput = 16 * 1024 * 1024;

// The helper beside the program, else the one this build made.
QString helperProgram()
{
    const QString besideProgram =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath() + QStringLiteral("/tarv-xlsread")
            : QString();
    if (!besideProgram.isEmpty() && QFileInfo(besideProgram).isExecutable())
        return besideProgram;
    return QStringLiteral(TARV_XLSREAD_BUILT);
}

int remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// What the helper writes when it reads the whole file; false when it cannot
// be started, fails, crashes, runs out of its limits, writes more than a
// workbook head takes or outlasts the timeout (then it is killed).
bool runHelper(const QString& file, QByteArray& output)
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(helperProgram(), {file, QString::number(ExcelReader::headRows),
                                   QString::number(ExcelReader::headColumns)});
    const QDeadlineTimer deadline(helperTimeout);
    if (!helper.waitForStarted(remaining(deadline))) {
        qWarning().noquote() << helper.program() << helper.errorString();
        return false;
    }
    helper.closeWriteChannel();
    while (output.size() <= maxOutput && helper.waitForReadyRead(remaining(deadline)))
        output += helper.readAllStandardOutput();
    const bool finished =
        output.size() <= maxOutput &&
        (helper.state() == QProcess::NotRunning || helper.waitForFinished(remaining(deadline)));
    if (!finished) {
        helper.kill();
        helper.waitForFinished();
        return false;
    }
    output += helper.readAllStandardOutput();
    return output.size() <= maxOutput && helper.exitStatus() == QProcess::NormalExit &&
           helper.exitCode() == 0;
}

bool readBytes(QDataStream& stream, const char* expected)
{
    const QByteArray bytes(expected);
    QByteArray read(bytes.size(), '\0');
    return stream.readRawData(read.data(), read.size()) == read.size() && read == bytes;
}

bool readText(QDataStream& stream, QString& text)
{
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length > stream.device()->bytesAvailable())
        return false;
    QByteArray bytes(static_cast<int>(length), '\0');
    if (stream.readRawData(bytes.data(), bytes.size()) != bytes.size())
        return false;
    text = QString::fromUtf8(bytes);
    return true;
}

} // namespace

bool XlsReader::open(const QString& file)
{
    close();
    QByteArray output;
    if (runHelper(file, output) && readStream(output))
        return true;
    close();
    return false;
}

bool XlsReader::readStream(const QByteArray& data)
{
    QDataStream stream(data);
    quint8 mode = 0;
    quint32 count = 0;
    if (!readBytes(stream, XlsStream::magic))
        return false;
    stream >> mode >> count;
    dateMode1904 = mode == 1;
    int cells = 0;
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        if (!readSheet(stream))
            return false;
        cells += sheets.last().cellCount();
        if (cells > maxCells)
            return false;
    }
    return count > 0 && stream.status() == QDataStream::Ok &&
           readBytes(stream, XlsStream::endMarker) && stream.atEnd();
}

bool XlsReader::readSheet(QDataStream& stream)
{
    QString name;
    quint8 sheetReadable = 0;
    quint32 rows = 0;
    quint32 columns = 0;
    if (!readText(stream, name))
        return false;
    stream >> sheetReadable;
    ExcelSheet sheet(name);
    if (sheetReadable)
        stream >> rows >> columns;
    if (rows > quint32(headRows) || columns > quint32(headColumns))
        return false;
    for (int row = 0; row < int(rows); ++row) {
        for (int col = 0; col < int(columns); ++col) {
            QVariant value;
            if (!readCell(stream, value))
                return false;
            sheet.setCell(row, col, value);
        }
    }
    sheets << sheet;
    readable << (sheetReadable != 0);
    return stream.status() == QDataStream::Ok;
}

bool XlsReader::readCell(QDataStream& stream, QVariant& value) const
{
    quint8 kind = 0;
    stream >> kind;
    QString text;
    switch (kind) {
    case XlsStream::Blank:
        value = QString("");
        break;
    case XlsStream::Integer: {
        qint32 number = 0;
        stream >> number;
        value = static_cast<double>(number);
        break;
    }
    case XlsStream::Number: {
        double number = 0;
        stream >> number;
        value = number;
        break;
    }
    case XlsStream::Text:
        if (!readText(stream, text))
            return false;
        value = text;
        break;
    case XlsStream::Date:
        if (!readText(stream, text))
            return false;
        value = dateContent(text);
        break;
    case XlsStream::Time:
        value = QTime();
        break;
    case XlsStream::Unreadable:
        value = QVariant();
        break;
    default:
        return false;
    }
    return stream.status() == QDataStream::Ok;
}

void XlsReader::close()
{
    dateMode1904 = false;
    sheets.clear();
    readable.clear();
    current = -1;
}

bool XlsReader::selectSheet(int index)
{
    if (index >= 0 && index < readable.size() && !readable.at(index))
        return false;
    return ExcelReader::selectSheet(index);
}

QVariant XlsReader::dateContent(const QString& text) const
{
    // FreeXL has already turned the serial day into a calendar date; the
    // serial is taken back so that a year typed into a date cell stays a year.
    const int serial = serialDay(text.left(10), dateMode1904);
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
