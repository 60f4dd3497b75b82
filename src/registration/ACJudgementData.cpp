/*
 * Moves a judgement between the fixed Wertung_t record, the rows of the wertung table and the
 * entries list. In that list index 0 holds the start row, 1 to Wertung_t::figureRows the figures,
 * and endRow the end row. Reading from the database goes through selectQuery(), then readRow() on
 * each row's cells in wertungColumns() order, then readTimes() for the zeiten row with the same
 * ID. createTable() adds the zeiten table and the tactical columns that wertungColumns() names.
 * Tactical counts and points sit on the figure rows in memory, but in separate numbered slots in
 * the record and the table.
 */
#include "registration/ACJudgementData.h"

#include "records/RecordTable.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoQuery.h"

#include <QDebug>

#include <cstring>

namespace {

const char* const wertungTable = "wertung";
const char* const zeitenTable = "zeiten";

// Takes the table name through %s. The column list ends with the start row A_ and the end row E_;
// the tactical columns are added later by alterTable().
const char createWertung[] =
    "CREATE TABLE %s ( ID INTEGER PRIMARY KEY,WbID INTEGER,WettID INTEGER,"
    "Startnummer INTEGER,timeStamp INTEGER,State   INT,Gericht INT,Ansager VARCHAR(32),"
    "Schreiber VARCHAR(32),Obmann VARCHAR(32),AbzugSchw INT , AbzugAusf INT,X1 INT, W1 INT,"
    " S1 INT, O1 INT, P1 INT, X2 INT, W2 INT, S2 INT, O2 INT, P2 INT, X3 INT, W3 INT,"
    " S3 INT, O3 INT, P3 INT, X4 INT, W4 INT, S4 INT, O4 INT, P4 INT, X5 INT, W5 INT,"
    " S5 INT, O5 INT, P5 INT, X6 INT, W6 INT, S6 INT, O6 INT, P6 INT, X7 INT, W7 INT,"
    " S7 INT, O7 INT, P7 INT, X8 INT, W8 INT, S8 INT, O8 INT, P8 INT, X9 INT, W9 INT,"
    " S9 INT, O9 INT, P9 INT, X10 INT, W10 INT, S10 INT, O10 INT, P10 INT, X11 INT,"
    " W11 INT, S11 INT, O11 INT, P11 INT, X12 INT, W12 INT, S12 INT, O12 INT, P12 INT,"
    " X13 INT, W13 INT, S13 INT, O13 INT, P13 INT, X14 INT, W14 INT, S14 INT, O14 INT,"
    " P14 INT, X15 INT, W15 INT, S15 INT, O15 INT, P15 INT, X16 INT, W16 INT, S16 INT,"
    " O16 INT, P16 INT, X17 INT, W17 INT, S17 INT, O17 INT, P17 INT, X18 INT, W18 INT,"
    " S18 INT, O18 INT, P18 INT, X19 INT, W19 INT, S19 INT, O19 INT, P19 INT, X20 INT,"
    " W20 INT, S20 INT, O20 INT, P20 INT, X21 INT, W21 INT, S21 INT, O21 INT, P21 INT,"
    " X22 INT, W22 INT, S22 INT, O22 INT, P22 INT, X23 INT, W23 INT, S23 INT, O23 INT,"
    " P23 INT, X24 INT, W24 INT, S24 INT, O24 INT, P24 INT, X25 INT, W25 INT, S25 INT,"
    " O25 INT, P25 INT, X26 INT, W26 INT, S26 INT, O26 INT, P26 INT, X27 INT, W27 INT,"
    " S27 INT, O27 INT, P27 INT, X28 INT, W28 INT, S28 INT, O28 INT, P28 INT ,X29 INT,"
    " W29 INT, S29 INT, O29 INT, P29 INT ,X30 INT, W30 INT, S30 INT, O30 INT, P30 INT ,"
    "A_X INT, A_W INT, A_S INT, A_O INT ,E_X INT, E_W INT, E_S INT, E_O INT  ) ;";
// One row per judgement, matched by ID: readRow() is followed by readTimes(), which takes the
// total from cell 1 and u1 onwards from cell 2 into times.times.
const char createZeiten[] = "CREATE TABLE %s ( ID INTEGER ,total INTEGER,u1 INTEGER,u2 INTEGER,u3 "
                            "INTEGER,u4 INTEGER,u5 INTEGER,u6 INTEGER  ) ;";

// The columns of a wertung row in the order of the current table, so that
// rows of older files are read by name: the head, five marks per figure, the
// start and end rows and the tactical entries appended by the upgrade.
const QStringList& wertungColumns()
{
    // Built once, on first use. The index of each name is the cell index that readRow() expects.
    static const QStringList columns = [] {
        QStringList names{"ID",        "WbID",   "WettID",    "Startnummer",
                          "timeStamp", "State",  "Gericht",   "Ansager",
                          "Schreiber", "Obmann", "AbzugSchw", "AbzugAusf"};
        // Five marks per figure, X1 W1 S1 O1 P1 then X2 and so on, matching the valueType order 0
        // to 4 that readRow() relies on.
        for (int figure = 1; figure <= Wertung_t::figureRows; ++figure) {
            for (const char* mark : {"X", "W", "S", "O", "P"})
                names << QStringLiteral("%1%2").arg(QLatin1String(mark)).arg(figure);
        }
        for (const char* row : {"A", "E"}) {
            for (const char* mark : {"X", "W", "S", "O"})
                names << QStringLiteral("%1_%2").arg(QLatin1String(row), QLatin1String(mark));
        }
        // Three cells per tactical slot: the figure (LFD), the count (CNT) and the points (PKT),
        // which readRow() reads as triples.
        for (int k = 1; k <= Wertung_t::tacticalEntries; ++k) {
            for (const char* part : {"LFD", "CNT", "PKT"})
                names << QStringLiteral("T%1_%2").arg(k).arg(QLatin1String(part));
        }
        return names;
    }();
    return columns;
}

// Cells of a wertung row read by wertungColumns().
const int firstFigureColumn = 12;
const int marksPerFigure = 5;
// firstFigureColumn is 12 because the head has 12 names. With 30 figure rows this gives 12 + 150 =
// 162, so the end row starts at 166 and the tactical slots at 170.
const int startRowColumn = firstFigureColumn + Wertung_t::figureRows * marksPerFigure;
const int endRowColumn = startRowColumn + 4;
const int firstTacticalColumn = endRowColumn + 4;

// Seconds since 1970 as a local time; 0 stands for no time stamp.
QDateTime timeFromSeconds(qint64 seconds)
{
    // Testing for 0 keeps a missing stamp missing on the round trip through secondsFromTime().
    return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

quint32 secondsFromTime(const QDateTime& time)
{
    // The seconds are cut to 32 bits for the record field, and an invalid time is stored as 0.
    return time.isValid() ? quint32(time.toSecsSinceEpoch()) : 0;
}

// Only the five marks move. Tactical values travel through the record's separate tactical slots.
ACFigureJudgement fromRow(const UebungsWertung& row)
{
    ACFigureJudgement marks;
    marks.X = row.X;
    marks.W = row.W;
    marks.S = row.S;
    marks.O = row.O;
    marks.P = row.P;
    return marks;
}

UebungsWertung toRow(const ACFigureJudgement& marks)
{
    return UebungsWertung{marks.X, marks.W, marks.S, marks.O, marks.P};
}

QString nameFromRecord(const char* text)
{
    QString name;
    return fromCString(name, text, Wertung_t::nameSize);
}

// The marks X, W, S and O of a start or end row from four cells.
void readMarks(ACFigureJudgement& marks, const QStringList& cells, int first)
{
    // Fields 0 to 3 are X, W, S and O in valueType, so the four cells map in that order. The start
    // and end rows have no percentage cell.
    for (int field = 0; field < 4; ++field)
        marks.setValue(ACFigureJudgement::valueType(field), atoi(cells.value(first + field)));
}

} // namespace

// entries is created with entryCount rows, and clear() fills the same size again.
ACJudgementData::ACJudgementData() : entries(entryCount)
{
    clear();
}

ACJudgementData::ACJudgementData(const Wertung_t& record) : ACJudgementData()
{
    ID = record.ID;
    WbID = record.WbID;
    WettID = record.WettID;
    startNumber = record.Startnummer;
    state = record.State;
    jury = record.Gericht;
    difficultyDeduction = record.AbzugSchw;
    executionDeduction = record.AbzugAusf;
    timeStamp = timeFromSeconds(record.timeStamp);
    announcer = nameFromRecord(record.Ansager);
    writer = nameFromRecord(record.Schreiber);
    chief = nameFromRecord(record.Obmann);

    // Row 0 is the start row and endRow the end row; the figure rows 1 to figureRows lie between
    // them.
    entries[0] = fromRow(record.A);
    for (int figure = 1; figure <= Wertung_t::figureRows; ++figure)
        entries[figure] = fromRow(record.figures[figure - 1]);
    entries[endRow] = fromRow(record.E);
    // A slot whose figure is 0 or out of range is skipped. toWertung() zero-fills the record, so
    // unused slots carry figure 0.
    for (const Wertung_t::Tactical& tactical : record.tactical) {
        if (tactical.figure < 1 || tactical.figure > Wertung_t::figureRows)
            continue;
        entries[tactical.figure].tacticalCount = tactical.count;
        entries[tactical.figure].tacticalPoints = quint16(tactical.points);
    }
    times.total = record.times.total;
    std::copy(record.times.u, record.times.u + ACJudgementTimestamps::markCount, times.times);
}

void ACJudgementData::clear()
{
    ID = 0;
    WbID = 0;
    WettID = 0;
    startNumber = 0;
    timeStamp = QDateTime();
    jury = 0;
    state = 0;
    difficultyDeduction = 0;
    executionDeduction = 0;
    // fill() with a size also brings entries back to entryCount rows.
    entries.fill(ACFigureJudgement(), entryCount);
    announcer.clear();
    writer.clear();
    chief.clear();
    times = ACJudgementTimestamps();
}

bool ACJudgementData::operator==(const ACJudgementData& other) const
{
    return timeStamp == other.timeStamp && ID == other.ID && WbID == other.WbID &&
           WettID == other.WettID && startNumber == other.startNumber && jury == other.jury &&
           state == other.state && difficultyDeduction == other.difficultyDeduction &&
           executionDeduction == other.executionDeduction && entries == other.entries &&
           announcer == other.announcer && writer == other.writer && chief == other.chief &&
           times == other.times;
}

ACFigureJudgement ACJudgementData::judgementSummary() const
{
    ACFigureJudgement sum;
    // Every row adds its X, W, S and O counts and its tactical points, the start and end rows
    // included. The sum's percentage and tactical count stay 0 because += leaves them alone.
    for (const ACFigureJudgement& entry : entries)
        sum += entry;
    return sum;
}

int ACJudgementData::totalTactical() const
{
    return judgementSummary().tacticalPoints;
}

void ACJudgementData::dump() const
{
    qDebug() << "ACJudgementData: " << ID << WbID << WettID << startNumber;
    qDebug() << timeStamp << "jury=" << jury << "state=" << state
             << "devalDifficuty=" << difficultyDeduction
             << "devalPerformance=" << executionDeduction;
    qDebug() << "Announcer=" << announcer << "Writer=" << writer << "Chief=" << chief;
    for (int i = 0; i < entries.size(); ++i) {
        const ACFigureJudgement& e = entries.at(i);
        qDebug().noquote() << QString::asprintf("[%d]\t%d\t%d\t%d\t%d\t%d\t%d\t%d", i, e.X, e.W,
                                                e.S, e.O, e.P, e.tacticalCount, e.tacticalPoints);
    }
    QString line = QStringLiteral("Times:  %1").arg(times.total);
    for (qint8 time : times.times)
        line += QStringLiteral("  %1").arg(time);
    qDebug().noquote() << line;
}

Wertung_t ACJudgementData::toWertung() const
{
    Wertung_t record;
    // Zeroes the whole record first, so unused tactical slots keep figure 0, which both readers
    // skip.
    std::memset(&record, 0, sizeof(record));
    record.ID = ID;
    record.WbID = WbID;
    record.WettID = WettID;
    record.Startnummer = startNumber;
    record.timeStamp = secondsFromTime(timeStamp);
    record.State = state;
    record.Gericht = jury;
    record.AbzugSchw = difficultyDeduction;
    record.AbzugAusf = executionDeduction;
    toCString(record.Ansager, announcer, Wertung_t::nameSize);
    toCString(record.Schreiber, writer, Wertung_t::nameSize);
    toCString(record.Obmann, chief, Wertung_t::nameSize);

    record.A = toRow(entries.at(0));
    for (int figure = 1; figure <= Wertung_t::figureRows; ++figure)
        record.figures[figure - 1] = toRow(entries.at(figure));
    record.E = toRow(entries.at(endRow));
    int used = 0;
    // Each row with a tactical count takes the next slot and stores its own index as the figure;
    // for example, rows 3 and 7 fill slots 0 and 1. Rows beyond the last slot are dropped after
    // the warning.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).tacticalCount == 0)
            continue;
        if (used == Wertung_t::tacticalEntries) {
            qWarning() << "ACJudgementData::toWertung too many tactical!";
            break;
        }
        record.tactical[used++] = Wertung_t::Tactical{entries.at(i).tacticalPoints, quint8(i),
                                                      entries.at(i).tacticalCount};
    }
    // The total is cut to 16 bits for the record.
    record.times.total = quint16(times.total);
    std::copy(times.times, times.times + ACJudgementTimestamps::markCount, record.times.u);
    return record;
}

