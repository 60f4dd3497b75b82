/*
 * Runs Qt tests of ACTeamData: the validity flags a team computes from its discipline and member
 * lists, how members move between regulars and substitutes, the comparison methods, and the Teams
 * table it creates, upgrades, writes and reads. The team() helper builds every team the checks
 * compare, so teams differ only in the fields a check passes or sets. Each storage test makes its
 * own TempDatabase, and createTable must run before any insert, read or filter. Data-driven checks
 * pair a _data slot with the slot of the same name, which fetches one row per run.
 */
#include "records/ACTeamData.h"
#include "support/TempDatabase.h"

#include <QTest>

namespace {

// Every team it builds has age class 6 and the given name, "RV Team" by default. Two calls with
// the same lists therefore compare equal unless a check changes another field afterwards, as the
// bestPoints check does.
ACTeamData team(DISZIPLINART discipline, const QList<int>& regulars,
                const QList<int>& substitutes = {}, const QString& name = "RV Team")
{
    ACTeamData t;
    t.discipline = discipline;
    t.regulars = regulars;
    t.substitutes = substitutes;
    t.setName(name);
    t.ageClass = 6;
    return t;
}

} // namespace

class TestACTeamData : public QObject
{
    Q_OBJECT

private slots:
    void newTeamIsInvalid()
    {
        // A team built by default is already invalid and carries 0x0F, a value that none of the
        // data rows below produce.
        const ACTeamData fresh;
        QVERIFY(!fresh.isValid());
        QCOMPARE(fresh.validityFlags, 0x0F);
    }

    void validityFlags_data()
    {
        QTest::addColumn<int>("discipline");
        QTest::addColumn<QList<int>>("regulars");
        QTest::addColumn<QList<int>>("substitutes");
        QTest::addColumn<int>("flags");
        // In every row the discipline number is the count of regulars the team needs: 2 takes two
        // and 6 takes six. Faults in the regulars set 0x01 and faults in the substitutes set 0x10.
        QTest::newRow("pair") << 2 << QList<int>{5, 7} << QList<int>{} << 0;
        QTest::newRow("pair with substitute") << 2 << QList<int>{5, 7} << QList<int>{9} << 0x10;
        QTest::newRow("six and two") << 6 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{7, 8} << 0;
        // Discipline 6 allows two substitutes, as substitutesPerDiscipline expects, so a third one
        // sets 0x10. A pair allows none, so the single substitute in the row above sets it too.
        QTest::newRow("third substitute")
            << 6 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{7, 8, 9} << 0x10;
        // A substitute who is also a regular, or the same substitute listed twice, is a substitute
        // fault, not a regulars one.
        QTest::newRow("substitute is regular")
            << 6 << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{6} << 0x10;
        QTest::newRow("substitute twice")
            << 4 << QList<int>{1, 2, 3, 4} << QList<int>{9, 9} << 0x10;
        // A negative id before the last regular, a repeated regular, and three or two members
        // where the discipline needs four or one all set 0x01.
        QTest::newRow("gap before last") << 1 << QList<int>{-5, 3} << QList<int>{} << 0x01;
        QTest::newRow("regular twice") << 2 << QList<int>{5, 5} << QList<int>{} << 0x01;
        QTest::newRow("too few") << 4 << QList<int>{1, 2, 3} << QList<int>{} << 0x01;
        QTest::newRow("too many") << 1 << QList<int>{1, 2} << QList<int>{} << 0x01;
    }

    void validityFlags()
    {
        QFETCH(int, discipline);
        QFETCH(QList<int>, regulars);
        QFETCH(QList<int>, substitutes);
        QFETCH(int, flags);
        const ACTeamData t = team(discipline, regulars, substitutes);
        // isValid is expected to be true exactly when no flag is set.
        QCOMPARE(t.isValid(), flags == 0);
        QCOMPARE(t.validityFlags, flags);
    }

    void substitutesPerDiscipline()
    {
        // Index d - 1 holds the limit for discipline d. For example, discipline 5 reads
        // expected.at(4), which is one substitute, and disciplines 1 to 3 allow none.
        const QList<int> expected{0, 0, 0, 1, 1, 2, 2};
        for (int d = 1; d <= 7; ++d)
            QCOMPARE(team(d, {}).maximumSubstituteAthletes(), expected.at(d - 1));
    }

