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
} // namespace AnotherProgram
