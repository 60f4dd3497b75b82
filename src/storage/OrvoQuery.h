#pragma once

#include "storage/OrvoDB.h"

#include <QString>
#include <QStringList>

#include <type_traits>

// A query of one table (or a join), narrowed by conditions joined with AND,
// each with its bound values, and ordered by columns. Every record type reads
// its rows through it, so that no statement text holds a value.
class OrvoQuery
{
public:
    // How the cells of a row are found.
    enum Cells
    {
        // The listed columns the stored table has, found by name in the
        // order of the column list: an older table that got a column
        // appended, or misses one, still gives each field its own cell (a
        // missing one is empty); columns not listed are not read.
        CELLS_BY_NAME,
        // The listed columns (or expressions) are selected as they are; the
        // table text may hold a join.
        SELECTED_COLUMNS
    };

    // Without columns every column comes in the stored table's order.
    explicit OrvoQuery(const QString& table, const QStringList& columns = QStringList(),
                       Cells cells = CELLS_BY_NAME);

    // Whether an id asked for can name a stored row: row ids are positive
    // ints, so 0 and larger numbers (a negative id cast) name none.
    static bool isRowId(unsigned id);

    // A condition with one placeholder per value, such as "ID = ?".
    void require(const QString& condition, const QVariant& value);
    void require(const QString& condition, const SqlValues& conditionValues);
    // The column holds one of the values (at least one value).
    void requireOneOf(const QString& column, const SqlValues& oneOf);
    void orderBy(const QString& column);
    // The column is read only as its cell, with no text, by a reading that
    // keeps the cells as stored (resultList::cellOnlyColumns).
    void readOnlyAsCell(const QString& column);
    bool hasConditions() const { return !conditions.isEmpty(); }

    QString statement() const;
    const SqlValues& values() const { return boundValues; }
    bool run(OrvoDB& db, resultList& result) const;

    // Every row of the result as one record of the list's type, filled by
    // read(record, texts), or by read(record, texts, cells, db) with the
    // cells as stored and the database of their file, for a record that
    // writes back what it read into its own row.
    template <class List, class Read> bool readAll(OrvoDB& db, List& list, Read read) const
    {
        using Record = typename List::value_type;
        resultList result;
        result.keepCells = keepsCells<Record, Read>();
        if (!run(db, result))
            return false;
        for (int row = 0; row < result.rows.size(); ++row) {
            Record record;
            readRow(record, read, result, row, db);
            list.append(record);
        }
        return true;
    }

    // The one row whose id column holds the id: the record becomes a copy of
    // it as read into a fresh record, so nothing it held before (members,
    // error, statement text) stays. False, with the record unchanged, for an
    // id that names no row.
    template <class Record, class Read>
    bool readById(OrvoDB& db, unsigned id, Record& record, Read read,
                  const QString& idColumn = QStringLiteral("ID")) const
    {
        if (!isRowId(id))
            return false;
        OrvoQuery byId(*this);
        byId.require(idColumn + QStringLiteral(" = ?"), qlonglong(id));
        resultList result;
        result.keepCells = keepsCells<Record, Read>();
        if (!byId.run(db, result) || result.rows.size() != 1)
            return false;
        Record fresh;
        readRow(fresh, read, result, 0, db);
        record = fresh;
        return true;
    }

private:
    template <class Record, class Read> static constexpr bool keepsCells()
    {
        return std::is_invocable_v<Read, Record&, const QStringList&, const QVector<SqlCell>&,
                                   OrvoDB&>;
    }

    template <class Record, class Read>
    static void readRow(Record& record, Read read, const resultList& result, int row, OrvoDB& db)
    {
        if constexpr (keepsCells<Record, Read>())
            read(record, result.rows.at(row), result.cells.at(row), db);
        else
            read(record, result.rows.at(row));
    }

    void arrangeByName(resultList& result) const;
    QStringList storedColumns(OrvoDB& db) const;

    QString table;
    QStringList columns;
    Cells cells;
    QStringList conditions;
    SqlValues boundValues;
    QStringList order;
    QStringList cellOnlyColumns;
};
