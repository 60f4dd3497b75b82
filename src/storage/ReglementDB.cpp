/*
 * Answers ruleset questions from the read-only ruleset database by building SQL queries, either
 * directly or through OrvoQuery. It turns the result rows into value lists or, for the older
 * interfaces, into owning QPtrLists of fixed-size records. The discipline kinds are cached until
 * checkDB sets reloadKinds again. The ruleset year is parsed from the version once and kept in
 * year until checkDB resets it to -1. Where a table cannot be read or has no matching row,
 * built-in kinds and routine limits stand in. The turn and separate-figure lists share
 * readLimitedList, which tells the limit row apart from the item rows.
 */
#include "storage/ReglementDB.h"

#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"

#include <QDebug>

#include <cmath>
#include <new>

namespace {
// Set as expectedMagic in the constructor and compared with the file's magic in checkDB.
const int reglementMagic = 640925;
// Rows below this number in the turn and separate-figure tables carry the
// discipline's limit instead of a figure group or figure.
const int firstFigureGroup = 1000;

// One row of Altersklassen: the class it belongs to and either its definition
// (count 0) or a quota of count places.
struct AgeClassRow
{
    ReglementDB::AgeClassValues values;
    int count = 0;
};

// Columns are read by position: 0 the class, 1 and 2 the age bounds, 4 the count, 5 and 6 the male
// and female labels; column 3 is never read, and a missing column yields an empty text from
// QStringList::value.
AgeClassRow ageClassRow(const QStringList& row)
{
    AgeClassRow result;
    result.values.ak = string2ak(row.value(0));
    result.values.minAge = atoi(row.value(1));
    result.values.maxAge = atoi(row.value(2));
    result.count = atoi(row.value(4));
    result.values.maleLabel = row.value(5);
    result.values.femaleLabel = row.value(6);
    return result;
}

// The first row of a class appends an entry. A later definition row (count 0) overwrites that
// entry's bounds and labels, and a later quota row adds a quota. For example, rows (class 3,
// 10-12, count 0) then (class 3, 13-14, count 2) give one entry for ages 10 to 12 with a quota of
// 2 places for ages 13 to 14.
void addAgeClassRow(QList<ReglementDB::AgeClassValues>& out, const AgeClassRow& row)
{
    const ReglementDB::AgeClassQuota quota{row.count, row.values.minAge, row.values.maxAge};
    for (ReglementDB::AgeClassValues& entry : out) {
        if (entry.ak != row.values.ak)
            continue;
        if (row.count == 0) {
            entry.minAge = row.values.minAge;
            entry.maxAge = row.values.maxAge;
            entry.maleLabel = row.values.maleLabel;
            entry.femaleLabel = row.values.femaleLabel;
        } else {
            entry.quotas.append(quota);
        }
        return;
    }
    out.append(row.values);
    // A quota row that opens a class also leaves its own ages as the class bounds, until a
    // definition row for that class overwrites them.
    if (row.count != 0)
        out.last().quotas.append(quota);
}

// Used when the Disziplinen table cannot be read; the numbers are the same discipline numbers that
// builtInMaxUbungen's cases cover.
QList<OrvoDBString> builtInDisciplineKinds()
{
    return {{"1er Kunst", 1},  {"2er Kunst", 2}, {"4er Kunst", 4},
            {"4er Einrad", 5}, {"6er Kunst", 6}, {"6er Einrad", 7}};
}

// Routine limits for a ruleset without a Figures row for the class.
int builtInMaxUbungen(bool is2008, DISZIPLINART d, AK ak, int* maxOnOneWheel, int* minOnOneWheel)
{
    // Classes above 5 get the higher limits; for example, discipline 1 in a ruleset from 2008 on
    // allows 30 figures for class 6 but 25 for class 5.
    const bool juniorsOrElite = ak > 5;
    auto setOneWheel = [&](int maximum, int minimum) {
        if (maxOnOneWheel)
            *maxOnOneWheel = maximum;
        if (minOnOneWheel)
            *minOnOneWheel = minimum;
    };
    // Only discipline 2 sets the one-wheel bounds; for the others the values stay as getMaxUbungen
    // left them, and an unknown discipline returns -1.
    switch (d) {
    case 1:
        return is2008 ? (juniorsOrElite ? 30 : 25) : (juniorsOrElite ? 28 : 22);
    case 2:
        if (is2008)
            setOneWheel(juniorsOrElite ? 15 : 12, juniorsOrElite ? 8 : 4);
        else
            setOneWheel(juniorsOrElite ? 13 : 11, juniorsOrElite ? 11 : 9);
        return is2008 ? (juniorsOrElite ? 25 : 20) : (juniorsOrElite ? 22 : 18);
    case 4:
    case 5:
    case 6:
    case 7:
        return is2008 ? 25 : (juniorsOrElite ? 25 : 22);
    default:
        return -1;
    }
}

// The first digit of the figure numbers of a discipline; 0, which begins no
// valid figure number, for a value outside 1 to 7.
QString disciDigit(DISZIPLINART d)
{
    return QString::number(d >= 1 && d <= 7 ? d : 0);
}

// A text to be found literally by LIKE (with ESCAPE '\'): its wildcards and
// escape characters lose their meaning.
QString likeLiteral(const QString& text)
{
    QString literal = text;
    // The backslash is doubled first; doing it after the other replacements would double the
    // escapes they had just added.
    literal.replace('\\', "\\\\");
    literal.replace('%', "\\%");
    literal.replace('_', "\\_");
    return literal;
}

int hundredths(double points)
{
    // Rounds to the nearest hundredth, e.g. 2.5 points give 250.
    return int(std::lround(points * 100.0));
}

// Points compare in whole hundredths, so that the stored text's form (decimal
// comma or point, number of decimals) does not matter.
bool pointsMatch(int figure, const ACFigureQuery& q)
{
    // A value of 0 counts as unset in each field, so the exact value wins and the range applies
    // only when no exact value is given.
    if (q.exactPoints != 0.0)
        return figure == hundredths(q.exactPoints);
    if (q.minPoints != 0.0 && figure < hundredths(q.minPoints))
        return false;
    if (q.maxPoints != 0.0 && figure > hundredths(q.maxPoints))
        return false;
    return true;
}

// A new zero-filled record at the end of the list; null when memory runs
// out, which empties the list.
template <typename T> T* appendRecord(QPtrList<T*>& list)
{
    // The nothrow new returns null instead of throwing. Clearing then deletes the records already
    // read when the list owns them, so the caller gets an empty list rather than a partial one.
    T* record = new (std::nothrow) T();
    if (record)
        list.append(record);
    else
        list.clear();
    return record;
}

template <typename T> void resetOwningList(QPtrList<T>& list)
{
    // Clearing comes before ownership is set, so a list that did not own its records does not
    // delete them here; from then on it deletes what it receives.
    list.clear();
    list.setAutoDelete(true);
}
} // namespace

