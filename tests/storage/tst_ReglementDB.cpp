/*
 * Tests ReglementDB against small rulesets built from SQL fixtures in a temporary directory, and
 * against the shipped German ruleset file. A shared fixture database is opened once in
 * initTestCase and reused by most tests. Tests that need another version, another magic value or
 * missing tables build a fresh numbered file and open it in a local ReglementDB. Data-driven slots
 * pair a _data method that declares columns and rows with a test method that fetches them. init
 * resets allowYouthTeams before each test because several tests change it on the shared fixture.
 */
#include "storage/OrvoHelpers.h"
#include "storage/ReglementDB.h"
#include "support/RulesetFile.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// Maps figures to their number strings so QCOMPARE checks both order and content; a figure with an
// empty number shows up as an empty string.
QStringList figureNumbers(const QList<ACFigure>& figures)
{
    QStringList numbers;
    for (const ACFigure& figure : figures)
        numbers << figure.number.toString();
    return numbers;
}

// Reduces age classes to their ak codes in list order, which is what the age-class tests compare.
QList<int> ageClassCodes(const QList<ReglementDB::AgeClassValues>& classes)
{
    QList<int> codes;
    for (const ReglementDB::AgeClassValues& ageClass : classes)
        codes << ageClass.ak;
    return codes;
}
} // namespace

class TestReglementDB : public QObject
{
    Q_OBJECT

private:
    // Builds a database file from a fixture's SQL, then runs the adjustment
    // (for example another Descriptor version) on it.
    QString buildDatabase(const QString& fixture, const QString& adjustment = QString())
    {
        // Files are named db1.ldb, db2.ldb and so on, so every build writes a new file and the
        // shared fixture, which stays open, is never overwritten.
        const QString path = dir.filePath(QString("db%1.ldb").arg(++databaseCount));
        // An empty path signals a failed build; openRuleset checks for it before opening.
        return RulesetFile::build(path, fixture, adjustment) ? path : QString();
    }

    QString rulesetDated(const QString& version)
    {
        // Only the Descriptor version changes, so the version-dependent tests see the same rows
        // under different version strings.
        return buildDatabase("reglement_test.sql",
                             QString("UPDATE Descriptor SET version = '%1';").arg(version));
    }

    // Fails the current check when the build returned no path or when open refuses the file.
    void openRuleset(ReglementDB& db, const QString& path)
    {
        QVERIFY(!path.isEmpty());
        // Every open here passes true; with it the shared fixture reports isWriteLocked, as
        // rulesetIsReadOnly checks.
        QVERIFY(db.open(path, true));
    }

    // Holds every built database; by default it and its files are removed when the test object is
    // destroyed.
    QTemporaryDir dir;
    // Counter behind the numbered file names; it only grows, so names never repeat within a run.
    int databaseCount = 0;
    // Shared ruleset opened once in initTestCase and read by most tests; tests that need other
    // data use their own ReglementDB.
    ReglementDB fixture;
    TestEnvironment environment;

private slots:
    void initTestCase()
    {
        // Every path comes from this directory, so nothing can be built if it was not created.
        QVERIFY(dir.isValid());
        openRuleset(fixture, buildDatabase("reglement_test.sql"));
    }

    // Runs before each test and restores true, so no test depends on the youth setting left behind
    // by the one before it.
    void init() { fixture.allowYouthTeams = true; }

    void rulesetIsReadOnly()
    {
        // Writes must fail and leave the table intact: after the refused DELETE, all nine figures
        // are still read back.
        QVERIFY(fixture.isWriteLocked());
        QVERIFY(!fixture.sql("DELETE FROM uebungen;"));
        QList<ACFigure> figures;
        QVERIFY(fixture.getUebungen(figures, nullptr));
        QCOMPARE(figures.size(), 9);
    }

