/*
 * Keeps rows of code, long name and icon in the table named by tableName, and creates, inserts,
 * updates, deletes and reads them. Each write builds its values through sqlValues and rowWrite in
 * the column order of columnList, and goes through stored, which keeps the values a row was read
 * with, so a write's refusal is taken from it afterwards. Insert first looks the code up with
 * findCode, so storing a code already present changes that row. createTableWithRows fills a new
 * table from built-in codes, reading each icon from a PNG file named by the code.
 */
#include "records/NameIcon.h"

#include "records/RecordTable.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

namespace {
// The columns in the order of the table, read by name.
const QStringList columnList{"ID", "Name", "LongName", "Icon"};
} // namespace

void NameIcon::clear()
{
    icon.clear();
    name.clear();
    longName.clear();
    id = 0;
    stored.clear();
}

bool NameIcon::isValid() const
{
    // Only the names count: a row with an id and an icon but no code and no long name is not
    // valid.
    return !name.isEmpty() || !longName.isEmpty();
}

bool NameIcon::createTable(OrvoDB& db)
{
    if (tableName.isEmpty())
        return false;
    return db.sql(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,Name     "
                                 "VARCHAR(32),LongName VARCHAR(32),Icon     BLOB ) ;")
                      .arg(tableName));
}

void NameIcon::setName(const QString& text)
{
    // simplified trims the text and turns each run of whitespace into one space, so "  DE " is
    // kept as "DE", and lookups by code compare that form.
    name = text.simplified();
}

void NameIcon::setLongName(const QString& text)
{
    longName = text.simplified();
}

bool NameIcon::operator==(const NameIcon& other) const
{
    return id == other.id && name == other.name && longName == other.longName && icon == other.icon;
}

void NameIcon::dump() const
{
    qDebug() << "NameIcon(" << tableName << "): " << id << name << longName;
}

SqlValues NameIcon::sqlValues() const
{
    // An id not yet given (0 or less) is written as null rather than as 0; the names go through
    // cleanString and the icon through writeBlob.
    return {id > 0 ? QVariant(id) : QVariant(), cleanString(name), cleanString(longName),
            writeBlob(icon)};
}

StoredRow::Write NameIcon::rowWrite() const
{
    // The entry is named in a refusal by its code, or by its long name when it has no code.
    return {tableName, columnList, sqlValues(),
            recordName().arg(asRichText(name.isEmpty() ? longName : name))};
}

// What a refusal calls the entry: a user reads "Nation" or "Verband" where
// the table tells which.
QString NameIcon::recordName() const
{
    if (tableName == QLatin1String("Nations"))
        return QCoreApplication::translate("NameIcon", "Die Nation <b>%1</b>");
    if (tableName == QLatin1String("Federations"))
        return QCoreApplication::translate("NameIcon", "Der Verband <b>%1</b>");
    return QCoreApplication::translate("NameIcon", "Der Eintrag <b>%1</b>");
}

// A code names one row: storing a code that is there already (a built-in
// nation imported with its flag) gives that row the new long name and
// picture instead of adding a second row that lookups by code never find.
int NameIcon::insert(OrvoDB& db)
{
    NameIcon sameCode(tableName);
    if (!findCode(db, sameCode)) {
        id = stored.insert(db, rowWrite());
        m_refusal = stored.refusal();
        return id;
    }
    id = sameCode.id;
    StoredRow::Write write = rowWrite();
    // The new values are put through unchangedKept of this record's stored, and the update runs
    // through sameCode.stored, which holds the row as it was read.
    write.values = stored.unchangedKept(write.values);
    // A failed update of the existing row gives -1, not its id.
    if (!sameCode.stored.update(db, write))
        id = -1;
    m_refusal = sameCode.stored.refusal();
    return id;
}

bool NameIcon::findCode(OrvoDB& db, NameIcon& row) const
{
    // Without a code, a table name or the table itself there is no match, and insert adds a new
    // row.
    if (name.isEmpty() || tableName.isEmpty() || !db.hasTable(tableName))
        return false;
    NameIcon filter(tableName);
    filter.name = name;
    OrvoDBList<NameIcon> rows;
    if (!getData(db, rows, &filter) || rows.isEmpty())
        return false;
    row = rows.first();
    return true;
}

