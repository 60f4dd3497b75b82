/*
 * Tests CahkImport on workbooks in .xls and .xlsx form. It covers files that are no such workbook
 * and the message each gives, the older and 2020B layouts, the competition head, routines, names
 * and birthdays, the limits on clubs and names, and the import through MeldeImportEngine into an
 * ImportTarget database. Fixed workbooks come from WORKBOOK_DIR. Others are built with
 * XlsStreamWriter and read back through a shell helper that only prints the file, installed with
 * XlsReader::setHelper. init restores the real helper and clears the recorded boxes before every
 * test, so a swapped helper or a box does not carry into the next test.
 */
#include "exchange/GuardedXmlReader.h"
#include "exchange/MeldeImportEngine.h"
#include "federation/CahkImport.h"
#include "federation/XlsReader.h"
#include "registration/MeldeListeDB.h"
#include "storage/BusyState.h"
#include "storage/ReglementDB.h"
#include "support/ClubLimitRows.h"
#include "support/HostileMarkup.h"
#include "support/NameLimitRows.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "support/XlsStreamWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Relative names are taken from WORKBOOK_DIR. An absolute path, as in the crashing .xls row,
// passes through unchanged.
QString workbook(const QString& name)
{
    return QFileInfo(name).isAbsolute() ? name : QStringLiteral(WORKBOOK_DIR "/") + name;
}

// Returns the first athlete with that family name, or nullptr. The pointer points into
// source.athletes and stays valid only while that list is unchanged.
const Athlete* athleteNamed(const CahkImport& source, const QString& familyName)
{
    for (const Athlete& athlete : source.athletes) {
        if (athlete.getFamilyname() == familyName)
            return &athlete;
    }
    return nullptr;
}

// The first count slots in order, including unset ones, which the tests expect as empty strings.
QStringList routine(const ACCompetitorData& entry, int count)
{
    QStringList figures;
    for (int slot = 0; slot < count; ++slot)
        figures << entry.figure(slot);
    return figures;
}

// The rows of an entry sheet of the older form: the club in F4, an athlete's
// name in C3 and a routine of all its numbered rows from row 13.
QList<QStringList> entrySheet(const QString& club, const QString& athlete = "CHAN Tai Man")
{
    // Cell lists start at column A. Row 1 holds 2019 in A, row 3 holds the athlete in C after two
    // empty cells, and row 4 holds the club in F after five empty cells.
    QList<QStringList> rows{{"2019"}, {}, {"", "", athlete}, {"", "", "", "", "", club}};
    // Padding to twelve rows makes the numbered rows 1 to 30 start in row 13, column A.
    while (rows.size() < 12)
        rows << QStringList();
    for (int number = 1; number <= 30; ++number)
        rows << QStringList(QString::number(number));
    return rows;
}

// An ".xls" workbook of the sheets and a figure sheet, in the folder, handed
// over by a helper of the test's own in place of tarv-xlsread.
QString entryWorkbook(const TestFolder& folder, XlsStreamWriter& workbook)
{
    // The figure sheet is added last, after every entry sheet, with Seq. in A1.
    workbook.addSheet("figure", {{"Seq."}});
    // The helper only prints the file it is given, so the .xls file is itself the stream the
    // reader expects.
    const QString helper = folder.write("helper", "#!/bin/sh\nexec cat \"$1\"\n");
    QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner);
    // The helper stays set for later tests until init restores the real one.
    XlsReader::setHelper(helper);
    return folder.write("entries.xls", workbook.stream());
}

void addSuffixes()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xls") << ".xls";
    QTest::newRow("xlsx") << ".xlsx";
}

} // namespace

// A registration database of its own, with the settings bound to it, and a
// small ruleset of the forms' year.
class ImportTarget
{
public:
    // The ruleset is copied from cahk_reglement.sql and the database is created in the temporary
    // folder before the settings are bound to it.
    ImportTarget() : rulesetFile("cahk_reglement.sql")
    {
        ruleset.open(rulesetFile.path(), true);
        db.open(folder.filePath("meldeliste.ldb"));
        environment.bindSettings(&db);
    }

    bool import(CahkImport& source)
    {
        MeldeImportEngine engine;
        const bool imported = engine.ImportMeldung(&source, db, &ruleset, false, false, true);
        errorText = engine.errorText;
        return imported;
    }

    int count(const QString& table) { return db.getCount(table); }

