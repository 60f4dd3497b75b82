#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;

// One cell as SQLite keeps it: its storage class and its bytes. A text keeps
// its bytes as stored, NUL bytes and bytes that are no UTF-8 included, a
// blob its bytes, a number its value. Bound again (as a value of SqlValues)
// it writes the very cell it was read as.
class SqlCell
{
public:
    enum Kind
    {
        // No such column in the row read.
        Missing,
        Null,
        Integer,
        Real,
        Text,
        Blob
    };

    SqlCell() = default;
    SqlCell(Kind kind, const QByteArray& bytes) : m_kind(kind), m_bytes(bytes) {}

    // The cell of the column in the row the statement stands on.
    static SqlCell ofColumn(sqlite3_stmt* statement, int column);
    // Binds the cell to the parameter, in its storage class; a missing
    // cell binds NULL.
    int bind(sqlite3_stmt* statement, int index) const;

    Kind kind() const { return m_kind; }
    // A text's or blob's bytes; a number as SQLite writes it as text.
    const QByteArray& bytes() const { return m_bytes; }
    bool isMissing() const { return m_kind == Missing; }

    bool operator==(const SqlCell& other) const
    {
        return m_kind == other.m_kind && m_bytes == other.m_bytes && m_real == other.m_real;
    }
    bool operator!=(const SqlCell& other) const { return !(*this == other); }

    // The cell as a value to bind, and back.
    QVariant toValue() const { return QVariant::fromValue(*this); }
    static bool isCell(const QVariant& value);

private:
    Kind m_kind = Missing;
    QByteArray m_bytes;
    // A real's value itself, since its text may round.
    double m_real = 0;
};

Q_DECLARE_METATYPE(SqlCell)
