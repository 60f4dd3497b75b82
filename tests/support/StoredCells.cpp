/*
 * Reads one cell of a row straight from the database, either as a SqlCell with its bytes or as
 * SQLite's typeof name. It also builds the foreign logo cells, each encoding or wrapping of a
 * single generated photo.
 */
#include "support/StoredCells.h"

#include "storage/OrvoDB.h"
#include "storage/OrvoHelpers.h"
#include "support/OversizedPicture.h"

namespace StoredCells {

SqlCell cell(OrvoDB& db, const QString& table, const QString& column, int id)
{
    resultList result;
    // The result's cells are read below, which keepCells is set for. When the row is missing,
    // value(0).value(0) yields a default-built SqlCell.
    result.keepCells = true;
    // Table and column are put into the statement's text; only the id is bound as a parameter.
    db.query(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?;").arg(column, table), {id}, result);
    return result.cells.value(0).value(0);
}

QString type(OrvoDB& db, const QString& table, const QString& column, int id)
{
    resultList result;
    db.query(QStringLiteral("SELECT typeof(%1) FROM %2 WHERE ID = ?;").arg(column, table), {id},
             result);
    // Read from the rows as text; an empty string when no row came back.
    return result.rows.value(0).value(0);
}

QImage logoPhoto()
{
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    return photo;
}

QList<LogoCell> foreignLogoCells(const QByteArray& ownLogo)
{
    const QImage photo = logoPhoto();
    const QByteArray png = OversizedPicture::encoded(photo, "PNG");
    // The last field says whether the cell holds a picture to show. Every picture form is marked
    // true, including PNG bytes kept as text; the integer and NULL are not.
    return {
        {"raw PNG bytes as a blob", SqlCell(SqlCell::Blob, png), "blob", true},
        {"raw JPEG bytes as a blob",
         SqlCell(SqlCell::Blob, OversizedPicture::encoded(photo, "JPEG")), "blob", true},
        {"raw GIF bytes as a blob",
         SqlCell(SqlCell::Blob, OversizedPicture::gifOfRuns(photo.size(), 60 * 40)), "blob", true},
        {"the program's own form as a blob", SqlCell(SqlCell::Blob, qCompress(ownLogo)), "blob",
         true},
        {"the program's own text as a blob", SqlCell(SqlCell::Blob, writeBlob(ownLogo).toLatin1()),
         "blob", true},
        {"raw PNG bytes with NUL bytes as a text", SqlCell(SqlCell::Text, png), "text", true},
        {"an integer", SqlCell(SqlCell::Integer, "12345"), "integer", false},
        {"NULL", SqlCell(SqlCell::Null, QByteArray()), "null", false},
    };
}

} // namespace StoredCells
