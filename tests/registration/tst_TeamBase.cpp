/*
 * Tests how TeamBase turns a team's athlete ids into records and derived data from an address
 * database: athlete lists, missing-athlete reports, names, ages, clubs, nations, federations,
 * combined team names, logos, gender and the record cache. initTestCase fills one database in a
 * temporary directory once, and the test slots share it and read its ids from the members. Each
 * slot builds an ACTeamData through TeamTestData::team and wraps it in a TeamBase. Because the
 * test cache slot changes the team after construction, TeamBase is expected to read the team's ids
 * as they are when asked.
 */
#include "registration/TeamBase.h"
#include "support/TeamTestData.h"

#include "records/Federations.h"
#include "records/Nations.h"
#include "storage/OrvoHelpers.h"
#include "support/OversizedPicture.h"
#include "support/TestEnvironment.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Keeps the list's order, so a comparison also checks the order in which TeamBase returns the
// records.
QList<int> athleteIds(const OrvoDBList<Athlete>& athletes)
{
    QList<int> ids;
    for (const Athlete& athlete : athletes)
        ids << athlete.getId();
    return ids;
}

// One expected report line; %1 is the athlete's position in the team counted from 1, regulars
// first, then substitutes, and every line ends in a newline so a report is their concatenation.
const QString missingLine = QStringLiteral("Sportler Nummer %1 nicht in der Datenbank!\n");
const QString clubMissingLine =
    QStringLiteral("Der Verein von Sportler Nummer %1 ist nicht in der Datenbank!\n");
} // namespace

class tst_TeamBase : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    AddressDB db;
    TestEnvironment environment;
    // The ids are zero until initTestCase has stored the fixtures; every slot depends on them.
    int nord = 0;
    int sued = 0;
    // A second club with the same name and federation, so the tests can check that clubs are told
    // apart by id, not by name.
    int suedTwin = 0;
    int anna = 0;
    int berta = 0;
    int lea = 0;
    int karl = 0;
    int vanDyk = 0;
    int austrian = 0;
    int stateless = 0;
    int foreigner = 0;
    // An athlete stored with club id 0, whose record exists but whose club does not.
    int clubless = 0;
    // Club and athlete whose logo, federation icon and nation icon are overwritten by each row of
    // the logo test.
    int giant = 0;
    int rita = 0;

private slots:
    void initTestCase();
    void idsAsTheTeamHoldsThem();
    void missingAthletesByPosition();
    void missingAthletesReportedOnce();
    void athleteNames();
    void ages();
    void clubsOfTheAthletes();
    void clubsOfOneClub();
    void nationNames_data();
    void nationNames();
    void federations();
    void logosAreDecodedWithinTheLimits_data();
    void logosAreDecodedWithinTheLimits();
    void ownName();
    void calculatedGender_data();
    void calculatedGender();
    void cacheUntilCleared();
    void upperCaseCopies();
};

