/*
 * Tests of ACCompetitorSheet against a real registration database and rulesets built from one SQL
 * fixture. They cover loading, the default name, mixed types, age-class choices, figures and their
 * caches, the figure limit, the sheet header, e-mail addresses, the line-up and age-class check,
 * and saving. initTestCase stores the clubs and athletes once, and every test builds its own sheet
 * over those ids. cleanup resets the two global settings some tests change, so tests do not depend
 * on their order. Tests that change a ruleset file under an open ruleset build their own
 * RulesetFile and ReglementDB instead of using the fixture's.
 */
#include "support/SheetFixture.h"

#include "registration/ACCompetitorSheet.h"
#include "storage/OrvoProps.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Splits a sheet message into lines and drops empty ones, so a trailing newline adds no line.
QStringList reportLines(const QString& message)
{
    return message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Each choice is written as its text and its id in hex, so "Juniorinnen 206" stands for the text
// "Juniorinnen" with id 0x206.
QStringList choices(const QList<OrvoDBString>& list)
{
    QStringList texts;
    for (const OrvoDBString& choice : list)
        texts << QString("%1 %2").arg(choice.text).arg(choice.id, 0, 16);
    return texts;
}

// An invalid date leaves the competition without a date, which makes the sheet fall back as
// competitionFallback checks.
Competition competitionOn(const QDate& date, const QString& name = QString())
{
    Competition competition;
    competition.date = date;
    competition.name = name;
    return competition;
}
} // namespace

// The score-sheet model: loading, head texts, age-class choices, figures and
// e-mail addresses; the line-up and age-class check and saving.
class TestACCompetitorSheet : public QObject
{
    Q_OBJECT

private:
    // Today is 1 June 2017; the athletes' ages below are those of 2017.
    int athlete(const QString& name, int club, int birthYear, GESCHLECHT gender)
    {
        // Every birthday is 1 March, so with today on 1 June 2017 a birth year of 2000 gives 17.
        return fixture.data.athlete(name, club, QDate(birthYear, 3, 1), gender);
    }

    int storedEntries()
    {
        OrvoDBList<ACCompetitorData> list;
        // Counts every stored entry, so a test can see whether save added a row.
        fixture.db.getACCompetitors(list, nullptr, UNORDERED);
        return list.size();
    }

    SheetFixture fixture;
    // Set to the 2017 ruleset in initTestCase and used by every test that does not need a changed
    // one.
    ReglementDB* ruleset = nullptr;
    Competition competition;
    int nord = 0;
    int sued = 0;
    // The only club with a contact e-mail; it has no federation.
    int mailClub = 0;
    // Juniors (17), men unless named otherwise.
    int max = 0;
    int lea = 0;
    int juniors[4] = {};
    int juniorsSued[2] = {};
    int women[6] = {};
    int otto = 0;    // 30 years
    int marked = 0;  // 30 years, a name of markup
    int older = 0;   // 18 in 2017, 19 in 2018
    int younger = 0; // 15 in 2017, 16 in 2018
    int mailRider = 0;

private slots:
    // Runs once before all tests, and every id must be positive so later tests can rely on it.
    void initTestCase()
    {
        QVERIFY(fixture.isReady());
        ruleset = fixture.ruleset("2017");
        competition = competitionOn(QDate(2017, 5, 20), "Landesmeisterschaft");

        nord = fixture.data.club("RV Nord", "BDR");
        sued = fixture.data.club("RSV Süd", "WRV");
        Club club;
        club.Name("RV Post");
        club.contact.setEmail("kontakt@rv-post.de");
        mailClub = fixture.db.insertClub(club);
        QVERIFY(nord > 0 && sued > 0 && mailClub > 0);

        max = athlete("Max Muster", nord, 2000, 1);
        lea = athlete("Lea Kurz", nord, 2000, 2);
        for (int i = 0; i < 4; ++i)
            juniors[i] = athlete(QString("Jan Nord%1").arg(char('a' + i)), nord, 2000, 1);
        for (int i = 0; i < 2; ++i)
            juniorsSued[i] = athlete(QString("Jan Sued%1").arg(char('a' + i)), sued, 2000, 1);
        for (int i = 0; i < 6; ++i)
            women[i] = athlete(QString("Ina Frau%1").arg(char('a' + i)), nord, 2000, 2);
        otto = athlete("Otto Alt", nord, 1987, 1);
        // The markup in this name checks that the report escapes names.
        marked = athlete("Otto <b>Alt</b>", nord, 1987, 1);
        older = athlete("Tom Alt", nord, 1999, 1);
        younger = athlete("Tim Jung", nord, 2002, 1);
        Athlete rider;
        rider.setName("Rita Post");
        rider.setClub(mailClub);
        rider.setAttributes(Athlete::ATHLETE);
        rider.setBirthday(QDate(2000, 3, 1));
        rider.setGender(2);
        // Two addresses in one field, separated by a comma; the emails test expects them split.
        rider.setEmail("rita@post.de,eltern@post.de");
        mailRider = fixture.db.insertAthlete(rider);
        QVERIFY(mailRider > 0);
    }

