/*
 * Tests ACTeam against a registration database in a temporary directory and a ruleset loaded from
 * team_rules.sql. The areas covered are the age classes a line-up can start in, the stored age
 * class and its name, the error texts of the athlete and age checks, line-ups from several clubs,
 * loading from a team row or a score sheet, and default team names. initTestCase opens both
 * databases and creates two clubs and six athletes whose ids the _data functions put into their
 * rows. Qt runs initTestCase before any _data function, so those ids are already set when the rows
 * are built. riderAged adds further athletes for the age rows. cleanup restores the
 * first-name-first format after every function, because defaultName changes it.
 */
#include "registration/ACTeam.h"
#include "support/RulesetFile.h"
#include "support/TeamTestData.h"
#include "support/TestEnvironment.h"

#include "registration/ACCompetitorData.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Every age-class case is checked on New Year's Day of 2017 with riders born
// on the last day of their year: the age is a difference of years.
const QDate checkDay(2017, 1, 1);

// Keeps only the age class codes, in the order possibleAgeClasses returned them, so the QCOMPARE
// against the expected lists also checks that order.
QList<int> codes(const QList<ReglementDB::AgeClassValues>& classes)
{
    QList<int> result;
    for (const ReglementDB::AgeClassValues& ageClass : classes)
        result << ageClass.ak;
    return result;
}

// The error texts end each message with a newline, as the cached-date test shows. SkipEmptyParts
// drops the empty piece after the last one, so the expected lists hold only real messages.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Expected error texts; %1 takes the athlete's name as the team prints it, and wrongAge's %2 takes
// the age it computed.
const QString substituteLine = QStringLiteral("Ersatz: %1   --- Keine gemeinsame Altersklasse");
const QString notAllCombinations =
    QStringLiteral("nicht alle Kombinationen/Altersklassen mit Ersatzsportler möglich");
const QString noCommonClass = QStringLiteral("Keine gemeinsame Altersklasse");
const QString wrongAge = QStringLiteral("%1   --- kein/falscher Jahrgang (Alter=%2)");
} // namespace

// Every function shares one registration database and one ruleset. Athletes added by a row stay in
// the database for all later rows and functions, so each row works only through the ids it creates
// itself.
class tst_ACTeam : public QObject
{
    Q_OBJECT

private:
    // A rider of the club Nord of that age on the check day; below 0 without
    // birthday.
    int riderAged(const QString& name, int age)
    {
        // A birthday on the last day of the year makes the age on checkDay exactly the difference
        // of years. For example, age 12 gives 2005-12-31, and 2017 - 2005 = 12. An invalid QDate
        // stands for a rider without a birthday.
        const QDate birthday = age < 0 ? QDate() : QDate(checkDay.year() - age, 12, 31);
        // Every call inserts a new athlete row, even for a name used before. Repeated rows
        // therefore get distinct ids that share a name.
        return TeamTestData(db).athlete(name, nord, birthday, 2);
    }
    QList<int> ridersAged(const QStringList& names, const QList<int>& ages)
    {
        // The ages decide how many riders are made, and names supplies one name per age. Three
        // ages use the first three names, so names must be at least as long as ages.
        QList<int> ids;
        for (int i = 0; i < ages.size(); ++i)
            ids << riderAged(names.at(i), ages.at(i));
        return ids;
    }

    // Declared before db, so the directory exists when db opens its file in it and is removed only
    // after db is destroyed.
    QTemporaryDir dir;
    MeldeListeDB db;
    RulesetFile rulesetFile{QStringLiteral("team_rules.sql")};
    ReglementDB reglement;
    TestEnvironment environment;
    // Ids filled by initTestCase; they stay 0 until it has run.
    int nord = 0;
    int sued = 0;
    int anna = 0;
    int berta = 0;
    int lea = 0;
    int karl = 0;
    int zoe = 0;
    int max = 0;

private slots:
    void initTestCase();
    void cleanup();
    void ageClasses_data();
    void ageClasses();
    void storedAgeClass_data();
    void storedAgeClass();
    void ageClassNames();
    void ageClassesCachedPerDate();
    void withoutRuleset();
    void checkAthletes_data();
    void checkAthletes();
    void isValid();
    void combinedTeam_data();
    void combinedTeam();
    void setDataFromTeamRow();
    void setDataFromSheet();
    void defaultName_data();
    void defaultName();
};