    void addingMovesBetweenLists()
    {
        ACTeamData t;
        // The 0 and the second 5 are dropped, so the regulars are {5, 7} in the order given.
        t.addRegulars({5, 0, 7, 5});
        QCOMPARE(t.regulars, (QList<int>{5, 7}));
        // 5 is already a regular, so this check-and-add call is expected to leave the substitutes
        // empty.
        t.checkAddSubstitute(5);
        QVERIFY(t.substitutes.isEmpty());
        // addSubstitute moves 5 out of the regulars into the substitutes, and addRegular below
        // moves it back.
        t.addSubstitute(5);
        QCOMPARE(t.regulars, QList<int>{7});
        QCOMPARE(t.substitutes, QList<int>{5});
        t.addRegular(5);
        QVERIFY(t.substitutes.isEmpty());
        // contains looks at both lists, and 0 is never a member.
        QVERIFY(t.contains(5) && t.contains(7) && !t.contains(0));
    }

    void comparisons()
    {
        // A trailing negative id does not count for ==, but the order of the regulars does.
        // hasSameRegulars ignores that order.
        QVERIFY(team(2, {5, 7}) == team(2, {5, 7, -2}));
        QVERIFY(team(2, {7, 5}) != team(2, {5, 7}));
        QVERIFY(team(2, {7, 5}).hasSameRegulars(team(2, {5, 7})));
        QVERIFY(!team(2, {5, 7}).hasSameRegulars(team(2, {5, 8})));
        // isSame compares the discipline and the members as one set, whichever list they stand in.
        // isSimilar accepts a substitute standing where the other team has a regular, but not a
        // stranger.
        QVERIFY(team(4, {1, 2}, {3}).isSame(team(4, {1, 3}, {2})));
        QVERIFY(!team(4, {1, 2}, {3}).isSame(team(5, {1, 3}, {2})));
        QVERIFY(team(4, {1, 2, 3, 4}, {5}).isSimilar(team(4, {1, 2, 3, 5})));
        QVERIFY(!team(4, {1, 2, 3, 4}).isSimilar(team(4, {1, 2, 3, 9})));
        ACTeamData best = team(2, {5, 7});
        // bestPoints is part of ==, so a team with a best result differs from the same team
        // without it.
        best.bestPoints = 12345;
        QVERIFY(best != team(2, {5, 7}));
    }

    void setNameSimplifies()
    {
        ACTeamData t;
        t.setName("  RV   Nord  ");
        QCOMPARE(t.name(), QString("RV Nord"));
    }

    void newTableHasEighteenColumns()
    {
        TempDatabase file;
        // A second createTable on a table that already exists succeeds and adds no column, so the
        // count stays 18.
        QVERIFY(ACTeamData::createTable(file.db()));
        QCOMPARE(file.columns("Teams").size(), 18);
        QVERIFY(ACTeamData::createTable(file.db()));
        QCOMPARE(file.columns("Teams").size(), 18);
    }

    void roundTrip()
    {
        TempDatabase file;
        QVERIFY(ACTeamData::createTable(file.db()));
        // The name holds double quotes and a semicolon, and three substitutes where discipline 6
        // allows two.
        ACTeamData t = team(6, {1, 2, 3, 4, 5, 6}, {7, 8, 9}, "RV \"Süd\"; 1");
        t.id = 17;
        t.gender = 2;
        t.uciName = "GER";
        t.bestDate = QDate(2019, 5, 4);
        t.bestPlace = "Ort";
        t.bestPoints = 65535;
        t.email = "team@example.org";
        // insert returns the new row id and writes it into t.id, which the checks below rely on.
        const int newId = t.insert(file.db());
        QVERIFY(newId > 0);
        QCOMPARE(t.id, newId);

        ACTeamData read;
        QVERIFY(ACTeamData::getTeamById(file.db(), read, unsigned(newId)));
        ACTeamData expected = t;
        // The name reads back with the double quotes turned into single quotes and the semicolon
        // into a comma. The substitutes read back as the first two only, since the table keeps
        // substitutes in r1 and r2.
        expected.setName("RV 'Süd', 1");
        expected.substitutes = {7, 8};
        QVERIFY(read == expected);

        read.setName("Neu");
        // update writes the row of read.id, and reading that id into t again shows the new name.
        QVERIFY(read.update(file.db()));
        QVERIFY(ACTeamData::getTeamById(file.db(), t, unsigned(newId)));
        QCOMPARE(t.name(), QString("Neu"));
    }

