/*
 * Maps a starter-table entry between three forms: the fixed-size Starter_t record, the text cells
 * of a SQL row joined with its team row, and this object with its team, figures and given points.
 * getACCompetitors turns a filter entry into an EntryFilter query. readInto parses each row with
 * readRow and hands the raw cells and the values just read to stored, so that insert and update,
 * which write rowValues through StarterTable::write, can keep unchanged cells. merge combines two
 * entries field by field under the takeOver rule, and createTable and alterTable bring an older
 * file's tables up to the current columns.
 */
#include "registration/ACCompetitorData.h"

#include "records/RecordTable.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoTransaction.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace {

QString table()
{
    return StarterTable::name();
}

QString character(char c)
{
    return QString(QLatin1Char(c));
}

// The entries a filter entry selects: its conditions on the joined query,
// see getACCompetitors.
struct EntryFilter
{
    OrvoQuery query = StarterTable::select();
    // The athletes whose set every entry must have; empty when SQL selects.
    QList<int> athleteSet;

    void add(const char* column, const QVariant& value)
    {
        StarterTable::require(query, QLatin1String(column), value);
    }

    // Conditions follow a precedence: a nonzero id selects that row alone; otherwise a stored team
    // id or, failing that, the line-up, and then the checksum and name when set.
    explicit EntryFilter(const ACCompetitorData* filter)
    {
        if (!filter)
            return;
        if (filter->id != 0) {
            add("ID", filter->id);
            return;
        }
        if (filter->team.id >= 1)
            add("teamID", filter->team.id);
        else
            addLineUp(*filter);
        if (filter->figures.checksum() != 0)
            add("Prufsumme", filter->figures.checksum());
        if (!filter->wbName.isEmpty())
            add("WbName", filter->wbName);
    }

    void among(const QList<int>& ids)
    {
        SqlValues values;
        for (int id : ids)
            values << id;
        query.requireOneOf(StarterTable::column(QStringLiteral("ID")), values);
    }

    void addLineUp(const ACCompetitorData& filter)
    {
        if (filter.disci() != 0)
            add("Diszi", character(diszi2char(filter.disci())));
        // Copying through addRegulars drops zeros and repeats, so filter regulars {0,12,0} count
        // as the single athlete 12.
        ACTeamData athletes;
        athletes.addRegulars(filter.team.regulars);
        if (athletes.regulars.size() == 1) {
            // A single athlete is looked for in column s0 only.
            add("s0", athletes.regulars.first());
        } else if (athletes.regulars.isEmpty()) {
            if (filter.clubId != 0)
                StarterTable::requireClub(query, filter.clubId);
            if (filter.gender() != 0)
                add("m_w", character(m_w2char(filter.gender())));
            // The age class is a condition only when the filter carries no given points.
            if (filter.ageClass() != 0 && filter.givenPoints == 0)
                add("AK", character(ak2char(filter.ageClass())));
        } else {
            // Several athletes may stand in any slot order, which SQL is not asked to test;
            // getACCompetitors compares them after reading.
            athleteSet = athletes.regulars;
        }
    }
};

// One field of a merge: whether the other value is to be taken over; a
// conflict that stays goes to the report.
bool takeOver(bool otherSet, bool differs, bool ownSet, bool overwrite, QString* report,
              const QString& conflict)
{
    // If the other value is set and different while the own one is empty, it is taken. If the own
    // one is set and overwrite is off, the conflict goes to the report when one is given, and
    // nothing is taken. An empty or equal other value changes nothing and reports nothing.
    if (!otherSet || !differs)
        return false;
    if (!ownSet || overwrite)
        return true;
    if (report)
        *report += conflict;
    return false;
}

QString pointsConflict(const char* field, int own, int other)
{
    return QStringLiteral("<b>%1:</b>  ").arg(QLatin1String(field)) + punkteToString(own) +
           QStringLiteral("--> ") + punkteToString(other) + QStringLiteral("<br>\n");
}