// Cells come in wertungColumns() order. Names are taken as stored, without the nameSize bound used
// for the record.
void ACJudgementData::readRow(const QStringList& cells)
{
    ID = atoi(cells.value(0));
    WbID = atoi(cells.value(1));
    WettID = atoi(cells.value(2));
    startNumber = atoi(cells.value(3));
    timeStamp = timeFromSeconds(cells.value(4).toLongLong());
    state = atoi(cells.value(5));
    jury = atoi(cells.value(6));
    announcer = cells.value(7);
    writer = cells.value(8);
    chief = cells.value(9);
    difficultyDeduction = atoi(cells.value(10));
    executionDeduction = atoi(cells.value(11));

    // Walks the figure cells five at a time. Cell 23 gives figure (23 - 12) / 5 + 1 = 3 and field
    // (23 - 12) % 5 = 1, its W count; cell 16 is figure 1's percentage.
    for (int column = firstFigureColumn; column < startRowColumn; ++column) {
        const int figure = (column - firstFigureColumn) / marksPerFigure + 1;
        const auto field =
            ACFigureJudgement::valueType((column - firstFigureColumn) % marksPerFigure);
        entries[figure].setValue(field, atoi(cells.value(column)));
    }
    readMarks(entries[0], cells, startRowColumn);
    readMarks(entries[endRow], cells, endRowColumn);

    // Reads whole triples only, so a trailing partial slot is ignored. Figure 0 marks an empty
    // slot and is skipped silently; any other out-of-range figure is logged.
    for (int column = firstTacticalColumn; column + 2 < cells.size(); column += 3) {
        const int figure = atoi(cells.at(column));
        const int count = atoi(cells.at(column + 1));
        const int points = atoi(cells.at(column + 2));
        if (figure >= 1 && figure <= Wertung_t::figureRows) {
            entries[figure].tacticalCount = quint8(count);
            entries[figure].tacticalPoints = quint16(points);
        } else if (figure != 0) {
            qDebug("tactical out-of-range: %d %d %d ", figure, count, points);
        }
    }
}

