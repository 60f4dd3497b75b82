/*
 * Reads a registration workbook through an ExcelReader that the constructor opens in a worker. A
 * file with no sheet named "figure" is dropped, and the text in A1 of the first sheet picks the
 * older or the newer cell layout. importClubs, importAthletes and importCompetitors each walk
 * every sheet, skip the "figure" sheets and read head items through headValue, which tries the
 * layout's cells and then falls back to a label search. All reads depend on the reader's current
 * sheet, which each step selects again. importClubs clears the cache of club ids that the other
 * two steps fill through selectClubSheet.
 */
#include "federation/CahkImport.h"

#include "exchange/XmlRefusal.h"
#include "federation/ExcelReader.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/WorkerRun.h"

#include <QDateTime>
#include <QPair>
#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// Columns and rows of the sheets, 0-based.
const int colA = 0;
const int colB = 1;
const int colC = 2;
const int colE = 4;
const int colF = 5;
const int colG = 6;
// Rows 3 to 8 of a sheet: an entry has at most six athletes.
const int firstAthleteRow = 2;
const int lastAthleteRow = 7;
// A routine has exactly this many rows, numbered 1 to 30 in column A.
const int routineLength = 30;
// The "Seq." label is searched for in rows 0 to 11; without it the routine starts at
// defaultRoutineRow.
const int lastSequenceLabelRow = 11;
const int defaultRoutineRow = 12;
// The label search covers columns F to Y of rows 0 to 10, and the values beside a label reach up
// to column AA.
const int firstLabelColumn = 5;
const int lastLabelColumn = 24;
const int lastValueColumn = 26;
const int lastLabelRow = 10;
const int minimumFigureCode = 5;
// A bare number in the birthday cell counts only from this value up, either as a birth year or as
// a serial day.
const int firstBirthYear = 1941;

// The point's x is the column and its y is the row, as headValue reads them back.
QPoint cell(int col, int row)
{
    return QPoint(col, row);
}

// Whether the cell's whole number fits an integer: a number cell beyond the
// serial days (1e300, infinity, NaN) counts as no number at all.
bool fitsWholeNumber(const QVariant& value)
{
    return value.type() != QVariant::Double ||
           std::abs(value.toDouble()) <= ExcelReader::lastSerialDay;
}

// A date or date-time value gives its date, a text its date in ISO form.
QDate valueDate(const QVariant& value)
{
    switch (value.type()) {
    case QVariant::Date:
        return value.toDate();
    case QVariant::DateTime:
        return value.toDateTime().date();
    case QVariant::String:
        // A text such as "2019-05-04" gives that date, and any other text gives an invalid date.
        return QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
    default:
        return QDate();
    }
}

} // namespace

// Older form: F8, then G8. Newer form: G2. A text of at most 7 characters found there is replaced
// by the value beside "Disci", so "Solo" (4 characters) is looked up by label.
const CahkImport::HeadItem CahkImport::category{
    {cell(colF, 7), cell(colG, 7)}, {cell(colG, 1)}, QStringLiteral("Disci"), 7};
// The same cell G3 in both forms, with no label fallback.
const CahkImport::HeadItem CahkImport::bestPoints{{cell(colG, 2)}, {cell(colG, 2)}, QString(), 0};
// A text of up to 2 characters is looked up by label, so a three-letter code found in G4 stands.
const CahkImport::HeadItem CahkImport::federation{
    {cell(colG, 3)}, {cell(colG, 3)}, QStringLiteral("Federa"), 2};
// With labelBelow 0 the "Club" label is searched for only when neither cell holds any text.
const CahkImport::HeadItem CahkImport::clubName{
    {cell(colF, 3), cell(colG, 3)}, {cell(colG, 4)}, QStringLiteral("Club"), 0};
const CahkImport::HeadItem CahkImport::competitionDate{
    {cell(colF, 5), cell(colG, 5)}, {cell(colG, 6)}, QStringLiteral("Competi"), 0};
const CahkImport::HeadItem CahkImport::organiser{
    {cell(colF, 6), cell(colG, 6)}, {cell(colG, 7)}, QStringLiteral("Organi"), 0};
// The older form has no cell for the name and no label, so the name reads as empty there.
const CahkImport::HeadItem CahkImport::competitionName{{}, {cell(colG, 5)}, QString(), 0};

