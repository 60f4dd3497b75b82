/*
 * Unit tests of ACCompetitorData that run without any database. They cover athlete and figure
 * slots, discipline changes against an existing routine, declared points, entry and team names,
 * and merging another record with a change report. They also cover conversion to and from the
 * fixed-size Starter_t record and the team record. pairEntry builds one filled entry that many
 * tests compare against. It is called anew each time, so no test changes what another one sees.
 */
#include "registration/ACCompetitorData.h"

#include <QTest>

#include <cstring>

namespace {

// A pair entry with a routine, a line-up and a personal best.
ACCompetitorData pairEntry()
{
    ACCompetitorData entry;
    entry.id = 12;
    entry.clubId = 4;
    entry.Name("Berg / Adler");
    entry.setAthleteID(0, 5);
    entry.setAthleteID(1, 7);
    entry.setFigure(0, "2001a");
    entry.setFigure(3, "2002b");
    entry.setGender(2);
    entry.setAgeClass(6);
    entry.setGivenPoints(4550);
    entry.team.bestDate = QDate(2023, 6, 3);
    entry.setPbPlace("Ort");
    entry.team.bestPoints = 4210;
    entry.startNumber = 3;
    return entry;
}

// Every byte is zeroed, so the character arrays start as empty strings and the numeric fields as 0
// before a conversion writes into them.
Starter_t zeroRecord()
{
    Starter_t record;
    std::memset(&record, 0, sizeof(record));
    return record;
}

} // namespace

class TestACCompetitorData : public QObject
{
    Q_OBJECT

private slots:
    void newEntries()
    {
        const ACCompetitorData entry;
        // A default entry equals another default one. It has no routine, so it is announcement
        // only, and its discipline is 0.
        QVERIFY(entry == ACCompetitorData());
        QVERIFY(entry.isAnnouncementOnly());
        QCOMPARE(entry.disci(), 0);
        // pairEntry never sets a discipline; setting its first figure, 2001a, gives it discipline
        // 2.
        QVERIFY(!pairEntry().isAnnouncementOnly());
        QCOMPARE(pairEntry().disci(), 2);
    }