void ACJudgementData::readTimes(OrvoDB& db)
{
    OrvoQuery query{QLatin1String(zeitenTable)};
    query.require(QStringLiteral("ID = ?"), ID);
    resultList result;
    // Cell 0 is the ID, cell 1 the total and cells 2 onwards the marks. Without a matching row,
    // times keep their current values.
    if (query.run(db, result) && !result.rows.isEmpty()) {
        const QStringList& row = result.rows.first();
        times.total = atoi(row.value(1));
        for (int mark = 0; mark < ACJudgementTimestamps::markCount; ++mark)
            times.times[mark] = qint8(atoi(row.value(mark + 2)));
    }
    qDebug("Times for %d: %s %d,%d,%d,%d,%d,%d", ID, qPrintable(timeToString(times.total)),
           times.times[0], times.times[1], times.times[2], times.times[3], times.times[4],
           times.times[5]);
}

OrvoQuery ACJudgementData::selectQuery(const ACJudgementData* filter)
{
    OrvoQuery query(QLatin1String(wertungTable), wertungColumns());
    // An ID other than 0 selects just that row and ignores the other fields; otherwise WbID counts
    // from 1 and WettID from 0. A cleared filter has WettID 0, so setting only WbID 5 selects WbID
    // = 5 AND WettID = 0, and a negative WettID drops that condition. A null filter selects every
    // row.
    if (filter && filter->ID != 0) {
        query.require(QStringLiteral("ID = ?"), filter->ID);
    } else if (filter) {
        if (filter->WbID >= 1)
            query.require(QStringLiteral("WbID = ?"), filter->WbID);
        if (filter->WettID >= 0)
            query.require(QStringLiteral("WettID = ?"), filter->WettID);
    }
    return query;
}

