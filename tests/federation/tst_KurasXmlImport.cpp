/*
 * Checks KurasXmlImport against one readable federation file and against variants of it made by
 * replacing one piece of text. Constructing an importer already parses the file: its message and
 * any message box come from construction. import() then fills clubs, athletes and competitors, and
 * ImportWettbewerb fills a Competition. Tests that use FederationFixture pass a second, fresh
 * importer to the fixture and count the stored rows. init clears the recorded message boxes before
 * every test, so each test counts only its own boxes.
 */
#include "support/FederationFixture.h"
#include "support/HostileXml.h"
#include "support/NameLimitRows.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/GuardedXmlReader.h"
#include "exchange/XmlDocumentReader.h"
#include "federation/KurasXmlImport.h"
#include "storage/BusyState.h"
#include "storage/ProgramEnd.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {
// Reads the reference file anew on each call and returns it as UTF-8 text; if the file cannot be
// opened it returns an empty string, and every variant built from it is then empty too.
QString base()
{
    QFile file(TEST_DATA_DIR "/kuras_reader.xml");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Linear search that returns the first athlete with that family name, or null when none matches;
// the pointer refers into source.athletes.
const Athlete* athleteNamed(const KurasXmlImport& source, const QString& familyName)
{
    for (const Athlete& athlete : source.athletes) {
        if (athlete.getFamilyname() == familyName)
            return &athlete;
    }
    return nullptr;
}
} // namespace

// The federation file reader: what it takes from a file, its tolerance and
// its refusals, case by case on variants of one readable file.
class TestKurasXmlImport : public QObject
{
    Q_OBJECT

    TestEnvironment environment;
    // Holds the files that variant and the other tests write; each variant overwrites variant.xml.
    TestFolder folder;

    // The base file with one piece of text replaced, written to a file of
    // its own.
    QString variant(const QString& from, const QString& to)
    {
        // The warning makes a row whose search text no longer occurs in the base file visible,
        // rather than silently testing the unchanged file. An empty search text skips the check;
        // the "organiser of two blanks" row relies on this, with empty text on both sides, to read
        // the base file unchanged.
        QString text = base();
        if (!from.isEmpty() && !text.contains(from))
            qWarning() << "variant: not in the file:" << from;
        text.replace(from, to);
        // folder.write returns the written file's path, which callers pass straight to the
        // importer's constructor.
        return folder.write("variant.xml", text.toUtf8());
    }

private slots:
    void init() { environment.clearBoxes(); }

    // Reads the unchanged base file, which holds one club, three athletes and two entries: a
    // single and a pair.
    void readsClubsAthletesAndEntries()
    {
        KurasXmlImport source(TEST_DATA_DIR "/kuras_reader.xml");
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 1);
        const Club& club = source.clubs.first();
        QCOMPARE(club.name(), QString("RV Nordstadt"));
        QCOMPARE(club.verband, QString("BDR"));
        QCOMPARE(club.contact.getFamilyname(), QString("Kontakt"));
        QCOMPARE(club.contact.getEmail(), QString("eva@nordstadt.de"));
        QCOMPARE(club.contact.getCode(), QString("12345"));

        QCOMPARE(source.athletes.size(), 3);
        const Athlete* max = athleteNamed(source, "Muster");
        QVERIFY(max);
        QCOMPARE(max->licence().text(), QString("10012345678"));
        QCOMPARE(max->getNation(), QString("AUT"));
        QCOMPARE(max->getBirthday(), QDate(2005, 6, 7));
        QCOMPARE(max->getGender(), 1);
        QCOMPARE(max->getClub(), club.id);
        const Athlete* ina = athleteNamed(source, "Rad");
        QVERIFY(ina);
        // A birthday missing from the file reads as a null date, not as a default date.
        QVERIFY(ina->getBirthday().isNull());
        QCOMPARE(ina->getGender(), 2);