ReglementDB::ReglementDB(QObject* parent) : OrvoDB(parent)
{
    expectedMagic = reglementMagic;
}

ReglementDB::~ReglementDB() = default;

bool ReglementDB::checkDB()
{
    const bool isReglement = magic == reglementMagic;
    if (!isReglement) {
        ReadAuthorization(nullptr);
        qDebug("This is not a Reglement-DB\n");
    }
    // Another file may bring other kinds and another version, so the kinds are reloaded on next
    // use, and year = -1 makes rulesetYear parse the version again; this happens even when the
    // file is no ruleset.
    reloadKinds = true;
    // The ruleset is never written by the program.
    WriteAuthorization(nullptr);
    year = -1;
    return isReglement;
}

const QList<OrvoDBString>& ReglementDB::getDisciplineKinds()
{
    // A failed query also caches the built-in kinds, so the table is not asked again until
    // checkDB.
    if (!reloadKinds)
        return disciplineKinds;
    reloadKinds = false;
    disciplineKinds.clear();
    resultList result;
    if (!query("SELECT * FROM Disziplinen ORDER BY art;", result)) {
        disciplineKinds = builtInDisciplineKinds();
        return disciplineKinds;
    }
    for (const QStringList& row : qAsConst(result.rows))
        disciplineKinds.append(OrvoDBString(row.value(1), string2disci(row.value(0))));
    return disciplineKinds;
}

QString ReglementDB::getDisciplineKind(DISZIPLINART d)
{
    for (const OrvoDBString& kind : getDisciplineKinds()) {
        if (kind.id == d)
            return kind.text;
    }
    // An empty text for a discipline that is not among the kinds.
    return QString();
}

