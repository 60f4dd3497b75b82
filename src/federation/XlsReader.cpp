/*
 * Opens an ".xls" workbook by running a helper process on it, collecting its standard output under
 * one deadline and a byte cap, and turning its exit code into a reason. It then decodes the
 * XlsStream byte layout into ExcelSheet objects and a parallel list of readable flags. open clears
 * all state, and runHelper (through startHelper and helperEnd) must succeed before readStream
 * parses the output. On any failure the content is dropped, while problem (a fault of the helper)
 * or the reason given to refuse is kept. Dates arrive as ISO text and are turned back into serial
 * days for toQDate. The helper's path and timeout are static, so setHelper affects every reader.
 */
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

// Cap on the helper's standard output, 16 MiB; the read loop stops taking data once the output
// passes it, and the open is refused.
const int maxOutput = 16 * 1024 * 1024;

int remaining(const QDeadlineTimer& deadline)
{
    // Milliseconds left as the int the QProcess waits take, never negative, so a wait never gets
    // -1, which QProcess takes as no timeout at all.
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

void stop(QProcess& helper)
{
    // Waits after the kill so that the child has ended before the QProcess that owns it is
    // destroyed.
    helper.kill();
    helper.waitForFinished();
}

// Reads exactly as many raw bytes as the C string has, without its terminating zero; false on a
// short read or any difference.
bool readBytes(QDataStream& stream, const char* expected)
{
    const QByteArray bytes(expected);
    QByteArray read(bytes.size(), '\0');
    return stream.readRawData(read.data(), read.size()) == read.size() && read == bytes;
}

bool readText(QDataStream& stream, QString& text)
{
    // The byte count is checked against the bytes left before anything is allocated, so a count
    // like 0xFFFFFFFF in a broken stream fails instead of reserving memory.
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

// Empty means the helper beside the application binary; see helperProgram.
QString XlsReader::m_helperProgram;
int XlsReader::m_helperTimeout = XlsReader::helperTimeout;

void XlsReader::setHelper(const QString& program, int timeout)
{
    m_helperProgram = program;
    m_helperTimeout = timeout;
}

QString XlsReader::helperProgram()
{
    // A name set by setHelper wins; without an application object there is no directory to look
    // in, so the empty name goes back and startHelper reports the program missing.
    if (!m_helperProgram.isEmpty() || !QCoreApplication::instance())
        return m_helperProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tarv-xlsread");
}

bool XlsReader::open(const QString& file)
{
    // close comes first so that a failed open leaves no sheets of an earlier workbook; dropContent
    // on failure keeps problem and the refusal reason.
    close();
    QByteArray output;
    if (runHelper(file, output) && readStream(output))
        return true;
    dropContent();
    return false;
}

// Starts the helper on the file; false when it is missing or cannot start.
bool XlsReader::startHelper(QProcess& helper, const QString& file, const QDeadlineTimer& deadline)
{
    helper.setProgram(helperProgram());
    if (!QFileInfo::exists(helper.program())) {
        qWarning().noquote() << helper.program() << "is missing";
        problem = tr("Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien fehlt.");
        return false;
    }
    // The helper's standard error goes to this program's, so only standard output carries the
    // stream.
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The head size is passed on so the helper writes at most headRows by headColumns cells per
    // sheet, the same bounds readSheet checks.
    helper.setArguments({file, QString::number(headRows), QString::number(headColumns)});
    helper.start();
    if (!helper.waitForStarted(remaining(deadline))) {
        qWarning().noquote() << helper.program() << helper.errorString();
        problem = tr("Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien konnte nicht "
                     "gestartet werden.");
        return false;
    }
    return true;
}

// What the helper writes when it reads the whole file; false when it is
// missing, cannot be started, fails, crashes, runs out of its limits, writes
// more than a workbook head takes or outlasts the timeout (then it is killed).
bool XlsReader::runHelper(const QString& file, QByteArray& output)
{
    QProcess helper;
    // One deadline covers start, reading and exit together, so the timeout bounds the whole run
    // rather than each wait.
    const QDeadlineTimer deadline(m_helperTimeout);
    if (!startHelper(helper, file, deadline))
        return false;
    // The helper gets no input; closing its write channel lets any read of its standard input end
    // at once.
    helper.closeWriteChannel();
    // Each wait spends only what is left of the deadline; the loop ends when the output is over
    // the cap, when no more data comes before the helper ends, or when time runs out.
    while (output.size() <= maxOutput && helper.waitForReadyRead(remaining(deadline)))
        output += helper.readAllStandardOutput();
    if (output.size() > maxOutput) {
        stop(helper);
        return refuse(tooMuchOutput());
    }
    // A helper still running here gets what is left of the deadline to exit and is killed
    // otherwise.
    if (helper.state() != QProcess::NotRunning && !helper.waitForFinished(remaining(deadline))) {
        stop(helper);
        qWarning().noquote() << helper.program() << "took too long";
        problem = tr("Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien hat zu lange "
                     "gebraucht.");
        return false;
    }
    // Collects output written between the last wait and the exit.
    output += helper.readAllStandardOutput();
    if (helper.exitStatus() != QProcess::NormalExit)
        return refuse(tr("Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der Datei "
                         "abgestürzt."));
    // The cap is checked again because the final read above can push the output past it.
    return helperEnd(helper.exitCode()) && (output.size() <= maxOutput || refuse(tooMuchOutput()));
}

// Whether the helper ended after writing the whole stream; else why not.
bool XlsReader::helperEnd(int exitCode)
{
    // A code about the file makes it unreadable through refuse; WrongArguments, NoLimits and any
    // other code count as a fault of the helper and set problem instead.
    switch (exitCode) {
    case XlsStream::Written:
        return true;
    case XlsStream::FileUnreadable:
        return refuse(
            tr("Grund: Die Datei ist weder eine XLSX- noch eine lesbare XLS-Arbeitsmappe."));
    case XlsStream::TooManySheets:
        return refuse(tooManySheets(XlsStream::maxSheets));
    case XlsStream::OutOfMemory:
        return refuse(tr("Grund: Die Datei braucht zum Lesen mehr Speicher, als ein Formular "
                         "braucht."));
    case XlsStream::OutOfTime:
        return refuse(tr("Grund: Die Datei braucht zum Lesen mehr Rechenzeit, als ein Formular "
                         "braucht."));
    default:
        qWarning().noquote() << helperProgram() << "exited with" << exitCode;
        problem = tr("Das Hilfsprogramm tarv-xlsread zum Lesen von XLS-Dateien ist "
                     "fehlgeschlagen.");
        return false;
    }
}

bool XlsReader::readStream(const QByteArray& data)
{
    QDataStream stream(data);
    quint8 mode = 0;
    quint32 count = 0;
    if (!readBytes(stream, XlsStream::magic))
        return brokenStream();
    stream >> mode >> count;
    // Zero sheets, or more than the helper can number, means the stream is broken.
    if (count == 0 || count > XlsStream::maxSheets)
        return brokenStream();
    // Any mode byte other than 1 is taken as the 1900 mode.
    dateMode1904 = mode == 1;
    int cells = 0;
    // The loop also stops when the stream status goes bad; the end-marker check below then fails.
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        if (!readSheet(stream))
            return brokenStream();
        // The cells of all sheets are summed, so the workbook as a whole is held to maxCells.
        cells += sheets.last().cellCount();
        if (cells > maxCells)
            return refuse(tooManyCells());
    }
    // The end marker must follow the last sheet with nothing after it; a stream cut short by a
    // failing helper lacks it.
    return (stream.status() == QDataStream::Ok && readBytes(stream, XlsStream::endMarker) &&
            stream.atEnd()) ||
           brokenStream();
}

QString XlsReader::tooMuchOutput()
{
    return tr("Grund: Die Arbeitsmappe enthält mehr Daten, als ein Formular hat.");
}

bool XlsReader::brokenStream()
{
    return refuse(tr("Grund: Das Hilfsprogramm tarv-xlsread hat die Datei nicht vollständig "
                     "übergeben."));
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
    // An unreadable sheet has no sizes or cells in the stream, so it stays 0 by 0 with only its
    // name kept; selectSheet refuses it later.
    if (sheetReadable)
        stream >> rows >> columns;
    // Sizes beyond the head that was asked for mean a broken stream; this also keeps the int casts
    // below non-negative.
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
    // sheets and readable grow together, so one index names the same sheet in both.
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
        // A blank cell becomes an empty string, while an invalid QVariant marks an unreadable one.
        value = QString("");
        break;
    case XlsStream::Integer: {
        qint32 number = 0;
        stream >> number;
        // Integers become doubles, the type Number cells get, e.g. 42 becomes 42.0.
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
        // A time cell carries no value in the stream and gets a null QTime.
        value = QTime();
        break;
    case XlsStream::Unreadable:
        value = QVariant();
        break;
    default:
        // An unknown kind byte means the stream is broken.
        return false;
    }
    // A short read of any fixed-size value shows here as a bad stream status.
    return stream.status() == QDataStream::Ok;
}

void XlsReader::close()
{
    // Unlike dropContent, close also forgets why the last open failed.
    problem.clear();
    why.clear();
    dropContent();
}

void XlsReader::dropContent()
{
    dateMode1904 = false;
    sheets.clear();
    readable.clear();
    current = -1;
}

bool XlsReader::selectSheet(int index)
{
    // Only the index of an unreadable sheet is refused here; any index out of range is left to
    // ExcelReader::selectSheet.
    if (index >= 0 && index < readable.size() && !readable.at(index))
        return false;
    return ExcelReader::selectSheet(index);
}

QVariant XlsReader::dateContent(const QString& text) const
{
    // FreeXL has already turned the serial day into a calendar date; the
    // serial is taken back so that a year typed into a date cell stays a year.
    const int serial = serialDay(text.left(10), dateMode1904);
    // left(10) keeps the date and drops any time that follows it; an unreadable date gives an
    // invalid QVariant.
    return serial < 0 ? QVariant() : toQDate(serial, dateMode1904);
}

int XlsReader::serialDay(const QString& isoDate, bool dateMode1904)
{
    // This date has no QDate, so it is mapped to serial 60 before parsing.
    if (!dateMode1904 && isoDate == QLatin1String("1900-02-29"))
        return 60;
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    if (!date.isValid())
        return -1;
    // The 1904 mode counts from 1 January 1904 as day 0, e.g. 1904-01-02 gives 1.
    if (dateMode1904)
        return static_cast<int>(QDate(1904, 1, 1).daysTo(date));
    // E.g. 1900-01-01 is 2 days after 1899-12-30 and becomes serial 1, while 1900-03-01 is 61 days
    // after it and stays 61.
    const int days = static_cast<int>(QDate(1899, 12, 30).daysTo(date));
    // Serial days of the 1900 mode count a 29 February 1900 that never was.
    return date < QDate(1900, 3, 1) ? days - 1 : days;
}
