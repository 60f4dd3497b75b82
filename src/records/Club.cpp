/*
 * Reads and writes the club rows of table "vereine", and decides when two clubs are the same or
 * similar. getClubs and getClubById build a query with clubQuery, and readInto hands each row to
 * readRow. readRow fills the fields and gives the stored cells to StoredRow, so a later write can
 * keep what the user left unchanged. insert and update build their columns with rowWrite, which
 * leaves out the logo column when the logo was not read; insert first runs carryLogo. isSame,
 * isSimilar and merge work on a normalised name, which is cached per club and counted in the
 * atomic counters.
 */
#include "records/Club.h"

#include "records/RecordMerge.h"
#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"
#include "storage/isSimilar.h"

#include <QCoreApplication>
#include <QDebug>

const char* const Club::tableName = "vereine";
std::atomic<int> Club::normalizations{0};
std::atomic<int> Club::comparisons{0};

namespace {
const int logoSide = 300;

const QString createStatement = QStringLiteral(
    "CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,Name     VARCHAR(32),Verband  "
    "VARCHAR(32),Nummer   VARCHAR(16),Fachwart VARCHAR(32),PLZ      VARCHAR(10),Ort      "
    "VARCHAR(32),Str      VARCHAR(32),Tel      VARCHAR(32),Email    VARCHAR(64),Fax      "
    "VARCHAR(32),Nation   VARCHAR (4),Logo     BLOB ) ;");

QString table()
{
    return QString::fromLatin1(Club::tableName);
}

// The columns in the order of the current table; older files may hold them
// in another order, so rows are read by these names.
const QStringList columnList{"ID",  "Name", "Verband", "Nummer", "Fachwart", "PLZ", "Ort",
                             "Str", "Tel",  "Email",   "Fax",    "Nation",   "Logo"};
// Position of "Logo" in columnList and in the create statement; the columns before it are taken by
// every read and every write.
const int logoCell = 12;

// A query of the columns; the logo, a picture's bytes, is read only as its
// cell.
OrvoQuery clubQuery(const QStringList& columns)
{
    OrvoQuery query(table(), columns);
    query.readOnlyAsCell(columnList.at(logoCell));
    return query;
}

bool containsName(const QString& a, const QString& b)
{
    return a.contains(b, Qt::CaseInsensitive);
}
} // namespace

Club::Club() : logo(maxLogoSize())
{
    // clear also gives the contact person the CONTACT role, so a cleared club still has its
    // contact marked as one.
    clear();
}

QSize Club::maxLogoSize()
{
    return QSize(logoSide, logoSide);
}

void Club::clear()
{
    id = 0;
    errorId = 0;
    m_name.clear();
    m_normalizedName.clear();
    normalized = false;
    verband.clear();
    nation.clear();
    nummer.clear();
    contact.clear();
    contact.setAttributes(Athlete::CONTACT);
    logo.clear();
    stored.clear();
}

void Club::Name(const QString& text)
{
    // Changing the name drops the cached normalised name, so the next normalizedName works it out
    // again.
    m_name = text.simplified();
    m_normalizedName.clear();
    normalized = false;
}

SqlValues Club::rowValues() const
{
    // An id below 1 is written as NULL, so that an insert into the INTEGER PRIMARY KEY column gets
    // a new key. The contact's name, code and address fill the columns Fachwart to Fax.
    return SqlValues{id < 1 ? QVariant() : QVariant(id),
                     cleanString(m_name),
                     cleanString(verband),
                     cleanString(nummer),
                     cleanString(contact.Name()),
                     cleanString(contact.getCode()),
                     cleanString(contact.getCity()),
                     cleanString(contact.getStreet()),
                     cleanString(contact.getPhone()),
                     cleanString(contact.getEmail()),
                     cleanString(contact.getFax()),
                     cleanString(nation),
                     logo.isRead() ? logo.storedValue() : QVariant()};
}

