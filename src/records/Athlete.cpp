/*
 * Maps a person (athlete, commissaire or responsible) to one row of the person table and back.
 * readRow turns cells into fields and rowValues turns fields into values in the same column order
 * as columnList and the create statement. readInto also keeps the row as stored, so that update
 * writes unchanged columns back exactly as read. alterTable brings older files up to the current
 * columns, and merge and the comparisons decide whether two records name the same person.
 */
#include "records/Athlete.h"

#include "records/RecordMerge.h"
#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoQuery.h"

#include <QCoreApplication>
#include <QDebug>

const char* const Athlete::tableName = "sportler";

namespace {
// The rows of the query whose column holds one of the values; none for no
// values.
template <class Read>
bool readOneOf(OrvoDB& db, OrvoDBList<Athlete>& list, OrvoQuery query, const QString& column,
               const SqlValues& values, Read read)
{
    // Cleared first, so that an empty value list gives an empty result without running any
    // statement.
    list.clear();
    if (values.isEmpty())
        return true;
    query.requireOneOf(column, values);
    return query.readAll(db, list, read);
}

// Bit n of the roles is stored as letter n, e.g. bits 0 and 2 as "AR".
const char roleLetters[] = {'A', 'C', 'R', 'F'};
const int roleCount = 4;
// A stored Jahrgang this small is a bare year, not seconds since 1970.
const int largestBareYear = 2999;

// The column order matches columnList, rowValues and the indexes read by readRow.
const QString createStatement = QStringLiteral(
    "CREATE TABLE %1 ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang INTEGER,Lizense "
    "VARCHAR(12),Vorname VARCHAR(32),Nachname  VARCHAR(32),m_w CHAR,PLZ VARCHAR(10),Ort "
    "VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),Nation VARCHAR(4),Language "
    "VARCHAR(32),POC VARCHAR(32),EmergencyPhone VARCHAR(32),Attributes VARCHAR (32) ) ;");

QString table()
{
    return QString::fromLatin1(Athlete::tableName);
}

// The columns in the order of the current table; older files may hold them
// in another order, so rows are read by these names.
const QStringList columnList{
    "Verein",    "ID",  "Jahrgang", "Lizense", "Vorname", "Nachname", "m_w", "PLZ",
    "Ort",       "Str", "Tel",      "Email",   "Nation",  "Language", "POC", "EmergencyPhone",
    "Attributes"};

QDate readJahrgang(const QString& cell)
{
    // Seconds since 1970 reach beyond the 32-bit range before December 1901;
    // a cell may hold a whole date as text, of which the year leads.
    // Compared on both sides rather than negated: the smallest 64-bit number
    // has no positive counterpart.
    const qint64 value = atoi64(cell);
    // E.g. "1985" gives 1 January 1985, "-5" or "0" an invalid date, and 500000000 is read as
    // seconds since 1970.
    if (value > largestBareYear || value < -largestBareYear)
        return fromTime_t(time_t(value));
    if (value < 1)
        return QDate();
    return QDate(value, 1, 1);
}

void announceRoles()
{
    // Shown when the roles column is first added, before every existing person is marked as
    // athlete.
    OrvoMessageBox::ask(
        nullptr, QMessageBox::Information, QStringLiteral("Sportler Daten"),
        QCoreApplication::translate(
            "Athlete",
            "Das Datenfeld <b>Sportler</b> wurde verallgemeinert und wird als <b>Personen</b> "
            "auch für Kommissäre und Verantwortliche genutzt.<p>Alle bisher gespeicherten "
            "Personen werden jetzt als <b>Sportler</b> gekennzeichnet.<p>Bitte ergänzen Sie "
            "selbständig die Kennzeichnung als Kommissär und/oder Verantworlicher.<br>Weitere "
            "Hinweise finden Sie in der Hilfe."),
        QMessageBox::Ok, QMessageBox::Ok);
}
} // namespace

Athlete::Athlete()
{
    // Qualified, so the constructor runs this class's clear.
    Athlete::clear();
}

Athlete& Athlete::operator=(const Person& person)
{
    // The athlete's own fields and stored row are reset first, so nothing of the previous athlete
    // survives next to the copied person.
    clear();
    Person::operator=(person);
    return *this;
}

void Athlete::setAttributes(const QString& letters)
{
    roles = 0;
    // Letters not in the table are ignored, e.g. "AXR" gives bits 0 and 2, i.e. 5.
    for (int bit = 0; bit < roleCount; ++bit) {
        if (letters.contains(QLatin1Char(roleLetters[bit])))
            roles |= 1 << bit;
    }
}

QString Athlete::attributeString(int bits)
{
    QString letters;
    for (int bit = 0; bit < roleCount; ++bit) {
        if (bits & (1 << bit))
            letters += QLatin1Char(roleLetters[bit]);
    }
    return letters;
}