        QCOMPARE(source.competitors.size(), 2);
        const ACCompetitorData& single = source.competitors.at(0);
        QCOMPARE(single.id, 1);
        QCOMPARE(single.clubId, club.id);
        QCOMPARE(single.wbName, QString("Max Muster"));
        QCOMPARE(single.gender(), 1);
        QCOMPARE(single.ageClass(), 6);
        QCOMPARE(int(single.team.bestPoints), 8050);
        QCOMPARE(single.team.bestDate, QDate(2021, 9, 12));
        QCOMPARE(single.team.bestPlace, QString("Südstadt"));
        QCOMPARE(single.givenPoints, 8720);
        // Figures are indexed by their Reihenfolge minus one. Reihenfolge 1 and 3 fill indexes 0
        // and 2, so index 1 stays empty.
        QCOMPARE(single.figure(0), QString("1001a"));
        QCOMPARE(single.figure(1), QString());
        QCOMPARE(single.figure(2), QString("1002a"));
        // The entry refers to Muster by the id that import() assigned, not by name.
        QCOMPARE(single.athleteID(0), max->getId());
        const ACCompetitorData& pair = source.competitors.at(1);
        QCOMPARE(pair.id, 2);
        QCOMPARE(pair.gender(), 2);
        QCOMPARE(pair.ageClass(), 6);
        QCOMPARE(pair.team.regulars.size(), 2);
        QCOMPARE(pair.givenPoints, 400);
    }

    // The parse runs in a worker while the window's thread waits for it in
    // the busy state.
    void theFileIsParsedOutsideTheWindowsThread()
    {
        // Both counters are read before construction. Building the importer must add no parse on
        // the window's thread and must add at least one busy wait, which shows the parse already
        // runs in the constructor.
        const int parses = GuardedXmlReader::windowThreadParsesRun();
        const int waits = BusyState::waitsRun();
        KurasXmlImport source(TEST_DATA_DIR "/kuras_reader.xml");
        QCOMPARE(GuardedXmlReader::windowThreadParsesRun(), parses);
        QVERIFY(BusyState::waitsRun() > waits);
        QVERIFY(source.import());
        QCOMPARE(source.competitors.size(), 2);
    }

    // A program asked to end reads no file: the reader says that nothing of
    // it was taken, and why.
    void theProgramsEndLeavesTheFileUnread()
    {
        // The end request is global. The scope guard withdraws it even when a check below returns
        // early, so later tests do not start in the ending state.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        KurasXmlImport source(TEST_DATA_DIR "/kuras_reader.xml");
        QCOMPARE(source.message, XmlDocumentReader::endedUnread());
        QVERIFY(source.message.contains("Das Programm wird beendet"));
        QVERIFY(!source.import());
        QVERIFY(source.competitors.isEmpty());
    }

    // from/to rewrite the base file; found is the expected return of ImportWettbewerb. organiser
    // and date are the expected field values, checked against the values "unset" and 1.1.1 that
    // competition() sets first, so a row can tell whether a field was written at all.
    void competition_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("organiser");
        QTest::addColumn<QDate>("date");
        // The organiser element holds two blanks, and they are kept as they are, not trimmed.
        QTest::newRow("organiser of two blanks") << ""
                                                 << "" << true << "  " << QDate(2022, 5, 20);
        // A day-first date makes the call return false and leaves a null date, while the organiser
        // is still read.
        QTest::newRow("date day first") << "2022-05-20"
                                        << "31.12.2016" << false << "  " << QDate();
        // Without an organiser the call returns false and neither the organiser nor the date is
        // touched.
        QTest::newRow("no organiser") << "<Veranstalter>  </Veranstalter>"
                                      << "" << false << "unset" << QDate(1, 1, 1);
    }

    void competition()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        KurasXmlImport source(variant(from, to));
        Competition competition;
        competition.veranstalter = "unset";
        competition.date = QDate(1, 1, 1);
        QTEST(source.ImportWettbewerb(competition), "found");
        // Name and place are checked in every row, so they are read even when the call returns
        // false.
        QCOMPARE(competition.name, QString("Landesmeisterschaft"));
        QCOMPARE(competition.ort, QString("Nordstadt"));
        QTEST(competition.veranstalter, "organiser");
        QTEST(competition.date, "date");
    }

    // Expected ruleset year for each Hauptversion: a missing element gives 2017, 7 gives 2006, 10
    // and 11 give 2012, 17 and 30 give 2022, and text without digits gives 2006.
    void rulesetYear_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("year");
        QTest::newRow("missing") << "" << 2017;
        QTest::newRow("7") << "<Hauptversion>7</Hauptversion>" << 2006;
        QTest::newRow("10") << "<Hauptversion>10</Hauptversion>" << 2012;
        QTest::newRow("11") << "<Hauptversion>11</Hauptversion>" << 2012;
        QTest::newRow("17") << "<Hauptversion>17</Hauptversion>" << 2022;
        QTest::newRow("30") << "<Hauptversion>30</Hauptversion>" << 2022;
        QTest::newRow("no digits") << "<Hauptversion>neu</Hauptversion>" << 2006;
    }

    void rulesetYear()
    {
        QFETCH(QString, version);
        // Replaces the base file's version element; the "missing" row removes it.
        KurasXmlImport source(variant("<Hauptversion>17</Hauptversion>", version));
        QTEST(source.getReglementVersion(), "year");
    }

    // Each row breaks one entry detail and names the message that import() must leave behind. An
    // empty message marks a row that must still read.
    void entryCases_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        const QString first = "<Reihenfolge>1</Reihenfolge>";
        // A decimal point is accepted where the file uses a comma: 87.20 still gives 8720 given
        // points, the value in hundredths.
        QTest::newRow("Aufgestellt with point") << "87,20"
                                                << "87.20" << true << "";
        // Reihenfolge 0 and 31 lie outside the range that is read, and the lowest int is refused
        // with the same message.
        QTest::newRow("Reihenfolge 0")
            << first << "<Reihenfolge>0</Reihenfolge>" << false << "ungültige Übungsanzahl";
        QTest::newRow("Reihenfolge 31")
            << first << "<Reihenfolge>31</Reihenfolge>" << false << "ungültige Übungsanzahl";
        QTest::newRow("Reihenfolge lowest integer")
            << first << "<Reihenfolge>-2147483648</Reihenfolge>" << false
            << "ungültige Übungsanzahl";
        // Turning the 3 into a 1 gives two figures with the same Reihenfolge.
        QTest::newRow("Reihenfolge twice")
            << "<Reihenfolge>3</Reihenfolge>" << first << false << "Übung doppelt definiert";
        QTest::newRow("no Reihenfolge") << first << "" << false << "keine laufende Nummer";
        QTest::newRow("figure of another discipline")
            << "<Nr>1002a</Nr>"
            << "<Nr>2002a</Nr>" << false << "ungültige Ügungsnummer";
        QTest::newRow("no Nr") << "<Nr>1001a</Nr>"
                               << "" << false << "keine Übungs Nummer";
        QTest::newRow("no Aufgestellt") << "<Aufgestellt>87,20</Aufgestellt>"
                                        << "" << false << "keine aufgestellten Punkte";
        // Removing both the family name and the UCI id leaves an athlete that cannot be read, so
        // the whole import fails.
        QTest::newRow("athlete with only first name and gender")
            << "<Nachname>Muster</Nachname>\n   <UCIId>100 1234 5678</UCIId>"
            << "" << false << "nicht decodierbare Sporter data";
    }

    void entryCases()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        KurasXmlImport source(variant(from, to));
        QTEST(source.import(), "read");
        QFETCH(QString, message);
        // Success rows check the given points; refusal rows check the message text exactly.
        if (!message.isEmpty())
            QCOMPARE(source.message, message);
        else
            QCOMPARE(source.competitors.first().givenPoints, 8720);
    }

    // An athlete without a first name is still read through his licence, and the single entry
    // keeps its one regular.
    void athleteWithLicenceOnlyIsRead()
    {
        KurasXmlImport source(variant("<Vorname>Max</Vorname>", ""));
        QVERIFY(source.import());
        QCOMPARE(source.athletes.size(), 3);
        QCOMPARE(source.competitors.first().team.regulars.size(), 1);
    }

    // Six more athletes of the same club make seven candidates for Muster's entry. The import
    // warns, keeps six regulars and leaves Muster out; athletes total 3 + 6 = 9.
    void sevenAthletesKeepSix()
    {
        QString athletes;
        for (int i = 1; i <= 6; ++i)
            athletes += QString("<Sportler><Vorname>Nr</Vorname><Nachname>%1</Nachname>"
                                "<UCIId>1001234560%1</UCIId><Geschlecht>m</Geschlecht>"
                                "<Verein>RV Nordstadt</Verein></Sportler>\n")
                            .arg(i);
        QString text = base();
        // The insertion point is just after the closing Kopf tag.
        const int end = text.indexOf("</Kopf>") + int(strlen("</Kopf>"));
        text.insert(end, athletes);
        const QString path = folder.filePath("seven.xml");
        QVERIFY(TestFolder::writeFile(path, text.toUtf8()));
        KurasXmlImport source(path);
        // Declares the warning as expected, so it is not printed as unexpected output; it must be
        // set before import(), which emits it.
        QTest::ignoreMessage(QtWarningMsg, "\"Warning: to many Sportler for Max Muster\"");
        QVERIFY(source.import());
        QCOMPARE(source.athletes.size(), 9);
        const ACCompetitorData& entry = source.competitors.first();
        QCOMPARE(entry.team.regulars.size(), 6);
        QVERIFY(!entry.team.regulars.contains(athleteNamed(source, "Muster")->getId()));
    }

    // A name of millions of characters was compared with every listed one.
    void namesAreBoundedWhereTheyAreRead_data() { NameLimitRows::add(); }

    // NameLimitRows supplies the club and athlete names and the expected message. Both names
    // replace their occurrences in the base text, and an empty message means the import must
    // succeed.
    void namesAreBoundedWhereTheyAreRead()
    {
        QFETCH(QString, club);
        QFETCH(QString, athlete);
        QFETCH(QString, message);
        const QString text = base().replace("RV Nordstadt", club).replace("Muster", athlete);
        KurasXmlImport source(folder.write("names.xml", text.toUtf8()));
        QCOMPARE(source.import(), message.isEmpty());
        QCOMPARE(source.message, message);
        if (message.isEmpty()) {
            // The stored club name is the given one with its whitespace simplified.
            QCOMPARE(source.clubs.at(0).name(), club.simplified());
            QVERIFY(athleteNamed(source, athlete));
        }
    }

    // A second import() on the same object yields the same counts and the same club id, so it does
    // not add to the first result.
    void importTwiceGivesNoDuplicates()
    {
        KurasXmlImport source(TEST_DATA_DIR "/kuras_reader.xml");
        QVERIFY(source.import());
        const int clubId = source.clubs.first().id;
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.clubs.first().id, clubId);
        QCOMPARE(source.athletes.size(), 3);
        QCOMPARE(source.competitors.size(), 2);
    }

    // The combined file holds one entry whose athletes come from two clubs. That entry gets club
    // id 0, while each athlete keeps its own club.
    void combinedTeamOfTwoClubs()
    {
        KurasXmlImport source(TEST_DATA_DIR "/kuras_combined.xml");
        QVERIFY2(source.import(), qPrintable(source.message));
        QCOMPARE(source.clubs.size(), 2);
        QCOMPARE(source.clubs.at(0).name(), QString("RV Nordstadt"));
        QCOMPARE(source.clubs.at(1).name(), QString("RSV Süd"));
        QCOMPARE(athleteNamed(source, "Nord")->getClub(), source.clubs.at(0).id);
        QCOMPARE(athleteNamed(source, "Süd")->getClub(), source.clubs.at(1).id);
        QCOMPARE(source.competitors.size(), 1);
        QCOMPARE(source.competitors.first().clubId, 0);
        QCOMPARE(source.competitors.first().team.regulars.size(), 2);

        // A fresh importer goes to the fixture, which must then store both clubs and both
        // athletes.
        FederationFixture organiser(false);
        QVERIFY(organiser.isReady());
        KurasXmlImport engineSource(TEST_DATA_DIR "/kuras_combined.xml");
        organiser.import(engineSource);
        QCOMPARE(organiser.count("vereine"), 2);
        QCOMPARE(organiser.count("sportler"), 2);
    }

    // The truncated file raises one box titled KurasXmlImport at construction and an XML syntax
    // message. import() still succeeds with everything read before the break.
    void truncatedFileIsReadAsFarAsItGoes()
    {
        KurasXmlImport source(TEST_DATA_DIR "/kuras_truncated.xml");
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxes().first().title, QString("KurasXmlImport"));
        QVERIFY(source.message.startsWith("XML-Syntax-Error"));
        QVERIFY(source.import());
        QCOMPARE(source.clubs.size(), 1);
        QCOMPARE(source.athletes.size(), 3);
        QCOMPARE(source.competitors.size(), 2);
    }

    // path is the file to read and message the expected text after construction; boxes is the
    // expected box count, 0 in every row. A native file and a non-XML file get the format hint,
    // and a missing file gets a plain message.
    void foreignFilesStoreNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("boxes");
        const QString format = "Die Datei enthält nicht das erwartete Datenformat.<br>"
                               "Wahrscheinlich handelt es sich um eine <b>Tarv XML</b> Meldung.";
        QTest::newRow("native file")
            << TEST_DATA_DIR "/../../exchange/data/small.xml" << format << 0;
        QTest::newRow("not XML") << TEST_DATA_DIR "/not_xml.xml"
                                 << format + "<br>Grund: Die Datei ist keine XML-Datei." << 0;
        QTest::newRow("missing") << TEST_DATA_DIR "/missing.xml"
                                 << "file couldn't be opened" << 0;
        // A file whose root names it one of this format is said to be one.
        const QString own = "Die Datei ist eine <b>BDR/Kuras XML</b> Meldung, die das Programm so "
                            "nicht liest. Bitten Sie den Absender, die Meldung neu zu "
                            "exportieren.";
        // Files whose root is Kunstradmeldung are named as this format, with the reason appended.
        const QString tooDeep =
            own + "<br>Grund: Die Elemente sind tiefer als 48 Ebenen verschachtelt.";
        const QString documentType =
            own + "<br>Grund: Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE), die das "
                  "Programm nicht liest. Löschen Sie die Deklaration aus der Datei, oder bitten "
                  "Sie den Absender um eine Datei ohne sie.";
        // 100 nested Starter elements exceed the 48 levels the reader allows.
        QTest::newRow("nested too deep")
            << folder.write("deep.xml",
                            "<Kunstradmeldung>" + QByteArray("<Starter>").repeated(100) +
                                QByteArray("</Starter>").repeated(100) + "</Kunstradmeldung>")
            << tooDeep << 0;
        QTest::newRow("entity declared")
            << folder.write("entity.xml", base().toUtf8().replace(
                                              "<Kunstradmeldung",
                                              "<!DOCTYPE Kunstradmeldung [<!ENTITY v \"RV\">]>"
                                              "<Kunstradmeldung"))
            << documentType << 0;
        // All row files are written while the data function runs, before any row executes, so each
        // hostile text needs its own file name or later rows would overwrite earlier files.
        int number = 0;
        for (const HostileXml::Text& hostile : HostileXml::texts("Kunstradmeldung"))
            QTest::newRow(hostile.form)
                << folder.write(QString("hostile%1.xml").arg(++number), hostile.xml)
                << (hostile.deep ? tooDeep : documentType) << 0;
        // 1,600,000 empty elements exceed the reader's memory budget.
        QTest::newRow("many elements")
            << folder.write("many.xml", "<Kunstradmeldung>" +
                                            QByteArray("<Starter/>").repeated(1600000) +
                                            "</Kunstradmeldung>")
            << own + "<br>Grund: Die Elemente, Attribute und Texte der Datei brauchen gelesen zu "
                     "viel Speicher. Teilen Sie die Datei in kleinere auf."
            << 0;
    }

    // resetPeak runs before parsing, so the peak measured at the end belongs to this row only.
    // Every path must refuse the file: import(), ImportWettbewerb and the fixture's import, with
    // no club, athlete or starter stored.
    void foreignFilesStoreNothing()
    {
        QFETCH(QString, path);
        HostileXml::resetPeak();
        FederationFixture organiser(false);
        QVERIFY(organiser.isReady());
        KurasXmlImport source(path);
        QTEST(source.message, "message");
        QTEST(environment.boxes().size(), "boxes");
        QVERIFY(!source.import());
        QVERIFY(source.clubs.isEmpty());
        QVERIFY(source.athletes.isEmpty());
        QVERIFY(source.competitors.isEmpty());
        Competition competition;
        QVERIFY(!source.ImportWettbewerb(competition));
        KurasXmlImport engineSource(path);
        QVERIFY(!organiser.import(engineSource));
        QCOMPARE(organiser.count("vereine"), 0);
        QCOMPARE(organiser.count("sportler"), 0);
        QCOMPARE(organiser.count("starter"), 0);
        QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
    }

    // Hauptversion 7 maps to 2006 (see rulesetYear), and the fixture refuses that ruleset and
    // stores no starter.
    void oldRulesetIsRefusedByTheEngine()
    {
        FederationFixture organiser(false);
        QVERIFY(organiser.isReady());
        KurasXmlImport source(
            variant("<Hauptversion>17</Hauptversion>", "<Hauptversion>7</Hauptversion>"));
        QVERIFY(!organiser.import(source));
        QCOMPARE(organiser.count("starter"), 0);
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestKurasXmlImport)
#include "tst_KurasXmlImport.moc"