QString textConflict(const char* field, const QString& own, const QString& other)
{
    return QStringLiteral("<b>%1:</b>  ").arg(QLatin1String(field)) + asRichText(own) +
           QStringLiteral(" --> ") + asRichText(other) + QStringLiteral("<br>\n");
}

QString codeConflict(const char* field, int own, int other)
{
    return QString::asprintf("<b>%s:</b> %d --> %d <br>\n", field, own, other);
}

QString recordText(const char* text, int size)
{
    // Decodes a fixed-size char field of a Starter_t into a new string.
    QString decoded;
    return fromCString(decoded, text, size);
}

} // namespace

const char* const ACCompetitorData::tableName = "starter";
// Rows read by every getACCompetitors call, added up across calls.
int ACCompetitorData::rowsRead = 0;

ACCompetitorData::ACCompetitorData(const Starter_t& record)
{
    id = record.ID;
    clubId = record.Verein;
    // The raw name goes to the team, whose setName simplifies it, while wbName keeps the cleaned
    // form.
    const QString name = recordText(record.WbName, Starter_t::nameSize);
    wbName = cleanString(name);
    team.setName(name);
    starter2team(team, record);
    qDebug() << "ACCompetitorData ( const Starter_t) TeamID=" << record.teamID << wbName;
    // Set after starter2team, which fills the rest of the team from the record.
    team.id = record.teamID;
    givenPoints = record.aufgestellt;
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot)
        figures.setValue(slot, recordText(record.u[slot], Starter_t::figureSize));
    startNumber = record.Startnummer;
}

bool ACCompetitorData::setGender(GESCHLECHT g)
{
    team.gender = g;
    return true;
}

bool ACCompetitorData::setDisci(DISZIPLINART d, bool force)
{
    // Figures of one discipline refuse another unless force is set; forcing empties them.
    if (figures.disci() != 0 && figures.disci() != d) {
        if (!force) {
            qDebug("ACCompetitorData::setDisci failed: %d %d", figures.disci(), d);
            return false;
        }
        figures.clear();
    }
    team.discipline = d;
    return true;
}

bool ACCompetitorData::setAgeClass(AK ak)
{
    team.ageClass = ak;
    return true;
}

bool ACCompetitorData::setAthleteID(int i, int athleteId)
{
    if (i < 0 || i >= athleteSlots)
        return false;
    // Pads the regulars with zeros up to the slot: regulars {5} with setAthleteID(2, 9) become
    // {5,0,9}; an id of 0 just empties the slot, since addRegular ignores 0.
    while (team.regulars.size() <= i)
        team.regulars.append(0);
    team.regulars[i] = athleteId;
    // Takes the athlete out of the substitutes; it is in the regulars already, so nothing is
    // appended.
    team.addRegular(athleteId);
    return true;
}

bool ACCompetitorData::setFigure(int i, const QString& code)
{
    const bool stored = figures.setValue(i, code);
    // A figure code that fixes a discipline makes it the team's discipline too.
    if (stored && figures.disci() != 0)
        team.discipline = figures.disci();
    return stored;
}

void ACCompetitorData::setGivenPoints(double points)
{
    // Stored as hundredths rounded to the nearest: 7.5 points become 750.
    givenPoints = int(std::lrint(points * 100));
}

void ACCompetitorData::clear()
{
    // Only the SQL text survives the reset; stored is reset too, so the entry counts as one never
    // read.
    const QString statement = sqlText;
    *this = ACCompetitorData();
    sqlText = statement;
}

void ACCompetitorData::Name(const QString& text)
{
    wbName = cleanString(text);
    // The team name follows only while the entry has no team row.
    if (team.id == 0)
        team.setName(wbName);
}

void ACCompetitorData::setPbPlace(const QString& text)
{
    team.bestPlace = cleanString(text);
}

DISZIPLINART ACCompetitorData::disci() const
{
    // The figures' discipline wins over the team's when they have one.
    return figures.disci() != 0 ? figures.disci() : team.discipline;
}