void tst_ACTeam::initTestCase()
{
    QVERIFY(dir.isValid());
    // Both databases stay open for every function; initTestCase is the only place that opens them.
    QVERIFY(db.open(dir.filePath("meldeliste.ldb")));
    environment.bindSettings(&db);
    QVERIFY(!rulesetFile.path().isEmpty());
    QVERIFY(reglement.open(rulesetFile.path(), true));

    // Each athlete's birthday fixes its age on checkDay. For example, Anna, born in 2004, is 13
    // and Max, born in 2000, is 17, which isValid relies on.
    TeamTestData data(db);
    nord = data.club("RV 1890 Nord", "WRV");
    sued = data.club("RSV 05 Süd", "BRV");
    anna = data.athlete("Anna Muster", nord, QDate(2004, 3, 1), 2);
    berta = data.athlete("Berta Muster", nord, QDate(2004, 7, 1), 2);
    lea = data.athlete("Lea Kurz", sued, QDate(2003, 1, 1), 2);
    karl = data.athlete("Karl Ost", nord, QDate(2003, 5, 5), 1);
    zoe = data.athlete("Zoe Adler", nord, QDate(2000, 1, 1), 2);
    max = data.athlete("Max Bauer", sued, QDate(2000, 1, 1), 1);
    // Max is inserted last, so a positive id shows every insert before it also got through.
    QVERIFY(max > 0);
}

void tst_ACTeam::cleanup()
{
    // defaultName sets the name format per row. Resetting it here keeps later functions and rows
    // on first name first.
    OrvoProps::setNameFormat(OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
}

// discipline is the team's discipline code. The age lists give each rider's age on checkDay, and
// -1 means no birthday. regularClasses and allClasses are the class codes expected for the
// regulars and for regulars plus substitutes. errors lists the age error lines in order.
void tst_ACTeam::ageClasses_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regularAges");
    QTest::addColumn<QList<int>>("substituteAges");
    QTest::addColumn<QList<int>>("regularClasses");
    QTest::addColumn<QList<int>>("allClasses");
    QTest::addColumn<QStringList>("errors");

    const QList<int> none;
    QTest::newRow("12 and 16 without quota")
        << 6 << QList<int>{12, 16} << none << none << none << QStringList{noCommonClass};
    QTest::newRow("quota place lets 16 in")
        << 4 << QList<int>{12, 16} << none << QList<int>{5} << QList<int>{5} << QStringList();
    // Two 16-year-olds in discipline 4 need two quota places where the previous row shows one is
    // enough for a single 16-year-old, so no class is left.
    QTest::newRow("quota place used up")
        << 4 << QList<int>{12, 16, 16} << none << none << none << QStringList{noCommonClass};
    QTest::newRow("two classes by quota")
        << 4 << QList<int>{14, 16} << none << QList<int>{5, 6} << QList<int>{5, 6} << QStringList();
    QTest::newRow("one quota place for 15 and 16")
        << 4 << QList<int>{15, 16} << none << QList<int>{6} << QList<int>{6} << QStringList();
    QTest::newRow("elite") << 4 << QList<int>{20, 30} << none << QList<int>{7} << QList<int>{7}
                           << QStringList();
    QTest::newRow("age 7 on New Year's Day")
        << 1 << QList<int>{7} << none << QList<int>{1} << QList<int>{1} << QStringList();
    // An age outside the expected range is reported as a wrong age, yet the rider still gets a
    // class.
    QTest::newRow("age 2 still counts")
        << 1 << QList<int>{2} << none << QList<int>{1} << QList<int>{1}
        << QStringList{wrongAge.arg("Ada Eins").arg(2)};
    QTest::newRow("age 71 still counts")
        << 1 << QList<int>{71} << none << QList<int>{7} << QList<int>{7}
        << QStringList{wrongAge.arg("Ada Eins").arg(71)};
    // A missing birthday is counted as year 0, so the reported age is 2017 - 0 = 2017 and no class
    // fits.
    QTest::newRow("no birthday counts as year 0")
        << 1 << QList<int>{-1} << none << none << none
        << QStringList{wrongAge.arg("Ada Eins").arg(2017), noCommonClass};
    QTest::newRow("substitute fits") << 4 << QList<int>{12, 13} << QList<int>{11} << QList<int>{5}
                                     << QList<int>{5} << QStringList();
    // A substitute of 30 fits none of the regulars' classes. The regulars keep class 5 while the
    // line-up with substitutes has none, and both the substitute line and the summary line are
    // reported.
    QTest::newRow("substitute fits no class")
        << 4 << QList<int>{12, 13} << QList<int>{30} << QList<int>{5} << none
        << QStringList{substituteLine.arg("Ella Fuenf"), notAllCombinations};
    QTest::newRow("substitute takes the quota place")
        << 4 << QList<int>{12, 13} << QList<int>{15} << QList<int>{5} << QList<int>{5}
        << QStringList();
    // The 16-year-old regular already holds the quota place, so the 15-year-old substitute cannot
    // take it. The class list stays 5, but the summary line is reported.
    QTest::newRow("quota place already taken by a regular")
        << 4 << QList<int>{12, 16} << QList<int>{15} << QList<int>{5} << QList<int>{5}
        << QStringList{notAllCombinations};
    QTest::newRow("substitute fits one of two classes")
        << 4 << QList<int>{14, 16} << QList<int>{12} << QList<int>{5, 6} << QList<int>{5, 6}
        << QStringList{notAllCombinations};
    // Only the second substitute, aged 12, misses the elite class. The substitute line therefore
    // names the second substitute name, Fee Sechs.
    QTest::newRow("second substitute fits no class")
        << 6 << QList<int>{20, 25} << QList<int>{19, 12} << QList<int>{7} << none
        << QStringList{substituteLine.arg("Fee Sechs"), notAllCombinations};
}

