#pragma once

#include "storage/OrvoDB.h"
#include "storage/SqlCell.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class OrvoTransaction;

// The row a record stands for: the file it was read from (or stored into),
// and the cells of the row as read, beside the values the record would have
// written right after reading them. A value the record still writes as it
// would have then is written as the cell it was read from: a field the user
// did not change keeps its bytes and storage class, whatever the record made
// of the cell (a number of a text, a text of a blob or an integer).
//
// A record is written only into that row of that file: an update names the
// row by the ID cell it was read from and must change exactly that one row;
// anything else (another file open now, though not the same file opened
// again unchanged, a file put in its place at the path, the row deleted
// meanwhile, a write the file ignored or one that would remove other rows,
// several rows of that ID) is refused and undone, naming why. A record the
// program made and never stored has no file yet; its update names its row
// by its id.
class StoredRow
{
public:
    // What a write of the record needs: its table, the columns it writes
    // (one of them "ID"), their values in that order, and how a refusal
    // names the record (rich text, such as "Der Verein <b>RC Berg</b>").
    struct Write
    {
        QString table;
        QStringList columns;
        SqlValues values;
        QString record;
    };

    // Values and cells stand in the same column order; the row was read
    // from the file the database has open.
    void keep(OrvoDB& db, const QVector<SqlCell>& cells, const SqlValues& valuesAsRead);
    // The cell of a column read later, as the record made it its value.
    void keepCell(int column, const SqlCell& cell, const QVariant& valueAsRead);
    // Forgets the cells and the file: the record is a new one.
    void clear();
    // The values to write, each one unchanged since the reading replaced by
    // its cell; a value that is a cell already stays as it is.
    SqlValues unchangedKept(const SqlValues& values) const;
    // Whether writing the values (in the column order of the reading) would
    // store anything else than the row as read: a value other than the one
    // the record made of its cell then. Without a row read, any write does.
    bool changes(const SqlValues& values) const;
    // The cell of a column as read; a missing cell when it was not read.
    SqlCell cell(int column) const { return cells.value(column); }
    // The database of the row's file while that file is open in it, else
    // null (also for a record never read nor stored).
    OrvoDB* source() const;

    // Stores the values (their id left to the file) as a new row of the
    // database's file, which becomes the record's file: the new row's id,
    // or -1, with the refusal or the database's text.
    int insert(OrvoDB& db, const Write& write);
    // Writes the values into the record's own row, as described above.
    bool update(OrvoDB& db, const Write& write);
    // Why the last write did not happen: what refused it, or that the record
    // is not stored above the database's text of its failure as it was then
    // (a later statement, such as a window's reading its rows again after
    // the rollback, sets the database's own text anew); empty when it
    // happened.
    const QString& refusal() const { return m_refusal; }

private:
    int insertRow(OrvoDB& db, const Write& write, OrvoTransaction& transaction);
    bool updateRow(OrvoDB& db, const Write& write, OrvoTransaction& transaction);
    void keepFailure(const OrvoDB& db, const Write& write, const OrvoTransaction& transaction);
    bool isRefusedPath(const OrvoDB& db, const Write& write);
    bool isRefusedFile(const OrvoDB& db, const Write& write);
    void storedIn(OrvoDB& db);
    bool refuse(const QString& text);
    bool refuseChange(OrvoDB& db, const Write& write, const QVariant& row, qint64 changed);
    int numberedRow(OrvoDB& db, const Write& write, qint64 rowId);
    static QString unnumbered(const SqlCell& id, qint64 number);
    // Refuses a write that left fewer rows in its table than were counted
    // before it, and `added`.
    bool removedOthers(OrvoDB& db, const Write& write, qint64 before, int added);

    QVector<SqlCell> cells;
    SqlValues asRead;
    QPointer<OrvoDB> file;
    quint64 connection = 0;
    quint64 fileNumber = 0;
    QString fileName;
    QString m_refusal;
};
