/*
 * Exports registration sheets from one fixture database into the native XML file, plain or
 * compressed, then imports them into a second, empty fixture and checks that clubs, athletes,
 * sheets and teams arrive intact. exportEntries writes entries through XmlExporter. exportSheets
 * first gives the single rider a short routine. exportWithLogo writes a plain file, splices a Logo
 * element in before the closing Meldung tag, and then packs or copies the result to the target
 * path. Most tests read that path with XmlImport, usually through MeldeImportEngine, while the
 * last test hands crafted bytes straight to XmlDocumentReader. Message boxes are read back from
 * the one TestEnvironment that all tests share.
 */
#include "support/ExportData.h"
#include "support/ImportFixture.h"
#include "support/OversizedPicture.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/MeldeImportEngine.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlExporter.h"
#include "exchange/XmlImport.h"
#include "exchange/ZipCodec.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A club's sheets travel through a native file into another database.
class TestXmlRoundTrip : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment{QDate(2022, 6, 1)};

    // Data rows for tests that run once for each file form. Only the suffix differs, and an xqz
    // suffix is what makes the export helpers compress.
    static void plainAndCompressed()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "meldung.xml";
        QTest::newRow("compressed") << "meldung.xqz";
    }

    // Writes the single rider and the team of the data into a native file.
    static bool exportSheets(ImportFixture& sender, const ExportData& data, const QString& path)
    {
        // The routine without the gap of the writer's golden text.
        ACCompetitorData single = data.single;
        // Only the figures are taken from a fresh entry. Slots 0 to 2 get 1001a, 1002a and 1005a,
        // so figure(2) must read 1005a after the round trip.
        single.figures =
            ImportFixture::entry(QString(), 0, {"1001a", "1002a", "1005a"}, {}).figures;
        // The single rider goes first and the team second. The receiver's sheets, read in id
        // order, are expected in this same order.
        return exportEntries(sender, data, {single, data.team}, path);
    }

    static bool exportEntries(ImportFixture& sender, const ExportData& data,
                              const QList<ACCompetitorData>& entries, const QString& path)
    {
        // The exporter is given the number of sheets up front, and compression is chosen by the
        // path suffix alone.
        XmlExporter exporter(path, entries.size(), data.nord, path.endsWith("xqz"));
        ACCompetitorSheet sheet(sender.db, &sender.ruleset, ExportData::competition());
        for (const ACCompetitorData& entry : entries) {
            sheet.setData(entry);
            if (!exporter.ExportCompetitorSheet(sheet))
                return false;
        }
        return true;
    }

    // The sheets exported to the path (plain or packed by its suffix), with
    // a logo of these bytes for the club RV Nord.
    static bool exportWithLogo(ImportFixture& sender, const ExportData& data,
                               const QByteArray& logo, const QString& path)
    {
        // The sheets are written uncompressed first, because the logo is spliced into the text.
        // For folder/meldung.xqz this file is folder/meldung.xqz.sent.xml.
        const QString plain = path + ".sent.xml";
        if (!exportSheets(sender, data, plain))
            return false;
        QByteArray text = TestFolder::readFile(plain);
        const QByteArray end = "</Meldung>";
        // Without the closing tag there is no place for the logo, so the helper fails rather than
        // deliver a file without one.
        if (!text.contains(end))
            return false;
        // The logo, base64 encoded, is inserted just before the closing Meldung tag, after the
        // exported sheets.
        text.replace(end, "<Logo Verein=\"RV Nord\">" + logo.toBase64() + "</Logo>" + end);
        return path.endsWith("xqz") ? zip(text, path) : TestFolder::writeFile(path, text);
    }

