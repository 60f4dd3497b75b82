/*
 * Tests the import of the native registration file through the helpers of XmlImportTest: reader
 * builds an import over given bytes, and document and figures compose small registration texts. An
 * import is made first, and its file is read and parsed while it is constructed. import(),
 * importClubs() and ImportWettbewerb then fill the clubs, athletes, competitors and competition,
 * and message holds the reason for a refusal. Further tests check which work stays out of the
 * window's thread, how hostile, foreign or damaged files are refused within a memory bound, and
 * how individual fields are parsed and defaulted.
 */
#include "support/ClubLimitRows.h"
#include "support/CostlyXml.h"
#include "support/HostileXml.h"
#include "support/ImportFixture.h"
#include "support/NameLimitRows.h"
#include "support/OversizedPicture.h"
#include "support/XmlImportTest.h"

#include "exchange/AddressImport.h"
#include "exchange/GuardedXmlReader.h"
#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlImport.h"
#include "exchange/XmlTreeRecords.h"
#include "storage/BusyState.h"
#include "storage/ProgramEnd.h"

#include <QScopeGuard>
#include <QTest>

// Reading the native registration file: the fixtures, the tolerant lookups
// and defaults, the messages, and damaged or foreign files.
class TestXmlImport : public XmlImportTest
{
    Q_OBJECT

private slots:
    // Clearing the boxes before each test lets every test compare box titles exactly.
    void init() { environment.clearBoxes(); }

    // Records of the file are numbered with negative ids, -1 being the first. Athletes point to
    // clubs, and entries to clubs and athletes, by these numbers until anything is stored.
    void readsTheSmallFile()
    {
        auto source = reader("small.xml", fixture("small.xml"));
        QVERIFY(source->import());
        QVERIFY(environment.boxTitles().isEmpty());
        QCOMPARE(source->clubs.size(), 2);
        const Club& nord = source->clubs.at(0);
        QCOMPARE(nord.name(), QString("RV Nord"));
        QCOMPARE(nord.verband, QString("BDR"));
        QCOMPARE(nord.id, -1);
        QCOMPARE(nord.contact.Name(), QString("Eva Kontakt"));
        QCOMPARE(nord.contact.getCode(), QString("12345"));
        // The place is split at its first slash only, so the city keeps the rest of the slashes.
        QCOMPARE(nord.contact.getCity(), QString("Nord/Stadt"));
        QCOMPARE(nord.contact.getPhone(), QString("0123 456"));
        QCOMPARE(source->clubs.at(1).contact.getEmail(), QString("eva@nord.de"));
        QVERIFY(nord.logo.isEmpty());
        QVERIFY(source->clubs.at(1).logo.isEmpty());

        QCOMPARE(source->athletes.size(), 2);
        const Athlete& max = source->athletes.at(0);
        QCOMPARE(max.getBirthday(), QDate(1995, 3, 7));
        QCOMPARE(max.licence().text(), QString("10012345670"));
        QCOMPARE(max.getClub(), -1);
        QCOMPARE(source->athletes.at(1).getClub(), -2);
        QCOMPARE(source->athletes.at(1).getBirthday(), QDate(2006, 11, 30));

        QCOMPARE(source->competitors.size(), 2);
        const ACCompetitorData& first = source->competitors.at(0);
        QCOMPARE(first.id, ID(1));
        QCOMPARE(first.clubId, -1);
        QCOMPARE(first.wbName, QString("Max Muster"));
        QCOMPARE(first.figure(4), QString("1005a"));
        QCOMPARE(first.figure(2), QString());
        QCOMPARE(first.givenPoints, 450);
        QCOMPARE(int(first.team.bestPoints), 12345);
        QCOMPARE(first.team.bestDate, QDate(2021, 9, 12));
        QCOMPARE(first.team.regulars, QList<int>{-1});
        QCOMPARE(int(source->competitors.at(1).ageClass()), 6);
        QCOMPARE(int(source->competitors.at(1).gender()), 2);

        Competition competition;
        QVERIFY(source->ImportWettbewerb(competition));
        // The organiser keeps its blanks as read.
        QCOMPARE(competition.veranstalter, QString("  "));
        QCOMPARE(competition.date, QDate(2022, 5, 20));
        QCOMPARE(source->getReglementVersion(), 2012);

        // A second import gives the same counts: the lists are filled anew, not appended to.
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->athletes.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    void theFileIsReadOutsideTheWindowsThread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "small.xml";
        QTest::newRow("packed") << "small.xqz";
    }