QString ACJudgementData::selectStatement(const ACJudgementData* filter, SqlValues& values)
{
    // The SQL text of selectQuery() with its bound values, for callers that run the query
    // themselves.
    const OrvoQuery query = selectQuery(filter);
    values = query.values();
    return query.statement();
}

bool ACJudgementData::getACJudgements(OrvoDB& db, OrvoDBList<ACJudgementData>& list,
                                      const ACJudgementData* filter)
{
    list.clear();
    // Each row read also runs its own zeiten query through readTimes(), one extra query per
    // judgement.
    const bool found = selectQuery(filter).readAll(
        db, list, [&db](ACJudgementData& judgement, const QStringList& cells) {
            judgement.readRow(cells);
            judgement.readTimes(db);
        });
    if (!found)
        qDebug().noquote() << "getJudgement failed: " + db.getErrorTextValue();
    return found;
}

bool ACJudgementData::createTable(OrvoDB& db)
{
    // The wertung table is created only when missing. alterTable() runs either way, so older files
    // gain the newer table and columns.
    if (!db.hasTable(QLatin1String(wertungTable)) &&
        !db.sql(QString::asprintf(createWertung, wertungTable)))
        return false;
    return alterTable(db);
}

bool ACJudgementData::alterTable(OrvoDB& db)
{
    // Returns true without touching a closed or locked database, so a true result alone does not
    // mean the upgrade ran.
    if (!db.isOpen() || db.isReadLocked() || db.isWriteLocked())
        return true;
    bool ok = true;
    if (!db.hasTable(QLatin1String(zeitenTable)))
        ok = db.sql(QString::asprintf(createZeiten, zeitenTable));
    const QStringList columns = RecordTable::columnNames(db, QLatin1String(wertungTable));
    static const char* const tacticalParts[] = {"LFD", "CNT", "PKT"};
    // A slot counts as present when its T<k>_LFD column exists; its CNT and PKT columns are not
    // checked then. The first failure stops all further additions.
    for (int k = 1; k <= Wertung_t::tacticalEntries && ok; ++k) {
        if (columns.contains(QStringLiteral("T%1_LFD").arg(k)))
            continue;
        for (const char* part : tacticalParts) {
            ok = RecordTable::addColumn(db, QLatin1String(wertungTable),
                                        QString::asprintf("T%d_%s INT", k, part));
            if (!ok)
                break;
        }
    }
    return ok;
}
