#pragma once

#include "storage/OrvoDB.h"

#include <QString>
#include <QStringList>

// A query of every column of one record table, narrowed by conditions joined
// with AND, each with its bound value, and optionally ordered by one column.
class RecordQuery
{
public:
    explicit RecordQuery(const QString& table) : table(table) {}

    // A condition with one placeholder, such as "ID = ?".
    void require(const QString& condition, const QVariant& value);
    void orderBy(const char* column) { orderColumn = QLatin1String(column); }
    bool run(OrvoDB& db, resultList& result) const;

private:
    QString table;
    QStringList conditions;
    SqlValues values;
    QString orderColumn;
};