QString ACCompetitorData::figure(int i) const
{
    return figures.value(i).toString();
}

int ACCompetitorData::athleteID(int i) const
{
    // Slots beyond the regulars read as 0.
    return i < 0 ? 0 : team.regulars.value(i, 0);
}

Starter_t ACCompetitorData::toStarter() const
{
    Starter_t record;
    // Zeroing first leaves every unused byte of the fixed-size fields, and any padding, at 0.
    std::memset(&record, 0, sizeof(record));
    record.ID = id;
    record.Verein = clubId;
    team2starter(record, team);
    toCString(record.WbName, wbName, Starter_t::nameSize);
    record.teamID = team.id;
    record.Prufsumme = quint32(figures.checksum());
    record.aufgestellt = quint16(givenPoints);
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot)
        toCString(record.u[slot], figure(slot), Starter_t::figureSize);
    record.Startnummer = startNumber;
    return record;
}

bool ACCompetitorData::operator==(const Starter_t& record) const
{
    // Checks stop at the first difference and log it; athletes are compared by isSame, so their
    // roles and slot order may differ.
    if (clubId != record.Verein) {
        qDebug("club ID differ %d != %d", clubId, record.Verein);
        return false;
    }
    ACTeamData recordTeam;
    starter2team(recordTeam, record);
    recordTeam.id = record.teamID;
    if (!team.isSame(recordTeam)) {
        qDebug() << "team differ differ" << team.gender << recordTeam.gender << team.discipline
                 << recordTeam.discipline << team.ageClass << recordTeam.ageClass << team.name()
                 << recordTeam.name() << team.email << recordTeam.email << team.regulars
                 << recordTeam.regulars;
        return false;
    }
    if (givenPoints != record.aufgestellt) {
        qDebug("aufgestellt differ %d != %d", givenPoints, record.aufgestellt);
        return false;
    }
    for (int slot = 0; slot < Starter_t::figureSlots; ++slot) {
        const QString recordFigure = recordText(record.u[slot], Starter_t::figureSize);
        if (figure(slot) != recordFigure) {
            qDebug() << "figure differ" << slot << figure(slot) << recordFigure;
            return false;
        }
    }
    const QString recordName = recordText(record.WbName, Starter_t::nameSize);
    if (wbName != recordName) {
        qDebug() << "name differ" << wbName << recordName;
        return false;
    }
    if (startNumber != record.Startnummer) {
        qDebug("Startnummer differ %d != %d", startNumber, record.Startnummer);
        return false;
    }
    // A checksum of 0 in the record is not compared.
    if (record.Prufsumme != 0 && record.Prufsumme != quint32(figures.checksum())) {
        qDebug("checksum differ %d != %d", figures.checksum(), int(record.Prufsumme));
        return false;
    }
    if (id != record.ID) {
        qDebug("competitor/starter ID differ %d != %d", id, record.ID);
        return false;
    }
    return true;
}

bool ACCompetitorData::operator==(const ACCompetitorData& other) const
{
    if (id != other.id) {
        qDebug("competitor/competitor ID differ %d != %d", id, other.id);
        return false;
    }
    if (clubId != other.clubId) {
        qDebug("club ID differ %d != %d", clubId, other.clubId);
        return false;
    }
    if (wbName != other.wbName) {
        qDebug() << "name differ" << wbName << other.wbName;
        return false;
    }
    // Here the team must match field by field through TeamDataBase::operator==, unlike in the
    // Starter_t comparison.
    if (team != other.team) {
        qDebug() << "TEAM differ";
        return false;
    }
    if (givenPoints != other.givenPoints) {
        qDebug("aufgestellt differ %d != %d", givenPoints, other.givenPoints);
        return false;
    }
    if (!(figures == other.figures)) {
        qDebug() << "figures differ";
        return false;
    }
    if (startNumber != other.startNumber) {
        qDebug("StartNumber differ %d != %d", startNumber, other.startNumber);
        return false;
    }
    if (figures.checksum() != other.figures.checksum()) {
        qDebug("checksum differ %d != %d", figures.checksum(), other.figures.checksum());
        return false;
    }
    return true;
}

