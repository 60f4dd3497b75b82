/*
 * Runs MeldeImportEngine::ImportMeldung on a fresh ImportFixture database, using StubImporter
 * records or XmlImport files as sources. It checks the engine's report and errorText, the boxes
 * TestEnvironment recorded, and the rows stored. Negative ids in the fixtures name the file's own
 * records by position, -1 being the first. Boxes take answers queued before the run. Callbacks
 * (the environment's look, the engine's look, beforeSheets, change signals and timers) let another
 * connection lock, read or write the file mid-import, or move the simulated clock on. The shared
 * environment's boxes are cleared in init, so each case sees only its own.
 */
#include "support/EventTimeout.h"
#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"
#include "support/RefusingTrigger.h"
#include "support/StubImporter.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlImport.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/ProgramEnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>

namespace {
// Builds the expected tail of the report: the count of sheets stored as new and of sheets ignored
// as identical. For example, sheetLine(1, 0) follows a file whose one entry was new.
QString sheetLine(int added, int identical)
{
    return QString("<br><b>%1 neue</b> Wertungsbögen übernommen<br><b>%2 identische</b> "
                   "Wertungsbögen ignoriert<br>")
        .arg(added)
        .arg(identical);
}

// Three routine numbers forming the sheet of a single rider's entry, used by most entries here.
const QStringList single{"1001a", "1002a", "1003a"};

// A registration file of complete entries, each of a club of its own named
// by digits.
QByteArray entriesOfClubs(int clubs)
{
    QByteArray starters;
    // Club numbers start at 100000, so clubs 0 and 1 are named "100000" and "100001". The file
    // carries neither an announced count nor a ruleset.
    for (int club = 0; club < clubs; ++club)
        starters += "<Starter><Kopfdaten><AK>E</AK><Geschlecht>m</Geschlecht><WBName>Fahrer " +
                    QByteArray::number(club) + "</WBName><Verein>" +
                    QByteArray::number(100000 + club) +
                    "</Verein></Kopfdaten><Wertungsbogen><Aufgestellt>1,00</Aufgestellt>"
                    "</Wertungsbogen></Starter>";
    return "<Meldung><Startpositionen>" + starters + "</Startpositionen></Meldung>";
}
// Two routines for team entries; teamEntry and AskingImport give them four regular athletes.
const QStringList team{"4001a", "4002a"};

// A registration file announcing its riders' entries, each of a rider of
// its own of one club; without ruleset when the version is empty.
QByteArray riderEntries(const QStringList& riders, const QByteArray& rulesetVersion = "01.01.2022")
{
    QByteArray starters;
    // The licence number ends in the rider's index, so rider 0 gets "10012345670". Each Starter
    // ends with a newline, so cutting after its n-th "</Starter>" leaves n whole entries.
    for (int i = 0; i < riders.size(); ++i)
        starters += "<Starter><Kopfdaten><AK>E</AK><Geschlecht>m</Geschlecht><WBName>" +
                    riders.at(i).toUtf8() + "</WBName><Verein>RV Nord</Verein><Sportler><Name>" +
                    riders.at(i).toUtf8() + "</Name><Lizenznummer>1001234567" +
                    QByteArray::number(i) +
                    "</Lizenznummer><Nation>GER</Nation><Jahrgang>1995</Jahrgang><Geschlecht>m"
                    "</Geschlecht></Sportler></Kopfdaten><Wertungsbogen><Uebung><LaufendeNummer>1</"
                    "LaufendeNummer>"
                    "<Uebungsnummer>1001a</Uebungsnummer></Uebung><Aufgestellt>1,00"
                    "</Aufgestellt></Wertungsbogen></Starter>\n";
    // An empty version drops the Software element entirely; fileWithoutRulesetSaysWhatItLeftStored
    // builds its file this way.
    const QByteArray software =
        rulesetVersion.isEmpty()
            ? QByteArray()
            : "<Software><Reglement>" + rulesetVersion + "</Reglement></Software>";
    // Anzahl announces every rider, so a file cut short still tells the reader how many sheets it
    // should hold, for example 5 announced and 2 read.
    return "<Meldung>" + software + "<Startpositionen><Anzahl>" +
           QByteArray::number(riders.size()) + "</Anzahl>\n" + starters +
           "</Startpositionen></Meldung>";
}

// The riders of the cut-short files; the third is the one named when the cut falls inside an
// entry.
const QStringList fiveRiders{"Anna Eins", "Ben Zwei", "Cem Drei", "Dora Vier", "Emil Fünf"};

// A reader that leaves out what a test names, as a reader leaves out a
// logo it cannot read.
class LeavingOutImporter : public StubImporter
{
public:
    // Adds the test's lines to the reader's leftOut before the clubs are read, so the engine finds
    // them as lines the reader left out.
    bool importClubs() override
    {
        leftOut << linesLeftOut;
        return StubImporter::importClubs();
    }
    // Lines may carry markup; linesLeftOutStandApartInTheReport expects it gone from what the box
    // shows.
    QStringList linesLeftOut;
};

// Runs what a test gives it when the import asks for the file's ruleset:
// its clubs, athletes and teams are stored then, its sheets not yet.
class PausingImporter : public StubImporter
{
public:
    // std::exchange empties beforeSheets before calling it, so the callback runs at most once,
    // even if getReglementVersion is asked again, including from within the callback.
    int getReglementVersion() override
    {
        if (beforeSheets)
            std::exchange(beforeSheets, nullptr)();
        return StubImporter::getReglementVersion();
    }
    std::function<void()> beforeSheets;
};

// Stores every sheet handed to it, as the sheet editor of the import does,
// after running the look, as while the editor stands open.
class StoringHookEngine : public MeldeImportEngine
{
public:
    // Runs look first, while the import waits on the editor, and saves only afterwards. The sheet
    // is then in the file for the run's later entries, whereas the plain engine's hook stored
    // nothing in acceptedRulesetQuestionSendsThatRunsSheetsToTheHook.
    void SheetInteractiv(ACCompetitorSheet& sheet) override
    {
        if (look)
            look();
        sheet.save();
    }
    // Empty unless a case sets it to watch the file while the editor stands open.
    std::function<void()> look;
};
} // namespace

// A whole registration import: ruleset year, teams, sheet names, duplicates,
// start numbers, the report and the hooks.
class TestMeldeImportEngine : public QObject
{
    Q_OBJECT

private:
    // Shared by all cases; init clears its boxes before each one.
    TestEnvironment environment{QDate(2022, 6, 1)};

    // One club, five athletes of it (-1 to -5); the entries the test adds.
    static void fill(StubImporter& source, int clubs = 1)
    {
        // The first club is -1 for the athletes and entries. The second, added only when clubs >
        // 1, is -2 and belongs to another association.
        source.fileClubs << ImportFixture::club("RV Nord", "BDR");
        if (clubs > 1)
            source.fileClubs << ImportFixture::club("RSV Süd", "WRV");
        // Five athletes of club -1, "Max Fahrera" to "Max Fahrere", born 1990 to 1994, so entries
        // name them as -1 to -5.
        for (int i = 0; i < 5; ++i)
            source.fileAthletes << ImportFixture::athlete(
                QString("Max Fahrer%1").arg(char('a' + i)), -1, 1990 + i);
    }

    // Stores the club of fill, its athletes and one sheet.
    static bool importFirst(ImportFixture& fixture, MeldeImportEngine& engine)
    {
        // A routine sheet of the first athlete, imported in batch mode with names kept and no
        // start-number question. Later imports find it stored under "Erster Bogen".
        StubImporter first;
        fill(first);
        first.fileEntries << ImportFixture::entry("Erster Bogen", -1, single, {-1});
        // The three flags are, in order: keep the file's sheet names, ask for start numbers, batch
        // mode. The cases below each vary one of them.
        return engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true);
    }

    static ACCompetitorData teamEntry(const QString& name = QString())
    {
        // Regulars -1 to -4 with no substitute and no mail. Without a mail no team row is stored
        // (see teamsAreMappedUpdatedOrStored), so callers add a mail where they want one.
        return ImportFixture::entry(name, -1, team, {-1, -2, -3, -4});
    }

    // Two of each record an import writes: clubs, athletes, teams (each
    // with its mail) and sheets.
    static void twoOfEach(StubImporter& source)
    {
        source.fileClubs << ImportFixture::club("RV Nord", "BDR")
                         << ImportFixture::club("RSV Süd", "WRV");
        source.fileAthletes << ImportFixture::athlete("Anna Eins", -1, 1990)
                            << ImportFixture::athlete("Ben Zwei", -2, 1991, "10012345679");
        // Each entry brings its own team mail, so each of the four tables gets two rows.
        ACCompetitorData first = ImportFixture::entry("Anna Eins", -1, single, {-1});
        first.team.email = "anna@nord.de";
        ACCompetitorData second = ImportFixture::entry("Ben Zwei", -2, {"1004a"}, {-2});
        second.team.email = "ben@sued.de";
        source.fileEntries << first << second;
    }

    // Each write of the table takes a slice: the clock moves on by as much.
    void sliceAtEachWrite(ImportFixture& fixture, const QString& table)
    {
        // Every write of the watched table moves the clock on by a whole slice, so each write uses
        // up its slice. Any name other than the first three watches the sheets' signal.
        const auto slice = [] { OrvoClock::advance(ImportSlices::sliceMs); };
        if (table == "vereine")
            connect(&fixture.db, &MeldeListeDB::signalVereinChanged, this, slice);
        else if (table == "sportler")
            connect(&fixture.db, &MeldeListeDB::signalSportlerChanged, this, slice);
        else if (table == "Teams")
            connect(&fixture.db, &MeldeListeDB::signalTeamChanged, this, slice);
        else
            connect(&fixture.db, &MeldeListeDB::signalStarterChanged, this, slice);
    }

    OrvoDBList<ACCompetitorData> stored(ImportFixture& fixture)
    {
        OrvoDBList<ACCompetitorData> list;
        // No order is asked for, so callers use only the size or a list of one sheet.
        fixture.db.getACCompetitors(list, nullptr, UNORDERED);
        return list;
    }

    static void askingRows()
    {
        // Each row's string is a key that AskingImport reads to shape the second import. The
        // nothing-locked and termination cases share these rows.
        QTest::addColumn<QString>("asking");
        QTest::newRow("a club's new data") << "club";
        QTest::newRow("a similar club") << "similar";
        QTest::newRow("an athlete's new data") << "athlete";
        QTest::newRow("a licence that is no UCI ID") << "licence";
        QTest::newRow("a faulty athlete") << "faulty athlete";
        QTest::newRow("a similar team") << "team";
        QTest::newRow("a routine stored under another name") << "routine";
        QTest::newRow("a start number") << "number";
        QTest::newRow("a team's name made up") << "name";
        QTest::newRow("a faulty sheet") << "faulty";
        QTest::newRow("a sheet's editor, after the ruleset") << "editor";
    }

    // A second import that asks the user what the row of askingRows names,
    // about what the first one stored.
    struct AskingImport
    {
        // The constructor runs the first import (firstStored keeps its result) and prepares the
        // second source. fixture, engine and source are all constructed before this body runs.
        explicit AskingImport(const QString& asking) : asking(asking)
        {
            StubImporter first;
            fill(first);
            first.fileEntries << ImportFixture::entry("Erster Bogen", -1, single, {-1});
            // A team with a substitute, which a line-up of it with the
            // substitute riding is similar to.
            ACCompetitorData withSubstitute =
                ImportFixture::entry("Vierer", -1, team, {-1, -2, -3, -4}, {-5});
            withSubstitute.team.email = "team@nord.de";
            // Only the "team" case stores the team with a substitute. Its second entry then rides
            // with -5 instead of -4, which makes a similar team.
            if (asking == "team")
                first.fileEntries << withSubstitute;
            firstStored =
                engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true);
            // The second source repeats fill's club and athletes, so only what the case changes
            // below differs from what is stored. By default its entry is a new sheet of routine
            // 1004a for athlete -2.
            fill(source);
            ACCompetitorData entry = ImportFixture::entry("Zweiter Bogen", -1, {"1004a"}, {-2});
            // "club" changes the association; "similar" renames the club to one close to the
            // stored name; "licence" adds an athlete whose three-digit licence is no UCI ID;
            // "faulty athlete" adds one born 1800. "team" rides the substitute; "athlete" gives
            // the first athlete a new licence; "routine" stores the stored routine under a new
            // sheet name. "name" adds a team entry whose name is made up; "faulty" adds a sheet
            // without athletes; "editor" uses an older ruleset year, whose question sends the
            // sheet to the editor hook.
            if (asking == "club")
                source.fileClubs.first().verband = "WRV";
            else if (asking == "similar")
                source.fileClubs.first().Name("RV Nord Oberhausen");
            else if (asking == "licence")
                source.fileAthletes << ImportFixture::athlete("Tom Neu", -1, 1991, "123");
            else if (asking == "faulty athlete")
                source.fileAthletes << ImportFixture::athlete("Tom Alt", -1, 1800);
            else if (asking == "team")
                entry = ImportFixture::entry("Vierer", -1, team, {-1, -2, -3, -5});
            else if (asking == "athlete")
                source.fileAthletes.first().licence().setLicence("10098765432");
            else if (asking == "routine")
                entry = ImportFixture::entry("Zweiter Bogen", -1, single, {-1});
            else if (asking == "name")
                entry = teamEntry("Vierer");
            else if (asking == "faulty")
                entry = ImportFixture::entry("Leer", -1, single, {});
            else if (asking == "editor")
                source.year = 2021;
            source.fileEntries << entry;
            engine.skipFaultyAthletes = true;
        }

        bool run()
        {
            // A similar record and a licence are asked about only beyond
            // batch mode, which shows the report too.
            const bool batch = asking != "similar" && asking != "licence";
            // keepNames is false only for "name", so only that case gets a made-up team name and
            // its notice. Only "number" asks for start numbers.
            return engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, asking != "name",
                                        asking == "number", batch);
        }

        QList<int> rows()
        {
            // Same order as the rows lists of the data functions: clubs, athletes, teams, sheets.
            return {fixture.count("vereine"), fixture.count("sportler"), fixture.count("Teams"),
                    fixture.count("starter")};
        }

        const QString asking;
        ImportFixture fixture;
        // A StoringHookEngine, so the sheet of the "editor" case is saved after its look has run.
        StoringHookEngine engine;
        bool firstStored = false;
        StubImporter source;
    };

