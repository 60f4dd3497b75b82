// Reads and imports registration files of the program's own export as
// competition offices have them, each file in a run of its own into an
// empty database, and prints the processor time, the most memory the
// process held, and the longest time the thread's events waited
// (WindowProbe) while the file was read and imported:
//   riders  1,000 single riders, each with a routine of 28 figures (3.9 MB);
//   teams   850 entries of six-person teams from 400 clubs, each entry with a
//           routine of 25 figures (as many as the ruleset allows), each club
//           with a logo of 19 KB (12.2 MB);
//   full    as many such entries, without logos, as a file of 16 MB holds
//           (3,150, 15.9 MB).
// The files are written with the program's exporter and the shipped ruleset
// (the DE/Reglement.ldb the build wrote beside the program); "write KIND
// FOLDER" keeps the file of a kind in the folder, "read PATH" reads and
// imports one. Release, on a machine of 8 cores beside other programs'
// builds (load 11 to 14), before white space between elements was left out
// and the tree charged the memory it holds (each file refused for its
// nodes), and after (processor time, peak, longest event):
//   riders  refused: 1.1 s, 79 MB, 53 ms   -> 0.6-1.5 s, 64 MB, 141-211 ms
//   teams   refused: 1.2 s, 80 MB, 61 ms   -> 3.3-3.9 s, 137-141 MB, 306-397 ms
//   full    refused: 0.5 s, 80 MB, 56 ms   -> 5.9-6.5 s, 249-261 MB, 574-931 ms
// The longest events are those of the import's writes (MeldeImportEngine).
//   teams4050  4,050 entries of six-person teams from 400 clubs (24,300
//           persons), routines of 15 figures, no logos (16.4 MB, about the
//           most of such entries a file of 16 MB holds): read in a process of
//           its own into an empty database and into one of 10,000 persons,
//           and each time imported again, with the longest event of the
//           window's thread beside its limit of 500 ms.
//   export  "Export..." of 1,798 entries of single riders with routines of
//           28 figures among 10,000 and among 24,300 stored persons.
// Release, load 11 to 15, before the records were made in the parse's worker
// (the tree held to the end of the import), the stored persons read a few
// clubs at a time, the entries' athletes a hundred entries ahead and the
// export made in slices and written in a worker, and after (processor time,
// peak of the process with 21 MB before, longest event):
//   teams4050 first      7.2-8.0 s, 295 MB, 755-1,833 ms -> 5.3-6.9 s, 229 MB, 110-153 ms
//   teams4050 again      4.8-6.6 s, 307-333 MB, 465-517 ms -> 4.8-6.8 s, 251 MB, 142-191 ms
//   export (10,000)      1.7 s, all in one event of 2.7 s  -> 1.2 s, 122 ms
//   export (24,300)      1.8 s, all in one event of 3.5 s  -> 1.4 s, 127 ms
// On one processor (taskset -c 0) the teams4050 file peaks at 229 and 251 MB.
//   persons  22,500 single riders without routines (no entries), clubs and
//           persons of short names, without white space between elements
//           (11.9 MB).
//   window  the teams4050 and persons files imported beside the program's
//           main window, its four listings filled, into an empty database and
//           into one of 10,000 persons, each in a process of its own: the
//           most memory the whole import took above what the process held
//           with the window filled (VmHWM after it, its listings' take of the
//           records included, less VmRSS before), beside its limit of 300 MB,
//           and the longest event of the window's thread.
// Release, load 6 to 9, all cores and one (taskset -c 0) alike, peak above
// the 37 MB (empty) or 68 MB (10,000 persons) with the window filled, and
// the longest event (that until the import ended):
//   teams4050 into empty           202 MB, 338-565 ms (104 ms)
//   teams4050 into 10,000 persons  202 MB, 391-659 ms (144-156 ms)
//   persons into empty             220 MB, 124-136 ms (101 ms)
//   persons into 10,000 persons    220 MB, 179-187 ms (148 ms)
// The longest events of the teams4050 file come after the import has ended,
// as the listings take its 24,300 persons, 4,050 teams and sheets.
//   end     the teams4050 file imported beside the filled window, and the
//           program asked to end right after, where the import's report
//           stands: the time (wall and processor) until the window has
//           closed and gone, its listings' take of the records waiting.
// Release, load 9, into an empty database and into one of 10,000 persons,
// before the listings stopped their takes at the end and after:
//   end     3,703-3,715 ms / 2,495 ms  ->  34-52 ms / 52 ms