bool ACCompetitorData::isSame(const ACCompetitorData& other) const
{
    // Names, ids and points are left out: only the athletes, the discipline and the figures
    // decide.
    if (!team.isSame(other.team)) {
        qDebug() << "ACCompetitorData::isSame TEAM differ";
        return false;
    }
    if (!figures.isSame(other.figures)) {
        qDebug() << "ACCompetitorData::isSame figures differ";
        return false;
    }
    return true;
}

bool ACCompetitorData::merge(const ACCompetitorData& other, bool overwrite, QString* report)
{
    bool changed = false;
    if (takeOver(!other.wbName.isEmpty(), other.wbName != wbName, !wbName.isEmpty(), overwrite,
                 report, textConflict("Name", wbName, other.wbName))) {
        wbName = cleanString(other.wbName);
        if (team.id == 0)
            team.setName(other.wbName);
        changed = true;
    }
    // Each helper runs even after a change, since |= does not short-circuit, so every conflict
    // reaches the report.
    changed |= mergePersonalBest(other, overwrite, report);
    changed |= mergeCodes(other, overwrite, report);
    changed |= mergeAthletes(other);
    changed |= mergeFigures(other, overwrite, report);
    return changed;
}

bool ACCompetitorData::mergePersonalBest(const ACCompetitorData& other, bool overwrite,
                                         QString* report)
{
    const ACTeamData& theirs = other.team;
    bool changed = false;
    // Zero points, an empty place and an invalid date count as unset.
    if (takeOver(theirs.bestPoints != 0, theirs.bestPoints != team.bestPoints, team.bestPoints != 0,
                 overwrite, report, pointsConflict("PbBest", team.bestPoints, theirs.bestPoints))) {
        team.bestPoints = theirs.bestPoints;
        changed = true;
    }
    if (takeOver(!theirs.bestPlace.isEmpty(), theirs.bestPlace != team.bestPlace,
                 !team.bestPlace.isEmpty(), overwrite, report,
                 textConflict("PbPlace", team.bestPlace, theirs.bestPlace))) {
        team.bestPlace = cleanString(theirs.bestPlace);
        changed = true;
    }
    const QString dateFormat = QStringLiteral("dd.MM.yyyy");
    if (takeOver(theirs.bestDate.isValid(), theirs.bestDate != team.bestDate,
                 team.bestDate.isValid(), overwrite, report,
                 textConflict("PbDate", team.bestDate.toString(dateFormat),
                              theirs.bestDate.toString(dateFormat)))) {
        team.bestDate = theirs.bestDate;
        changed = true;
    }
    return changed;
}

bool ACCompetitorData::mergeCodes(const ACCompetitorData& other, bool overwrite, QString* report)
{
    bool changed = false;
    // Codes and given points of 0 count as unset.
    if (takeOver(other.gender() != 0, other.gender() != gender(), gender() != 0, overwrite, report,
                 codeConflict("Gender", gender(), other.gender()))) {
        setGender(other.gender());
        changed = true;
    }
    if (takeOver(other.ageClass() != 0, other.ageClass() != ageClass(), ageClass() != 0, overwrite,
                 report, codeConflict("AgeClass", ageClass(), other.ageClass()))) {
        setAgeClass(other.ageClass());
        changed = true;
    }
    if (takeOver(other.givenPoints != 0, other.givenPoints != givenPoints, givenPoints != 0,
                 overwrite, report, pointsConflict("Given", givenPoints, other.givenPoints))) {
        setGivenPoints(other.givenPoints);
        changed = true;
    }
    return changed;
}

