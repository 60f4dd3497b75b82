/*
 * Checks the federation XML writer in five ways: against a stored golden file, against refusals
 * that must leave an existing target byte for byte unchanged, against the older score-sheet form
 * writing the same text as its converted entry, against the schema location setting, and through a
 * round trip. In the round trip a file written from one fixture is read back by the XML reader and
 * stored through the import engine into a fresh fixture. Message boxes shown during export are
 * collected by the test environment and emptied in init, together with the last refusal message.
 */
#include "support/FederationFixture.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "federation/KurasXmlExporter.h"
#include "federation/KurasXmlImport.h"
#include "legacy/Wertungsbogen.h"
#include "registration/ACCompetitorSheet.h"
#include "storage/OrvoProps.h"

#include <QFile>
#include <QTest>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    // An unreadable file yields the text "missing" rather than an empty array, so a missing output
    // never matches an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The score sheets of the golden file: a single rider with figures in slots
// 1, 2 and 5, a personal best and e-mail addresses of 60 characters; a
// single rider whose addresses take 61; a pair with a substitute; a pair of
// an age class without category; and the juniors' unicycle fours.
QList<ACCompetitorData> goldenEntries(FederationFixture& fixture)
{
    // The address is 30 + 13 = 43 characters; joined with ";" to the club contact's 16-character
    // address it makes the 60 that still passes.
    const int max = fixture.addAthlete("Max Muster", 1990, "10012345678", 1,
                                       QString(30, 'm') + "@nordstadt.de");
    // Here 31 + 13 = 44, and with ";" and the contact's 16 it makes 61, which raises the box
    // checked in goldenFile.
    const int lea =
        fixture.addAthlete("Lea Lang", 1992, "10012345679", 2, QString(31, 'l') + "@nordstadt.de");
    const int tom = fixture.addAthlete("Tom Paar", 1991, "10012345680");
    const int udo = fixture.addAthlete("Udo Paar", 1993, "10012345681");
    const int sam = fixture.addAthlete("Sam Ersatz", 1994, "10012345682");
    const int ina = fixture.addAthlete("Ina Rad", 2005, "10012345683", 2);

    // The empty strings hold slots 3 and 4 open, so the figures sit in slots 1, 2 and 5.
    ACCompetitorData single =
        fixture.entry("Max Muster", {"1001a", "1002a", "", "", "1003a"}, {max});
    single.team.bestPoints = 12345;
    single.team.bestDate = QDate(2021, 9, 12);
    single.setPbPlace("Südstadt");
    ACCompetitorData longMail = fixture.entry("Lea <Lang>", {"1004a"}, {lea}, 7, 2);
    ACCompetitorData pair = fixture.entry("Tom <und> Udo", {"2001a", "2002a"}, {tom, udo});
    pair.team.addSubstitute(sam);
    // Age class 1 with a pair has no row in the category table (the lookup test's pair U9 case).
    // The round trip removes this entry again.
    ACCompetitorData youngPair = fixture.entry("Paar U9", {"2002a"}, {tom, udo}, 1);
    ACCompetitorData unicycle = fixture.entry("Einrad Juniorinnen", {"5001a"}, {ina}, 6, 2);
    return {single, longMail, pair, youngPair, unicycle};
}
} // namespace

// The federation file writer: the golden text of a file, the refusals that
// leave an existing file alone, and a round trip through the reader and the
// import engines.
class TestKurasXmlExporter : public QObject
{
    Q_OBJECT

    TestEnvironment environment{QDate(2022, 4, 1)};

    // Exports the entries; false, with the exporter's message, at the first
    // refused sheet. The exporter writes its file when it goes out of scope.
    bool exportSheets(FederationFixture& fixture, const QString& path,
                      const QList<ACCompetitorData>& entries, int clubId,
                      const Competition& competition = FederationFixture::competition())
    {
        // The entry count given here is the list size, matching the number of sheets that will be
        // fed.
        KurasXmlExporter exporter(path, entries.size(), clubId);
        for (const ACCompetitorData& entry : entries) {
            // Each entry gets a new sheet on the shared database, ruleset and given competition.
            ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, competition);
            sheet.setData(entry);
            if (!exporter.ExportCompetitorSheet(sheet)) {
                // The message is copied before the exporter leaves scope; later entries are never
                // sent.
                message = exporter.message;
                return false;
            }
        }
        return true;
    }

    QString message;