const QString& Club::sqlInsertUpdate(SqlValues& values)
{
    const StoredRow::Write write = rowWrite();
    m_sqlText = RecordTable::insertStatement(write.table, write.columns);
    // Takes every column of rowWrite (12 without a read logo) and gives the cells as read wherever
    // the value was not changed.
    values = stored.unchangedKept(write.values);
    return m_sqlText;
}

// The columns a write takes: a club read without its logo leaves the logo
// column as its row holds it.
StoredRow::Write Club::rowWrite() const
{
    // A read logo gives 13 columns (ID to Logo); an unread one gives 12 (ID to Nation), so the
    // Logo cell in the row stays as it is.
    const int written = logo.isRead() ? columnList.size() : logoCell;
    return {table(), columnList.mid(0, written), rowValues().mid(0, written),
            QCoreApplication::translate("Club", "Der Verein <b>%1</b>").arg(asRichText(m_name))};
}

int Club::insert(OrvoDB& db)
{
    m_refusal.clear();
    // A club whose logo cannot be carried over is not inserted; refuse has already set the refusal
    // text.
    if (!carryLogo()) {
        id = -1;
        return id;
    }
    const StoredRow::Write write = rowWrite();
    m_sqlText = RecordTable::insertStatement(write.table, write.columns);
    id = stored.insert(db, write);
    m_refusal = stored.refusal();
    return id;
}

bool Club::update(OrvoDB& db)
{
    m_refusal.clear();
    // Without a stored id, nothing is written and the refusal stays empty.
    if (!RecordTable::isStored(id, errorId))
        return false;
    const StoredRow::Write write = rowWrite();
    m_sqlText = RecordTable::updateStatement(write.table, write.columns);
    const bool written = stored.update(db, write);
    m_refusal = stored.refusal();
    return written;
}

// A new club read without its logo carries the logo of the row it was read
// from, in its own file.
bool Club::carryLogo()
{
    // A club read with its logo, or made here, needs no carry.
    if (logo.isRead())
        return true;
    OrvoDB* source = stored.source();
    if (!source)
        return refuse(QCoreApplication::translate(
            "Club", "Das Logo des Vereins ist nicht mehr zu lesen: seine Datenbank ist "
                    "geschlossen."));
    resultList result;
    // keepCells and cellOnlyColumns return the logo as its stored cell instead of as text, the
    // same way clubQuery reads it.
    result.keepCells = true;
    result.cellOnlyColumns = QStringList{columnList.at(logoCell)};
    // Cell 0 of the stored row is its ID as read, so this finds the source row even after the
    // club's id was changed.
    if (!source->query(QStringLiteral("SELECT Logo FROM %1 WHERE ID = ?;").arg(table()),
                       SqlValues{stored.cell(0).toValue()}, result))
        return refuse(source->getErrorTextValue());
    if (result.cells.size() != 1)
        return refuse(QCoreApplication::translate(
            "Club", "Das Logo des Vereins ist nicht mehr gespeichert: sein Eintrag wurde "
                    "gelöscht."));
    // The cell is also kept as the stored logo cell, so the carried logo counts as unchanged and
    // the insert writes those bytes as stored.
    const SqlCell cell = result.cells.first().value(0);
    logo.readStored(cell);
    stored.keepCell(logoCell, cell, logo.storedValue());
    return true;
}

bool Club::refuse(const QString& text)
{
    m_refusal = text;
    return false;
}

void Club::readInto(Club& club, const QStringList& cells, const QVector<SqlCell>& storedCells,
                    OrvoDB& db)
{
    club.readRow(cells, storedCells, db);
}

void Club::readRow(const QStringList& cells, const QVector<SqlCell>& storedCells, OrvoDB& db)
{
    id = atoi(cells.value(0));
    m_name = cells.value(1);
    normalized = false;
    verband = cells.value(2);
    nummer = cells.value(3);
    contact.setName(cells.value(4));
    contact.setCode(cells.value(5));
    contact.setCity(cells.value(6));
    contact.setStreet(cells.value(7));
    contact.setPhone(cells.value(8));
    contact.setEmail(cells.value(9));
    contact.setFax(cells.value(10));
    nation = cells.value(11);
    // Only a query with the logo column gives more than 12 cells; otherwise the logo stays unread,
    // and writes leave its column out.
    if (storedCells.size() > logoCell)
        logo.readStored(storedCells.at(logoCell));
    else
        logo.leaveUnread();
    // Keeps the values worked out from the fields just read, so changesRow and the writes can tell
    // later what the user changed.
    stored.keep(db, storedCells, rowValues());
}