    void otherKindOfDatabaseFallsBackToBuiltInKinds()
    {
        ReglementDB db;
        // Changing only the magic value is enough for open to refuse the file.
        const QString path =
            buildDatabase("reglement_test.sql", "UPDATE Descriptor SET magic = 940829;");
        QVERIFY(!db.open(path, true));
        QVERIFY(!db.isOpen());
        // With no open ruleset the kinds come from a built-in list of six with ids 1, 2, 4, 5, 6
        // and 7; id 3 is absent, so its name is empty.
        const QList<OrvoDBString> kinds = db.getDisciplineKinds();
        QCOMPARE(kinds.size(), 6);
        const QStringList names = {"1er Kunst",  "2er Kunst", "4er Kunst",
                                   "4er Einrad", "6er Kunst", "6er Einrad"};
        const QList<int> ids = {1, 2, 4, 5, 6, 7};
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(kinds.at(i).text, names.at(i));
            QCOMPARE(kinds.at(i).id, ids.at(i));
        }
        QCOMPARE(db.getDisciplineKind(3), QString());
        // Even without a ruleset a figure limit is returned: 28 for discipline 1 and age class 7.
        QCOMPARE(db.getMaxUbungen(1, 7, nullptr, nullptr), 28);
    }

    void disciplineKindsComeSortedAndStayCachedUntilTheNextOpen()
    {
        ReglementDB db;
        const QString path = buildDatabase("reglement_test.sql");
        openRuleset(db, path);
        // The fixture has three kinds, sorted, with id 2 second; an id with no row, such as 5,
        // gives an empty name.
        QList<OrvoDBString> kinds = db.getDisciplineKinds();
        QCOMPARE(kinds.size(), 3);
        QCOMPARE(kinds.at(0).text, QString("Einer"));
        QCOMPARE(kinds.at(1).id, 2);
        QCOMPARE(db.getDisciplineKind(4), QString("Vierer"));
        QCOMPARE(db.getDisciplineKind(5), QString());

        // Reopening the same object on a file with kind 1 renamed must return the new name, so
        // cached kinds are dropped on every open.
        openRuleset(db, buildDatabase("reglement_test.sql",
                                      "UPDATE Disziplinen SET name = 'Neu' WHERE art = '1';"));
        QCOMPARE(db.getDisciplineKind(1), QString("Neu"));
    }

    void ageClasses_data()
    {
        // Each row gives a discipline, an age-class filter where 0 returns every class, the
        // youth-team switch and the expected ak codes in order.
        QTest::addColumn<int>("disci");
        QTest::addColumn<int>("ak");
        QTest::addColumn<bool>("youthTeams");
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("single") << 1 << 0 << false << QList<int>{7, 6, 3};
        QTest::newRow("single, one class") << 1 << 6 << false << QList<int>{6};
        // For team discipline 4, youth class 3 appears only when youth teams are allowed, and it
        // then comes between 7 and 5.
        QTest::newRow("team without youth classes") << 4 << 0 << false << QList<int>{7, 5};
        QTest::newRow("team with youth classes") << 4 << 0 << true << QList<int>{7, 3, 5};
        // Discipline 0 returns the classes of all kinds, and youth classes 3 and 2 appear even
        // with youth teams off.
        QTest::newRow("all kinds keep youth classes")
            << 0 << 0 << false << QList<int>{7, 6, 3, 5, 2};
        // Discipline 6 yields only class 7, even with youth teams on.
        QTest::newRow("kind without own rows") << 6 << 0 << true << QList<int>{7};
    }

    void ageClasses()
    {
        QFETCH(int, disci);
        QFETCH(int, ak);
        QFETCH(bool, youthTeams);
        QFETCH(QList<int>, expected);
        fixture.allowYouthTeams = youthTeams;
        // The list starts with one default entry that the expected codes leave out, so
        // getAgeClasses replaces the list rather than appending.
        QList<ReglementDB::AgeClassValues> classes = {ReglementDB::AgeClassValues()};
        fixture.getAgeClasses(classes, disci, ak);
        QCOMPARE(ageClassCodes(classes), expected);
    }

    void quotaRowBeforeItsClassAddsAPlace()
    {
        QList<ReglementDB::AgeClassValues> classes;
        // Class 6 of discipline 1 comes back as a single entry: the quota row is folded in as one
        // extra place for ages 13 to 14, while the class itself covers 15 to 18.
        fixture.getAgeClasses(classes, 1, 6);
        QCOMPARE(classes.size(), 1);
        const ReglementDB::AgeClassValues& juniors = classes.first();
        QCOMPARE(juniors.minAge, 15);
        QCOMPARE(juniors.maxAge, 18);
        QCOMPARE(juniors.maleLabel, QString("Junioren"));
        QCOMPARE(juniors.femaleLabel, QString("Juniorinnen"));
        QCOMPARE(juniors.quotas.size(), 1);
        QCOMPARE(juniors.quotas.first().count, 1);
        QCOMPARE(juniors.quotas.first().minAge, 13);
        QCOMPARE(juniors.quotas.first().maxAge, 14);
    }

    void allDisciplinesNameEveryKindClassAndGender()
    {
        // With youth teams off the list holds every kind, class and gender, each name being the
        // kind name plus a label, with the female label first within each class.
        fixture.allowYouthTeams = false;
        QList<OrvoDBString> all;
        fixture.getAllDisciplines(all);
        QStringList texts;
        for (const OrvoDBString& entry : qAsConst(all))
            texts << entry.text;
        QCOMPARE(
            texts,
            QStringList({"Einer Elite Frauen", "Einer Elite Männer", "Einer Juniorinnen",
                         "Einer Junioren", "Einer Schülerinnen U13", "Einer Schüler U13",
                         "Zweier Elite Frauen", "Zweier Elite Männer",
                         "Zweier Schülerinnen U11, mit langem Übernamen",
                         "Zweier Schüler U11 mit sehr langem Namen", "Vierer Elite Frauen",
                         "Vierer Elite Männer", "Vierer Schülerinnen", "Vierer Schüler offen"}));
        // Entry 2 is Einer Juniorinnen, whose id combines kind 1, gender 2 and class 6;
        // getDisciName reverses this, and gender 1 of the same class gives the male label.
        QCOMPARE(all.at(2).id, combineID(1, 2, 6));
        QCOMPARE(fixture.getDisciName(1, 1, 6), QString("Einer Junioren"));
        QCOMPARE(fixture.getDisciName(combineID(4, 2, 5)), QString("Vierer Schülerinnen"));
        // Vierer class 3, left out of the list above while youth teams are off, gives an empty
        // name.
        QCOMPARE(fixture.getDisciName(4, 1, 3), QString());
    }

    void olderAgeClassRecordsKeepEveryRow()
    {
        QPtrList<AltersKlassen_t*> list;
        // The stray entry must be removed by the call; autoDelete is on afterwards, so the list
        // deletes the records it holds.
        list.append(new AltersKlassen_t());
        fixture.allowYouthTeams = false;
        fixture.getAltersKlassen(list, 4, 0);
        QVERIFY(list.autoDelete());
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(1)->ak, 5);

        // Unlike getAgeClasses, this form keeps the quota row as its own record: entry 0 has
        // anzahl 1 and entry 1 is the class covering 15 to 18.
        fixture.getAltersKlassen(list, 1, 6);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0)->anzahl, 1);
        QCOMPARE(list.at(1)->minAlter, 15);
        QCOMPARE(list.at(1)->maxAlter, 18);
        QCOMPARE(QString::fromUtf8(list.at(1)->m), QString("Junioren"));

        // Labels are cut to fit fixed char fields: the male label ends after 31 bytes, the female
        // one after 30, because the two-byte Ü would take it to 32.
        fixture.getAltersKlassen(list, 2, 2);
        QCOMPARE(list.size(), 1);
        QCOMPARE(QByteArray(list.at(0)->m), QByteArray("Schüler U11 mit sehr langem Na"));
        // The cut never splits a character.
        QCOMPARE(QString::fromUtf8(list.at(0)->w), QString("Schülerinnen U11, mit langem "));
    }

    void athletesPerDiscipline_data()
    {
        QTest::addColumn<int>("disci");
        QTest::addColumn<int>("athletes");
        // Expected athlete counts indexed by discipline 0 to 8; disciplines 0, 3 and 8 give 1, and
        // getAnzahlSportler is static, so no database is needed.
        const QList<int> expected = {1, 1, 2, 1, 4, 4, 6, 6, 1};
        for (int d = 0; d < expected.size(); ++d)
            QTest::addRow("%d", d) << d << expected.at(d);
    }

    void athletesPerDiscipline()
    {
        QFETCH(int, disci);
        QFETCH(int, athletes);
        QCOMPARE(ReglementDB::getAnzahlSportler(disci), athletes);
    }

    void routineLimits_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("disci");
        QTest::addColumn<int>("ak");
        QTest::addColumn<int>("maxFigures");
        QTest::addColumn<int>("maxOnOneWheel");
        QTest::addColumn<int>("minOnOneWheel");

        // Each row opens a copy of the fixture under the given version and expects the figure
        // limit plus the two values written through the out-parameters. Pairs class 6 shows the
        // version effect: 25, 15 and 8 under the newer version, 22, 13 and 11 under the older one.
        QTest::newRow("row of the ruleset") << "01.01.2017" << 1 << 7 << 33 << 0 << 0;
        QTest::newRow("row with wheel limits") << "01.01.2017" << 2 << 5 << 18 << 7 << 2;
        QTest::newRow("row -1 keeps its wheel limits") << "01.01.2017" << 1 << 6 << 30 << 6 << 5;
        QTest::newRow("row -1, pairs built in") << "01.01.2017" << 2 << 7 << 25 << 15 << 8;
        QTest::newRow("pairs 2017 juniors") << "01.01.2017" << 2 << 6 << 25 << 15 << 8;
        QTest::newRow("pairs 2017 pupils") << "01.01.2017" << 2 << 3 << 20 << 12 << 4;
        QTest::newRow("single 2017 pupils") << "01.01.2017" << 1 << 4 << 25 << 0 << 0;
        QTest::newRow("team 2017") << "01.01.2017" << 6 << 3 << 25 << 0 << 0;
        QTest::newRow("pairs 2007 juniors") << "01.01.2007" << 2 << 6 << 22 << 13 << 11;
        QTest::newRow("pairs 2007 pupils") << "01.01.2007" << 2 << 4 << 18 << 11 << 9;
        QTest::newRow("single 2007 pupils") << "01.01.2007" << 1 << 5 << 22 << 0 << 0;
        QTest::newRow("single 2007 elite row") << "01.01.2007" << 1 << 7 << 33 << 0 << 0;
        QTest::newRow("team 2007 pupils") << "01.01.2007" << 7 << 5 << 22 << 0 << 0;
        QTest::newRow("team 2007 elite") << "01.01.2007" << 4 << 7 << 25 << 0 << 0;
        // A version that is not a date is treated like the older version: discipline 1, class 6
        // gives 28 instead of 30, with the same out values.
        QTest::newRow("no date counts as older") << "kein Datum" << 1 << 6 << 28 << 6 << 5;
        // Disciplines 0, 3 and 8 give -1, with both out values set to 0.
        QTest::newRow("discipline 3") << "01.01.2017" << 3 << 7 << -1 << 0 << 0;
        QTest::newRow("discipline 0") << "01.01.2017" << 0 << 7 << -1 << 0 << 0;
        QTest::newRow("discipline 8") << "01.01.2017" << 8 << 7 << -1 << 0 << 0;
    }

    void routineLimits()
    {
        QFETCH(QString, version);
        QFETCH(int, disci);
        QFETCH(int, ak);
        QFETCH(int, maxFigures);
        QFETCH(int, maxOnOneWheel);
        QFETCH(int, minOnOneWheel);
        ReglementDB db;
        openRuleset(db, rulesetDated(version));
        // Starting both out values at -5 shows they are always written, including the rows where 0
        // is expected.
        int maxOne = -5;
        int minOne = -5;
        QCOMPARE(db.getMaxUbungen(disci, ak, &maxOne, &minOne), maxFigures);
        QCOMPARE(maxOne, maxOnOneWheel);
        QCOMPARE(minOne, minOnOneWheel);
        // A second call without out-parameters must give the same limit, so null pointers are
        // accepted and do not change the result.
        QCOMPARE(db.getMaxUbungen(disci, ak, nullptr, nullptr), maxFigures);
    }

    void rulesetYear_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("is2008");
        QTest::addColumn<int>("validYears");
        QTest::addColumn<QString>("validUntil");
        QTest::addColumn<int>("basePoints");

        // In these rows the base points value is 200 exactly where is2008 is false: for the older
        // version and for a version that is not a date.
        QTest::newRow("2007") << "01.01.2007" << false << 1 << "31.12.2007" << 200;
        // The extended version is the raw text, a dash and the last day of the final valid year,
        // so a three-year row ends two years after its start year. Both dotted and ISO forms are
        // read, and unreadable text yields year 0 with one valid year.
        QTest::newRow("2008") << "1.1.2008" << true << 1 << "31.12.2008" << 0;
        QTest::newRow("2017") << "01.01.2017" << true << 3 << "31.12.2019" << 0;
        QTest::newRow("2020") << "2020-01-01" << true << 2 << "31.12.2021" << 0;
        QTest::newRow("2022") << "01.01.2022" << true << 3 << "31.12.2024" << 0;
        QTest::newRow("2023") << "01.01.2023" << true << 1 << "31.12.2023" << 0;
        QTest::newRow("no date") << "kein Datum" << false << 1 << "31.12.0" << 200;
    }

    void rulesetYear()
    {
        QFETCH(QString, version);
        QFETCH(bool, is2008);
        QFETCH(int, validYears);
        QFETCH(QString, validUntil);
        QFETCH(int, basePoints);
        ReglementDB db;
        openRuleset(db, rulesetDated(version));
        QCOMPARE(db.is2008(), is2008);
        QCOMPARE(db.validYears(), validYears);
        QCOMPARE(db.extendedVersion(), version + " - " + validUntil);
        // Grundpunktzahl is static and takes the database by pointer; noRulesetHasNoBasePoints
        // checks that null gives 0.
        QCOMPARE(ReglementDB::Grundpunktzahl(&db), basePoints);
    }

    void noRulesetHasNoBasePoints() { QCOMPARE(ReglementDB::Grundpunktzahl(nullptr), 0); }

    void figureSearch_data()
    {
        // Each row fills one ACFigureQuery; an empty number or text, discipline 0 and zero points
        // leave that criterion unused where the rows show it.
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("disci");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minPoints");
        QTest::addColumn<double>("maxPoints");
        QTest::addColumn<double>("exactPoints");
        QTest::addColumn<QStringList>("expected");

        // The empty number in the expected lists is the figure without a discipline, which these
        // queries return after the real figures.
        const QStringList discipline1 = {"1001a", "1001b", "1002a", "1003a", "1004a", "1006a", ""};
        QTest::newRow("number 1") << "1" << 0 << "" << 0.0 << 0.0 << 0.0 << discipline1;
        QTest::newRow("discipline 1") << "" << 1 << "" << 0.0 << 0.0 << 0.0 << discipline1;
        // With both a number and a discipline given, the number wins: 1002 under discipline 2
        // still finds 1002a.
        QTest::newRow("number before discipline")
            << "1002" << 2 << "" << 0.0 << 0.0 << 0.0 << QStringList{"1002a"};
        QTest::newRow("discipline 0: no valid figure")
            << "" << 0 << "" << 0.0 << 0.0 << 0.0 << QStringList{""};
        // Disciplines 0 and 9 match no valid figure and return only the entry without a
        // discipline.
        QTest::newRow("discipline 9 counts as 0")
            << "" << 9 << "" << 0.0 << 0.0 << 0.0 << QStringList{""};
        // Points compare as numbers, so the 10.00 of 1002a counts as at least 2.5.
        QTest::newRow("at least 2.5 points, 10.00 included")
            << "" << 1 << "" << 2.5 << 0.0 << 0.0 << QStringList{"1001b", "1002a", "1006a", ""};
        // Both bounds are inclusive: 1003a, at 1.5 points, lies in the range 1.5 to 3.0.
        QTest::newRow("inclusive range")
            << "" << 1 << "" << 1.5 << 3.0 << 0.0 << QStringList{"1001b", "1003a", "1004a", ""};
        // 1003a at exactly 1.5 points is matched, so the upper bound on its own also includes its
        // value.
        QTest::newRow("at most 1.5, decimal comma")
            << "" << 1 << "" << 0.0 << 1.5 << 0.0 << QStringList{"1001a", "1003a"};
        // A nonzero exact value overrides minPoints and maxPoints: 5 to 6 would exclude 1002a, yet
        // exact 10 finds it.
        QTest::newRow("exact overrides the range")
            << "" << 1 << "" << 5.0 << 6.0 << 10.0 << QStringList{"1002a"};
        // The exact value is rounded to hundredths before matching, so 2.499 becomes 2.50.
        QTest::newRow("exact rounded to hundredths")
            << "" << 2 << "" << 0.0 << 0.0 << 2.499 << QStringList{"2001a"};
        // The text matches anywhere in the figure text and ignores case: reitsitz finds texts such
        // as Reitsitz rw. HR. of 1002a.
        QTest::newRow("text is a substring, any case")
            << "" << 1 << "reitsitz" << 0.0 << 0.0 << 0.0
            << QStringList{"1001a", "1001b", "1002a", "1003a"};
        // % is taken as a literal character, so only 1004a matches instead of every figure.
        QTest::newRow("wildcards in the text are literal")
            << "" << 1 << "%" << 0.0 << 0.0 << 0.0 << QStringList{"1004a"};
        // As a wildcard, _ would let 1_0 match 1001a; taken literally, nothing matches, not even
        // the entry without a discipline.
        QTest::newRow("wildcards in the number are literal")
            << "1_0" << 0 << "" << 0.0 << 0.0 << 0.0 << QStringList();
        // All criteria must hold together: 1002a also has HR. in its text, but its 10 points lie
        // outside 1.0 to 2.0, which leaves 1003a.
        QTest::newRow("all criteria")
            << "100" << 1 << "HR." << 1.0 << 2.0 << 0.0 << QStringList{"1003a"};
    }

    void figureSearch()
    {
        QFETCH(QString, number);
        QFETCH(int, disci);
        QFETCH(QString, text);
        QFETCH(double, minPoints);
        QFETCH(double, maxPoints);
        QFETCH(double, exactPoints);
        QFETCH(QStringList, expected);
        ACFigureQuery q;
        q.number = number;
        q.disci = disci;
        q.text = text;
        q.minPoints = minPoints;
        q.maxPoints = maxPoints;
        q.exactPoints = exactPoints;
        // The list is pre-filled with one default figure that must not survive, since getUebungen
        // replaces the list.
        QList<ACFigure> figures = {ACFigure()};
        QVERIFY(fixture.getUebungen(figures, &q));
        QCOMPARE(figureNumbers(figures), expected);
    }

    void figuresCarryTextAndPoints()
    {
        QList<ACFigure> figures;
        QVERIFY(fixture.getUebungen(figures, nullptr));
        // Without a query, the entry with an empty number comes first with the text Ohne Disziplin
        // and counts as invalid, like 1006a.
        QCOMPARE(figureNumbers(figures).first(), QString(""));
        QCOMPARE(figures.size(), 9);
        QHash<QString, ACFigure> byNumber;
        for (const ACFigure& figure : qAsConst(figures))
            byNumber.insert(figure.number.toString(), figure);
        // Points are read as numbers, so 1.5 and 10.0 compare exactly here.
        QCOMPARE(byNumber.value("1003a").points, 1.5);
        QCOMPARE(byNumber.value("1002a").points, 10.0);
        QCOMPARE(byNumber.value("1002a").text, QString("Reitsitz rw. HR."));
        QVERIFY(byNumber.value("1002a").isValid());
        QVERIFY(!byNumber.value("1006a").isValid());
        QVERIFY(!figures.first().isValid());
        QCOMPARE(figures.first().text, QString("Ohne Disziplin"));
    }

    void passages()
    {
        QList<Passages> list;
        // The return value is false for discipline 1 although two entries are filled, and true for
        // disciplines 2 and 4; each entry holds six values padded with zeros.
        QVERIFY(!fixture.getRestrictedPassagesList(list, 1));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).figure.toString(), QString("1001a"));
        QCOMPARE(list.at(0).values, QList<int>({1002, 1003, 0, 0, 0, 0}));
        QCOMPARE(list.at(1).figure.toString(), QString("1002a"));
        QCOMPARE(list.at(1).values, QList<int>({1001, 0, 0, 0, 0, 0}));

        QVERIFY(fixture.getRestrictedPassagesList(list, 2));
        QCOMPARE(list.size(), 1);
        // The last of the six values is filled here, so every slot is read.
        QCOMPARE(list.at(0).values.last(), 2007);

        QVERIFY(fixture.getRestrictedPassagesList(list, 4));
        QVERIFY(list.isEmpty());
    }

    void turnsOnTheSpot()
    {
        // The 99 must be gone afterwards because each call replaces the list. The return value is
        // separate from the list: 3 with two groups for discipline 1, 0 with one for discipline 2,
        // 0 with none for discipline 4.
        QList<int> groups = {99};
        QCOMPARE(fixture.getTurnsOnSpotList(groups, 1), 3);
        QCOMPARE(groups, QList<int>({1003, 1101}));
        QCOMPARE(fixture.getTurnsOnSpotList(groups, 2), 0);
        QCOMPARE(groups, QList<int>({2211}));
        QCOMPARE(fixture.getTurnsOnSpotList(groups, 4), 0);
        QVERIFY(groups.isEmpty());
    }

    void separateFigures()
    {
        QList<ACFigureNumber> figures;
        // The count returned is not the list size: discipline 2 returns 0 with one entry, and for
        // discipline 1 an invalid number comes before 1234a.
        QCOMPARE(fixture.getSeparateList(figures, 1), 2);
        QCOMPARE(figures.size(), 2);
        QVERIFY(!figures.at(0).isValid());
        QCOMPARE(figures.at(1).toString(), QString("1234a"));
        QCOMPARE(fixture.getSeparateList(figures, 2), 0);
        QCOMPARE(figures.size(), 1);
    }

    void olderRuleRecords()
    {
        // The older pointer-list call returns three entries for discipline 1, including one
        // numbered 1xyz-un that getRestrictedPassagesList does not list.
        QPtrList<Uebergang_t*> passages;
        QVERIFY(fixture.getUebergange(passages, 1));
        QVERIFY(passages.autoDelete());
        QCOMPARE(passages.size(), 3);
        QCOMPARE(QByteArray(passages.at(1)->Nr), QByteArray("1xyz-un"));
        // folge holds following figure numbers as values do: 1003 in slot 1 of the first entry,
        // zero in slot 5 of the last.
        QCOMPARE(int(passages.at(0)->folge[1]), 1003);
        QCOMPARE(int(passages.at(2)->folge[5]), 0);

        QPtrList<Drehungen_t*> turns;
        // Return values match the newer calls, 3 and 2. Nr holds the number without its letter, as
        // 1101 and 1234 show, and getEinzeln replaces what getStanddrehungen put in the shared
        // list.
        QCOMPARE(fixture.getStanddrehungen(turns, 1), 3);
        QCOMPARE(turns.size(), 2);
        QCOMPARE(QByteArray(turns.at(1)->Nr), QByteArray("1101"));
        QCOMPARE(fixture.getEinzeln(turns, 1), 2);
        QCOMPARE(turns.size(), 2);
        QCOMPARE(QByteArray(turns.at(0)->Nr), QByteArray("1234"));

        QPtrList<Taktisch_t*> tactical;
        // getTaktisch takes a writable char buffer holding the figure number; for 1175c it gives
        // two records with integer punkte of 950 and 1020.
        char nr[8] = "1175c";
        QVERIFY(fixture.getTaktisch(tactical, nr));
        QCOMPARE(tactical.size(), 2);
        QCOMPARE(tactical.at(0)->anzahl, 1);
        QCOMPARE(tactical.at(0)->punkte, 950);
        QCOMPARE(tactical.at(1)->punkte, 1020);
        QCOMPARE(QByteArray(tactical.at(1)->Nr), QByteArray("1175c"));
    }

    void missingTablesFailAsDocumented()
    {
        ReglementDB db;
        // A file with only the Descriptor table opens, but each lookup then fails its own way:
        // kinds fall back to the six built-in ones, pre-filled lists come back empty, bool getters
        // return false and counting getters return -1.
        openRuleset(db, buildDatabase("reglement_descriptor_only.sql"));
        QCOMPARE(db.getDisciplineKinds().size(), 6);
        QList<ReglementDB::AgeClassValues> classes = {ReglementDB::AgeClassValues()};
        db.getAgeClasses(classes, 1, 0);
        QVERIFY(classes.isEmpty());
        QList<OrvoDBString> all = {OrvoDBString()};
        db.getAllDisciplines(all);
        QVERIFY(all.isEmpty());
        // The figure limit still comes without its table: 30 here, against 28 when no ruleset
        // opened at all.
        QCOMPARE(db.getMaxUbungen(1, 7, nullptr, nullptr), 30);

        QList<ACFigure> figures = {ACFigure()};
        QVERIFY(!db.getUebungen(figures, nullptr));
        QVERIFY(figures.isEmpty());
        QList<Passages> passages = {Passages()};
        QVERIFY(!db.getRestrictedPassagesList(passages, 1));
        QVERIFY(passages.isEmpty());
        QList<int> groups;
        QCOMPARE(db.getTurnsOnSpotList(groups, 1), -1);
        QList<ACFigureNumber> separate;
        QCOMPARE(db.getSeparateList(separate, 1), -1);

        QPtrList<Uebergang_t*> transitions;
        QVERIFY(!db.getUebergange(transitions, 1));
        QPtrList<Drehungen_t*> turns;
        QCOMPARE(db.getStanddrehungen(turns, 1), -1);
        QCOMPARE(db.getEinzeln(turns, 1), -1);
        QPtrList<Taktisch_t*> tactical;
        char nr[8] = "1175c";
        QVERIFY(!db.getTaktisch(tactical, nr));
        QPtrList<AltersKlassen_t*> ageClasses;
        db.getAltersKlassen(ageClasses, 1, 0);
        QVERIFY(ageClasses.isEmpty());
    }

    void shippedRuleset()
    {
        ReglementDB db;
        // Reads the shipped ruleset under PROGRAM_DIR; the expected version and counts follow that
        // file and must change with it.
        openRuleset(db, QStringLiteral(PROGRAM_DIR "/DE/Reglement.ldb"));
        QCOMPARE(db.getVersion(), QString("01.01.2026"));
        QVERIFY(db.is2008());
        QCOMPARE(db.extendedVersion(), QString("01.01.2026 - 31.12.2026"));

        QList<ACFigure> figures;
        QVERIFY(db.getUebungen(figures, nullptr));
        // All 2060 figures must be valid with positive points, unlike the fixture, which has
        // invalid entries.
        QCOMPARE(figures.size(), 2060);
        for (const ACFigure& figure : qAsConst(figures)) {
            QVERIFY2(figure.isValid(), qPrintable(figure.text));
            QVERIFY(figure.points > 0.0);
        }

        // Figure counts follow the order of getDisciplineKinds; two kinds have no figures, and for
        // them worthTen is 0 as well.
        const QList<int> figuresPerKind = {401, 551, 499, 0, 609, 0};
        const QList<OrvoDBString> kinds = db.getDisciplineKinds();
        QCOMPARE(kinds.size(), 6);
        for (int i = 0; i < kinds.size(); ++i) {
            const OrvoDBString& kind = kinds.at(i);
            QVERIFY(!kind.text.isEmpty());
            ACFigureQuery byKind;
            byKind.disci = kind.id;
            QVERIFY(db.getUebungen(figures, &byKind));
            QCOMPARE(figures.size(), figuresPerKind.at(i));
            // Points compare as numbers: 10.00 is not below 9.90.
            const int worthTen = std::count_if(figures.cbegin(), figures.cend(),
                                               [](const ACFigure& f) { return f.points >= 10.0; });
            QCOMPARE(worthTen > 0, figures.size() > 0);
            byKind.minPoints = 10.0;
            QVERIFY(db.getUebungen(figures, &byKind));
            QCOMPARE(figures.size(), worthTen);
            // Both youth settings must give at least one age class for each kind, with codes 1 to
            // 7, ordered ages and both labels set.
            for (bool youth : {false, true}) {
                db.allowYouthTeams = youth;
                QList<ReglementDB::AgeClassValues> classes;
                db.getAgeClasses(classes, kind.id, 0);
                QVERIFY2(!classes.isEmpty(), qPrintable(kind.text));
                for (const ReglementDB::AgeClassValues& ageClass : qAsConst(classes)) {
                    QVERIFY(ageClass.ak >= 1 && ageClass.ak <= 7);
                    QVERIFY(ageClass.minAge <= ageClass.maxAge);
                    QVERIFY(!ageClass.maleLabel.isEmpty() && !ageClass.femaleLabel.isEmpty());
                }
            }
        }
        // Id 5 has the same name here as in the built-in list.
        QCOMPARE(db.getDisciplineKind(5), QString("4er Einrad"));
    }

    void shippedYouthTeamClassesAndQuotas_data()
    {
        // places is the quota count per youth class: one for kinds 4 and 5, two for kinds 6 and 7.
        QTest::addColumn<int>("disci");
        QTest::addColumn<int>("places");
        QTest::newRow("4er Kunst") << 4 << 1;
        QTest::newRow("4er Einrad") << 5 << 1;
        QTest::newRow("6er Kunst") << 6 << 2;
        QTest::newRow("6er Einrad") << 7 << 2;
    }

    void shippedYouthTeamClassesAndQuotas()
    {
        QFETCH(int, disci);
        QFETCH(int, places);
        ReglementDB db;
        openRuleset(db, QStringLiteral(PROGRAM_DIR "/DE/Reglement.ldb"));
        QList<ReglementDB::AgeClassValues> classes;
        db.allowYouthTeams = false;
        db.getAgeClasses(classes, disci, 0);
        // Youth classes 2 and 3 are added only with allowYouthTeams on, ahead of 5, 6 and 7 in
        // ascending order.
        QCOMPARE(ageClassCodes(classes), QList<int>({5, 6, 7}));
        db.allowYouthTeams = true;
        db.getAgeClasses(classes, disci, 0);
        QCOMPARE(ageClassCodes(classes), QList<int>({2, 3, 5, 6, 7}));
        // U11 may take athletes of U13, U13 athletes of U15.
        QCOMPARE(classes.at(0).maxAge, 10);
        QCOMPARE(classes.at(0).quotas.size(), 1);
        QCOMPARE(classes.at(0).quotas.first().count, places);
        // Class 2 covers ages up to 10 with a quota starting at 11; class 3 covers up to 12 with a
        // quota reaching 14.
        QCOMPARE(classes.at(0).quotas.first().minAge, 11);
        QCOMPARE(classes.at(1).maxAge, 12);
        QCOMPARE(classes.at(1).quotas.first().count, places);
        QCOMPARE(classes.at(1).quotas.first().maxAge, 14);
    }

    void shippedPairRules()
    {
        ReglementDB db;
        openRuleset(db, QStringLiteral(PROGRAM_DIR "/DE/Reglement.ldb"));
        QList<int> groups;
        // For pairs both counting calls return 3 with nonempty lists, every separate figure
        // belongs to discipline 2, and the empty passages list is still reported as success.
        QCOMPARE(db.getTurnsOnSpotList(groups, 2), 3);
        QVERIFY(!groups.isEmpty());
        QList<ACFigureNumber> separate;
        QCOMPARE(db.getSeparateList(separate, 2), 3);
        QVERIFY(!separate.isEmpty());
        for (const ACFigureNumber& figure : qAsConst(separate))
            QCOMPARE(figure.disci(), 2);
        QList<Passages> passages;
        QVERIFY(db.getRestrictedPassagesList(passages, 2));
        QVERIFY(passages.isEmpty());
        int maxOne = 0;
        int minOne = 0;
        // Pairs class 7 allows 25 figures with out values 15 and 8, the same values the fixture
        // gives for pairs under the newer version.
        QCOMPARE(db.getMaxUbungen(2, 7, &maxOne, &minOne), 25);
        QCOMPARE(maxOne, 15);
        QCOMPARE(minOne, 8);
    }
};

// QTEST_MAIN supplies main and runs the private slots in declaration order; the moc include
// provides the meta-object code for this Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TestReglementDB)
#include "tst_ReglementDB.moc"
