#include "records/StoredRow.h"

#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoTransaction.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <limits>

namespace {
QString translated(const char* text)
{
    return QCoreApplication::translate("StoredRow", text);
}

// The values of an update: every column but the ID, then the ID that names
// the row.
SqlValues updateValues(const SqlValues& kept, int idColumn)
{
    SqlValues values = kept;
    values.removeAt(idColumn);
    values << kept.value(idColumn);
    return values;
}
} // namespace

void StoredRow::keep(OrvoDB& db, const QVector<SqlCell>& cells, const SqlValues& valuesAsRead)
{
    this->cells = cells;
    asRead = valuesAsRead;
    storedIn(db);
}

void StoredRow::keepCell(int column, const SqlCell& cell, const QVariant& valueAsRead)
{
    if (column >= cells.size())
        cells.resize(column + 1);
    while (asRead.size() <= column)
        asRead << QVariant();
    cells[column] = cell;
    asRead[column] = valueAsRead;
}

void StoredRow::clear()
{
    cells.clear();
    asRead.clear();
    file.clear();
    connection = 0;
    fileNumber = 0;
    fileName.clear();
    m_refusal.clear();
}

SqlValues StoredRow::unchangedKept(const SqlValues& values) const
{
    SqlValues kept = values;
    const int count = qMin(qMin(values.size(), asRead.size()), cells.size());
    for (int column = 0; column < count; ++column) {
        const QVariant& value = values.at(column);
        if (!cells.at(column).isMissing() && !SqlCell::isCell(value) && value == asRead.at(column))
            kept[column] = cells.at(column).toValue();
    }
    return kept;
}

bool StoredRow::changes(const SqlValues& values) const
{
    if (values.size() > asRead.size())
        return true;
    for (int column = 0; column < values.size(); ++column) {
        const QVariant& value = values.at(column);
        const QVariant& read = asRead.at(column);
        const bool same = SqlCell::isCell(value) && SqlCell::isCell(read)
                              ? value.value<SqlCell>() == read.value<SqlCell>()
                              : value == read;
        if (!same)
            return true;
    }
    return false;
}

OrvoDB* StoredRow::source() const
{
    return file && file->connection() == connection && connection != 0 ? file.data() : nullptr;
}

int StoredRow::insert(OrvoDB& db, const Write& write)
{
    m_refusal.clear();
    if (isRefusedPath(db, write))
        return -1;
    OrvoTransaction transaction(db, "record_insert");
    const int id = insertRow(db, write, transaction);
    if (id < 1) {
        keepFailure(db, write, transaction);
        return -1;
    }
    storedIn(db);
    return id;
}

int StoredRow::insertRow(OrvoDB& db, const Write& write, OrvoTransaction& transaction)
{
    const int idColumn = RecordTable::idColumn(write.columns);
    SqlValues values = unchangedKept(write.values);
    values[idColumn] = QVariant();
    qint64 before = 0;
    if (!transaction.begin() || !RecordTable::countBeforeWrite(db, write.table, before))
        return -1;
    qint64 rowId = 0;
    const qint64 changed =
        db.changeRows(RecordTable::insertStatement(write.table, write.columns), values, &rowId);
    if (changed < 0)
        return -1;
    if (changed != 1) {
        refuse(translated("%1 ist nicht gespeichert: die Datei hat die neue Zeile nicht "
                          "angenommen.")
                   .arg(write.record));
        return -1;
    }
    const int id = numberedRow(db, write, rowId);
    if (id < 1 || removedOthers(db, write, before, 1) || !transaction.commit())
        return -1;
    return id;
}

// A failure the record did not name is told by the database's text as it
// is now, before the rollback, or by the text of the commit that failed,
// below the words that the record is not stored: a lock's or a rule's text
// alone does not say what did not happen.
void StoredRow::keepFailure(const OrvoDB& db, const Write& write,
                            const OrvoTransaction& transaction)
{
    if (!m_refusal.isEmpty())
        return;
    const QString failure =
        transaction.failure().isEmpty() ? db.getErrorTextValue() : transaction.failure();
    refuse(translated("%1 ist nicht gespeichert:<br>%2").arg(write.record, failure));
}

// The id of the new row: a table whose ID is no key of its rows leaves the
// ID empty, so the row gets the number after the largest one there.
int StoredRow::numberedRow(OrvoDB& db, const Write& write, qint64 rowId)
{
    const SqlValues row{rowId};
    SqlCell id;
    const auto readId = [&] {
        resultList result;
        result.keepCells = true;
        if (!db.query(QStringLiteral("SELECT ID FROM %1 WHERE rowid = ?;").arg(write.table), row,
                      result))
            return false;
        id = result.cells.value(0).value(0);
        return true;
    };
    // Most tables number the row themselves: only an empty ID is numbered.
    if (!readId())
        return -1;
    if (id.kind() == SqlCell::Null &&
        (!db.sql(QStringLiteral("UPDATE %1 SET ID = (SELECT IFNULL(MAX(CAST(ID AS INTEGER)), 0) + "
                                "1 FROM %1) WHERE rowid = ? AND ID IS NULL;")
                     .arg(write.table),
                 row) ||
         !readId()))
        return -1;
    const qint64 number = id.kind() == SqlCell::Integer ? id.bytes().toLongLong() : 0;
    if (number >= 1 && number <= std::numeric_limits<int>::max())
        return int(number);
    refuse(translated("%1 ist nicht gespeichert: %2").arg(write.record, unnumbered(id, number)));
    return -1;
}