void tst_ACTeam::ageClasses()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regularAges);
    QFETCH(QList<int>, substituteAges);
    QFETCH(QList<int>, regularClasses);
    QFETCH(QList<int>, allClasses);
    QFETCH(QStringList, errors);

    const QList<int> regulars =
        ridersAged({"Ada Eins", "Bea Zwei", "Cora Drei", "Dora Vier"}, regularAges);
    const QList<int> substitutes = ridersAged({"Ella Fuenf", "Fee Sechs"}, substituteAges);
    // Riders with no substitutes get an empty substitutes list from ridersAged, because the list
    // of ages is empty.
    ACTeam team(db, &reglement,
                TeamTestData::team(discipline, regulars, substitutes, "Altersklassen"));

    // The same list is reused for all three calls. The comparisons hold only because each call
    // replaces the list's content instead of appending to it.
    QList<ReglementDB::AgeClassValues> classes;
    team.possibleAgeClasses(classes, checkDay, TeamBase::REGULAR_ATHLETES);
    QCOMPARE(codes(classes), regularClasses);
    // Asking for the substitute line-up alone is expected to give the same classes as the
    // regulars.
    team.possibleAgeClasses(classes, checkDay, TeamBase::SUBSTITUTE_ATHLETES);
    QCOMPARE(codes(classes), regularClasses);
    team.possibleAgeClasses(classes, checkDay, TeamBase::ALL_ATHLETES);
    QCOMPARE(codes(classes), allClasses);
    // The age errors are read after all three calls, so they are the ones collected across the
    // three queries.
    QCOMPARE(lines(team.getAgeErrors()), errors);

    // A substitute that fits no class leaves the line-up with substitutes
    // without age class, while the regular athletes keep theirs.
    QCOMPARE(team.ageClass(checkDay, TeamBase::REGULAR_ATHLETES),
             regularClasses.isEmpty() ? 0 : regularClasses.first());
    QCOMPARE(team.ageClass(checkDay, TeamBase::ALL_ATHLETES),
             allClasses.isEmpty() ? 0 : allClasses.first());
}

// stored is the class code saved in the team record, and gender the team's gender code. ageClass
// and name are the expected class and its ruleset name.
void tst_ACTeam::storedAgeClass_data()
{
    QTest::addColumn<QList<int>>("ages");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<QString>("name");
    QTest::newRow("stored class possible") << QList<int>{14, 16} << 6 << 1 << 6 << "Junioren 4er";
    // A stored class the riders cannot start in is replaced by the first possible one, here 5.
    QTest::newRow("stored class not possible")
        << QList<int>{14, 16} << 7 << 1 << 5 << "Schüler 4er";
    QTest::newRow("women") << QList<int>{14, 16} << 6 << 2 << 6 << "Juniorinnen 4er";
    // Per the row, gender 3 with no stored class takes the men's first possible class and its
    // men's name.
    QTest::newRow("mixed stored as men") << QList<int>{14, 16} << 0 << 3 << 5 << "Schüler 4er";
    // Two 16-year-olds leave no possible class, so even the stored 5 gives way to 0 and an empty
    // name.
    QTest::newRow("no possible class") << QList<int>{12, 16, 16} << 5 << 1 << 0 << "";
}