#include "BenchData.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "WindowProbe.h"

#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "shell/OrvoMainWindow.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Kind
{
    const char* name;
    int entries;
    int persons;
    int figures;
    bool logos;
    // Dense: short names (clubs of three letters, persons of two and four)
    // and no white space between elements.
    bool compact = false;
};

const int clubCount = 400;
// Entries of six-person teams whose file, as the exporter writes them, stays
// within 16 MB.
const int fullEntries = 3150;
// Single riders without routines whose file, without white space, holds
// about 12 MB.
const int personsEntries = 22500;
// The kinds imported beside the main window, and the most memory the whole
// import may take above what the process held before it.
const char* const windowKinds[] = {"teams4050", "persons"};
const double peakLimitMegabytes = 300;
const Kind kinds[] = {{"riders", 1000, 1, 28, false},
                      {"teams", 850, 6, 25, true},
                      {"full", fullEntries, 6, 25, false},
                      {"teams4050", 4050, 6, 15, false},
                      {"persons", personsEntries, 1, 0, false, true}};
// The export as a competition office makes it: that many entries of single
// riders, among as many persons stored as the run is given.
const int exportedEntries = 1798;
const Kind exportKind{"export", exportedEntries, 1, 28, false};
// The longest event of the window's thread an action may take.
const double eventLimitMs = 500;

