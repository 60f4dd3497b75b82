// Exports 500 generated entries (about 1,500 athletes of 80 clubs, single
// riders and teams of four) with the shipped ruleset into a native file,
// imports the file into an empty registration database in batch mode, and
// compares the import time with inserting the same club, athlete, team and
// entry rows with raw SQLite in one transaction, taking the best of a few
// turns of each. Then it imports files of 500 and 1,200 entries into a
// database that already holds 10,000 persons and 1,000 score sheets, where
// the time per entry should stay about the same as into the empty one (1,200
// entries, 1.4 MB, are a large championship's file). Last it imports clubs
// of new names (250 into a file of 280, 1,000 into 1,000) beyond batch mode,
// where each is compared with the stored clubs to ask about similar ones, and
// states the processor time. The
// ruleset is the DE/Reglement.ldb the build wrote beside the program, or the
// path given as first argument. Each import prints the longest time the
// thread's events waited (WindowProbe; of the last of the rounds into the
// empty database). Release, on a machine of 8 cores beside other programs'
// builds (load 3 to 12), two to four runs each, before the file was parsed
// in a thread of its own and the making of its records and the writes let
// the events run between slices, and after:
//   500 entries into an empty database            270-452 ms -> 100-156 ms
//   500 entries into 10000 persons, 1000 sheets   409-457 ms -> 164-182 ms
//   1200 entries into the same                    877-958 ms -> 150-234 ms
// What is left of the last two is mostly reading the 10000 stored persons
// (about 115 ms) before the first athlete.
//
// Then, as the program's users import, it runs the imports beside the main
// window (shell/OrvoMainWindow, shown offscreen, its four listings filled as
// the program fills them, and its club chooser) and alone, in processor
// time of all threads, what the window does with the records once the
// import has ended included: the 500 entries into an empty file and into the
// 10,000 persons, the 1,200 entries into those, and 760 entries of
// six-person teams of 300 clubs (4,560 athletes, 760 teams, 760 sheets with
// routines of 20 figures, no logos; the file as the export writes it). It prints the processor time
// a written row (clubs, persons, teams and sheets the file gained) and the longest event of the
// window's thread, and checks two limits: the team entries beside the window within twice the
// processor time a row of the 500 entries alone, and the 1,200 entries beside the window within 1.5
// times their time alone plus 300 ms (--window runs only these, --teams
// only the team entries). Release, load 10 to 15, one run before the
// listings and choosers took the records in batches, three after (alone ->
// beside the window, processor time):
//   500 entries, empty file        643 -> 4,066 ms    424-592 -> 605-939 ms
//   500 into 10000 persons         703 -> 90,636 ms   461-839 -> 918-1,427 ms
//   1200 into 10000 persons      1,426 -> 308,473 ms  1,216-1,762 -> 1,732-2,223 ms
//   760 six-person team entries  1,528 -> 57,859 ms   887-1,048 -> 1,753-2,047 ms
// The longest event of the window's thread beside the window went from
// 402, 1,728, 2,398 and 782 ms to 213-228, 285-521, 427-619 and 767-790 ms:
// what is left is the one batch in which each listing takes an import's
// records once it has ended. Once the listings took a batch in slices, the
// window repainting between them, the team entries' longest event went
// from 2,096 ms (load 15) to 313 ms (load 14).

#include "BenchData.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "WindowProbe.h"
#include "exchange/AddressImportEngine.h"
#include "exchange/GuardedXmlReader.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlTreeBuilder.h"

#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "shell/OrvoMainWindow.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const int entryCount = 500;
// The import and the raw inserts take turns this often; the best of each
// counts, so that a busy moment of the machine or the disk weighs on both.
const int rounds = 5;
const int largeEntryCount = 1200;
const int clubCount = 80;
const int teamEntryCount = 760;
const int teamClubCount = 300;
const char* const tables[] = {"vereine", "sportler", "Teams", "starter"};

