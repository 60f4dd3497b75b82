/*
 * Tests for the six Wertungsbogen plausibility checks and for testAll: athletes, age class,
 * figures, passages, standing turns and separate figures. Each slot stores athletes and a sheet in
 * a LegacySheetFixture, then runs a check on a form over that Starter_t. It compares the German
 * report from text(), the fields the check corrected on the sheet, the signals emitted, and the
 * per-check bits from testedBits and errorBits. Check n prefixes its lines with its two-digit
 * index and owns bit 1 << n, so the checks table has to keep that order. The static open flag and
 * the combined-team permission are set before forms are built.
 */
#include "legacy/Wertungsbogen.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "support/LegacySheetFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Check = bool (Wertungsbogen::*)();
// The check column of ruleLists indexes this table, and that slot expects error bit 1 << index, so
// the entries must stay in bit order.
const Check checks[] = {&Wertungsbogen::testSportler,       &Wertungsbogen::testAlter,
                        &Wertungsbogen::testUbungen,        &Wertungsbogen::testUebergaenge,
                        &Wertungsbogen::testStanddrehungen, &Wertungsbogen::testEinzeln};

// The athletes of a check: each written "club:gender:birth year".
QList<int> storeAthletes(LegacySheetFixture& fixture, const QStringList& athletes)
{
    // Club letter A maps to the first club and any other letter to the second. Each athlete is
    // named after its index and born in June of the given year, and the middle field is the
    // gender.
    const int clubA = fixture.data.club("RV Aachen");
    const int clubB = fixture.data.club("RV Bonn");
    QList<int> ids;
    for (int i = 0; i < athletes.size(); ++i) {
        const QStringList parts = athletes.at(i).split(':');
        const int club = parts.at(0) == "A" ? clubA : clubB;
        ids << fixture.data.athlete(QString("Vorname%1 Familie%1").arg(i), club,
                                    QDate(parts.at(2).toInt(), 6, 1), parts.at(1).toInt());
    }
    return ids;
}

// The report with "<n>" standing for the display name of the n-th athlete.
QString withNames(QString report, WertungListeDB& db, const QList<int>& ids)
{
    // An id the database cannot resolve keeps its placeholder, so a wrong id shows up as a failed
    // comparison.
    for (int i = 0; i < ids.size(); ++i) {
        Athlete athlete;
        if (db.getAthleteById(athlete, unsigned(ids.at(i))))
            report.replace(QString("<%1>").arg(i), athlete.Name());
    }
    return report;
}

const QString tenOnTwoWheels = "2001a 2002a 2003a 2004a 2005a 2006a 2007a 2008a 2009a 2010a";

} // namespace

