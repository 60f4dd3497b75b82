#include "records/RecordTable.h"

#include "storage/OrvoTransaction.h"

#include <QDebug>

QString RecordTable::upsertStatement(const QString& table, const QStringList& columns)
{
    QStringList values;
    QStringList assignments;
    for (const QString& column : columns) {
        values << QStringLiteral("?");
        if (column.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            assignments << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    // INSERT OR REPLACE would delete the stored row and insert a new one,
    // resetting every column it does not name.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(ID) DO UPDATE SET %4;")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             assignments.join(QStringLiteral(", ")));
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
    return db.sql(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(table),
                  SqlValues{qlonglong(id)});
}

int RecordTable::insertRow(OrvoDB& db, int& id, const RowWriter& writeRow)
{
    id = 0;
    SqlValues values;
    const QString statement = writeRow(values);
    id = db.insert(statement, values);
    return id;
}

bool RecordTable::updateRow(OrvoDB& db, int id, int& errorId, const RowWriter& writeRow)
{
    errorId = OrvoDB::MSG_OK;
    if (id < 1) {
        errorId = OrvoDB::MSG_INVALID_INDEX;
        return false;
    }
    SqlValues values;
    const QString statement = writeRow(values);
    return db.sql(statement, values);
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

QString RecordTable::failureText(const QString& prefix, int errorId, const OrvoDB& db)
{
    if (errorId != OrvoDB::MSG_OK)
        return prefix + OrvoDB::getErrorText(errorId);
    return prefix + db.getErrorTextValue();
}
