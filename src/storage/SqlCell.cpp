/*
 * Moves single SQLite cells between statements and SqlCell values while keeping their storage
 * class. ofColumn reads a cell of the current row, and bind writes it back as a parameter of the
 * same class. Numbers keep a text form in m_bytes as well, so bytes() has something for every
 * class except null.
 */
#include "storage/SqlCell.h"

#include <sqlite3.h>

namespace {
// A non-null empty text, so that a null QByteArray binds as an empty text and not as NULL.
const char noBytes[] = "";
}

// The storage class is taken before the bytes: asking for a number's text
// converts the value SQLite holds.
SqlCell SqlCell::ofColumn(sqlite3_stmt* statement, int column)
{
    SqlCell cell;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        cell.m_kind = Integer;
        // Kept as decimal text, which bind parses back exactly as a 64-bit value.
        cell.m_bytes = QByteArray::number(sqlite3_column_int64(statement, column));
        return cell;
    case SQLITE_FLOAT:
        cell.m_kind = Real;
        cell.m_real = sqlite3_column_double(statement, column);
        // The text takes 17 significant digits, but bind uses m_real itself.
        cell.m_bytes = QByteArray::number(cell.m_real, 'g', 17);
        return cell;
    case SQLITE_TEXT:
        cell.m_kind = Text;
        // The text pointer is taken before its length, and the length comes from
        // sqlite3_column_bytes, so embedded NUL bytes are kept.
        cell.m_bytes =
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                       sqlite3_column_bytes(statement, column));
        return cell;
    case SQLITE_BLOB:
        cell.m_kind = Blob;
        cell.m_bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                  sqlite3_column_bytes(statement, column));
        return cell;
    default:
        cell.m_kind = Null;
        return cell;
    }
}

int SqlCell::bind(sqlite3_stmt* statement, int index) const
{
    switch (m_kind) {
    case Integer:
        return sqlite3_bind_int64(statement, index, m_bytes.toLongLong());
    case Real:
        return sqlite3_bind_double(statement, index, m_real);
    case Text:
        return sqlite3_bind_text(statement, index, m_bytes.isNull() ? noBytes : m_bytes.constData(),
                                 m_bytes.size(), SQLITE_TRANSIENT);
    case Blob:
        // A blob of no bytes stays a blob: a null pointer would bind NULL.
        if (m_bytes.isEmpty())
            return sqlite3_bind_zeroblob(statement, index, 0);
        return sqlite3_bind_blob(statement, index, m_bytes.constData(), m_bytes.size(),
                                 SQLITE_TRANSIENT);
    default:
        return sqlite3_bind_null(statement, index);
    }
}

bool SqlCell::isCell(const QVariant& value)
{
    return value.userType() == qMetaTypeId<SqlCell>();
}