bool Athlete::isValid() const
{
    // Only its validity bits are used; the result comes from validity after the checks below.
    Person::isValid();
    if (club == 0)
        validity |= INVALID_CLUB;
    if (isAthlete() || isCommissaire()) {
        if (!uciLicence.isValid())
            validity |= INVALID_LICENCE;
    } else {
        // Persons who are neither athletes nor commissaires need no birthday or gender.
        validity &= ~(INVALID_BIRTHDAY | INVALID_GENDER);
    }
    if (isResponsible() && getEmail().isEmpty())
        validity |= INVALID_EMAIL;
    return validity == 0;
}

void Athlete::clear()
{
    Person::clear();
    club = 0;
    id = 0;
    uciLicence = QString();
    roles = 0;
    stored.clear();
}

bool Athlete::isSame(const Athlete& other) const
{
    return club == other.club && Person::isSame(other);
}

bool Athlete::isSimilar(const Athlete& other) const
{
    return club == other.club && Person::isSimilar(other);
}

bool Athlete::operator==(const Athlete& other) const
{
    return id == other.id && club == other.club && uciLicence == other.uciLicence &&
           roles == other.roles && Person::operator==(other);
}

bool Athlete::operator!=(const Athlete& other) const
{
    return !(*this == other);
}

bool Athlete::merge(const Athlete& other, bool overwrite, QString* report)
{
    // Only records of the same club that Person judges similar are merged; the result tells
    // whether anything changed.
    if (!isSimilar(other))
        return false;
    bool changed = Person::merge(other, overwrite, report);
    changed |= mergeLicence(other, overwrite, report);
    changed |= mergeRoles(other, overwrite, report);
    return changed;
}

void Athlete::cleanTexts()
{
    Person::cleanTexts();
    uciLicence = cleanString(uciLicence.text());
}

bool Athlete::changesRow() const
{
    // Compares the current values with the row kept when this record was read.
    return stored.changes(rowValues());
}

// A licence the other record lacks is kept, also when overwriting, but
// without overwrite the difference is reported like any other.
bool Athlete::mergeLicence(const Athlete& other, bool overwrite, QString* report)
{
    QString own = uciLicence.text();
    if (other.uciLicence.text().isEmpty() && !own.isEmpty() && !overwrite)
        RecordMerge::report(report, QStringLiteral("UCI-ID:"), own, QString());
    if (!RecordMerge::text(own, other.uciLicence.text(), overwrite, QStringLiteral("UCI-ID:"),
                           report))
        return false;
    uciLicence = own;
    return true;
}

// Roles are only ever added; a difference that is not taken is reported,
// also that of a record without roles.
bool Athlete::mergeRoles(const Athlete& other, bool overwrite, QString* report)
{
    if (other.roles == roles)
        return false;
    if (roles == 0 || overwrite) {
        const int before = roles;
        roles |= other.roles;
        return roles != before;
    }
    RecordMerge::report(report, QStringLiteral("Eigenschaften:"), QString::number(roles),
                        QString::number(other.roles));
    return false;
}

SqlValues Athlete::rowValues() const
{
    return SqlValues{club,
                     id < 1 ? QVariant() : QVariant(id),
                     qlonglong(toTime_t(getBirthday())),
                     cleanString(uciLicence.text()),
                     cleanString(getFirstname()),
                     cleanString(getFamilyname()),
                     QString(QLatin1Char(m_w2char(getGender()))),
                     cleanString(getCode()),
                     cleanString(getCity()),
                     cleanString(getStreet()),
                     cleanString(getPhone()),
                     cleanString(getEmail()),
                     cleanString(getNation()),
                     cleanString(getLanguage()),
                     cleanString(getEmergencyPOC()),
                     cleanString(getEmergencyPhone()),
                     attributeString()};
}

StoredRow::Write Athlete::rowWrite() const
{
    return {table(), columnList, rowValues(),
            QCoreApplication::translate("Athlete", "Die Person <b>%1</b>").arg(asRichText(Name()))};
}

int Athlete::insert(OrvoDB& db)
{
    // The id takes the result of the insert, which AddressDB checks against -1.
    id = stored.insert(db, rowWrite());
    return id;
}

bool Athlete::update(OrvoDB& db)
{
    // Without a stored id, errorId receives the reason and nothing is written.
    return RecordTable::isStored(id, errorId) && stored.update(db, rowWrite());
}

void Athlete::readRow(const QStringList& cells)
{
    // A short row yields empty cells, so missing columns read as empty fields.
    const auto cell = [&cells](int index) { return cells.value(index); };
    club = atoi(cell(0));
    id = atoi(cell(1));
    setBirthday(readJahrgang(cell(2)));
    uciLicence = cell(3);
    setFirstname(cell(4));
    setFamilyname(cell(5));
    setGender(string2gender(cell(6)));
    setCode(cell(7));
    setCity(cell(8));
    setStreet(cell(9));
    setPhone(cell(10));
    setEmail(cell(11));
    setNation(cell(12));
    setLanguage(cell(13));
    setEmergencyPOC(cell(14));
    setEmergencyPhone(cell(15));
    setAttributes(cell(16));
}