const Kind* kindOf(const QByteArray& name)
{
    for (const Kind& kind : kinds) {
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

// A logo of about 17 KB as stored (a PNG of 90 x 90 pixels of colour fields
// under noise, as a scanned emblem), distinct for each club.
QByteArray logoPng(int club)
{
    QImage picture(90, 90, QImage::Format_RGB32);
    QRandomGenerator random(quint32(club + 1));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int noise = int(random.bounded(48));
            picture.setPixel(x, y,
                             qRgb((x * 2 + club) % 200 + noise, (y * 2) % 200 + noise,
                                  (club * 7) % 200 + noise));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// That many letters of their own for the number i (below 26 to the count).
QString letters(int i, int count)
{
    QString text;
    for (int place = 0; place < count; ++place, i /= 26)
        text.prepend(QChar('a' + i % 26));
    text[0] = text.at(0).toUpper();
    return text;
}

bool storeClubs(MeldeListeDB& db, bool logos, bool shortNames, QList<int>& clubs)
{
    for (int i = 0; i < clubCount; ++i) {
        Club club;
        club.Name(shortNames ? QStringLiteral("RV ") + letters(i, 3) : BenchData::longName(i));
        club.verband = QStringLiteral("BDR");
        const int id = db.insertClub(club);
        if (id < 1 || (logos && !BenchData::storeLogoAsIs(db, id, logoPng(i))))
            return false;
        clubs << id;
    }
    return true;
}

// Persons of a club of their own, so that the file holds that many besides
// the entries' own.
bool storeFillers(MeldeListeDB& db, int persons)
{
    if (persons <= 0)
        return true;
    OrvoTransaction transaction(db, "bench_largefiles");
    Club club;
    club.Name(QStringLiteral("Verein der übrigen Personen"));
    const int clubId = transaction.begin() ? db.insertClub(club) : -1;
    if (clubId < 1)
        return false;
    for (int i = 0; i < persons; ++i) {
        Athlete person = benchAthlete(1000000 + i, clubId, 1990 + i % 20);
        if (db.insertAthlete(person) < 1)
            return false;
    }
    return transaction.commit();
}

// The first routine of that many figures of distinct groups, from the start
// on in the figures, that the ruleset's checks take for the entry (no closing
// figure before the last).
bool takeRoutine(MeldeListeDB& db, ReglementDB& ruleset, const QList<ACFigure>& figures, int length,
                 int start, ACCompetitorData& entry)
{
    ACCompetitorSheet sheet(db, &ruleset, Competition());
    for (int step = 0; step < figures.size(); ++step) {
        const QStringList routine = distinctGroupRoutine(figures, length, start + step * 31);
        entry.figures = ACCompetitorData().figures;
        for (int slot = 0; slot < routine.size(); ++slot)
            entry.setFigure(slot, routine.at(slot));
        sheet.setData(entry);
        if (sheet.testAll(false))
            return true;
    }
    return false;
}

// The entries of the kind, their persons stored, each routine of figures of
// distinct groups taken from its own place in the ruleset's figures of the
// discipline.
bool storeEntries(MeldeListeDB& db, ReglementDB& ruleset, const Kind& kind, const QList<int>& clubs,
                  QList<ACCompetitorData>& entries)
{
    const QList<ACFigure> figures = rulesetFigures(ruleset, kind.persons == 1 ? 1 : 6);
    if (figures.isEmpty())
        return false;
    const int birthYear = OrvoClock::today().year() - 20;
    int person = 0;
    for (int i = 0; i < kind.entries; ++i) {
        const int club = clubs.at(i % clubs.size());
        ACCompetitorData entry;
        entry.clubId = club;
        entry.Name(QStringLiteral("Bogen %1").arg(i));
        for (int slot = 0; slot < kind.persons; ++slot) {
            Athlete athlete = benchAthlete(++person, club, birthYear);
            if (kind.compact)
                athlete.setName(letters(person % 676, 2) + QLatin1Char(' ') + letters(person, 4));
            athlete.setGender(1);
            athlete.setNation(QStringLiteral("GER"));
            athlete.licence().setLicence(
                QStringLiteral("100%1").arg(person, 8, 10, QLatin1Char('0')));
            const int id = db.insertAthlete(athlete);
            if (id < 1)
                return false;
            entry.setAthleteID(slot, id);
        }
        if (kind.figures > 0 && !takeRoutine(db, ruleset, figures, kind.figures, i, entry))
            return false;
        entries << entry;
    }
    return true;
}

// The text without the white space the exporter puts between elements (its
// texts hold none at their ends).
QByteArray withoutWhiteSpaceBetweenElements(const QByteArray& text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == '>') {
            int next = i + 1;
            while (next < text.size() && QChar::isSpace(uchar(text.at(next))))
                ++next;
            if (next < text.size() && text.at(next) == '<') {
                compact += '>';
                i = next - 1;
                continue;
            }
        }
        compact += text.at(i);
    }
    return compact;
}

// The file as the exporter writes it, with the logos of the clubs after the
// entries, each as the exporter gathers it.
bool exportEntries(MeldeListeDB& db, ReglementDB& ruleset, const QList<ACCompetitorData>& entries,
                   const QList<int>& logoClubs, bool compact, const QString& scratch,
                   const QString& path)
{
    QByteArray text;
    {
        XmlExporter exporter(scratch, entries.size(), 0, false);
        ACCompetitorSheet sheet(db, &ruleset, Competition());
        for (const ACCompetitorData& entry : entries) {
            sheet.setData(entry);
            // Age class, gender and discipline as the athletes and figures give them.
            sheet.testAll(false);
            if (!exporter.ExportCompetitorSheet(sheet))
                return false;
        }
        for (int club : logoClubs)
            exporter.addVereinLogo(db, club);
        text = exporter.text().toUtf8();
        text.insert(text.lastIndexOf("</Meldung>"), exporter.logoText.toUtf8());
    }
    if (compact)
        text = withoutWhiteSpaceBetweenElements(text);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

bool write(const Kind& kind, const QString& path, int argc, char** argv)
{
    QTemporaryDir folder;
    ReglementDB ruleset;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("quelle.ldb"), argc, argv))
        return false;
    OrvoTransaction transaction(db, "bench_largefiles");
    QList<int> clubs;
    QList<ACCompetitorData> entries;
    const bool stored = transaction.begin() && storeClubs(db, kind.logos, kind.compact, clubs) &&
                        storeEntries(db, ruleset, kind, clubs, entries) && transaction.commit();
    const bool written =
        stored && exportEntries(db, ruleset, entries, kind.logos ? clubs : QList<int>(),
                                kind.compact, folder.filePath(QStringLiteral("scratch.xml")), path);
    OrvoProps::instance()->setDatabase(nullptr);
    return written;
}

