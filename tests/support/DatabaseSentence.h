#pragma once

#include <QString>

// A text of SQLite's, or of a trigger of the file, as the program shows it:
// below the German sentence of its kind, on a line of its own ("<br>" in a
// box's text, a line break in what the user reads).
namespace DatabaseSentence {

inline QString statement(const QString& text, const QString& lineBreak = QStringLiteral("<br>"))
{
    return QStringLiteral("Die Datenbank hat die Anweisung nicht ausgeführt:") + lineBreak + text;
}

inline QString trigger(const QString& text, const QString& lineBreak = QStringLiteral("<br>"))
{
    return QStringLiteral("Eine Regel der Datei (ein Trigger) weist die Änderung zurück:") +
           lineBreak + text;
}

} // namespace DatabaseSentence
