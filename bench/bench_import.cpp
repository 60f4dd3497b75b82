// Exports 500 generated entries (about 1,500 athletes of 80 clubs, single
// riders and teams of four) with the shipped ruleset into a native file,
// imports the file into an empty registration database in batch mode, and
// compares the import time with inserting the same club, athlete, team and
// entry rows with raw SQLite in one transaction, taking the best of a few
// turns of each. Then it imports files of 500 and 1,200 entries into a
// database that already holds 10,000 persons and 1,000 score sheets, where
// the time per entry should stay about the same as into the empty one (1,200
// entries come near the most nodes a file may have). Last it imports clubs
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

#include "BenchData.h"
#include "BenchSupport.h"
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
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/ReglementDB.h"

#include <QCoreApplication>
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
const char* const tables[] = {"vereine", "sportler", "Teams", "starter"};

bool storeSource(MeldeListeDB& db, ReglementDB& ruleset, int entryCount,
                 QList<ACCompetitorData>& entries)
{
    QList<int> clubs;
    for (int i = 0; i < clubCount; ++i) {
        Club club;
        // Letters, as digits do not tell club names apart.
        club.Name(
            QStringLiteral("RV Bench %1%2").arg(QChar('A' + i % 26)).arg(QChar('A' + i / 26)));
        club.verband = QStringLiteral("BDR");
        clubs << db.insertClub(club);
    }
    const QList<ACFigure> singles = rulesetFigures(ruleset, 1);
    const QList<ACFigure> fours = rulesetFigures(ruleset, 4);
    const int birthYear = OrvoClock::today().year() - 25;
    int athleteNumber = 0;
    for (int i = 0; i < entryCount; ++i) {
        const bool single = i % 3 == 0;
        const int club = clubs.at(i % clubCount);
        ACCompetitorData entry;
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        // Each entry's routine begins at its own place in the figure list.
        const QStringList numbers =
            single ? distinctGroupRoutine(singles, 12, i) : distinctGroupRoutine(fours, 10, i);
        for (int slot = 0; slot < numbers.size(); ++slot)
            entry.setFigure(slot, numbers.at(slot));
        for (int slot = 0; slot < (single ? 1 : 4); ++slot) {
            Athlete athlete = benchAthlete(++athleteNumber, club, birthYear);
            athlete.setGender(1);
            athlete.setNation(QStringLiteral("GER"));
            athlete.licence().setLicence(
                QStringLiteral("100%1").arg(athleteNumber, 8, 10, QLatin1Char('0')));
            entry.setAthleteID(slot, db.insertAthlete(athlete));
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

// The longest time the import left the thread's events waiting
// (WindowProbe), of the last importFile.
double longestGap = 0;

// Milliseconds to import the file, into a database already filled with the
// benchmark's persons and score sheets when prefilled; the engine's report
// goes to report.
double importFile(const QString& path, const QString& target, ReglementDB& ruleset, bool prefilled,
                  QString& report)
{
    MeldeListeDB db;
    if (!db.open(target))
        return -1;
    OrvoProps::instance()->setDatabase(&db);
    if (prefilled && !(BenchData::storePersons(db) && BenchData::storeSheets(db)))
        return -1;
    QElapsedTimer timer;
    timer.start();
    WindowProbe probe;
    probe.start();
    XmlImport source(path);
    MeldeImportEngine engine;
    const bool ok = engine.ImportMeldung(&source, db, &ruleset, true, false, true);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    longestGap = probe.longestGapMilliseconds();
    report = ok ? engine.report : engine.errorText;
    OrvoProps::instance()->setDatabase(nullptr);
    return ok ? elapsed : -1;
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

// Writes a file of that many generated entries into the folder; its path,
// or an empty text when that failed.
QString writeSource(ReglementDB& ruleset, const QTemporaryDir& folder, int count)
{
    MeldeListeDB db;
    const QString name = QStringLiteral("quelle%1").arg(count);
    if (!db.open(folder.filePath(name + QStringLiteral(".ldb"))))
        return QString();
    OrvoProps::instance()->setDatabase(&db);
    QList<ACCompetitorData> entries;
    const QString file = folder.filePath(name + QStringLiteral(".xml"));
    const bool written =
        storeSource(db, ruleset, count, entries) && exportFile(db, ruleset, entries, file) >= 0;
    OrvoProps::instance()->setDatabase(nullptr);
    return written ? file : QString();
}

bool reportPerEntry(const char* what, int count, double milliseconds, const QString& report,
                    double gap = longestGap)
{
    if (milliseconds < 0) {
        std::fprintf(stderr, "import %s failed: %s\n", what, qPrintable(report));
        return false;
    }
    std::printf("import of %d entries %s: %.1f ms, %.2f ms per entry, longest gap of the "
                "thread's events %.0f ms\n",
                count, what, milliseconds, milliseconds / count, gap);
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    ReglementDB ruleset;
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("quelle.ldb"), argc, argv))
        return 1;
    QList<ACCompetitorData> entries;
    if (!storeSource(db, ruleset, entryCount, entries)) {
        std::fprintf(stderr, "storing the source data failed\n");
        return 1;
    }
    const QString file = folder.filePath(QStringLiteral("meldung.xml"));
    const double exported = exportFile(db, ruleset, entries, file);
    OrvoProps::instance()->setDatabase(nullptr);
    QString report;
    double importTime = 1e18;
    double raw = 1e18;
    int rows = 0;
    for (int round = 0; round < rounds && importTime >= 0 && raw >= 0; ++round) {
        const QString imported = folder.filePath(QStringLiteral("ziel%1.ldb").arg(round));
        const double importing = importFile(file, imported, ruleset, false, report);
        const double inserting =
            insertRaw(imported, folder.filePath(QStringLiteral("roh%1.ldb").arg(round)), rows);
        importTime = importing < 0 ? -1 : std::min(importTime, importing);
        raw = inserting < 0 ? -1 : std::min(raw, inserting);
    }
    if (exported < 0 || importTime < 0 || raw < 0) {
        std::fprintf(stderr, "benchmark failed: %s\n", qPrintable(report));
        return 1;
    }
    std::printf("export of %d entries: %.1f ms\n", entryCount, exported);
    std::printf("import in batch mode (best of %d): %.1f ms\n", rounds, importTime);
    std::printf("raw SQLite insert of the same %d rows in one transaction (best of %d): %.1f ms\n",
                rows, rounds, raw);
    std::printf("ratio import / raw: %.1f\n", importTime / raw);
    std::printf("report: %s\n", qPrintable(report));
    reportTreeCost(file, entryCount);

    reportPerEntry("into an empty database", entryCount, importTime, report);
    const QString largeFile = writeSource(ruleset, folder, largeEntryCount);
    if (largeFile.isEmpty()) {
        std::fprintf(stderr, "writing the large source failed\n");
        return 1;
    }
    reportTreeCost(largeFile, largeEntryCount);
    QString filledReport;
    const double filled = importFile(file, folder.filePath(QStringLiteral("voll500.ldb")), ruleset,
                                     true, filledReport);
    const double filledGap = longestGap;
    QString largeReport;
    const double large =
        importFile(largeFile, folder.filePath(QStringLiteral("voll%1.ldb").arg(largeEntryCount)),
                   ruleset, true, largeReport);
    const bool reported =
        reportPerEntry("into 10000 persons and 1000 sheets", entryCount, filled, filledReport,
                       filledGap) &&
        reportPerEntry("into 10000 persons and 1000 sheets", largeEntryCount, large, largeReport);
    return reported && reportClubComparison(folder) ? 0 : 1;
}