void tst_ACTeam::storedAgeClass()
{
    QFETCH(QList<int>, ages);
    QFETCH(int, stored);
    QFETCH(int, gender);
    ACTeamData record =
        TeamTestData::team(4, ridersAged({"Ada Eins", "Bea Zwei", "Cora Drei"}, ages), {}, "AK");
    // These fields are set on the record before the team is built, so the team sees them from its
    // construction.
    record.ageClass = stored;
    record.gender = gender;
    ACTeam team(db, &reglement, record);
    QTEST(int(team.ageClass(checkDay, TeamBase::REGULAR_ATHLETES)), "ageClass");
    QTEST(team.ageClassName(checkDay, TeamBase::REGULAR_ATHLETES), "name");
}

void tst_ACTeam::ageClassNames()
{
    ACTeamData record =
        TeamTestData::team(4, ridersAged({"Ada Eins", "Bea Zwei"}, {14, 16}), {}, "Namen");
    record.gender = 2;
    ACTeam women(db, &reglement, record);
    // A stale entry goes in first, so the size check of 2 shows the call replaces the list instead
    // of appending to it.
    QList<OrvoDBString> names{OrvoDBString("stale", 9)};
    women.possibleAgeClassNames(names, checkDay, TeamBase::REGULAR_ATHLETES);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(0).text, QString("Schülerinnen 4er"));
    // Each name carries its class code as id, in the same order as the possible classes.
    QCOMPARE(names.at(0).id, 5);
    QCOMPARE(names.at(1).text, QString("Juniorinnen 4er"));
    QCOMPARE(names.at(1).id, 6);

    // The same riders with gender 1 give the men's name of class 6.
    record.gender = 1;
    ACTeam men(db, &reglement, record);
    men.possibleAgeClassNames(names, checkDay, TeamBase::REGULAR_ATHLETES);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1).text, QString("Junioren 4er"));
}

void tst_ACTeam::ageClassesCachedPerDate()
{
    // A copy of the ruleset of its own, so deleting its class table leaves the shared reglement
    // intact for later functions.
    RulesetFile file(QStringLiteral("team_rules.sql"));
    ReglementDB rules;
    QVERIFY(rules.open(file.path(), true));
    const ACTeamData record =
        TeamTestData::team(4, ridersAged({"Ada Eins", "Bea Zwei"}, {12, 13}), {}, "Cache");
    ACTeam team(db, &rules, record);
    QList<ReglementDB::AgeClassValues> classes;
    team.possibleAgeClasses(classes, checkDay, TeamBase::REGULAR_ATHLETES);
    QCOMPARE(codes(classes), QList<int>{5});

    // Removes every age class from this ruleset copy. Results that still show class 5 can then
    // only come from the team's cache.
    QVERIFY(file.run("DELETE FROM Altersklassen;"));
    // Same date as before: the cached result is expected, not the now empty table.
    team.possibleAgeClasses(classes, checkDay, TeamBase::REGULAR_ATHLETES);
    QCOMPARE(codes(classes), QList<int>{5});
    // An invalid date means today.
    TestEnvironment today(checkDay);
    // TestEnvironment has set today to checkDay, so the invalid date hits the same cache entry.
    team.possibleAgeClasses(classes, QDate(), TeamBase::REGULAR_ATHLETES);
    QCOMPARE(codes(classes), QList<int>{5});

    // A new date is computed from the emptied table and records the no-common-class error.
    team.possibleAgeClasses(classes, checkDay.addDays(1), TeamBase::REGULAR_ATHLETES);
    QVERIFY(classes.isEmpty());
    QCOMPARE(team.getAgeErrors(), noCommonClass + "\n");

    // Back on checkDay the result is empty too: the cache held only the last date, and the new
    // date's result replaced it.
    team.possibleAgeClasses(classes, checkDay, TeamBase::REGULAR_ATHLETES);
    QVERIFY(classes.isEmpty());
    // Loading the record again is expected to clear the age errors collected before.
    team.setData(record);
    QVERIFY(team.getAgeErrors().isEmpty());
}