    void cleanup()
    {
        // Runs after every test, restoring open mode and an empty global competition, which
        // supportedMixedType, possibleAgeClassNames and competitionFallback change.
        ACCompetitorSheet::setGlobalOpen(true);
        ACCompetitorSheet::setGlobalCompetition(Competition());
    }

    void constructionLoadsTheEntry()
    {
        // Stored first so the sheet below can be loaded by id alone.
        ACCompetitorData entry = SheetFixture::entry(1, 6, "1001a 1002a", {max});
        QVERIFY(fixture.db.insertACCompetitor(entry) > 0);

        ACCompetitorSheet stored(fixture.db, entry.id, ruleset, competition);
        QCOMPARE(stored.data().id, entry.id);
        QCOMPARE(stored.data().figure(1), QString("1002a"));
        // A single rider with two figures of discipline 1 passes all checks.
        QVERIFY(stored.testAll(false));

        // An unknown id fails and leaves an empty entry with the check state, bits and message
        // reset.
        QVERIFY(!stored.setData(99999));
        QCOMPARE(stored.data().id, 0);
        QVERIFY(stored.data().isAnnouncementOnly());
        QCOMPARE(stored.errorBits(), 0);
        QCOMPARE(stored.testedBits(), 0);
        QVERIFY(stored.message().isEmpty());
        // Removes the row again so later tests find the database as before.
        QVERIFY(fixture.db.deleteStarter(entry.id));
    }

    void defaultNameOfAnyEntry()
    {
        const ACCompetitorData own = SheetFixture::entry(1, 6, "", {max});
        ACCompetitorSheet sheet(fixture.db, own, ruleset, competition);
        // A single rider gets the full name. A pair gets the surnames sorted alphabetically, not
        // in line-up order, joined by " / ".
        QCOMPARE(sheet.defaultName(own, false, nullptr), QString("Max Muster"));
        QCOMPARE(sheet.defaultName(SheetFixture::entry(2, 6, "", {lea, older}), false, nullptr),
                 QString("Alt / Kurz"));
    }