bool NameIcon::update(OrvoDB& db)
{
    if (id < 1)
        return false;
    const bool written = stored.update(db, rowWrite());
    m_refusal = stored.refusal();
    return written;
}

bool NameIcon::deleteData(OrvoDB& db)
{
    if (id < 1)
        return false;
    if (!RecordTable::deleteRow(db, tableName, unsigned(id)))
        return false;
    clear();
    return true;
}

bool NameIcon::getData(OrvoDB& db, OrvoDBList<NameIcon>& list, const NameIcon* filter) const
{
    list.clear();
    OrvoQuery query(tableName, columnList);
    // An id in the filter wins over its code; a null filter, or one with neither, reads every row.
    if (filter && filter->id > 0)
        query.require("ID = ?", filter->id);
    else if (filter && !filter->name.isEmpty())
        query.require("Name = ?", filter->name);
    return query.readAll(db, list, rowReader());
}

bool NameIcon::getDataById(OrvoDB& db, NameIcon& out, unsigned id) const
{
    return OrvoQuery(tableName, columnList).readById(db, id, out, rowReader());
}

// Rows of this record's own table: a row read keeps the table it came from.
std::function<void(NameIcon&, const QStringList&, const QVector<SqlCell>&, OrvoDB&)>
NameIcon::rowReader() const
{
    // The reader holds a copy of the table name, not this record, so the function may outlive it.
    const QString table = tableName;
    return
        [table](NameIcon& item, const QStringList& row, const QVector<SqlCell>& cells, OrvoDB& db) {
            item.tableName = table;
            // A first column that is not a number gives 0.
            item.id = ::atoi(row.value(0));
            item.name = row.value(1);
            item.longName = row.value(2);
            item.icon = readBlob(row.value(3));
            // stored keeps the values as read, through sqlValues, so that later writes are made
            // against them.
            item.stored.keep(db, cells, item.sqlValues());
        };
}

bool NameIcon::alterTable(OrvoDB& db)
{
    if (tableName.isEmpty())
        return false;
    // A table that is there already is left as it is; only a missing one is created.
    return db.hasTable(tableName) || createTable(db);
}

void NameIcon::assign(const NameIcon& other)
{
    id = other.id;
    // Names go through the setters, so an assigned row's code is simplified.
    setName(other.name);
    setLongName(other.longName);
    icon = other.icon;
    stored = other.stored;
}

// A filter without an id and without a code would select every row; such a
// lookup finds nothing rather than an arbitrary first row.
void NameIcon::lookUp(OrvoDB& db, const NameIcon& filter)
{
    OrvoDBList<NameIcon> rows;
    const bool hasCondition = filter.id > 0 || !filter.name.isEmpty();
    if (hasCondition && getData(db, rows, &filter) && !rows.isEmpty())
        assign(rows.first());
    else
        clear();
}

bool NameIcon::readCodes(OrvoDB& db, QStringList& codes) const
{
    codes.clear();
    OrvoDBList<NameIcon> rows;
    if (!getData(db, rows, nullptr))
        return false;
    // Codes come in the order the query returned them, empty ones included.
    for (const NameIcon& row : qAsConst(rows))
        codes.append(row.name);
    return true;
}

bool NameIcon::createTableWithRows(OrvoDB& db, const BuiltIn* rows, int count,
                                   const QString& pictureFolder)
{
    if (!NameIcon::createTable(db))
        return false;
    NameIcon row(tableName);
    for (int i = 0; i < count; ++i) {
        row.setName(QString::fromUtf8(rows[i].code));
        row.setLongName(QString::fromUtf8(rows[i].longName));
        // With the folder "flags/" and the code "DE" the file is "flags/DE.png", so the folder
        // must end with its separator; a missing file gives an empty icon and the row is still
        // added.
        QFile picture(pictureFolder + row.name + QStringLiteral(".png"));
        row.icon = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
        // insert merges by code, so a code listed twice changes the row already stored rather than
        // adding another.
        row.insert(db);
    }
    return true;
}
