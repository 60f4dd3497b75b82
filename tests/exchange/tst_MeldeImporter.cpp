/*
 * Qt test cases that drive the importer through a StubImporter and check what it reads and merges.
 * Each data-driven slot pairs a _data table with a slot that fetches a row and compares results.
 * The merge tests feed clubs, athletes and entries to the stub's merge methods and check the
 * folded lists and their negative temporary ids. The import tests fill the stub's file lists, run
 * import() and check the message, the read count and the contacts. Each test builds its own
 * StubImporter, so only the TestEnvironment member lives across cases.
 */
#include "support/StubImporter.h"
#include "support/TestEnvironment.h"

#include <QTest>

// The import sources: folding clubs, athletes and entries while reading,
// the temporary ids, the order of the reads and the category keywords.
class TestMeldeImporter : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a category text and the gender and age class expected after decoding. The
    // empty row expects 9, the value preset by the test, so it checks that an unknown category
    // leaves both fields alone.
    void decodeDisciplinReadsGenderAndAgeClass_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("ageClass");
        QTest::newRow("Männer") << "Männer" << 1 << 7;
        QTest::newRow("Frauen") << "Frauen" << 2 << 7;
        QTest::newRow("Juniorinnen") << "Juniorinnen" << 2 << 6;
        QTest::newRow("Damen") << "Damen" << 1 << 7;
        QTest::newRow("Elite Men") << "Elite Men Single" << 1 << 7;
        QTest::newRow("Open Pair Women") << "Open Pair Women" << 2 << 7;
        QTest::newRow("Junior Women") << "Junior Women" << 2 << 6;
        QTest::newRow("Junior Men") << "Junior Men" << 1 << 6;
        QTest::newRow("U19 Women") << "U19 Women" << 2 << 6;
        QTest::newRow("Junior Girls") << "Junior Girls" << 2 << 6;
        QTest::newRow("Schüler U15") << "Schüler U15" << 1 << 4;
        QTest::newRow("Schülerinnen A") << "Schülerinnen Klasse A" << 2 << 4;
        QTest::newRow("pupil C and A") << "pupil Class CA" << 1 << 2;
        QTest::newRow("Open") << "Open" << 1 << 0;
        QTest::newRow("empty") << "" << 9 << 9;
    }

    // Presetting both fields to 9 makes any field that decodeDisciplin does not write show up as 9
    // in the comparison.
    void decodeDisciplinReadsGenderAndAgeClass()
    {
        QFETCH(QString, category);
        ACCompetitorData entry;
        entry.setGender(9);
        entry.setAgeClass(9);
        MeldeImporter::decodeDisciplin(entry, category);
        QTEST(int(entry.gender()), "gender");
        QTEST(int(entry.ageClass()), "ageClass");
    }

    // The kind comes only from the first word. " 6er  Kunst" still gives 6 despite leading and
    // doubled spaces. "Elite 4er Kunst" gives 0. "1er Einrad" gives 0 because no single unicycle
    // kind is expected. The number is not the rider count: 4er Einrad maps to 5 and 6er Einrad to
    // 7.
    void decodeDisciplineKindReadsTheKindAtTheStart_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("kind");
        QTest::newRow("1er Kunst") << "1er Kunst Elite Männer" << 1;
        QTest::newRow("2er Kunst") << "2er Kunst Junioren offen" << 2;
        QTest::newRow("4er Kunst") << "4er Kunst Elite offen" << 4;
        QTest::newRow("4er Einrad") << "4er Einrad Juniorinnen" << 5;
        QTest::newRow("6er Kunst") << " 6er  Kunst" << 6;
        QTest::newRow("6er Einrad") << "6er Einradsport Elite offen" << 7;
        QTest::newRow("no single unicycle") << "1er Einrad" << 0;
        QTest::newRow("kind not first") << "Elite 4er Kunst" << 0;
        QTest::newRow("no ruleset") << " " << 0;
    }

    void decodeDisciplineKindReadsTheKindAtTheStart()
    {
        QFETCH(QString, category);
        QTEST(MeldeImporter::decodeDisciplineKind(category), "kind");
    }

    // "R.V. Nord 1" is expected to fold into "RV Nord", leaving two clubs with temporary ids -1
    // and -2 in merge order. The merged club gains verband and phone from the later copy and keeps
    // the contact name from the first. getClubID answers -1 for the folded club and 0 for an
    // unknown one.
    void sameClubsFoldIntoOneWithTemporaryIds()
    {
        StubImporter source;
        Club first;
        first.Name("RV Nord");
        first.contact.setName("Eva Kontakt");
        Club second;
        second.Name("RSV Süd");
        Club third;
        third.Name("R.V. Nord 1");
        third.verband = "BDR";
        third.contact.setPhone("0123");
        QVERIFY(source.mergeClub(first));
        QVERIFY(source.mergeClub(second));
        QVERIFY(source.mergeClub(third));
        QCOMPARE(source.clubs.size(), 2);
        QCOMPARE(source.clubs.at(0).id, -1);
        QCOMPARE(source.clubs.at(1).id, -2);
        QCOMPARE(source.clubs.at(0).verband, QString("BDR"));
        QCOMPARE(source.clubs.at(0).contact.getPhone(), QString("0123"));
        QVERIFY(source.clubs.at(0).contact.isContact());
        QCOMPARE(source.getClubID(third), -1);
        QCOMPARE(source.getClubID(namedClub("Anderer Verein")), 0);
    }

    // A club arriving with a real id keeps 37 instead of taking a temporary id. Its contact keeps
    // the ATHLETE attribute rather than having roles reset.
    void clubWithIdKeepsItAndItsContactRoles()
    {
        StubImporter source;
        Club club;
        club.Name("RV Nord");
        club.id = 37;
        club.contact.setAttributes(Athlete::ATHLETE);
        source.mergeClub(club);
        QCOMPARE(source.clubs.at(0).id, 37);
        QCOMPARE(source.clubs.at(0).contact.getAttributes(), int(Athlete::ATHLETE));
    }

    // The nation is read from the licence only when three letters come before eight digits, so
    // "GER12345678" gives GER. An all-digit UCI id or an empty licence gives no nation.
    void athleteTakesNationFromOldLicence_data()
    {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("nation");
        QTest::newRow("GER and eight digits") << "GER12345678"
                                              << "GER";
        QTest::newRow("empty licence") << ""
                                       << "";
        QTest::newRow("UCI id") << "10012345678"
                                << "";
    }

    void athleteTakesNationFromOldLicence()
    {
        QFETCH(QString, licence);
        StubImporter source;
        Athlete athlete;
        athlete.setName("Max Muster");
        athlete.licence().setLicence(licence);
        // Merging the same athlete twice succeeds both times but keeps one record, with temporary
        // id -1 and the ATHLETE attribute.
        QVERIFY(source.mergeAthlete(athlete));
        QVERIFY(source.mergeAthlete(athlete));
        QCOMPARE(source.athletes.size(), 1);
        QTEST(source.athletes.at(0).getNation(), "nation");
        QCOMPARE(source.athletes.at(0).getId(), -1);
        QCOMPARE(source.athletes.at(0).getAttributes(), int(Athlete::ATHLETE));
        QCOMPARE(source.getAthleteID(athlete), -1);
    }

    // found means getAthleteID returned -1, the id of the only listed athlete. The rows need case
    // folding that handles the Kelvin sign, long s and surrogate pairs. They also need "Strauß"
    // not to match "STRAUSS", since ß is not expanded to SS.
    void athleteIsFoundWhateverTheCaseOfItsFamilyName_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("umlaut") << "Müller"
                                << "MÜLLER" << true;
        QTest::newRow("Kelvin sign") << "Kuhn" << QString::fromUtf8("\u212AUHN") << true;
        QTest::newRow("long s") << QString::fromUtf8("Ha\u017Fe") << "HASE" << true;
        QTest::newRow("surrogate pairs")
            << QString::fromUtf8("\U00010400be") << QString::fromUtf8("\U00010428BE") << true;
        QTest::newRow("sharp s") << "Strauß"
                                 << "STRAUSS" << false;
    }

    void athleteIsFoundWhateverTheCaseOfItsFamilyName()
    {
        QFETCH(QString, listed);
        QFETCH(QString, asked);
        StubImporter source;
        Athlete athlete;
        athlete.setFirstname("Max");
        athlete.setFamilyname(listed);
        athlete.setClub(-1);
        athlete.setBirthday(QDate(1990, 3, 1));
        QVERIFY(source.mergeAthlete(athlete));
        athlete.setFamilyname(asked);
        // getAthleteID and Athlete::isSame must agree for every row, so the lookup and the
        // sameness test use one comparison.
        QCOMPARE(source.getAthleteID(athlete) == -1, athlete.isSame(source.athletes.at(0)));
        QTEST(source.getAthleteID(athlete) == -1, "found");
    }

    // After the list is emptied, merging the first entry again must add it, not treat it as
    // present. That leaves two entries, with "Erster" second.
    void entriesMergeByIdAfterTheListWasEmptied()
    {
        StubImporter source;
        ACCompetitorData first;
        first.id = 5;
        first.Name("Erster");
        QVERIFY(source.mergeCompetitor(first));
        QVERIFY(source.mergeCompetitor(first));
        source.competitors.clear();
        ACCompetitorData other;
        other.id = 7;
        other.Name("Anderer");
        QVERIFY(source.mergeCompetitor(other));
        QVERIFY(source.mergeCompetitor(first));
        QCOMPARE(source.competitors.size(), 2);
        QCOMPARE(source.competitors.at(1).wbName, QString("Erster"));
    }

    // Merging an identical entry with id 5 succeeds without adding. The same id under another name
    // is refused and not added. An entry without an id is expected to get ID(-2), the next
    // temporary id after one listed entry.
    void entriesWithTheSameIdMerge()
    {
        StubImporter source;
        ACCompetitorData entry;
        entry.id = 5;
        entry.Name("Bogen");
        entry.setFigure(0, "1001a");
        QVERIFY(source.mergeCompetitor(entry));
        QVERIFY(source.mergeCompetitor(entry));
        QCOMPARE(source.competitors.size(), 1);
        ACCompetitorData renamed = entry;
        renamed.Name("Anderer Bogen");
        QVERIFY(!source.mergeCompetitor(renamed));
        QCOMPARE(source.competitors.size(), 1);
        ACCompetitorData unnumbered;
        unnumbered.Name("Neu");
        QVERIFY(source.mergeCompetitor(unnumbered));
        QCOMPARE(source.competitors.at(1).id, ID(-2));
    }

    // With no clubs in the file, import() still returns true. It records the "keinen Verein
    // gefunden" message followed by two line breaks and still reads the entries once.
    void failedClubReadLeavesMessageAndStillReadsEntries()
    {
        StubImporter source;
        ACCompetitorData entry;
        entry.id = 1;
        source.fileEntries << entry;
        QVERIFY(source.import());
        QCOMPARE(source.message, QString("keinen Verein gefunden<br><br>"));
        QCOMPARE(source.competitorReads, 1);
    }

    // A club read without a contact takes the first club's contact, both name and email. A club
    // with its own contact keeps it, as "Udo West" shows.
    void clubsWithoutContactTakeTheFirstClubsContact()
    {
        StubImporter source;
        Club first = namedClub("RV Nord");
        first.contact.setName("Eva Kontakt");
        first.contact.setEmail("eva@nord.de");
        Club second = namedClub("RSV Süd");
        Club third = namedClub("RC West");
        third.contact.setName("Udo West");
        source.fileClubs << first << second << third;
        Athlete athlete;
        athlete.setName("Max Muster");
        source.fileAthletes << athlete;
        source.import();
        QCOMPARE(source.clubs.size(), 3);
        QCOMPARE(source.clubs.at(1).contact.getEmail(), QString("eva@nord.de"));
        QCOMPARE(source.clubs.at(1).contact.Name(), QString("Eva Kontakt"));
        QCOMPARE(source.clubs.at(2).contact.Name(), QString("Udo West"));
        // A second import adds no clubs, and the third club still holds -3, so repeated reads keep
        // the temporary ids.
        source.import();
        QCOMPARE(source.clubs.size(), 3);
        QCOMPARE(source.clubs.at(2).id, -3);
    }

private:
    // Built once before the first slot runs and kept for the whole test run.
    TestEnvironment environment;

    static Club namedClub(const QString& name)
    {
        Club club;
        club.Name(name);
        return club;
    }
};

// QTEST_MAIN runs every private slot in declaration order. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMeldeImporter)
#include "tst_MeldeImporter.moc"