// Athletes are only ever added; any athletes of the other entry count as a
// change.
bool ACCompetitorData::mergeAthletes(const ACCompetitorData& other)
{
    bool changed = false;
    if (!other.team.regulars.isEmpty()) {
        team.addRegulars(other.team.regulars);
        changed = true;
    }
    // An incoming substitute already in the team, in either list, keeps its place.
    if (!other.team.substitutes.isEmpty()) {
        for (int athlete : other.team.substitutes)
            team.checkAddSubstitute(athlete);
        changed = true;
    }
    return changed;
}

bool ACCompetitorData::mergeFigures(const ACCompetitorData& other, bool overwrite, QString* report)
{
    bool changed = false;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const QString mine = figure(slot);
        const QString theirs = other.figure(slot);
        // Slots are reported 1-based; the conflict text is built for every slot but reaches the
        // report only for a conflict that stays.
        const QString conflict = QString::asprintf("<b>Figure[%d]:</b>", slot + 1) + mine +
                                 QStringLiteral(" --> ") + theirs + QStringLiteral("<br>\n");
        // A slot counts as changed only when setFigure accepts the code, which can also set the
        // team's discipline.
        if (takeOver(!theirs.isEmpty(), theirs != mine, !mine.isEmpty(), overwrite, report,
                     conflict) &&
            setFigure(slot, theirs))
            changed = true;
    }
    return changed;
}

void ACCompetitorData::dump() const
{
    qDebug() << "ID=" << id << "ClubID=" << clubId << "Name=" << wbName << "gender=" << gender()
             << "ageClass=" << ageClass() << "given=" << givenPoints << "disci=" << disci();
    qDebug() << "team=" << team.id << team.name() << "athlete IDs:" << team.regulars
             << team.substitutes << "Bestl.:" << team.bestPoints << "on:" << team.bestDate
             << "in:" << team.bestPlace << "email:" << team.email;
    QString line = QStringLiteral("Figures:");
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot)
        line += figure(slot).isEmpty() ? QStringLiteral(" .") : QLatin1Char(' ') + figure(slot);
    qDebug().noquote() << line;
}

bool ACCompetitorData::createTable(OrvoDB& db)
{
    // An existing table is upgraded instead of created.
    if (db.hasTable(table()))
        return alterTable(db);
    const bool created = db.sql(StarterTable::createStatement());
    // The team table is created even when the starter table failed; both must succeed for true.
    return ACTeamData::createTable(db) && created;
}

bool ACCompetitorData::alterTable(OrvoDB& db)
{
    // A closed or locked database is left alone and reported as fine.
    if (!db.isOpen() || db.isReadLocked() || db.isWriteLocked())
        return true;
    if (!db.hasTable(table()))
        return false;
    const QStringList columns = RecordTable::columnNames(db, table());
    bool ok = true;
    // u28 and u29 are added together; only the second addition's result is checked.
    if (!columns.contains(QStringLiteral("u28"))) {
        qDebug() << "ALTE MELDELISTE";
        RecordTable::addColumn(db, table(), QStringLiteral("u28 CHAR(8)"));
        ok = RecordTable::addColumn(db, table(), QStringLiteral("u29 CHAR(8)"));
    }
    // teamID is added only when the earlier step succeeded.
    if (ok && !columns.contains(QStringLiteral("teamID")))
        ok = RecordTable::addColumn(db, table(), QStringLiteral("teamID INTEGER"));
    // An older file may have entries but no team table at all.
    const bool teams = ACTeamData::createTable(db);
    return ok && teams;
}

QString& ACCompetitorData::sqlInsertUpdate(SqlValues& values)
{
    // The statement is kept in sqlText, which clear preserves, and a reference to it is returned.
    sqlText = RecordTable::insertStatement(StarterTable::name(), StarterTable::columns());
    values = stored.unchangedKept(rowValues());
    return sqlText;
}

