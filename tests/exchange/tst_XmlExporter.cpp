/*
 * Tests the writer of the native registration file by exporting competitor sheets built over the
 * shared ImportFixture database into a temporary folder and reading back what was written.
 * Expected texts come from a golden file, from exact lines or from substrings, and a compressed
 * export is compared after qUncompress so both forms must carry the same text. Message boxes are
 * captured by the TestEnvironment and cleared before each test, so a test sees only its own. Logo
 * tests write the club's stored cell directly and then check what goes out, and what the exporter
 * charges to its logoWork budget.
 */
#include "support/ExportData.h"
#include "support/ImportFixture.h"
#include "support/OversizedPicture.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "exchange/ImportSlices.h"
#include "exchange/XmlExporter.h"
#include "legacy/Wertungsbogen.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "records/StoredPng.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/PictureWork.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// An exporter each of whose entries takes a slice.
class SlicedExporter : public XmlExporter
{
public:
    using XmlExporter::XmlExporter;

    // Spending one whole slice before each entry makes every entry end a slice of its own, which
    // is why three entries are expected to run exactly three slice turns.
    bool ExportCompetitorSheet(const ACCompetitorSheet& sheet) override
    {
        OrvoClock::advance(ImportSlices::sliceMs);
        return XmlExporter::ExportCompetitorSheet(sheet);
    }
};
} // namespace

// The native registration file as written: its exact text, the compressed
// form, and what happens when the file cannot be written.
class TestXmlExporter : public QObject
{
    Q_OBJECT

private:
    // The fixed day the environment starts on is the day written into the export's date element,
    // so the exact expected texts depend on it.
    TestEnvironment environment{QDate(2022, 6, 1)};
    ImportFixture fixture;
    // Members are constructed in declaration order, so the fixture exists before ExportData is
    // built over it.
    ExportData data{fixture};
    // Every file written by these tests lies in this folder and is removed with it when the test
    // object goes.
    QTemporaryDir folder;

    // One sheet is reused and refilled with each entry in turn, and the exporter is told the
    // number of entries up front. A failing QVERIFY here returns only from this helper, though the
    // test is still marked as failed. Callers read the file only after this returns and the
    // exporter has been destroyed.
    void exportSheets(const QString& path, const QList<ACCompetitorData>& entries, int clubId,
                      bool compressed)
    {
        XmlExporter exporter(path, entries.size(), clubId, compressed);
        ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, ExportData::competition());
        for (const ACCompetitorData& entry : entries) {
            sheet.setData(entry);
            QVERIFY(exporter.ExportCompetitorSheet(sheet));
        }
    }