QStringList Club::columns(LogoColumn logoColumn)
{
    return logoColumn == WITH_LOGO ? columnList : QStringList(columnList.mid(0, logoCell));
}

bool Club::getClubs(OrvoDB& db, OrvoDBList<Club>& list, const Club* filter, sortOrder order,
                    LogoColumn logoColumn)
{
    list.clear();
    OrvoQuery query = clubQuery(columns(logoColumn));
    // An id of 0 or an empty name or number in the filter adds no condition; each one that is set
    // must match exactly.
    if (filter && filter->id != 0)
        query.require("ID = ?", filter->id);
    if (filter && !filter->m_name.isEmpty())
        query.require("Name = ?", filter->m_name);
    if (filter && !filter->nummer.isEmpty())
        query.require("Nummer = ?", filter->nummer);
    // order minus BY_NAME picks the column: BY_NAME (1) gives "Name", BY_PLZ (3) gives "PLZ".
    // UNSORTED adds no ORDER BY.
    static const char* const orderColumns[] = {"Name", "Verband", "PLZ"};
    if (order >= BY_NAME && order <= BY_PLZ)
        query.orderBy(orderColumns[order - BY_NAME]);
    return query.readAll(db, list, readInto);
}

bool Club::getClubById(OrvoDB& db, Club& club, unsigned id, LogoColumn logoColumn)
{
    return clubQuery(columns(logoColumn)).readById(db, id, club, readInto);
}

QHash<int, QString> Club::names(OrvoDB& db)
{
    QHash<int, QString> byId;
    resultList result;
    // A failed query gives an empty hash, the same as a table with no clubs.
    if (OrvoQuery(table(), {"ID", "Name"}).run(db, result)) {
        for (const QStringList& cells : qAsConst(result.rows))
            byId.insert(atoi(cells.value(0)), cells.value(1));
    }
    return byId;
}

bool Club::deleteClub(OrvoDB& db, unsigned id)
{
    return RecordTable::deleteRow(db, table(), id);
}

bool Club::deleteAllClubs(OrvoDB& db)
{
    return RecordTable::deleteAll(db, table(), QStringLiteral("delete_vereine"));
}

bool Club::createTable(OrvoDB& db)
{
    // On an existing table only missing columns are added, so older files keep their rows.
    if (db.hasTable(table()))
        return alterTable(db);
    return db.sql(createStatement.arg(table()));
}

bool Club::alterTable(OrvoDB& db)
{
    const QStringList columns = RecordTable::columnNames(db, table());
    bool result = true;
    // Both columns are tried even when the first add fails; the result is false if either one
    // failed.
    if (!columns.contains(QLatin1String("Nation"))) {
        qDebug() << "ALTER Club";
        result &= RecordTable::addColumn(db, table(), QStringLiteral("Nation VARCHAR (4)"));
    }
    if (!columns.contains(QLatin1String("Logo"))) {
        qDebug() << "ALTER Club";
        result &= RecordTable::addColumn(db, table(), QStringLiteral("Logo BLOB"));
    }
    return result;
}

bool Club::operator==(const Club& other) const
{
    // Unlike isSame, equality also needs the same id, the same raw name and the same logo.
    return id == other.id && m_name == other.m_name && verband == other.verband &&
           nation == other.nation && nummer == other.nummer && contact == other.contact &&
           logo == other.logo;
}

const QString& Club::normalizedName() const
{
    if (!normalized) {
        // Spaces, digits, dots and quotes are removed: "RSC 07" gives "RSC", and "1890" gives an
        // empty text, which normalized still marks as worked out.
        m_normalizedName =
            cleanString(withoutCharacters(m_name.simplified(), QStringLiteral(" 1234567890.'\"")));
        normalized = true;
        ++normalizations;
    }
    return m_normalizedName;
}