bool ReglementDB::queryAgeClasses(DISZIPLINART d, AK ak, resultList& result)
{
    OrvoQuery ageClasses(QStringLiteral("Altersklassen"));
    // d = 0 asks for all disciplines; otherwise rows with diszi 0 are included as well as the
    // discipline's own. ak = 0 asks for all classes.
    if (d != 0)
        ageClasses.require("(diszi = ? OR diszi = ?)", SqlValues{QString::number(d), QString("0")});
    if (ak != 0)
        ageClasses.require("Ak = ?", QString::number(ak));
    return ageClasses.run(*this, result);
}

bool ReglementDB::isDroppedAgeClass(DISZIPLINART d, AK ak) const
{
    // Teams get the youth classes only with the U13/U11 option.
    return d >= 4 && !allowYouthTeams && ak <= 4;
}

void ReglementDB::getAgeClasses(QList<AgeClassValues>& out, DISZIPLINART d, AK ak)
{
    out.clear();
    resultList result;
    if (!queryAgeClasses(d, ak, result))
        return;
    for (const QStringList& row : qAsConst(result.rows)) {
        const AgeClassRow ageClass = ageClassRow(row);
        if (!isDroppedAgeClass(d, ageClass.values.ak))
            addAgeClassRow(out, ageClass);
    }
}

void ReglementDB::getAllDisciplines(QList<OrvoDBString>& out)
{
    out.clear();
    const QList<OrvoDBString> kinds = getDisciplineKinds();
    for (const OrvoDBString& kind : kinds) {
        QList<AgeClassValues> classes;
        getAgeClasses(classes, kind.id, 0);
        AK previous = 0;
        for (const AgeClassValues& ageClass : qAsConst(classes)) {
            if (ageClass.ak == previous)
                continue;
            previous = ageClass.ak;
            // Each class gives two entries, female first (gender 2) then male (gender 1), whose
            // ids combine discipline, gender and class.
            out.append(OrvoDBString(kind.text + " " + ageClass.femaleLabel,
                                    combineID(kind.id, 2, ageClass.ak)));
            out.append(OrvoDBString(kind.text + " " + ageClass.maleLabel,
                                    combineID(kind.id, 1, ageClass.ak)));
        }
    }
}

// Builds the whole discipline list on every call and returns the first name with that id; empty
// when none matches.
QString ReglementDB::getDisciName(int id)
{
    QList<OrvoDBString> all;
    getAllDisciplines(all);
    for (const OrvoDBString& entry : qAsConst(all)) {
        if (entry.id == id)
            return entry.text;
    }
    return QString();
}

QString ReglementDB::getDisciName(DISZIPLINART d, GESCHLECHT g, AK ak)
{
    return getDisciName(combineID(d, g, ak));
}

void ReglementDB::getAltersKlassen(QPtrList<AltersKlassen_t*>& list, DISZIPLINART d, AK ak)
{
    resetOwningList(list);
    resultList result;
    if (!queryAgeClasses(d, ak, result))
        return;
    for (const QStringList& row : qAsConst(result.rows)) {
        const AgeClassRow ageClass = ageClassRow(row);
        if (isDroppedAgeClass(d, ageClass.values.ak))
            continue;
        // When no record can be allocated, the list is left empty and the read ends.
        AltersKlassen_t* record = appendRecord(list);
        if (!record)
            return;
        record->ak = ageClass.values.ak;
        record->minAlter = ageClass.values.minAge;
        record->maxAlter = ageClass.values.maxAge;
        // Rows are not merged here as in getAgeClasses, so anzahl tells a definition row (0) from
        // a quota row.
        record->anzahl = ageClass.count;
        toCString(record->m, ageClass.values.maleLabel, sizeof(record->m));
        toCString(record->w, ageClass.values.femaleLabel, sizeof(record->w));
    }
}

int ReglementDB::getAnzahlSportler(DISZIPLINART d)
{
    // The number of athletes per discipline number 1 to 7; any other value counts as one.
    static const int athletes[] = {1, 2, 1, 4, 4, 6, 6};
    return d >= 1 && d <= 7 ? athletes[d - 1] : 1;
}