    // Declared first, the folder is destroyed last, after the database kept in it.
    QTemporaryDir folder;
    RulesetFile rulesetFile;
    ReglementDB ruleset;
    MeldeListeDB db;
    QString errorText;
    // Ends before the database closes, so no setting points at a closed one.
    TestEnvironment environment;
};

class TestCahkImport : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;

private slots:
    void init()
    {
        environment.clearBoxes();
        // Restores the helper named by XLSREAD_PROGRAM, which some tests replace.
        XlsReader::setHelper(QStringLiteral(XLSREAD_PROGRAM));
    }

    void notCahk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        const QString format = "falsches Dateiformat - das ist keine CAHK Datei.";
        const QString noFigure = "'Figure' sheet nicht gefunden - das ist keine CAHK Datei.";
        // Files that are neither kind of workbook add this same reason to the format message.
        const QString neither = format + "<br>Grund: Die Datei ist weder eine XLSX- noch eine "
                                         "lesbare XLS-Arbeitsmappe.";
        // A missing file gives the format message without any reason.
        QTest::newRow("missing") << "missing.xls" << format;
        QTest::newRow("random bytes") << "random.bin" << neither;
        QTest::newRow("text file") << "text.xlsx" << neither;
        QTest::newRow("truncated zip") << "truncated.xlsx" << neither;
        // A workbook whose shared strings part is missing is reported as missing a part.
        QTest::newRow("shared strings missing")
            << "no-shared-strings.xlsx" << format + "<br>Grund: Der Arbeitsmappe fehlt ein Teil.";
        // A part that unpacks above the cap gets a message of its own instead of the format
        // message, naming the part, its size and the cap.
        QTest::newRow("entry above the cap")
            << "huge-entry.xlsx"
            << "Die Arbeitsmappe ist zu groß, um gelesen zu werden.<br>Grund: Ein Teil der "
               "Arbeitsmappe (xl/worksheets/sheet2.xml) ist entpackt 5.2 MB groß. Ein Teil darf "
               "entpackt höchstens 4.2 MB groß sein.";
        QTest::newRow("directory of 65535 entries")
            << "many-entries.xlsx"
            << format + "<br>Grund: Das Zip-Verzeichnis der Datei ist größer, als eine "
                        "Arbeitsmappe es braucht.";
        QTest::newRow("row out of range")
            << "row-int-min.xlsx"
            << format + "<br>Grund: Eine Zeilen- oder Zellangabe liegt außerhalb des "
                        "Tabellenblatts.";
        // A crash of the helper on the file is given as the reason.
        QTest::newRow("xls that crashes FreeXL")
            << QStringLiteral(TEST_DATA_DIR "/xls-reader-heap-overread.xls")
            << format + "<br>Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der Datei "
                        "abgestürzt.";
        QTest::newRow("no figure sheet, xls") << "cahk-no-figure.xls" << noFigure;
        QTest::newRow("no figure sheet, xlsx") << "cahk-no-figure.xlsx" << noFigure;
        QTest::newRow("Figures") << "cahk-figures.xlsx" << noFigure;
    }

    void notCahk()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        CahkImport source(workbook(file));
        QVERIFY(!source.import());
        QCOMPARE(source.message, message);
        QVERIFY(source.clubs.isEmpty() && source.athletes.isEmpty());
        QVERIFY(source.competitors.isEmpty());
        // After a failed import nothing is left to read. The competition, the ruleset version (0)
        // and an athlete of row 2 all fail as well.
        Competition competition;
        QVERIFY(!source.ImportWettbewerb(competition));
        QCOMPARE(source.getReglementVersion(), 0);
        Athlete athlete;
        QVERIFY(!source.decodeSportler(athlete, 2));
    }

    // Without the helper for ".xls" workbooks the file is not judged.
    void missingHelperIsToldInsteadOfTheFormat()
    {
        const QTemporaryDir folder;
        // A helper path in an empty temporary folder stands for a missing helper, and the message
        // names it before any format judgement.
        XlsReader::setHelper(folder.filePath("tarv-xlsread"));
        CahkImport source(workbook("cahk-no-figure.xls"));
        QVERIFY(!source.import());
        QCOMPARE(source.message, QString("Das Hilfsprogramm tarv-xlsread zum Lesen von "
                                         "XLS-Dateien fehlt."));
    }

    void notCahkThroughEngines()
    {
        ImportTarget target;
        CahkImport source(workbook("truncated.xlsx"));
        QVERIFY(!target.import(source));
        // The source's message reaches the engine's error text, and no club, athlete or sheet is
        // stored.
        QVERIFY(target.errorText.contains("falsches Dateiformat - das ist keine CAHK Datei."));
        QCOMPARE(target.count("vereine"), 0);
        QCOMPARE(target.count("sportler"), 0);
        QCOMPARE(target.count("starter"), 0);
    }

    // Each entry sheet brings its club, compared with every one before it:
    // a club named by digits was normalised again at each comparison, and
    // nothing bounded the clubs.
    void clubsAreBoundedAndEachNormalisedOnce_data() { ClubLimitRows::add(); }

    void clubsAreBoundedAndEachNormalisedOnce()
    {
        QFETCH(int, clubs);
        QFETCH(QString, message);
        // Entry sheets of the older form, the club in F4, handed over by a
        // helper of the test's own.
        XlsStreamWriter workbook;
        // One sheet per club, each club a number from 100000 upward in F4, so no two clubs share a
        // name.
        for (int club = 0; club < clubs; ++club)
            workbook.addSheet(
                "E" + QString::number(club),
                {{"2019"}, {}, {}, {"", "", "", "", "", QString::number(100000 + club)}});
        const TestFolder folder;
        CahkImport source(entryWorkbook(folder, workbook));
        // The counter is read just before reading, so only this import's normalisations count.
        const int before = Club::normalizationsRun();
        // importClubs succeeds exactly when the data row expects no message.
        QCOMPARE(source.importClubs(), message.isEmpty());
        // At most three normalisations per club, however many clubs came before it.
        QVERIFY(Club::normalizationsRun() - before <= 3 * clubs);
        // Every row expects the list filled to AddressImport::maxClubs.
        QCOMPARE(source.clubs.size(), AddressImport::maxClubs);
        QCOMPARE(source.message, message);
        // The whole import ends at the clubs, and says why.
        if (!message.isEmpty()) {
            // When the clubs fail, import fails too and keeps the same message.
            QVERIFY(!source.import());
            QCOMPARE(source.message, message);
        }
        QVERIFY(environment.boxes().isEmpty());
    }

    // Every entry sheet made a new club of its club cell, normalised again
    // to be compared with the list, in each of the three reads.
    void sheetsOfOneClubNormaliseItOnce_data()
    {
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("names");
        QTest::newRow("one sheet") << 1 << 1;
        QTest::newRow("fifty sheets of one club") << 50 << 1;
        QTest::newRow("fifty sheets of two clubs") << 50 << 2;
    }

    void sheetsOfOneClubNormaliseItOnce()
    {
        QFETCH(int, sheets);
        QFETCH(int, names);
        XlsStreamWriter workbook;
        // Sheet names run E0, E1 and so on, and the club letter cycles through the first names
        // letters. With two names, for example, sheet 3 gets Club B.
        for (int sheet = 0; sheet < sheets; ++sheet)
            workbook.addSheet("E" + QString::number(sheet),
                              entrySheet("Club " + QString(QChar('A' + sheet % names))));
        const TestFolder folder;
        CahkImport source(entryWorkbook(folder, workbook));
        const int before = Club::normalizationsRun();
        QVERIFY2(source.import(), qPrintable(source.message));
        // The bound is three per distinct club, not per sheet, so 50 sheets of one club allow 3.
        QVERIFY(Club::normalizationsRun() - before <= 3 * names);
        QCOMPARE(source.clubs.size(), names);
        QCOMPARE(source.competitors.size(), sheets);
        // With two names, sheet 49 has 49 % 2 = 1 and so Club B, which must be the last club
        // listed.
        QCOMPARE(source.competitors.last().clubID(), source.clubs.last().id);
    }

    // A name of millions of characters was compared with every listed one.
    void namesAreBoundedWhereTheyAreRead_data() { NameLimitRows::add(); }

    void namesAreBoundedWhereTheyAreRead()
    {
        QFETCH(QString, club);
        QFETCH(QString, athlete);
        QFETCH(QString, message);
        XlsStreamWriter workbook;
        // The athlete cell holds the family name under test followed by a first name.
        workbook.addSheet("E1", entrySheet(club, athlete + " Max"));
        const TestFolder folder;
        CahkImport source(entryWorkbook(folder, workbook));
        QCOMPARE(source.import(), message.isEmpty());
        QCOMPARE(source.message, message);
        if (message.isEmpty()) {
            // The club is stored with its whitespace simplified, and the athlete is found by the
            // family name of the row.
            QCOMPARE(source.clubs.at(0).name(), club.simplified());
            QVERIFY(athleteNamed(source, athlete));
        }
        QVERIFY(environment.boxes().isEmpty());
    }

    void version_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("newLayout");
        QTest::addColumn<int>("year");
        QTest::newRow("2020B") << "2020B" << true << 2020;
        QTest::newRow("2020") << "2020" << false << 2020;
        QTest::newRow("2021") << "2021" << true << 2021;
        // The 2016 row and the row with an empty tag both expect the older layout and year 2017.
        QTest::newRow("2016") << "2016" << false << 2017;
        QTest::newRow("empty") << "empty" << false << 2017;
    }

    void version()
    {
        QFETCH(QString, tag);
        QFETCH(bool, newLayout);
        QFETCH(int, year);
        // Layout and version are read by the constructor alone, for each suffix of the same tag.
        for (const QString suffix : {".xls", ".xlsx"}) {
            CahkImport source(workbook("cahk-version-" + tag + suffix));
            QCOMPARE(source.hasNewLayout(), newLayout);
            QCOMPARE(source.getReglementVersion(), year);
        }
    }

    void theWorkbookIsReadOutsideTheWindowsThread_data() { addSuffixes(); }

    // The workbook is unpacked and parsed, or an ".xls" read by its helper,
    // in a worker while the window's thread waits in the busy state.
    void theWorkbookIsReadOutsideTheWindowsThread()
    {
        QFETCH(QString, suffix);
        // Both counters are read before the source is built, so only its construction is measured.
        const int parses = GuardedXmlReader::windowThreadParsesRun();
        const int waits = BusyState::waitsRun();
        CahkImport source(workbook("cahk-older" + suffix));
        QCOMPARE(GuardedXmlReader::windowThreadParsesRun(), parses);
        // Construction reads the workbook while waiting exactly once in the busy state, and parses
        // nothing on the window's thread.
        QCOMPARE(BusyState::waitsRun() - waits, 1);
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 2);
    }

    void olderLayout_data() { addSuffixes(); }

    void olderLayout()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-older" + suffix));
        QVERIFY(!source.hasNewLayout());
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 2);
        QCOMPARE(source.clubs.at(0).name(), QString("Hong Kong Artistic Cycling Club"));
        QCOMPARE(source.clubs.at(0).verband, QString("HKG"));
        QCOMPARE(source.clubs.at(0).nation, QString("HKG"));
        // "HK" is too short for a federation: the labelled cell gives it.
        QCOMPARE(source.clubs.at(1).name(), QString("Kowloon Riders"));
        QCOMPARE(source.clubs.at(1).verband, QString("HKG"));

        const Athlete* chan = athleteNamed(source, "CHAN");
        QVERIFY(chan);
        QCOMPARE(chan->getFirstname(), QString("Tai Man"));
        QCOMPARE(chan->getBirthday(), QDate(1995, 1, 1));
        QCOMPARE(chan->licence().text(), QString("10012345678"));
        QCOMPARE(chan->getNation(), QString("HKG"));
        QCOMPARE(chan->getGender(), 1);
        // Athletes take the id the import gave their club, here the first club's.
        QCOMPARE(chan->getClub(), source.clubs.at(0).id);
        const Athlete* chinese = athleteNamed(source, QString::fromUtf8("李小龍"));
        QVERIFY(chinese);
        QCOMPARE(chinese->getFirstname(), QString("..."));
        QCOMPARE(chinese->getBirthday(), QDate(1998, 1, 1));
        QCOMPARE(chinese->getGender(), 2);
        const Athlete* zoe = athleteNamed(source, "Leung");
        QVERIFY(zoe);
        QCOMPARE(zoe->getFirstname(), QString::fromUtf8("Zoé"));
        QCOMPARE(zoe->getBirthday(), QDate(2001, 5, 4));

        QCOMPARE(source.competitors.size(), 2);
        const ACCompetitorData& single = source.competitors.at(0);
        // The single rider's entry links the first club and holds its athlete's id in slot 0.
        QCOMPARE(single.clubID(), source.clubs.at(0).id);
        QCOMPARE(single.athleteID(0), chan->getId());
        QCOMPARE(single.gender(), 1);
        QCOMPARE(single.ageClass(), 7);
        // The best result is read into the entry's team part.
        QCOMPARE(int(single.team.bestPoints), 8530);
        // "Seq." in A10: the routine starts in row 13; a short code in a
        // later row of the same number keeps the figure.
        QCOMPARE(routine(single, 11),
                 QStringList({"1001a", "1002a", "1003a", "1004a", "1005a", "1006a", "1007a",
                              "1008a", "1009a", "1010a", ""}));
        // "Einer" is too short for a category: the labelled cell gives it.
        const ACCompetitorData& pair = source.competitors.at(1);
        QCOMPARE(pair.gender(), 2);
        QCOMPARE(pair.ageClass(), 7);
        QCOMPARE(routine(pair, 3), QStringList({"2001a", "2002a", "2003a"}));
        QCOMPARE(pair.athleteID(0), chinese->getId());
        QCOMPARE(pair.athleteID(1), zoe->getId());
    }

    void throughEngines_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("firstClub");
        QTest::addColumn<QString>("firstAthlete");
        QTest::addColumn<int>("entries");
        QTest::newRow("older, xls") << "cahk-older.xls"
                                    << "Hong Kong Artistic Cycling Club"
                                    << "CHAN" << 2;
        QTest::newRow("older, xlsx") << "cahk-older.xlsx"
                                     << "Hong Kong Artistic Cycling Club"
                                     << "CHAN" << 2;
        QTest::newRow("2020b, xls") << "cahk-2020b.xls"
                                    << "Tsuen Wan Cyclists"
                                    << "WONG" << 1;
        QTest::newRow("2020b, xlsx") << "cahk-2020b.xlsx"
                                     << "Tsuen Wan Cyclists"
                                     << "WONG" << 1;
    }

    void throughEngines()
    {
        QFETCH(QString, file);
        QFETCH(QString, firstClub);
        QFETCH(QString, firstAthlete);
        QFETCH(int, entries);
        ImportTarget target;
        CahkImport source(workbook(file));
        QVERIFY(target.import(source));
        OrvoDBList<Club> clubs;
        // The target is read back sorted by name, so each row names the first club and first
        // surname it expects. The athlete must carry the club's id as stored in the target.
        QVERIFY(Club::getClubs(target.db, clubs, nullptr, Club::BY_NAME));
        QCOMPARE(clubs.at(0).name(), firstClub);
        QCOMPARE(clubs.at(0).nation, QString("HKG"));
        OrvoDBList<Athlete> athletes;
        QVERIFY(Athlete::getAllPersons(target.db, athletes, nullptr, Athlete::ATHLETE,
                                       Athlete::BY_NACHNAME));
        QCOMPARE(athletes.at(0).getFamilyname(), firstAthlete);
        QCOMPARE(athletes.at(0).getClub(), clubs.at(0).id);
        OrvoDBList<ACCompetitorData> stored;
        QVERIFY(target.db.getACCompetitors(stored, nullptr, UNORDERED));
        // The number of stored sheets equals the number of entries the workbook holds.
        QCOMPARE(stored.size(), entries);
        QVERIFY(environment.boxes().isEmpty());
    }

    void competitionAfterWholeRead_data() { addSuffixes(); }

    // The head of the first entry sheet names the competition, also when a
    // whole read left the "figure" sheet current.
    void competitionAfterWholeRead()
    {
        QFETCH(QString, suffix);
        CahkImport older(workbook("cahk-older" + suffix));
        QVERIFY(older.import());
        Competition competition;
        QVERIFY(older.ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("CAHK"));
        QCOMPARE(competition.date, QDate(2024, 3, 16));
        // The older head has no competition name, so that field stays empty while the organiser
        // and date are read.
        QCOMPARE(competition.name, QString());

        CahkImport newer(workbook("cahk-2020b" + suffix));
        QVERIFY(newer.import());
        competition = Competition();
        QVERIFY(newer.ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("CAHK Events"));
        QCOMPARE(competition.date, QDate(2024, 3, 16));
        QCOMPARE(competition.name, QString("Hong Kong Open 2024"));
    }

    void newLayout_data() { addSuffixes(); }

    void newLayout()
    {
        QFETCH(QString, suffix);
        // The form's "FIGURE" sheet counts as the figure sheet.
        CahkImport source(workbook("cahk-2020b" + suffix));
        QVERIFY(source.hasNewLayout());
        QVERIFY(source.import());
        // The 2020B workbook holds one club, one athlete and one entry.
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.clubs.at(0).name(), QString("Tsuen Wan Cyclists"));
        QCOMPARE(source.clubs.at(0).nation, QString("HKG"));
        QCOMPARE(source.athletes.size(), 1);
        const Athlete& wong = source.athletes.at(0);
        QCOMPARE(wong.getFamilyname(), QString("WONG"));
        QCOMPARE(wong.getFirstname(), QString("Mei Ling"));
        QCOMPARE(wong.getBirthday(), QDate(2001, 5, 4));
        QCOMPARE(wong.getGender(), 2);
        QCOMPARE(source.competitors.size(), 1);
        const ACCompetitorData& entry = source.competitors.at(0);
        QCOMPARE(entry.ageClass(), 6);
        // The best points are read into the team part, as in the older form.
        QCOMPARE(int(entry.team.bestPoints), 7050);
        // Without a "Seq." cell the routine starts in row 13.
        QCOMPARE(routine(entry, 4), QStringList({"1003a", "1004a", "1006a", ""}));
    }

    void sequenceInA1_data() { addSuffixes(); }

    void sequenceInA1()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-seq-a1" + suffix));
        QVERIFY(source.import());
        // Three slots are read: two figures, then an empty slot where the routine ends.
        QCOMPARE(routine(source.competitors.at(0), 3), QStringList({"1007a", "1008a", ""}));
        // Latin letters after Chinese ones: the Latin name counts.
        QCOMPARE(source.athletes.at(0).getFamilyname(), QString("CHAN"));
        QCOMPARE(source.athletes.at(0).getFirstname(), QString("Siu Ming"));
        QCOMPARE(source.athletes.at(0).getBirthday(), QDate(2003, 2, 3));
        // A number beyond the years is a serial day, never the year 37015.
        QCOMPARE(source.athletes.at(1).getFamilyname(), QString("LAM"));
        QCOMPARE(source.athletes.at(1).getBirthday(), QDate(2001, 5, 4));
        QCOMPARE(source.athletes.at(2).getFamilyname(), QString("HO"));
        // A birthday that cannot be read is left as an invalid date.
        QCOMPARE(source.athletes.at(2).getBirthday(), QDate());
        QCOMPARE(source.athletes.size(), 6);
        QCOMPARE(source.athletes.last().getFamilyname(), QString("NG"));
    }

    void shortRoutine_data() { addSuffixes(); }

    void shortRoutine()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-29-rows" + suffix));
        // A 29-row routine fails the import with the exercise count message. The club read before
        // the failure stays, and no entry is kept.
        QVERIFY(!source.import());
        QCOMPARE(source.message, QString::fromUtf8("ungültige Übungsanzahl"));
        QCOMPARE(source.clubs.size(), 1);
        QVERIFY(source.competitors.isEmpty());
    }

    void invalidSheetNamesAreShownAsWritten_data() { addSuffixes(); }

    void invalidSheetNamesAreShownAsWritten()
    {
        QFETCH(QString, suffix);
        const HostileMarkup hostile;
        CahkImport source(workbook("cahk-marked-sheets" + suffix));
        QVERIFY(source.import());
        // Sheet names with markup, with an ampersand and quotes, and with the hostile text.
        const QStringList names{"<b>Verein Nord", "Müller & \"Söhne\"", HostileMarkup::text()};
        QStringList expected;
        for (const QString& name : names)
            expected << QString("invalid/empty sheet '%1' ignored!").arg(name);
        // The boxes read back the names as written, markup included.
        QCOMPARE(environment.boxReadings(), expected);
        for (const OrvoMessageBox::Shown& box : environment.boxes())
            QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    void invalidSheetOnFirstPass_data() { addSuffixes(); }

    void invalidSheetOnFirstPass()
    {
        QFETCH(QString, suffix);
        CahkImport source(workbook("cahk-empty-sheet" + suffix));
        QVERIFY(source.import());
        // The first import reports the empty sheet in one box titled CAHK import.
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxes().at(0).title, QString("CAHK import"));
        QCOMPARE(environment.boxes().at(0).text, QString("invalid/empty sheet 'Blank' ignored!"));
        // A second import on the same source succeeds without another box, but ends with the club
        // assignment message, one club and one entry.
        QVERIFY(source.import());
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(source.message, QString("Zuordnung des Vereins fehlgeschlagen."));
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.competitors.size(), 1);
    }
};

// Generates main, which runs every private slot, with init before each test and each _data
// function first.
QTEST_MAIN(TestCahkImport)
#include "tst_CahkImport.moc"