    // A team read, renamed and saved keeps the cells it did not change as
    // stored: a best date another program wrote as a text, an e-mail
    // address as a blob.
    void cellsTheUserDidNotChangeAreKeptAsStored()
    {
        TempDatabase file;
        QVERIFY(ACTeamData::createTable(file.db()));
        ACTeamData t = team(4, {1, 2, 3, 4}, {}, "Alt");
        const int id = t.insert(file.db());
        // A text date and a blob e-mail are written by plain SQL, the way another program might
        // store them.
        const SqlCell date(SqlCell::Text, "4.5.2019");
        const SqlCell email(SqlCell::Blob, QByteArray("team\0@x", 7));
        QVERIFY(file.db().sql("UPDATE Teams SET BestDatum = ?, Email = ? WHERE ID = ?;",
                              {date.toValue(), email.toValue(), id}));
        ACTeamData read;
        QVERIFY(ACTeamData::getTeamById(file.db(), read, unsigned(id)));
        read.setName("Neu");
        QVERIFY(read.update(file.db()));
        resultList result;
        // keepCells makes the query fill result.cells with typed cells as well as the text rows,
        // so the comparison below sees each cell's storage type as well as its value.
        result.keepCells = true;
        QVERIFY(file.db().query("SELECT BestDatum, Email, Name FROM Teams WHERE ID = ?;", {id},
                                result));
        // Only the renamed cell changes. The date stays text and the e-mail stays a blob with its
        // embedded zero byte.
        QVERIFY(result.cells.value(0) ==
                QVector<SqlCell>({date, email, SqlCell(SqlCell::Text, "Neu")}));
    }

    void updateWithoutId()
    {
        TempDatabase file;
        QVERIFY(ACTeamData::createTable(file.db()));
        ACTeamData t = team(1, {3});
        // The team has no id, so update is refused with MSG_INVALID_INDEX in errorId and writes no
        // row.
        QVERIFY(!t.update(file.db()));
        QCOMPARE(t.errorId, int(OrvoDB::MSG_INVALID_INDEX));
        QCOMPARE(file.rows("SELECT * FROM Teams").size(), 0);
    }

    void substituteRepeatingRegularIsSubstitute()
    {
        TempDatabase file;
        QVERIFY(ACTeamData::createTable(file.db()));
        // The raw row stores 4 both as regular s0 and as substitute r1.
        QVERIFY(
            file.db().sql("INSERT INTO Teams (ID, s0, s1, Diszi, r1) VALUES (3, 4, 5, '4', 4);"));
        ACTeamData read;
        QVERIFY(ACTeamData::getTeamById(file.db(), read, 3));
        // On reading, the repeated member is kept only as a substitute, so the regulars hold just
        // 5.
        QCOMPARE(read.regulars, QList<int>{5});
        QCOMPARE(read.substitutes, QList<int>{4});
    }

    void filters()
    {
        TempDatabase file;
        QVERIFY(ACTeamData::createTable(file.db()));
        ACTeamData first = team(4, {8, 1, 2, 3});
        ACTeamData second = team(4, {1, 8, 2, 3});
        ACTeamData third = team(5, {8, 4, 5, 6});
        QVERIFY(first.insert(file.db()) > 0);
        QVERIFY(second.insert(file.db()) > 0);
        QVERIFY(third.insert(file.db()) > 0);

        OrvoDBList<ACTeamData> list;
        ACTeamData filter;
        filter.regulars = {8};
        // A filter's regulars match by position: 8 as the first regular finds the first and third
        // teams but not the second, which has 8 second. Adding discipline 4 leaves only the first.
        QVERIFY(ACTeamData::getTeams(file.db(), list, &filter));
        QCOMPARE(list.size(), 2);
        filter.discipline = 4;
        QVERIFY(ACTeamData::getTeams(file.db(), list, &filter));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().id, first.id);
        // Discipline 0 means no discipline filter, so all three teams are listed. Discipline 5
        // lists only the third.
        QVERIFY(ACTeamData::getTeamsForDiszi(file.db(), list, 0));
        QCOMPARE(list.size(), 3);
        QVERIFY(ACTeamData::getTeamsForDiszi(file.db(), list, 5));
        QCOMPARE(list.size(), 1);

