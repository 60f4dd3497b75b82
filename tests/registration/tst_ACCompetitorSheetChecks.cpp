/*
 * Drives ACCompetitorSheet through table-driven cases. Each case builds a sheet from a
 * SheetFixture entry of discipline, age class and routine text, plus a named ruleset and the
 * shared competition. The routine rows call testFigures and compare the report lines of message(),
 * errorBits, testedBits, the stored and reported given points and, for discipline 2, pairGap. The
 * ruleLists rows pick one of testRestrictedPassages, testTurnOnSpot or testSeparate by name and
 * expect that method's single flag in errorBits or testedBits. Two further cases run testAll and
 * check how pairGap and a null ruleset change the report and the bits.
 */
#include "support/SheetFixture.h"

#include "registration/ACCompetitorSheet.h"

#include <QTest>

namespace {
// Splits the sheet's message into report lines and drops empty parts, so an empty message or a
// trailing newline compares equal to an empty QStringList.
QStringList reportLines(const QString& message)
{
    return message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Builds count consecutive figures by counting up the first four characters of first as a number
// and keeping the rest, so figureRun("1001a", 3) gives "1001a 1002a 1003a".
QString figureRun(const QString& first, int count)
{
    const int group = first.leftRef(4).toInt();
    QStringList figures;
    for (int i = 0; i < count; ++i)
        figures << QString::number(group + i) + first.mid(4);
    return figures.join(QLatin1Char(' '));
}
} // namespace

// The routine check and the three rule-list checks of a score sheet: their
// report lines, error bits and tested bits.
class TestACCompetitorSheetChecks : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; its db and ruleset() back each sheet built here.
    SheetFixture fixture;
    // One competition shared by all sheets; its date is set once in initTestCase.
    Competition competition;

private slots:
    void initTestCase()
    {
        // A failure here stops the run before any test function, since every case depends on the
        // fixture.
        QVERIFY(fixture.isReady());
        competition.date = QDate(2017, 5, 20);
    }

    // storedBefore is set as the entry's given points before the sheet is built. lines are the
    // expected report lines in order and gap is the expected pairGap. storedAfter is the value
    // left in sheet.data(), and givenPoints is what givenPoints() reports.
    void routine_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<int>("givenPoints");