// Only the first club gets a logo (8x4). Athletes given no nation end up as GER, as the nation
// rows show. One athlete has no birth date, gender 0 and an empty nation; another has a nation
// code with no Nations row.
void tst_TeamBase::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(db.open(dir.filePath("address.ldb")));
    TeamTestData data(db);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    nord = data.club("RV 1890 Nord", "WRV", logo);
    sued = data.club("RSV 05 Süd", "BRV");
    suedTwin = data.club("RSV 05 Süd", "BRV");
    anna = data.athlete("Anna Berg", nord, QDate(2005, 3, 1), 2);
    berta = data.athlete("Berta Muster", nord, QDate(2010, 12, 31), 2);
    lea = data.athlete("Lea Kurz", sued, QDate(2004, 1, 1), 2);
    karl = data.athlete("Karl Ost", nord, QDate(2003, 5, 5), 1);
    vanDyk = data.athlete("Piet van Dyk", suedTwin, QDate(2001, 1, 1), 1);
    austrian = data.athlete("Tom Graz", sued, QDate(2002, 2, 2), 1, "AUT");
    stateless = data.athlete("Ida Ohne", nord, QDate(), 0, QString());
    foreigner = data.athlete("Zeno Fremd", nord, QDate(2002, 2, 2), 1, "ZZZ");
    clubless = data.athlete("Olaf Los", 0, QDate(2000, 1, 1), 1);
    QVERIFY(clubless > 0);
    giant = data.club("RV Riese", "XXL");
    rita = data.athlete("Rita Riese", giant, QDate(2004, 4, 4), 2, "RIE");

    // createTable already provides a GER row, which is looked up and given a long name and a 6x3
    // flag.
    QVERIFY(Nations().createTable(db));
    Nations germany = Nations::getNationByName(db, "GER");
    QVERIFY(germany.id > 0);
    germany.setLongName("Deutschland");
    germany.icon = TeamTestData::png(QSize(6, 3));
    QVERIFY(germany.update(db));

    // Only WRV gets a federation row with an icon (5x5); BRV stays without a row, yet is still
    // named in team names.
    QVERIFY(Federations().createTable(db));
    Federations wrv;
    wrv.setName("WRV");
    wrv.setLongName("Württembergischer Radsportverband");
    wrv.icon = TeamTestData::png(QSize(5, 5));
    QVERIFY(wrv.insert(db) > 0);

    // XXL and RIE rows start without icons; the logo test writes them.
    Federations xxl;
    xxl.setName("XXL");
    QVERIFY(xxl.insert(db) > 0);
    Nations riesland;
    riesland.setName("RIE");
    QVERIFY(riesland.insert(db) > 0);
}

void tst_TeamBase::idsAsTheTeamHoldsThem()
{
    // Regulars are one athlete and the id -3, with one substitute. The id overload returns the
    // stored ids unfiltered, including -3, and an unknown athlete type yields an empty list.
    ACTeamData team = TeamTestData::team(4, {anna, -3}, {lea});
    TeamBase group(db, team);
    QList<int> ids;
    group.getAthletes(ids, TeamBase::ALL_ATHLETES);
    QCOMPARE(ids, QList<int>({anna, -3, lea}));
    group.getAthletes(ids, TeamBase::SUBSTITUTE_ATHLETES);
    QCOMPARE(ids, QList<int>({lea}));
    group.getAthletes(ids, TeamBase::AhtleteType(7));
    QVERIFY(ids.isEmpty());

    // The record overload drops the negative id, and it is not reported as missing either.
    QCOMPARE(athleteIds(group.getAthletes(TeamBase::ALL_ATHLETES)), QList<int>({anna, lea}));
    QCOMPARE(athleteIds(group.getAthletes(TeamBase::REGULAR_ATHLETES)), QList<int>({anna}));
    QVERIFY(group.missingAthletes().isEmpty());
}

void tst_TeamBase::missingAthletesByPosition()
{
    // Trace: position 2 (id 99) and position 5 (the substitute 4711) have no record, and position
    // 4 has a record whose club is missing. Position 3 (-3) is skipped silently, so the report has
    // three lines in position order.
    ACTeamData team = TeamTestData::team(6, {anna, 99, -3, clubless}, {4711});
    TeamBase group(db, team);
    QCOMPARE(athleteIds(group.getAthletes(TeamBase::ALL_ATHLETES)), QList<int>({anna, clubless}));
    QCOMPARE(group.missingAthletes(),
             missingLine.arg(2) + clubMissingLine.arg(4) + missingLine.arg(5));
}

void tst_TeamBase::missingAthletesReportedOnce()
{
    // Two lookups run before the report; each missing id must still appear only once.
    ACTeamData team = TeamTestData::team(2, {99, 98});
    TeamBase group(db, team);
    QVERIFY(group.getAthletes(TeamBase::ALL_ATHLETES).isEmpty());
    QVERIFY(group.getAthleteNames(TeamBase::ALL_ATHLETES).isEmpty());
    QCOMPARE(group.missingAthletes(), missingLine.arg(1) + missingLine.arg(2));
}