QString Club::sameKey() const
{
    // Marked apart, so that a name never meets a normalised one.
    return hasNormalizedName() ? QLatin1Char('n') + foldedCase(normalizedName())
                               : QLatin1Char('r') + foldedCase(m_name);
}

bool Club::isSame(const Club& other) const
{
    ++comparisons;
    // If either normalised name is empty, the raw names must match without regard to case. "1890"
    // matches "1890" but not "RSC 1890".
    if (!hasNormalizedName() || !other.hasNormalizedName())
        return m_name.compare(other.m_name, Qt::CaseInsensitive) == 0;
    return normalizedName().compare(other.normalizedName(), Qt::CaseInsensitive) == 0;
}

bool Club::isSimilar(const Club& other) const
{
    if (isSame(other))
        return true;
    if (!hasNormalizedName() || !other.hasNormalizedName())
        return false;
    const QString& own = normalizedName();
    const QString& theirs = other.normalizedName();
    // Containment works in both directions: "RSC" is similar to "RSCNord". Otherwise more than 80
    // percent of their three-letter groups must match.
    return containsName(own, theirs) || containsName(theirs, own) ||
           ::isSimilar(own, theirs, double(similarPercent), similarGroup, Qt::CaseInsensitive);
}

bool Club::merge(const Club& other, bool overwrite, QString* report, LogoVerdict logoVerdict)
{
    if (!isSimilar(other))
        return false;
    // The name is merged into a copy and set through Name, so the cached normalised name is
    // dropped; writing into m_name directly would keep the old key.
    QString name = m_name;
    bool changed =
        RecordMerge::text(name, other.m_name, overwrite, QStringLiteral("Name:"), report);
    if (name != m_name)
        Name(name);
    changed |=
        RecordMerge::text(verband, other.verband, overwrite, QStringLiteral("Verband:"), report);
    changed |=
        RecordMerge::text(nation, other.nation, overwrite, QStringLiteral("Nation:"), report);
    changed |=
        RecordMerge::text(nummer, other.nummer, overwrite, QStringLiteral("Nummer:"), report);
    changed |= mergeLogo(other, logoVerdict, overwrite, report);
    QString contactReport;
    // The contact's conflicts are collected on their own, so that they appear under a single
    // "Kontakt:" heading.
    changed |= contact.merge(other.contact, overwrite, &contactReport);
    if (report) {
        if (!contactReport.isEmpty())
            report->append(QStringLiteral("<p>Kontakt:<br>") + contactReport);
        qDebug().noquote() << "Club.merge" << *report;
    }
    return changed;
}

void Club::cleanTexts()
{
    // Name simplifies the white space again after cleanString, and drops the normalised name.
    Name(cleanString(m_name));
    for (QString* text : {&verband, &nation, &nummer})
        *text = cleanString(*text);
    contact.cleanTexts();
}

bool Club::changesRow() const
{
    // Compares the values of rowWrite, so an unread logo never counts as a change.
    return stored.changes(rowWrite().values);
}

// A logo not read, or stored bytes that cannot be shown, are never taken
// for no logo: the user is asked before they are replaced.
bool Club::mergeLogo(const Club& other, LogoVerdict verdict, bool overwrite, QString* report)
{
    // An empty or unread logo from the other club is never taken. Same skips the comparison, and
    // Differs goes on without comparing.
    if (other.logo.isEmpty() || !other.logo.isRead() || verdict == LogoVerdict::Same)
        return false;
    if (verdict == LogoVerdict::Compare && other.logo == logo)
        return false;
    // Only an empty own logo, or overwrite, lets the other logo replace it; otherwise the conflict
    // goes into the report and nothing changes.
    if (logo.isEmpty() || overwrite) {
        logo = other.logo;
        return true;
    }
    if (report)
        report->append(QStringLiteral("<b>Logo</b> ist geändert<br>\n"));
    return false;
}