        // The two empty slots between 2002a and 2300a give a pair gap of 2 and no report line.
        QTest::newRow("pair of two blocks with a gap")
            << "2017" << 2 << 7 << "2001a 2002a - - 2300a 2301a" << 0 << QStringList() << 2 << 600
            << 600;
        // Going back to a two-wheel figure after the one-wheel block is reported with its slot, 7,
        // while the gap stays 2.
        QTest::newRow("two wheels after one wheel")
            << "2017" << 2 << 7 << "2001a 2002a - - 2300a 2301a 2010a" << 0
            << QStringList{"02: Übung 7 auf zwei Rädern '2010' nach Übung auf einem Rad."} << 2
            << 700 << 700;
        // Alternating blocks report each switch after the first figure, at slots 3 and 4, and with
        // no empty slots the gap is 0.
        QTest::newRow("one wheel after two wheels")
            << "2017" << 2 << 7 << "2001a 2300a 2002a 2301a" << 0
            << QStringList{"02: Übung 3 auf zwei Rädern '2002' nach Übung auf einem Rad.",
                           "02: Übung 4 auf einem Rad '2301' nach Übung auf zwei Rädern."}
            << 0 << 600 << 600;
        // Leading empty slots are reported as one inclusive range, here slots 1 to 2.
        QTest::newRow("empty slots before the first figure")
            << "2017" << 1 << 7 << "- - 1001a 1002a" << 0
            << QStringList{"02: Übung 1 bis 2 nicht definiert"} << 0 << 200 << 200;
        // Each run of empty slots gets its own line, and a single slot is still written as a
        // range, 5 bis 5.
        QTest::newRow("empty slots inside the routine")
            << "2017" << 1 << 7 << "1001a - - 1002a - 1003a" << 0
            << QStringList{"02: Übung 2 bis 3 nicht definiert", "02: Übung 5 bis 5 nicht definiert"}
            << 0 << 300 << 300;
        // Ten figures and no dashes, so the unused slots after the last figure are not reported.
        QTest::newRow("empty slots after the last figure")
            << "2017" << 1 << 7 << figureRun("1001a", 10) << 0 << QStringList() << 0 << 1000
            << 1000;
        // figureRun fills slots 1 to 7, 1301a takes slot 8 and 1008a slot 9. Only slot 9 is named,
        // though 1009a in slot 10 also follows.
        QTest::newRow("figures after the final figure")
            << "2017" << 1 << 7 << figureRun("1001a", 7) + " 1301a 1008a 1009a" << 0
            << QStringList{"02: Übung 9 nach der Schlußübung!"} << 0 << 1500 << 1500;
        // A pair final figure placed before the one-wheel block raises no line for the figures
        // behind it.
        QTest::newRow("pair final figure before the one-wheel block")
            << "2017" << 2 << 7 << "2001a 2250a 2300a 2301a" << 0 << QStringList() << 0 << 1000
            << 1000;
        // 1005a sits in slots 2, 5 and 9, and each repeat is paired with the occurrence before it,
        // giving 2 + 5 and 5 + 9 rather than 2 + 9.
        QTest::newRow("repeated group")
            << "2017" << 1 << 7 << "1001a 1005a 1002a 1003a 1005a 1004a 1006a 1007a 1005a" << 0
            << QStringList{"02: Übungsgruppe '1005' mehrfach enthalten (2 + 5)",
                           "02: Übungsgruppe '1005' mehrfach enthalten (5 + 9)"}
            << 0 << 900 << 900;
        // The group is the number without its letter, so 1001a and 1001b count as a repeat.
        QTest::newRow("same group, other letter")
            << "2017" << 1 << 7 << "1001a 1001b" << 0
            << QStringList{"02: Übungsgruppe '1001' mehrfach enthalten (1 + 2)"} << 0 << 620 << 620;
        // 17 two-wheel and 3 one-wheel figures make 20, which is within the total limit but one
        // short of the 4 one-wheel figures required for age class 5.
        QTest::newRow("pair of 20 with too few on one wheel (built-in limits)")
            << "2017" << 2 << 5 << figureRun("2001a", 17) + " " + figureRun("2300a", 3) << 0
            << QStringList{"02: weniger als die erforderlichen 4 Übungen auf einem Rad"} << 0
            << 2300 << 2300;
        // 18 + 3 = 21 figures exceed the total limit of 20 and still miss the one-wheel minimum,
        // giving two lines in that order.
        QTest::newRow("pair of 21 (built-in limits)")
            << "2017" << 2 << 5 << figureRun("2001a", 18) + " " + figureRun("2300a", 3) << 0
            << QStringList{"02: mehr als die erlaubten 20 Übungen definiert",
                           "02: weniger als die erforderlichen 4 Übungen auf einem Rad"}
            << 0 << 2400 << 2400;
        // Under the 2017 ruleset, age class 7 allows 3 one-wheel figures, so four from figureRun
        // raise a line, and no minimum line appears for this class.
        QTest::newRow("one-wheel maximum of the ruleset")
            << "2017" << 2 << 7 << "2001a " + figureRun("2300a", 4) << 0
            << QStringList{"02: mehr als die erlaubten 3 Übungen auf einem Rad"} << 0 << 900 << 900;
        // A pair routine with only one-wheel figures is reported for having no two-wheel figure.
        QTest::newRow("one-wheel figures only")
            << "2017" << 2 << 7 << "2300a 2301a" << 0
            << QStringList{"02: keine Übungen auf zwei Rädern"} << 0 << 400 << 400;
        // An unknown figure is named with its slot number and full text.
        QTest::newRow("figure missing from the ruleset")
            << "2017" << 1 << 7 << "1001a 1002a 1003a 1004a 1099z" << 0
            << QStringList{"02: Nr 5: Übung '1099z' nicht im Reglement"} << 0 << 400 << 400;
        // Two b-variants sum to 855, so any rounding in the sum would show.
        QTest::newRow("points are summed exactly")
            << "2017" << 1 << 7 << "1001b 1002b" << 0 << QStringList() << 0 << 855 << 855;
        // Under the 2007 ruleset, the points kept in data(), 24050, differ from the 4050 that
        // givenPoints() reports.
        QTest::newRow("base points before 2008")
            << "2007" << 1 << 7 << "1050a" << 0 << QStringList() << 0 << 24050 << 4050;
        // An empty routine keeps the announced 15000 points from storedBefore and reports nothing.
        QTest::newRow("announcement only")
            << "2017" << 1 << 7 << "" << 15000 << QStringList() << 0 << 15000 << 15000;
        // The same empty routine as a pair still fails both pair minimums, one-wheel first, while
        // the points stay 15000.
        QTest::newRow("announcement-only pair")
            << "2017" << 2 << 5 << "" << 15000
            << QStringList{"02: weniger als die erforderlichen 4 Übungen auf einem Rad",
                           "02: keine Übungen auf zwei Rädern"}
            << 0 << 15000 << 15000;
        // With the none ruleset the order checks still run, and 1099z raises no line. The stored
        // 777 survives in data(), but givenPoints() reports 0.
        QTest::newRow("no ruleset: order only, points kept")
            << "none" << 1 << 7 << "- 1001a 1099z 1001a" << 777
            << QStringList{"02: Übung 1 bis 1 nicht definiert",
                           "02: Übungsgruppe '1001' mehrfach enthalten (2 + 4)"}
            << 0 << 777 << 0;
    }

    // Runs only testFigures. Its result is true exactly when no line is expected, the figure flag
    // is marked tested in every row, and it appears in errorBits only when lines appear.
    void routine()
    {
        QFETCH(QString, ruleset);
        QFETCH(int, discipline);
        QFETCH(int, ageClass);
        QFETCH(QString, routine);
        QFETCH(int, storedBefore);
        QFETCH(QStringList, lines);
        QFETCH(int, gap);
        QFETCH(int, storedAfter);
        QFETCH(int, givenPoints);

        ACCompetitorData entry = SheetFixture::entry(discipline, ageClass, routine);
        entry.setGivenPoints(storedBefore);
        ACCompetitorSheet sheet(fixture.db, entry, fixture.ruleset(ruleset), competition);

        QCOMPARE(sheet.testFigures(), lines.isEmpty());
        QCOMPARE(reportLines(sheet.message()), lines);
        QCOMPARE(sheet.errorBits(), lines.isEmpty() ? 0 : ACCompetitorSheet::CHECK_FIGURES);
        QCOMPARE(sheet.testedBits(), int(ACCompetitorSheet::CHECK_FIGURES));
        QCOMPARE(sheet.data().givenPoints, storedAfter);
        QCOMPARE(sheet.givenPoints(), givenPoints);
        // pairGap is compared for discipline 2 only; pairGapRunsOnlyForPairs covers its result for
        // a single.
        if (discipline == 2)
            QCOMPARE(sheet.pairGap(), gap);
    }

    // Checks that pairGap on a single returns 0 without adding to the report, while on a pair it
    // returns the gap.
    void pairGapRunsOnlyForPairs()
    {
        ACCompetitorSheet single(fixture.db, SheetFixture::entry(1, 7, "- 1001a"),
                                 fixture.ruleset("2017"), competition);
        // After testAll(true) the figure flag is not among the tested bits.
        single.testAll(true);
        const QString lineUpReport = single.message();
        QCOMPARE(single.pairGap(), 0);
        QCOMPARE(single.message(), lineUpReport);
        QCOMPARE(single.testedBits() & ACCompetitorSheet::CHECK_FIGURES, 0);

        ACCompetitorSheet pair(fixture.db,
                               SheetFixture::entry(2, 7, "- 2001a 2002a - - 2300a 2301a"),
                               fixture.ruleset("2017"), competition);
        pair.testAll(true);
        QCOMPARE(pair.pairGap(), 2);
        // The pair's whole report is the one line for the empty first slot; the two empty slots
        // before 2300a count as gap, not as an undefined range.
        QCOMPARE(reportLines(pair.message()), QStringList{"02: Übung 1 bis 1 nicht definiert"});
    }

    // check names the method to call, and error and tested say whether that method's flag should
    // appear in errorBits and testedBits.
    void ruleLists_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("tested");

        // 1234a ends in slot 4, so whatever comes in slot 5 decides the passage check.
        const QString restricted = "1001a 1002a 1003a 1234a";
        // 1240a is accepted as the follow-up of 1234a, so no line appears.
        QTest::newRow("passage followed by an allowed group")
            << "passages"
            << "2017" << 1 << restricted + " 1240a" << QStringList() << false << true;
        // With nothing in slot 5 the passage has no follow-up and fails.
        QTest::newRow("passage followed by an empty slot")
            << "passages"
            << "2017" << 1 << restricted
            << QStringList{"03: Übung 4 '1234a' --- keine/falsche Folgeübung"} << true << true;
        QTest::newRow("passage followed by another group")
            << "passages"
            << "2017" << 1 << restricted + " 1241a"
            << QStringList{"03: Übung 4 '1234a' --- keine/falsche Folgeübung"} << true << true;
        // 29 empty slots put 1234a in slot 30, and with no slot after it the passage fails.
        QTest::newRow("passage in the last slot")
            << "passages"
            << "2017" << 1 << QString("- ").repeated(29) + "1234a"
            << QStringList{"03: Übung 30 '1234a' --- keine/falsche Folgeübung"} << true << true;
        // A discipline with no passage rows gets no line, no error and no tested flag.
        QTest::newRow("discipline without passage rows")
            << "passages"
            << "2017" << 2 << "2001a" << QStringList() << false << false;
        // When the table can't be read the check counts as both run and failed.
        QTest::newRow("passage table unreadable")
            << "passages"
            << "broken" << 1 << restricted + " 1240a"
            << QStringList{"03: Reglement-Database Fehler"} << true << true;
        // Without a ruleset a line says the check was skipped, but neither flag is set and the
        // method returns true.
        QTest::newRow("passages without ruleset")
            << "passages"
            << "none" << 1 << restricted
            << QStringList{"03: Übergänge nicht getestet --- no Reglement-Database"} << false
            << false;

        // Two turns, 1101a and 1102a, split by another figure stay within the limit of 2.
        QTest::newRow("turns within the limit")
            << "turns"
            << "2017" << 1 << "1101a 1001a 1102a" << QStringList() << false << true;
        // Three turns exceed 2, so a repeated 1101a counts again.
        QTest::newRow("turns above the limit")
            << "turns"
            << "2017" << 1 << "1101a 1102a 1001a 1101a"
            << QStringList{"04: mehr als die erlaubten 2 Standdrehungen"} << true << true;
        // Discipline 4 has no turn limit row, so four turns pass with neither flag set.
        QTest::newRow("turns without limit row")
            << "turns"
            << "2017" << 4 << "4101a 4101a 4101a 4101a" << QStringList() << false << false;
        QTest::newRow("turn table unreadable")
            << "turns"
            << "broken" << 1 << "1001a" << QStringList{"04: Reglement-Database Fehler"} << true
            << true;
        QTest::newRow("turns without ruleset")
            << "turns"
            << "none" << 1 << "1101a 1102a 1101a"
            << QStringList{"04: Standdrehungen nicht getestet --- no Reglement-Database"} << false
            << false;

        // One separate figure is allowed, and the empty slot after it adds nothing.
        QTest::newRow("separate within the limit")
            << "separate"
            << "2017" << 1 << "1150a - 1001a" << QStringList() << false << true;
        // 1150a and 1151a make two separate figures against a limit of 1.
        QTest::newRow("separate above the limit")
            << "separate"
            << "2017" << 1 << "1150a 1001a 1151a"
            << QStringList{"05: mehr als die erlaubten 1 Einzel Übungen"} << true << true;
        // Discipline 4 has no separate limit row, so nothing is checked and no flag is set.
        QTest::newRow("separate without limit row")
            << "separate"
            << "2017" << 4 << "4150a 4150a" << QStringList() << false << false;
        QTest::newRow("separate table unreadable")
            << "separate"
            << "broken" << 1 << "1001a" << QStringList{"05: Reglement-Database Fehler"} << true
            << true;
        QTest::newRow("separate without ruleset")
            << "separate"
            << "none" << 1 << "1150a 1151a"
            << QStringList{"05: Einzeln nicht getestet --- no Reglement-Database"} << false
            << false;
    }

    // Builds every sheet with age class 7 and calls just one rule-list method, so errorBits and
    // testedBits must hold that method's flag or nothing.
    void ruleLists()
    {
        QFETCH(QString, check);
        QFETCH(QString, ruleset);
        QFETCH(int, discipline);
        QFETCH(QString, routine);
        QFETCH(QStringList, lines);
        QFETCH(bool, error);
        QFETCH(bool, tested);

        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(discipline, 7, routine),
                                fixture.ruleset(ruleset), competition);
        bool passed = false;
        int bit = 0;
        if (check == "passages") {
            passed = sheet.testRestrictedPassages();
            bit = ACCompetitorSheet::CHECK_PASSAGES;
        } else if (check == "turns") {
            passed = sheet.testTurnOnSpot();
            bit = ACCompetitorSheet::CHECK_TURNS_ON_SPOT;
        } else {
            passed = sheet.testSeparate();
            bit = ACCompetitorSheet::CHECK_SEPARATE;
        }
        QCOMPARE(reportLines(sheet.message()), lines);
        QCOMPARE(passed, !error);
        QCOMPARE(sheet.errorBits(), error ? bit : 0);
        QCOMPARE(sheet.testedBits(), tested ? bit : 0);
    }

    // A null ruleset with testAll(false) gives a skipped line for each rule list. No 02 line
    // appears, since the routine has no gaps or repeats. Only the figure flag is tested, and none
    // of the rule-list flags are set.
    void withoutRulesetOnlyTheRoutineOrderIsChecked()
    {
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(1, 7, "1001a 1101a 1150a"), nullptr,
                                competition);
        sheet.testAll(false);
        const QStringList lines = reportLines(sheet.message());
        QVERIFY(lines.contains("03: Übergänge nicht getestet --- no Reglement-Database"));
        QVERIFY(lines.contains("04: Standdrehungen nicht getestet --- no Reglement-Database"));
        QVERIFY(lines.contains("05: Einzeln nicht getestet --- no Reglement-Database"));
        QVERIFY(!lines.join('\n').contains("02: "));
        const int ruleListBits = ACCompetitorSheet::CHECK_PASSAGES |
                                 ACCompetitorSheet::CHECK_TURNS_ON_SPOT |
                                 ACCompetitorSheet::CHECK_SEPARATE;
        QCOMPARE(sheet.errorBits() & ruleListBits, 0);
        QCOMPARE(sheet.testedBits() & ruleListBits, 0);
        QCOMPARE(sheet.testedBits() & ACCompetitorSheet::CHECK_FIGURES,
                 int(ACCompetitorSheet::CHECK_FIGURES));
    }
};

QTEST_MAIN(TestACCompetitorSheetChecks)
#include "tst_ACCompetitorSheetChecks.moc"