void tst_TeamBase::athleteNames()
{
    ACTeamData team = TeamTestData::team(4, {anna}, {lea});
    TeamBase group(db, team);
    // In the ALL list a substitute's name is put in "( … )"; asked for substitutes alone, it comes
    // plain.
    QCOMPARE(group.getAthleteNames(TeamBase::ALL_ATHLETES),
             QStringList({"Anna Berg", "( Lea Kurz )"}));
    QCOMPARE(group.getAthleteNames(TeamBase::SUBSTITUTE_ATHLETES), QStringList({"Lea Kurz"}));
    QCOMPARE(group.getAthleteNames(TeamBase::REGULAR_ATHLETES), QStringList({"Anna Berg"}));
}

void tst_TeamBase::ages()
{
    // An athlete without a birth date gets age -1.
    ACTeamData team = TeamTestData::team(4, {berta, stateless});
    TeamBase group(db, team);
    // The age is a difference of years, so the birthday late in 2010 counts
    // fully from the first day of the year on.
    QCOMPARE(group.getAges(TeamBase::REGULAR_ATHLETES, QDate(2017, 1, 1)), QList<int>({7, -1}));
    QCOMPARE(group.getAges(TeamBase::REGULAR_ATHLETES, QDate(2017, 12, 31)), QList<int>({7, -1}));
}

void tst_TeamBase::clubsOfTheAthletes()
{
    ACTeamData team = TeamTestData::team(4, {anna, lea, karl}, {vanDyk});
    TeamBase group(db, team);
    // Clubs are listed in the order first seen and without duplicates: the three regulars give two
    // clubs, and the substitute adds the twin club.
    QCOMPARE(group.getClubIDs(TeamBase::REGULAR_ATHLETES), QList<int>({nord, sued}));
    QCOMPARE(group.getClubIDs(TeamBase::ALL_ATHLETES), QList<int>({nord, sued, suedTwin}));
    // Two clubs of the same name are two clubs.
    QCOMPARE(group.getClubs(TeamBase::ALL_ATHLETES),
             QStringList({"RV 1890 Nord", "RSV 05 Süd", "RSV 05 Süd"}));
    // More than one club makes the team an SG. The club names are joined with " / ", and no club
    // logo is chosen.
    QVERIFY(group.isSG());
    QCOMPARE(group.teamName(TeamBase::CLUB_NAMES),
             QString("RV 1890 Nord / RSV 05 Süd / RSV 05 Süd"));
    QVERIFY(group.teamLogo(TeamBase::CLUB_LOGO).isNull());
}

void tst_TeamBase::clubsOfOneClub()
{
    ACTeamData team = TeamTestData::team(2, {anna, berta});
    TeamBase group(db, team);
    QVERIFY(!group.isSG());
    QCOMPARE(group.teamName(TeamBase::CLUB_NAMES), QString("RV 1890 Nord"));
    // With one club, its logo is returned at its stored size, and NO_LOGO always gives a null
    // picture.
    QCOMPARE(group.teamLogo(TeamBase::CLUB_LOGO).size(), QSize(8, 4));
    QVERIFY(group.teamLogo(TeamBase::NO_LOGO).isNull());
}

void tst_TeamBase::nationNames_data()
{
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<QStringList>("nations");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QSize>("flag");
    // One nation gives its long name and flag. Two nations fall back to the joined codes for the
    // long name and give no flag. An empty nation counts as an entry of its own, and a code
    // without a row gives an empty long name.
    QTest::newRow("one nation") << QList<int>({anna, berta}) << QStringList({"GER"}) << "GER"
                                << "Deutschland" << QSize(6, 3);
    QTest::newRow("two nations") << QList<int>({anna, austrian, berta})
                                 << QStringList({"GER", "AUT"}) << "GER / AUT"
                                 << "GER / AUT" << QSize();
    QTest::newRow("no nation is a nation too")
        << QList<int>({stateless, anna}) << QStringList({"", "GER"}) << " / GER"
        << " / GER" << QSize();
    QTest::newRow("nation without row") << QList<int>({foreigner}) << QStringList({"ZZZ"}) << "ZZZ"
                                        << "" << QSize();
}