CahkImport::CahkImport(const QString& file, QObject* parent) : MeldeImporter(file, parent)
{
    QString problem;
    XmlRefusal refusal;
    QString reason;
    // Unpacking and parsing a workbook, or the helper reading an ".xls",
    // take a while: they run in a worker while the window repaints.
    WorkerRun::waitFor(tr("Import"), tr("Die Meldung wird gelesen."), [&] {
        // reset takes ownership of the new reader, and a null result leaves reader empty so that
        // every import method returns false.
        reader.reset(ExcelReader::newExcelReader(file, &problem, &refusal, &reason));
    });
    // The helper's problem wins, then a workbook refused as too large, then a generic "not a CAHK
    // file" text. The reader's reason is appended only when the helper did not fail.
    if (!reader) {
        message = problem;
        // A workbook too large for the reader may well be one of the form.
        if (message.isEmpty() && refusal.reason() == XmlRefusal::TooLarge)
            message = tr("Die Arbeitsmappe ist zu groß, um gelesen zu werden.");
        else if (message.isEmpty())
            message = tr("falsches Dateiformat - das ist keine CAHK Datei.");
        if (problem.isEmpty() && !reason.isEmpty())
            message += QStringLiteral("<br>") + reason;
        return;
    }
    // The sheet name is matched in any case. Dropping the reader makes every later import call
    // fail.
    if (!reader->sheetNames().contains(QStringLiteral("figure"), Qt::CaseInsensitive)) {
        message = tr("'Figure' sheet nicht gefunden - das ist keine CAHK Datei.");
        reader.reset();
        return;
    }
    // This leaves sheet 0 current.
    const QString version = firstSheetVersion();
    // "2020b" in any case, or a version whose number is above 2020 such as "2021", selects the
    // newer layout.
    newLayout =
        version.compare(QLatin1String("2020b"), Qt::CaseInsensitive) == 0 || atoi(version) > 2020;
}

CahkImport::~CahkImport() = default;

// Selects sheet 0 as a side effect, so a caller that needs another sheet must select it again
// afterwards.
QString CahkImport::firstSheetVersion()
{
    reader->selectSheet(0);
    return cellText(0, colA);
}

int CahkImport::getReglementVersion()
{
    if (!reader)
        return 0;
    const int year = atoi(firstSheetVersion());
    // A year above 2016 is returned as it is; anything else gives 2017.
    return year > 2016 ? year : 2017;
}

bool CahkImport::ImportWettbewerb(Competition& competition)
{
    if (!reader)
        return false;
    // The head of the first entry sheet, whichever sheet an earlier read left
    // current (after a whole read that is the last one, possibly "figure").
    int index = 0;
    // selectSheet fails past the last sheet and keeps the last sheet current, so the loop leaves
    // either an entry sheet or the last sheet selected.
    while (reader->selectSheet(index) && !isEntrySheet())
        ++index;
    // Needed because the loop also ends on a failed selection, with the last sheet current
    // whatever its kind.
    if (!isEntrySheet())
        return false;
    // True when at least one of organiser, date and name was read; fields that were not found keep
    // their earlier values.
    bool found = false;
    const QString organiserText = headText(organiser);
    if (!organiserText.isEmpty()) {
        competition.veranstalter = organiserText;
        found = true;
    }
    const QVariant date = headValue(competitionDate);
    if (!date.toString().isEmpty()) {
        competition.date = valueDate(date);
        found = true;
    }
    const QString name = headText(competitionName);
    if (!name.isEmpty()) {
        competition.name = name;
        found = true;
    }
    return found;
}

bool CahkImport::importClubs()
{
    if (!reader)
        return false;
    // Clearing the cache makes selectClubSheet ask getClubID again for the clubs merged by this
    // call.
    listedClubIds.clear();
    // The clubs taken, each with its federation: a sheet naming one of them
    // again would change nothing, and is not compared with the list again.
    QSet<QPair<QString, QString>> taken;
    // With no workbook open, sheetCount gives -1 and the loop does not run.
    for (int index = 0; index < reader->sheetCount(); ++index) {
        if (!reader->selectSheet(index) || !isEntrySheet())
            continue;
        Club club;
        const bool decoded = decodeVerein(club);
        const QPair<QString, QString> read{club.name(), club.verband};
        // Three entry sheets of the same club and federation call mergeClub only once; later
        // sheets find the pair in taken.
        if (decoded && (taken.contains(read) || mergeClub(club))) {
            taken.insert(read);
            continue;
        }
        // A club that was decoded but refused by mergeClub, or a name that was refused, ends the
        // whole import. A sheet with no club name is only skipped.
        message = clubFailure();
        // A club read but not taken is one more than a file may bring.
        if (decoded || refusedName())
            return false;
        // The notice appears on the first call only, so a repeated import does not show it again.
        if (firstPass)
            OrvoMessageBox::ask(
                nullptr, QMessageBox::Information, QStringLiteral("CAHK import"),
                tr("invalid/empty sheet '%1' ignored!").arg(asRichText(reader->sheetName())),
                QMessageBox::Ok);
    }
    firstPass = false;
    // Success is judged by the inherited clubs list, not by this call alone.
    return !clubs.isEmpty();
}

