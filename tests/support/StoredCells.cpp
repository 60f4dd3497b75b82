#include "support/StoredCells.h"

#include "storage/OrvoDB.h"

namespace StoredCells {

SqlCell cell(OrvoDB& db, const QString& table, const QString& column, int id)
{
    resultList result;
    result.keepCells = true;
    db.query(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?;").arg(column, table), {id}, result);
    return result.cells.value(0).value(0);
}

QString type(OrvoDB& db, const QString& table, const QString& column, int id)
{
    resultList result;
    db.query(QStringLiteral("SELECT typeof(%1) FROM %2 WHERE ID = ?;").arg(column, table), {id},
             result);
    return result.rows.value(0).value(0);
}

} // namespace StoredCells