// What a generated file brings: its entries, of how many clubs, and whether
// they are bench_import's mix (single riders, every third entry, and teams of
// four) or teams of six with a full routine and a mail address, as the
// entries of a large club competition come.
struct Source
{
    int entries;
    int clubs;
    bool sixes;
};

const Source mixedSource{entryCount, clubCount, false};
const Source teamSource{teamEntryCount, teamClubCount, true};

bool storeSource(MeldeListeDB& db, ReglementDB& ruleset, const Source& source,
                 QList<ACCompetitorData>& entries)
{
    QList<int> clubs;
    for (int i = 0; i < source.clubs; ++i) {
        Club club;
        // Letters, as digits do not tell club names apart.
        club.Name(
            QStringLiteral("RV Bench %1%2").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26)));
        club.verband = QStringLiteral("BDR");
        clubs << db.insertClub(club);
    }
    const QList<ACFigure> singles = rulesetFigures(ruleset, 1);
    const QList<ACFigure> fours = rulesetFigures(ruleset, 4);
    const QList<ACFigure> sixes = rulesetFigures(ruleset, 6);
    const int birthYear = OrvoClock::today().year() - 25;
    int athleteNumber = 0;
    for (int i = 0; i < source.entries; ++i) {
        const bool single = !source.sixes && i % 3 == 0;
        const int members = single ? 1 : source.sixes ? 6 : 4;
        const int club = clubs.at(i % source.clubs);
        ACCompetitorData entry;
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        // Each entry's routine begins at its own place in the figure list.
        const QStringList numbers = single         ? distinctGroupRoutine(singles, 12, i)
                                    : source.sixes ? distinctGroupRoutine(sixes, 20, i)
                                                   : distinctGroupRoutine(fours, 10, i);
        for (int slot = 0; slot < numbers.size(); ++slot)
            entry.setFigure(slot, numbers.at(slot));
        if (source.sixes)
            entry.team.email = QStringLiteral("team%1@bench.example").arg(i);
        for (int slot = 0; slot < members; ++slot) {
            Athlete athlete = benchAthlete(++athleteNumber, club, birthYear);
            athlete.setGender(1);
            athlete.setNation(QStringLiteral("GER"));
            athlete.licence().setLicence(
                QStringLiteral("100%1").arg(athleteNumber, 8, 10, QLatin1Char('0')));
            entry.setAthleteID(slot, db.insertAthlete(athlete));
        }
        // A team's mail goes into the file with its stored team, and makes
        // the import store the team.
        if (source.sixes) {
            entry.team.setName(QStringLiteral("Sechser %1").arg(i));
            entry.team.id = db.insertTeam(entry.team);
            if (entry.team.id <= 0)
                return false;
        }
        entries << entry;
    }
    return !clubs.contains(-1);
}