// One import of the file, with the longest event of the window's thread
// beside its limit; beside the window, what its listings do with the
// records afterwards counts too.
bool importOnce(const QString& path, MeldeListeDB& db, ReglementDB& ruleset, const char* run,
                bool window = false)
{
    const double before = residentMegabytes();
    const double processor = processorMilliseconds();
    WindowProbe probe;
    probe.start();
    bool imported = false;
    QString message;
    int sheets = 0;
    const int persons = db.getCount(QStringLiteral("sportler"));
    {
        XmlImport source(path);
        MeldeImportEngine engine;
        imported = engine.ImportMeldung(&source, db, &ruleset, true, false, true);
        sheets = engine.newSheetIds.size();
        message = imported ? QString() : source.message + engine.errorText + engine.report;
    }
    // The listings take the records once the import has ended.
    const double importGapMs = probe.longestGapMilliseconds();
    if (window)
        BenchWindow::settle();
    probe.stop();
    std::printf("  %s import (%d persons stored): %s in %.0f ms of processor time (%.0f ms), "
                "peak %.0f MB (%.0f MB before), longest event %.0f ms (limit %.0f ms), %d "
                "sheets%s%s\n",
                run, persons, imported ? "imported" : "NOT imported",
                processorMilliseconds() - processor, probe.elapsedMilliseconds(),
                peakResidentMegabytes(), before, probe.longestGapMilliseconds(), eventLimitMs,
                sheets, message.isEmpty() ? "" : ": ", qPrintable(message));
    if (window)
        std::printf("  beside the window: peak %.0f MB above the process's own (limit %.0f MB), "
                    "longest event %.0f ms (limit %.0f ms), %.0f ms until the import ended\n",
                    peakResidentMegabytes() - before, peakLimitMegabytes,
                    probe.longestGapMilliseconds(), eventLimitMs, importGapMs);
    std::fflush(stdout);
    return imported;
}

// How a file is read: alone, alone twice, once beside the main window
// with its listings filled, or so and the end asked after it.
enum class Reading
{
    Once,
    Again,
    Window,
    End
};

// The end asked as the import's report would stand: the window closes, the
// events it and the import posted run, and it goes.
bool endAfterImport(const QString& path, MeldeListeDB& db, ReglementDB& ruleset,
                    std::unique_ptr<OrvoMainWindow> window)
{
    bool imported = false;
    {
        XmlImport source(path);
        MeldeImportEngine engine;
        imported = engine.ImportMeldung(&source, db, &ruleset, true, false, true);
    }
    const double processor = processorMilliseconds();
    WindowProbe probe;
    probe.start();
    ProgramEnd::ask();
    window->close();
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    window.reset();
    probe.stop();
    std::printf("  %s, end asked after it: window gone %.0f ms later, %.0f ms of processor "
                "time (limit 2000 ms)\n",
                imported ? "imported" : "NOT imported", probe.elapsedMilliseconds(),
                processorMilliseconds() - processor);
    return imported;
}

// Reads and imports the file into a database of that many other persons:
// the peak is that of this process, one a file.
int read(const QString& path, int stored, Reading reading, int argc, char** argv)
{
    QTemporaryDir folder;
    ReglementDB ruleset;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("ziel.ldb"), argc, argv) ||
        !storeFillers(db, stored))
        return 1;
    std::unique_ptr<OrvoMainWindow> window;
    if (reading == Reading::Window)
        window = BenchWindow::filled(db, ruleset);
    std::printf("%.0f KB\n", QFile(path).size() / 1024.0);
    if (reading == Reading::End) {
        const bool imported = endAfterImport(path, db, ruleset, BenchWindow::filled(db, ruleset));
        OrvoProps::instance()->setDatabase(nullptr);
        return imported ? 0 : 1;
    }
    resetPeakResident();
    bool imported = importOnce(path, db, ruleset, "first", reading == Reading::Window);
    if (reading == Reading::Again)
        imported = importOnce(path, db, ruleset, "second") && imported;
    window.reset();
    OrvoProps::instance()->setDatabase(nullptr);
    return imported ? 0 : 1;
}

