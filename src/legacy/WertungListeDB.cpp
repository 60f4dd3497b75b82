/*
 * Stores the judgements of the legacy file in SQL tables on top of the registration database: the
 * positional table "wertung", one row of running times per judgement in "zeiten", and
 * out-of-competition marks in "OOC". checkDB stamps a new file with the judgement magic and
 * creates the table; alterTable then adds missing tables and columns and converts the old team
 * table. Writes and multi-step deletions run in OrvoTransaction blocks and emit change signals,
 * and deletions of starters, athletes and competitions are refused while judgements or starters
 * use them. Result lists are built row by row through the shared state m_current, m_hasCurrent and
 * m_juryTotals, which getStartErgebnisListe resets before readErgebnisRow, takeJudgement and
 * addToErgebnisList use it.
 */
#include "legacy/WertungListeDB.h"

#include "legacy/Wertungsbogen.h"
#include "records/Athlete.h"
#include "registration/ACCompetitorData.h"
#include "registration/OrvoTransaction.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QDebug>

#include <algorithm>
#include <cstring>

namespace {

const char* const wertungTable = "wertung";
const char* const zeitenTable = "zeiten";
const char* const oocTable = "OOC";
const char* const oldTeamTable = "mannschaft";

// Positions of the columns of "wertung". Rows are read and written by
// position, so the order of the columns must never change.
const int nameColumn = 7;
// The twelve head columns come first, so figure 1's marks start at column 12, each figure taking
// X, W, S, O and P.
const int firstFigureColumn = 12;
const int marksPerFigure = 5;
// The start and end rows follow the figures with four columns each, and the tactical entries
// follow them with three each: LFD, CNT and PKT.
const int startRowColumn = firstFigureColumn + Wertung_t::figureRows * marksPerFigure;
const int endRowColumn = startRowColumn + 4;
const int firstTacticalColumn = endRowColumn + 4;
// A new file gets the tactical entries 1 to 5; the upgrade adds the others.
const int tacticalEntriesOfNewFile = 5;

// Column letters in the order of markFields; the start and end rows use only the first four.
const char* const markLetters[] = {"X", "W", "S", "O", "P"};
quint8 UebungsWertung::*const markFields[] = {&UebungsWertung::X, &UebungsWertung::W,
                                              &UebungsWertung::S, &UebungsWertung::O,
                                              &UebungsWertung::P};
const char* const tacticalParts[] = {"LFD", "CNT", "PKT"};

// For figure 7 these are X7, W7, S7, O7 and P7.
QStringList figureColumns(int figure)
{
    QStringList columns;
    for (const char* letter : markLetters)
        columns << QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(figure);
    return columns;
}

// The start (A_) and end (E_) rows keep no percentage.
QStringList rowColumns(const char* prefix)
{
    // With "A_" these are A_X, A_W, A_S and A_O.
    QStringList columns;
    for (int field = 0; field < 4; ++field)
        columns << QLatin1String(prefix) + QLatin1String(markLetters[field]);
    return columns;
}

QStringList tacticalColumns(int entry)
{
    // Entry 3 gives T3_LFD, T3_CNT and T3_PKT.
    QStringList columns;
    for (const char* part : tacticalParts)
        columns << QStringLiteral("T%1_%2").arg(entry).arg(QLatin1String(part));
    return columns;
}

const QStringList& headColumns()
{
    static const QStringList columns = {"ID",        "WbID",   "WettID",    "Startnummer",
                                        "timeStamp", "State",  "Gericht",   "Ansager",
                                        "Schreiber", "Obmann", "AbzugSchw", "AbzugAusf"};
    return columns;
}

const QStringList& wertungColumns()
{
    // Built once, in the positional order that readWertung and sqlWertung rely on: head, figures,
    // start row, end row, tactical entries.
    static const QStringList columns = [] {
        QStringList all = headColumns();
        for (int figure = 1; figure <= Wertung_t::figureRows; ++figure)
            all << figureColumns(figure);
        all << rowColumns("A_") << rowColumns("E_");
        for (int entry = 1; entry <= Wertung_t::tacticalEntries; ++entry)
            all << tacticalColumns(entry);
        return all;
    }();
    return columns;
}

QString createWertungStatement()
{
    static const char* const headTypes[] = {
        "INTEGER PRIMARY KEY", "INTEGER",     "INTEGER",     "INTEGER", "INTEGER", "INT", "INT",
        "VARCHAR(32)",         "VARCHAR(32)", "VARCHAR(32)", "INT",     "INT"};
    // A new file gets the columns up to the end of the fifth tactical entry; alterTable, run by
    // the same checkDB, adds the rest.
    const int newColumns = firstTacticalColumn + tacticalEntriesOfNewFile * 3;
    QStringList definitions;
    for (int column = 0; column < newColumns; ++column) {
        const QString& name = wertungColumns().at(column);
        // Head columns take their listed types, such as "ID INTEGER PRIMARY KEY"; the points of
        // tactical entries get no type and every other column INT.
        if (column < firstFigureColumn)
            definitions << name + QLatin1Char(' ') + QLatin1String(headTypes[column]);
        else if (name.endsWith(QLatin1String("_PKT")))
            definitions << name;
        else
            definitions << name + QStringLiteral(" INT");
    }
    return QStringLiteral("CREATE TABLE %1 ( %2 );")
        .arg(QLatin1String(wertungTable), definitions.join(QStringLiteral(", ")));
}

// Columns an older file may lack, added in this order so that reading by
// position stays aligned with the record.
struct ColumnGroup
{
    QString probe;
    const char* debugLine;
    QStringList columns;
};

QList<ColumnGroup> upgradeGroups()
{
    // Groups are probed in this order: figures 29 and 30 through X29, the start and end rows, then
    // each tactical entry through its LFD column.
    QList<ColumnGroup> groups = {
        {"X29", "ALTE WertungsLISTE", figureColumns(29) + figureColumns(30)},
        {"A_X", "add Anfang", rowColumns("A_")},
        {"E_X", "add Ende", rowColumns("E_")}};
    for (int entry = 1; entry <= Wertung_t::tacticalEntries; ++entry)
        groups << ColumnGroup{QStringLiteral("T%1_LFD").arg(entry), nullptr,
                              tacticalColumns(entry)};
    return groups;
}

Wertung_t emptyWertung()
{
    Wertung_t w;
    // Every field, the name buffers and arrays included, starts at zero.
    std::memset(&w, 0, sizeof(w));
    return w;
}

// The name within its width, cut at a character's start, made safe.
void terminateName(char (&name)[Wertung_t::nameSize])
{
    // A name that fills its buffer without a terminator is cut to nameSize − 1 bytes and moved
    // back over UTF-8 continuation bytes (10xxxxxx) so no character is split: with nameSize 32 and
    // a two-byte character at bytes 30 and 31, the cut falls at 30.
    int length = int(qstrnlen(name, Wertung_t::nameSize));
    if (length == Wertung_t::nameSize) {
        length = Wertung_t::nameSize - 1;
        while (length > 0 && (static_cast<uchar>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    // Everything from the cut on is zeroed, the lead byte of a split character included.
    std::memset(name + length, 0, size_t(Wertung_t::nameSize - length));
    cleanString(name);
}

void readMarks(UebungsWertung& row, const QStringList& cells, int first, int fields)
{
    // Each mark is narrowed to quint8 as it is read.
    for (int field = 0; field < fields; ++field)
        row.*markFields[field] = quint8(atoi(cells.value(first + field)));
}

void writeMarks(SqlValues& values, const UebungsWertung& row, int fields)
{
    // Marks are written as int in the order of markFields, lining up with the columns of
    // figureColumns and rowColumns.
    for (int field = 0; field < fields; ++field)
        values << int(row.*markFields[field]);
}

Wertung_t* readWertung(const QStringList& cells)
{
    // The record is allocated here; the caller's list, set to auto-delete, takes ownership.
    auto* w = new Wertung_t(emptyWertung());
    w->ID = atoi(cells.value(0));
    w->WbID = atoi(cells.value(1));
    w->WettID = atoi(cells.value(2));
    w->Startnummer = atoi(cells.value(3));
    // The time stamp is read as a 64-bit number and narrowed to quint32.
    w->timeStamp = quint32(cells.value(4).toLongLong());
    w->State = atoi(cells.value(5));
    w->Gericht = atoi(cells.value(6));
    char* names[] = {w->Ansager, w->Schreiber, w->Obmann};
    // Ansager, Schreiber and Obmann sit in columns 7 to 9, each copied into its fixed buffer.
    for (int i = 0; i < 3; ++i)
        toCString(names[i], cleanString(cells.value(nameColumn + i)), Wertung_t::nameSize);
    w->AbzugSchw = atoi(cells.value(10));
    w->AbzugAusf = atoi(cells.value(11));
    // Figure f, counted from 0, starts at column 12 + 5f, so the first figure's marks come from
    // columns 12 to 16.
    for (int figure = 0; figure < Wertung_t::figureRows; ++figure)
        readMarks(w->figures[figure], cells, firstFigureColumn + figure * marksPerFigure,
                  marksPerFigure);
    readMarks(w->A, cells, startRowColumn, 4);
    readMarks(w->E, cells, endRowColumn, 4);
    for (int entry = 0; entry < Wertung_t::tacticalEntries; ++entry) {
        // Entry e, counted from 0, occupies the three columns from firstTacticalColumn + 3e:
        // figure, count and points.
        const int column = firstTacticalColumn + entry * 3;
        w->tactical[entry].figure = quint8(atoi(cells.value(column)));
        w->tactical[entry].count = quint8(atoi(cells.value(column + 1)));
        w->tactical[entry].points = atoi(cells.value(column + 2));
    }
    return w;
}

QString nameValue(const char* name)
{
    return fromCString(name, Wertung_t::nameSize);
}

} // namespace

WertungListeDB::WertungListeDB(QObject* parent) : MeldeListeDB(parent)
{
    // Files of this kind carry judgementMagic; m_current starts cleared.
    expectedMagic = judgementMagic;
    std::memset(&m_current, 0, sizeof(m_current));
}

bool WertungListeDB::checkDB()
{
    // A magic of −1 marks a file not yet typed: the base check sets it up, then the judgement
    // magic and table are added, and a failure of either puts −1 back.
    if (getMagic() == -1) {
        MeldeListeDB::checkDB();
        if (getMagic() != -1 && (!setMagic(judgementMagic) || !createWertungTable()))
            setMagic(-1);
    }
    // Only a judgement file is upgraded; any other type is refused.
    if (getMagic() == judgementMagic)
        return alterTable();
    return refuseWrongType();
}

bool WertungListeDB::createWertungTable()
{
    return sql(createWertungStatement());
}

bool WertungListeDB::alterTable()
{
    // A closed or locked file is left as it is and counts as checked.
    if (!isOpen() || readLocked || writeLocked)
        return true;
    bool ok = MeldeListeDB::alterTable();
    if (ok && !hasTable(QLatin1String(zeitenTable)))
        ok = sql(QStringLiteral("CREATE TABLE %1 ( ID INTEGER, total INTEGER, u1 INTEGER, "
                                "u2 INTEGER, u3 INTEGER, u4 INTEGER, u5 INTEGER, u6 INTEGER );")
                     .arg(QLatin1String(zeitenTable)));
    if (ok && !hasTable(QLatin1String(oocTable)))
        ok = sql(QStringLiteral("CREATE TABLE %1 ( competition INTEGER, wb INTEGER );")
                     .arg(QLatin1String(oocTable)));
    // The column names read here decide which upgrade groups are needed; the team conversion runs
    // whatever ok is, and its outcome does not enter the result.
    ok = addMissingColumns(RecordTable::columnNames(*this, QLatin1String(wertungTable)), ok);
    convertMannschaft2Team();
    return ok;
}

// The first failing addition stops the others; the groups are still looked
// at, so that the debug log tells what an old file lacks.
bool WertungListeDB::addMissingColumns(const QStringList& columns, bool ok)
{
    for (const ColumnGroup& group : upgradeGroups()) {
        if (columns.contains(group.probe))
            continue;
        // Only the group for figures 29 and 30 and the start and end rows log a line; tactical
        // entries log none.
        if (group.debugLine)
            qDebug() << group.debugLine;
        for (const QString& column : group.columns) {
            if (!ok)
                break;
            // Every added column is INT, the tactical points included, which a new file creates
            // without a type.
            ok = RecordTable::addColumn(*this, QLatin1String(wertungTable),
                                        column + QStringLiteral(" INT"));
        }
    }
    return ok;
}

// The old table goes only once every one of its teams is stored, so that a
// failed conversion loses nothing and is tried again at the next opening.
void WertungListeDB::convertMannschaft2Team()
{
    // Nothing remains to do once the old table has been dropped.
    if (!hasTable(QLatin1String(oldTeamTable)))
        return;
    qDebug() << "convertMannschaft2Team ...";
    OrvoDBList<ACTeamData> teams = getOldMannschaften(*this);
    qDebug("got %d teams.", teams.size());
    OrvoTransaction transaction(*this, "convert_mannschaft");
    // The conversion starts only when as many teams were read as the old table has rows; otherwise
    // it waits for the next opening.
    if (countRows(oldTeamTable, QStringLiteral("1"), SqlValues()) != teams.size() ||
        !transaction.begin())
        return;
    for (ACTeamData& team : teams) {
        // A team that cannot be inserted ends the conversion before the drop and the commit.
        if (insertTeam(team) == -1)
            return;
        team.dump();
        assignCompetitorsToTeam(team);
    }
    if (!sql(QStringLiteral("DROP TABLE %1;").arg(QLatin1String(oldTeamTable))) ||
        !transaction.commit())
        qDebug().noquote() << "convertMannschaft2Team not committed, tried again at the next "
                              "opening:"
                           << getErrorTextValue();
}

OrvoDBList<ACTeamData> getOldMannschaften(WertungListeDB& db)
{
    // Column 6 holds the discipline and column 7 the name; every other cell, from column 0 on, is
    // handed to addRegular as a number.
    const int disciplineColumn = 6;
    const int teamNameColumn = 7;
    OrvoDBList<ACTeamData> teams;
    resultList result;
    // A failed query yields an empty list; convertMannschaft2Team then finds a different row count
    // unless the table is empty.
    if (!db.query(QStringLiteral("SELECT * FROM %1;").arg(QLatin1String(oldTeamTable)), result))
        return teams;
    for (const QStringList& row : qAsConst(result.rows)) {
        ACTeamData team;
        for (int column = 0; column < row.size(); ++column) {
            if (column == disciplineColumn)
                team.discipline = atoi(row.at(column));
            else if (column == teamNameColumn)
                team.setName(row.at(column));
            else
                team.addRegular(atoi(row.at(column)));
        }
        teams.append(team);
    }
    return teams;
}

void WertungListeDB::terminateWertung(Wertung_t& w)
{
    // Each of the three names is cut and terminated within its own buffer.
    terminateName(w.Ansager);
    terminateName(w.Schreiber);
    terminateName(w.Obmann);
}

void WertungListeDB::sqlWertung(Wertung_t& w, QString& statement, SqlValues& values)
{
    // The names are terminated in place, in the caller's record, before they are bound.
    terminateWertung(w);
    QStringList placeholders;
    // One placeholder for each column of wertungColumns.
    for (int column = 0; column < wertungColumns().size(); ++column)
        placeholders << QStringLiteral("?");
    // INSERT OR REPLACE writes a new row or overwrites the row with the same ID.
    statement = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3);")
                    .arg(QLatin1String(wertungTable), wertungColumns().join(QStringLiteral(", ")),
                         placeholders.join(QStringLiteral(", ")));
    // An ID below 1 is bound as NULL, so the database assigns the key; the values then follow the
    // column order: head, five marks per figure, four of the start row, four of the end row, three
    // per tactical entry.
    values = SqlValues{w.ID < 1 ? QVariant() : QVariant(w.ID),
                       w.WbID,
                       w.WettID,
                       w.Startnummer,
                       qint64(w.timeStamp),
                       w.State,
                       w.Gericht,
                       nameValue(w.Ansager),
                       nameValue(w.Schreiber),
                       nameValue(w.Obmann),
                       w.AbzugSchw,
                       w.AbzugAusf};
    for (const UebungsWertung& row : w.figures)
        writeMarks(values, row, marksPerFigure);
    writeMarks(values, w.A, 4);
    writeMarks(values, w.E, 4);
    for (const Wertung_t::Tactical& entry : w.tactical)
        values << int(entry.figure) << int(entry.count) << entry.points;
}

bool WertungListeDB::writeWertung(Wertung_t& w, qint64* newId)
{
    QString statement;
    SqlValues values;
    sqlWertung(w, statement, values);
    return sql(statement, values, newId);
}

// A row once stored is reported with its id, also when it cannot be read
// back, so that the caller does not store the judgement a second time.
int WertungListeDB::insertWertung(Wertung_t& w)
{
    // ID 0 binds as NULL, so the judgement always becomes a new row, whatever ID it came with.
    w.ID = 0;
    // An unset time stamp takes the current time in seconds since the epoch.
    if (w.timeStamp == 0)
        w.timeStamp = quint32(OrvoClock::now().toSecsSinceEpoch());
    qint64 newId = 0;
    if (!writeWertung(w, &newId))
        return -1;
    w.ID = int(newId);
    Wertung_t stored;
    // The stored row, times included, replaces the caller's record.
    if (getWertungById(stored, unsigned(newId)))
        w = stored;
    emit signalWertungChanged(w.ID);
    return w.ID;
}

bool WertungListeDB::refusedIndex(unsigned id, const QString& prefix)
{
    // Ids that RecordTable accepts as row ids pass; any other sets the error text behind the
    // caller's prefix.
    if (RecordTable::isRowId(id))
        return false;
    errorText = prefix + getErrorText(MSG_INVALID_INDEX);
    return true;
}

bool WertungListeDB::updateWertung(Wertung_t& w)
{
    // Negative IDs are clamped to 0 before the check.
    if (refusedIndex(unsigned(qMax(w.ID, 0)), QStringLiteral("updateWertung(): ")) ||
        !writeWertung(w, nullptr))
        return false;
    emit signalWertungChanged(w.ID);
    return true;
}

bool WertungListeDB::updateWertung(int id, int figure, UebungsWertung& marks)
{
    const QString prefix = QStringLiteral("updateWertung(): ");
    // Figures are counted from 1 here and stored from index 0.
    if (figure < 1 || figure > Wertung_t::figureRows) {
        errorText = prefix + getErrorText(MSG_INVALID_INDEX);
        return false;
    }
    Wertung_t w;
    if (refusedIndex(unsigned(qMax(id, 0)), prefix) || !getWertungById(w, unsigned(id)))
        return false;
    // Only this figure's marks change; the whole record goes back through updateWertung, which
    // also emits the change.
    w.figures[figure - 1] = marks;
    return updateWertung(w);
}

bool WertungListeDB::getWertungById(Wertung_t& w, unsigned id)
{
    if (refusedIndex(id))
        return false;
    // Only the ID is set in the filter; every other field stays zero.
    Wertung_t filter = emptyWertung();
    filter.ID = int(id);
    QPtrList<Wertung_t*> found;
    // No match and several matches both count as not found.
    if (!getWertung(found, &filter) || found.size() != 1)
        return false;
    w = *found.first();
    return true;
}

bool WertungListeDB::getWertung(QPtrList<Wertung_t*>& list, const Wertung_t* filter)
{
    // The list owns the records and deletes them when cleared.
    list.clear();
    list.setAutoDelete(true);
    SqlValues values;
    QString statement;
    if (filter) {
        const ACJudgementData selection(*filter);
        // ACJudgementData builds the selection statement and fills the values it binds.
        statement = ACJudgementData::selectStatement(&selection, values);
    } else {
        statement = ACJudgementData::selectStatement(nullptr, values);
    }
    resultList result;
    if (!query(statement, values, result)) {
        qDebug().noquote() << "getWertung failed: " + errorText;
        return false;
    }
    for (const QStringList& row : qAsConst(result.rows)) {
        // readWertung takes each row by position; a judgement without a times row keeps zero
        // times.
        Wertung_t* w = readWertung(row);
        readZeiten(w->ID, w->times);
        list.append(w);
    }
    // Every read is checked against ACJudgementData's own reading, for debug output only.
    compareWithJudgements(list, filter);
    return true;
}

// Both readings should agree; differences are only worth debug lines, and
// the error text of the caller's query stays.
void WertungListeDB::compareWithJudgements(const QPtrList<Wertung_t*>& list,
                                           const Wertung_t* filter)
{
    const QString failure = errorText;
    OrvoDBList<ACJudgementData> judgements;
    if (filter) {
        const ACJudgementData selection(*filter);
        getACJudgements(judgements, &selection);
    } else {
        getACJudgements(judgements, nullptr);
    }
    errorText = failure;
    if (judgements.size() != list.size())
        qDebug("getACJudgements / getWertung differ:  count= %d / %d", judgements.size(),
               list.size());
    // The two lists are compared entry by entry at the same index, so they must come in the same
    // order.
    for (int i = 0; i < qMin(list.size(), judgements.size()); ++i) {
        const ACJudgementData fromRecord(*list.at(i));
        if (judgements.at(i) == fromRecord)
            continue;
        qDebug() << "getACJudgements / getWertung differ:";
        judgements.at(i).dump();
        fromRecord.dump();
    }
}

bool WertungListeDB::getACJudgements(OrvoDBList<ACJudgementData>& list,
                                     const ACJudgementData* filter)
{
    return ACJudgementData::getACJudgements(*this, list, filter);
}

bool WertungListeDB::getACJudgementById(ACJudgementData& j, unsigned id)
{
    if (refusedIndex(id))
        return false;
    // j serves as its own filter: cleared with only the ID set, then overwritten by the single
    // match.
    j.clear();
    j.ID = int(id);
    OrvoDBList<ACJudgementData> found;
    if (!getACJudgements(found, &j) || found.size() != 1)
        return false;
    j = found.first();
    return true;
}

bool WertungListeDB::deleteWertung(unsigned id)
{
    if (refusedIndex(id))
        return false;
    // A judgement that belongs to a competition, WettID not 0, cannot be deleted; only those
    // without one can.
    if (refuseWhileUsed(wertungTable, QStringLiteral("ID = ? AND WettID <> 0"),
                        SqlValues{qlonglong(id)},
                        tr("Wettkampf Wertungen können nicht gelöscht werden!")))
        return false;
    OrvoTransaction transaction(*this, "delete_one_wertung");
    // The row and its times go together or not at all.
    if (!transaction.begin() || !RecordTable::deleteRow(*this, QLatin1String(wertungTable), id) ||
        !deleteZeiten(int(id)) || !transaction.commit())
        return false;
    emit signalWertungRemoved(int(id));
    return true;
}

bool WertungListeDB::deleteJudgementsOf(int wbId)
{
    // A sheet id below 1 empties both tables.
    if (wbId < 1)
        return sql(QStringLiteral("DELETE FROM %1; DELETE FROM %2;")
                       .arg(QLatin1String(zeitenTable), QLatin1String(wertungTable)));
    // The times go first: their rows are found through wertung, which no longer lists the IDs once
    // its rows are gone.
    return sql(QStringLiteral("DELETE FROM %1 WHERE ID IN (SELECT ID FROM %2 WHERE WbID = ?);")
                   .arg(QLatin1String(zeitenTable), QLatin1String(wertungTable)),
               SqlValues{wbId}) &&
           sql(QStringLiteral("DELETE FROM %1 WHERE WbID = ?;").arg(QLatin1String(wertungTable)),
               SqlValues{wbId});
}

bool WertungListeDB::deleteAllWertungen(int wbId)
{
    OrvoTransaction transaction(*this, "delete_wertung");
    if (!transaction.begin() || !deleteJudgementsOf(wbId) || !transaction.commit())
        return false;
    // The file is compacted only after a successful commit.
    compact();
    emit signalWertungRemoved(0);
    return true;
}

// Times are kept one row per judgement: new times replace the old ones.
bool WertungListeDB::insertZeiten(int id, const WertungTimes_t& t)
{
    // The values are the id, the total and then every mark of t.u, for the columns ID, total and
    // u1 to u6.
    SqlValues values{id, int(t.total)};
    for (qint8 mark : t.u)
        values << int(mark);
    OrvoTransaction transaction(*this, "insert_zeiten");
    // The old times are deleted and the new ones inserted in one transaction, so a failed insert
    // keeps the old row.
    if (!transaction.begin() || !deleteZeiten(id) ||
        !sql(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?);")
                 .arg(QLatin1String(zeitenTable)),
             values) ||
        !transaction.commit())
        return false;
    emit signalWertungChanged(id);
    return true;
}

bool WertungListeDB::getZeiten(int id, WertungTimes_t& t)
{
    if (!readZeiten(id, t))
        return false;
    // total is shown as minutes and seconds: 125 prints as 2:05.
    qDebug("Zeiten for %d: %d:%02d %d,%d,%d,%d,%d,%d", id, t.total / 60, t.total % 60, t.u[0],
           t.u[1], t.u[2], t.u[3], t.u[4], t.u[5]);
    return true;
}

bool WertungListeDB::readZeiten(int id, WertungTimes_t& t)
{
    // The times are zeroed first, so a judgement without a row, or a failed query, leaves zero
    // times.
    std::memset(&t, 0, sizeof(t));
    resultList result;
    // Of several rows for one id only the first stored one counts.
    if (!query(QStringLiteral("SELECT * FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1;")
                   .arg(QLatin1String(zeitenTable)),
               SqlValues{id}, result) ||
        result.rows.isEmpty())
        return false;
    const QStringList& row = result.rows.first();
    // Cell 0 is the id; cell 1 is the total, and the marks follow from cell 2.
    t.total = quint16(atoi(row.value(1)));
    for (int mark = 0; mark < WertungTimes_t::markCount; ++mark)
        t.u[mark] = qint8(atoi(row.value(mark + 2)));
    return true;
}

bool WertungListeDB::deleteZeiten(int id)
{
    return sql(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(QLatin1String(zeitenTable)),
               SqlValues{id});
}

bool WertungListeDB::deleteStarter(unsigned id)
{
    // A sheet with any judgement, of a competition or not, cannot be deleted.
    if (refuseWhileUsed(wertungTable, QStringLiteral("WbID = ?"), SqlValues{qlonglong(id)},
                        tr("Der Starter kann nicht gelöscht werden, weil Wertungen zugeordnet "
                           "sind!")))
        return false;
    return MeldeListeDB::deleteStarter(id);
}

bool WertungListeDB::deleteAllStarter()
{
    // Any judgement at all blocks deleting every starter.
    if (refuseWhileUsed(wertungTable, QStringLiteral("1"), SqlValues(),
                        tr("Der Starter kann nicht gelöscht werden, weil Wertungen zugeordnet "
                           "sind!")) ||
        !RecordTable::deleteAll(*this, QLatin1String(ACCompetitorData::tableName),
                                QStringLiteral("delete_starter")))
        return false;
    emit signalStarterRemoved(0);
    return true;
}

// The single judgement of an absent athlete, or of one with a medical
// certificate, is dropped together with the change, so that a refused change
// keeps it.
bool WertungListeDB::updateStarter(Starter_t& s)
{
    // A starter without a stored ID goes straight to the base class.
    if (s.ID < 1)
        return MeldeListeDB::updateStarter(s);
    Wertung_t filter = emptyWertung();
    filter.WbID = s.ID;
    // The filter carries the sheet's id and WettID −1.
    filter.WettID = -1;
    QPtrList<Wertung_t*> judgements;
    if (!getWertung(judgements, &filter))
        return false;
    OrvoTransaction transaction(*this, "update_starter");
    if (!transaction.begin())
        return false;
    // States 5 and 6 are the medical and absent states of the result list.
    const bool dropAbsent = judgements.size() == 1 &&
                            (judgements.first()->State == 5 || judgements.first()->State == 6);
    if (dropAbsent) {
        if (!deleteJudgementsOf(s.ID))
            return false;
        judgements.clear();
    }
    if (!judgements.isEmpty()) {
        Starter_t stored;
        // With judgements left, the change is refused when the stored starter's u differs byte for
        // byte from the new one; other fields may still change.
        if (!getStarterById(stored, unsigned(s.ID)) ||
            std::memcmp(stored.u, s.u, sizeof(s.u)) != 0) {
            errorText = tr("Der Starter kann nicht geändert werden, weil Wertungen zugeordnet "
                           "sind!");
            return false;
        }
    }
    if (!MeldeListeDB::updateStarter(s) || !transaction.commit())
        return false;
    // The removal is announced only after the commit.
    if (dropAbsent)
        emit signalWertungRemoved(0);
    return true;
}

bool WertungListeDB::deleteAllSportler()
{
    // While the competitor table holds any row, no athlete is deleted.
    if (refuseWhileUsed(ACCompetitorData::tableName, QStringLiteral("1"), SqlValues(),
                        tr("Der Starter kann nicht gelöscht werden, weil Wertungen zugeordnet "
                           "sind!")))
        return false;
    const bool deleted = Athlete::deleteAllAthletes(*this);
    // The signal goes out whatever the deletion returns.
    emit signalSportlerRemoved(0);
    return deleted;
}

// The out-of-competition marks go with the competition, or stay when its
// deletion is refused.
bool WertungListeDB::deleteWettkampf(unsigned id)
{
    if (refusedIndex(id))
        return false;
    if (refuseWhileUsed(wertungTable, QStringLiteral("WettID = ?"), SqlValues{qlonglong(id)},
                        tr("Der Wettkampf kann nicht gelöscht werden, weil Wertungen zugeordnet "
                           "sind!")))
        return false;
    OrvoTransaction transaction(*this, "delete_wettkampf");
    return transaction.begin() &&
           sql(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(QLatin1String(oocTable)),
               SqlValues{qlonglong(id)}) &&
           AddressDB::deleteWettkampf(id) && transaction.commit();
}

int WertungListeDB::getStartnummer(int sheet)
{
    // The sheet's id serves as start number for rows that carry none.
    return sheet;
}

namespace {

// Cells of a row of the result query.
enum ErgebnisCell
{
    E_SHEET,
    E_STARTNUMMER,
    E_WBNAME,
    E_CLUB,
    E_FEDERATION,
    E_NATION,
    E_DECLARED,
    E_BEST,
    E_GENDER,
    E_DISCIPLINE,
    E_AGE_CLASS,
    E_ATHLETE_NATION,
    E_CLUB_ID,
    E_CHECKSUM,
    E_JURY,
    E_STATE,
    E_TIME,
    E_ABZUG_SCHW,
    E_ABZUG_AUSF,
    // From here on each tactical entry's points, entry 1 first.
    E_FIRST_TACTICAL
};

// States from 4 up count as finished; 5 marks a medical certificate and 6 absence.
const int finishedState = 4;
const int medicalState = 5;
const int absentState = 6;
// Entries with this start number never enter the list.
const int neverListed = 999;

StartErgebnis_t emptyErgebnis()
{
    StartErgebnis_t e;
    std::memset(&e, 0, sizeof(e));
    return e;
}

bool isPairCategory(int category)
{
    DISZIPLINART d = 0;
    GESCHLECHT g = 0;
    AK ak = 0;
    uncombineID(d, g, ak, category);
    // True for a category whose discipline part is 2.
    return d == 2;
}

// The better of two entries of one category: in competition first, then the
// higher result, then the smaller execution deduction.
bool ranksBefore(const StartErgebnis_t& a, const StartErgebnis_t& b)
{
    // Example: two in-competition entries both at 250 rank by their execution deduction, 12 before
    // 15.
    if (a.OOC != b.OOC)
        return !a.OOC;
    if (a.Ergebnis != b.Ergebnis)
        return a.Ergebnis > b.Ergebnis;
    return a.AbzugAusf < b.AbzugAusf;
}

bool sharesPlace(const StartErgebnis_t& a, const StartErgebnis_t& b)
{
    // Entries equal on all three keys share a place.
    return a.OOC == b.OOC && a.Ergebnis == b.Ergebnis && a.AbzugAusf == b.AbzugAusf;
}

bool unplaced(const StartErgebnis_t* e)
{
    // Category headers carry start number 0 and so are never unplaced.
    return e->Startnummer > 0 && e->Platz == 0;
}

} // namespace

// One set of jury totals for all instances, refilled for each entry.
WertungListeDB::JuryTotals_t WertungListeDB::m_juryTotals[WertungListeDB::juryCount];

bool WertungListeDB::getStartErgebnisListe(StartErgebnisList& list, int competition, DISZIPLINART d,
                                           AK ak, GESCHLECHT g, const QString& federation)
{
    return getStartErgebnisListe(list, competition, combineID(d, g, ak), federation);
}

// A combined team of the current program stores the club -1 and is listed
// under its first athlete's club; older checks stored the negated club id.
QString WertungListeDB::ergebnisStatement(int competition, int category, const QString& federation,
                                          SqlValues& values)
{
    // Each starter is joined with its first athlete s0 and a club; the LEFT JOIN keeps a starter
    // without a judgement in this competition as one row with empty judgement cells.
    QString statement = QStringLiteral(
        "SELECT starter.ID, wertung.Startnummer, starter.WbName, vereine.Name, vereine.Verband, "
        "vereine.Nation, starter.aufgestellt, starter.Bestleistung, starter.m_w, starter.Diszi, "
        "starter.AK, sportler.Nation, starter.Verein, starter.Prufsumme, wertung.Gericht, "
        "wertung.State, wertung.timeStamp, wertung.AbzugSchw, wertung.AbzugAusf");
    for (int entry = 1; entry <= Wertung_t::tacticalEntries; ++entry)
        statement += QStringLiteral(", wertung.T%1_PKT").arg(entry);
    statement += QStringLiteral(
        " FROM starter JOIN sportler ON sportler.ID = starter.s0 "
        "JOIN vereine ON vereine.ID = (CASE WHEN starter.Verein = -1 THEN sportler.Verein "
        "WHEN starter.Verein < 0 THEN -starter.Verein ELSE starter.Verein END) "
        "LEFT JOIN wertung ON wertung.WbID = starter.ID AND wertung.WettID = ?");
    // The competition binds first, since its placeholder sits in the join; category and federation
    // values follow in the order of their conditions.
    values << competition;
    QStringList conditions;
    DISZIPLINART d = 0;
    GESCHLECHT g = 0;
    AK ak = 0;
    // A category that does not split into discipline, gender and age class lists every category.
    if (uncombineID(d, g, ak, category)) {
        conditions << QStringLiteral("starter.Diszi = ? AND starter.AK = ? AND starter.m_w = ?");
        values << QString(QLatin1Char(diszi2char(d))) << QString(QLatin1Char(ak2char(ak)))
               << QString(QLatin1Char(m_w2char(g)));
    }
    if (!federation.isEmpty()) {
        conditions << QStringLiteral("vereine.Verband = ?");
        values << federation;
    }
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Ordering by starter and judgement keeps each sheet's rows together, as readErgebnisRow
    // needs.
    return statement + QStringLiteral(" ORDER BY starter.ID, wertung.ID;");
}

bool WertungListeDB::getStartErgebnisListe(StartErgebnisList& list, int competition, int category,
                                           const QString& federation)
{
    QList<int> ooc;
    getOOCList(competition, ooc);
    list.setAutoDelete(true);
    list.clear();
    // The shared reading state is reset before any row is read.
    m_current.Startnummer = 0;
    m_hasCurrent = false;
    SqlValues values;
    const QString statement = ergebnisStatement(competition, category, federation, values);
    qDebug().noquote() << statement;
    resultList result;
    const bool ok = query(statement, values, result);
    if (!ok) {
        qDebug().noquote() << "getErgebnisListe failed: " + errorText;
    } else {
        std::memset(m_juryTotals, 0, sizeof(m_juryTotals));
        // previousCategory starts at a value unlike category, so a first row of the requested
        // category opens a header entry.
        int previousCategory = category + 1;
        for (const QStringList& row : qAsConst(result.rows))
            readErgebnisRow(list, row, ooc, previousCategory);
        // The last entry is closed here; with no rows its start number is 0 and nothing is added.
        addToErgebnisList(list);
        calPlatz(list);
    }
    // The pair labels run also after a failed query, on the then empty list.
    labelCombinedPairs(list);
    return ok;
}

// A sheet's judgements come in consecutive rows; each row either continues
// the entry being read or closes it and begins the next.
void WertungListeDB::readErgebnisRow(StartErgebnisList& list, const QStringList& row,
                                     const QList<int>& ooc, int& previousCategory)
{
    const int sheet = atoi(row.value(E_SHEET));
    // A row with an empty or zero start number takes getStartnummer of its sheet; when that is 0
    // too the row is skipped.
    int startnummer = atoi(row.value(E_STARTNUMMER));
    if (startnummer == 0)
        startnummer = getStartnummer(sheet);
    if (startnummer == 0)
        return;
    // A new start number closes the entry being read, appends it, and starts a fresh one with
    // cleared jury totals.
    if (!m_hasCurrent || startnummer != m_current.Startnummer) {
        if (m_hasCurrent)
            addToErgebnisList(list);
        std::memset(m_juryTotals, 0, sizeof(m_juryTotals));
        m_current = emptyErgebnis();
        m_hasCurrent = true;
        m_current.Startnummer = startnummer;
        m_current.WbID = sheet;
        // An entry is out of competition when its sheet is in the OOC list.
        m_current.OOC = ooc.contains(sheet);
    }
    StartErgebnis_t& e = m_current;
    // Each row of the entry overwrites these texts, so the last row's values stand.
    toCString(e.WbName, row.value(E_WBNAME), StartErgebnis_t::textSize);
    toCString(e.Verein, row.value(E_CLUB), StartErgebnis_t::textSize);
    toCString(e.Verband, row.value(E_FEDERATION), StartErgebnis_t::textSize);
    toCString(e.Nation, row.value(E_NATION), StartErgebnis_t::nationSize);
    e.aufgestellt = atoi(row.value(E_DECLARED));
    e.Bestleistung = atoi(row.value(E_BEST));
    const DISZIPLINART d = string2disci(row.value(E_DISCIPLINE));
    e.Kategorie =
        combineID(d, string2gender(row.value(E_GENDER)), string2ak(row.value(E_AGE_CLASS)));
    // When the category changes, a header entry holding only the category is appended; it precedes
    // the new entry, which is appended when closed.
    if (e.Kategorie != previousCategory) {
        auto* header = new StartErgebnis_t(emptyErgebnis());
        header->Kategorie = e.Kategorie;
        list.append(header);
        previousCategory = e.Kategorie;
    }
    // Disciplines 1 to 3 take the athlete's nation instead of the club's.
    if (d >= 1 && d <= 3)
        toCString(e.Nation, row.value(E_ATHLETE_NATION), StartErgebnis_t::nationSize);
    // A starter whose club id is below 1 gets "SG " and the club name as club in disciplines 1 and
    // 2, its sheet name in the others.
    if (atoi(row.value(E_CLUB_ID)) < 1) {
        const QString label =
            d == 1 || d == 2 ? QStringLiteral("SG ") + row.value(E_CLUB) : row.value(E_WBNAME);
        toCString(e.Verein, label, StartErgebnis_t::textSize);
    }
    e.Prufsumme = quint32(row.value(E_CHECKSUM).toLongLong());
    takeJudgement(row);
}

// Each jury slot keeps the newest finished judgement of its jury.
void WertungListeDB::takeJudgement(const QStringList& row)
{
    // Juries are numbered from 1 in the table; rows with a jury outside 1 to juryCount, or with a
    // state below 4, are ignored.
    const int jury = atoi(row.value(E_JURY)) - 1;
    const int state = atoi(row.value(E_STATE));
    if (state < finishedState || jury < 0 || jury >= juryCount)
        return;
    JuryTotals_t& slot = m_juryTotals[jury];
    const qint32 time = qint32(row.value(E_TIME).toLongLong());
    // A judgement replaces the slot when its time is not older; at equal times the later row, with
    // the higher judgement ID, wins.
    if (time < slot.timeStamp)
        return;
    slot.state = state;
    slot.timeStamp = time;
    slot.AbzugSchw = atoi(row.value(E_ABZUG_SCHW));
    slot.AbzugAusf = atoi(row.value(E_ABZUG_AUSF));
    for (int entry = 0; entry < Wertung_t::tacticalEntries; ++entry)
        slot.T[entry] = atoi(row.value(E_FIRST_TACTICAL + entry));
}

// The average rounds a half up for two juries; markers replace the result
// of a sheet without finished judgement or whose deciding jury marked the
// athlete absent or ill.
void WertungListeDB::addToErgebnisList(StartErgebnisList& list)
{
    // Entries without a start number and those numbered 999 are left out.
    if (m_current.Startnummer <= 0 || m_current.Startnummer == neverListed)
        return;
    int counted = 0;
    qint64 sum = 0;
    qint64 deductions = 0;
    qint32 latest = 0;
    int deciding = 0;
    for (const JuryTotals_t& slot : m_juryTotals) {
        // Slots with time 0 count as empty.
        if (slot.timeStamp == 0)
            continue;
        ++counted;
        // Each jury's value is the declared value minus both deductions plus all tactical points:
        // 300 − 20 − 30 + 10 = 260.
        qint64 value = qint64(m_current.aufgestellt) - slot.AbzugSchw - slot.AbzugAusf;
        for (qint32 points : slot.T)
            value += points;
        sum += value;
        deductions += slot.AbzugAusf;
        latest = qMax(latest, slot.timeStamp);
        // Every counted slot holds a state from 4 up, so the deciding state is that of the last
        // counted jury.
        if (slot.state > 3)
            deciding = slot.state;
    }
    auto* entry = new StartErgebnis_t(m_current);
    entry->Platz = 0;
    // With more than one jury, one is added before dividing: 260 and 261 give (521 + 1) / 2 = 261;
    // execution deductions are averaged by integer division.
    entry->Ergebnis = counted > 0 ? qint32((sum + (counted > 1 ? 1 : 0)) / counted) : 0;
    entry->AbzugAusf = counted > 0 ? qint32(deductions / counted) : 0;
    entry->timeStamp = latest;
    // Both texts are terminated at their last byte.
    entry->WbName[StartErgebnis_t::textSize - 1] = '\0';
    entry->Verein[StartErgebnis_t::textSize - 1] = '\0';
    // Without a counted jury the entry is marked not judged; an absent or medical deciding state
    // replaces the average by its marker.
    if (deciding == 0)
        entry->Ergebnis = StartErgebnis_t::notJudged;
    else if (deciding == absentState)
        entry->Ergebnis = StartErgebnis_t::absent;
    else if (deciding == medicalState)
        entry->Ergebnis = StartErgebnis_t::medical;
    list.append(entry);
}

void WertungListeDB::calPlatz(StartErgebnisList& list)
{
    for (;;) {
        // Each round takes the category of the first unplaced entry and places all of it; an
        // unplaced entry of category 0 ends the placing.
        const auto first = std::find_if(list.cbegin(), list.cend(), unplaced);
        if (first == list.cend() || (*first)->Kategorie == 0)
            return;
        const int category = (*first)->Kategorie;
        const StartErgebnis_t* previous = nullptr;
        // The best unplaced entry gets the next place, or the place of the one before when they
        // tie, so 250, 250 and 240 are placed 1, 1 and 3.
        for (int chosen = 1;; ++chosen) {
            StartErgebnis_t* best = nullptr;
            for (StartErgebnis_t* e : qAsConst(list)) {
                if (unplaced(e) && e->Kategorie == category && (!best || ranksBefore(*e, *best)))
                    best = e;
            }
            if (!best)
                break;
            best->Platz = previous && sharesPlace(*best, *previous) ? previous->Platz : chosen;
            previous = best;
        }
    }
}

// A pair of several clubs is named after its athletes' clubs.
void WertungListeDB::labelCombinedPairs(StartErgebnisList& list)
{
    for (StartErgebnis_t* e : qAsConst(list)) {
        // Pair entries whose club starts with "SG" get the club text that the sheet's head data
        // builds for the starter.
        if (isPairCategory(e->Kategorie) && qstrncmp(e->Verein, "SG", 2) == 0) {
            Starter_t starter;
            if (getStarterById(starter, unsigned(qMax(e->WbID, 0)))) {
                Wertungsbogen form(this, starter, nullptr, nullptr);
                WbKopfdaten head;
                form.getKopfdaten(head, nullptr);
                toCString(e->Verein, head.Verein, StartErgebnis_t::textSize);
            }
        }
        qDebug("OOC: %d %s", e->Startnummer, e->OOC ? "true" : "false");
    }
}

void WertungListeDB::getOOCList(int competition, QList<int>& sheets)
{
    sheets.clear();
    resultList result;
    if (!query(QStringLiteral("SELECT wb FROM %1 WHERE competition = ? ORDER BY rowid;")
                   .arg(QLatin1String(oocTable)),
               SqlValues{competition}, result))
        return;
    for (const QStringList& row : qAsConst(result.rows)) {
        const int sheet = atoi(row.value(0));
        // Each sheet appears once, in the order first stored.
        if (!sheets.contains(sheet))
            sheets << sheet;
    }
}

bool WertungListeDB::isOOC(int competition, int sheet)
{
    const int rows = countRows(oocTable, QStringLiteral("competition = ? AND wb = ?"),
                               SqlValues{competition, sheet});
    return rows > 0;
}

void WertungListeDB::setOOC(int competition, int sheet)
{
    // An existing mark is not stored twice, and then no signal goes out.
    if (isOOC(competition, sheet))
        return;
    sql(QStringLiteral("INSERT INTO %1 (competition, wb) VALUES (?, ?);")
            .arg(QLatin1String(oocTable)),
        SqlValues{competition, sheet});
    emit signalStarterChanged(sheet);
}

void WertungListeDB::unsetOOC(int competition, int sheet)
{
    sql(QStringLiteral("DELETE FROM %1 WHERE competition = ? AND wb = ?;")
            .arg(QLatin1String(oocTable)),
        SqlValues{competition, sheet});
    // The signal goes out also when no mark was stored.
    emit signalStarterChanged(sheet);
}

bool WertungListeDB::getJury(QStringList& names, int competition, int)
{
    names.clear();
    resultList result;
    if (!query(QStringLiteral("SELECT DISTINCT Obmann, Ansager, Schreiber FROM %1 "
                              "WHERE WettID = ?;")
                   .arg(QLatin1String(wertungTable)),
               SqlValues{competition}, result))
        return true;
    for (const QStringList& row : qAsConst(result.rows)) {
        // Names are collected per row in the order Obmann, Ansager, Schreiber, each name once and
        // empty ones skipped.
        for (const QString& name : row) {
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return true;
}