SqlValues ACCompetitorData::rowValues() const
{
    // A null ID for an entry never stored leaves the id to the file.
    SqlValues values{id < 1 ? QVariant() : QVariant(id), clubId, cleanString(wbName)};
    // Layout: ID, club, name, one id per athlete slot padded with 0, checksum, best date as
    // time_t, place, one-character codes for gender, discipline and age class, best points, given
    // points, one text per figure slot, team id.
    for (int slot = 0; slot < athleteSlots; ++slot)
        values << team.regulars.value(slot, 0);
    values << figures.checksum() << qlonglong(toTime_t(team.bestDate))
           << cleanString(team.bestPlace) << character(m_w2char(gender()))
           << character(diszi2char(disci())) << character(ak2char(ageClass()))
           << int(team.bestPoints) << givenPoints;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot)
        values << figure(slot);
    values << team.id;
    // Four more values, the personal best and the team id again, follow only for an entry with a
    // team row, so the number of values depends on team.id.
    if (team.id >= 1) {
        values << qlonglong(toTime_t(team.bestDate)) << cleanString(team.bestPlace)
               << int(team.bestPoints) << team.id;
    }
    return values;
}

int ACCompetitorData::insert(OrvoDB& db)
{
    // write receives &id to hold the new row's id; a refusal sets -1.
    if (!StarterTable::write(db, stored, rowValues(), StarterTable::recordName(wbName), &id))
        id = -1;
    return id;
}

bool ACCompetitorData::update(OrvoDB& db)
{
    // Nothing is written unless RecordTable::isStored accepts the id; the write then targets the
    // row kept in stored.
    return RecordTable::isStored(id, errorCode) &&
           StarterTable::write(db, stored, rowValues(), StarterTable::recordName(wbName), nullptr);
}

void ACCompetitorData::readRow(const QStringList& cells)
{
    id = atoi(cells.value(StarterTable::CELL_ID));
    clubId = atoi(cells.value(StarterTable::CELL_VEREIN));
    wbName = cleanString(cells.value(StarterTable::CELL_WBNAME));
    team.setName(cells.value(StarterTable::CELL_WBNAME));
    // Slots holding 0 are skipped by addRegular, so later athletes move up: slot cells 0 and 7
    // give regulars {7}.
    for (int slot = 0; slot < athleteSlots; ++slot)
        team.addRegular(atoi(cells.value(StarterTable::CELL_FIRST_ATHLETE + slot)));
    team.bestDate = fromTime_t(time_t(atoi64(cells.value(StarterTable::CELL_PBDATUM))));
    team.bestPlace = cleanString(cells.value(StarterTable::CELL_PBORT));
    team.gender = string2gender(cells.value(StarterTable::CELL_M_W));
    team.discipline = string2disci(cells.value(StarterTable::CELL_DISZI));
    team.ageClass = string2ak(cells.value(StarterTable::CELL_AK));
    team.bestPoints = quint16(atoi(cells.value(StarterTable::CELL_BESTLEISTUNG)));
    givenPoints = atoi(cells.value(StarterTable::CELL_AUFGESTELLT));
    // The figures come after the discipline cell, so a discipline they fix overrides it.
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot)
        setFigure(slot, cells.value(StarterTable::CELL_FIRST_FIGURE + slot));
    team.id = atoi(cells.value(StarterTable::CELL_TEAM_ID));
    if (team.id > 0)
        readTeamCells(cells);
}

// The entry's team row: its personal best, name, discipline and e-mail, and
// those of its members who are not the entry's athletes, as substitutes. A
// team row that is missing takes the entry out of the team.
void ACCompetitorData::readTeamCells(const QStringList& cells)
{
    team.bestDate = fromTime_t(time_t(atoi64(cells.value(StarterTable::CELL_TEAM_DATE))));
    team.bestPlace = cleanString(cells.value(StarterTable::CELL_TEAM_PLACE));
    team.bestPoints = quint16(atoi(cells.value(StarterTable::CELL_TEAM_BEST)));
    team.setName(cells.value(StarterTable::CELL_TEAM_NAME));
    const int teamDiscipline = atoi(cells.value(StarterTable::CELL_TEAM_DISZI));
    // The personal best and name above are already taken from the team cells, even when the row
    // turns out to be missing.
    if (teamDiscipline < 1) {
        team.id = 0;
        return;
    }
    team.discipline = teamDiscipline;
    team.email = cells.value(StarterTable::CELL_TEAM_EMAIL);
    for (int member = 0; member < StarterTable::teamMemberCells; ++member)
        team.checkAddSubstitute(atoi(cells.value(StarterTable::CELL_TEAM_FIRST_MEMBER + member)));
}

