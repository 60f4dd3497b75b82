#pragma once

#include "storage/SqlCell.h"

#include <QByteArray>
#include <QImage>
#include <QList>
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

// A cell another program may leave in a club's logo column, with SQLite's
// name of its storage class and whether it holds a picture to show.
struct LogoCell
{
    QByteArray name;
    SqlCell cell;
    QString type;
    bool shown = false;
};

// The picture the foreign logo cells hold.
QImage logoPhoto();
// A picture file's bytes (PNG, JPEG, GIF) as a blob, the program's own form
// of ownLogo (its logo of logoPhoto) and its own text as blobs, PNG bytes with NUL bytes as a
// text, an integer and NULL.
QList<LogoCell> foreignLogoCells(const QByteArray& ownLogo);

} // namespace StoredCells