void tst_TeamBase::nationNames()
{
    QFETCH(QList<int>, regulars);
    ACTeamData team = TeamTestData::team(4, regulars);
    TeamBase group(db, team);
    QTEST(group.getNations(TeamBase::ALL_ATHLETES), "nations");
    QTEST(group.teamName(TeamBase::NATION_CODES), "codes");
    QTEST(group.teamName(TeamBase::NATION_NAME), "longName");
    QFETCH(QSize, flag);
    // A null picture reports size 0x0, not an invalid QSize, hence the mapping of the expected
    // size.
    QCOMPARE(group.teamLogo(TeamBase::NATION_LOGO).size(), flag.isValid() ? flag : QSize(0, 0));
}

void tst_TeamBase::federations()
{
    // Both athletes belong to the WRV club, so the one federation's name and 5x5 icon are used.
    ACTeamData oneFederation = TeamTestData::team(2, {anna, karl});
    TeamBase group(db, oneFederation);
    QCOMPARE(group.teamName(TeamBase::FEDERATION_NAMES), QString("WRV"));
    QCOMPARE(group.teamLogo(TeamBase::FEDERATION_LOGO).size(), QSize(5, 5));

    // A second federation, which even lacks a row, makes the name a " / " join and leaves no logo.
    ACTeamData twoFederations = TeamTestData::team(4, {anna, lea}, {vanDyk});
    TeamBase combined(db, twoFederations);
    QCOMPARE(combined.getFederations(TeamBase::ALL_ATHLETES), QStringList({"WRV", "BRV"}));
    QCOMPARE(combined.teamName(TeamBase::FEDERATION_NAMES), QString("WRV / BRV"));
    QVERIFY(combined.teamLogo(TeamBase::FEDERATION_LOGO).isNull());
}

void tst_TeamBase::logosAreDecodedWithinTheLimits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("size");
    const QByteArray tooLarge = OversizedPicture::gif();
    const QByteArray small = OversizedPicture::gif(QSize(10, 6));
    // Six rows: each of the three logo ways with an oversized and a small picture. The oversized
    // one must decode to nothing, the small one to 10x6.
    const QMap<TeamBase::logoType_enum, const char*> ways{
        {TeamBase::CLUB_LOGO, "club logo"},
        {TeamBase::FEDERATION_LOGO, "federation icon"},
        {TeamBase::NATION_LOGO, "nation icon"}};
    for (auto way = ways.begin(); way != ways.end(); ++way) {
        QTest::addRow("%s, GIF screen beyond the limits", way.value())
            << int(way.key()) << tooLarge << QSize();
        QTest::addRow("%s, small GIF", way.value()) << int(way.key()) << small << QSize(10, 6);
    }
}

// The pictures are stored as they came, as by an older program or an import.
void tst_TeamBase::logosAreDecodedWithinTheLimits()
{
    QFETCH(int, type);
    QFETCH(QByteArray, picture);
    // The same raw bytes go into the club's Logo column through writeBlob and into the federation
    // and nation icons, so whichever way the row asks for meets this picture.
    QVERIFY(db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(picture), giant}));
    Federations federation = Federations::getFederationByName(db, "XXL");
    federation.icon = picture;
    QVERIFY(federation.update(db));
    Nations nation = Nations::getNationByName(db, "RIE");
    nation.icon = picture;
    QVERIFY(nation.update(db));

    ACTeamData team = TeamTestData::team(1, {rita});
    TeamBase group(db, team);
    QFETCH(QSize, size);
    QCOMPARE(group.teamLogo(TeamBase::logoType_enum(type)).size(),
             size.isValid() ? size : QSize(0, 0));
}

