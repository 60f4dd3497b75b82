#pragma once

#include <QString>

// Another program writing the file through a connection of its own: the
// statements run in one transaction, so that the program sees all of them
// or none, as a row deleted and another stored in its place (SQLite gives
// a deleted highest id to the next row).
namespace AnotherProgram {
// False when the file cannot be opened or a statement is refused; then
// nothing of them is stored.
bool writes(const QString& path, const QString& statements);
// A _data table of another program's writes to a chosen club, the highest
// of two (its id as %1): the columns "statements" and "nameNow", the name
// under its id afterwards (empty: none). Its federation changed, it keeps
// the name it had, kept.
void addClubRows(const QString& kept);
} // namespace AnotherProgram
