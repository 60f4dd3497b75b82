#include "records/RecordTable.h"

#include "storage/OrvoTransaction.h"

#include <QDebug>

QString RecordTable::insertStatement(const QString& table, const QStringList& columns)
{
    QStringList values;
    for (int column = 0; column < columns.size(); ++column)
        values << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
        .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString RecordTable::updateStatement(const QString& table, const QStringList& columns)
{
    QStringList assignments;
    for (int column = 0; column < columns.size(); ++column) {
        if (column != idColumn(columns))
            assignments << columns.at(column) + QStringLiteral(" = ?");
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?;")
        .arg(table, assignments.join(QStringLiteral(", ")));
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
    return db.sql(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(table),
                  SqlValues{qlonglong(id)});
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

QString RecordTable::failureText(const QString& prefix, int errorId, const OrvoDB& db,
                                 const QString& refusal)
{
    if (!refusal.isEmpty())
        return refusal;
    if (errorId != OrvoDB::MSG_OK)
        return prefix + OrvoDB::getErrorText(errorId);
    return prefix + db.getErrorTextValue();
}
