#pragma once

#include "storage/SqlCell.h"

#include <QString>

class OrvoDB;

// A column's cell in the row of an id, read as stored, for tests that show
// a cell kept through reading and writing a record.
namespace StoredCells {

// The cell with its storage class and bytes; a null cell when the row is not
// there.
SqlCell cell(OrvoDB& db, const QString& table, const QString& column, int id);
// SQLite's name of the cell's storage class ("blob", "text", ...).
QString type(OrvoDB& db, const QString& table, const QString& column, int id);

} // namespace StoredCells
