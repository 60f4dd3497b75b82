/*
 * Collects conditions with their bound values in matching order, then runs one SELECT over the
 * table, joining the conditions with AND and adding ORDER BY when orderColumn is set.
 */
#include "records/RecordQuery.h"

void RecordQuery::require(const QString& condition, const QVariant& value)
{
    conditions << condition;
    values << value;
}

bool RecordQuery::run(OrvoDB& db, resultList& result) const
{
    QString statement = QStringLiteral("SELECT * FROM %1").arg(table);
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!orderColumn.isEmpty())
        statement += QStringLiteral(" ORDER BY ") + orderColumn;
    return db.query(statement + QLatin1Char(';'), values, result);
}
