#include "records/RecordTable.h"

#include "storage/OrvoTransaction.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>
#include <QPair>

namespace {
// The statements of a table's columns, each text made once: every write of
// a record runs one, and making its text costs more than finding it. The
// columns come from the code or from a file's table, so there are few;
// beyond maxTexts the texts are made afresh.
class StatementTexts
{
public:
    template <class Make> QString text(const QString& table, const QStringList& columns, Make make)
    {
        const Key key(table, columns);
        const auto kept = texts.constFind(key);
        if (kept != texts.constEnd())
            return *kept;
        if (texts.size() >= maxTexts)
            texts.clear();
        return texts.insert(key, make()).value();
    }

private:
    using Key = QPair<QString, QStringList>;
    static const int maxTexts = 64;
    QHash<Key, QString> texts;
};

QString translated(const char* text)
{
    return QCoreApplication::translate("RecordTable", text);
}

SqlValues idValue(unsigned id)
{
    return SqlValues{qlonglong(id)};
}

// The rows of the table that meet the condition (all for none); -1 when
// they cannot be counted.
qint64 rowCount(OrvoDB& db, const QString& table, const QString& condition = QString(),
                const SqlValues& values = SqlValues())
{
    resultList result;
    if (!db.query(QStringLiteral("SELECT COUNT(*) FROM %1 %2;").arg(table, condition), values,
                  result))
        return -1;
    return result.rows.value(0).value(0).toLongLong();
}

QString idStoredOtherwise()
{
    return translated("die Nummer steht in der Datei nicht als diese Zahl, sondern etwa als "
                      "Text.");
}

// How many rows hold the id as the number, and how many hold it otherwise
// (a text such as ' 7', which the comparison with the number does not
// find); false when they cannot be counted.
bool countId(OrvoDB& db, const QString& table, unsigned id, qint64& asNumber, qint64& otherwise)
{
    asNumber = rowCount(db, table, QStringLiteral("WHERE ID = ?"), idValue(id));
    otherwise = rowCount(db, table, QStringLiteral("WHERE CAST(ID AS INTEGER) = ? AND NOT ID = ?"),
                         SqlValues{qlonglong(id), qlonglong(id)});
    return asNumber >= 0 && otherwise >= 0;
}

bool mayRemoveRowsUnseen(OrvoDB& db, const QString& table)
{
    resultList found;
    return !db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE tbl_name = ? COLLATE "
                                    "NOCASE AND (type = 'trigger' OR sql LIKE '%REPLACE%') "
                                    "LIMIT 1;"),
                     SqlValues{table}, found) ||
           !found.rows.isEmpty();
}

// What a table's schema was judged to allow, by the opening of the file and
// the table, with the file's schema version it was judged on: a write asks
// only the version, which every change of a table or trigger moves on, also
// another program's.
struct Judged
{
    qint64 schema = -1;
    bool mayRemove = true;
};
QHash<QPair<quint64, QString>, Judged> judgedTables;

bool judgedMayRemoveRowsUnseen(OrvoDB& db, const QString& table)
{
    resultList version;
    if (!db.query("PRAGMA schema_version;", version))
        return true;
    const qint64 schema = version.rows.value(0).value(0).toLongLong();
    Judged& judged = judgedTables[qMakePair(db.connection(), table)];
    if (judged.schema != schema)
        judged = Judged{schema, mayRemoveRowsUnseen(db, table)};
    return judged.mayRemove;
}

// Why a deletion that removed no row or several is refused; empty for a row
// gone already.
QString refusedDeletion(OrvoDB& db, const QString& table, unsigned id, qint64 removed,
                        const QString& record)
{
    if (removed > 1)
        return translated("%1 ist nicht gelöscht: die Nummer steht in %2 Zeilen der Datei, und "
                          "nur eine davon darf gelöscht werden.")
            .arg(record)
            .arg(removed);
    qint64 left = 0;
    qint64 otherwise = 0;
    if (!countId(db, table, id, left, otherwise))
        return db.getErrorTextValue();
    if (left > 0)
        return translated("%1 ist nicht gelöscht: die Datei hat das Löschen nicht angenommen "
                          "(eine Regel der Datei hat es übergangen).")
            .arg(record);
    if (otherwise > 0)
        return translated("%1 ist nicht gelöscht: %2").arg(record, idStoredOtherwise());
    return QString();
}
} // namespace

QString RecordTable::insertStatement(const QString& table, const QStringList& columns)
{
    static StatementTexts made;
    return made.text(table, columns, [&] {
        QStringList values;
        for (int column = 0; column < columns.size(); ++column)
            values << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
            .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    });
}