void tst_ACTeam::withoutRuleset()
{
    // No ruleset: age checks still report the wrong age, then the missing ruleset. The class is 0
    // and the team invalid.
    ACTeam team(db, nullptr,
                TeamTestData::team(2, ridersAged({"Ada Eins", "Bea Zwei"}, {12, 2}), {}, "Ohne"));
    QList<ReglementDB::AgeClassValues> classes;
    team.possibleAgeClasses(classes, checkDay, TeamBase::ALL_ATHLETES);
    QVERIFY(classes.isEmpty());
    QCOMPARE(lines(team.getAgeErrors()),
             QStringList({wrongAge.arg("Bea Zwei").arg(2), "no Reglement-Database"}));
    QCOMPARE(team.ageClass(checkDay, TeamBase::REGULAR_ATHLETES), 0);
    QVERIFY(!team.isValid(checkDay, TeamBase::REGULAR_ATHLETES));
    QString name("stale");
    // disciplin is expected to empty a filled string when there is no ruleset, not leave the old
    // text.
    team.disciplin(name);
    QVERIFY(name.isEmpty());

    // With a ruleset, discipline 4 resolves to its name even for a team without riders.
    ACTeam ruled(db, &reglement, TeamTestData::team(4, {}));
    ruled.disciplin(name);
    QCOMPARE(name, QString("4er Kunstradfahren"));
}

// type is cast to TeamBase::AhtleteType; going by the row names, 0 checks the regulars only and 2
// all athletes. errors lists the athlete error lines in order.
void tst_ACTeam::checkAthletes_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<QList<int>>("substitutes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("errors");

    const QString regularsWrong = QStringLiteral("Stammsportler sind fehlerhaft");
    const QString substitutesWrong = QStringLiteral("Ersatzsportler sind fehlerhaft");
    const QString twice = QStringLiteral("%1   --- mehrfach enthalten");
    QTest::newRow("complete") << 4 << QList<int>{anna, berta, karl, lea} << QList<int>{zoe}
                              << "Vier" << 2 << QStringList();
    QTest::newRow("athlete twice") << 2 << QList<int>{anna, anna} << QList<int>() << "Paar" << 0
                                   << QStringList{regularsWrong, twice.arg("Anna Muster")};
    // A duplicate is reported once per extra occurrence: Anna three times gives two lines after
    // the summary.
    QTest::newRow("athlete three times")
        << 4 << QList<int>{anna, berta, anna, anna} << QList<int>() << "Vier" << 0
        << QStringList{regularsWrong, twice.arg("Anna Muster"), twice.arg("Anna Muster")};
    QTest::newRow("substitute also regular, all athletes")
        << 4 << QList<int>{anna, berta, karl, lea} << QList<int>{lea} << "Vier" << 2
        << QStringList{substitutesWrong, twice.arg("Lea Kurz")};
    // Lea as both regular and substitute passes when only the regulars are checked.
    QTest::newRow("substitute also regular, regulars only")
        << 4 << QList<int>{anna, berta, karl, lea} << QList<int>{lea} << "Vier" << 0
        << QStringList();
    QTest::newRow("no name and no discipline")
        << 0 << QList<int>{anna} << QList<int>() << "" << 2
        << QStringList{"Das Team MUSS einen Namen haben", "Keine/ungültige Disziplin"};
    // The missing athlete is named by its position in the line-up, counted from 1, so 999 in the
    // second slot gives number 2.
    QTest::newRow("athlete not in the database")
        << 2 << QList<int>{anna, 999} << QList<int>() << "Paar" << 0
        << QStringList{"Sportler Nummer 2 nicht in der Datenbank!"};
}

void tst_ACTeam::checkAthletes()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regulars);
    QFETCH(QList<int>, substitutes);
    QFETCH(QString, name);
    QFETCH(int, type);
    ACTeam team(db, &reglement, TeamTestData::team(discipline, regulars, substitutes, name));
    // The enum name is spelled AhtleteType in TeamBase and is used as it stands.
    team.checkAthletes(TeamBase::AhtleteType(type));
    QTEST(lines(team.getAthleteErrors()), "errors");
}