// "Export..." of the entries, as the window makes it: the entries one after
// another, then the file written.
int exportRun(int stored, int argc, char** argv)
{
    QTemporaryDir folder;
    ReglementDB ruleset;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("quelle.ldb"), argc, argv))
        return 1;
    QList<int> clubs;
    OrvoDBList<ACCompetitorData> entries;
    {
        OrvoTransaction transaction(db, "bench_largefiles");
        QList<ACCompetitorData> made;
        if (!transaction.begin() || !storeClubs(db, false, false, clubs) ||
            !storeEntries(db, ruleset, exportKind, clubs, made) || !transaction.commit())
            return 1;
        for (const ACCompetitorData& entry : qAsConst(made))
            entries.append(entry);
    }
    const int persons = db.getCount(QStringLiteral("sportler"));
    if (!storeFillers(db, stored - persons))
        return 1;
    const QString path = folder.filePath(QStringLiteral("export.xml"));
    const double processor = processorMilliseconds();
    WindowProbe probe;
    probe.start();
    bool exported = false;
    {
        XmlExporter exporter(path, entries.size(), 0, false);
        ACCompetitorSheet sheet(db, &ruleset, Competition());
        exported = exporter.exportEntries(sheet, entries);
    }
    probe.stop();
    std::printf("export of %d entries (%d persons stored): %s, %.0f KB in %.0f ms of processor "
                "time (%.0f ms), longest event %.0f ms (limit %.0f ms)\n",
                int(entries.size()), db.getCount(QStringLiteral("sportler")),
                exported ? "written" : "NOT written", QFile(path).size() / 1024.0,
                processorMilliseconds() - processor, probe.elapsedMilliseconds(),
                probe.longestGapMilliseconds(), eventLimitMs);
    OrvoProps::instance()->setDatabase(nullptr);
    return exported ? 0 : 1;
}

int runOfItsOwn(const QStringList& arguments)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), arguments);
    run.waitForFinished(-1);
    return run.exitCode();
}

// Each file read in a process of its own, into an empty database and, for
// the file of 4,050 teams, into one of 10,000 persons, each also a second
// time.
int measure(const Kind& kind, int argc, char** argv)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("%1.xml").arg(kind.name));
    if (!write(kind, path, argc, argv)) {
        std::fprintf(stderr, "%s: the file could not be written\n", kind.name);
        return 1;
    }
    const bool large = kind.entries == 4050;
    int failed = 0;
    for (const int stored : large ? QList<int>{0, BenchData::personCount} : QList<int>{0}) {
        std::printf("%s: ", kind.name);
        std::fflush(stdout);
        QStringList arguments{QStringLiteral("read"), path, QString::number(stored)};
        if (large)
            arguments << QStringLiteral("again");
        failed += runOfItsOwn(arguments);
    }
    return failed;
}

// The files of windowKinds, each imported in a process of its own beside the
// filled main window, into an empty database and into one of 10,000 persons.
int measureBesideWindow(int argc, char** argv)
{
    int failed = 0;
    for (const char* name : windowKinds) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("%1.xml").arg(name));
        if (!write(*kindOf(name), path, argc, argv)) {
            std::fprintf(stderr, "%s: the file could not be written\n", name);
            return failed + 1;
        }
        for (const int stored : {0, BenchData::personCount}) {
            std::printf("%s beside the window: ", name);
            std::fflush(stdout);
            failed += runOfItsOwn(
                {QStringLiteral("read"), path, QString::number(stored), QStringLiteral("window")});
        }
    }
    return failed;
}

int measureExports()
{
    int failed = 0;
    for (const int stored : {BenchData::personCount, 24300})
        failed += runOfItsOwn({QStringLiteral("export"), QString::number(stored)});
    return failed;
}

Reading readingOf(int argc, char** argv)
{
    const QByteArray how = argc > 4 ? QByteArray(argv[4]) : QByteArray();
    if (how == "end")
        return Reading::End;
    return how == "again" ? Reading::Again : how == "window" ? Reading::Window : Reading::Once;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    quietBenchRun();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "read" && argc > 3)
        return read(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), readingOf(argc, argv), 1, argv);
    if (mode == "export" && argc > 2)
        return exportRun(atoi(argv[2]), 1, argv);
    if (mode == "write" && argc > 3 && kindOf(argv[2]))
        return write(*kindOf(argv[2]), QString::fromLocal8Bit(argv[3]) + '/' + argv[2] + ".xml",
                     argc - 3, argv + 3)
                   ? 0
                   : 1;
    if (mode == "exports")
        return measureExports();
    if (mode == "window")
        return measureBesideWindow(argc - 1, argv + 1);
    if (const Kind* kind = kindOf(mode))
        return measure(*kind, argc - 1, argv + 1);
    int failed = measureExports();
    for (const Kind& kind : kinds)
        failed += measure(kind, argc, argv);
    return failed + measureBesideWindow(argc, argv);
}
