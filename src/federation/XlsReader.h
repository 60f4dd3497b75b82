#pragma once

#include "federation/ExcelReader.h"

#include <QCoreApplication>
#include <QList>
#include <QVector>

class QDataStream;
class QDeadlineTimer;
class QProcess;

// Reads BIFF workbooks (".xls") through FreeXL, which hands out typed cell
// values: the dates of date-formatted number cells come as dates, formula
// cells come empty (FreeXL keeps no formula results). FreeXL does not survive
// every broken file, so it runs in the helper program tarv-xlsread, a child
// process under limits of memory and time, which hands the head of every
// sheet over at open; a helper that crashes or runs out of its limits makes
// the file unreadable. A helper that is missing, cannot start, fails in itself
// or takes too long leaves the file unjudged, and helperProblem says so.
class XlsReader : public ExcelReader
{
    Q_DECLARE_TR_FUNCTIONS(XlsReader)

public:
    // How long the helper may take for a workbook, in milliseconds; a
    // workbook of a competition form takes it a fraction of a second.
    static const int helperTimeout = 10000;

    XlsReader() = default;

    bool open(const QString& file) override;
    // After an open that failed: why the helper could not read the file, for
    // the user; empty when the file itself is unreadable.
    const QString& helperProblem() const { return problem; }
    void close() override;
    bool selectSheet(int index) override;
    using ExcelReader::selectSheet;

    // The serial day of a date as FreeXL writes it ("yyyy-MM-dd", possibly
    // the 29 February 1900 that the 1900 date mode counts); -1 when unreadable.
    static int serialDay(const QString& isoDate, bool dateMode1904);

    // The helper program and its timeout. The program starts tarv-xlsread
    // beside itself (an empty name); tests name the one the build made, or
    // one of their own.
    static void setHelper(const QString& program, int timeout = helperTimeout);

private:
    static QString helperProgram();
    bool startHelper(QProcess& helper, const QString& file, const QDeadlineTimer& deadline);
    bool runHelper(const QString& file, QByteArray& output);
    bool helperEnd(int exitCode);
    bool brokenStream();
    static QString tooMuchOutput();
    // Forgets the workbook, keeping why it was refused.
    void dropContent();
    bool readStream(const QByteArray& data);
    bool readSheet(QDataStream& stream);
    bool readCell(QDataStream& stream, QVariant& value) const;
    QVariant dateContent(const QString& text) const;

    static QString m_helperProgram;
    static int m_helperTimeout;

    bool dateMode1904 = false;
    QVector<bool> readable; // of the sheets, in the same order
    QString problem;
};