void tst_ACTeam::isValid()
{
    ACTeam valid(db, &reglement, TeamTestData::team(2, {anna, berta}, {}, "Paar"));
    QVERIFY(valid.isValid(checkDay, TeamBase::REGULAR_ATHLETES));
    // A valid team leaves getErrors empty, so the error texts are reset or never filled on
    // success.
    QVERIFY(valid.getErrors().isEmpty());

    ACTeam missing(db, &reglement, TeamTestData::team(2, {anna, 999}, {}, "Paar"));
    QVERIFY(!missing.isValid(checkDay, TeamBase::REGULAR_ATHLETES));

    // Anna is 13 and Max 17 on the check day: no common class of pairs.
    ACTeam noClass(db, &reglement, TeamTestData::team(2, {anna, max}, {}, ""));
    QVERIFY(!noClass.isValid(checkDay, TeamBase::REGULAR_ATHLETES));
    // getErrors is expected to hold the name error first, then the age error.
    QCOMPARE(lines(noClass.getErrors()),
             QStringList({"Das Team MUSS einen Namen haben", noCommonClass}));
}

void tst_ACTeam::combinedTeam_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("combined teams allowed") << true;
    QTest::newRow("combined teams not allowed") << false;
}

// Whether combined teams may start is the score sheet's check; the line-up
// only tells that its athletes come from several clubs.
void tst_ACTeam::combinedTeam()
{
    QFETCH(bool, allowed);
    // The setting is stored for discipline 2 both ways. The line-up stays valid either way, as the
    // comment above the function says.
    QVERIFY(OrvoProps::setStartgeneimschaftAllowed(2, allowed));
    ACTeam team(db, &reglement, TeamTestData::team(2, {anna, lea}, {}, "SG Paar"));
    QVERIFY(team.isSG());
    // Club ids follow the riders' order: Anna is of Nord and Lea of Süd.
    QCOMPARE(team.getClubIDs(TeamBase::REGULAR_ATHLETES), QList<int>({nord, sued}));
    QVERIFY(team.isValid(checkDay, TeamBase::REGULAR_ATHLETES));
}

void tst_ACTeam::setDataFromTeamRow()
{
    ACTeamData row = TeamTestData::team(4, {anna, berta, karl, lea}, {zoe}, "Vierer Nord");
    row.ageClass = 5;
    // insertTeam is expected to write the new row's id into row, which the following lines use.
    QVERIFY(db.insertTeam(row) > 0);
    // Built from the stored row's id, so data and name come from the database.
    ACTeam team(db, &reglement, row.id);
    QCOMPARE(team.teamData().regulars, row.regulars);
    QCOMPARE(team.teamData().name(), QString("Vierer Nord"));
    QVERIFY(team.setData(row.id));
    // An id with no row is expected to fail and leave the team empty, not keep the data loaded
    // before.
    QVERIFY(!team.setData(row.id + 100));
    QVERIFY(team.teamData().regulars.isEmpty());
    QVERIFY(team.getAthleteNames(TeamBase::ALL_ATHLETES).isEmpty());
}

void tst_ACTeam::setDataFromSheet()
{
    ACTeamData row = TeamTestData::team(4, {anna, berta, karl, lea}, {zoe}, "Vierer Nord");
    QVERIFY(db.insertTeam(row) > 0);

    // Zoe rides for Lea, and Max, who is not in the team, stays on the sheet.
    ACCompetitorData sheet;
    // The sheet's line-up wins, and Lea, a stored regular not on the sheet, is appended after the
    // sheet's own substitute Max.
    sheet.team = TeamTestData::team(4, {anna, berta, karl, zoe}, {max}, "");
    sheet.team.id = row.id;
    // The sheet's score-sheet name differs from the stored team's. Because the sheet has the id of
    // a stored team, the stored name is expected to win.
    sheet.wbName = "Blatt";
    ACTeam team(db, &reglement, sheet);
    QCOMPARE(team.teamData().regulars, QList<int>({anna, berta, karl, zoe}));
    QCOMPARE(team.teamData().substitutes, QList<int>({max, lea}));
    QCOMPARE(team.teamData().name(), QString("Vierer Nord"));
    QCOMPARE(team.getAthleteNames(TeamBase::SUBSTITUTE_ATHLETES),
             QStringList({"Max Bauer", "Lea Kurz"}));

    ACCompetitorData single;
    // A sheet without a stored team takes its score-sheet name as the team name and keeps no
    // substitutes from the sheet loaded before.
    single.team = TeamTestData::team(1, {anna});
    single.wbName = "Anna allein";
    team.setData(single);
    QCOMPARE(team.teamData().name(), QString("Anna allein"));
    QVERIFY(team.teamData().substitutes.isEmpty());
}