private slots:
    // Without this, boxes from the previous case would show up in boxTitles and boxes.
    void init() { environment.clearBoxes(); }

    void oldRulesetStoresAddressesButNoSheet()
    {
        ImportFixture fixture;
        StubImporter source;
        fill(source);
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1});
        // 2006 lies in the old ruleset's span named in the box. In a run outside batch mode, a
        // critical box refuses the sheets, and then the report box shows the engine's report,
        // which still counts the stored addresses.
        source.year = 2006;
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, false));
        QCOMPARE(environment.boxTitles(), QStringList({"Tarv-Qt Importer", "Tarv - Qt"}));
        QCOMPARE(environment.boxes().at(0).icon, QMessageBox::Critical);
        QCOMPARE(environment.boxes().at(0).text,
                 QString("Die Meldung basiert auf dem <b>veralteten Reglement</b> (1998 - 2006)."
                         "<br><br>Die Wertungsbogen können nicht import werden.<br>"));
        QCOMPARE(environment.boxes().at(1).text, engine.report);
        QVERIFY(engine.report.endsWith("<b>0 identische</b> Teams ignoriert<br>"));
        QCOMPARE(fixture.count("vereine"), 1);
        QCOMPARE(fixture.count("starter"), 0);
    }

    void otherRulesetYearAsksWithTheKnownChanges_data()
    {
        // The version is the ruleset the fixture is built with. A 2017 file lists the known
        // changes of 2020 to 2022. A 2022 file under a 2021 ruleset lists 2022 only and asks for a
        // software update.
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("2017 file, 2022 ruleset")
            << 2017 << "01.01.2022"
            << "Sie verwenden das Reglement Stand: <b>01.01.2022</b><br>Die Meldung beruht auf "
               "dem Reglement von: <b>2017</b>.<br><br>Folgende Änderungen sind bekannt: "
               "<ul><li><b>2020:</b> neue Übungen im 1er und 2er Kunstfahren<br><b>stark "
               "überarbeitetes Reglement Mannschaften und Einrad</b></li><li><b>2021:</b> "
               "Punktwerte im 1er Kunstfahren<br>Drehsprung, Handstände<li><b>2022:</b> "
               "Punktwerte im 4er/6er Kunstfahren<br>taktische Übungen</ul><br><b>Prüfen Sie "
               "die Wertungsbögen bitte sorgfältig!</b><p>Wollen Sie die Wertungsbogen "
               "importieren?";
        QTest::newRow("2022 file, 2021 ruleset")
            << 2022 << "01.01.2021"
            << "Sie verwenden das Reglement Stand: <b>01.01.2021</b><br>Die Meldung beruht auf "
               "dem Reglement von: <b>2022</b>.<br><br>Folgende Änderungen sind bekannt: "
               "<ul><li><b>2022:</b> Punktwerte im 4er/6er Kunstfahren<br>taktische "
               "Übungen</ul><b>Bitte aktualisieren Sie ihre Software!<br><br><b>Prüfen Sie "
               "die Wertungsbögen bitte sorgfältig!</b><p>Wollen Sie die Wertungsbogen "
               "importieren?";
    }

    void otherRulesetYearAsksWithTheKnownChanges()
    {
        QFETCH(int, year);
        QFETCH(QString, version);
        ImportFixture fixture(version);
        StubImporter source;
        fill(source);
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1});
        source.year = year;
        // No declines the sheets. The question is the only box even in batch mode, and no sheet is
        // stored.
        environment.queueAnswer(QMessageBox::No);
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QCOMPARE(environment.boxTitles(), QStringList("Tarv-Qt Importer"));
        QTEST(environment.boxes().at(0).text, "text");
        QCOMPARE(fixture.count("starter"), 0);
    }

    void acceptedRulesetQuestionSendsThatRunsSheetsToTheHook()
    {
        ImportFixture fixture;
        StubImporter source;
        fill(source);
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1});
        // A 2021 file with no answer queued: the question is accepted, and the sheet goes to the
        // editor hook. The plain engine's hook stores nothing, so neither new nor identical sheets
        // are counted.
        source.year = 2021;
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY(engine.report.endsWith(sheetLine(0, 0)));
        QCOMPARE(fixture.count("starter"), 0);
        // The engine's interactive flag is cleared again once the run ends.
        QVERIFY(!engine.interactive);

        StubImporter current;
        fill(current);
        // The same entries from a source of the default year: the sheet is now new, and its id is
        // kept in newSheetIds.
        current.fileEntries = source.fileEntries;
        QVERIFY(engine.ImportMeldung(&current, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY(engine.report.endsWith(sheetLine(1, 0)));
        QCOMPARE(engine.newSheetIds.size(), 1);
    }

    void sameSourceTwiceStoresEverySheetOnce()
    {
        ImportFixture fixture;
        MeldeImportEngine engine;
        // Two runs with one engine and one file. The first stores three sheets, and the second
        // finds each of them identical; the club is found too, so one club row remains.
        for (int run = 0; run < 2; ++run) {
            StubImporter source;
            fill(source);
            source.fileEntries << ImportFixture::entry("Max", -1, single, {-1})
                               << ImportFixture::entry("Moritz", -1, {"1005a"}, {-2})
                               << teamEntry("Vierer Nord");
            QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
            QVERIFY2(engine.report.endsWith(run == 0 ? sheetLine(3, 0) : sheetLine(0, 3)),
                     qPrintable(engine.report));
        }
        QCOMPARE(fixture.count("starter"), 3);
        QCOMPARE(fixture.count("vereine"), 1);
        // Batch mode with nothing to ask shows no box.
        QVERIFY(environment.boxTitles().isEmpty());
    }

    void sheetStoredEarlierInTheSameRunIsFound()
    {
        ImportFixture fixture;
        MeldeImportEngine engine;
        StubImporter source;
        fill(source);
        // Two equal entries in one file: the second is compared with the sheet stored earlier in
        // the same run, giving sheetLine(1, 1).
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1})
                           << ImportFixture::entry("Max", -1, single, {-1});
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY2(engine.report.endsWith(sheetLine(1, 1)), qPrintable(engine.report));
        QCOMPARE(fixture.count("starter"), 1);
    }

    void sheetStoredByTheHookIsFoundLaterInTheRun()
    {
        ImportFixture fixture;
        StoringHookEngine engine;
        StubImporter source;
        fill(source);
        // Here the first copy is written by the hook's save, not by the engine's own writes, and
        // the second copy still finds it.
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1})
                           << ImportFixture::entry("Max", -1, single, {-1});
        // The accepted ruleset question sends the run's sheets to the hook.
        source.year = 2021;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY2(engine.report.endsWith(sheetLine(1, 1)), qPrintable(engine.report));
        QCOMPARE(fixture.count("starter"), 1);
    }

    void teamEntriesAreComparedOnlyWithTheStoredOnesThatCanBeThem_data()
    {
        QTest::addColumn<bool>("firstShared");
        QTest::newRow("teams of athletes of their own, stored with their mail") << false;
        // No team is stored: each sheet is found by its line-up, under its
        // rarest athlete, not under the first, who rides in every one.
        QTest::newRow("line-ups that share their first athlete") << true;
    }

    // Teams of one routine: every team and sheet is compared with the
    // stored ones that can be it, those of its team or its rarest athlete,
    // not with every stored team, nor with every stored sheet of its
    // discipline and routine, so that the file's teams and sheets cost as
    // many comparisons and stored sheets read as they are, not their square.
    void teamEntriesAreComparedOnlyWithTheStoredOnesThatCanBeThem()
    {
        QFETCH(bool, firstShared);
        ImportFixture fixture;
        MeldeImportEngine engine;
        // 12 teams of four need 48 athletes, named with the letters i / 26 and i % 26; i = 47
        // gives "bv".
        const int teams = 12;
        for (int run = 0; run < 2; ++run) {
            StubImporter source;
            source.fileClubs << ImportFixture::club("RV Nord", "BDR");
            for (int i = 0; i < 4 * teams; ++i)
                source.fileAthletes << ImportFixture::athlete(
                    QString("Max Fahrer%1%2").arg(QChar('a' + i / 26)).arg(QChar('a' + i % 26)), -1,
                    1990);
            for (int i = 0; i < teams; ++i) {
                // With firstShared, every team's first regular is athlete -1. Otherwise team i
                // rides -4i-1 to -4i-4, so team 1 rides -5 to -8.
                const int first = firstShared ? -1 : -4 * i - 1;
                ACCompetitorData entry =
                    ImportFixture::entry(QString("Vierer %1").arg(QChar('a' + i)), -1, team,
                                         {first, -4 * i - 2, -4 * i - 3, -4 * i - 4});
                // Only teams of athletes of their own get a mail, so the shared case stores no
                // team and must find its sheets by line-up.
                if (!firstShared)
                    entry.team.email = QString("vierer%1@nord.de").arg(i);
                source.fileEntries << entry;
            }
            // Run-wide counters of sheet rows read and team comparisons, sampled around each
            // import so that only that import's work is measured.
            const int read = ACCompetitorData::rowsReadRun();
            const int compared = ACTeamData::comparisonsRun();
            QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
            QVERIFY2(engine.report.endsWith(run == 0 ? sheetLine(teams, 0) : sheetLine(0, teams)),
                     qPrintable(engine.report));
            const int sheetsRead = ACCompetitorData::rowsReadRun() - read;
            // At most one stored sheet read and one comparison per team. Comparing each of the 12
            // with all 12 stored would take 144.
            QVERIFY2(sheetsRead <= teams, qPrintable(QString::number(sheetsRead)));
            const int teamComparisons = ACTeamData::comparisonsRun() - compared;
            QVERIFY2(teamComparisons <= teams, qPrintable(QString::number(teamComparisons)));
        }
        // Team rows exist only where each team has a mail. There are 12 sheets either way, and the
        // second run counts them all as identical.
        QCOMPARE(fixture.count("Teams"), firstShared ? 0 : teams);
        QCOMPARE(fixture.count("starter"), teams);
    }

    void storedSheetUnderAnotherNameOrLineUpAsks_data()
    {
        QTest::addColumn<bool>("ofTeam");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("question");
        // The sheet name is shown with "<" and ">" escaped, since the box holds rich text.
        const QString routine =
            "Der Wertungsbogen <b>Max &lt;Zweiter&gt;</b> exisitiert bereits unter folgenden "
            "Namen:<ul><li>Erster Bogen</li></ul><p>Wollen Sie trotzdem importieren?";
        const QString lineUp =
            "Der Wertungsbogen <b>Vierer</b> exisitiert für das <b>Team Vierer </b>bereits unter "
            "folgenden Namen:<ul><li>Vierer</li></ul><p><b><font color=\"red\">Aber mit "
            "unterschiedlicher Besetzung!</font></b><p>Wollen Sie importieren?";
        QTest::newRow("a routine under another name, No counts it as identical")
            << false << int(QMessageBox::No) << 1 << routine;
        QTest::newRow("a routine under another name, Yes stores it")
            << false << int(QMessageBox::Yes) << 2 << routine;
        QTest::newRow("a team's sheet in another line-up, Yes stores it")
            << true << int(QMessageBox::Yes) << 2 << lineUp;
        QTest::newRow("a team's sheet in another line-up, No counts it as identical")
            << true << int(QMessageBox::No) << 1 << lineUp;
    }

    // The routine stored under another name is found by its rider. A team's
    // substitute rides instead of a regular: the team is the stored one, and
    // its sheet of the same routine is found by the team.
    void storedSheetUnderAnotherNameOrLineUpAsks()
    {
        QFETCH(bool, ofTeam);
        QFETCH(int, answer);
        ImportFixture fixture;
        MeldeImportEngine engine;
        for (int run = 0; run < 2; ++run) {
            StubImporter source;
            fill(source);
            // In the team case, run 0 rides -1 to -4 with substitute -5, and run 1 swaps -4 and
            // -5: the same team in another line-up. In the single case, run 1 brings the same
            // routine sheet under a new name.
            ACCompetitorData entry =
                ofTeam ? ImportFixture::entry("Vierer", -1, team, {-1, -2, -3, run == 0 ? -4 : -5},
                                              {run == 0 ? -5 : -4})
                       : ImportFixture::entry(run == 0 ? "Erster Bogen" : "Max <Zweiter>", -1,
                                              single, {-1});
            // The mail stores the team in run 0, and run 1 finds it by that mail. Single entries
            // carry none.
            entry.team.email = ofTeam ? "team@nord.de" : QString();
            source.fileEntries << entry;
            environment.queueAnswer(QMessageBox::StandardButton(answer));
            QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        }
        QTEST(environment.boxText("Tarv-Qt Importer"), "question");
        // No counts the second sheet as identical, keeping one; Yes stores a second. The team
        // stays one row either way.
        QCOMPARE(fixture.count("Teams"), ofTeam ? 1 : 0);
        QTEST(fixture.count("starter"), "sheets");
    }

    void teamsAreMappedUpdatedOrStored()
    {
        ImportFixture fixture;
        StubImporter first;
        fill(first);
        // With no mail the team is not stored: zero Teams rows and "0 neue" in the report.
        ACCompetitorData withoutMail = teamEntry("Ohne Mail");
        first.fileEntries << withoutMail;
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true));
        QCOMPARE(fixture.count("Teams"), 0);
        QVERIFY(engine.report.contains("<br><b>0 neue</b> Teams übernommen"));

        StubImporter second;
        fill(second);
        ACCompetitorData withMail = teamEntry("Mit Mail");
        withMail.team.email = "team@nord.de";
        // This team has a mail, a best date and 4003a as its second routine, so it is stored as a
        // new team.
        withMail.team.bestDate = QDate(2020, 5, 1);
        withMail.setFigure(2, "4003a");
        second.fileEntries << withMail;
        QVERIFY(engine.ImportMeldung(&second, fixture.db, &fixture.ruleset, true, false, true));
        QCOMPARE(fixture.count("Teams"), 1);
        QVERIFY(engine.report.contains("<br><b>1 neue</b> Teams übernommen"));

        StubImporter third;
        fill(third);
        // Same name, no mail: the entry is still found as the stored team. Its newer best date and
        // points replace the stored ones, the report counts one update, and the engine's entry
        // gets the stored id.
        ACCompetitorData newer = teamEntry("Mit Mail");
        newer.team.bestDate = QDate(2021, 9, 12);
        newer.team.bestPoints = 12345;
        newer.setFigure(2, "4004a");
        third.fileEntries << newer;
        QVERIFY(engine.ImportMeldung(&third, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY(engine.report.contains("<b>1</b> Teams <b>aktualisiert</b>"));
        OrvoDBList<ACTeamData> teams;
        fixture.db.getTeams(teams, nullptr);
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.at(0).bestDate, QDate(2021, 9, 12));
        QCOMPARE(int(teams.at(0).bestPoints), 12345);
        QCOMPARE(engine.competitors.at(0).team.id, teams.at(0).id);
    }

    void aStoredTeamOfTheFilesAthletesIsFound_data()
    {
        // storedSubstitutes are 1-based positions among the stored athletes; fileRegulars are file
        // ids. With {5} and {-5}, the fifth athlete is the stored team's substitute and the file
        // team's only regular, which makes the teams similar and asked about once.
        QTest::addColumn<QList<int>>("storedSubstitutes");
        QTest::addColumn<QList<int>>("fileRegulars");
        QTest::addColumn<int>("questions");
        QTest::newRow("a stored team whose only athlete, a substitute, rides in the file")
            << QList<int>{5} << QList<int>{-5} << 1;
        QTest::newRow("a stored team without athletes, and the file's without")
            << QList<int>() << QList<int>() << 0;
    }

    // A team another program stored without regulars: with its substitute
    // riding, the file's team is similar to it and asked about; without
    // athletes, it is the same as the file's team of none. Either way the
    // entry goes to the stored team, and no second team is stored.
    void aStoredTeamOfTheFilesAthletesIsFound()
    {
        QFETCH(QList<int>, storedSubstitutes);
        QFETCH(QList<int>, fileRegulars);
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(importFirst(fixture, engine));
        // IDs of the five athletes importFirst stored, in ID order, so position 5 is the fifth.
        const QList<QStringList> athletes = fixture.rows("SELECT ID FROM sportler ORDER BY ID");
        ACTeamData stored;
        stored.setName("Vierer Nord");
        stored.discipline = 4;
        stored.email = "team@nord.de";
        for (int athlete : qAsConst(storedSubstitutes))
            stored.addSubstitute(athletes.value(athlete - 1).value(0).toInt());
        QVERIFY(fixture.db.insertTeam(stored) > 0);
        StubImporter source;
        fill(source);
        ACCompetitorData entry = ImportFixture::entry("Vierer Nord", -1, team, fileRegulars);
        entry.team.email = "team@nord.de";
        source.fileEntries << entry;
        // importFirst's boxes are cleared so that only this import's questions are counted. Yes
        // takes the stored team.
        environment.clearBoxes();
        environment.queueAnswer(QMessageBox::Yes);
        // The result is not checked; the case looks only at the question count, the one team row
        // and the entry's team id.
        engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true);
        QTEST(int(environment.boxTitles().count("Ähnlicher Eintrag")), "questions");
        QCOMPARE(fixture.count("Teams"), 1);
        QCOMPARE(engine.competitors.value(0).team.id, stored.id);
    }

    // Imports the club of fill, its athletes and the new team entry
    // "Vierer" into a file that `refuse` makes refuse a write; first, when
    // storedBefore, the same with an older best of the team, which the file
    // takes.
    void importRefused(ImportFixture& fixture, MeldeImportEngine& engine, bool storedBefore,
                       const std::function<bool()>& refuse)
    {
        // The team's mail and best date. When storedBefore, a later date makes the second write of
        // the team an update.
        ACCompetitorData entry = teamEntry("Vierer");
        entry.team.email = "team@nord.de";
        entry.team.bestDate = QDate(2020, 5, 1);
        // The first import runs before refuse installs anything, so it stores the club, five
        // athletes, the team and its sheet.
        if (storedBefore) {
            StubImporter first;
            fill(first);
            first.fileAthletes.first().setEmail("max@nord.de");
            first.fileEntries << entry;
            QVERIFY(engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true));
            entry.team.bestDate = QDate(2021, 9, 12);
        }
        // refuse runs between the two imports, so only the second one's writes meet it.
        QVERIFY(refuse());
        StubImporter source;
        fill(source);
        // The changed association and mail raise two questions, about the club and the first
        // athlete. Both are answered Yes, so their writes are updates when storedBefore.
        source.fileClubs.first().verband = "WRV";
        source.fileAthletes.first().setEmail("max@sued.de");
        source.fileEntries << entry;
        environment.clearBoxes();
        // The club's and the athlete's new data are taken.
        environment.queueAnswer(QMessageBox::Yes);
        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
    }

    void refusedWriteStopsTheImportNamingTheRecord_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("takenOver");
        QTest::addColumn<QList<int>>("rows");
        // rows are the counts after the stop, in the order clubs, athletes, teams, sheets. Without
        // storedBefore, a refused INSERT leaves what came before it; "a new team" keeps 1 club and
        // 5 athletes. With storedBefore the rows stay the first import's {1, 5, 1, 1}, and
        // takenOver counts the updates taken, such as 1 club and 1 athlete before a refused team
        // update.
        QTest::newRow("a new club") << false << "vereine"
                                    << "INSERT"
                                    << "Der Verein <b>RV Nord</b> ist nicht gespeichert:"
                                    << "Es wurde nichts übernommen." << QList<int>{0, 0, 0, 0};
        QTest::newRow("a new athlete") << false << "sportler"
                                       << "INSERT"
                                       << "Die Person <b>Max Fahrera</b> ist nicht gespeichert:"
                                       << "1 Verein wurde übernommen." << QList<int>{1, 0, 0, 0};
        QTest::newRow("a new team")
            << false << "Teams"
            << "INSERT"
            << "Das Team <b>Vierer</b> ist nicht gespeichert:"
            << "1 Verein und 5 Sportler wurden übernommen." << QList<int>{1, 5, 0, 0};
        QTest::newRow("a new sheet")
            << false << "starter"
            << "INSERT"
            << "Der Wertungsbogen <b>Vierer</b> ist nicht gespeichert:"
            << "1 Verein, 5 Sportler und 1 Team wurden übernommen." << QList<int>{1, 5, 1, 0};
        QTest::newRow("a club's new data the user took")
            << true << "vereine"
            << "UPDATE"
            << "Der Verein <b>RV Nord</b> ist nicht gespeichert:"
            << "Es wurde nichts übernommen." << QList<int>{1, 5, 1, 1};
        QTest::newRow("an athlete's new data the user took")
            << true << "sportler"
            << "UPDATE"
            << "Die Person <b>Max Fahrera</b> ist nicht gespeichert:"
            << "1 Verein wurde übernommen." << QList<int>{1, 5, 1, 1};
        QTest::newRow("a team's newer best")
            << true << "Teams"
            << "UPDATE"
            << "Das Team <b>Vierer</b> ist nicht gespeichert:"
            << "1 Verein und 1 Sportler wurden übernommen." << QList<int>{1, 5, 1, 1};
    }

    // A write the file refuses (here by a rule of its own) stops the import
    // there: its one message names the record, why, and what the import
    // stored, the stored records' new data the user took included. No later
    // entry is tried, and nothing refused is counted as stored or as
    // identical.
    void refusedWriteStopsTheImportNamingTheRecord()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, named);
        QFETCH(QString, takenOver);
        QFETCH(QList<int>, rows);
        ImportFixture fixture;
        MeldeImportEngine engine;
        importRefused(fixture, engine, storedBefore, [&] {
            // RefusingTrigger makes the file refuse the table's writes of that event with the
            // message "gesperrt", which errorText must carry.
            return RefusingTrigger::install(fixture.db, table, event, "gesperrt");
        });
        // After a stop the report box is not shown; the message is left in errorText.
        QVERIFY2(!environment.boxTitles().contains("Tarv - Qt"),
                 qPrintable(environment.boxTexts().join('\n')));
        QVERIFY2(
            engine.errorText.startsWith(
                "<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>" + named + "<br>"),
            qPrintable(engine.errorText));
        QVERIFY2(engine.errorText.contains("gesperrt<br><br>" + takenOver),
                 qPrintable(engine.errorText));
        // The counts match the data row exactly: nothing was written after the refused write.
        QCOMPARE((QList<int>{fixture.count("vereine"), fixture.count("sportler"),
                             fixture.count("Teams"), fixture.count("starter")}),
                 rows);
        // No transaction is left open after the stop.
        QVERIFY(!fixture.db.inTransaction());
    }

    // A sheet the file refuses ends the sheets there: none after it is
    // stored, nor committed with the sheets before it.
    void aRefusedSheetStopsTheSheetsAfterIt()
    {
        ImportFixture fixture;
        // The fifth argument limits the trigger to the second entry's sheet, so the first sheet is
        // written and the team sheet after it is never tried.
        QVERIFY(RefusingTrigger::install(fixture.db, "starter", "INSERT", "gesperrt",
                                         "NEW.WbName = 'Moritz'"));
        StubImporter source;
        fill(source);
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1})
                           << ImportFixture::entry("Moritz", -1, {"1005a"}, {-2})
                           << teamEntry("Vierer Nord");
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QVERIFY2(engine.errorText.contains(
                     "<br><br>Der Wertungsbogen <b>Moritz</b> ist nicht gespeichert:<br>"),
                 qPrintable(engine.errorText));
        QCOMPARE(fixture.rows("SELECT WbName FROM starter;"), QList<QStringList>{{"Max"}});
        QVERIFY(!fixture.db.inTransaction());
    }

    void aRecordsOwnRefusalNamesTheRecordOnce_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("refusal");
        // Two phrasings: a new row the file did not take, and a change a file rule passed over.
        // Each one follows the record's name.
        const QString newRow =
            " ist nicht gespeichert: die Datei hat die neue Zeile nicht angenommen.";
        const QString change = " ist nicht gespeichert: die Datei hat die Änderung nicht "
                               "angenommen (eine Regel der Datei hat sie übergangen).";
        QTest::newRow("a new club") << false << "vereine"
                                    << "INSERT"
                                    << "Der Verein <b>RV Nord</b>" + newRow;
        QTest::newRow("a new athlete") << false << "sportler"
                                       << "INSERT"
                                       << "Die Person <b>Max Fahrera</b>" + newRow;
        QTest::newRow("a new team") << false << "Teams"
                                    << "INSERT"
                                    << "Das Team <b>Vierer</b>" + newRow;
        QTest::newRow("a new sheet") << false << "starter"
                                     << "INSERT"
                                     << "Der Wertungsbogen <b>Vierer</b>" + newRow;
        QTest::newRow("a club's new data the user took") << true << "vereine"
                                                         << "UPDATE"
                                                         << "Der Verein <b>RV Nord</b>" + change;
        QTest::newRow("an athlete's new data the user took")
            << true << "sportler"
            << "UPDATE"
            << "Die Person <b>Max Fahrera</b>" + change;
        QTest::newRow("a team's newer best") << true << "Teams"
                                             << "UPDATE"
                                             << "Das Team <b>Vierer</b>" + change;
    }

    // A write the file ignores is refused by the record, in words that name
    // it: the import's message names the record once, in those words.
    void aRecordsOwnRefusalNamesTheRecordOnce()
    {
        QFETCH(bool, storedBefore);
        QFETCH(QString, table);
        QFETCH(QString, event);
        QFETCH(QString, refusal);
        ImportFixture fixture;
        MeldeImportEngine engine;
        importRefused(fixture, engine, storedBefore, [&] {
            // Unlike RefusingTrigger, nothing is raised as an error: SQLite just skips the write.
            // errorText must still name the record, in the refusal's own words.
            return fixture.db.sql(QString("CREATE TRIGGER ignored BEFORE %2 ON %1 BEGIN SELECT "
                                          "RAISE(IGNORE); END;")
                                      .arg(table, event));
        });
        // The header is followed directly by the refusal and a blank line, so the record is named
        // only once.
        QVERIFY2(engine.errorText.startsWith(
                     "<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>" + refusal +
                     "<br><br>"),
                 qPrintable(engine.errorText));
    }

    void writeLockAtTheStartOrBeforeTheSheets_data()
    {
        QTest::addColumn<bool>("beforeSheets");
        QTest::addColumn<int>("lock");
        QTest::addColumn<bool>("lockEnds");
        QTest::addColumn<QString>("takenOver");
        QTest::addColumn<QList<int>>("rows");
        // A lock that ends in time leaves one club, five athletes, no team (the entry is a single)
        // and one sheet.
        const QList<int> everything{1, 5, 0, 1};
        QTest::newRow("at the start, a write lock ending while the import waits")
            << false << int(ReadingConnection::Write) << true << QString() << everything;
        QTest::newRow("at the start, a write lock outlasting the wait")
            << false << int(ReadingConnection::Write) << false << "Es wurde nichts übernommen."
            << QList<int>{0, 0, 0, 0};
        // The file cannot even be counted then: the import says what it
        // stored itself.
        QTest::newRow("at the start, an exclusive lock outlasting the wait")
            << false << int(ReadingConnection::Exclusive) << false << "Es wurde nichts übernommen."
            << QList<int>{0, 0, 0, 0};
        QTest::newRow("before the sheets, a write lock ending while the import waits")
            << true << int(ReadingConnection::Write) << true << QString() << everything;
        QTest::newRow("before the sheets, an exclusive lock ending while the import waits")
            << true << int(ReadingConnection::Exclusive) << true << QString() << everything;
        QTest::newRow("before the sheets, a write lock outlasting the wait")
            << true << int(ReadingConnection::Write) << false
            << "1 Verein und 5 Sportler wurden übernommen." << QList<int>{1, 5, 0, 0};
        QTest::newRow("before the sheets, an exclusive lock outlasting the wait")
            << true << int(ReadingConnection::Exclusive) << false
            << "1 Verein und 5 Sportler wurden übernommen." << QList<int>{1, 5, 0, 0};
    }

    // Another program stores into the file as the import begins, or between
    // its addresses and its sheets. The import waits for its lock; a lock
    // that outlasts the wait stops the import with one message, which says
    // so and names what the file holds. No entry is refused one by one.
    void writeLockAtTheStartOrBeforeTheSheets()
    {
        QFETCH(bool, beforeSheets);
        QFETCH(int, lock);
        QFETCH(bool, lockEnds);
        QFETCH(QString, takenOver);
        QFETCH(QList<int>, rows);
        ImportFixture fixture;
        PausingImporter source;
        fill(source);
        source.fileEntries << ImportFixture::entry("Anna", -1, single, {-1});
        std::unique_ptr<ReadingConnection> writer;
        // The lock is held for eventTimeoutMs when it is to end, and for 0 otherwise.
        // endOnceWaitedFor lets it end once the import waits on it.
        const auto holdTheFile = [&] {
            writer = std::make_unique<ReadingConnection>(fixture.db.getFileName(),
                                                         lockEnds ? eventTimeoutMs : 0,
                                                         ReadingConnection::Lock(lock));
            if (lockEnds)
                writer->endOnceWaitedFor();
        };
        // For "before the sheets", the lock is taken when the engine asks the source for its
        // ruleset, after the addresses are stored. Otherwise it is taken before the import begins.
        if (beforeSheets)
            source.beforeSheets = holdTheFile;
        else
            holdTheFile();
        MeldeImportEngine engine;
        const bool imported =
            engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true);
        // The other connection really held the file. Resetting it frees the file so it can be
        // reopened below.
        QVERIFY(writer && writer->isReading());
        writer.reset();
        // Neither a lock that ends nor one that outlasts the wait shows a box.
        QCOMPARE(environment.boxTitles(), QStringList());
        QVERIFY(!fixture.db.inTransaction());
        QCOMPARE(imported, lockEnds);
        if (lockEnds)
            QVERIFY2(engine.report.endsWith(sheetLine(1, 0)), qPrintable(engine.report));
        else
            QCOMPARE(engine.errorText,
                     "<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>Ein anderes "
                     "Programm benutzt die Datei gerade; nach 0 Sekunden Warten wurde "
                     "aufgegeben.<br>database is locked<br><br>" +
                         takenOver);
        // A new MeldeListeDB counts only what was committed, not what the import's own connection
        // sees.
        const QString path = fixture.db.getFileName();
        fixture.db.close();
        MeldeListeDB reopened;
        QVERIFY(reopened.open(path));
        QCOMPARE((QList<int>{reopened.getCount("vereine"), reopened.getCount("sportler"),
                             reopened.getCount("Teams"), reopened.getCount("starter")}),
                 rows);
    }

    void nothingIsLockedWhileTheImportAsks_data() { askingRows(); }

    // Whatever the import asks the user, in a box or an editor, the file's
    // write lock is free meanwhile: what the import wrote before is
    // committed, and another program may store into the file while the
    // user thinks.
    void nothingIsLockedWhileTheImportAsks()
    {
        QFETCH(QString, asking);
        AskingImport import(asking);
        QVERIFY(import.firstStored);
        const QString path = import.fixture.db.getFileName();
        QList<bool> free;
        // writableAtOnce is sampled at every box and every editor call. A single false means the
        // import held the write lock while the user was asked.
        const auto look = [&free, &path] { free << ReadingConnection::writableAtOnce(path); };
        environment.clearBoxes();
        environment.setLook([&look](const OrvoMessageBox::Shown&) { look(); });
        import.engine.look = look;
        // Yes answers whichever question the row brings. An empty errorText afterwards shows the
        // import ran through.
        environment.queueAnswer(QMessageBox::Yes);
        import.run();
        environment.setLook(nullptr);
        QVERIFY2(import.engine.errorText.isEmpty(), qPrintable(import.engine.errorText));
        // At least one sample exists, so the row's question was really asked.
        QVERIFY(!free.isEmpty());
        QVERIFY(!free.contains(false));
        QVERIFY(!import.fixture.db.inTransaction());
    }

    void aTerminationSignalAnswersNoQuestion_data() { askingRows(); }

    // A termination signal while the import's first question stands: nobody
    // may be there to answer, so whatever the closed box returns (here the
    // answer the user would have given) is not acted on. The import stops
    // there as a cancel of its writes does, asking nothing more, keeps what
    // it committed before the question and says so.
    void aTerminationSignalAnswersNoQuestion()
    {
        QFETCH(QString, asking);
        AskingImport import(asking);
        QVERIFY(import.firstStored);
        QList<int> rowsAsked;
        // The rows are recorded at the first question only. The program end is then asked for at
        // every box and editor call.
        const auto signalled = [&] {
            if (rowsAsked.isEmpty())
                rowsAsked = import.rows();
            ProgramEnd::ask();
        };
        // The guard withdraws the program end however the case ends, so later cases run without
        // it.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        environment.clearBoxes();
        environment.setLook([&signalled](const OrvoMessageBox::Shown&) { signalled(); });
        import.engine.look = signalled;
        environment.queueAnswer(QMessageBox::Yes);
        const bool imported = import.run();
        environment.setLook(nullptr);
        QVERIFY(!imported);
        QVERIFY(!rowsAsked.isEmpty());
        // Exactly one box: after the signal the import asks nothing more.
        QCOMPARE(environment.boxes().size(), 1);
        // The rows equal those at the moment of the question, so nothing was written after it,
        // although the queued Yes came back.
        QCOMPARE(import.rows(), rowsAsked);
        const QString& report = import.engine.errorText;
        QVERIFY2(report.startsWith("<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>"
                                   "Das Programm wird beendet: Der Import wurde bei einer Frage "
                                   "abgebrochen, die niemand beantwortet hat.<br><br>"),
                 qPrintable(report));
        // The report ends with the count of what the import had taken over.
        QVERIFY2(report.endsWith("übernommen."), qPrintable(report));
        QVERIFY(!import.fixture.db.inTransaction());
    }

    void aLockAroundAQuestionStopsTheImport_data()
    {
        QTest::addColumn<bool>("whileAnswering");
        QTest::addColumn<QStringList>("boxTitles");
        QTest::addColumn<QString>("takenOver");
        QTest::addColumn<QList<QStringList>>("clubs");
        const QStringList nord{"RV Nord", "BDR"};
        // Without whileAnswering nothing is committed and no box shows. With it, the new club
        // committed before the question stays, and the stored club keeps its old association.
        QTest::newRow("a read lock across the commit before the question")
            << false << QStringList() << "Es wurde nichts übernommen." << QList<QStringList>{nord};
        QTest::newRow("a write lock taken while the user answers")
            << true << QStringList("Import") << "1 Verein wurde übernommen."
            << QList<QStringList>{nord, {"RSV Süd", "WRV"}};
    }

    // The import stores a new club and then asks about the changes of a
    // stored one. Another program starts reading the file before the
    // question, so that the commit before it fails: the import stops there,
    // asking nothing. Or another program takes the write lock while the user
    // reads the question, beyond the wait, so that the next batch cannot
    // begin: the import stops, storing no answer. Either says why and what
    // the file holds: what was committed before the question.
    void aLockAroundAQuestionStopsTheImport()
    {
        QFETCH(bool, whileAnswering);
        QFETCH(QStringList, boxTitles);
        QFETCH(QString, takenOver);
        QFETCH(QList<QStringList>, clubs);
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(importFirst(fixture, engine));
        StubImporter source;
        // The first club is new. The second is already stored with BDR and now comes with WRV, so
        // its change is asked about after the new club is written.
        source.fileClubs << ImportFixture::club("RSV Süd", "WRV")
                         << ImportFixture::club("RV Nord", "WRV");
        source.fileAthletes << ImportFixture::athlete("Tom Neu", -1, 1991)
                            << ImportFixture::athlete("Max Fahrera", -2, 1990);
        source.fileEntries << ImportFixture::entry("Tom", -1, single, {-1});
        const QString path = fixture.db.getFileName();
        std::unique_ptr<ReadingConnection> other;
        environment.clearBoxes();
        // The other connection takes the write lock, with no wait of its own, as the box shows.
        if (whileAnswering)
            environment.setLook([&](const OrvoMessageBox::Shown&) {
                other = std::make_unique<ReadingConnection>(path, 0, ReadingConnection::Write);
            });
        else
            connect(&fixture.db, &MeldeListeDB::signalVereinChanged, this, [&] {
                if (!other)
                    other = std::make_unique<ReadingConnection>(path, 1);
            });
        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        environment.setLook(nullptr);
        // Either way, the other connection got in before the import ended.
        QVERIFY(other && other->isReading());
        other.reset();
        QCOMPARE(environment.boxTitles(), boxTitles);
        if (!whileAnswering)
            QVERIFY2(engine.errorText.contains("Die zuletzt gelesenen Einträge konnten nicht in "
                                               "die Datenbank geschrieben werden; sie sind nicht "
                                               "gespeichert:<br>"),
                     qPrintable(engine.errorText));
        // SQLite's own "database is locked" text reaches the message.
        QVERIFY2(engine.errorText.contains("database is locked"), qPrintable(engine.errorText));
        QVERIFY2(engine.errorText.endsWith("<br><br>" + takenOver), qPrintable(engine.errorText));
        // Clubs in ID order: the stored club keeps BDR because the Yes was never stored, and with
        // whileAnswering the new club follows it.
        QCOMPARE(fixture.rows("SELECT Name, Verband FROM vereine ORDER BY ID"), clubs);
        QVERIFY(!fixture.db.inTransaction());
    }

    void aRecordAnotherProgramStoresWhileAskedIsTakenOnce_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("batch");
        // asked names the first question. A club's new data or an athlete's licence come in batch
        // mode, in a box titled Import. The similar third club is asked about only outside batch
        // mode.
        QTest::newRow("a club named as the file's third, while a club's new data are asked")
            << "club"
            << "Import" << true;
        QTest::newRow("the club asked about as similar to a stored one")
            << "similar"
            << "Ähnlicher Eintrag" << false;
        QTest::newRow("an athlete the file brings later") << "athlete"
                                                          << "Import" << true;
    }

    // While the import's first question stands, another program stores a
    // record the file brings further on, or the one asked about: the import
    // takes it as one stored before, and stores the file's athletes and
    // sheets under it, storing no second one.
    void aRecordAnotherProgramStoresWhileAskedIsTakenOnce()
    {
        QFETCH(QString, asked);
        QFETCH(bool, batch);
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(importFirst(fixture, engine));
        // In the club cases, what the other program stores meanwhile is the third club; in the
        // athlete case, it is the first of the two new athletes.
        const bool club = asked != "athlete";
        // Similar to the stored RV Nord.
        const QString third = asked == "similar" ? "RV Nordost" : "SM RV Condor";
        StubImporter source;
        fill(source);
        // The third club is file club -3. It owns the two new athletes and their sheets in the
        // club cases; in the athlete case they belong to club -1.
        source.fileClubs << ImportFixture::club("RSV Süd", "WRV")
                         << ImportFixture::club(third, "BDR");
        if (asked == "club")
            source.fileClubs.first().verband = "WRV";
        else if (asked == "athlete")
            source.fileAthletes.first().licence().setLicence("10098765432");
        const int ownClub = club ? -3 : -1;
        // Athletes -6 and -7 come after fill's five, each with a sheet of its own.
        source.fileAthletes << ImportFixture::athlete("Cem Condor", ownClub, 1991)
                            << ImportFixture::athlete("Dana Condor", ownClub, 1992);
        source.fileEntries << ImportFixture::entry("Cem", ownClub, single, {-6})
                           << ImportFixture::entry("Dana", ownClub, {"1002a"}, {-7});
        const QString path = fixture.db.getFileName();
        bool stored = false;
        environment.clearBoxes();
        environment.setLook([&](const OrvoMessageBox::Shown&) {
            // Only the first box acts: std::exchange flips stored, so later boxes pass through.
            if (std::exchange(stored, true))
                return;
            OrvoDB other;
            // A second connection, not the import's own, writes while the question stands.
            QVERIFY(other.tryOpen(path, false));
            if (club) {
                QVERIFY(ImportFixture::club(third, "BDR").insert(other) > 0);
                return;
            }
            Athlete athlete = ImportFixture::athlete("Cem Condor", 0, 1991);
            // The other program's athlete belongs to the first stored club, where the file puts it
            // too.
            athlete.setClub(fixture.rows("SELECT ID FROM vereine").value(0).value(0).toInt());
            QVERIFY(athlete.insert(other) > 0);
        });
        // In the similar case, No means the third club is not the stored one. It is therefore new,
        // and the club the other program stored meanwhile is taken for it.
        environment.queueAnswer(asked == "similar" ? QMessageBox::No : QMessageBox::Yes);
        const bool imported =
            engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, batch);
        environment.setLook(nullptr);
        QVERIFY2(imported, qPrintable(engine.errorText));
        QVERIFY(stored);
        QTEST(environment.boxTitles().value(0), "title");
        // The club cases hold exactly one row of the third club, not a second one; the athlete
        // case holds none.
        const QList<QStringList> thirds =
            fixture.rows("SELECT ID FROM vereine WHERE Name = '" + third + "'");
        QCOMPARE(thirds.size(), club ? 1 : 0);
        const QString clubId = club ? thirds.value(0).value(0)
                                    : fixture.rows("SELECT ID FROM vereine").value(0).value(0);
        // Both new athletes belong to the club that was found, so the one stored meanwhile was
        // taken and not stored again.
        QCOMPARE(fixture.rows("SELECT Vorname FROM sportler WHERE Nachname = 'Condor' AND "
                              "Verein = " +
                              clubId + " ORDER BY Vorname"),
                 (QList<QStringList>{{"Cem"}, {"Dana"}}));
        // 7 athletes, fill's five plus the two new ones with none twice; 3 sheets, importFirst's
        // plus the two new.
        QCOMPARE(fixture.count("sportler"), 7);
        QCOMPARE(fixture.count("starter"), 3);
    }

    void eachQuestionIsAskedOnceAndItsAnswerHolds_data()
    {
        QTest::addColumn<QString>("asking");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("renamedTo");
        QTest::addColumn<QString>("title");
        // renamedTo is the stored club's new name, set by the other program; title is the question
        // that must be counted once.
        QTest::newRow("a similar team of two entries, No")
            << "team" << int(QMessageBox::No) << "RV Nord-Ost"
            << "Ähnlicher Eintrag";
        QTest::newRow("a similar team of two entries, Yes")
            << "team" << int(QMessageBox::Yes) << "RV Nord-Ost"
            << "Ähnlicher Eintrag";
        QTest::newRow("a routine stored under another name, in two entries, No")
            << "routine" << int(QMessageBox::No) << "RV Nord-Ost"
            << "Tarv-Qt Importer";
        QTest::newRow("a similar club, No, renamed as the file names it")
            << "similar" << int(QMessageBox::No) << "RV Nord Oberhausen"
            << "Ähnlicher Eintrag";
    }

    // While the import's first question stands, another program renames the
    // stored club, so that the import reads the stored records again. The
    // question is asked once in the import, though the team or sheet asked
    // about comes again in a later entry, and the answer holds for both;
    // a club the user said is not the file's is not taken as it, though it
    // now bears the file's name.
    void eachQuestionIsAskedOnceAndItsAnswerHolds()
    {
        QFETCH(QString, asking);
        QFETCH(int, answer);
        QFETCH(QString, renamedTo);
        QFETCH(QString, title);
        AskingImport import(asking);
        QVERIFY(import.firstStored);
        const bool ofTeam = asking == "team";
        // The team case adds a second entry with the similar line-up and routine 4003a. The
        // routine case repeats its entry. Either way, the same question could come twice.
        if (ofTeam)
            import.source.fileEntries
                << ImportFixture::entry("Vierer", -1, {"4003a"}, {-1, -2, -3, -5});
        else if (asking == "routine")
            import.source.fileEntries << import.source.fileEntries.first();
        // Id of the team AskingImport's first import stored, if any, for the team case below.
        const QString storedTeam = import.fixture.rows("SELECT ID FROM Teams").value(0).value(0);
        const QString path = import.fixture.db.getFileName();
        bool renamed = false;
        environment.clearBoxes();
        environment.setLook([&](const OrvoMessageBox::Shown&) {
            if (std::exchange(renamed, true))
                return;
            OrvoDB other;
            QVERIFY(other.tryOpen(path, false));
            QVERIFY(other.sql("UPDATE vereine SET Name = ? WHERE Name = 'RV Nord';", {renamedTo}));
        });
        environment.queueAnswer(QMessageBox::StandardButton(answer));
        import.run();
        environment.setLook(nullptr);
        QVERIFY(renamed);
        QCOMPARE(environment.boxTitles().count(title), 1);
        if (asking == "routine") {
            // The one No counts both routine entries as identical, so only the first import's
            // sheet stands.
            QCOMPARE(import.fixture.count("starter"), 1);
            return;
        }
        if (ofTeam) {
            // Yes maps both entries to the stored team, and No leaves both at team id 0. Either
            // way there is one team row.
            QCOMPARE(import.engine.competitors.size(), 2);
            for (const ACCompetitorData& entry : qAsConst(import.engine.competitors))
                QCOMPARE(QString::number(entry.team.id),
                         answer == QMessageBox::Yes ? storedTeam : QString("0"));
            QCOMPARE(import.fixture.count("Teams"), 1);
            return;
        }
        // The file's club is stored new next to the renamed stored one, though both now bear the
        // file's name. engine.clubs.first() is the new row, and all five athletes go to it.
        QCOMPARE(import.fixture.count("vereine"), 2);
        QCOMPARE(import.fixture.rows("SELECT Name FROM vereine WHERE ID = " +
                                     QString::number(import.engine.clubs.first().id)),
                 QList<QStringList>{{"RV Nord Oberhausen"}});
        QCOMPARE(import.fixture.rows("SELECT COUNT(*) FROM sportler WHERE Verein = " +
                                     QString::number(import.engine.clubs.first().id)),
                 QList<QStringList>{{"5"}});
    }

    void aSheetOrTeamAnotherProgramStoresWhileAskedIsTakenOnce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        // New and identical sheets; none where teams are asked about.
        QTest::addColumn<QList<int>>("sheets");
        // sheets gives the new and identical counts. For "later sheet", No counts the asked sheet
        // as identical and the later one is found stored, giving 0 and 2. For "asked sheet", the
        // asked one is found stored meanwhile and the later one is new, giving 1 and 1.
        QTest::newRow("the later sheet, while a routine stored under another name is asked about")
            << "later sheet"
            << "Tarv-Qt Importer" << int(QMessageBox::No) << QList<int>{0, 2};
        QTest::newRow("the sheet asked about, which the user wants stored")
            << "asked sheet"
            << "Tarv-Qt Importer" << int(QMessageBox::Yes) << QList<int>{1, 1};
        QTest::newRow("a team of the same members, while a similar team is asked about")
            << "team"
            << "Ähnlicher Eintrag" << int(QMessageBox::No) << QList<int>();
    }

    // While the import's first question stands, another program stores the
    // file's later sheet, the sheet asked about, or the later team with the
    // same members: the import takes it as one stored before, storing no
    // second one, and the file's sheet goes to that team.
    void aSheetOrTeamAnotherProgramStoresWhileAskedIsTakenOnce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, title);
        QFETCH(int, answer);
        QFETCH(QList<int>, sheets);
        const bool ofTeam = stored == "team";
        ImportFixture fixture;
        MeldeImportEngine engine;
        StubImporter first;
        fill(first);
        // A stored team of a substitute, which a line-up with the substitute
        // riding is similar to.
        ACCompetitorData withSubstitute =
            ImportFixture::entry("Vierer", -1, team, {-1, -2, -3, -4}, {-5});
        withSubstitute.team.email = "team@nord.de";
        // The first import stores either the team with a substitute or the routine sheet "Erster
        // Bogen".
        first.fileEntries << (ofTeam ? withSubstitute
                                     : ImportFixture::entry("Erster Bogen", -1, single, {-1}));
        QVERIFY(engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true));
        StubImporter source;
        fill(source);
        // Athletes -6 to -9 form the later team's own line-up.
        for (int i = 0; i < 4; ++i)
            source.fileAthletes << ImportFixture::athlete(
                QString("Tom Fahrer%1").arg(QChar('a' + i)), -1, 1995 + i);
        // The asked entry is either the team riding substitute -5 or the stored routine under a
        // new name.
        const ACCompetitorData asked =
            ofTeam ? ImportFixture::entry("Vierer", -1, team, {-1, -2, -3, -5})
                   : ImportFixture::entry("SM Team 001x", -1, single, {-1});
        ACCompetitorData later =
            ofTeam ? ImportFixture::entry("SM Team 003", -1, team, {-6, -7, -8, -9})
                   : ImportFixture::entry("SM Team 003", -1, {"1004a"}, {-2});
        // The later team has a mail, so it is kept as a team.
        later.team.email = ofTeam ? "team003@nord.de" : QString();
        source.fileEntries << asked << later;
        // The other program stores it as the import would.
        ACCompetitorData copy = stored == "asked sheet" ? asked : later;
        const QString path = fixture.db.getFileName();
        bool storedMeanwhile = false;
        environment.clearBoxes();
        environment.setLook([&](const OrvoMessageBox::Shown&) {
            if (std::exchange(storedMeanwhile, true))
                return;
            // The import stored the file's club and athletes before it asks.
            const QList<QStringList> ids = fixture.rows("SELECT ID FROM sportler ORDER BY ID");
            QList<int> regulars;
            for (int athlete : qAsConst(copy.team.regulars))
                regulars << ids.value(-athlete - 1).value(0).toInt();
            copy.team.regulars.clear();
            copy.team.addRegulars(regulars);
            copy.clubId = fixture.rows("SELECT ID FROM vereine").value(0).value(0).toInt();
            OrvoDB other;
            QVERIFY(other.tryOpen(path, false));
            // The other connection inserts the team or the sheet before the import reaches it.
            QVERIFY((ofTeam ? copy.team.insert(other) : copy.insert(other)) > 0);
        });
        environment.queueAnswer(QMessageBox::StandardButton(answer));
        const bool imported =
            engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true);
        environment.setLook(nullptr);
        QVERIFY2(imported, qPrintable(engine.errorText));
        QVERIFY(storedMeanwhile);
        QCOMPARE(environment.boxTitles(), QStringList{title});
        // The copy's name names exactly one sheet.
        QCOMPARE(fixture.rows("SELECT COUNT(*) FROM starter WHERE WbName = '" + copy.wbName + "'"),
                 QList<QStringList>{{"1"}});
        if (!ofTeam) {
            // No sheet name appears twice in the file.
            QCOMPARE(fixture.rows("SELECT WbName FROM starter GROUP BY WbName HAVING COUNT(*) > 1"),
                     QList<QStringList>());
            QVERIFY2(engine.report.endsWith(sheetLine(sheets.value(0), sheets.value(1))),
                     qPrintable(engine.report));
            return;
        }
        const QList<QStringList> teams =
            fixture.rows("SELECT ID FROM Teams WHERE Name = 'SM Team 003'");
        QCOMPARE(teams.size(), 1);
        // The later sheet points to the one team row of its name, the one stored meanwhile.
        QCOMPARE(fixture.rows("SELECT teamID FROM starter WHERE WbName = 'SM Team 003'"), teams);
    }

    // The import takes a stored club's new data; meanwhile another program
    // stores two clubs; then the file refuses a new athlete. The report
    // counts what the import stored itself, the change included, not the
    // rows the file gained.
    void theReportOfAStopCountsWhatTheImportStored()
    {
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(importFirst(fixture, engine));
        // The refusal hits the new athlete, after the club's change has been taken.
        QVERIFY(RefusingTrigger::install(fixture.db, "sportler", "INSERT", "gesperrt"));
        StubImporter source;
        fill(source);
        // The changed association raises the question, and two other clubs are inserted while it
        // stands.
        source.fileClubs.first().verband = "WRV";
        source.fileAthletes << ImportFixture::athlete("Tom Neu", -1, 1991);
        source.fileEntries << ImportFixture::entry("Tom", -1, single, {-6});
        const QString path = fixture.db.getFileName();
        environment.clearBoxes();
        environment.setLook([&](const OrvoMessageBox::Shown&) {
            OrvoDB other;
            QVERIFY(other.tryOpen(path, false));
            QVERIFY(ImportFixture::club("RC Fremd").insert(other) > 0);
            QVERIFY(ImportFixture::club("RC Anders").insert(other) > 0);
        });
        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        environment.setLook(nullptr);
        QCOMPARE(environment.boxTitles(), QStringList("Import"));
        // The count names the one club change, not the two clubs the file gained.
        QVERIFY2(engine.errorText.endsWith("gesperrt<br><br>1 Verein wurde übernommen."),
                 qPrintable(engine.errorText));
        // The committed change survives the stop.
        QCOMPARE(fixture.rows("SELECT Verband FROM vereine WHERE Name = 'RV Nord'"),
                 QList<QStringList>{{"WRV"}});
    }

    void storedEntryGetsTheClubOfItsAthletes()
    {
        ImportFixture fixture;
        StubImporter source;
        // The entry names club -2, while its athlete -1 belongs to club -1.
        fill(source, 2);
        source.fileEntries << ImportFixture::entry("Max", -2, single, {-1});
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        // The second club keeps its file id -2, and the engine's entry has clubId 0. The stored
        // sheet carries the first club's id, the club of its athlete.
        QCOMPARE(engine.clubs.at(1).id, -2);
        QCOMPARE(engine.competitors.at(0).clubId, 0);
        const OrvoDBList<ACCompetitorData> sheets = stored(fixture);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.at(0).clubId, engine.clubs.at(0).id);
    }

    void sheetNamesAreKeptOrMadeUp_data()
    {
        QTest::addColumn<bool>("keepNames");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("notice");
        // A name is kept when keepNames is set. With keepNames off, or an empty name, the club
        // name is stored, and a notice names the competition and the old and new names.
        QTest::newRow("kept") << true << "Mein Bogen"
                              << "Mein Bogen"
                              << "";
        QTest::newRow("team without name")
            << true << ""
            << "RV Nord"
            << "Der Name der Mannschaft: <br><b>4er Kunst Elite offen<br>RV Nord</b><br><br>wurde "
               "automatisch angepaßt:<br>von: <b></b><br>nach: <b>RV Nord</b>";
        QTest::newRow("renamed")
            << false << "Mein Bogen"
            << "RV Nord"
            << "Der Name der Mannschaft: <br><b>4er Kunst Elite offen<br>RV Nord</b><br><br>wurde "
               "automatisch angepaßt:<br>von: <b>Mein Bogen</b><br>nach: <b>RV Nord</b>";
    }

    void sheetNamesAreKeptOrMadeUp()
    {
        QFETCH(bool, keepNames);
        QFETCH(QString, fileName);
        ImportFixture fixture;
        StubImporter source;
        fill(source);
        source.fileEntries << teamEntry(fileName);
        MeldeImportEngine engine;
        QVERIFY(
            engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, keepNames, false, true));
        const OrvoDBList<ACCompetitorData> sheets = stored(fixture);
        QCOMPARE(sheets.size(), 1);
        QTEST(sheets.at(0).wbName, "storedName");
        QTEST(environment.boxText("Tarv-Qt Importer"), "notice");
    }

    void reportIsShownUnlessBatchOrQuiet_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QStringList>("boxes");
        const QString logo = QStringLiteral("Logo von RV Nord nicht übernommen");
        // Batch mode or a quiet source hides the report; lines left out bring a box back either
        // way.
        QTest::newRow("shown") << false << false << QString() << QStringList("Tarv - Qt");
        QTest::newRow("batch") << true << false << QString() << QStringList();
        QTest::newRow("quiet source") << false << true << QString() << QStringList();
        QTest::newRow("shown, logo left out") << false << false << logo << QStringList("Tarv - Qt");
        QTest::newRow("batch, logo left out") << true << false << logo << QStringList("Tarv - Qt");
        QTest::newRow("quiet, logo left out") << false << true << logo << QStringList("Tarv - Qt");
    }

    // What the file left out reaches the user also where the report does not.
    void reportIsShownUnlessBatchOrQuiet()
    {
        QFETCH(bool, batch);
        QFETCH(bool, quiet);
        QFETCH(QString, leftOut);
        ImportFixture fixture;
        LeavingOutImporter source;
        fill(source);
        source.quiet = quiet;
        // An empty leftOut leaves the reader's own list untouched.
        if (!leftOut.isEmpty())
            source.linesLeftOut << leftOut;
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1});
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, batch));
        QTEST(environment.boxTitles(), "boxes");
        // The left-out line appears in one of the boxes' texts.
        if (!leftOut.isEmpty())
            QVERIFY(environment.boxTexts().join(QString()).contains(leftOut));
        QCOMPARE(fixture.count("starter"), 1);
    }

    void linesLeftOutStandApartInTheReport_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("shown");
        // shown is the tail of the last box's reading. The first two lines follow the counts and
        // the rest are only counted, so 62 lines give "… und 60 weitere".
        const QString counts = "0 identische Wertungsbögen ignoriert\n\n";
        const QString two = "Logo 1 von RV Nord fehlt.\n\nLogo 2 von RV Nord fehlt.";
        QTest::newRow("two, in the report") << 2 << false << counts + two;
        QTest::newRow("three, in the report")
            << 3 << false << counts + two + "\n\n… und 1 weitere; die Details nennen alle.";
        QTest::newRow("62, in the report")
            << 62 << false << counts + two + "\n\n… und 60 weitere; die Details nennen alle.";
        QTest::newRow("62, in a batch")
            << 62 << true
            << "Aus der Datei „stub“ wurde nicht alles übernommen:\n\n" + two +
                   "\n\n… und 60 weitere; die Details nennen alle.";
    }

    // A line naming what the file left out may wrap: each stands apart from
    // the next one and from the counts above it. Beyond a few they are
    // counted, so that the box stays small, and the details name them all.
    void linesLeftOutStandApartInTheReport()
    {
        QFETCH(int, lines);
        QFETCH(bool, batch);
        QFETCH(QString, shown);
        ImportFixture fixture;
        LeavingOutImporter source;
        fill(source);
        QStringList details;
        for (int line = 1; line <= lines; ++line) {
            // The markup in each line is expected to be gone from the box's reading and its
            // details.
            source.linesLeftOut << QString("Logo %1 von <b>RV Nord</b> fehlt.").arg(line);
            details << QString("Logo %1 von RV Nord fehlt.").arg(line);
        }
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1});
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, batch));
        const OrvoMessageBox::Shown box = environment.boxes().last();
        QVERIFY2(box.reading().endsWith(shown), qPrintable(box.reading()));
        // In batch mode the box holds the left-out lines alone.
        QVERIFY(!batch || box.reading() == shown);
        // Details appear only beyond two lines, and then name every line, separated by blank
        // lines.
        QCOMPARE(box.detailedText, lines > 2 ? details.join("\n\n") : QString());
    }

    void startNumberIsAskedFor_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("sheetLine");
        // Entering 250 stores the unnumbered sheet. 0 cancels, and that sheet is then counted as
        // identical: 1 new, 1 identical.
        QTest::newRow("entered") << 250 << sheetLine(1, 0);
        QTest::newRow("cancelled") << 0 << sheetLine(0, 1);
    }

    void startNumberIsAskedFor()
    {
        QFETCH(int, answer);
        ImportFixture fixture;
        StubImporter source;
        fill(source);
        ACCompetitorData numbered = ImportFixture::entry("Nummer", -1, {"1004a"}, {-2});
        // This entry already has a number, so only the first entry is asked about.
        numbered.startNumber = 123;
        source.fileEntries << ImportFixture::entry("Max", -1, single, {-1}) << numbered;
        // queueChoice answers the number box.
        environment.queueChoice(answer);
        MeldeImportEngine engine;
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, true, true));
        QCOMPARE(environment.boxTitles(), QStringList("Tolme-Qt"));
        QCOMPARE(environment.boxes().at(0).reading(),
                 QString("Bitte geben Sie die Startnummer ein:\n\nMax   1er Kunst Elite Männer   "
                         "3,00"));
        QVERIFY(engine.report.endsWith(sheetLine(answer ? 2 : 1, answer ? 0 : 1)));
    }

    // The file's entries would be read up to the first of a club beyond the
    // limit, and that one would end the import for an unknown club.
    void fileOfTooManyClubsEndsAtItsClubsAndSaysWhy()
    {
        ImportFixture fixture;
        const TestFolder folder;
        // One club more than maxClubs; the expected message gives the limit as 1000.
        XmlImport source(folder.write("clubs.xml", entriesOfClubs(AddressImport::maxClubs + 1)));
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        QCOMPARE(engine.errorText, QString("<b>Der Import der Datei „clubs.xml“ wurde "
                                           "abgebrochen.</b><br><br>Zuordnung des Vereins "
                                           "fehlgeschlagen.<br>Grund: Die Datei bringt mehr als "
                                           "1000 Vereine mit.<br><br>Es wurde nichts übernommen."));
        // The reader stopped at the clubs and read no entry.
        QVERIFY(source.competitors.isEmpty());
        QCOMPARE(fixture.count("vereine"), 0);
        QCOMPARE(fixture.count("starter"), 0);
    }

    void sourceWithoutEntriesFailsAndKeepsTheAddresses()
    {
        ImportFixture fixture;
        StubImporter source;
        fill(source);
        // addressOnly yields clubs and athletes but no entries. The source's message appears after
        // the engine's own text.
        source.addressOnly = true;
        source.message = "leer";
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, false));
        QCOMPARE(engine.errorText,
                 QString("<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>keinen "
                         "'Starter' gefunden.<br><br>leer<br><br>1 Verein und 5 Sportler wurden "
                         "übernommen."));
        QCOMPARE(fixture.count("vereine"), 1);
        // Although this is not a batch run, no box is shown; the failure is left in errorText.
        QVERIFY(environment.boxTitles().isEmpty());
    }

    // A file cut short read as a whole one, and one cut inside an entry
    // ended in a box that said only what the entry lacked.
    void fileCutShortSaysWhatIsMissing_data()
    {
        QTest::addColumn<QByteArray>("cutAfter");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QString>("said");
        QTest::newRow("between two entries")
            << QByteArray("</Starter>") << 2 << true
            << "<b>Die Datei ist unvollständig.</b> Sie kündigt 5 Wertungsbögen an, gelesen "
               "wurden nur 2. Es fehlen 3. Bitte lassen Sie sich die Meldung noch einmal "
               "schicken.";
        QTest::newRow("inside an entry")
            << QByteArray("<Uebung>") << 3 << false
            << "<b>Der Import der Datei „cut.xml“ wurde abgebrochen.</b><br><br>Der 3. "
               "Wertungsbogen der Datei (<b>Cem Drei</b>):<br>keine laufende Nummer<br><br><b>Die "
               "Datei ist unvollständig.</b> Sie kündigt 5 Wertungsbögen an, gelesen wurden nur "
               "3. Es fehlen 2. Bitte lassen Sie sich die Meldung noch einmal schicken.<br><br>Es "
               "wurde nichts übernommen.";
    }

    void fileCutShortSaysWhatIsMissing()
    {
        QFETCH(QByteArray, cutAfter);
        QFETCH(int, occurrence);
        QFETCH(bool, imported);
        QFETCH(QString, said);
        const QByteArray whole = riderEntries(fiveRiders);
        int cut = -1;
        // Each indexOf starts after the last match, finding the occurrence-th one. The second
        // "</Starter>" leaves two whole entries; the third "<Uebung>" cuts inside the third entry,
        // before its LaufendeNummer.
        for (int i = 0; i < occurrence; ++i)
            cut = whole.indexOf(cutAfter, cut + 1);
        QVERIFY(cut > 0);
        ImportFixture fixture;
        const TestFolder folder;
        XmlImport source(folder.write("cut.xml", whole.left(cut + cutAfter.size())));
        MeldeImportEngine engine;
        QCOMPARE(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true),
                 imported);
        if (imported) {
            // The batch shows no report, but what the file lacks is said.
            QCOMPARE(environment.boxTitles(), QStringList({"XmlImport", "Tarv - Qt"}));
            // The last box carries the reader's left-out line, and engine.leftOut holds the
            // sentence counting the missing sheets.
            QVERIFY(environment.boxTexts().last().contains(source.leftOut.value(0)));
            QVERIFY2(engine.leftOut.contains(said), qPrintable(engine.leftOut.join('\n')));
            QCOMPARE(fixture.count("starter"), 2);
        } else {
            // Only the reader's box shows, and nothing is stored, not even the clubs.
            QCOMPARE(environment.boxTitles(), QStringList("XmlImport"));
            QCOMPARE(engine.errorText, said);
            QCOMPARE(fixture.count("vereine"), 0);
        }
    }

    // The refusal said only that the import was stopped, though the club
    // and the athlete stayed stored.
    void fileWithoutRulesetSaysWhatItLeftStored()
    {
        ImportFixture fixture;
        const TestFolder folder;
        // An empty version leaves out the Software element.
        XmlImport source(folder.write("alt.xml", riderEntries({"Anna Eins"}, QByteArray())));
        MeldeImportEngine engine;
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        // One box, holding the refusal, whose text ends with what stays stored.
        QCOMPARE(environment.boxTitles(), QStringList("Tarv-Qt Importer"));
        QCOMPARE(engine.errorText,
                 QString("<b>Der Import der Datei „alt.xml“ wurde abgebrochen.</b><br><br>Die "
                         "Meldung beruht auf dem veralteten Reglement oder nennt keines; ihre "
                         "Wertungsbögen können nicht übernommen werden.<br><br>1 Verein und 1 "
                         "Sportler wurden übernommen."));
        QCOMPARE(fixture.count("vereine"), 1);
        QCOMPARE(fixture.count("sportler"), 1);
    }

    void theWritesLetTheWindowRepaintBetweenSlices_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("clubs") << "vereine";
        QTest::newRow("athletes") << "sportler";
        QTest::newRow("teams") << "Teams";
        QTest::newRow("sheets") << "starter";
    }

    // Each write of the table takes as long as a slice may: right after the
    // first, while the import goes on, the window's events run, with what
    // went before committed, so that another program may write. What is
    // asked for then through the busy state waits for the import's end.
    void theWritesLetTheWindowRepaintBetweenSlices()
    {
        QFETCH(QString, table);
        ImportFixture fixture;
        MeldeImportEngine engine;
        StubImporter source;
        // Two records in each table, so there is a write after the first one.
        twoOfEach(source);
        sliceAtEachWrite(fixture, table);
        bool importing = true;
        int seen = 0;
        bool free = false;
        int idleRuns = 0;
        bool idleAfterTheImport = false;
        QTimer probe;
        // Runs at each turn of the event loop the import allows. The first time it finds a row, it
        // checks that the file is writable and asks BusyState for an idle callback. seen then
        // stays non-zero, so the probe acts only once.
        connect(&probe, &QTimer::timeout, this, [&] {
            if (seen > 0 || (seen = fixture.count(table)) == 0)
                return;
            free = ReadingConnection::writableAtOnce(fixture.db.getFileName());
            BusyState::whenIdle(this, [&] {
                ++idleRuns;
                idleAfterTheImport = !importing;
            });
        });
        // An interval of 0 fires at every turn.
        probe.start(0);
        const int turns = ImportSlices::turnsRun();
        QVERIFY(engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        importing = false;
        probe.stop();
        QVERIFY2(engine.errorText.isEmpty(), qPrintable(engine.errorText));
        // The probe saw one row, so it ran between the table's first write and its second.
        QCOMPARE(seen, 1);
        QVERIFY(free);
        QCOMPARE(fixture.count(table), 2);
        // The event loop did turn during the import.
        QVERIFY(ImportSlices::turnsRun() > turns);
        // The idle callback did not run during the import; it runs once afterwards.
        QCOMPARE(idleRuns, 0);
        QTRY_COMPARE_WITH_TIMEOUT(idleRuns, 1, eventTimeoutMs);
        QVERIFY(idleAfterTheImport);
    }

    // The same file again: its clubs and teams are counted as written, its
    // athletes and sheets are found stored and not written. Each record
    // takes a slice (each turn moves the clock on by one): the window
    // repaints after each of the eight, also after those found stored, and
    // as the reader makes the two athletes and two entries.
    void recordsFoundStoredLetTheWindowRepaintToo()
    {
        ImportFixture fixture;
        MeldeImportEngine engine;
        StubImporter first;
        twoOfEach(first);
        QVERIFY(engine.ImportMeldung(&first, fixture.db, &fixture.ruleset, true, false, true));
        StubImporter again;
        twoOfEach(again);
        QTimer slice;
        // Moving the clock on at every turn makes each record use up its slice.
        connect(&slice, &QTimer::timeout, this, [] { OrvoClock::advance(ImportSlices::sliceMs); });
        slice.start(0);
        // Moving the clock once before the import means the first record also finds its slice
        // already used up.
        OrvoClock::advance(ImportSlices::sliceMs);
        const int turns = ImportSlices::turnsRun();
        QVERIFY(engine.ImportMeldung(&again, fixture.db, &fixture.ruleset, true, false, true));
        slice.stop();
        QVERIFY2(engine.report.endsWith(sheetLine(0, 2)), qPrintable(engine.report));
        // 12 turns: the eight records plus four while the reader makes the two athletes and two
        // entries.
        QCOMPARE(ImportSlices::turnsRun() - turns, 4 + 8);
    }

    void cancellingTheWritesStopsTheImportSayingWhatIsStored_data()
    {
        QTest::addColumn<bool>("signalled");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Abbrechen in the box")
            << false << "Sie haben das Speichern der Meldung abgebrochen.";
        QTest::newRow("a termination signal")
            << true << "Das Programm wird beendet: Das Speichern der Meldung wurde abgebrochen.";
    }

    // "Abbrechen" in the box of the writes, or a termination signal, stops
    // the import after the first club, which is stored, and the user (or
    // the log) learns so. The same file imported again takes the rest.
    void cancellingTheWritesStopsTheImportSayingWhatIsStored()
    {
        QFETCH(bool, signalled);
        QFETCH(QString, reason);
        ImportFixture fixture;
        MeldeImportEngine engine;
        StubImporter source;
        twoOfEach(source);
        sliceAtEachWrite(fixture, "vereine");
        bool cancelled = false;
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QTimer user;
        // The termination case asks for the program end at the first turn. Otherwise the progress
        // dialog's Abbrechen button is clicked once; cancelled stops any repeat.
        connect(&user, &QTimer::timeout, this, [&cancelled, signalled] {
            if (signalled && !cancelled) {
                ProgramEnd::ask();
                cancelled = true;
            }
            const auto widgets = QApplication::topLevelWidgets();
            for (QWidget* widget : widgets) {
                auto* box = qobject_cast<QProgressDialog*>(widget);
                const auto buttons =
                    box ? box->findChildren<QAbstractButton*>() : QList<QAbstractButton*>();
                for (QAbstractButton* button : buttons) {
                    if (!cancelled && button->text() == "Abbrechen")
                        button->click(), cancelled = true;
                }
            }
        });
        user.start(0);
        // The box shows half a second after the OK that began the import.
        const BusyState::Span fromTheOk;
        OrvoClock::advance(BusyState::boxDelayMs);
        QVERIFY(!engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true));
        user.stop();
        QVERIFY(cancelled);
        QCOMPARE(engine.errorText,
                 QString("<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>" + reason +
                         "<br><br>1 Verein wurde übernommen."));
        QCOMPARE(fixture.count("vereine"), 1);
        QVERIFY(!fixture.db.inTransaction());
        // Withdrawn before the second import; the guard would withdraw only at the end.
        ProgramEnd::withdraw();
        StubImporter again;
        twoOfEach(again);
        QVERIFY(engine.ImportMeldung(&again, fixture.db, &fixture.ruleset, true, false, true));
        // The second run takes the rest: 2 clubs, 2 athletes and 2 sheets.
        QCOMPARE((QList<int>{fixture.count("vereine"), fixture.count("sportler"),
                             fixture.count("starter")}),
                 (QList<int>{2, 2, 2}));
    }

    void readLockAcrossACommit_data()
    {
        QTest::addColumn<QString>("lockedAtKind");
        QTest::addColumn<int>("lockedAt");
        QTest::addColumn<bool>("lockEnds");
        // The athletes, teams and sheets the import stored, each signalled.
        QTest::addColumn<QList<int>>("tried");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("takenOver");
        // tried counts the writes signalled, and rows is what the reopened file holds. The numbers
        // fit batches of 250 writes: the club and 249 athletes, then the other 51; sheets 1 to
        // 250, then the rest. A lock at the 100th sheet fails the first sheet commit, so no sheet
        // is kept; a lock at the 301st keeps the first 250.
        QTest::newRow("across a batch's commit of sheets, ending while the import waits")
            << "sheet" << 100 << true << QList<int>{300, 1, 301} << QList<int>{1, 300, 1, 301}
            << QString();
        QTest::newRow("across a batch's commit of sheets, outlasting the wait")
            << "sheet" << 100 << false << QList<int>{300, 1, 250} << QList<int>{1, 300, 1, 0}
            << "1 Verein, 300 Sportler und 1 Team wurden übernommen.";
        QTest::newRow("across the last commit of sheets, outlasting the wait")
            << "sheet" << 301 << false << QList<int>{300, 1, 301} << QList<int>{1, 300, 1, 250}
            << "1 Verein, 300 Sportler, 1 Team und 250 Wertungsbögen wurden übernommen.";
        QTest::newRow("across a batch's commit of addresses, outlasting the wait")
            << "athlete" << 100 << false << QList<int>{249, 0, 0} << QList<int>{0, 0, 0, 0}
            << "Es wurde nichts übernommen.";
        QTest::newRow("across the last commit of addresses, outlasting the wait")
            << "athlete" << 300 << false << QList<int>{300, 0, 0} << QList<int>{1, 249, 0, 0}
            << "1 Verein und 249 Sportler wurden übernommen.";
        QTest::newRow("across the commit of teams, outlasting the wait")
            << "team" << 1 << false << QList<int>{300, 1, 0} << QList<int>{1, 300, 0, 0}
            << "1 Verein und 300 Sportler wurden übernommen.";
    }

    // Another program starts reading the file while the import stores its
    // addresses, teams or sheets. The import waits for its lock; a lock that
    // outlasts the wait stops the import at that commit, trying no later
    // record, and it names what the file holds. Closed and opened again, the
    // file holds what the import said it stored, and the connection was left
    // in no transaction.
    void readLockAcrossACommit()
    {
        QFETCH(QString, lockedAtKind);
        QFETCH(int, lockedAt);
        QFETCH(bool, lockEnds);
        QFETCH(QList<int>, tried);
        QFETCH(QList<int>, rows);
        QFETCH(QString, takenOver);
        ImportFixture fixture;
        StubImporter source;
        source.fileClubs << ImportFixture::club("RV Nord", "BDR");
        const int sheets = 300;
        for (int i = 0; i < sheets; ++i) {
            // Letters from i % 26, then i / 26: i = 27 gives "bb".
            const QString letters = QString(QChar('a' + i % 26)) + QChar('a' + i / 26);
            source.fileAthletes << ImportFixture::athlete("Max Fahrer" + letters, -1, 1990);
            // Sheets "Bogen 0" to "Bogen 299" for athletes -1 to -300; the team entry then makes
            // 301.
            source.fileEntries << ImportFixture::entry(QString("Bogen %1").arg(i), -1, single,
                                                       {-(i + 1)});
        }
        ACCompetitorData fourOfThem = teamEntry("Vierer");
        fourOfThem.team.email = "team@nord.de";
        source.fileEntries << fourOfThem;
        std::unique_ptr<ReadingConnection> reader;
        QHash<QString, int> stored;
        const auto note = [&](const QString& kind) {
            // Counts each kind's writes; the reader opens only at the lockedAt-th write of
            // lockedAtKind.
            if (++stored[kind] != lockedAt || kind != lockedAtKind)
                return;
            // The reader holds for eventTimeoutMs when it is to end, and for 1 otherwise.
            reader = std::make_unique<ReadingConnection>(fixture.db.getFileName(),
                                                         lockEnds ? eventTimeoutMs : 1);
            if (lockEnds)
                reader->endOnceWaitedFor();
        };
        connect(&fixture.db, &MeldeListeDB::signalSportlerChanged, this, [&] { note("athlete"); });
        connect(&fixture.db, &MeldeListeDB::signalTeamChanged, this, [&] { note("team"); });
        connect(&fixture.db, &MeldeListeDB::signalStarterChanged, this, [&] { note("sheet"); });
        MeldeImportEngine engine;
        // Slicing is turned off so that commits fall at batch boundaries rather than at clock
        // slices; the guard turns it back on.
        ImportSlices::setSliced(false);
        const auto sliced = qScopeGuard([] { ImportSlices::setSliced(true); });
        const quint64 waitsBefore = OrvoDB::lockWaitsRun();
        const bool imported =
            engine.ImportMeldung(&source, fixture.db, &fixture.ruleset, true, false, true);
        QVERIFY(reader && reader->isReading());
        reader.reset();
        QVERIFY(!fixture.db.inTransaction());
        QCOMPARE(imported, lockEnds);
        // The writes signalled per kind match the data row, so no record was tried after the
        // failed commit.
        QCOMPARE((QList<int>{stored.value("athlete"), stored.value("team"), stored.value("sheet")}),
                 tried);
        if (lockEnds) {
            QVERIFY2(engine.report.endsWith(sheetLine(sheets + 1, 0)), qPrintable(engine.report));
        } else {
            // A wait of a millisecond is met once by each statement that finds
            // the file held: the failed commit, and no record tried after it.
            QCOMPARE(OrvoDB::lockWaitsRun() - waitsBefore, quint64(1));
            QVERIFY2(engine.errorText.startsWith(
                         "<b>Der Import der Datei „stub“ wurde abgebrochen.</b><br><br>Die zuletzt "
                         "gelesenen Einträge konnten nicht in die Datenbank geschrieben werden; "
                         "sie sind nicht gespeichert:<br>Ein anderes Programm benutzt die Datei"),
                     qPrintable(engine.errorText));
            QVERIFY2(engine.errorText.endsWith("<br><br>" + takenOver),
                     qPrintable(engine.errorText));
        }
        const QString path = fixture.db.getFileName();
        fixture.db.close();
        MeldeListeDB reopened;
        QVERIFY(reopened.open(path));
        QCOMPARE((QList<int>{reopened.getCount("vereine"), reopened.getCount("sportler"),
                             reopened.getCount("Teams"), reopened.getCount("starter")}),
                 rows);
    }
};

QTEST_MAIN(TestMeldeImportEngine)
#include "tst_MeldeImportEngine.moc"
