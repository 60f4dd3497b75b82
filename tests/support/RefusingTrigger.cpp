/*
 * Makes one BEFORE trigger named after the table and event, whose body raises ABORT with the
 * message, through OrvoDB::sql.
 */
#include "support/RefusingTrigger.h"

#include "storage/OrvoDB.h"

bool RefusingTrigger::install(OrvoDB& db, const QString& table, const QString& event,
                              const QString& message, const QString& condition)
{
    QString literal = message;
    // Doubled quotes keep the message one SQL literal: it's becomes 'it''s'.
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN ") + condition;
    return db.sql(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1%4 BEGIN SELECT "
                                 "RAISE(ABORT, '%3'); END;")
                      .arg(table, event, literal, when));
}