int ReglementDB::getMaxUbungen(DISZIPLINART d, AK ak, int* maxOnOneWheel, int* minOnOneWheel)
{
    // Both outputs start at 0, so they read 0 when neither the Figures row nor the built-in limits
    // set them.
    if (maxOnOneWheel)
        *maxOnOneWheel = 0;
    if (minOnOneWheel)
        *minOnOneWheel = 0;
    resultList result;
    // Column 2 is the routine maximum, column 4 the one-wheel minimum and column 5 the one-wheel
    // maximum. A maximum of -1 falls back to the built-in maximum, which for discipline 2 also
    // overwrites the one-wheel values read from the row.
    if (query("SELECT * FROM Figures WHERE diszi = ? AND ak = ?;",
              {QString::number(d), QString::number(ak)}, result) &&
        !result.rows.isEmpty()) {
        const QStringList& row = result.rows.first();
        if (minOnOneWheel)
            *minOnOneWheel = atoi(row.value(4));
        if (maxOnOneWheel)
            *maxOnOneWheel = atoi(row.value(5));
        const int maximum = atoi(row.value(2));
        if (maximum != -1)
            return maximum;
    }
    return builtInMaxUbungen(is2008(), d, ak, maxOnOneWheel, minOnOneWheel);
}

int ReglementDB::rulesetYear()
{
    if (year == -1) {
        // Only the first 63 bytes of the version are parsed as a date. A version without a valid
        // date gives year 0, which stays cached like any other year.
        const QByteArray text = getVersion().toUtf8().left(63);
        const QDate date = stringToDate(text.constData());
        year = date.isValid() ? date.year() : 0;
    }
    return year;
}

bool ReglementDB::is2008()
{
    // A year of 0 (no date in the version) counts as a ruleset from before 2008.
    return rulesetYear() > 2007;
}

int ReglementDB::validYears()
{
    // The number of years a ruleset stays in force, indexed from 2017. For example, a 2020 ruleset
    // gives 2, so extendedVersion ends with 31.12.2021.
    static const int years2017to2022[] = {3, 1, 1, 2, 1, 3};
    const int y = rulesetYear();
    return y >= 2017 && y <= 2022 ? years2017to2022[y - 2017] : 1;
}

QString ReglementDB::extendedVersion()
{
    const int lastYear = rulesetYear() + validYears() - 1;
    return getVersion() + QString(" - 31.12.%1").arg(lastYear);
}

int ReglementDB::Grundpunktzahl(ReglementDB* db)
{
    return !db || db->is2008() ? 0 : 200;
}

bool ReglementDB::getUebungen(QList<ACFigure>& out, const ACFigureQuery* q)
{
    out.clear();
    OrvoQuery figures(QStringLiteral("uebungen"), {"Nr", "Text", "Ziffer"},
                      OrvoQuery::SELECTED_COLUMNS);
    if (q) {
        // A figure number given in the query wins over the discipline digit. Either one becomes an
        // escaped prefix match, so discipline 2 finds every number beginning with 2.
        const QString prefix = q->number.isEmpty() ? disciDigit(q->disci) : q->number;
        figures.require("Nr LIKE ? ESCAPE '\\'", likeLiteral(prefix) + "%");
        if (!q->text.isEmpty())
            figures.require("Text LIKE ? ESCAPE '\\'", "%" + likeLiteral(q->text) + "%");
    }
    figures.orderBy("Nr");
    if (q && !q->text.isEmpty())
        qDebug() << "Querytext=" << q->text << figures.statement();

    resultList result;
    if (!figures.run(*this, result)) {
        qDebug() << "getUebungen failed: " << errorText;
        return false;
    }
    for (const QStringList& row : qAsConst(result.rows)) {
        // Points come back in hundredths, are filtered in hundredths and stored as points, e.g.
        // 1250 hundredths become 12.5.
        const int points = stringToPunkte(row.value(2));
        if (q && !pointsMatch(points, *q))
            continue;
        ACFigure figure;
        figure.number = ACFigureNumber(row.value(0));
        figure.text = row.value(1);
        figure.points = points / 100.0;
        if (figure.text.isEmpty())
            qDebug() << row.value(0) << "no data";
        out.append(figure);
    }
    return true;
}

bool ReglementDB::queryOfDiscipline(const char* table, DISZIPLINART d, resultList& result)
{
    OrvoQuery rows{QLatin1String(table)};
    // The prefix is not escaped here; disciDigit yields only a digit.
    rows.require("Nr LIKE ?", disciDigit(d) + "%");
    return rows.run(*this, result);
}

bool ReglementDB::getRestrictedPassagesList(QList<Passages>& out, DISZIPLINART d)
{
    out.clear();
    resultList result;
    if (!queryOfDiscipline("Folgeuebungen", d, result)) {
        qDebug() << "getRestrictedPassagesList failed: " << errorText;
        return false;
    }
    // Unusable rows are skipped and the rest is still returned, but the result is then false.
    bool allRowsUsable = true;
    for (const QStringList& row : qAsConst(result.rows)) {
        Passages passages;
        passages.figure = ACFigureNumber(row.value(0));
        // Every column after Nr is read as a value, however many the table has.
        for (int column = 1; column < row.size(); ++column)
            passages.values.append(atoi(row.at(column)));
        if (!passages.figure.isValid() || passages.values.isEmpty()) {
            qWarning() << "getRestrictedPassagesList failed";
            allRowsUsable = false;
            continue;
        }
        out.append(passages);
    }
    return allRowsUsable;
}