// Why the number the file gave a new row is none the record can be found
// again by.
QString StoredRow::unnumbered(const SqlCell& id, qint64 number)
{
    if (number > std::numeric_limits<int>::max())
        return translated("ihre Nummer %1 ist größer als die größte, die das Programm führen kann "
                          "(%2).")
            .arg(number)
            .arg(std::numeric_limits<int>::max());
    if (id.kind() == SqlCell::Text)
        return translated("die Datei speichert ihre Nummer als Text (%1), nicht als Zahl.")
            .arg(asRichText(QString::fromUtf8(id.bytes())));
    return translated("die Datei hat der neuen Zeile keine Nummer gegeben, unter der sie wieder "
                      "zu finden ist.");
}

bool StoredRow::update(OrvoDB& db, const Write& write)
{
    m_refusal.clear();
    if (isRefusedFile(db, write))
        return false;
    OrvoTransaction transaction(db, "record_update");
    if (!updateRow(db, write, transaction)) {
        keepFailure(db, write, transaction);
        return false;
    }
    storedIn(db);
    return true;
}

bool StoredRow::updateRow(OrvoDB& db, const Write& write, OrvoTransaction& transaction)
{
    const int idColumn = RecordTable::idColumn(write.columns);
    const SqlValues values = updateValues(unchangedKept(write.values), idColumn);
    if (!transaction.begin())
        return false;
    qint64 before = 0;
    if (!RecordTable::countBeforeWrite(db, write.table, before))
        return false;
    const qint64 changed =
        db.changeRows(RecordTable::updateStatement(write.table, write.columns), values);
    if (changed < 0)
        return false;
    if (changed != 1)
        return refuseChange(db, write, values.last(), changed);
    return !removedOthers(db, write, before, 0) && transaction.commit();
}

// Why an update did not change exactly its own row; the caller's savepoint
// undoes whatever it changed.
bool StoredRow::refuseChange(OrvoDB& db, const Write& write, const QVariant& row, qint64 changed)
{
    if (changed > 1)
        return refuse(translated("%1 ist nicht gespeichert: die Nummer des Eintrags steht in %2 "
                                 "Zeilen der Datei, und nur eine davon darf geändert werden.")
                          .arg(write.record)
                          .arg(changed));
    const int rows = db.getCount(write.table, QStringLiteral("WHERE ID = ?"), SqlValues{row});
    if (rows == 0)
        return refuse(translated("%1 wurde inzwischen gelöscht; die Änderungen sind nicht "
                                 "gespeichert.")
                          .arg(write.record));
    return refuse(translated("%1 ist nicht gespeichert: die Datei hat die Änderung nicht "
                             "angenommen (eine Regel der Datei hat sie übergangen).")
                      .arg(write.record));
}

// A write goes only into the file the path names now: one that another
// program put in the place of the file open would lose it.
bool StoredRow::isRefusedPath(const OrvoDB& db, const Write& write)
{
    if (!db.isOpen() || db.holdsFileAtPath())
        return false;
    return !refuse(
        translated("%1 ist nicht gespeichert: %2").arg(write.record, db.fileAtPathChange()));
}

// A record is written back into the file it was read from, which may have
// been opened again meanwhile, unchanged.
bool StoredRow::isRefusedFile(const OrvoDB& db, const Write& write)
{
    if (isRefusedPath(db, write))
        return true;
    if (fileNumber == 0 || !db.isOpen() || db.fileNumber() == fileNumber)
        return false;
    if (QFileInfo(db.getFileName()) == QFileInfo(fileName))
        return !refuse(translated("%1 wurde aus der Datei %2 gelesen, die seither ersetzt oder "
                                  "von einem anderen Programm geändert wurde, während sie hier "
                                  "geschlossen war; die Änderungen sind nicht gespeichert.")
                           .arg(write.record, asRichText(fileName)));
    return !refuse(translated("%1 wurde aus der Datei %2 gelesen und wird nicht in die "
                              "jetzt geöffnete Datei %3 gespeichert; die Änderungen sind "
                              "nicht gespeichert.")
                       .arg(write.record, asRichText(fileName), asRichText(db.getFileName())));
}

void StoredRow::storedIn(OrvoDB& db)
{
    file = &db;
    connection = db.connection();
    fileNumber = db.fileNumber();
    fileName = db.getFileName();
}

bool StoredRow::removedOthers(OrvoDB& db, const Write& write, qint64 before, int added)
{
    const QString refusal =
        RecordTable::removedOthers(db, write.table, before, added, write.record);
    if (!refusal.isEmpty())
        refuse(refusal);
    return !refusal.isEmpty();
}

bool StoredRow::refuse(const QString& text)
{
    m_refusal = text;
    return false;
}
