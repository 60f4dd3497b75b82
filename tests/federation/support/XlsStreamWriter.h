#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The stream the helper tarv-xlsread writes for an ".xls" workbook, made by
// a test: a helper script of the test's own hands it over in place of a
// workbook ("exec cat \"$1\"").
class XlsStreamWriter
{
public:
    // A sheet the helper could not read.
    void addUnreadableSheet(const QString& name = QString());
    // A sheet of text cells, row by row; an empty text is a blank cell.
    void addSheet(const QString& name, const QList<QStringList>& rows);
    // The whole stream, with its end.
    QByteArray stream() const;

private:
    QByteArray sheets;
    quint32 count = 0;
};