private slots:
    void sheetsTravelWithNothingLost_data() { plainAndCompressed(); }

    void sheetsTravelWithNothingLost()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        ImportFixture receiver;
        // The setting for discipline 4 is switched on after the receiver is built and before the
        // import reads it.
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(4, true));
        QVERIFY(exportSheets(sender, data, path));

        XmlImport source(path);
        MeldeImportEngine engine;
        QVERIFY2(engine.ImportMeldung(&source, receiver.db, &receiver.ruleset, true, false, true),
                 qPrintable(engine.errorText + engine.report));
        // Both sheets are new to the empty receiver, so the report must end with 2 new and 0
        // identical sheets.
        QVERIFY(engine.report.endsWith("<b>2 neue</b> Wertungsbögen übernommen<br><b>0 "
                                       "identische</b> Wertungsbögen ignoriert<br>"));
        QVERIFY(environment.boxTitles().isEmpty());

        OrvoDBList<Club> clubs;
        receiver.db.getClubs(clubs, nullptr, Club::BY_NAME);
        QCOMPARE(clubs.size(), 2);
        QCOMPARE(clubs.at(0).name(), QString("RSV Süd"));
        QCOMPARE(clubs.at(0).verband, QString("WRV"));
        QCOMPARE(clubs.at(1).contact.Name(), QString("Eva Kontakt"));
        QCOMPARE(clubs.at(1).contact.getCode(), QString("12345"));

        OrvoDBList<Athlete> athletes;
        receiver.db.getAthletes(athletes, nullptr, Athlete::BY_NACHNAME);
        QCOMPARE(athletes.size(), 5);
        OrvoDBList<Athlete> sent;
        sender.db.getAthletes(sent, nullptr, Athlete::BY_NACHNAME);
        // Athletes are compared pairwise in the same surname order on both sides. A changed name,
        // birthday, licence text or order therefore fails, and the receiver must hold exactly
        // five.
        for (int i = 0; i < sent.size(); ++i) {
            QCOMPARE(athletes.at(i).Name(), sent.at(i).Name());
            QCOMPARE(athletes.at(i).getBirthday(), sent.at(i).getBirthday());
            QCOMPARE(athletes.at(i).licence().text(), sent.at(i).licence().text());
        }

        OrvoDBList<ACCompetitorData> sheets;
        receiver.db.getACCompetitors(sheets, nullptr, ORDER_BY_ID);
        QCOMPARE(sheets.size(), 2);
        const ACCompetitorData& single = sheets.at(0);
        QCOMPARE(single.wbName, QString("Max Muster"));
        QCOMPARE(single.figure(2), QString("1005a"));
        QCOMPARE(single.givenPoints, 450);
        QCOMPARE(int(single.team.bestPoints), 12345);
        QCOMPARE(single.team.bestDate, QDate(2021, 9, 12));
        QCOMPARE(single.team.bestPlace, QString("Nordstadt"));
        const ACCompetitorData& team = sheets.at(1);
        QCOMPARE(team.figures.checksum(), data.team.figures.checksum());
        // The team sheet carries no club (-1). It points instead at a stored team record, whose
        // name, email, four regulars and one substitute are checked.
        QCOMPARE(team.clubId, -1);
        QVERIFY(team.team.id > 0);
        ACTeamData storedTeam;
        QVERIFY(receiver.db.getTeamById(storedTeam, team.team.id));
        QCOMPARE(storedTeam.name(), QString("Vierer Nord-Süd"));
        QCOMPARE(storedTeam.email, QString("vierer@nord.de"));
        QCOMPARE(storedTeam.regulars.size(), 4);
        QCOMPARE(storedTeam.substitutes.size(), 1);
    }

    // A team sheet without figures, as every unicycle team's is for want of
    // figures in the ruleset, arrived as a single rider's sheet without a
    // name, and could not be saved.
    void teamSheetWithoutFiguresArrivesAsSent_data()
    {
        QTest::addColumn<int>("discipline");
        QTest::newRow("4er Einrad") << 5;
        QTest::newRow("4er Kunst") << 4;
    }

    void teamSheetWithoutFiguresArrivesAsSent()
    {
        QFETCH(int, discipline);
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        // A team entry named after its start association, with club -1, no figures, and the first
        // four athletes of the export data as regulars.
        ACCompetitorData sent =
            ImportFixture::entry("SG: RV Nord / RSV Süd 2", -1, {}, data.athletes.mid(0, 4));
        sent.setDisci(discipline, false);
        sent.setAgeClass(7);
        sent.setGender(1);
        sent.setGivenPoints(1250);
        TestFolder folder;
        const QString path = folder.filePath("team.xml");
        QVERIFY(exportEntries(sender, data, {sent}, path));

        ImportFixture receiver;
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(discipline, true));
        XmlImport source(path);
        MeldeImportEngine engine;
        QVERIFY2(engine.ImportMeldung(&source, receiver.db, &receiver.ruleset, true, false, true),
                 qPrintable(engine.errorText + engine.report));
        QVERIFY(environment.boxTitles().isEmpty());
        QCOMPARE(engine.newSheetIds.size(), 1);

        ACCompetitorSheet sheet(receiver.db, engine.newSheetIds.first(), &receiver.ruleset,
                                Competition());
        const ACCompetitorData& arrived = sheet.data();
        QCOMPARE(arrived.disci(), discipline);
        QCOMPARE(arrived.wbName, sent.wbName);
        // The sheet name, the team name and the four regulars show that it did not arrive as a
        // nameless single rider's sheet.
        QCOMPARE(arrived.team.name(), sent.wbName);
        QCOMPARE(arrived.team.regulars.size(), 4);
        QCOMPARE(int(arrived.ageClass()), 7);
        QCOMPARE(arrived.givenPoints, 1250);
        QVERIFY2(sheet.testAll(false), qPrintable(sheet.message()));
        QVERIFY(sheet.save());
    }

    // The decoder would walk every block of the picture at each scan of the
    // logo, on every reading of the file.
    void logoOfTooManyScansIsLeftOutAndTheRestArrives_data() { plainAndCompressed(); }
    void logoOfTooManyScansIsLeftOutAndTheRestArrives()
    {
        QFETCH(QString, name);
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        TestFolder folder;
        const QString path = folder.filePath(name);
        QVERIFY(exportWithLogo(sender, data, OversizedPicture::jpeg(), path));

        ImportFixture receiver;
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(4, true));
        XmlImport source(path);
        MeldeImportEngine engine;
        QVERIFY2(engine.ImportMeldung(&source, receiver.db, &receiver.ruleset, true, false, true),
                 qPrintable(engine.errorText + engine.report));
        OrvoDBList<Club> clubs;
        receiver.db.getClubs(clubs, nullptr, Club::BY_NAME, Club::WITH_LOGO);
        QCOMPARE(clubs.size(), 2);
        QCOMPARE(clubs.at(1).name(), QString("RV Nord"));
        QVERIFY(clubs.at(1).logo.isEmpty());
        QCOMPARE(receiver.count("sportler"), 5);
        QCOMPARE(receiver.count("starter"), 2);
        // The batch shows no report, but the logo left out is named.
        QCOMPARE(environment.boxTitles(), QStringList("Tarv - Qt"));
        // The single box text contains the first left-out entry, and that entry names the club, so
        // the box tells which logo was dropped.
        QVERIFY(environment.boxTexts().at(0).contains(source.leftOut.value(0)));
        QVERIFY(source.leftOut.value(0).contains("RV Nord"));
    }

    void aFileOfTheStoredCellsBytesAsksNothing_data() { plainAndCompressed(); }

    // Another program stored a flat picture of 2000 x 2000 pixels in a few
    // hundred bytes, too few to pay for showing it; a file that brings these
    // very bytes again asked whether the logo should change.
    void aFileOfTheStoredCellsBytesAsksNothing()
    {
        QFETCH(QString, name);
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        // A one-bit picture of 4096 by 4096 pixels, all one colour, encoded as PNG. Because it is
        // flat, it needs few bytes.
        QImage flat(4096, 4096, QImage::Format_Mono);
        flat.fill(1);
        const QByteArray bytes = OversizedPicture::encoded(flat, "PNG");
        TestFolder folder;
        const QString path = folder.filePath(name);
        QVERIFY(exportWithLogo(sender, data, bytes, path));
        ImportFixture receiver;
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(4, true));
        // Two imports of the same file. After each one the stored logo is set to these exact
        // bytes, so the second import meets a club that already holds them.
        for (int turn = 0; turn < 2; ++turn) {
            XmlImport source(path);
            MeldeImportEngine engine;
            QVERIFY2(
                engine.ImportMeldung(&source, receiver.db, &receiver.ruleset, true, false, true),
                qPrintable(engine.errorText + engine.report));
            // No box may appear on either pass, in particular none asking whether to replace the
            // logo.
            QCOMPARE(environment.boxTexts(), QStringList());
            // Writes the bytes as a blob straight into the vereine row of RV Nord, bypassing the
            // import.
            QVERIFY(receiver.db.sql("UPDATE vereine SET Logo = ? WHERE Name = 'RV Nord';",
                                    {SqlCell(SqlCell::Blob, bytes).toValue()}));
        }
        OrvoDBList<Club> clubs;
        receiver.db.getClubs(clubs, nullptr, Club::BY_NAME, Club::WITH_LOGO);
        QCOMPARE(clubs.at(1).name(), QString("RV Nord"));
        QCOMPARE(clubs.at(1).logo.storedCell().bytes(), bytes);
        QVERIFY(clubs.at(1).logo.image().isNull());
    }

    // The program's own export of a thousand single riders, each with a
    // routine of 28 figures (3.8 MB, its lines indented), is read whole.
    void aThousandRidersWithFullRoutinesAreRead()
    {
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        // Figures cycle through 1001a to 1020a. Slot 27 holds 1001 + 27 % 20 = 1008, which is the
        // 1008a checked after reading.
        QStringList routine;
        for (int slot = 0; slot < 28; ++slot)
            routine << QString("%1a").arg(1001 + slot % 20);
        QList<ACCompetitorData> entries;
        // All thousand athlete inserts run inside one transaction, which is committed before the
        // export reads them.
        OrvoTransaction transaction(sender.db, "riders");
        QVERIFY(transaction.begin());
        for (int i = 0; i < 1000; ++i) {
            // Each athlete gets birth year 1990 + i % 20 and a licence of 100 followed by i padded
            // to eight digits, e.g. 10000000007 for i = 7.
            Athlete athlete =
                ImportFixture::athlete(QString("Vorname%1 Nachname%1").arg(i), data.nord,
                                       1990 + i % 20, QString("100%1").arg(i, 8, 10, QChar('0')));
            const int id = sender.db.insertAthlete(athlete);
            QVERIFY(id > 0);
            entries << ImportFixture::entry(QString("Bogen %1").arg(i), data.nord, routine, {id});
            entries.last().setAgeClass(7);
            entries.last().setGender(1);
        }
        QVERIFY(transaction.commit());
        TestFolder folder;
        const QString path = folder.filePath("riders.xml");
        QVERIFY(exportEntries(sender, data, entries, path));
        // The file must exceed 3.5 million bytes, so reading is tested at the size the test names.
        QVERIFY(QFileInfo(path).size() > 3500 * 1000);

        XmlImport source(path);
        QCOMPARE(source.message, QString());
        QVERIFY(source.import());
        QCOMPARE(source.competitors.size(), 1000);
        QCOMPARE(source.competitors.last().figure(27), QString("1008a"));
        QCOMPARE(source.athletes.size(), 1000);
    }

    // Entries of teams of five persons and routines of 28 figures, as the
    // program exports them, fill a file up to the largest a file may be: with
    // the most tree a byte any file of the export makes, or beside a logo of
    // 17 KB for each of 400 clubs. Each is read.
    void teamEntriesUpToTheFileLimitAreRead_data()
    {
        QTest::addColumn<int>("logos");
        QTest::newRow("team entries") << 0;
        QTest::newRow("team entries and a logo a club") << 400;
    }

    void teamEntriesUpToTheFileLimitAreRead()
    {
        QFETCH(int, logos);
        ImportFixture sender;
        ExportData data(sender);
        QVERIFY(data.isReady());
        ACCompetitorData team = data.team;
        QStringList routine;
        for (int slot = 0; slot < 28; ++slot)
            routine << QString("%1a").arg(4001 + slot % 10);
        team.figures = ImportFixture::entry(QString(), 0, routine, {}).figures;
        TestFolder folder;
        const QString path = folder.filePath("team.xml");
        QVERIFY(exportEntries(sender, data, {team}, path));
        const QByteArray text = TestFolder::readFile(path);
        // The first Starter element, from its two-space indent through its closing tag and
        // newline. 11 is the length of the closing tag plus the newline, and a missing start tag
        // fails the check below.
        const int start = text.indexOf("  <Starter>");
        const int end = text.indexOf("</Starter>\n", start) + 11;
        QVERIFY(start > 0 && end > start);
        const QByteArray entry = text.mid(start, end - start);
        // Each logo is 17 000 'A' characters between its tags, plus a newline, and every copy
        // names the same club.
        const QByteArray logo =
            "<Logo Verein=\"Verein 000\">" + QByteArray(17 * 1000, 'A') + "</Logo>\n";
        // The room for entries is the size limit minus the file without its one entry, minus all
        // logos. With a limit of 1000, a text of 300 holding one entry of 100, and no logos, the
        // room is 1000 - 200 = 800 and 8 entries fit.
        const int room =
            XmlDocumentReader::maxSize - (text.size() - entry.size()) - logos * logo.size();
        // Integer division drops the remainder, so the assembled file does not exceed the limit.
        const int entries = room / entry.size();
        QByteArray file = text.left(start) + entry.repeated(entries) + text.mid(end);
        file.replace(file.lastIndexOf("</Meldung>"), 0, logo.repeated(logos));
        // Less than one entry short of the limit, the file is as large as whole entries allow.
        QVERIFY(file.size() > XmlDocumentReader::maxSize - entry.size());

        QDomDocument document;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(file, document, nullptr, &refusal));
        QCOMPARE(refusal.reason(), XmlRefusal::None);
        const QDomElement positions = XmlDocumentReader::getNode("Startpositionen", document);
        QCOMPARE(positions.elementsByTagName("Starter").size(), entries);
        QCOMPARE(document.documentElement().elementsByTagName("Logo").size(), logos);
    }
};

QTEST_MAIN(TestXmlRoundTrip)
#include "tst_XmlRoundTrip.moc"