class tst_WertungsbogenChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This suite uses the same setup as the other: scripted message boxes and a pinned day,
        // which the age rows depend on.
        OrvoMessageBox::setScripted(true);
        OrvoClock::setToday(QDate(2026, 5, 2));
    }

    void athletes_data()
    {
        // The columns hold the discipline, the athletes as club:gender:year, whether combined
        // teams are allowed, the open flag and the expected report with <n> placeholders. They
        // also hold the sheet's gender after the check and whether the club id is expected to be
        // negated.
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<QStringList>("athletes");
        QTest::addColumn<bool>("combinedAllowed");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("gender");
        QTest::addColumn<bool>("negatedClub");
        const QStringList twoClubs = {"A:1:2000", "A:1:2000", "B:1:2000", "B:1:2000"};
        // When combined teams are allowed, two clubs pass and the sheet's club becomes the first
        // athlete's club, negated. When they are forbidden, athletes 2 and 3 from the second club
        // are reported and the club is stored positive.
        QTest::newRow("combined team allowed") << 4 << twoClubs << true << true << "" << 1 << true;
        QTest::newRow("combined team forbidden")
            << 4 << twoClubs << false << true
            << "00: <2> --- ist von anderem Verein\n00: <3> --- ist von anderem Verein\n"
            << 1 << false;
        // A man and a woman in a pair pass, and the sheet's gender ends up 1 even though the first
        // athlete has gender 2.
        QTest::newRow("man and woman in a pair")
            << 2 << QStringList{"A:2:2000", "A:1:2000"} << true << true << "" << 1 << false;
        // Even with the open flag, a single-person discipline reports the second athlete's gender
        // and one athlete too many.
        QTest::newRow("open flag in singles")
            << 1 << QStringList{"A:1:2000", "A:2:2000"} << true << true
            << "00: <1> --- hat falsches Geschlecht\n00: zu viele Sportler\n"
            << 1 << false;
        // Without the open flag, one athlete is too few for discipline 4, and the sheet takes her
        // gender 2.
        QTest::newRow("too few") << 4 << QStringList{"A:2:2000"} << true << false
                                 << "00: zu wenig Sportler\n"
                                 << 2 << false;
    }

    void athletes()
    {
        QFETCH(DISZIPLINART, discipline);
        QFETCH(QStringList, athletes);
        QFETCH(bool, combinedAllowed);
        QFETCH(bool, offen);
        QFETCH(QString, report);
        LegacySheetFixture fixture;
        QVERIFY(fixture.isReady());
        const QList<int> ids = storeAthletes(fixture, athletes);
        // Both switches are static. The open flag is reset right after construction, so passing
        // rows show that the form keeps the value it saw when it was built. The combined-team
        // setting stays as the row left it.
        OrvoProps::setStartgeneimschaftAllowed(discipline, combinedAllowed);
        Wertungsbogen::setGlobalOffen(offen);
        Starter_t s = sheet(discipline, "", ids);
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), nullptr);
        Wertungsbogen::setGlobalOffen(true);
        // VereinChanged is expected exactly once per run, whether or not the check fails.
        QSignalSpy clubChanged(&form, &Wertungsbogen::VereinChanged);

        QCOMPARE(form.testSportler(), report.isEmpty());
        QCOMPARE(form.text(), withNames(report, fixture.db(), ids));
        QTEST(s.m_w, "gender");
        Athlete first;
        QVERIFY(fixture.db().getAthleteById(first, unsigned(ids.first())));
        QFETCH(bool, negatedClub);
        QCOMPARE(s.Verein, negatedClub ? -first.getClub() : first.getClub());
        QCOMPARE(clubChanged.size(), 1);
        // Bit 0 is set in testedBits even when the check fails, and it is set in errorBits only
        // when it fails.
        QCOMPARE(Wertungsbogen::errorBits(s), report.isEmpty() ? 0u : 0x01u);
        QCOMPARE(Wertungsbogen::testedBits(s), 0x01u);
    }

    void missingAthletes()
    {
        LegacySheetFixture fixture;
        const QList<int> ids = storeAthletes(fixture, {"A:1:2000"});
        // Slot 1 holds id 999, which the fixture never stored. Both checks report it with their
        // own prefix and the zero-based slot number.
        Starter_t s = sheet(2, "", {ids.first(), 999});
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), nullptr);
        QVERIFY(!form.testSportler());
        QCOMPARE(form.text(), QString("00: Sportler Nummer 1 nicht in der Datenbank!\n"));
        QVERIFY(!form.testAlter());
        QCOMPARE(form.text(), QString("01: Sportler Nummer 1 nicht in der Datenbank!\n"));

        // Without a database, testSportler fails with its own message, and bit 0 of testedBits on
        // the shared sheet is clear afterwards.
        Wertungsbogen withoutDatabase(nullptr, s, nullptr, nullptr);
        QVERIFY(!withoutDatabase.testSportler());
        QCOMPARE(withoutDatabase.text(), QString("no Melde-Database"));
        QCOMPARE(Wertungsbogen::testedBits(s) & 0x01u, 0u);
    }

    void ages_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<AK>("ageClass");
        QTest::addColumn<QStringList>("athletes");
        QTest::addColumn<QString>("report");
        QTest::addColumn<AK>("correctedClass");
        QTest::addColumn<bool>("ausnahme");
        // Birth year 1955 gives Alter=71 against the pinned year even though the June birthday
        // falls after the pinned day, so the age counts by year number. The check fails and the
        // class stays 7.
        QTest::newRow("age 71") << "2017" << 1 << 7 << QStringList{"A:1:1955"}
                                << "01: <0>  --- kein/falscher Jahrgang (Alter=71)\n"
                                << 7 << false;
        // A man in class 5 is moved to class 7, and the message names the class. The woman's row
        // shows that the name follows the gender. A correction is reported but still counts as a
        // pass.
        QTest::newRow("corrected for a man") << "2017" << 1 << 5 << QStringList{"A:1:2000"}
                                             << "01: Altersklasse korrigiert auf 'Elite Männer'\n"
                                             << 7 << false;
        QTest::newRow("corrected for a woman") << "2017" << 1 << 5 << QStringList{"A:2:2000"}
                                               << "01: Altersklasse korrigiert auf 'Elite Frauen'\n"
                                               << 7 << false;
        // An athlete born in 2006 stays in class 6 with no report, and the form sets ausnahme.
        QTest::newRow("place of a quota")
            << "2017" << 1 << 6 << QStringList{"A:1:2006"} << "" << 6 << true;
        // Born in 2016 and 1990, the pair shares no class, so the check fails and the class is
        // left at 7.
        QTest::newRow("no common class") << "2017" << 2 << 7 << QStringList{"A:1:2016", "A:1:1990"}
                                         << "01: Keine gemeinsame Altersklasse\n"
                                         << 7 << false;
        // Without a ruleset the class is not tested. The report says so, the class stays 5 and no
        // tested bit is set, yet the check passes.
        QTest::newRow("no ruleset") << "none" << 1 << 5 << QStringList{"A:1:2000"}
                                    << "01: Altersklasse nicht getestet --- no Reglement-Database\n"
                                    << 5 << false;
    }

    void ages()
    {
        QFETCH(QString, ruleset);
        QFETCH(DISZIPLINART, discipline);
        QFETCH(AK, ageClass);
        QFETCH(QStringList, athletes);
        QFETCH(QString, report);
        QFETCH(AK, correctedClass);
        LegacySheetFixture fixture;
        const QList<int> ids = storeAthletes(fixture, athletes);
        Starter_t s = sheet(discipline, "", ids);
        s.AK = ageClass;
        // The sheet's gender is set to match the first athlete's middle field.
        s.m_w = athletes.first().section(':', 1, 1).toInt();
        Competition meeting;
        meeting.date = QDate(2026, 4, 4);
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset(ruleset), &meeting);
        QSignalSpy classChanged(&form, &Wertungsbogen::AkChanged);

        // Only reports naming the birth year or no common class count as failures. A correction or
        // the no-ruleset note still passes.
        const bool failed = report.contains("Jahrgang") || report.contains("Keine");
        QCOMPARE(form.testAlter(), !failed);
        QCOMPARE(form.text(), withNames(report, fixture.db(), ids));
        QCOMPARE(s.AK, correctedClass);
        // AkChanged fires once, and only when the class was actually changed.
        QCOMPARE(classChanged.size(), correctedClass != ageClass ? 1 : 0);
        QTEST(form.ausnahme(), "ausnahme");
        QCOMPARE(Wertungsbogen::testedBits(s), ruleset == "none" ? 0u : 0x02u);
        if (!failed && ruleset != "none")
            QVERIFY(!form.altersKlassen().isEmpty());
    }

    void figures_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("report");
        // Report slots are numbered from 1. In 1001a 1002a - - 1003a the empty slots 3 and 4 are
        // reported as one range.
        QTest::newRow("gap") << "2017" << 1 << "1001a 1002a - - 1003a"
                             << "02: Übung 3 bis 4 nicht definiert\n";
        // Under ruleset 2007, a one-wheel figure before a two-wheel one is reported from both
        // sides.
        QTest::newRow("pairs before 2008 on one wheel first")
            << "2007" << 2 << "2300a 2001a"
            << "02: Übung 1 auf einem Rad '2300' vor Übung auf zwei Rädern.\n"
               "02: Übung 2 auf zwei Rädern '2001' nach Übung auf einem Rad.\n";
        // Two empty slots between the two-wheel and one-wheel figures pass under both rulesets.
        QTest::newRow("pairs from 2008, gap at the wheel change")
            << "2017" << 2 << tenOnTwoWheels + " - - 2300a 2301a"
            << "";
        QTest::newRow("pairs before 2008, gap at the wheel change")
            << "2007" << 2 << tenOnTwoWheels + " - - 2300a 2301a"
            << "";
        // Before 2008 a gap inside the routine is reported, and so is the return to two wheels
        // after it.
        QTest::newRow("back to two wheels before 2008")
            << "2007" << 2 << "2001a 2300a - 2002a"
            << "02: Übung 3 bis 3 nicht definiert\n"
               "02: Übung 4 auf zwei Rädern '2002' nach Übung auf einem Rad.\n";
        // An ordinary figure after 1301a is reported by its slot, 3.
        QTest::newRow("after the final figure") << "2017" << 1 << "1001a 1301a 1002a"
                                                << "02: Übung 3 nach der Schlußübung!\n";
        // In pairs, 2250a ends only its own kind. One-wheel figures may follow it, but the
        // two-wheel 2002a in slot 3 may not.
        QTest::newRow("other kind after the final figure")
            << "2017" << 2 << "2001a 2250a 2300a 2301a"
            << "";
        QTest::newRow("same kind after the final figure")
            << "2017" << 2 << "2001a 2250a 2002a 2300a 2301a"
            << "02: Übung 3 nach der Schlußübung!\n";
        // Two figures of group 1001 are reported with both of their slot numbers, 1 and 3.
        QTest::newRow("group twice") << "2017" << 1 << "1001a 1002a 1001b"
                                     << "02: Übungsgruppe '1001' mehrfach enthalten (1 + 3)\n";
        // A figure from another discipline produces two lines, and the second one names its slot.
        QTest::newRow("other discipline") << "2017" << 1 << "1001a 2001a"
                                          << "02: Übung '2001a' von anderer Disziplin\n"
                                             "02: Nr 2: Übung '2001a' nicht im Reglement\n";
        // One one-wheel figure is below the minimum of 2, and four exceed the maximum of 3.
        QTest::newRow("too few on one wheel")
            << "2017" << 2 << "2001a 2300a"
            << "02: weniger als die erforderlichen 2 Übungen auf einem Rad\n";
        QTest::newRow("too many on one wheel")
            << "2017" << 2 << "2001a 2300a 2301a 2302a 2303a"
            << "02: mehr als die erlaubten 3 Übungen auf einem Rad\n";
        QTest::newRow("none on two wheels") << "2017" << 2 << "2300a 2301a"
                                            << "02: keine Übung auf zwei Rädern\n";
        // Without a ruleset the check only notes that it was skipped, and it still passes.
        QTest::newRow("no ruleset") << "none" << 1 << "1001a"
                                    << "02: Übungen nicht getestet --- no Reglement-Database\n";
    }

    void figures()
    {
        QFETCH(QString, ruleset);
        QFETCH(DISZIPLINART, discipline);
        QFETCH(QString, routine);
        QFETCH(QString, report);
        LegacySheetFixture fixture;
        Starter_t s = sheet(discipline, routine);
        s.AK = 7;
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset(ruleset), nullptr);
        // Passing means an empty report, except for the no-ruleset row, whose note still passes.
        QCOMPARE(form.testUbungen(), report.isEmpty() || ruleset == "none");
        QCOMPARE(form.text(), report);
        // testUbungen also computes the routine checksum and leaves it non-zero on the sheet.
        QVERIFY(s.Prufsumme != 0);
    }

    void declaredPoints_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<int>("expected");
        // testUbungen rewrites the declared points from the routine: 375 under 2017 and 20375
        // under 2007, which is 20000 more. Without a ruleset the stored 999 stays.
        QTest::newRow("from 2008") << "2017" << 375;
        QTest::newRow("base points before 2008") << "2007" << 20375;
        QTest::newRow("no ruleset keeps them") << "none" << 999;
    }

    void declaredPoints()
    {
        QFETCH(QString, ruleset);
        LegacySheetFixture fixture;
        Starter_t s = sheet(1, "1240a 1003b");
        s.aufgestellt = 999;
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset(ruleset), nullptr);
        form.testUbungen();
        QTEST(int(s.aufgestellt), "expected");
    }

    void ruleLists_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<DISZIPLINART>("discipline");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("report");
        QTest::addColumn<quint32>("tested");
        // check selects the checks table entry: 3 for passages, 4 for standing turns, 5 for
        // separate figures. The tested bit is 0 without a ruleset, for discipline 2 passages, for
        // discipline 4 turns and for separate figures before 2008. It stays set when the ruleset
        // cannot be read.
        QTest::newRow("allowed follow-up") << 3 << "2017" << 1 << "1234a 1240a"
                                           << "" << 0x08u;
        QTest::newRow("wrong follow-up") << 3 << "2017" << 1 << "1234a 1241a"
                                         << "03: Übung 1 '1234a' --- keine/falsche Folgeübung\n"
                                         << 0x08u;
        // A gap after 1234a leaves it without a follow-up, even though 1240a, allowed above, sits
        // in the next filled slot.
        QTest::newRow("no follow-up") << 3 << "2017" << 1 << "1001a 1234a - 1240a"
                                      << "03: Übung 2 '1234a' --- keine/falsche Folgeübung\n"
                                      << 0x08u;
        QTest::newRow("passages without rows") << 3 << "2017" << 2 << "2001a"
                                               << "" << 0u;
        QTest::newRow("passages without ruleset")
            << 3 << "none" << 1 << "1234a"
            << "03: Übergänge nicht getestet --- no Reglement-Database\n"
            << 0u;
        // The "broken" ruleset cannot be read. The check reports an error and still marks itself
        // tested.
        QTest::newRow("passages unreadable") << 3 << "broken" << 1 << "1234a"
                                             << "03: Reglement-Database Fehler\n"
                                             << 0x08u;
        QTest::newRow("turns within limit") << 4 << "2017" << 1 << "1101a 1102a"
                                            << "" << 0x10u;
        QTest::newRow("too many turns") << 4 << "2017" << 1 << "1101a 1102a 1101b"
                                        << "04: mehr als die erlaubten 2 Standdrehungen\n"
                                        << 0x10u;
        QTest::newRow("turns without limit") << 4 << "2017" << 4 << "4101a 4101b"
                                             << "" << 0u;
        QTest::newRow("turns without ruleset")
            << 4 << "none" << 1 << "1101a"
            << "04: Standdrehungen nicht getestet --- no Reglement-Database\n"
            << 0u;
        QTest::newRow("turns unreadable") << 4 << "broken" << 1 << "1101a"
                                          << "04: Reglement-Database Fehler\n"
                                          << 0x10u;
        QTest::newRow("too many separate figures")
            << 5 << "2017" << 1 << "1150a 1151a"
            << "05: mehr als die erlaubten 1 Einzel Übungen\n"
            << 0x20u;
        QTest::newRow("separate figures before 2008") << 5 << "2007" << 1 << "1150a 1151a"
                                                      << "05: 'Einzeln' gibt es erst ab 2008\n"
                                                      << 0u;
        QTest::newRow("separate figures without ruleset")
            << 5 << "none" << 1 << "1150a"
            << "05: Einzeln nicht getestet --- no Reglement-Database\n"
            << 0u;
    }

    void ruleLists()
    {
        QFETCH(int, check);
        QFETCH(QString, ruleset);
        QFETCH(DISZIPLINART, discipline);
        QFETCH(QString, routine);
        QFETCH(QString, report);
        LegacySheetFixture fixture;
        Starter_t s = sheet(discipline, routine);
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset(ruleset), nullptr);
        // The check is called through a member pointer from the table, so one slot covers three
        // checks.
        const bool passed = (form.*checks[check])();
        // Only exceeded limits, follow-up faults and database errors count as failures. Notes that
        // a check was skipped or does not exist before 2008 still pass.
        const bool error = report.contains("erlaubten") || report.contains("Folgeübung") ||
                           report.contains("Fehler");
        QCOMPARE(passed, !error);
        QCOMPARE(form.text(), report);
        QTEST(Wertungsbogen::testedBits(s), "tested");
        // errorBits holds exactly the bit of the failed check, and nothing on a pass.
        QCOMPARE(Wertungsbogen::errorBits(s), error ? quint32(1u << check) : 0u);
    }

    void handJudgementChecksAthletesOnly()
    {
        LegacySheetFixture fixture;
        const QList<int> ids = storeAthletes(fixture, {"A:1:2000"});
        // The routine repeats group 1001, leaves slot 3 empty and ends with 1099a, which the
        // ruleset lacks, so only the figure check can fail.
        Starter_t s = sheet(0, "1001a 1001a - 1099a", ids);
        s.AK = 7;
        s.aufgestellt = 999;
        Wertungsbogen form(&fixture.db(), s, fixture.ruleset("2017"), nullptr);
        // testAll(true) runs just the athlete and age checks (tested bits 0x03). It passes despite
        // the routine, sets Diszi to 1 and leaves the declared points unchanged.
        QVERIFY(form.testAll(true));
        QCOMPARE(s.Diszi, 1);
        QCOMPARE(int(s.aufgestellt), 999);
        QCOMPARE(Wertungsbogen::testedBits(s), 0x03u);
        QVERIFY(form.text().isEmpty());

        // testAll(false) runs all six checks, setting tested bits 0x3F. Only the figure check
        // fails, with bit 0x04, and its three lines follow the slot order.
        QVERIFY(!form.testAll(false));
        QCOMPARE(Wertungsbogen::errorBits(s), 0x04u);
        QCOMPARE(Wertungsbogen::testedBits(s), 0x3Fu);
        QCOMPARE(form.text(), QString("02: Übungsgruppe '1001' mehrfach enthalten (1 + 2)\n"
                                      "02: Übung 3 bis 3 nicht definiert\n"
                                      "02: Nr 4: Übung '1099a' nicht im Reglement\n"));
    }
};

QTEST_MAIN(tst_WertungsbogenChecks)
#include "tst_WertungsbogenChecks.moc"
