#pragma once

#include <QString>

class OrvoDB;

// A trigger that makes the database refuse every write of one kind to a
// table with the caller's message, as a foreign or locked file may: SQLite
// hands the message on as its own.
class RefusingTrigger
{
public:
    // `event` is INSERT, UPDATE or DELETE; a condition (on NEW or OLD)
    // refuses only the rows it holds for. False when the trigger could not
    // be made.
    static bool install(OrvoDB& db, const QString& table, const QString& event,
                        const QString& message, const QString& condition = QString());
};