private slots:
    void init()
    {
        environment.clearBoxes();
        message.clear();
    }

    void goldenFile()
    {
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        // Pins the decimal separator the golden text was written with, so the output does not
        // depend on an earlier setting.
        QVERIFY(OrvoProps::setDezimalTrenner(','));
        const QString path = fixture.filePath("meldung.xml");
        QVERIFY2(exportSheets(fixture, path, goldenEntries(fixture), fixture.clubId),
                 qPrintable(message));

        const QString expected = QString::fromUtf8(contents(TEST_DATA_DIR "/kuras_golden.xml"));
        // Comparing lists of lines makes a failure name the first differing line instead of two
        // long strings.
        QCOMPARE(QString::fromUtf8(contents(path)).split('\n'), expected.split('\n'));
        // Only Lea's 61-character addresses raise a box; Max's 60 pass. The export itself still
        // succeeds, and the box shows the escaped team name.
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxText("BDR export"),
                 "Die email Adresse(n) sind zu lang für <p>Lea &lt;Lang&gt;<br>" +
                     QString(31, 'l') + "@nordstadt.de;eva@nordstadt.de");
    }

    // The older form's record goes out as the entry it converts to, under
    // the form's competition while the head is still to be written.
    void olderFormWritesItsConvertedEntry()
    {
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        const QList<ACCompetitorData> entries = goldenEntries(fixture).mid(0, 2);
        Competition pokal = FederationFixture::competition();
        pokal.name = "Pokal";
        Competition other = pokal;
        other.name = "Anderer Wettkampf";
        // Both exporters receive the same two entries, one through sheets and one through older
        // forms, so their texts can be compared whole.
        KurasXmlExporter direct(fixture.filePath("direkt.xml"), 2, fixture.clubId);
        KurasXmlExporter legacy(fixture.filePath("alt.xml"), 2, fixture.clubId);
        for (int i = 0; i < entries.size(); ++i) {
            ACCompetitorSheet sheet(fixture.db, &fixture.ruleset, pokal);
            sheet.setData(entries.at(i));
            QVERIFY(direct.ExportCompetitorSheet(sheet));
            Starter_t record = entries.at(i).toStarter();
            // The second form carries a different competition. Since the head comes from the
            // first, that name must not appear.
            Wertungsbogen form(&fixture.db, record, &fixture.ruleset, i == 0 ? &pokal : &other);
            QVERIFY(legacy.ExportWertungsbogen(form));
        }
        QVERIFY(legacy.text().contains("Pokal"));
        QVERIFY(!legacy.text().contains("Anderer"));
        QCOMPARE(legacy.text(), direct.text());
    }

    void refusalsLeaveTheTargetAlone_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("box");
        const QString format = "Das <b>BDR/Kuras XML</b> Meldungsformat verlangt ";
        // Missing family name and e-mail give two messages joined in one text, in that order.
        QTest::newRow("no family name, no e-mail")
            << "contact"
            << format + "<b>Vor- und Nachname</b> des <b>Ansprechpartners</b>.<br>" + format +
                   "die <b>email Adresse</b> des <b>Ansprechpartners</b>.<br>"
            << "";
        // An empty place and club id 0 together give the competition-data message followed by the
        // contact message.
        QTest::newRow("no place, no registering club")
            << "place"
            << format +
                   "die <b>Wettbewerbdaten</b> (Wettbewerb, Ort, ggf. "
                   "Veranstalter).<br>" +
                   format + "einen <b>Ansprechpartners</b> des meldenden Vereins.<br>"
            << "";
        // A ten-digit licence refuses with its own message and also raises a box titled
        // UCI-Licence that names the athlete.
        QTest::newRow("licence of ten digits")
            << "licence"
            << "Für den Sportler <b>Udo Paar</b> ist nicht die <b>11-stellige UCI-ID</b> als "
               "Lizenz hinterlegt!<br><br>Bitte korrigieren Sie dies!<br>"
            << "UCI-Licence";
        QTest::newRow("declared points only")
            << "routine" << format + "die <b>mindestens ein Übung</b> (Tom &lt;und&gt; Udo).<br>"
            << "";
        // An entry without gender and an athlete without gender are refused with the same message.
        QTest::newRow("entry without gender")
            << "entry gender" << format + "das <b>Geschlecht</b> (Tom &lt;und&gt; Udo).<br>"
            << "";
        QTest::newRow("athlete without gender")
            << "athlete gender" << format + "das <b>Geschlecht</b> (Tom &lt;und&gt; Udo).<br>"
            << "";
    }

    void refusalsLeaveTheTargetAlone()
    {
        QFETCH(QString, refusal);
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        const int tom = fixture.addAthlete("Tom Paar", 1991, "10012345680");
        // Only the licence and athlete-gender cases change Udo; every other case passes him as in
        // the golden data.
        const int udo = fixture.addAthlete("Udo Paar", 1993,
                                           refusal == "licence" ? "1001234568" : "10012345681",
                                           refusal == "athlete gender" ? 0 : 1);
        ACCompetitorData pair = fixture.entry("Tom <und> Udo", {"2001a"}, {tom, udo});
        Competition competition = FederationFixture::competition();
        int clubId = fixture.clubId;
        if (refusal == "contact") {
            Club club;
            QVERIFY(fixture.db.getClubById(club, unsigned(clubId)));
            club.contact.setFamilyname("");
            club.contact.setEmail("");
            QVERIFY(fixture.db.updateClub(club));
        } else if (refusal == "place") {
            competition.ort.clear();
            clubId = 0;
        } else if (refusal == "routine") {
            // Clearing the only figure and giving points instead leaves the pair without any
            // routine, which is refused.
            pair.setFigure(0, "");
            pair.setGivenPoints(4000);
        } else if (refusal == "entry gender") {
            pair.setGender(0);
        }
        const QString path = fixture.filePath("meldung.xml");
        // A prior file in the target shows whether a refused export overwrote or removed it.
        const QByteArray old = "<Kunstradmeldung>alte Meldung</Kunstradmeldung>\n";
        QVERIFY(TestFolder::writeFile(path, old));

        // The same pair is passed twice; refusal stops at the first, and no partial file may
        // replace the old one.
        QVERIFY(!exportSheets(fixture, path, {pair, pair}, clubId, competition));
        QTEST(message, "expected");
        QFETCH(QString, box);
        if (!box.isEmpty())
            QVERIFY(environment.boxText(box).contains("Udo Paar"));
        // Byte comparison: any write, truncation or deletion of the target fails here.
        QCOMPARE(contents(path), old);
    }

    void schemaLocationComesFromTheSetting()
    {
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        QVERIFY(OrvoProps::instance()->setText(KurasXmlExporter::schemaLocationKey,
                                               "https://example.org/bdr/kunstradmeldung.xsd"));
        // With no entries the exporter's text already holds the root element, so the setting is
        // visible right after construction.
        KurasXmlExporter exporter(fixture.filePath("meldung.xml"), 0, fixture.clubId);
        QVERIFY(exporter.text().contains(
            "<Kunstradmeldung xsi:noNamespaceSchemaLocation=\"https://example.org/bdr/"
            "kunstradmeldung.xsd\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"));
    }

    void unwritableTargetShowsTheBox()
    {
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        const int max = fixture.addAthlete("Max Muster", 1990, "10012345678");
        // The folders in the path do not exist, so the file cannot be created.
        const QString path = fixture.filePath("kein/Ordner/meldung.xml");
        // Export still reports success; the failure only shows up as a box when the file is
        // written.
        QVERIFY(exportSheets(fixture, path, {fixture.entry("Max Muster", {"1001a"}, {max})},
                             fixture.clubId));
        QVERIFY(environment.boxText("KurasXmlExporter")
                    .startsWith("Die Datei kann nicht angelegt werden: "));
        QVERIFY(!QFile::exists(path));
    }

    void roundTripThroughTheEngines()
    {
        FederationFixture writer;
        QVERIFY(writer.isReady());
        const QString path = writer.filePath("meldung.xml");
        QList<ACCompetitorData> entries = goldenEntries(writer);
        // Drops the U9 pair, whose age class has no category to write.
        entries.removeAt(3);
        QVERIFY2(exportSheets(writer, path, entries, writer.clubId), qPrintable(message));

        FederationFixture organiser(false);
        QVERIFY(organiser.isReady());
        KurasXmlImport source(path);
        Competition competition;
        QVERIFY(source.ImportWettbewerb(competition));
        QCOMPARE(competition.veranstalter, QString("  "));
        QCOMPARE(competition.date, QDate(2022, 5, 20));
        QCOMPARE(source.getReglementVersion(), 2022);
        QVERIFY2(organiser.import(source), qPrintable(organiser.errorText));

        // Every sheet reads back whole; the engine stores those that pass
        // the ruleset's checks (the pair and the fours lack figures).
        QCOMPARE(source.competitors.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            const ACCompetitorData& sent = entries.at(i);
            const ACCompetitorData& read = source.competitors.at(i);
            QCOMPARE(read.wbName, sent.wbName);
            QCOMPARE(read.gender(), sent.gender());
            QCOMPARE(read.ageClass(), sent.ageClass());
            QCOMPARE(read.team.bestPoints, sent.team.bestPoints);
            QCOMPARE(read.team.bestDate, sent.team.bestDate);
            QCOMPARE(read.team.bestPlace, sent.team.bestPlace);
            QCOMPARE(read.team.regulars.size(), sent.team.regulars.size());
            // Substitutes are not read back, so Sam from the pair does not return.
            QVERIFY(read.team.substitutes.isEmpty());
            // Given points are compared with what a sheet computes from the sent entry on the read
            // competition, not with a stored field.
            QCOMPARE(
                read.givenPoints,
                ACCompetitorSheet(writer.db, sent, &writer.ruleset, competition).givenPoints());
            QStringList sentFigures;
            QStringList readFigures;
            // Empty slots are not kept: figures sent in slots 1, 2 and 5 come back in slots 1, 2
            // and 3, with every later slot empty.
            for (int slot = 0; slot < 30; ++slot) {
                if (!sent.figure(slot).isEmpty())
                    sentFigures << sent.figure(slot);
                readFigures << read.figure(slot);
            }
            QCOMPARE(readFigures.mid(0, sentFigures.size()), sentFigures);
            QVERIFY(readFigures.mid(sentFigures.size()).join("").isEmpty());
        }
        OrvoDBList<ACCompetitorData> stored;
        QVERIFY(ACCompetitorData::getACCompetitors(organiser.db, stored, nullptr, UNORDERED));
        QStringList names;
        for (const ACCompetitorData& entry : stored)
            names << entry.wbName;
        names.sort();
        // Only the two single riders pass the ruleset's checks and are stored.
        QCOMPARE(names, QStringList({"Lea Lang", "Max Muster"}));
        OrvoDBList<Club> clubs;
        QVERIFY(organiser.db.getClubs(clubs, nullptr, Club::sortOrder(0)));
        QCOMPARE(clubs.size(), 1);
        const Club& club = clubs.first();
        QCOMPARE(club.name(), QString("RV Nordstadt"));
        QCOMPARE(club.verband, QString("BDR"));
        QCOMPARE(club.contact.getEmail(), QString("eva@nordstadt.de"));
        QCOMPARE(club.contact.getStreet(), QString("Hauptstr. 1"));
        OrvoDBList<Athlete> athletes;
        organiser.db.getAthletes(athletes, nullptr, Athlete::sortOrder(0));
        // Max, Lea, Tom, Udo and Ina are stored; Sam, who came only as a substitute, is not.
        QCOMPARE(athletes.size(), 5);
        for (const Athlete& athlete : athletes) {
            QVERIFY(athlete.licence().isValid());
            QCOMPARE(athlete.getNation(), QString("GER"));
            QCOMPARE(athlete.getBirthday().month(), 6);
            QVERIFY(athlete.getGender() != 0);
        }
    }
};

QTEST_MAIN(TestKurasXmlExporter)
#include "tst_KurasXmlExporter.moc"