bool CahkImport::decodeVerein(Club& club)
{
    // Clearing first means a sheet without a club name leaves no data from an earlier sheet
    // behind.
    club.clear();
    if (!reader)
        return false;
    const QString name = checkedName(headText(clubName));
    if (!name.isEmpty())
        club.Name(name);
    const QString federationText = headText(federation).trimmed();
    if (!federationText.isEmpty()) {
        club.verband = federationText;
        // A three-letter federation text such as "HKG" also serves as the nation.
        if (federationText.length() == 3)
            club.nation = federationText;
    }
    // Success depends on the name alone; the federation is optional.
    return !name.isEmpty();
}

int CahkImport::selectClubSheet(int index)
{
    Club club;
    if (!reader->selectSheet(index) || !isEntrySheet() || !decodeVerein(club))
        return 0;
    // The cache is keyed by club name only, and a 0 from getClubID is cached too, so that sheet
    // keeps being skipped.
    auto listed = listedClubIds.constFind(club.name());
    if (listed == listedClubIds.cend())
        listed = listedClubIds.insert(club.name(), getClubID(club));
    return listed.value();
}

bool CahkImport::importAthletes()
{
    if (!reader)
        return false;
    for (int index = 0; index < reader->sheetCount(); ++index) {
        const int clubId = selectClubSheet(index);
        if (clubId == 0)
            continue;
        Athlete athlete;
        // Reading stops at the first row without a name of at least two characters, so a blank row
        // ends the list even if later rows are filled.
        for (int row = firstAthleteRow; row <= lastAthleteRow && decodeSportler(athlete, row);
             ++row) {
            athlete.setClub(clubId);
            // One athlete that cannot be merged fails the whole import.
            if (!mergeAthlete(athlete)) {
                message = tr("Zuordnung der Sportler fehlgeschlagen.");
                return false;
            }
        }
    }
    return !athletes.isEmpty();
}

bool CahkImport::decodeSportler(Athlete& athlete, int row)
{
    athlete.clear();
    if (!reader)
        return false;
    // The licence is taken from column A even when the row turns out to hold no name.
    const QString licence = cellText(row, colA);
    if (!licence.isEmpty())
        athlete.licence().setLicence(licence);
    const QString name = checkedName(cellText(row, colC));
    // A name shorter than two characters marks the row as empty, which ends the caller's loop.
    const bool found = name.length() >= 2;
    if (found)
        readName(athlete, name);
    const QDate birthday = readBirthday(row);
    if (birthday.isValid())
        athlete.setBirthday(birthday);
    // The nation comes from the sheet's federation head cell, not from the row, and only when it
    // has exactly three characters.
    const QString nation = headText(federation);
    if (nation.length() == 3)
        athlete.setNation(nation);
    // The whole head is decoded again for every row, just to get the gender the category implies.
    ACCompetitorData entry;
    decodeHeaderData(entry);
    athlete.setGender(entry.gender());
    return found;
}

void CahkImport::readName(Athlete& athlete, const QString& text) const
{
    const QString full = text.simplified();
    // The Latin part of a name that may also be written in Chinese: every
    // character beyond ASCII is dropped.
    QString ascii = QString::fromUtf8(full.toLatin1());
    ascii.remove(QLatin1Char('?'));
    ascii = ascii.simplified();
    // With no Latin part, the whole text becomes the family name and "..." the first name.
    if (ascii.isEmpty()) {
        athlete.setFamilyname(full);
        athlete.setFirstname(QStringLiteral("..."));
    } else if (!full.contains(ascii)) {
        athlete.setName(full);
    } else {
        // Hong Kong names put the family name first.
        QStringList words = ascii.split(QLatin1Char(' '));
        athlete.setFamilyname(words.takeFirst());
        athlete.setFirstname(words.join(QLatin1Char(' ')));
    }
}

QDate CahkImport::readBirthday(int row) const
{
    // Column E holds the birthday: a date cell, a text, or a bare number.
    const QVariant value = reader->getContent(row, colE);
    QDate date = valueDate(value);
    if (!date.isValid())
        date = stringToDate(toUtf8Cut(value.toString(), 63).constData());
    // A bare number is a birth year, or a serial day in a cell without date
    // format; it never becomes a year beyond 2100.
    if (!date.isValid() && fitsWholeNumber(value) && value.toInt() >= firstBirthYear)
        date = valueDate(ExcelReader::toQDate(value.toInt()));
    return date;
}

bool CahkImport::importCompetitors()
{
    if (!reader)
        return false;
    // Competitor ids run from 1 in sheet order and count only entry sheets whose club was found.
    int running = 1;
    for (int index = 0; index < reader->sheetCount(); ++index) {
        const int clubId = selectClubSheet(index);
        if (clubId == 0)
            continue;
        ACCompetitorData entry;
        entry.clubId = clubId;
        entry.id = running++;
        // The head is decoded before the athletes because readAthletes copies the gender from the
        // entry.
        decodeHeaderData(entry);
        // The first entry that fails ends the import; readAthletes and decodeFigures set the
        // message first.
        if (!readAthletes(entry, clubId) || !decodeFigures(entry) || !mergeCompetitor(entry))
            return false;
    }
    return !competitors.isEmpty();
}

