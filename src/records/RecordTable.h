#pragma once

#include "storage/OrvoDB.h"
#include "storage/OrvoQuery.h"

#include <QString>
#include <QStringList>

// Table work that every record class of the address database does alike:
// reading the columns a stored table has, appending a column, deleting rows,
// the statements that write a record's row (StoredRow runs them), and the
// error text of a failed operation.
class RecordTable
{
public:
    // Older name of OrvoQuery::isRowId, which new code calls.
    static bool isRowId(unsigned id) { return OrvoQuery::isRowId(id); }
    // The statement that adds a row of the named columns, each value a
    // placeholder in the given order.
    static QString insertStatement(const QString& table, const QStringList& columns);
    // The statement that writes the named columns but the ID into the rows
    // of an ID: the values in the given order without the ID, then the ID.
    // A column this program does not know (another program may have added
    // one) keeps its cell.
    static QString updateStatement(const QString& table, const QStringList& columns);
    // Where the column "ID" stands among the columns.
    static int idColumn(const QStringList& columns);
    // Whether a record of this id can be updated; a record not yet stored
    // (id below 1) is refused with MSG_INVALID_INDEX in errorId, otherwise
    // errorId is cleared.
    static bool isStored(int id, int& errorId);
    static QStringList columnNames(OrvoDB& db, const QString& table);
    // Appends a column (name and type) to an older table, with a debug line.
    static bool addColumn(OrvoDB& db, const QString& table, const QString& column);
    // Deletes the one row of this id, or nothing: where the ID stands in
    // several rows or there otherwise than as this number (a text), or the
    // file ignores the deletion or would remove other rows with it, nothing
    // is deleted and the database's error text says why. A row gone already
    // is no failure. Id 0 deletes nothing and fails.
    static bool deleteRow(OrvoDB& db, const QString& table, unsigned id);
    // Why the row of this id could not be read as one record, which `record`
    // names ("Der Verein Nr. 7"): the reading's own failure, or what the
    // file holds under that number.
    static QString unreadable(OrvoDB& db, const QString& table, unsigned id, const QString& record);
    // A write into a table may delete other rows of it without SQLite
    // counting them: a constraint that REPLACEs rows in the way of a unique
    // value, or a trigger (the program's own tables have neither). In such a
    // table the rows are counted before the write (else `rows` is -1);
    // false when they cannot be.
    static bool countBeforeWrite(OrvoDB& db, const QString& table, qint64& rows);
    // Why the write of the record that was to add `added` rows is refused
    // since fewer are there now than were counted before it; empty when no
    // row went, or none were counted. The caller's savepoint undoes it.
    static QString removedOthers(OrvoDB& db, const QString& table, qint64 before, int added,
                                 const QString& record);
    // Deletes every row under one named savepoint (it may stand inside the
    // caller's transaction) and compacts the file when no transaction is
    // open; rolls back when the deletion fails.
    static bool deleteAll(OrvoDB& db, const QString& table, const QString& transaction);
    // The text of a failed operation for the user: the text of the record's
    // error id (a record without an id); otherwise a refusal of the write
    // (which names the record and why, or gives the database's text as it
    // was then) as it is, or, when the record refused nothing, the
    // database's own error text of the statement that failed. The
    // operation's name goes only into the debug log.
    static QString failureText(const char* operation, int errorId, const OrvoDB& db,
                               const QString& refusal = QString());
};