// storedName is the team's current name, from which a number may be kept. pairFirstNames and
// familyNameFirst choose the naming styles. defaultName and hasNumber are the expected name and
// whether a number was kept.
void tst_ACTeam::defaultName_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("pairFirstNames");
    QTest::addColumn<bool>("familyNameFirst");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<bool>("hasNumber");

    // A single rider is named after the first regular only, so Berta is ignored.
    QTest::newRow("single rider") << 1 << QList<int>{anna, berta} << "" << false << false
                                  << "Anna Muster" << false;
    QTest::newRow("single rider, family name first")
        << 1 << QList<int>{anna} << "" << false << true << "Muster, Anna" << false;
    QTest::newRow("single rider missing")
        << 1 << QList<int>{} << "" << false << false << "" << false;
    QTest::newRow("sisters") << 2 << QList<int>{anna, berta} << "" << false << false
                             << "Muster / Muster" << false;
    QTest::newRow("sisters by first names")
        << 2 << QList<int>{anna, berta} << "" << true << false << "Anna + Berta Muster" << false;
    QTest::newRow("sisters by first names, family name first")
        << 2 << QList<int>{anna, berta} << "" << true << true << "Muster, Anna + Berta" << false;
    // Pairs of different families are ordered by family name: Zoe Adler before Max Bauer,
    // whichever order the riders have.
    QTest::newRow("pair") << 2 << QList<int>{zoe, max} << "" << true << false << "Adler / Bauer"
                          << false;
    QTest::newRow("pair the other way")
        << 2 << QList<int>{max, zoe} << "" << false << false << "Adler / Bauer" << false;
    // A pair line-up with three riders gets no name.
    QTest::newRow("pair of three")
        << 2 << QList<int>{max, zoe, anna} << "" << false << false << "" << false;
    QTest::newRow("combined team with number")
        << 4 << QList<int>{anna, lea, berta, karl} << "SG: RV Nord / RSV Süd 2" << false << false
        << "SG: RV  Nord / RSV  Süd 2" << true;
    // A three-digit number is not kept, but a Roman number and a lone digit inside the name are.
    QTest::newRow("number of three digits") << 4 << QList<int>{anna, berta, karl} << "Nord 123"
                                            << false << false << "RV  Nord" << false;
    QTest::newRow("roman number") << 6 << QList<int>{anna, berta} << "Nord II" << false << false
                                  << "RV  Nord II" << true;
    QTest::newRow("number inside the name")
        << 6 << QList<int>{anna} << "Vierer 1 Jugend" << false << false << "RV  Nord 1" << true;
    QTest::newRow("word beginning with V")
        << 4 << QList<int>{anna} << "RV Verein Nord" << false << false << "RV  Nord" << false;
    // Roman letters count only as a word of their own, so vi is kept while the V of Verein and a
    // digit joined to letters are not.
    QTest::newRow("letters of a word only")
        << 4 << QList<int>{anna} << "Team vi-ix" << false << false << "RV  Nord vi" << true;
    QTest::newRow("digits inside a word")
        << 4 << QList<int>{anna} << "Team 2b" << false << false << "RV  Nord" << false;
    // Discipline 0 is named like a team, after the club of its first rider.
    QTest::newRow("no discipline")
        << 0 << QList<int>{lea} << "Süd x" << false << false << "RSV  Süd x" << true;
}

void tst_ACTeam::defaultName()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regulars);
    QFETCH(QString, storedName);
    QFETCH(bool, pairFirstNames);
    QFETCH(bool, familyNameFirst);
    QVERIFY(OrvoProps::setNameFormat(familyNameFirst ? OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST
                                                     : OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST));
    ACTeam team(db, &reglement, TeamTestData::team(discipline, regulars, {}, storedName));
    // Preset to true, so rows expecting false show the call clears it.
    bool hasNumber = true;
    QTEST(team.defaultName(pairFirstNames, &hasNumber), "defaultName");
    // hasNumber is checked only for disciplines named after clubs; single and pair rows leave it
    // unchecked.
    if (discipline > 2 || discipline == 0)
        QTEST(hasNumber, "hasNumber");
    // A null flag pointer must be accepted and give the same name.
    QTEST(team.defaultName(pairFirstNames, nullptr), "defaultName");
}

QTEST_MAIN(tst_ACTeam)
#include "tst_ACTeam.moc"