// Milliseconds to write the entries into the file.
double exportFile(MeldeListeDB& db, ReglementDB& ruleset, const QList<ACCompetitorData>& entries,
                  const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    XmlExporter exporter(path, entries.size(), 0, false);
    ACCompetitorSheet sheet(db, &ruleset, Competition());
    for (const ACCompetitorData& entry : entries) {
        sheet.setData(entry);
        sheet.testAll(false);
        if (!exporter.ExportCompetitorSheet(sheet))
            return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

// Whether an import runs beside the main window of the program, with its
// four listings made and filled as the program fills them, or alone.
enum class Listings
{
    None,
    Window
};

// What an import took: its wall and processor time (all threads, with what
// the window did with its writes afterwards), the longest time it left the
// thread's events waiting (WindowProbe), the rows it added to the tables
// and the engine's report; a wall time of -1 when it failed.
struct Import
{
    double wallMs = -1;
    double processorMs = -1;
    double longestGapMs = 0;
    int rowsWritten = 0;
    QString report;
};

int storedRows(MeldeListeDB& db)
{
    int rows = 0;
    for (const char* table : tables)
        rows += db.getCount(QString::fromLatin1(table));
    return rows;
}

// Imports the file into a database already filled with the benchmark's
// persons and score sheets when prefilled.
Import importFile(const QString& path, const QString& target, ReglementDB& ruleset, bool prefilled,
                  Listings listings = Listings::None)
{
    Import outcome;
    MeldeListeDB db;
    if (!db.open(target))
        return outcome;
    OrvoProps::instance()->setDatabase(&db);
    if (prefilled && !(BenchData::storePersons(db) && BenchData::storeSheets(db)))
        return outcome;
    std::unique_ptr<OrvoMainWindow> window;
    if (listings == Listings::Window)
        window = BenchWindow::filled(db, ruleset);
    const int rowsBefore = storedRows(db);
    QElapsedTimer timer;
    timer.start();
    const double processorStart = processorMilliseconds();
    WindowProbe probe;
    probe.start();
    XmlImport source(path);
    MeldeImportEngine engine;
    const bool ok = engine.ImportMeldung(&source, db, &ruleset, true, false, true);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    BenchWindow::settle();
    outcome.processorMs = processorMilliseconds() - processorStart;
    outcome.longestGapMs = probe.longestGapMilliseconds();
    outcome.rowsWritten = storedRows(db) - rowsBefore;
    outcome.report = ok ? engine.report : engine.errorText;
    window.reset();
    OrvoProps::instance()->setDatabase(nullptr);
    outcome.wallMs = ok ? elapsed : -1;
    return outcome;
}

struct Rows
{
    QString statement;
    QList<QList<QByteArray>> cells;
};

// Every row of the table as text cells (NULL kept as a null array).
Rows readRows(sqlite3* handle, const char* table)
{
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, QByteArray("SELECT * FROM ") + table, -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    QStringList marks;
    for (int i = 0; i < columns; ++i)
        marks << QStringLiteral("?");
    rows.statement = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                         .arg(QLatin1String(table), marks.join(QLatin1Char(',')));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QList<QByteArray> row;
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row << (text ? QByteArray(text, sqlite3_column_bytes(statement, i)) : QByteArray());
        }
        rows.cells << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

// Milliseconds to insert the imported rows into an empty database of the
// same tables with prepared statements in one transaction.
double insertRaw(const QString& imported, const QString& target, int& rowCount)
{
    {
        MeldeListeDB tables;
        if (!tables.open(target))
            return -1;
    }
    sqlite3* source = nullptr;
    sqlite3_open(imported.toUtf8().constData(), &source);
    QList<Rows> all;
    for (const char* table : tables)
        all << readRows(source, table);
    sqlite3_close(source);

    sqlite3* handle = nullptr;
    sqlite3_open(target.toUtf8().constData(), &handle);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    rowCount = 0;
    bool ok = true;
    for (const Rows& rows : all) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle, rows.statement.toUtf8().constData(), -1, &insert, nullptr);
        for (const QList<QByteArray>& row : rows.cells) {
            sqlite3_reset(insert);
            for (int i = 0; i < row.size(); ++i) {
                if (row.at(i).isNull())
                    sqlite3_bind_null(insert, i + 1);
                else
                    sqlite3_bind_text(insert, i + 1, row.at(i).constData(), row.at(i).size(),
                                      SQLITE_STATIC);
            }
            ok = sqlite3_step(insert) == SQLITE_DONE && ok;
            ++rowCount;
        }
        sqlite3_finalize(insert);
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    return ok ? elapsed : -1;
}

// Writes a file of the generated entries into the folder; its path, or an
// empty text when that failed.
QString writeSource(ReglementDB& ruleset, const QTemporaryDir& folder, const Source& source)
{
    MeldeListeDB db;
    const QString name =
        QStringLiteral("quelle%1%2").arg(source.entries).arg(source.sixes ? "teams" : "");
    if (!db.open(folder.filePath(name + QStringLiteral(".ldb"))))
        return QString();
    OrvoProps::instance()->setDatabase(&db);
    QList<ACCompetitorData> entries;
    const QString file = folder.filePath(name + QStringLiteral(".xml"));
    const bool written =
        storeSource(db, ruleset, source, entries) && exportFile(db, ruleset, entries, file) >= 0;
    OrvoProps::instance()->setDatabase(nullptr);
    return written ? file : QString();
}

bool reportPerEntry(const char* what, int count, const Import& import)
{
    if (import.wallMs < 0) {
        std::fprintf(stderr, "import %s failed: %s\n", what, qPrintable(import.report));
        return false;
    }
    std::printf("import of %d entries %s: %.1f ms, %.2f ms per entry, longest gap of the "
                "thread's events %.0f ms\n",
                count, what, import.wallMs, import.wallMs / count, import.longestGapMs);
    return true;
}

// What the tree of a file costs against the reader's limit, and how long its
// parse takes with the tree built.
void reportTreeCost(const QString& path, int entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QElapsedTimer timer;
    timer.start();
    QDomDocument document;
    XmlTreeBuilder builder(document);
    GuardedXmlReader reader(builder);
    reader.parse(file, XmlDocumentReader::maxSize);
    std::printf("tree of %d entries (%lld KB): parsed in %lld ms, costs %lld of %lld bytes\n",
                entries, file.size() / 1024, timer.elapsed(), reader.cost(),
                GuardedXmlReader::maxTreeBytes);
}

// Club names as federations write them: a kind of club and a place, each
// name its own.
QStringList clubNames(QRandomGenerator& random, int count)
{
    static const QStringList kinds{"RV", "RSV", "TSV", "SG", "RC", "RKV", "SV"};
    QStringList names;
    while (names.size() < count) {
        QString place(1, QChar('A' + random.bounded(26)));
        for (int length = random.bounded(5, 12); length > 0; --length)
            place += QChar('a' + random.bounded(26));
        const QString name = kinds.at(random.bounded(kinds.size())) + ' ' + place +
                             (random.bounded(2) ? QStringLiteral(" e.V.") : QString());
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// A source of the clubs named and one athlete, handed over as a reader
// hands them.
class ClubSource : public AddressImport
{
public:
    explicit ClubSource(const QStringList& names)
        : AddressImport(QStringLiteral("bench")), names(names)
    {
    }
    bool importClubs() override
    {
        for (const QString& name : qAsConst(names)) {
            Club club;
            club.Name(name);
            club.verband = QStringLiteral("BDR");
            mergeClub(club);
        }
        return !clubs.isEmpty();
    }
    bool importAthletes() override
    {
        Athlete athlete;
        athlete.setName(QStringLiteral("Max Muster"));
        athlete.setClub(-1);
        athlete.setBirthday(QDate(2000, 3, 1));
        athlete.setGender(1);
        athlete.setNation(QStringLiteral("GER"));
        athlete.licence().setLicence(QStringLiteral("10012345678"));
        return mergeAthlete(athlete);
    }

private:
    const QStringList names;
};

// The processor time in ms of importing that many new clubs, beyond batch
// mode, into a file that holds so many others; -1 when it failed.
double compareClubs(const QTemporaryDir& folder, int brought, int stored)
{
    MeldeListeDB db;
    if (!db.open(folder.filePath(QStringLiteral("vereine%1-%2.ldb").arg(brought).arg(stored))))
        return -1;
    QRandomGenerator random(quint32(brought * 7919 + stored));
    const QStringList names = clubNames(random, brought + stored);
    bool ok = db.sql("BEGIN;");
    for (int i = 0; i < stored && ok; ++i) {
        Club club;
        club.Name(names.at(brought + i));
        ok = db.insertClub(club) > 0;
    }
    if (!ok || !db.sql("COMMIT;"))
        return -1;
    ClubSource source(names.mid(0, brought));
    AddressImportEngine engine;
    engine.dropUnusedClubs = false;
    const std::clock_t start = std::clock();
    const bool imported = engine.ImportAddress(&source, db, false);
    const double used = double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
    return imported && db.getCount(QStringLiteral("vereine")) == brought + stored ? used : -1;
}

bool reportClubComparison(const QTemporaryDir& folder)
{
    const int cases[][2] = {{250, 280}, {1000, 1000}};
    for (const auto& sizes : cases) {
        const double used = compareClubs(folder, sizes[0], sizes[1]);
        if (used < 0) {
            std::fprintf(stderr, "importing %d clubs into %d failed\n", sizes[0], sizes[1]);
            return false;
        }
        std::printf("%d new clubs into a file of %d, beyond batch mode: %.0f ms of processor "
                    "time\n",
                    sizes[0], sizes[1], used);
    }
    return true;
}

// One import of section "beside the window": its file, how many entries it
// brings, and whether it goes into the benchmark's 10,000 persons and 1,000
// sheets.
struct WindowCase
{
    const char* what;
    QString file;
    int entries;
    bool prefilled;
};

// The processor time of a written row, in ms.
double perRow(const Import& import)
{
    return import.processorMs / std::max(import.rowsWritten, 1);
}

bool reportBesideWindow(const WindowCase& imported, const Import& alone, const Import& beside)
{
    if (alone.wallMs < 0 || beside.wallMs < 0) {
        std::fprintf(stderr, "import of %s failed: %s\n", imported.what,
                     qPrintable(alone.wallMs < 0 ? alone.report : beside.report));
        return false;
    }
    std::printf("%s (%d rows written): processor time without the listings %.0f ms (%.3f ms a "
                "row), with them %.0f ms (%.3f ms a row), %.2f times; longest event of the "
                "window's thread %.0f ms without, %.0f ms with\n",
                imported.what, beside.rowsWritten, alone.processorMs, perRow(alone),
                beside.processorMs, perRow(beside), beside.processorMs / alone.processorMs,
                alone.longestGapMs, beside.longestGapMs);
    return true;
}

// The imports of the program's users: beside the main window with its four
// listings filled, each against the same import without the window, in
// processor time. Two limits: the team entries beside the window take at
// most twice the processor time a written row that the 500 entries into an
// empty file take alone, and 1,200 entries into 10,000 persons beside the
// window at most 1.5 times what they take alone, plus 300 ms.
bool reportImportsBesideWindow(ReglementDB& ruleset, const QTemporaryDir& folder,
                               const QString& file, const QString& largeFile, bool teamsOnly)
{
    const QString teamFile = writeSource(ruleset, folder, teamSource);
    if (teamFile.isEmpty()) {
        std::fprintf(stderr, "writing the team entries failed\n");
        return false;
    }
    const WindowCase cases[] = {
        {"500 entries into an empty file", file, entryCount, false},
        {"500 entries into 10000 persons and 1000 sheets", file, entryCount, true},
        {"1200 entries into 10000 persons and 1000 sheets", largeFile, largeEntryCount, true},
        {"760 entries of six-person teams of 300 clubs into an empty file", teamFile,
         teamEntryCount, false}};
    QList<Import> alone;
    QList<Import> beside;
    int run = 0;
    for (const WindowCase& imported : cases) {
        const auto target = [&] {
            return folder.filePath(QStringLiteral("fenster%1.ldb").arg(++run));
        };
        const bool measured = !teamsOnly || imported.file == teamFile;
        alone << importFile(imported.file, target(), ruleset, imported.prefilled);
        beside << (measured ? importFile(imported.file, target(), ruleset, imported.prefilled,
                                         Listings::Window)
                            : alone.last());
        if (measured && !reportBesideWindow(imported, alone.last(), beside.last()))
            return false;
    }
    const double teamLimit = 2 * perRow(alone.at(0));
    std::printf("team entries beside the window: %.3f ms a row, limit %.3f ms (twice the 500 "
                "entries' alone): %s\n",
                perRow(beside.at(3)), teamLimit,
                perRow(beside.at(3)) <= teamLimit ? "met" : "MISSED");
    if (teamsOnly)
        return true;
    const double largeLimit = 1.5 * alone.at(2).processorMs + 300;
    std::printf("1200 entries into 10000 persons beside the window: %.0f ms, limit %.0f ms: %s\n",
                beside.at(2).processorMs, largeLimit,
                beside.at(2).processorMs <= largeLimit ? "met" : "MISSED");
    return true;
}

} // namespace

// With --window only the imports beside the window are measured, with
// --teams only the team entries among them (and the 500 entries alone, their
// measure); the ruleset is the first other argument, if any.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quietBenchRun();
    // Each figure as it comes, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QStringList arguments = application.arguments();
    const bool windowOnly = arguments.removeAll(QStringLiteral("--window")) > 0;
    const bool teamsOnly = arguments.removeAll(QStringLiteral("--teams")) > 0;
    QList<QByteArray> kept;
    for (const QString& argument : qAsConst(arguments))
        kept << argument.toLocal8Bit();
    QVector<char*> keptArgv;
    for (QByteArray& argument : kept)
        keptArgv << argument.data();
    ReglementDB ruleset;
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("quelle.ldb"), keptArgv.size(),
                        keptArgv.data()))
        return 1;
    QList<ACCompetitorData> entries;
    if (!storeSource(db, ruleset, mixedSource, entries)) {
        std::fprintf(stderr, "storing the source data failed\n");
        return 1;
    }
    const QString file = folder.filePath(QStringLiteral("meldung.xml"));
    const double exported = exportFile(db, ruleset, entries, file);
    OrvoProps::instance()->setDatabase(nullptr);
    const QString largeFile = writeSource(ruleset, folder, {largeEntryCount, clubCount, false});
    if (exported < 0 || largeFile.isEmpty()) {
        std::fprintf(stderr, "writing the sources failed\n");
        return 1;
    }
    if (windowOnly || teamsOnly)
        return reportImportsBesideWindow(ruleset, folder, file, largeFile, teamsOnly) ? 0 : 1;
    Import best;
    best.wallMs = 1e18;
    double raw = 1e18;
    int rows = 0;
    for (int round = 0; round < rounds && best.wallMs >= 0 && raw >= 0; ++round) {
        const QString imported = folder.filePath(QStringLiteral("ziel%1.ldb").arg(round));
        const Import importing = importFile(file, imported, ruleset, false);
        const double inserting =
            insertRaw(imported, folder.filePath(QStringLiteral("roh%1.ldb").arg(round)), rows);
        if (importing.wallMs < 0 || importing.wallMs < best.wallMs)
            best = importing;
        raw = inserting < 0 ? -1 : std::min(raw, inserting);
    }
    if (best.wallMs < 0 || raw < 0) {
        std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(best.report));
        return 1;
    }
    std::printf("export of %d entries: %.1f ms\n", entryCount, exported);
    std::printf("import in batch mode (best of %d): %.1f ms\n", rounds, best.wallMs);
    std::printf("raw SQLite insert of the same %d rows in one transaction (best of %d): %.1f ms\n",
                rows, rounds, raw);
    std::printf("ratio import / raw: %.1f\n", best.wallMs / raw);
    std::printf("report: %s\n", qPrintable(best.report));
    reportTreeCost(file, entryCount);

    reportPerEntry("into an empty database", entryCount, best);
    reportTreeCost(largeFile, largeEntryCount);
    const Import filled =
        importFile(file, folder.filePath(QStringLiteral("voll500.ldb")), ruleset, true);
    const Import large =
        importFile(largeFile, folder.filePath(QStringLiteral("voll%1.ldb").arg(largeEntryCount)),
                   ruleset, true);
    const bool reported =
        reportPerEntry("into 10000 persons and 1000 sheets", entryCount, filled) &&
        reportPerEntry("into 10000 persons and 1000 sheets", largeEntryCount, large);
    return reported && reportClubComparison(folder) &&
                   reportImportsBesideWindow(ruleset, folder, file, largeFile, false)
               ? 0
               : 1;
}