        ACTeamData read = first;
        // A read of id 0 fails and clears the target, so the regulars copied from the first team
        // are gone. Id 99 simply finds no row.
        QVERIFY(!ACTeamData::getTeamById(file.db(), read, 0));
        QVERIFY(read.regulars.isEmpty());
        QVERIFY(!ACTeamData::getTeamById(file.db(), read, 99));
        // Deleting an id of 0 is refused. A deleted team can no longer be read.
        QVERIFY(ACTeamData::deleteTeam(file.db(), unsigned(first.id)));
        QVERIFY(!ACTeamData::deleteTeam(file.db(), 0));
        QVERIFY(!ACTeamData::getTeamById(file.db(), read, unsigned(first.id)));
    }

    void upgradeOlderTable()
    {
        TempDatabase file;
        // alterTable on a file without a Teams table fails.
        QVERIFY(!ACTeamData::alterTable(file.db()));
        QVERIFY(file.db().sql("CREATE TABLE Teams ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 "
                              "INTEGER,s2 INTEGER,s3 INTEGER,s4 INTEGER,s5 INTEGER,Diszi "
                              "CHAR,Name VARCHAR(32),UCIName  VARCHAR(4),BestDatum "
                              "INTEGER,BestOrt VARCHAR(32),Best INTEGER ) ;"));
        QVERIFY(file.db().sql("INSERT INTO Teams (ID, s0, s1, Diszi, Name) "
                              "VALUES (1, 5, 7, '2', 'Alt');"));
        // createTable on the older 13-column table appends the five newer columns in this order
        // and keeps the stored row.
        QVERIFY(ACTeamData::createTable(file.db()));
        QCOMPARE(file.columns("Teams").mid(13), (QStringList{"m_w", "ak", "r1", "r2", "Email"}));
        ACTeamData read;
        QVERIFY(ACTeamData::getTeamById(file.db(), read, 1));
        QCOMPARE(read.regulars, (QList<int>{5, 7}));
        // The appended columns read back as 0 or empty for a row written before they existed.
        QCOMPARE(read.gender, 0);
        QCOMPARE(read.ageClass, 0);
        QVERIFY(read.substitutes.isEmpty() && read.email.isEmpty());
    }

    // A file whose table has the e-mail but lacks the columns before it gets
    // them appended after it: every field keeps its own column.
    void olderLayoutKeepsItsFields()
    {
        TempDatabase file;
        QVERIFY(file.db().sql("CREATE TABLE Teams ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 "
                              "INTEGER,s2 INTEGER,s3 INTEGER,s4 INTEGER,s5 INTEGER,Diszi "
                              "CHAR,Name VARCHAR(32),UCIName  VARCHAR(4),BestDatum "
                              "INTEGER,BestOrt VARCHAR(32),Best INTEGER,Email VARCHAR(32) ) ;"));
        QVERIFY(file.db().sql("INSERT INTO Teams (ID, s0, s1, s2, s3, Diszi, Name, Best, Email) "
                              "VALUES (1, 5, 7, 8, 9, '4', 'Vierer', 4210, 'team@rv.de');"));
        // Here Email already stands at column 13, so only m_w, ak, r1 and r2 are appended after
        // it.
        QVERIFY(ACTeamData::createTable(file.db()));
        QCOMPARE(file.columns("Teams").mid(13), (QStringList{"Email", "m_w", "ak", "r1", "r2"}));

        ACTeamData read;
        QVERIFY(ACTeamData::getTeamById(file.db(), read, 1));
        QCOMPARE(read.email, QString("team@rv.de"));
        QCOMPARE(int(read.bestPoints), 4210);
        QVERIFY(read.substitutes.isEmpty());
        read.addSubstitute(11);
        // The update writes the substitute into r1 while leaving the e-mail in its own column, as
        // the raw text row below shows.
        QVERIFY(read.update(file.db()));
        ACTeamData again;
        QVERIFY(ACTeamData::getTeamById(file.db(), again, 1));
        QCOMPARE(again.email, QString("team@rv.de"));
        QCOMPARE(again.substitutes, QList<int>{11});
        QCOMPARE(file.rows("SELECT Email, r1 FROM Teams;"),
                 (QList<QStringList>{{"team@rv.de", "11"}}));
    }
};

// Generates main, which runs each private slot in declaration order and feeds every _data slot's
// rows to its test.
QTEST_MAIN(TestACTeamData)
#include "tst_ACTeamData.moc"