    void supportedMixedType_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<int>("mixedType");
        // In closed mode, 6er disciplines give 2, pair and 4er give 1, and the rest give 0. Open
        // mode raises the pair to 2 while the single stays 0.
        QTest::newRow("6er") << false << 6 << 2;
        QTest::newRow("6er Einrad") << false << 7 << 2;
        QTest::newRow("pair") << false << 2 << 1;
        QTest::newRow("4er") << false << 4 << 1;
        QTest::newRow("single") << false << 1 << 0;
        QTest::newRow("discipline 3") << false << 3 << 0;
        QTest::newRow("no discipline") << false << 0 << 0;
        QTest::newRow("open pair") << true << 2 << 2;
        QTest::newRow("open single") << true << 1 << 0;
    }

    void supportedMixedType()
    {
        QFETCH(bool, open);
        QFETCH(int, discipline);
        QFETCH(int, mixedType);
        ACCompetitorSheet::setGlobalOpen(open);
        // The static form and the sheet's own form must agree; the sheet takes the discipline from
        // its entry.
        QCOMPARE(ACCompetitorSheet::supportedMixedType(discipline), mixedType);
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(discipline, 7, ""), ruleset,
                                competition);
        QCOMPARE(sheet.supportedMixedType(), mixedType);
    }

    void possibleAgeClassNames_data()
    {
        QTest::addColumn<int>("discipline");
        QTest::addColumn<QList<int>>("regulars");
        QTest::addColumn<QStringList>("names");
        // A women's 6er may also start in the open men's class, a mixed pair only in the men's
        // class, and without athletes no class is offered.
        QTest::newRow("women's 6er also in the men's class")
            << 6 << QList<int>(std::begin(women), std::end(women))
            << QStringList{"Juniorinnen 206", "Junioren offen 106"};
        QTest::newRow("women's pair")
            << 2 << QList<int>{women[0], women[1]} << QStringList{"Juniorinnen 206"};
        QTest::newRow("mixed pair")
            << 2 << QList<int>{max, lea} << QStringList{"Junioren offen 106"};
        QTest::newRow("no athletes") << 2 << QList<int>() << QStringList();
    }

    void possibleAgeClassNames()
    {
        QFETCH(int, discipline);
        QFETCH(QList<int>, regulars);
        QFETCH(QStringList, names);
        // Closed mode is set so the choices do not depend on an earlier test; cleanup restores it.
        ACCompetitorSheet::setGlobalOpen(false);
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(discipline, 6, "", regulars),
                                ruleset, competition);
        QList<OrvoDBString> list;
        sheet.possibleAgeClassNames(list);
        QCOMPARE(choices(list), names);
    }

    void figuresHasThirtySlots()
    {
        // Slots 1 to 4 are empty, 1099z sits in slot 5 and 1001b in slot 6.
        const ACCompetitorData entry = SheetFixture::entry(1, 6, "1001a - - - - 1099z 1001b");
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        QList<ACFigure> list;
        sheet.figures(list);
        QCOMPARE(list.size(), 30);
        QCOMPARE(list.at(0).number.toString(), QString("1001a"));
        QCOMPARE(list.at(0).text, QString("Einer Figur 1"));
        QVERIFY(!list.at(1).isValid());
        // 1099z is read as invalid, like the empty slots before it.
        QVERIFY(!list.at(5).isValid());
        QCOMPARE(list.at(6).points, 5.2);
        // Points are in hundredths: 1001a gives 1.00 and 1001b gives 5.2, so the sum is 620, and
        // the invalid slots add nothing.
        QCOMPARE(sheet.givenPoints(), 620);

        // Without a ruleset there are still 30 slots, but none is valid and there is no figure
        // list for the discipline.
        ACCompetitorSheet withoutRuleset(fixture.db, entry, nullptr, competition);
        withoutRuleset.figures(list);
        QCOMPARE(list.size(), 30);
        QVERIFY(std::none_of(list.cbegin(), list.cend(),
                             [](const ACFigure& figure) { return figure.isValid(); }));
        QVERIFY(withoutRuleset.figuresForDisci().isEmpty());
    }

    void figureCacheFollowsTheDiscipline()
    {
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(1, 7, "1001a"), ruleset,
                                competition);
        // Each setData switches the cached list to the new entry's discipline, including the
        // switch back to 1.
        QCOMPARE(sheet.figuresForDisci().first().number.disci(), 1);
        sheet.setData(SheetFixture::entry(2, 7, "2001a"));
        const QList<ACFigure>& pairFigures = sheet.figuresForDisci();
        QVERIFY(!pairFigures.isEmpty());
        QVERIFY(std::all_of(pairFigures.cbegin(), pairFigures.cend(),
                            [](const ACFigure& figure) { return figure.number.disci() == 2; }));
        sheet.setData(SheetFixture::entry(1, 7, "1001a"));
        QCOMPARE(sheet.figuresForDisci().first().number.disci(), 1);
    }

    // The figures of a discipline are read once while the ruleset stays
    // open; a discipline without figures is asked for again.
    void figureCacheFollowsTheRuleset()
    {
        RulesetFile file("sheet_reglement.sql");
        ReglementDB own;
        QVERIFY(own.open(file.path(), true));
        // The file has no discipline-6 figure yet, so the 6er routine gives 0 points; 1001a gives
        // 100.
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(6, 7, "6001a"), &own, competition);
        QCOMPARE(sheet.givenPoints(), 0);
        sheet.setData(SheetFixture::entry(1, 7, "1001a"));
        QCOMPARE(sheet.givenPoints(), 100);

        // The file is changed behind the open ruleset. The cached discipline-1 figures still give
        // 100, while discipline 6, which had none, is read again and now gives 300.
        QVERIFY(file.run("UPDATE uebungen SET Ziffer = '9.00' WHERE Nr = '1001a';"
                         "INSERT INTO uebungen VALUES ('6001a', 'Sechser Figur', '3.00');"));
        QCOMPARE(sheet.givenPoints(), 100);
        sheet.setData(SheetFixture::entry(6, 7, "6001a"));
        QCOMPARE(sheet.givenPoints(), 300);

        // Opening the ruleset again empties the cache, so the new value of 1001a gives 900.
        QVERIFY(own.open(file.path(), true));
        sheet.setData(SheetFixture::entry(1, 7, "1001a"));
        QCOMPARE(sheet.givenPoints(), 900);
    }

    // A sheet that checks entry after entry reads the rule lists and limits of
    // a discipline once; a reopened ruleset is read again.
    void ruleListsFollowTheRuleset()
    {
        RulesetFile file("sheet_reglement.sql");
        ReglementDB own;
        QVERIFY(own.open(file.path(), true));
        const ACCompetitorData entry = SheetFixture::entry(1, 7, "1234a 1241a 1101a 1102a 1150a");
        ACCompetitorSheet sheet(fixture.db, entry, &own, competition);
        const auto check = [&sheet, &entry] {
            sheet.setData(entry);
            sheet.testAll(false);
            return sheet.message() + QString("max %1").arg(sheet.maxFigures());
        };
        const QString before = check();
        QVERIFY(before.contains("03: Übung 1 '1234a' --- keine/falsche Folgeübung"));
        QVERIFY(!before.contains("04: "));
        QVERIFY(before.endsWith("max 30"));

        // The file is changed under the open ruleset, but the sheet keeps what it read, so the
        // output stays the same.
        QVERIFY(file.run("DELETE FROM Folgeuebungen;"
                         "INSERT INTO Folgeuebungen VALUES ('1234a', 1241, 0, 0, 0, 0, 0);"
                         "UPDATE Standdrehungen SET Nr = '11' WHERE Nr = '12';"
                         "INSERT INTO Figures VALUES ('1', '7', 5, 0, 0, 0);"));
        QCOMPARE(check(), before);

        QVERIFY(own.open(file.path(), true));
        const QString after = check();
        QVERIFY(!after.contains("03: "));
        QVERIFY(after.contains("04: mehr als die erlaubten 1 Standdrehungen"));
        QVERIFY(after.endsWith("max 5"));
    }

    // The youth classes of the teams depend on an option of the ruleset that
    // may change while a sheet is in use.
    void teamAgeClassesFollowTheYouthOption()
    {
        // Adds age class 4 to the file. Four athletes born in 2005 are 12 in 2017.
        RulesetFile file("sheet_reglement.sql",
                         "INSERT INTO Altersklassen VALUES ('4', 11, 12, '4', 0, 'U13', 'U13');");
        ReglementDB own;
        QVERIFY(own.open(file.path(), true));
        QList<int> team;
        for (int i = 0; i < 4; ++i)
            team << athlete(QString("Udo Jugend%1").arg(char('a' + i)), nord, 2005, 1);
        const ACCompetitorData entry = SheetFixture::entry(4, 4, "", team);
        ACCompetitorSheet sheet(fixture.db, entry, &own, competition);

        // With youth teams off, the age-class check fails; only that bit is tested, through the
        // mask.
        own.allowYouthTeams = false;
        QVERIFY(!sheet.testAll(true));
        QCOMPARE(sheet.errorBits() & ACCompetitorSheet::CHECK_AGE_CLASS,
                 int(ACCompetitorSheet::CHECK_AGE_CLASS));

        own.allowYouthTeams = true;
        // setData is called after each change of the option, so the check runs afresh on the same
        // entry and picks class 4 when youth teams are allowed.
        sheet.setData(entry);
        QVERIFY2(sheet.testAll(true), qPrintable(sheet.message()));
        QCOMPARE(sheet.data().ageClass(), AK(4));

        own.allowYouthTeams = false;
        sheet.setData(entry);
        QVERIFY(!sheet.testAll(true));
    }

    void maxFigures_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<int>("max");
        // "none" gives a null ruleset and the full 30 slots. A limit row in the 2017 ruleset gives
        // 25. Class 5 without a row gives 25 in 2017 but 22 in the ruleset whose version is set to
        // 2007. Discipline 3 has no limit and gives -1.
        QTest::newRow("no ruleset") << "none" << 1 << 7 << 30;
        QTest::newRow("limit row") << "2017" << 2 << 7 << 25;
        QTest::newRow("built-in") << "2017" << 1 << 5 << 25;
        QTest::newRow("built-in before 2008") << "2007" << 1 << 5 << 22;
        QTest::newRow("no limit") << "2017" << 3 << 7 << -1;
    }

    void maxFigures()
    {
        QFETCH(QString, ruleset);
        QFETCH(int, discipline);
        QFETCH(int, ageClass);
        QFETCH(int, max);
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(discipline, ageClass, ""),
                                fixture.ruleset(ruleset), competition);
        QCOMPARE(sheet.maxFigures(), max);
    }

    void sheetHeader()
    {
        ACCompetitorData entry = SheetFixture::entry(1, 6, "1001b 1002b", {max});
        // With nullDate and no best points, both header fields stay empty.
        entry.team.bestDate = ACCompetitorSheet::nullDate;
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        ACSheetHeader header;
        QVERIFY(sheet.getSheetHeader(header, 0));
        QCOMPARE(header.clubs, QString("RV Nord"));
        QCOMPARE(header.federations, QString("BDR"));
        QCOMPARE(header.bestPoints, QString());
        QCOMPARE(header.bestDate, QString());
        QCOMPARE(header.discipline, QString("1er Kunst Junioren"));
        // 1001b and 1002b give 855 hundredths, printed with a decimal comma.
        QCOMPARE(header.givenPoints, QString("8,55"));
        QCOMPARE(header.sheetName, QString("Bogen"));
        // The checksum is eight upper-case hex digits, padded with zeros.
        QCOMPARE(header.checksum, QString::asprintf("%08X", unsigned(entry.figures.checksum())));
        QCOMPARE(header.checksum.size(), 8);
        // Start number 0 shows as an empty field, while 7 below shows as "7".
        QCOMPARE(header.startNumber, QString());
        QCOMPARE(header.competition.name, QString("Landesmeisterschaft"));

        entry.team.bestDate = QDate(2016, 9, 3);
        entry.team.bestPoints = 12345;
        entry.setPbPlace("Kassel");
        entry.startNumber = 7;
        sheet.setData(entry);
        QVERIFY(sheet.getSheetHeader(header, 0));
        QCOMPARE(header.bestDate, QString("03.09.2016"));
        // 12345 hundredths print as "123,45".
        QCOMPARE(header.bestPoints, QString("123,45"));
        QCOMPARE(header.bestPlace, QString("Kassel"));
        QCOMPARE(header.startNumber, QString("7"));
    }

    void competitionFallback_data()
    {
        QTest::addColumn<QDate>("sheetDate");
        QTest::addColumn<QDate>("globalDate");
        QTest::addColumn<QString>("competitionName");
        QTest::addColumn<QString>("discipline");
        // The sheet's own competition date wins, then the global one, and with neither the sheet
        // uses today, 1 June 2017. The athlete born 1999 is 18 in 2017 and a junior, but 19 in
        // 2018 and in the elite class, so the date decides the year of the age class.
        QTest::newRow("own competition") << QDate(2018, 5, 1) << QDate() << "eigener"
                                         << "1er Kunst Elite Männer";
        QTest::newRow("global competition") << QDate() << QDate(2018, 5, 1) << "global"
                                            << "1er Kunst Elite Männer";
        QTest::newRow("none: today") << QDate() << QDate() << ""
                                     << "1er Kunst Junioren";
    }

    void competitionFallback()
    {
        QFETCH(QDate, sheetDate);
        QFETCH(QDate, globalDate);
        QFETCH(QString, competitionName);
        QFETCH(QString, discipline);
        if (globalDate.isValid())
            ACCompetitorSheet::setGlobalCompetition(competitionOn(globalDate, "global"));
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(1, 6, "", {older}), ruleset,
                                competitionOn(sheetDate, "eigener"));
        ACSheetHeader header;
        sheet.getSheetHeader(header, 0);
        QCOMPARE(header.competition.name, competitionName);
        // With neither date set, the header date is invalid.
        QCOMPARE(header.competition.date, sheetDate.isValid() ? sheetDate : globalDate);
        QCOMPARE(header.discipline, discipline);
    }

    void emails_data()
    {
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<QString>("teamEmail");
        QTest::addColumn<QStringList>("emails");
        // Class 5 gives only the club contact. Class 6 gives the athlete's addresses, split at the
        // comma, before the club's. An entry of a stored team gives the team's address instead of
        // the athlete's, and the empty part before its comma is dropped.
        QTest::newRow("pupil: club contact only") << 5 << "" << QStringList{"kontakt@rv-post.de"};
        QTest::newRow("junior: own addresses first")
            << 6 << "" << QStringList{"rita@post.de", "eltern@post.de", "kontakt@rv-post.de"};
        QTest::newRow("team member: the team's address")
            << 6 << ",team@post.de" << QStringList{"team@post.de", "kontakt@rv-post.de"};
    }

    void emails()
    {
        QFETCH(int, ageClass);
        QFETCH(QString, teamEmail);
        QFETCH(QStringList, emails);
        ACCompetitorData entry = SheetFixture::entry(1, ageClass, "", {mailRider});
        if (!teamEmail.isEmpty()) {
            ACTeamData team = entry.team;
            team.email = teamEmail;
            // Stored first so the entry carries the team's id.
            QVERIFY(fixture.db.insertTeam(team) > 0);
            entry.team = team;
        }
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        QCOMPARE(sheet.getEmails(), emails);
    }

    void combinedTeam_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("severalClubs");
        QTest::addColumn<int>("club");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one club") << false << false << nord << QStringList();
        QTest::newRow("several clubs, allowed") << true << true << -1 << QStringList();
        QTest::newRow("several clubs, not allowed")
            << false << true << -1 << QStringList{"00: Startgemeinschaften sind nicht erlaubt"};
    }

    void combinedTeam()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, severalClubs);
        QFETCH(int, club);
        QFETCH(QStringList, lines);
        // The setting applies to discipline 4, the entry's discipline, and must be written; the
        // end of the test sets it back to true.
        QVERIFY(OrvoProps::setStartgeneimschaftAllowed(4, allowed));
        QList<int> regulars{juniors[0], juniors[1], juniors[2], juniors[3]};
        if (severalClubs)
            regulars = {juniors[0], juniors[1], juniorsSued[0], juniorsSued[1]};
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(4, 6, "", regulars), ruleset,
                                competition);
        // The spy is created after construction, so it counts only signals from the check.
        QSignalSpy clubChanged(&sheet, &ACCompetitorSheet::clubChanged);

        // The check passes only when no report line is written. It always marks both line-up and
        // age class as tested, but a failure sets only the line-up bit. One club gives that club's
        // id; several clubs give -1, and clubChanged carries the same value once.
        QCOMPARE(sheet.testAthletesAndAge(), lines.isEmpty());
        QCOMPARE(reportLines(sheet.message()), lines);
        QCOMPARE(sheet.errorBits(), lines.isEmpty() ? 0 : ACCompetitorSheet::CHECK_LINE_UP);
        QCOMPARE(sheet.testedBits(),
                 ACCompetitorSheet::CHECK_LINE_UP | ACCompetitorSheet::CHECK_AGE_CLASS);
        QCOMPARE(sheet.data().clubID(), club);
        QCOMPARE(clubChanged.size(), 1);
        QCOMPARE(clubChanged.first().first().toInt(), club);
        OrvoProps::setStartgeneimschaftAllowed(4, true);
    }

    void mixedPairIsStoredAsMale()
    {
        // The mixed pair is entered as female and stored as male (1) after the check; two women
        // keep 2.
        ACCompetitorData entry = SheetFixture::entry(2, 6, "", {lea, max});
        entry.setGender(2);
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        QVERIFY(sheet.testAthletesAndAge());
        QVERIFY(sheet.isMixed());
        QCOMPARE(sheet.data().gender(), 1);

        sheet.setData(SheetFixture::entry(2, 6, "", {lea, women[0]}));
        QVERIFY(sheet.testAthletesAndAge());
        QVERIFY(!sheet.isMixed());
        QCOMPARE(sheet.data().gender(), 2);
    }

    // The age class stored with a sheet that passes its checks is never 0.
    void ageClassOfAPassingSheet_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<QList<int>>("regulars");
        QTest::addColumn<QList<int>>("substitutes");
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<QStringList>("lines");
        // Each entry starts with age class 0, so the check must choose one, emit ageClassChanged
        // once, and save it.
        QTest::newRow("single rider")
            << QDate(2017, 6, 1) << 1 << QList<int>{max} << QList<int>() << 6 << QStringList();
        // A substitute who fits no class is reported in two lines, yet the check passes with class
        // 6.
        QTest::newRow("substitute who fits no class")
            << QDate(2017, 6, 1) << 4 << QList<int>(std::begin(juniors), std::end(juniors))
            << QList<int>{otto} << 6
            << QStringList{"01: <span style=\"white-space:pre-wrap\">Ersatz: Otto Alt   --- Keine "
                           "gemeinsame Altersklasse</span>",
                           "01: nicht alle Kombinationen/Altersklassen mit Ersatzsportler möglich"};
        // The report is HTML, the names in it are text, its lines keep their
        // blanks.
        QTest::newRow("substitute of a name with markup")
            << QDate(2017, 6, 1) << 4 << QList<int>(std::begin(juniors), std::end(juniors))
            << QList<int>{marked} << 6
            << QStringList{"01: <span style=\"white-space:pre-wrap\">Ersatz: Otto "
                           "&lt;b&gt;Alt&lt;/b&gt;   --- Keine gemeinsame Altersklasse</span>",
                           "01: nicht alle Kombinationen/Altersklassen mit Ersatzsportler möglich"};
        // Today lies in 2018 while the sheet's competition is in 2017. The pair still passes and
        // is stored with class 6, while the report names no common class.
        QTest::newRow("class of the competition year only")
            << QDate(2018, 1, 10) << 2 << QList<int>{older, younger} << QList<int>() << 6
            << QStringList{"01: Keine gemeinsame Altersklasse"};
    }

    void ageClassOfAPassingSheet()
    {
        QFETCH(QDate, today);
        QFETCH(int, discipline);
        QFETCH(QList<int>, regulars);
        QFETCH(QList<int>, substitutes);
        QFETCH(int, ageClass);
        QFETCH(QStringList, lines);
        // This local environment sets today for this test only, instead of the fixture's 1 June
        // 2017.
        TestEnvironment environment(today);
        const QString routine =
            discipline == 2 ? "2001a 2300a 2301a 2302a 2303a 2304a 2305a 2306a 2307a" : "";
        ACCompetitorData entry = SheetFixture::entry(discipline, 0, routine, regulars, substitutes);
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        QSignalSpy ageClassChanged(&sheet, &ACCompetitorSheet::ageClassChanged);

        QVERIFY(sheet.testAthletesAndAge());
        QCOMPARE(reportLines(sheet.message()), lines);
        QCOMPARE(sheet.data().ageClass(), ageClass);
        QCOMPARE(ageClassChanged.size(), 1);
        QCOMPARE(ageClassChanged.first().first().toInt(), ageClass);

        QVERIFY(sheet.save());
        ACCompetitorData stored;
        QVERIFY(fixture.db.getACCompetitorById(stored, sheet.data().id));
        QCOMPARE(stored.ageClass(), ageClass);
        // Removes the row so the database holds no entry from this test.
        QVERIFY(fixture.db.deleteStarter(stored.id));
    }

    void announcementCheckRunsOnlyTheLineUp()
    {
        // One rider in a pair, with an empty first slot and a repeated figure. Report lines start
        // with the number of the check that wrote them.
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(2, 6, "- 2001a 2001a", {max}),
                                ruleset, competition);
        // With true, only the line-up and age class are checked, so every line comes from checks
        // 00 or 01.
        QVERIFY(!sheet.testAll(true));
        QCOMPARE(sheet.testedBits(),
                 ACCompetitorSheet::CHECK_LINE_UP | ACCompetitorSheet::CHECK_AGE_CLASS);
        QCOMPARE(sheet.errorBits(), int(ACCompetitorSheet::CHECK_LINE_UP));
        const QStringList lines = reportLines(sheet.message());
        QVERIFY(!lines.isEmpty());
        for (const QString& line : lines)
            QVERIFY2(line.startsWith("00: ") || line.startsWith("01: "), qPrintable(line));

        QVERIFY(!sheet.testAll(false));
        QCOMPARE(sheet.errorBits(),
                 ACCompetitorSheet::CHECK_LINE_UP | ACCompetitorSheet::CHECK_FIGURES);
        QVERIFY(reportLines(sheet.message()).contains("02: Übung 1 bis 1 nicht definiert"));
    }

    void withoutRulesetTheAgeClassFails()
    {
        // Without a ruleset the age class stays 6 and no signal is sent. Only the age-class bit is
        // set as an error, while each figure sub-check reports that it did not run.
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(1, 6, "1001a", {max}), nullptr,
                                competition);
        QSignalSpy ageClassChanged(&sheet, &ACCompetitorSheet::ageClassChanged);
        QVERIFY(!sheet.testAll(false));
        QCOMPARE(sheet.data().ageClass(), 6);
        QCOMPARE(ageClassChanged.size(), 0);
        QCOMPARE(sheet.errorBits(), int(ACCompetitorSheet::CHECK_AGE_CLASS));
        QCOMPARE(reportLines(sheet.message()),
                 (QStringList{"01: no Reglement-Database",
                              "03: Übergänge nicht getestet --- no Reglement-Database",
                              "04: Standdrehungen nicht getestet --- no Reglement-Database",
                              "05: Einzeln nicht getestet --- no Reglement-Database"}));
        QCOMPARE(sheet.testedBits(), ACCompetitorSheet::CHECK_LINE_UP |
                                         ACCompetitorSheet::CHECK_AGE_CLASS |
                                         ACCompetitorSheet::CHECK_FIGURES);
    }

    void saveStoresOnlyPassingSheets()
    {
        const int before = storedEntries();
        // The empty first slot fails the check, so save returns false and stores nothing.
        ACCompetitorSheet failing(fixture.db, SheetFixture::entry(1, 6, "- 1001a", {max}), ruleset,
                                  competition);
        QVERIFY(!failing.save());
        QCOMPARE(storedEntries(), before);

        // The entry starts with age class 0. The first save assigns an id and stores class 6, the
        // rider's club and gender, and 855 points.
        ACCompetitorData entry = SheetFixture::entry(1, 0, "1001b 1002b", {max});
        ACCompetitorSheet sheet(fixture.db, entry, ruleset, competition);
        QVERIFY(sheet.save());
        QVERIFY(sheet.data().id > 0);
        QCOMPARE(storedEntries(), before + 1);
        ACCompetitorData stored;
        QVERIFY(fixture.db.getACCompetitorById(stored, sheet.data().id));
        QCOMPARE(stored.givenPoints, 855);
        QCOMPARE(stored.ageClass(), 6);
        QCOMPARE(stored.clubID(), nord);
        QCOMPARE(stored.gender(), 1);

        // Saving the changed entry again updates the same row, so the count stays the same. 1003a
        // raises the points by 100, from 855 to 955.
        stored.setFigure(2, "1003a");
        sheet.setData(stored);
        QVERIFY(sheet.save());
        QCOMPARE(storedEntries(), before + 1);
        QVERIFY(fixture.db.getACCompetitorById(stored, sheet.data().id));
        QCOMPARE(stored.givenPoints, 955);
        QVERIFY(fixture.db.deleteStarter(stored.id));
    }
    // A stored sheet opened, changed in a figure and saved keeps the cells it
    // did not change as stored: a place as a blob, a name of bytes that are
    // no UTF-8.
    void savedSheetKeepsTheCellsItDidNotChange()
    {
        ACCompetitorSheet sheet(fixture.db, SheetFixture::entry(1, 0, "1001b 1002b", {max}),
                                ruleset, competition);
        QVERIFY(sheet.save());
        const int id = sheet.data().id;
        // The cells are written by SQL, not through the record, so the sheet loads them as they
        // lie in the row.
        QVERIFY(fixture.db.sql("UPDATE starter SET PbOrt = x'426f006e6e', "
                               "WbName = CAST(x'4af67267' AS TEXT) WHERE ID = ?;",
                               {id}));
        ACCompetitorSheet opened(fixture.db, id, ruleset, competition);
        ACCompetitorData changed = opened.data();
        changed.setFigure(2, "1003a");
        opened.setData(changed);
        QVERIFY(opened.save());
        resultList result;
        // keepCells returns the raw cells with their storage type, so the comparison can tell a
        // blob from text.
        result.keepCells = true;
        QVERIFY(
            fixture.db.query("SELECT PbOrt, WbName, u2 FROM starter WHERE ID = ?;", {id}, result));
        // Only u2 was changed. PbOrt and WbName must come back with the same type and bytes as
        // written.
        QVERIFY(
            result.cells.value(0) ==
            QVector<SqlCell>({SqlCell(SqlCell::Blob, QByteArray("Bo\0nn", 5)),
                              SqlCell(SqlCell::Text, "J\xf6rg"), SqlCell(SqlCell::Text, "1003a")}));
        QVERIFY(fixture.db.deleteStarter(unsigned(id)));
    }
};

QTEST_MAIN(TestACCompetitorSheet)
#include "tst_ACCompetitorSheet.moc"
