/*
 * Builds the byte stream that an .xls helper prints. Each added sheet is appended to a buffer and
 * counted, and stream wraps the buffer in the magic, a zero byte, the sheet count and the end
 * marker.
 */
#include "support/XlsStreamWriter.h"

#include "federation/XlsStream.h"

#include <QDataStream>

#include <algorithm>

namespace {

void writeText(QDataStream& out, const QString& text)
{
    // Texts are written as a 32-bit length followed by their UTF-8 bytes.
    const QByteArray bytes = text.toUtf8();
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

void XlsStreamWriter::addUnreadableSheet(const QString& name)
{
    QDataStream out(&sheets, QIODevice::Append);
    writeText(out, name);
    out << quint8(0);
    ++count;
}

void XlsStreamWriter::addSheet(const QString& name, const QList<QStringList>& rows)
{
    // The widest row sets the column count. Shorter rows are padded with blank cells, since value
    // returns an empty text past their end.
    int columns = 0;
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    QDataStream out(&sheets, QIODevice::Append);
    writeText(out, name);
    out << quint8(1) << quint32(rows.size()) << quint32(columns);
    for (const QStringList& row : rows) {
        for (int col = 0; col < columns; ++col) {
            const QString text = row.value(col);
            out << quint8(text.isEmpty() ? XlsStream::Blank : XlsStream::Text);
            if (!text.isEmpty())
                writeText(out, text);
        }
    }
    ++count;
}

QByteArray XlsStreamWriter::stream() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(XlsStream::magic, sizeof XlsStream::magic - 1);
    out << quint8(0) << count;
    out.writeRawData(sheets.constData(), sheets.size());
    out.writeRawData(XlsStream::endMarker, sizeof XlsStream::endMarker - 1);
    return bytes;
}