bool CahkImport::readAthletes(ACCompetitorData& entry, int clubId)
{
    Athlete athlete;
    // The slot runs alongside the row: row 2 fills slot 0 and row 7 fills slot 5.
    for (int row = firstAthleteRow, slot = 0; row <= lastAthleteRow && decodeSportler(athlete, row);
         ++row, ++slot) {
        athlete.setClub(clubId);
        // The gender of the entry overrides the one decodeSportler set, before the id is looked
        // up.
        athlete.setGender(entry.gender());
        const int id = getAthleteID(athlete);
        if (id == 0) {
            qWarning().noquote() << "inv. sportler '" + athlete.Name() +
                                        "' Id=" + QString::number(athlete.getId()) +
                                        "VereinID=" + QString::number(athlete.getClub());
            message = tr("invalid Sporter reference");
            return false;
        }
        entry.setAthleteID(slot, id);
    }
    return true;
}

bool CahkImport::decodeHeaderData(ACCompetitorData& entry)
{
    if (!reader)
        return false;
    const QString categoryText = headText(category);
    if (!categoryText.isEmpty()) {
        // The age class is adjusted only when a category text was read; otherwise the entry keeps
        // its own.
        decodeDisciplin(entry, categoryText);
        if (entry.ageClass() == 0)
            entry.setAgeClass(7);
    }
    const QString points = headText(bestPoints);
    if (!points.isEmpty())
        entry.team.bestPoints = static_cast<quint16>(std::clamp(stringToPunkte(points), 0, 0xFFFF));
    return true;
}

bool CahkImport::decodeFigures(ACCompetitorData& entry)
{
    if (!reader)
        return false;
    int start = defaultRoutineRow;
    // A label "Seq." in row 9 gives a start of 12, the same as the default.
    for (int row = 0; row <= lastSequenceLabelRow; ++row) {
        if (cellText(row, colA).startsWith(QLatin1String("Seq."), Qt::CaseInsensitive)) {
            start = row + 3;
            break;
        }
    }
    // Every one of the 30 rows must carry a number from 1 to 30; a single blank or out-of-range
    // row fails the entry.
    for (int row = start; row < start + routineLength; ++row) {
        const QString sequence = cellText(row, colA);
        const int number = atoi(sequence);
        if (sequence.isEmpty() || number < 1 || number > routineLength) {
            message = tr("ungültige Übungsanzahl");
            return false;
        }
        const QString code = cellText(row, colB);
        // The number in column A picks the slot, so rows may come in any order and a repeated
        // number overwrites. A code shorter than 5 characters leaves its slot unset.
        if (code.length() >= minimumFigureCode)
            entry.setFigure(number - 1, code.trimmed());
    }
    return true;
}

QVariant CahkImport::headValue(const HeadItem& item) const
{
    QVariant value;
    // When no cell has text, the value is that of the last cell tried.
    for (const QPoint& position : newLayout ? item.newCells : item.olderCells) {
        value = reader->getContent(position.y(), position.x());
        if (!value.toString().isEmpty())
            break;
    }
    // A short text is not trusted: the label decides, also when it finds nothing.
    if (!item.label.isEmpty() && value.toString().length() <= item.labelBelow)
        value = findLabeledValue(*reader, item.label);
    return value;
}

QString CahkImport::headText(const HeadItem& item) const
{
    return headValue(item).toString();
}

QString CahkImport::cellText(int row, int col) const
{
    return reader->getContent(row, col).toString();
}

bool CahkImport::isEntrySheet() const
{
    // A name containing "figure" anywhere, in any case, marks a sheet that holds no entry.
    return !reader->sheetName().contains(QLatin1String("figure"), Qt::CaseInsensitive);
}

QVariant findLabeledValue(const ExcelReader& reader, const QString& label)
{
    // The scan goes by row and looks for the first label cell in each row.
    for (int row = 0; row <= lastLabelRow; ++row) {
        for (int col = firstLabelColumn; col <= lastLabelColumn; ++col) {
            if (!reader.getContent(row, col).toString().startsWith(label, Qt::CaseInsensitive))
                continue;
            for (int valueCol = col + 1; valueCol <= lastValueColumn; ++valueCol) {
                const QVariant value = reader.getContent(row, valueCol);
                // isValid rejects cells outside the used range, and the text check rejects blank
                // cells inside it.
                if (value.isValid() && !value.toString().isEmpty())
                    return value;
            }
            // Only the first matching cell of a row is tried; when nothing stands beside it, the
            // search goes on in the next row.
            break;
        }
    }
    return QVariant();
}
