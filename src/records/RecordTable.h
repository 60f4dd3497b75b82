#pragma once

#include "storage/OrvoDB.h"
#include "storage/OrvoQuery.h"

#include <QString>
#include <QStringList>

#include <functional>

// Table work that every record class of the address database does alike:
// reading the columns a stored table has, appending a column, deleting rows,
// writing a record's row, and the error text of a failed operation.
class RecordTable
{
public:
    // Gives the statement that writes a record's row and fills in
    // its bound values.
    using RowWriter = std::function<QString(SqlValues& values)>;

    // Older name of OrvoQuery::isRowId, which new code calls.
    static bool isRowId(unsigned id) { return OrvoQuery::isRowId(id); }
    // The statement that writes a whole row, the columns in the given order,
    // each value a placeholder: a new id inserts the row, a stored one
    // updates the named columns in place, so a column this program does not
    // know (another program may have added one) keeps its cell.
    static QString upsertStatement(const QString& table, const QStringList& columns);
    static QStringList columnNames(OrvoDB& db, const QString& table);
    // Appends a column (name and type) to an older table, with a debug line.
    static bool addColumn(OrvoDB& db, const QString& table, const QString& column);
    // Deletes the row with this id; id 0 deletes nothing and fails.
    static bool deleteRow(OrvoDB& db, const QString& table, unsigned id);
    // Stores the record as a new row: the id is cleared before the row is
    // written, so the database numbers it, then becomes the new row id, or -1
    // on failure.
    static int insertRow(OrvoDB& db, int& id, const RowWriter& writeRow);
    // Replaces the row of this id. A record not yet stored (id below 1) is
    // refused with MSG_INVALID_INDEX in errorId; otherwise errorId is cleared.
    static bool updateRow(OrvoDB& db, int id, int& errorId, const RowWriter& writeRow);
    // Deletes every row under one named savepoint (it may stand inside the
    // caller's transaction) and compacts the file when no transaction is
    // open; rolls back when the deletion fails.
    static bool deleteAll(OrvoDB& db, const QString& table, const QString& transaction);
    // The text of a failed operation: the prefix, then the text of the
    // record's refusal, or, when the record refused nothing, the database's
    // own error text of the statement that failed.
    static QString failureText(const QString& prefix, int errorId, const OrvoDB& db);
};