bool Athlete::createTable(OrvoDB& db)
{
    // An existing table is upgraded instead of created.
    if (db.hasTable(table()))
        return alterTable(db);
    return db.sql(createStatement.arg(table()));
}

bool Athlete::alterTable(OrvoDB& db)
{
    const QStringList columns = RecordTable::columnNames(db, table());
    // Failures are collected, but the remaining columns are still tried.
    bool result = true;
    if (!columns.contains(QLatin1String("Nation"))) {
        qDebug() << "ALTER AdressDB";
        result &= RecordTable::addColumn(db, table(), QStringLiteral("Nation VARCHAR (4)"));
    }
    // Language marks the three columns that are added together.
    if (!columns.contains(QLatin1String("Language"))) {
        qDebug() << "ALTER AdressDB";
        for (const char* column :
             {"Language VARCHAR (32)", "POC VARCHAR (32)", "EmergencyPhone VARCHAR (32)"})
            result &= RecordTable::addColumn(db, table(), QLatin1String(column));
    }
    if (!columns.contains(QLatin1String("Attributes"))) {
        qDebug() << "ALTER AdressDB";
        result &= RecordTable::addColumn(db, table(), QStringLiteral("Attributes VARCHAR (32)"));
        announceRoles();
        // Every existing row becomes an athlete, which is what the message shown just before tells
        // the user.
        result &= db.sql(QStringLiteral("UPDATE %1 SET Attributes = ?;").arg(table()),
                         SqlValues{attributeString(ATHLETE)});
    }
    return result;
}

bool Athlete::getAllPersons(OrvoDB& db, OrvoDBList<Athlete>& list, const Athlete* filter, int mask,
                            sortOrder order)
{
    list.clear();
    return personsQuery(filter, mask, order).readAll(db, list, readInto);
}

bool Athlete::getPersonsToShow(OrvoDB& db, OrvoDBList<Athlete>& list, const Athlete* filter,
                               int mask, sortOrder order)
{
    list.clear();
    return personsQuery(filter, mask, order)
        .readAll(db, list,
                 [](Athlete& athlete, const QStringList& cells) { athlete.readRow(cells); });
}

OrvoQuery Athlete::personsQuery(const Athlete* filter, int mask, sortOrder order)
{
    OrvoQuery query(table(), columnList);
    // The role letters are matched as a substring, e.g. a one-role mask looks for its single
    // letter anywhere in Attributes.
    if (mask != 0)
        query.require("Attributes LIKE ?", QStringLiteral("%%1%").arg(attributeString(mask)));
    // Only set fields of the filter restrict: an id or club of 0 and empty names or gender 0 match
    // everyone.
    if (filter && filter->id > 0)
        query.require("ID = ?", filter->id);
    if (filter && filter->club > 0)
        query.require("Verein = ?", filter->club);
    if (filter && !filter->getFirstname().isEmpty())
        query.require("Vorname = ?", filter->getFirstname());
    if (filter && !filter->getFamilyname().isEmpty())
        query.require("Nachname = ?", filter->getFamilyname());
    if (filter && filter->getGender() != 0)
        query.require("m_w = ?", QString(QLatin1Char(m_w2char(filter->getGender()))));
    static const char* const orderColumns[] = {"Nachname", "Verein", "Jahrgang"};
    // An order outside the three sortable columns leaves the rows unsorted.
    if (order >= BY_NACHNAME && order <= BY_JAHRGANG)
        query.orderBy(orderColumns[order - BY_NACHNAME]);
    return query;
}

bool Athlete::getAthleteById(OrvoDB& db, Athlete& athlete, unsigned id)
{
    return OrvoQuery(table(), columnList).readById(db, id, athlete, readInto);
}

bool Athlete::getAthletesByIds(OrvoDB& db, OrvoDBList<Athlete>& list, const QList<unsigned>& ids)
{
    SqlValues values;
    // All ids go into one statement; AddressDB::keepAthletes splits large lists before calling.
    for (unsigned id : ids)
        values << qlonglong(id);
    return readOneOf(db, list, OrvoQuery(table(), columnList), QStringLiteral("ID"), values,
                     readInto);
}

bool Athlete::getPersonsOfClubs(OrvoDB& db, OrvoDBList<Athlete>& list, const QList<int>& clubs)
{
    SqlValues values;
    for (int club : clubs)
        values << club;
    return readOneOf(db, list, OrvoQuery(table(), columnList), QStringLiteral("Verein"), values,
                     readInto);
}

void Athlete::readInto(Athlete& athlete, const QStringList& cells,
                       const QVector<SqlCell>& storedCells, OrvoDB& db)
{
    athlete.readRow(cells);
    // The stored cells are kept next to the values as interpreted, so that update can tell which
    // columns the user changed.
    athlete.stored.keep(db, storedCells, athlete.rowValues());
}

bool Athlete::deleteAthlete(OrvoDB& db, unsigned id)
{
    return RecordTable::deleteRow(db, table(), id);
}

bool Athlete::deleteAllAthletes(OrvoDB& db)
{
    return RecordTable::deleteAll(db, table(), QStringLiteral("delete_sportler"));
}