    // Unpacking and parsing the file run in a worker while the window's
    // thread waits for it in the busy state.
    void theFileIsReadOutsideTheWindowsThread()
    {
        QFETCH(QString, name);
        const QByteArray text = fixture("small.xml");
        // Both baselines are taken before the import is made, because the parse happens while the
        // import is being constructed.
        const int parses = GuardedXmlReader::windowThreadParsesRun();
        const int waits = BusyState::waitsRun();
        auto source = reader(name, name.endsWith("xqz") ? qCompress(text, 9) : text);
        // The counter of parses in the window's thread stays unchanged while the count of busy
        // waits rises: the window's thread only waited.
        QCOMPARE(GuardedXmlReader::windowThreadParsesRun(), parses);
        QVERIFY(BusyState::waitsRun() > waits);
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    // The records of the parsed file are made in the parse's worker too, and
    // the window's thread only takes them: none is made there, on import
    // and on a second import.
    void theRecordsOfAFileAreMadeOutsideTheWindowsThread()
    {
        // Two imports over one file add no record made in the window's thread.
        const int made = XmlTreeRecords::windowThreadRecordsRun();
        auto source = reader("small.xml", fixture("small.xml"));
        for (int run = 0; run < 2; ++run) {
            QVERIFY(source->import());
            QCOMPARE(source->athletes.size(), 2);
            QCOMPARE(source->competitors.size(), 2);
        }
        QCOMPARE(XmlTreeRecords::windowThreadRecordsRun(), made);
    }

    void theTreeIsGoneBeforeTheMemoryIsGivenBack_data()
    {
        // Both rows run, so the packed path also lets the tree go before the memory is given back.
        theFileIsReadOutsideTheWindowsThread_data();
    }

    // The tree holds many times the records' memory: once its records are
    // made, nothing holds it when the worker gives the memory back, else
    // the allocator keeps what it freed later. A node of the tree kept
    // here loses its parent as the tree goes.
    void theTreeIsGoneBeforeTheMemoryIsGivenBack()
    {
        QFETCH(QString, name);
        const QByteArray text = fixture("small.xml");
        QDomNode kept;
        bool looked = false;
        bool heldThen = true;
        // The first look receives the tree and keeps one of its nodes; the second runs later and
        // notes whether that node still has a parent. The tree is expected to be gone by then.
        XmlImport::setTreeLooks(
            {[&kept](const QDomDocument& tree) { kept = tree.documentElement().firstChild(); },
             [&] {
                 looked = true;
                 heldThen = !kept.parentNode().isNull();
             }});
        // The guard removes the looks even when a check fails and ends the test early, so later
        // tests run without them.
        const auto noLooks = qScopeGuard([] { XmlImport::setTreeLooks({}); });
        auto source = reader(name, name.endsWith("xqz") ? qCompress(text, 9) : text);
        QVERIFY(!kept.isNull());
        QVERIFY(looked);
        QVERIFY(!heldThen);
        QVERIFY(source->import());
        QCOMPARE(source->competitors.size(), 2);
    }

    // A program asked to end makes no further record of a file already
    // parsed, and reads no further piece of one: the import stores nothing
    // of the file and says why.
    void theProgramsEndStopsTheReadingAndStoresNothing()
    {
        // Seven thousand starters make the file longer than two pieces, so a reader could stop
        // between pieces.
        const QByteArray file = document("<AK>E</AK>", figures({{"1", "1001a"}}), QString(), 7000);
        QVERIFY(file.size() > 2 * GuardedXmlReader::pieceSize);
        QDomDocument tree;
        QVERIFY(XmlDocumentReader::load(file, tree));
        const int made = XmlTreeRecords::windowThreadRecordsRun();
        // The end is asked for after the tree is parsed, and the guard withdraws it on leaving,
        // even on failure.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        XmlTreeRecords records(tree, "ende.xml", QString(), false);
        tree.clear();
        // Making records from a tree already parsed stops, says it stopped for the end, and makes
        // none in the window's thread.
        QVERIFY(!records.import());
        QVERIFY(records.stoppedForEnd());
        QCOMPARE(XmlTreeRecords::windowThreadRecordsRun(), made);

        auto source = reader("ende.xml", file);
        // A fresh fixture gives an empty database, so finding no clubs and no athletes afterwards
        // shows that nothing of the file was stored. It also hides the inherited fixture helper
        // for the rest of this test.
        ImportFixture fixture;
        MeldeImportEngine engine;
        QVERIFY(
            !engine.ImportMeldung(source.get(), fixture.db, &fixture.ruleset, true, false, false));
        QVERIFY2(engine.errorText.contains("Die Datei wurde nicht übernommen. Nichts aus der "
                                           "Datei wurde gespeichert.<br>Grund: Das Programm "
                                           "wird beendet"),
                 qPrintable(engine.errorText));
        OrvoDBList<Club> clubs;
        QVERIFY(fixture.db.getClubs(clubs, nullptr, Club::UNSORTED));
        QCOMPARE(clubs.size(), 0);
        OrvoDBList<Athlete> athletes;
        QVERIFY(fixture.db.getAthletes(athletes, nullptr, Athlete::BY_NACHNAME));
        QCOMPARE(athletes.size(), 0);
        QVERIFY(source->competitors.isEmpty());
    }

    // A club named by digits alone was normalised again at every comparison
    // with another; a file may bring a bounded number of clubs.
    void clubsAreBoundedAndEachNormalisedOnce_data() { ClubLimitRows::add(); }

    // Every row expects exactly the bounded number of clubs kept, and at most three normalisations
    // per club offered. An empty message means the clubs were accepted.
    void clubsAreBoundedAndEachNormalisedOnce()
    {
        QFETCH(int, clubs);
        QFETCH(QString, message);
        auto source = reader("clubs.xml", clubsOfDigits(clubs));
        const int before = Club::normalizationsRun();
        QCOMPARE(source->importClubs(), message.isEmpty());
        QVERIFY(Club::normalizationsRun() - before <= 3 * clubs);
        QCOMPARE(source->clubs.size(), AddressImport::maxClubs);
        QCOMPARE(source->message, message);
        // The whole import ends at the clubs, and says why.
        if (!message.isEmpty()) {
            QVERIFY(!source->import());
            QCOMPARE(source->message, message);
        }
    }

    // A name of millions of characters was compared with every listed one.
    void namesAreBoundedWhereTheyAreRead_data() { NameLimitRows::add(); }

    // The club name is expected back simplified, and the family name exactly as given.
    void namesAreBoundedWhereTheyAreRead()
    {
        QFETCH(QString, club);
        QFETCH(QString, athlete);
        QFETCH(QString, message);
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        text.replace("RV Nord", club.toUtf8()).replace("Muster", athlete.toUtf8());
        auto source = reader("names.xml", text);
        QCOMPARE(source->import(), message.isEmpty());
        QCOMPARE(source->message, message);
        if (message.isEmpty()) {
            QCOMPARE(source->clubs.at(0).name(), club.simplified());
            QCOMPARE(source->athletes.at(0).getFamilyname(), athlete);
        }
    }

    // The syntax error is shown once as a warning; the message keeps it, and every record before
    // the cut is still read.
    void truncatedFileWarnsAndStillReadsEverything()
    {
        auto source = reader("truncated.xml", fixture("truncated.xml"));
        QCOMPARE(environment.boxTitles(), QStringList(syntaxBox));
        QVERIFY(environment.boxes().at(0).text.startsWith(
            "Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>XML-Syntax-Error "));
        QVERIFY(source->message.startsWith("XML-Syntax-Error "));
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        QCOMPARE(source->athletes.size(), 2);
        QCOMPARE(source->competitors.size(), 2);
    }

    // Both clubs take the same contact, whose place has no code. The team entry belongs to no
    // single club and lists its four regulars and its substitute by athlete number.
    void combinedTeamNamesClubsPerAthlete()
    {
        auto source = reader("combined.xml", fixture("combined.xml"));
        QVERIFY(source->import());
        QCOMPARE(source->clubs.size(), 2);
        for (const Club& club : source->clubs) {
            QCOMPARE(club.contact.Name(), QString("Eva Kontakt"));
            QCOMPARE(club.contact.getCity(), QString("Nordstadt"));
            QCOMPARE(club.contact.getCode(), QString());
        }
        QCOMPARE(source->athletes.size(), 5);
        QCOMPARE(source->athletes.at(3).getClub(), -2);
        const ACCompetitorData& entry = source->competitors.at(0);
        QCOMPARE(entry.clubId, 0);
        QCOMPARE(entry.team.regulars, QList<int>({-1, -2, -3, -4}));
        QCOMPARE(entry.team.substitutes, QList<int>{-5});
        QCOMPARE(entry.team.name(), QString("Vierer Nord-Süd"));
        QCOMPARE(entry.team.email, QString("vierer@nord.de"));
        QCOMPARE(entry.team.bestDate, QDate(2021, 3, 1));
    }

    void foreignAndBrokenFilesReadNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("message");
        QTest::newRow("federation root")
            << "k.xml"
            << QByteArray("<?xml version=\"1.0\"?>\n<Kunstradmeldung><Verein>RV</Verein>"
                          "</Kunstradmeldung>\n")
            << QStringList() << formatMessage;
        // Broken before any element, a file is no XML text: nothing to warn
        // about and read on.
        QTest::newRow("compressed named .xml")
            << "c.xml" << qCompress(fixture("small.xml"), 9) << QStringList() << refused(notXml);
        QTest::newRow("empty") << "e.xml" << QByteArray() << QStringList() << refused(notXml);
        QTest::newRow("picture") << "p.xml"
                                 << OversizedPicture::encoded(QImage(8, 8, QImage::Format_RGB32),
                                                              "PNG")
                                 << QStringList() << refused(notXml);
        // An empty name builds the import on a path in the folder where no file was written.
        QTest::newRow("missing") << "" << QByteArray() << QStringList()
                                 << "file couldn't be opened";
        // Any internal entity is refused for the document type, even one whose expansion is small.
        QTest::newRow("entity bomb")
            << "h.xml" << fixture("hostile.xml") << QStringList() << refusedMeldung(documentType);
        QTest::newRow("one entity used many times")
            << "u.xml"
            << "<!DOCTYPE Meldung [<!ENTITY v \"RV Nord\">]><Meldung><Startpositionen>" +
                   QByteArray("<Starter><Kopfdaten><Verein>&v;</Verein></Kopfdaten></Starter>")
                       .repeated(20) +
                   "</Startpositionen></Meldung>"
            << QStringList() << refusedMeldung(documentType);
        // A nesting of a hundred starters is refused as too deep.
        QTest::newRow("nested too deep")
            << "n.xml"
            << "<Meldung>" + QByteArray("<Starter>").repeated(100) +
                   QByteArray("</Starter>").repeated(100) + "</Meldung>"
            << QStringList() << refusedMeldung(tooDeep);
        // Cut at the first byte of another encoding, a file would end in a
        // consequence ("unbekannter Verein") rather than the cause.
        QTest::newRow("Latin-1 byte in UTF-8")
            << "l.xml"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Verein>M\xfcller"
                          "</Verein></Meldung>")
            << QStringList()
            << refusedMeldung("Die Datei ist nicht in ihrer Kodierung UTF-8 geschrieben (Zeile 2, "
                              "Spalte 19).");
        // An unknown encoding is refused without the wording used for a registration file, as with
        // a file that is no XML text at all.
        QTest::newRow("unknown encoding")
            << "x.xml" << QByteArray("<?xml version=\"1.0\" encoding=\"x-unbekannt\"?><Meldung/>")
            << QStringList() << refused("Die Kodierung „x-unbekannt“ der Datei ist unbekannt.");
        for (const HostileXml::Text& hostile : HostileXml::texts("Meldung"))
            QTest::newRow(hostile.form) << "x.xml" << hostile.xml << QStringList()
                                        << refusedMeldung(hostile.deep ? tooDeep : documentType);
        // Each of these small files would make a tree of gigabytes.
        const qint64 element = GuardedXmlReader::elementBytes + GuardedXmlReader::textBytes +
                               GuardedXmlReader::stringBytes + 2;
        // A thousand elements beyond what the budget fits are enough for a refusal.
        const QByteArray elements =
            "<Meldung>" + QByteArray("<a>x</a>").repeated(CostlyXml::fitting(element) + 1000) +
            "</Meldung>";
        QTest::newRow("many elements")
            << "m.xml" << elements << QStringList() << refusedMeldung(tooMany);
        // Packed, the same text is refused for the same reason, after unpacking.
        QTest::newRow("many elements, compressed")
            << "m.xqz" << qCompress(elements, 9) << QStringList() << refusedMeldung(tooMany);
        // No tree keeps a comment: read, they cost little.
        QTest::newRow("many comments")
            << "c.xml"
            << "<Meldung>" + QByteArray("<!---->").repeated(1100000) + "</Meldung>" << QStringList()
            << QString();
        // Over a million attributes on the root are refused before the root counts as a
        // registration, hence the shorter message.
        QByteArray attributes;
        for (int i = 0; i < 1100000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("many attributes")
            << "a.xml"
            << "<Meldung" + attributes + "/>" << QStringList() << refused(tooMany);
        // The attributes are cut before the 257th one, leaving a0 to a255 on each element.
        const QByteArray allowed = attributes.left(attributes.indexOf(" a256="));
        const int wide = CostlyXml::fitting(CostlyXml::elementCost(256, 0)) + 10;
        QTest::newRow("many elements of many attributes")
            << "a.xml"
            << "<Meldung>" + ("<a" + allowed + "/>").repeated(wide) + "</Meldung>" << QStringList()
            << refusedMeldung(tooMany);
    }

    void foreignAndBrokenFilesReadNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // Every row, refused or not, must stay within the memory bound measured from this reset.
        HostileXml::resetPeak();
        auto source = name.isEmpty() ? std::make_unique<XmlImport>(folder.filePath("fehlt.xml"))
                                     : reader(name, content);
        QTEST(environment.boxTitles(), "boxes");
        QTEST(source->message, "message");
        // Whatever the message, nothing is imported and no competition is found.
        QVERIFY(!source->import());
        QVERIFY(source->clubs.isEmpty());
        QVERIFY(source->competitors.isEmpty());
        Competition competition;
        QVERIFY(!source->ImportWettbewerb(competition));
        QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
    }

    void compressedFileLeavesNothingBehind()
    {
        // A plain file named like the packed one, but with .xml, lies beside it and must keep its
        // content.
        const QString plainBeside = folder.write("a.xml", "beside");
        folder.write("a.xqz", qCompress(fixture("small.xml"), 9));
        // The temporary files are listed before the import, so any file the unpacking leaves
        // behind shows as a difference.
        const QStringList before = tempFiles();
        {
            XmlImport source(folder.filePath("a.xqz"));
            QVERIFY(source.import());
            QCOMPARE(source.competitors.size(), 2);
            QVERIFY(environment.boxTitles().isEmpty());
        }
        QCOMPARE(tempFiles(), before);
        QFile beside(plainBeside);
        QVERIFY(beside.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), QByteArray("beside"));

        // A plain text under a packed name is still read.
        XmlImport plainNamedXqz(folder.write("b.xqz", fixture("small.xml")));
        QVERIFY(plainNamedXqz.import());
        QCOMPARE(plainNamedXqz.competitors.size(), 2);
    }

    // A packed file cut in the middle of its stream, or damaged, is told as
    // such, not as a file of another format.
    void damagedPackedFileIsToldAsSuch_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray packed = qCompress(fixture("small.xml"), 9);
        QByteArray damaged = packed;
        // Inverting every bit of the middle byte damages the stream without shortening it.
        damaged[damaged.size() / 2] = char(~damaged.at(damaged.size() / 2));
        QTest::newRow("cut in the middle") << packed.left(packed.size() / 2);
        QTest::newRow("damaged in the middle") << damaged;
    }

    void damagedPackedFileIsToldAsSuch()
    {
        QFETCH(QByteArray, content);
        XmlImport source(folder.write("cut.xqz", content));
        // A cut stream and a damaged one give the same message, naming the packing rather than the
        // format.
        QCOMPARE(source.message, QString("Die Datei kann nicht entpackt werden.<br>Grund: Die "
                                         "gepackte Datei ist beschädigt oder unvollständig."));
        QVERIFY(!source.import());
        QCOMPARE(source.competitors.size(), 0);
    }

    // Without any ruleset head the older year is taken, a dated ruleset gives the year it maps to,
    // and an undated one gives 0. A software head naming another program maps by its ruleset
    // element when it has one, and otherwise falls back to the older year.
    void rulesetYear_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("year");
        QTest::newRow("none") << "" << 2006;
        QTest::newRow("01.05.2012") << "<Reglement>01.05.2012</Reglement>" << 2012;
        QTest::newRow("no date") << "<Reglement>neu</Reglement>" << 0;
        QTest::newRow("Tolme 2.0.9.27")
            << "<Software><Programm>Tolme</Programm><Release>2.0.9.27</Release>"
               "<Reglement>01.01.2017</Reglement></Software>"
            << 2012;
        QTest::newRow("Tolme without Reglement")
            << "<Software><Programm>Tolme</Programm><Release>2.0.9.27</Release></Software>" << 2006;
    }

    void rulesetYear()
    {
        QFETCH(QString, head);
        auto source = reader("year.xml", document(QString(), QString(), head));
        QTEST(source->getReglementVersion(), "year");
    }

    // The competition counts as found only with an organiser and a real date. A day that February
    // lacks still leaves the name and the place read.
    void competition_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("place");
        QTest::newRow("complete") << "<Name>LM</Name><Ort>Nord</Ort><Ausrichter>RV</Ausrichter>"
                                     "<Datum>20.05.2022</Datum>"
                                  << true << "Nord";
        QTest::newRow("without organiser") << "<Name>LM</Name><Ort>Nord</Ort>" << false << "Nord";
        QTest::newRow("31.02.2016") << "<Name>LM</Name><Ort>Nord</Ort><Ausrichter>RV</Ausrichter>"
                                       "<Datum>31.02.2016</Datum>"
                                    << false << "Nord";
    }

    void competition()
    {
        QFETCH(QString, event);
        auto source = reader(
            "event.xml", document(QString(), QString(), "<Wettkampf>" + event + "</Wettkampf>"));
        Competition competition;
        QTEST(source->ImportWettbewerb(competition), "found");
        QCOMPARE(competition.name, QString("LM"));
        QTEST(competition.ort, "place");
    }

    // Digits before the first slash become the code and the rest the city; a place without a slash
    // is a city alone.
    void contactPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("city");
        QTest::newRow("city only") << "Nordstadt"
                                   << ""
                                   << "Nordstadt";
        QTest::newRow("code and slash") << "12345/"
                                        << "12345"
                                        << "";
        QTest::newRow("two slashes") << "12345/Nord/Stadt"
                                     << "12345"
                                     << "Nord/Stadt";
    }

    void contactPlace()
    {
        QFETCH(QString, place);
        auto source = reader("ort.xml",
                             document(QString(), QString(),
                                      "<Verantwortlich><Ort>" + place + "</Ort></Verantwortlich>"));
        QVERIFY(source->importClubs());
        QTEST(source->clubs.at(0).contact.getCode(), "code");
        QTEST(source->clubs.at(0).contact.getCity(), "city");
    }

    // Rows that are not read fail the first entry with the same message about age class, gender or
    // discipline.
    void headerData_data()
    {
        QTest::addColumn<QString>("kopfdaten");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QDate>("best");
        // The age-class letter is trimmed but must be upper case, so a lower-case letter or a
        // question mark fails the entry.
        QTest::newRow("AK with blanks")
            << "<AK> B </AK><Geschlecht>w</Geschlecht>" << true << 3 << 2 << QDate();
        QTest::newRow("lower-case b")
            << "<AK>b</AK><Geschlecht>m</Geschlecht>" << false << 0 << 0 << QDate();
        QTest::newRow("question mark")
            << "<AK>?</AK><Geschlecht>m</Geschlecht>" << false << 0 << 0 << QDate();
        // Without a gender element the entry takes the athlete's gender, and discipline words
        // alone can give both class and gender.
        QTest::newRow("gender of the athlete") << "<AK>J</AK>" << true << 6 << 1 << QDate();
        QTest::newRow("discipline words")
            << "<Disziplin>1er Juniorinnen</Disziplin>" << true << 6 << 2 << QDate();
        // A year alone gives the first of January of that year, and month and year give the first
        // of that month.
        QTest::newRow("best 2015") << "<AK>E</AK><Bestleistung><Datum>2015</Datum></Bestleistung>"
                                   << true << 7 << 1 << QDate(2015, 1, 1);
        QTest::newRow("best 3.2015")
            << "<AK>E</AK><Bestleistung><Datum>3.2015</Datum></Bestleistung>" << true << 7 << 1
            << QDate(2015, 3, 1);
        // A doubled point between day and month is passed over.
        QTest::newRow("best 5..3.2015")
            << "<AK>E</AK><Bestleistung><Datum>5..3.2015</Datum></Bestleistung>" << true << 7 << 1
            << QDate(2015, 3, 5);
    }

    void headerData()
    {
        QFETCH(QString, kopfdaten);
        QFETCH(bool, read);
        auto source = reader("head.xml", document(kopfdaten, figures({{"1", "1001a"}})));
        QCOMPARE(source->import(), read);
        if (!read) {
            QCOMPARE(source->message,
                     firstEntryFailed("Altersklasse, Geschlecht oder Disziplin fehlen oder sind "
                                      "ungültig."));
            return;
        }
        const ACCompetitorData& entry = source->competitors.at(0);
        QTEST(int(entry.ageClass()), "ageClass");
        QTEST(int(entry.gender()), "gender");
        QTEST(entry.team.bestDate, "best");
    }

    // A file name of digits gives the start number of a single entry, though only some such names
    // are taken. With two entries none is taken, an explicit number is trimmed and kept, and one
    // with a letter becomes 0.
    void startNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kopfdaten");
        QTest::addColumn<int>("starters");
        QTest::addColumn<int>("number");
        QTest::newRow("250.xml") << "250.xml"
                                 << "" << 1 << 250;
        QTest::newRow("100.xml") << "100.xml"
                                 << "" << 1 << 0;
        QTest::newRow("1000.xml") << "1000.xml"
                                  << "" << 1 << 0;
        QTest::newRow("two entries") << "250.xml"
                                     << "" << 2 << 0;
        QTest::newRow("17 stays") << "250.xml"
                                  << "<Startnummer> 17 </Startnummer>" << 1 << 17;
        QTest::newRow("12a") << "x.xml"
                             << "<Startnummer>12a</Startnummer>" << 1 << 0;
    }

    void startNumber()
    {
        QFETCH(QString, name);
        QFETCH(QString, kopfdaten);
        QFETCH(int, starters);
        auto source = reader(name, document("<AK>E</AK>" + kopfdaten, figures({{"1", "1001a"}}),
                                            QString(), starters));
        QVERIFY(source->import());
        QCOMPARE(source->competitors.size(), starters);
        QTEST(source->competitors.at(0).startNumber, "number");
    }

    void routine_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("figureSlots");
        // A routine's number picks its slot, number minus one, so an empty code at number 2 leaves
        // the middle slot empty.
        QTest::newRow("gap from an empty number")
            << figures({{"1", "1001a"}, {"2", ""}, {"3", "1003a"}}) << true << ""
            << QStringList({"1001a", "", "1003a"});
        // An invalid code before any valid one leaves its slot empty; after a valid one, like a
        // code of another discipline, it fails the entry.
        QTest::newRow("invalid before any valid") << figures({{"1", "xyz"}, {"2", "1002a"}}) << true
                                                  << "" << QStringList({"", "1002a", ""});
        QTest::newRow("invalid after a valid") << figures({{"1", "1001a"}, {"2", "xyz"}}) << false
                                               << "ungültige Ügungsnummer" << QStringList();
        QTest::newRow("other discipline") << figures({{"1", "1001a"}, {"2", "4001a"}}) << false
                                          << "ungültige Ügungsnummer" << QStringList();
        // Numbers outside the allowed range, both 0 and 31, are refused.
        QTest::newRow("number 0") << figures({{"0", "1001a"}}) << false << "ungültige Übungsanzahl"
                                  << QStringList();
        QTest::newRow("number 31")
            << figures({{"31", "1001a"}}) << false << "ungültige Übungsanzahl" << QStringList();
        // The most negative int is refused as out of range like any other.
        QTest::newRow("lowest integer") << figures({{"-2147483648", "1001a"}}) << false
                                        << "ungültige Übungsanzahl" << QStringList();
        // The same number given twice fails the entry.
        QTest::newRow("twice") << figures({{"4", "1001a"}, {"4", "1002a"}}) << false
                               << "Übung doppelt definiert" << QStringList();
        QTest::newRow("no number") << "<Uebung><Uebungsnummer>1001a</Uebungsnummer></Uebung>"
                                   << false << "keine laufende Nummer" << QStringList();
        QTest::newRow("no code") << "<Uebung><LaufendeNummer>1</LaufendeNummer></Uebung>" << false
                                 << "keine Übungs Nummer" << QStringList();
    }

    void routine()
    {
        QFETCH(QString, routine);
        QFETCH(bool, read);
        QFETCH(QString, message);
        QFETCH(QStringList, figureSlots);
        auto source = reader("routine.xml", document("<AK>E</AK>", routine));
        QCOMPARE(source->import(), read);
        // Only the slots listed in the row are compared.
        if (read) {
            for (int slot = 0; slot < figureSlots.size(); ++slot)
                QCOMPARE(source->competitors.at(0).figure(slot), figureSlots.at(slot));
            return;
        }
        QCOMPARE(source->message, firstEntryFailed(message));
    }

    void missingDeclaredPointsFailsTheEntry()
    {
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        // Removing the declared points fails the first entry, although every other element
        // remains.
        text.replace("<Aufgestellt>4,50</Aufgestellt>", "");
        auto source = reader("points.xml", text);
        QVERIFY(!source->import());
        QCOMPARE(source->message, firstEntryFailed("keine aufgestellten Punkte"));
    }

    void athleteElements_data()
    {
        QTest::addColumn<QString>("athlete");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<QString>("name");
        // A licence number alone is enough to read an athlete, without a name or a birthday.
        QTest::newRow("licence only")
            << "<Lizenznummer>10012345678</Lizenznummer>" << true << "" << QDate() << "";
        // A gender alone fails the entry and leaves no athlete behind.
        QTest::newRow("gender only") << "<Geschlecht>m</Geschlecht>" << false
                                     << "nicht decodierbare Sporter data" << QDate() << "";
        // The full name falls back to the name element even when a first name is given, and a
        // birth year with an empty birthday element gives the first of January of that year.
        QTest::newRow("first name falls back to Name")
            << "<Vorname>Eva</Vorname><Name>Udo Weit</Name><Jahrgang>1990</Jahrgang><Geb/>" << true
            << "" << QDate(1990, 1, 1) << "Udo Weit";
    }

    void athleteElements()
    {
        QFETCH(QString, athlete);
        QFETCH(bool, read);
        QByteArray text =
            document("<AK>E</AK><Geschlecht>m</Geschlecht>", figures({{"1", "1001a"}}));
        // The replaced text must match the athlete block of document() exactly; if it does not,
        // replace leaves the text unchanged.
        text.replace("<Sportler><Vorname>Max</Vorname><Nachname>Muster</Nachname><Jahrgang>1995"
                     "</Jahrgang><Geschlecht>m</Geschlecht></Sportler>",
                     ("<Sportler>" + athlete + "</Sportler>").toUtf8());
        auto source = reader("athlete.xml", text);
        QCOMPARE(source->import(), read);
        QFETCH(QString, message);
        QCOMPARE(source->message, read ? message : firstEntryFailed(message));
        if (!read) {
            QVERIFY(source->athletes.isEmpty());
            return;
        }
        QTEST(source->athletes.at(0).getBirthday(), "birthday");
        QTEST(source->athletes.at(0).Name(), "name");
    }

    // A starter without a club fails the clubs stage with its own message.
    void starterWithoutClubFailsTheClubs()
    {
        QByteArray text = document("<AK>E</AK>", figures({{"1", "1001a"}}));
        text.replace("<Verein>RV Nord</Verein>", "");
        auto source = reader("noclub.xml", text);
        QVERIFY(!source->importClubs());
        QCOMPARE(source->message, QString("Zuordnung des Vereins fehlgeschlagen."));
    }
};

QTEST_MAIN(TestXmlImport)
#include "tst_XmlImport.moc"