void tst_TeamBase::ownName()
{
    // A team with no athletes but its own name.
    ACTeamData team = TeamTestData::team(4, {}, {}, "Die Flotten Vier");
    TeamBase group(db, team);
    QCOMPARE(group.teamName(TeamBase::OWN_NAME), QString("Die Flotten Vier"));
    // An unknown name type falls back to the team's own name, while CLUB_NAMES without athletes
    // gives an empty string.
    QCOMPARE(group.teamName(TeamBase::nameType_enum(9)), QString("Die Flotten Vier"));
    QCOMPARE(group.teamName(TeamBase::CLUB_NAMES), QString());
}

void tst_TeamBase::calculatedGender_data()
{
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<int>("gender");
    // The result depends on order: an unknown gender before a woman yields the woman's value 2,
    // but after her it yields 3, the value of a mixed team. A team without athletes gives 0.
    QTest::newRow("two men") << QList<int>({karl, vanDyk}) << 1;
    QTest::newRow("man and woman") << QList<int>({karl, anna}) << 3;
    QTest::newRow("no athletes") << QList<int>() << 0;
    QTest::newRow("unknown first") << QList<int>({stateless, anna}) << 2;
    QTest::newRow("unknown after a woman") << QList<int>({anna, stateless}) << 3;
}

void tst_TeamBase::calculatedGender()
{
    QFETCH(QList<int>, regulars);
    ACTeamData team = TeamTestData::team(4, regulars);
    TeamBase group(db, team);
    QTEST(group.calculatedGender(TeamBase::REGULAR_ATHLETES), "gender");
}

void tst_TeamBase::cacheUntilCleared()
{
    // The first call fills the cache with the records of the two ids.
    ACTeamData team = TeamTestData::team(2, {anna, berta});
    TeamBase group(db, team);
    QCOMPARE(group.getAthleteNames(TeamBase::REGULAR_ATHLETES),
             QStringList({"Anna Berg", "Berta Muster"}));
    team.regulars = {karl, lea};
    // The ids changed, the cache did not: the new ids find no cached athlete.
    QVERIFY(group.getAthleteNames(TeamBase::REGULAR_ATHLETES).isEmpty());
    // The club lookup also goes through the stale cache and finds nothing.
    QCOMPARE(group.getClubIDs(TeamBase::ALL_ATHLETES), QList<int>());
    group.clearCache();
    QCOMPARE(group.getAthleteNames(TeamBase::REGULAR_ATHLETES),
             QStringList({"Karl Ost", "Lea Kurz"}));
}

void tst_TeamBase::upperCaseCopies()
{
    ACTeamData team = TeamTestData::team(2, {vanDyk, anna});
    TeamBase group(db, team);
    // The list starts with one default entry, and the call replaces it: afterwards there are
    // exactly two.
    OrvoDBList<ExpandedAthlete> list;
    list.append(ExpandedAthlete());
    // With true, the family name is upper-cased, but the club name keeps its case; clubVerband
    // carries the federation of the club.
    group.getExpandedAthletes(list, TeamBase::REGULAR_ATHLETES, true);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).getFamilyname(), QString("VAN DYK"));
    QCOMPARE(list.at(0).clubName, QString("RSV 05 Süd"));
    QCOMPARE(list.at(1).clubVerband, QString("WRV"));
    // Called again with false, the same list is refilled with the stored spelling.
    group.getExpandedAthletes(list, TeamBase::REGULAR_ATHLETES, false);
    QCOMPARE(list.at(0).getFamilyname(), QString("van Dyk"));
}

QTEST_MAIN(tst_TeamBase)
#include "tst_TeamBase.moc"