int ReglementDB::readLimitedList(const char* table, DISZIPLINART d, const char* failure,
                                 const std::function<bool(const QString&)>& addItem)
{
    resultList result;
    if (!queryOfDiscipline(table, d, result)) {
        qDebug() << failure << errorText;
        return -1;
    }
    // The limit stays 0 when no limit row is read, and with several limit rows the last one
    // counts. For example, row 123 gives limit 3. An item that addItem refuses stops the read, and
    // the limit found so far is returned.
    int limit = 0;
    for (const QStringList& row : qAsConst(result.rows)) {
        const int number = atoi(row.value(0));
        if (number < firstFigureGroup)
            limit = number % 10;
        else if (!addItem(row.value(0)))
            break;
    }
    return limit;
}

int ReglementDB::getTurnsOnSpotList(QList<int>& out, DISZIPLINART d)
{
    out.clear();
    return readLimitedList("Standdrehungen", d,
                           "getTurnsOnSpotList failed: ", [&out](const QString& nr) {
                               out.append(atoi(nr));
                               return true;
                           });
}

int ReglementDB::getSeparateList(QList<ACFigureNumber>& out, DISZIPLINART d)
{
    out.clear();
    return readLimitedList("einzeln", d, "getSeparateList failed: ", [&out](const QString& nr) {
        out.append(ACFigureNumber(nr));
        return true;
    });
}

bool ReglementDB::getUebergange(QPtrList<Uebergang_t*>& list, DISZIPLINART d)
{
    resetOwningList(list);
    resultList result;
    if (!queryOfDiscipline("Folgeuebungen", d, result)) {
        qDebug() << "getUebergänge failed: " << errorText;
        return false;
    }
    for (const QStringList& row : qAsConst(result.rows)) {
        Uebergang_t* record = appendRecord(list);
        // When memory runs out, the list is left empty and the call still returns true.
        if (!record)
            return true;
        toCString(record->Nr, row.value(0), sizeof(record->Nr));
        // Columns 1 to 6 fill folge, each cut to 16 bits.
        for (int i = 0; i < 6; ++i)
            record->folge[i] = int16_t(atoi(row.value(i + 1)));
    }
    return true;
}

namespace {
// Adds one record of a turn or separate-figure row; false when out of memory,
// which leaves the list empty.
bool appendDrehung(QPtrList<Drehungen_t*>& list, const QString& nr)
{
    Drehungen_t* record = appendRecord(list);
    if (record)
        toCString(record->Nr, nr, sizeof(record->Nr));
    return record != nullptr;
}
} // namespace

int ReglementDB::getStanddrehungen(QPtrList<Drehungen_t*>& list, DISZIPLINART d)
{
    resetOwningList(list);
    return readLimitedList("Standdrehungen", d, "getStanddrehungen failed: ",
                           [&list](const QString& nr) { return appendDrehung(list, nr); });
}

int ReglementDB::getEinzeln(QPtrList<Drehungen_t*>& list, DISZIPLINART d)
{
    resetOwningList(list);
    return readLimitedList("einzeln", d, "getStanddrehungen failed: ", [&list](const QString& nr) {
        return appendDrehung(list, nr);
    });
}

bool ReglementDB::getTaktisch(QPtrList<Taktisch_t*>& list, char (&nr)[8])
{
    resetOwningList(list);
    const QString number = fromCString(nr, sizeof(nr));
    resultList result;
    // One row per number of executions, ordered by anzahl, with the points of that count in
    // hundredths.
    if (!query("SELECT anzahl, Ziffer FROM taktisch WHERE Nr = ? ORDER BY anzahl;", {number},
               result)) {
        qDebug() << "getTaktisch failed: " << errorText;
        return false;
    }
    for (const QStringList& row : qAsConst(result.rows)) {
        Taktisch_t* record = appendRecord(list);
        if (!record)
            return true;
        toCString(record->Nr, number, sizeof(record->Nr));
        record->anzahl = atoi(row.value(0));
        record->punkte = stringToPunkte(row.value(1));
    }
    return true;
}