QString RecordTable::updateStatement(const QString& table, const QStringList& columns)
{
    static StatementTexts made;
    return made.text(table, columns, [&] {
        QStringList assignments;
        for (int column = 0; column < columns.size(); ++column) {
            if (column != idColumn(columns))
                assignments << columns.at(column) + QStringLiteral(" = ?");
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?;")
            .arg(table, assignments.join(QStringLiteral(", ")));
    });
}

int RecordTable::idColumn(const QStringList& columns)
{
    return columns.indexOf(QStringLiteral("ID"));
}

bool RecordTable::isStored(int id, int& errorId)
{
    errorId = id < 1 ? OrvoDB::MSG_INVALID_INDEX : OrvoDB::MSG_OK;
    return id >= 1;
}

QStringList RecordTable::columnNames(OrvoDB& db, const QString& table)
{
    resultList fields;
    db.getTableFields(table, fields);
    return fields.columnNames;
}

bool RecordTable::addColumn(OrvoDB& db, const QString& table, const QString& column)
{
    const QString statement = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;").arg(table, column);
    qDebug().noquote() << statement;
    return db.sql(statement);
}

bool RecordTable::deleteRow(OrvoDB& db, const QString& table, unsigned id)
{
    if (id == 0)
        return false;
    OrvoTransaction deletion(db, "record_delete");
    qint64 before = 0;
    if (!deletion.begin() || !countBeforeWrite(db, table, before))
        return false;
    const qint64 removed =
        db.changeRows(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(table), idValue(id));
    if (removed < 0)
        return false;
    const QString record = translated("Der Eintrag Nr. %1").arg(id);
    const QString refusal = removed == 1 ? removedOthers(db, table, before, -1, record)
                                         : refusedDeletion(db, table, id, removed, record);
    if (refusal.isEmpty())
        return deletion.commit();
    deletion.rollback();
    return db.refuse(refusal);
}

QString RecordTable::unreadable(OrvoDB& db, const QString& table, unsigned id,
                                const QString& record)
{
    if (!isRowId(id))
        return OrvoDB::getErrorText(OrvoDB::MSG_INVALID_INDEX);
    if (db.getErrorTextValue() != OrvoDB::getErrorText(OrvoDB::MSG_OK))
        return db.getErrorTextValue();
    qint64 rows = 0;
    qint64 otherwise = 0;
    if (!countId(db, table, id, rows, otherwise))
        return db.getErrorTextValue();
    if (rows > 1)
        return translated("%1 kann nicht gelesen werden: die Nummer steht in %2 Zeilen der "
                          "Datei, und welche davon gemeint ist, lässt sich nicht sagen.")
            .arg(record)
            .arg(rows);
    if (otherwise > 0)
        return translated("%1 kann nicht gelesen werden: %2").arg(record, idStoredOtherwise());
    return translated("%1 kann nicht gelesen werden: die Datei hat keine Zeile dieser Nummer mehr.")
        .arg(record);
}

bool RecordTable::countBeforeWrite(OrvoDB& db, const QString& table, qint64& rows)
{
    rows = -1;
    if (!judgedMayRemoveRowsUnseen(db, table))
        return true;
    rows = rowCount(db, table);
    return rows >= 0;
}

QString RecordTable::removedOthers(OrvoDB& db, const QString& table, qint64 before, int added,
                                   const QString& record)
{
    if (before < 0)
        return QString();
    const qint64 after = rowCount(db, table);
    if (after < 0)
        return db.getErrorTextValue();
    if (after >= before + added)
        return QString();
    return translated("%1: die Datei hätte dabei andere Einträge derselben Tabelle gelöscht "
                      "(eine Regel der Datei ersetzt oder löscht sie); es wurde nichts "
                      "geändert.")
        .arg(record);
}

bool RecordTable::deleteAll(OrvoDB& db, const QString& table, const QString& transaction)
{
    OrvoTransaction deletion(db, transaction);
    if (!deletion.begin() || !db.sql(QStringLiteral("DELETE FROM %1;").arg(table)) ||
        !deletion.commit())
        return false;
    // The freed pages are given back only when no caller's transaction is
    // open: VACUUM cannot run inside one.
    if (!db.inTransaction())
        db.compact();
    return true;
}

QString RecordTable::failureText(const char* operation, int errorId, const OrvoDB& db,
                                 const QString& refusal)
{
    const QString text = errorId != OrvoDB::MSG_OK ? OrvoDB::getErrorText(errorId)
                         : !refusal.isEmpty()      ? refusal
                                                   : db.getErrorTextValue();
    qDebug().noquote() << operation << "failed:" << text;
    return text;
}