bool ACCompetitorData::getACCompetitors(OrvoDB& db, OrvoDBList<ACCompetitorData>& list,
                                        const ACCompetitorData* filter, STARTER_ORDER order,
                                        const QList<int>* among)
{
    // The list is emptied first, so a failed query leaves it empty.
    list.clear();
    EntryFilter selection(filter);
    if (among) {
        // An empty id list selects nothing and needs no query.
        if (among->isEmpty())
            return true;
        selection.among(*among);
    }
    StarterTable::orderBy(selection.query, order);
    resultList result;
    // The raw cells are kept so that readInto can hand them to stored.
    result.keepCells = true;
    if (!selection.query.run(db, result)) {
        qDebug().noquote() << "getStarter failed: " + db.getErrorTextValue();
        return false;
    }
    rowsRead += result.rows.size();
    ACTeamData wanted;
    wanted.regulars = selection.athleteSet;
    for (int row = 0; row < result.rows.size(); ++row) {
        ACCompetitorData entry;
        readInto(entry, result.rows.at(row), result.cells.at(row), db);
        // The line-up test: the regulars must match the filter's as a set; an entry {7,5} found
        // for {5,7} is kept, and only its different order is logged.
        if (!selection.athleteSet.isEmpty()) {
            if (!entry.team.hasSameRegulars(wanted))
                continue;
            if (entry.team.regulars != wanted.regulars)
                qDebug() << "ACCompetitorData::getACCompetitors team filter:" << entry.wbName
                         << entry.team.regulars << wanted.regulars;
        }
        list.append(entry);
    }
    return true;
}

bool ACCompetitorData::getACCompetitorById(OrvoDB& db, ACCompetitorData& entry, unsigned id)
{
    // readInto is the callback that fills the entry from the row.
    return StarterTable::select().readById(db, id, entry, readInto, StarterTable::column("ID"));
}

void ACCompetitorData::readInto(ACCompetitorData& entry, const QStringList& cells,
                                const QVector<SqlCell>& storedCells, OrvoDB& db)
{
    entry.readRow(cells);
    // The values just read are paired with the cells in write order, so a field left unchanged is
    // later written back as its cell.
    entry.stored.keep(db, StarterTable::inWriteOrder(storedCells), entry.rowValues());
}

int ACCompetitorData::assignCompetitorsToTeam(MeldeListeDB& db, const ACTeamData& team)
{
    // Returns -1 for a team not stored.
    if (team.id < 1)
        return -1;
    // A team without athletes would select the whole discipline.
    if (team.regulars.isEmpty())
        return 0;
    ACCompetitorData filter;
    // The filter takes the line-up path (no id, no team id), with the discipline forced so that
    // setDisci always takes it.
    filter.team.addRegulars(team.regulars);
    filter.setDisci(team.discipline, true);
    OrvoDBList<ACCompetitorData> entries;
    ACCompetitorData::getACCompetitors(db, entries, &filter, UNORDERED);
    int withTeam = 0;
    int assigned = 0;
    for (ACCompetitorData& entry : entries) {
        // Entries already in a team are counted and left in it.
        if (entry.team.id > 0) {
            ++withTeam;
            continue;
        }
        entry.team.id = team.id;
        if (db.updateACCompetitor(entry))
            ++assigned;
    }
    qDebug("ACCompetitorData::assignCompetitorsToTeam %d found, %d withTeam, %d assigned",
           entries.size(), withTeam, assigned);
    // Three entries found, one with a team and two updated, return 2.
    return assigned;
}