    void setAthleteID_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("regulars");
        // Setting slot 3 of an empty line-up pads the regulars with zeros for slots 0 to 2. Slot 6
        // and a negative slot are refused and leave the line-up empty.
        QTest::newRow("fourth slot") << 3 << true << QList<int>{0, 0, 0, 77};
        QTest::newRow("first slot") << 0 << true << QList<int>{77};
        QTest::newRow("seventh slot") << 6 << false << QList<int>{};
        QTest::newRow("negative slot") << -1 << false << QList<int>{};
    }

    void setAthleteID()
    {
        QFETCH(int, slot);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, regulars);
        ACCompetitorData entry;
        QCOMPARE(entry.setAthleteID(slot, 77), accepted);
        QCOMPARE(entry.team.regulars, regulars);
        // A refused slot reads back as 0.
        QCOMPARE(entry.athleteID(slot), accepted ? 77 : 0);
    }

    void setAthleteTakesOutOfSubstitutes()
    {
        ACCompetitorData entry;
        entry.team.addSubstitute(9);
        // Putting a substitute into a regular slot removes them from the substitutes. Slot 1 with
        // an empty slot 0 gives {0, 9}.
        entry.setAthleteID(1, 9);
        QCOMPARE(entry.team.regulars, (QList<int>{0, 9}));
        QVERIFY(entry.team.substitutes.isEmpty());
    }

    void setDisciAgainstRoutine()
    {
        ACCompetitorData entry;
        // On an empty entry the first figure fixes the discipline, here 1.
        QVERIFY(entry.setFigure(0, "1001b"));
        QCOMPARE(entry.team.discipline, 1);
        // Without force the change is refused while the routine holds figures of another
        // discipline. With force it succeeds and clears the routine, so the entry becomes
        // announcement only.
        QVERIFY(!entry.setDisci(2, false));
        QCOMPARE(entry.disci(), 1);
        QCOMPARE(entry.figure(0), QString("1001b"));
        QVERIFY(entry.setDisci(2, true));
        QCOMPARE(entry.disci(), 2);
        QVERIFY(entry.isAnnouncementOnly());
        QVERIFY(entry.setFigure(0, "2001a"));
        // Once the discipline is 2, a figure of discipline 1 is refused. Slot 30 is out of range,
        // is refused, and reads back empty.
        QVERIFY(!entry.setFigure(1, "1002a"));
        QCOMPARE(entry.disci(), 2);
        QVERIFY(!entry.setFigure(30, "2001a"));
        QCOMPARE(entry.figure(30), QString());
    }

    void givenPoints()
    {
        ACCompetitorData entry;
        // Points are kept in hundredths: 123.456 gives 12345.6, which is stored as 12346. 0.125
        // gives exactly 12.5, which ends at 12, not 13.
        entry.setGivenPoints(123.456);
        QCOMPARE(entry.givenPoints, 12346);
        entry.setGivenPoints(0.125);
        QCOMPARE(entry.givenPoints, 12);
    }

    void nameOfEntryAndTeam()
    {
        ACCompetitorData entry;
        // In wbName double quotes become single quotes and the two blanks stay. The team name also
        // gets the run of blanks collapsed to one.
        entry.Name("RV  \"Nord\"");
        QCOMPARE(entry.wbName, QString("RV  'Nord'"));
        QCOMPARE(entry.team.name(), QString("RV 'Nord'"));
        // Once the team has an id and a name of its own, Name no longer changes the team name.
        entry.team.id = 3;
        entry.team.setName("Team");
        entry.Name("Anders");
        QCOMPARE(entry.team.name(), QString("Team"));
    }

    void mergeDate()
    {
        ACCompetitorData mine;
        ACCompetitorData other;
        other.team.bestDate = QDate(2022, 4, 1);
        QString report;
        // A date that is empty in mine is taken over without a conflict, so merge returns true and
        // the report stays empty.
        QVERIFY(mine.merge(other, false, &report));
        QCOMPARE(mine.team.bestDate, QDate(2022, 4, 1));
        QVERIFY(report.isEmpty());

        other.team.bestDate = QDate(2023, 5, 2);
        // A differing date is a conflict: merge returns false, adds a report line and keeps mine's
        // date. Only with overwrite set to true is the other date taken.
        QVERIFY(!mine.merge(other, false, &report));
        QCOMPARE(report, QString("<b>PbDate:</b>  01.04.2022 --> 02.05.2023<br>\n"));
        QCOMPARE(mine.team.bestDate, QDate(2022, 4, 1));
        QVERIFY(mine.merge(other, true, nullptr));
        QCOMPARE(mine.team.bestDate, QDate(2023, 5, 2));
    }

    void mergeConflictsAreReported()
    {
        // Each differing field adds one HTML line in a fixed order. Points are printed as
        // hundredths with a decimal comma, so 4210 becomes "42,10" and 5000 becomes "50,00".
        // Figure slots are counted from 1 in the report, so slot 0 shows as Figure[1].
        ACCompetitorData mine = pairEntry();
        ACCompetitorData other;
        other.Name("Adler / Berg");
        other.team.bestPoints = 5000;
        other.setGender(1);
        other.setGivenPoints(4000);
        other.setFigure(0, "2003a");
        QString report;
        QVERIFY(!mine.merge(other, false, &report));
        QCOMPARE(report, QString("<b>Name:</b>  Berg / Adler --> Adler / Berg<br>\n"
                                 "<b>PbBest:</b>  42,10--> 50,00<br>\n"
                                 "<b>Gender:</b> 2 --> 1 <br>\n"
                                 "<b>Given:</b>  45,50--> 40,00<br>\n"
                                 "<b>Figure[1]:</b>2001a --> 2003a<br>\n"));
        // Without overwrite, none of mine's fields change, although the other record differs in
        // five of them.
        QVERIFY(mine == pairEntry());
    }

    void mergeTakesOverWhatIsMissing()
    {
        ACCompetitorData mine;
        // Mine has a team id, so the team name is not taken over, while the entry name, line-up,
        // figures, points, place and age class are.
        mine.team.id = 4;
        const ACCompetitorData other = pairEntry();
        QVERIFY(mine.merge(other, false, nullptr));
        QCOMPARE(mine.wbName, other.wbName);
        QVERIFY(mine.team.name().isEmpty());
        QCOMPARE(mine.team.regulars, other.team.regulars);
        QCOMPARE(mine.figure(3), QString("2002b"));
        QCOMPARE(mine.givenPoints, 4550);
        QCOMPARE(mine.team.bestPlace, QString("Ort"));
        QCOMPARE(mine.ageClass(), 6);
    }

    void mergeOfPresentAthletesCountsAsChange()
    {
        ACCompetitorData mine = pairEntry();
        ACCompetitorData other;
        // The same athletes in another order merge without a conflict, and mine keeps its order
        // {5, 7}.
        other.team.addRegulars({7, 5});
        QVERIFY(mine.merge(other, false, nullptr));
        QCOMPARE(mine.team.regulars, (QList<int>{5, 7}));
        ACCompetitorData substitute;
        substitute.team.addSubstitute(5);
        // A substitute who is already a regular is not added, and the substitutes stay empty.
        QVERIFY(mine.merge(substitute, false, nullptr));
        QVERIFY(mine.team.substitutes.isEmpty());
    }

    void starterRecordRoundTrip()
    {
        const ACCompetitorData entry = pairEntry();
        // toStarter writes the name and figures as C strings, the checksum of the figures and the
        // given points into aufgestellt. Reading the record back gives the same figures, best date
        // and start number.
        const Starter_t record = entry.toStarter();
        QCOMPARE(QByteArray(record.WbName), QByteArray("Berg / Adler"));
        QCOMPARE(QByteArray(record.u[3]), QByteArray("2002b"));
        QCOMPARE(record.Prufsumme, quint32(entry.figures.checksum()));
        QCOMPARE(int(record.aufgestellt), 4550);
        QVERIFY(entry == record);
        const ACCompetitorData back(record);
        QVERIFY(back == record);
        QCOMPARE(back.figure(3), QString("2002b"));
        QCOMPARE(back.team.bestDate, QDate(2023, 6, 3));
        QCOMPARE(back.startNumber, 3);
    }

    void starterRecordChecksumAndFigures()
    {
        Starter_t record = pairEntry().toStarter();
        // A checksum of 0 still compares as equal, while any other value has to match, so 1 makes
        // the comparison fail.
        record.Prufsumme = 0;
        QVERIFY(pairEntry() == record);
        record.Prufsumme = 1;
        QVERIFY(!(pairEntry() == record));
        record.Prufsumme = 0;
        // "xyz" is not read as a figure, so slot 5 comes back empty and the entry no longer equals
        // the record it was built from.
        std::strcpy(record.u[5], "xyz");
        const ACCompetitorData entry(record);
        QCOMPARE(entry.figure(5), QString());
        QVERIFY(!(entry == record));
    }

    void declaredPointsLoseHighBits()
    {
        ACCompetitorData entry;
        // aufgestellt keeps only the low 16 bits: 65536 + 12 = 65548 comes out as 12.
        entry.setGivenPoints(65536 + 12);
        QCOMPARE(int(entry.toStarter().aufgestellt), 12);
    }

    void teamConversions()
    {
        ACTeamData team;
        // team2starter copies the regular ids into s, so slot 5 holds the sixth id, 6. The
        // record's teamID stays 3 rather than taking the team's id 9, and without a best date
        // PbDatum stays 0.
        team.addRegulars({1, 2, 3, 4, 5, 6, 7});
        team.id = 9;
        team.email = "x@example.org";
        Starter_t record = zeroRecord();
        record.teamID = 3;
        team2starter(record, team);
        QCOMPARE(record.s[5], 6);
        QCOMPARE(record.teamID, 3);
        QCOMPARE(record.PbDatum, 0);

        record = zeroRecord();
        // The same id in two slots gives a single regular. The name is trimmed and its blanks
        // collapsed. Fields the record does not carry, such as the e-mail, are cleared, and a date
        // of 0 gives an invalid QDate.
        record.s[0] = 8;
        record.s[1] = 8;
        std::strcpy(record.WbName, "  Zwei   Namen ");
        ACTeamData read;
        read.email = "old";
        starter2team(read, record);
        QCOMPARE(read.regulars, QList<int>{8});
        QCOMPARE(read.name(), QString("Zwei Namen"));
        QVERIFY(read.email.isEmpty());
        QVERIFY(!read.bestDate.isValid());
    }

    void sameEntry()
    {
        ACCompetitorData moved = pairEntry();
        // Figures moved to other slots but kept in the same order, together with another id, still
        // count as the same entry; one more figure makes them differ.
        moved.figures.clear();
        moved.setFigure(5, "2001a");
        moved.setFigure(9, "2002b");
        moved.id = 99;
        QVERIFY(moved.isSame(pairEntry()));
        moved.setFigure(10, "2003a");
        QVERIFY(!moved.isSame(pairEntry()));
    }
};

QTEST_MAIN(TestACCompetitorData)
#include "tst_ACCompetitorData.moc"