private slots:
    // The fixture and the export data are checked once, so a broken setup fails here instead of in
    // every test.
    void initTestCase()
    {
        QVERIFY(fixture.isReady());
        QVERIFY(data.isReady());
    }
    // Clearing the boxes before each test lets box counts and titles be compared exactly.
    void init() { environment.clearBoxes(); }

    // Both decimal separators are crossed with both file forms, so the golden text is checked four
    // ways.
    void twoSheetsGiveTheGoldenText_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<bool>("compressed");
        QTest::newRow("comma, plain") << ',' << false;
        QTest::newRow("comma, compressed") << ',' << true;
        QTest::newRow("point, plain") << '.' << false;
        QTest::newRow("point, compressed") << '.' << true;
    }

    void twoSheetsGiveTheGoldenText()
    {
        QFETCH(char, separator);
        QFETCH(bool, compressed);
        QByteArray golden = TestFolder::readFile(TEST_DATA_DIR "/golden_export.xml");
        QVERIFY(!golden.isEmpty());
        // The golden file is written with commas, so only these three numbers are rewritten for
        // the point separator, for example "4,50" becomes "4.50". Any other comma in the golden
        // text stays as it is.
        if (separator == '.') {
            for (const char* points : {"123,45", "4,50", "1,00"})
                golden.replace(points, QByteArray(points).replace(',', '.'));
        }
        // The separator is set back to a comma before any comparison that could end the test
        // early. A failure there therefore cannot leave the point set for later tests.
        QVERIFY(OrvoProps::setDezimalTrenner(separator));
        const QString path = folder.filePath(compressed ? "golden.xqz" : "golden.xml");
        exportSheets(path, {data.single, data.unknownFigure}, 0, compressed);
        OrvoProps::setDezimalTrenner(',');
        const QByteArray written = TestFolder::readFile(path);
        // A compressed export must unpack to exactly the plain golden text.
        QCOMPARE(compressed ? qUncompress(written) : written, golden);
        QVERIFY(environment.boxes().isEmpty());
    }

    // Without any entry the file still carries the root, the version and the date. The first two
    // lines are skipped, and the final empty item comes from the newline at the end of the file.
    void withoutSheetsOnlyVersionAndDate()
    {
        const QString path = folder.filePath("leer.xml");
        exportSheets(path, {}, data.nord, false);
        QCOMPARE(TestFolder::readFile(path).split('\n').mid(2),
                 QByteArrayList({"<Meldung>", " <Version>20030602</Version>",
                                 " <Datum>01.06.2022</Datum>", "</Meldung>", ""}));
    }

    // With the exporter's club given, that club's contact is written as the responsible person. A
    // team drawn from two clubs names the club on each athlete, as the substitute's club element
    // shows.
    void clubOfTheExporterAnswersAndCombinedTeamsNameClubsPerAthlete()
    {
        const QString path = folder.filePath("team.xml");
        exportSheets(path, {data.team}, data.nord, false);
        const QByteArray text = TestFolder::readFile(path);
        QVERIFY(text.contains(" <Verantwortlich>\n  <Name>Eva Kontakt</Name>\n  <Strasse>Hauptstr. "
                              "1</Strasse>\n  <Ort>12345/Nordstadt</Ort>\n  <Telefon/>\n  <Fax/>\n"
                              "  <Email>eva@nord.de</Email>\n </Verantwortlich>\n"));
        QVERIFY(text.contains("    <WBName>Vierer Nord-Süd</WBName>\n    <Bestleistung>\n"));
        QVERIFY(text.contains("    <TeamName>Vierer Nord-Süd</TeamName>\n    "
                              "<TeamMail>vierer@nord.de</TeamMail>\n    <Sportler>\n"));
        // Four regulars and one substitute: the substitute is written under an element of its own
        // and is not counted among the athletes.
        QCOMPARE(text.count("<Sportler>"), 4);
        QCOMPARE(text.count("<Substitute>"), 1);
        QVERIFY(text.contains("     <Geb Monat=\"3\" Tag=\"1\"/>\n     <Verein>RSV "
                              "Süd</Verein>\n     <Verband>WRV</Verband>\n    </Substitute>"));
    }

    // The first row writes into a folder that does not exist; the second row's target is a path
    // taken by an existing folder.
    void failedWriteShowsTheBoxAndKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "fehlt/x.xml";
        QTest::newRow("a folder in the way") << "ordner.xml";
    }

    void failedWriteShowsTheBoxAndKeepsWhatWasThere()
    {
        QFETCH(QString, target);
        // The folder is made in both rows, so the second row collides with it while the first row
        // can check that the missing folder is not created.
        QVERIFY(QDir(folder.path()).mkpath("ordner.xml/inhalt"));
        exportSheets(folder.filePath(target), {data.single}, 0, false);
        // Exactly one critical box is shown. Its text runs past the fixed opening, so a reason
        // follows it.
        QCOMPARE(environment.boxes().size(), 1);
        const OrvoMessageBox::Shown box = environment.boxes().at(0);
        QCOMPARE(box.title, QString("XmlExporter"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.text.startsWith("Die Datei kann nicht angelegt werden: "));
        QVERIFY(box.text.size() > 40);
        // The failed write leaves the folder in the way and its content untouched, and no missing
        // folder is made.
        QVERIFY(QDir(folder.filePath("ordner.xml/inhalt")).exists());
        QVERIFY(!QFile::exists(folder.filePath("fehlt")));
    }

    // The entries are made in slices that let the window repaint (each
    // entry's write moves the clock on by a slice), and the file's text is
    // written, packed and saved in a worker while the program waits for it.
    void theExportLetsTheWindowRepaint_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("plain") << false;
        QTest::newRow("compressed") << true;
    }

    void theExportLetsTheWindowRepaint()
    {
        QFETCH(bool, compressed);
        const QString path = folder.filePath(compressed ? "slices.xqz" : "slices.xml");
        OrvoDBList<ACCompetitorData> entries;
        for (const ACCompetitorData& entry : {data.single, data.team, data.unknownFigure})
            entries.append(entry);
        // The clock is moved on by a slice before the baseline counts are taken, so the expected
        // difference counts only the turns inside the export.
        OrvoClock::advance(ImportSlices::sliceMs);
        const int turns = ImportSlices::turnsRun();
        const int texts = XmlExporter::windowThreadTextsRun();
        {
            // The exporter is scoped so that it is gone before the file is read.
            SlicedExporter exporter(path, entries.size(), 0, compressed);
            ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, ExportData::competition());
            QVERIFY(exporter.exportEntries(sheet, entries));
        }
        QCOMPARE(ImportSlices::turnsRun() - turns, 3);
        // An unchanged counter shows that none of the file's text was written in the window's
        // thread.
        QCOMPARE(XmlExporter::windowThreadTextsRun(), texts);
        const QByteArray text = TestFolder::readFile(path);
        // One starter element is expected for each of the three entries.
        QCOMPARE((compressed ? qUncompress(text) : text).count("<Starter>"), 3);
    }

    void fileGetsTheNameTheCallerGave()
    {
        // The name holds a letter outside ASCII, given as UTF-8 bytes, so the file must carry it
        // unchanged.
        const QString name = QString::fromUtf8("M\xc3\xbcller.xqz");
        exportSheets(folder.filePath(name), {data.single}, 0, true);
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).contains(name));
        // Removing the file by that name proves it exists under exactly the name the caller gave.
        QVERIFY(QFile::remove(folder.filePath(name)));
    }

    // Adding the same club twice gives a single logo element. A club without a logo is still
    // recorded among the gathered clubs but adds no text, and logos are kept apart from the main
    // text.
    void clubLogosAreGatheredOncePerClub()
    {
        Club club;
        QVERIFY(fixture.db.getClubById(club, data.sued));
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(club.logo.setLogo(picture));
        QVERIFY(fixture.db.updateClub(club));
        XmlExporter exporter(folder.filePath("logo.xml"), 0, 0, false);
        exporter.addVereinLogo(fixture.db, data.sued);
        exporter.addVereinLogo(fixture.db, data.sued);
        exporter.addVereinLogo(fixture.db, data.nord);
        QCOMPARE(exporter.logoText, QString("<Logo Verein=\"RSV Süd\">%1</Logo>\n")
                                        .arg(QString::fromLatin1(club.logo.getData().toBase64())));
        QCOMPARE(exporter.logoClubs, QList<int>({data.sued, data.nord}));
        QVERIFY(!exporter.text().contains("<Logo"));
    }

    // A stored logo that is not the program's own PNG is made anew for the
    // file: it was decoded and made in the window's thread, outside the
    // picture workers and the memory they may hold.
    void aLogoMadeAnewIsMadeByThePictureWorkers()
    {
        Club club;
        QVERIFY(fixture.db.getClubById(club, data.sued));
        QImage picture(120, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The JPEG bytes are written straight into the cell, bypassing setLogo, so the stored logo
        // is not one the program wrote itself.
        QVERIFY(fixture.db.sql(
            "UPDATE vereine SET Logo = ? WHERE ID = ?;",
            {SqlCell(SqlCell::Blob, OversizedPicture::encoded(picture, "JPEG")).toValue(),
             data.sued}));
        LogoStore::forget();
        // Resetting the peak lets a positive peak show picture-worker memory held during this
        // export alone.
        PictureWork::resetPeak();
        XmlExporter exporter(folder.filePath("logo.xml"), 0, 0, false);
        exporter.addVereinLogo(fixture.db, data.sued);
        // The logo goes out re-encoded rather than as the stored JPEG bytes, and it is not left
        // out.
        QVERIFY(exporter.logoText.startsWith("<Logo Verein=\"RSV Süd\">iVBORw0KGgo"));
        QVERIFY(exporter.logosLeftOut.isEmpty());
        QVERIFY(PictureWork::peakHeld() > 0);
        QVERIFY(exporter.logoWork.charged() > 0);
    }

    // The check that takes stored bytes as the program wrote them inflates
    // every row: a smooth logo packs its rows into a few hundred bytes.
    void theStoredLogoCheckIsChargedForTheRowsItInflates()
    {
        Club club;
        QVERIFY(fixture.db.getClubById(club, data.sued));
        // A single-colour picture packs its rows into very few stored bytes, so any charge must
        // come from inflating the rows, not from the size of the cell.
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(club.logo.setLogo(picture));
        QVERIFY(fixture.db.updateClub(club));
        LogoStore::forget();
        XmlExporter exporter(folder.filePath("logo.xml"), 0, 0, false);
        exporter.addVereinLogo(fixture.db, data.sued);
        QVERIFY(exporter.logoText.contains(QString::fromLatin1(club.logo.getData().toBase64())));
        // Each row has one filter byte plus three bytes per pixel: 300 × (1 + 300 × 3) = 270300
        // bytes.
        const qint64 rowBytes = 300 * (1 + 300 * 3);
        QVERIFY2(exporter.logoWork.charged() >= OrvoPicture::stepsPerInflatedByte * rowBytes,
                 qPrintable(QString::number(exporter.logoWork.charged())));
    }

    // A logo's element (its bytes in base64, a string, the element) and the
    // reading of its cell were not charged to the export: a noisy logo of
    // 300 x 300 pixels took 12 times the pixels' nanoseconds a step. Each
    // byte now pays them beside the unpacking and the check (a step for each
    // byte looked at, the inflating for each byte of unpacked bytes and of
    // rows).
    void theLogoElementIsChargedForItsBytes()
    {
        Club club;
        QVERIFY(fixture.db.getClubById(club, data.sued));
        // Noise barely packs, so the stored bytes, their base64 text and the cell are all large.
        QVERIFY(club.logo.setLogo(OversizedPicture::noise(QSize(300, 300))));
        QVERIFY(fixture.db.updateClub(club));
        LogoStore::forget();
        XmlExporter exporter(folder.filePath("logo.xml"), 0, 0, false);
        exporter.addVereinLogo(fixture.db, data.sued);
        const qint64 bytes = club.logo.getData().size();
        QVERIFY(exporter.logoText.contains(QString::fromLatin1(club.logo.getData().toBase64())));
        Club stored;
        QVERIFY(fixture.db.getClubById(stored, data.sued, Club::WITH_LOGO));
        // Reading the cell is charged per byte of the stored cell as read with the logo.
        const qint64 cellRead = Logo::stepsPerReadByte * stored.logo.storedCell().bytes().size();
        const qint64 rowBytes = 300 * (1 + 300 * 3);
        // The unpacking is charged for each stored byte and the check for each byte looked at,
        // hence the +1; inflating is also charged for the rows computed above.
        const qint64 unpackedAndChecked = (OrvoPicture::stepsPerInflatedByte + 1) * bytes +
                                          OrvoPicture::stepsPerInflatedByte * rowBytes;
        QVERIFY2(exporter.logoWork.charged() >=
                     cellRead + unpackedAndChecked + XmlExporter::stepsPerLogoTextByte * bytes,
                 qPrintable(QString::number(exporter.logoWork.charged())));
        // Exactly so: the cell read in an action, unpacked and checked there,
        // and the element.
        PictureBudget parts(LogoAction::maxWork);
        {
            const LogoAction action(parts);
            Club read;
            QVERIFY(fixture.db.getClubById(read, data.sued, Club::WITH_LOGO));
            QVERIFY(StoredPng::isWhole(LogoStore::bytes(read.logo), read.logo.getMaxSize(), parts));
        }
        QCOMPARE(exporter.logoWork.charged(),
                 parts.charged() + XmlExporter::stepsPerLogoTextByte * bytes);
    }

    // An invalid size in the exported column marks a row whose logo is expected to be left out.
    void logosGoOutAsTheProgramWritesThem_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("spent");
        QTest::addColumn<QSize>("exported");
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "JPEG"));
        QByteArray large;
        QBuffer largeBuffer(&large);
        largeBuffer.open(QIODevice::WriteOnly);
        // A 600 × 300 PNG is expected out as 300 × 150, halved with its ratio kept.
        QImage wide(600, 300, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QVERIFY(wide.save(&largeBuffer, "PNG"));
        QTest::newRow("JPEG of another program") << jpeg << false << QSize(4, 2);
        QTest::newRow("PNG larger than a logo") << large << false << QSize(300, 150);
        // Four MB that pack into a few KB: they would go out as 5.3 MB of text.
        QTest::newRow("bytes that are no picture")
            << QByteArray(int(Logo::maxStoredBytes), 'x') << false << QSize();
        QTest::newRow("beyond the bound")
            << QByteArray(int(Logo::maxStoredBytes) + 1, 'x') << false << QSize();
        // The budget is spent up front, to its maximum plus the cost of bringing this blob, so
        // even a decodable JPEG is left out.
        QTest::newRow("JPEG of another program, the action's budget spent")
            << jpeg << true << QSize();
    }

    // Stored bytes the program did not write go out as the logo of the
    // picture they show, or not at all, never as what they unpack to; a
    // logo left out is named once the file is written.
    void logosGoOutAsTheProgramWritesThem()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, spent);
        QFETCH(QSize, exported);
        LogoStore::forget();
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                               {writeBlob(stored), data.sued}));
        QString logoText;
        {
            // Scoping the exporter matters: the box naming the left-out logo is expected once the
            // file is written, which is after the exporter is gone.
            XmlExporter exporter(folder.filePath("logo.xml"), 0, 0, false);
            if (spent)
                exporter.logoWork.charge(LogoAction::maxWork + LogoAction::stepsPerBroughtByte *
                                                                   writeBlob(stored).size());
            exporter.addVereinLogo(fixture.db, data.sued);
            logoText = exporter.logoText;
        }
        // A left-out logo leaves no text and one exporter box that names the club.
        if (!exported.isValid()) {
            QCOMPARE(logoText, QString());
            QCOMPARE(environment.boxTitles(), QStringList("XmlExporter"));
            QVERIFY(environment.boxTexts().at(0).contains("<b>RSV Süd</b> fehlt"));
            return;
        }
        QVERIFY(environment.boxTitles().isEmpty());
        const QString prefix = "<Logo Verein=\"RSV Süd\">";
        QVERIFY(logoText.startsWith(prefix));
        // The base64 runs from the end of the opening tag to the next '<', which is the closing
        // tag.
        const QByteArray bytes =
            QByteArray::fromBase64(logoText.mid(prefix.size()).section('<', 0, 0).toLatin1());
        // Whatever was stored, the bytes that go out must be a PNG of the expected size.
        QVERIFY(bytes.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(bytes).size(), exported);
    }

    // The head is written from the first sheet, which has no ruleset, so no ruleset element
    // appears. The later sheet's renamed competition never reaches the file.
    void headDescribesTheFirstSheetAndRoutinesNeedTheRuleset()
    {
        const QString path = folder.filePath("ohne.xml");
        {
            XmlExporter exporter(path, 2, 0, false);
            ACCompetitorSheet sheet(fixture.db, nullptr, ExportData::competition());
            sheet.setData(data.single);
            QVERIFY(exporter.ExportCompetitorSheet(sheet));
            Competition other = ExportData::competition();
            other.name = "Pokal";
            sheet.setCompetition(other);
            sheet.setRegulation(&fixture.ruleset);
            QVERIFY(exporter.ExportCompetitorSheet(sheet));
        }
        const QByteArray text = TestFolder::readFile(path);
        QVERIFY(!text.contains("<Reglement>"));
        QVERIFY(text.contains("<Name>Landes + Meisterschaft</Name>"));
        QVERIFY(!text.contains("Pokal"));
        QVERIFY(text.contains("   <Wertungsbogen>\n    <Aufgestellt>"));
        QCOMPARE(text.count("<Uebung>"), 3);
    }

    // The older form's record is written as the entry it converts to, under
    // the form's competition; the later sheets keep the head.
    void olderFormWritesItsConvertedEntry()
    {
        // The direct export writes both sheets under one competition. The older forms carry two
        // different competitions, yet the texts must match, so only the first form's competition
        // reaches the head.
        Competition pokal = ExportData::competition();
        pokal.name = "Pokal";
        Competition other = pokal;
        other.name = "Anderer Wettkampf";
        XmlExporter direct(folder.filePath("direkt.xml"), 2, 0, false);
        ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, pokal);
        for (const ACCompetitorData& entry : {data.single, data.unknownFigure}) {
            sheet.setData(entry);
            QVERIFY(direct.ExportCompetitorSheet(sheet));
        }
        XmlExporter legacy(folder.filePath("alt.xml"), 2, 0, false);
        Starter_t single = data.single.toStarter();
        Wertungsbogen first(&fixture.db, single, &fixture.ruleset, &pokal);
        QVERIFY(legacy.ExportWertungsbogen(first));
        Starter_t unknown = data.unknownFigure.toStarter();
        Wertungsbogen second(&fixture.db, unknown, &fixture.ruleset, &other);
        QVERIFY(legacy.ExportWertungsbogen(second));
        QVERIFY(legacy.text().contains("<Name>Pokal</Name>"));
        QCOMPARE(legacy.text(), direct.text());
    }

    // A form without a database is refused by this exporter and writes no starter, while the
    // MeldeExporter base accepts the same form.
    void olderFormWithoutDatabaseIsRefused()
    {
        XmlExporter exporter(folder.filePath("ohne-db.xml"), 1, 0, false);
        Starter_t single = data.single.toStarter();
        Wertungsbogen form(nullptr, single, &fixture.ruleset, nullptr);
        QVERIFY(!exporter.ExportWertungsbogen(form));
        QVERIFY(!exporter.text().contains("<Starter>"));
        QVERIFY(MeldeExporter(folder.filePath("basis.xml"), 1, 0).ExportWertungsbogen(form));
    }
};

QTEST_MAIN(TestXmlExporter)
#include "tst_XmlExporter.moc"
