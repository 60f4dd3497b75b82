/*
 * Tests Competition against a fresh OrvoDB file in a temporary folder. init deletes the file,
 * opens it and creates and alters the wettkampf table before each test, and cleanup deletes the
 * database object, so each test starts from an empty table and ids restart at 1. The tests cover
 * the validity rules, insert, read, update and delete, and how the date is stored as seconds at
 * noon UTC and read back. They also cover which characters change on the way through, keeping
 * cells the user did not change in their stored types, and which fields a filter uses.
 */
#include "records/Competition.h"
#include "storage/OrvoDB.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCompetition : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;
    OrvoDB* db = nullptr;

    static Competition competition(const QDate& date, const QString& ort, const QString& name,
                                   const QString& veranstalter = QString())
    {
        Competition c;
        c.date = date;
        c.ort = ort;
        c.name = name;
        c.veranstalter = veranstalter;
        return c;
    }

    // Returns "missing" when the query fails or finds no row, so neither can pass for a stored
    // value, including the empty text of a null date.
    QString storedDatum(int id)
    {
        resultList result;
        if (!db->query("SELECT Datum FROM wettkampf WHERE ID = ?;", {id}, result) ||
            result.rows.isEmpty())
            return "missing";
        return result.rows.first().value(0);
    }

    // A failed query returns a one-entry list, so the failure shows in the compared names instead
    // of reading as an empty result.
    QStringList namesOf(const Competition* filter)
    {
        QList<Competition> list;
        if (!Competition::getCompetitions(*db, list, filter))
            return {"query failed"};
        QStringList names;
        for (const Competition& c : qAsConst(list))
            names << c.name;
        return names;
    }

private slots:
    void init()
    {
        // Removes the file left by the previous test. Without this the ids would not restart at 1.
        QFile::remove(folder.filePath("competition.ldb"));
        db = new OrvoDB(this);
        QVERIFY(db->open(folder.filePath("competition.ldb")));
        QVERIFY(Competition::createTable(*db));
        QVERIFY(Competition::alterTable(*db));
    }

    void cleanup() { delete db; }

    // A competition read, renamed and saved keeps the cells it did not
    // change as stored: a date another program wrote as a text, a place as
    // a blob.
    void cellsTheUserDidNotChangeAreKeptAsStored()
    {
        Competition stored = competition(QDate(2024, 6, 15), "Bonn", "Cup");
        const int id = stored.insert(*db);
        // The update below writes these cells directly, not through Competition, so they keep
        // types Competition itself would not write.
        const SqlCell date(SqlCell::Text, "15.06.2024");
        const SqlCell place(SqlCell::Blob, QByteArray("Bo\0nn", 5));
        QVERIFY(db->sql("UPDATE wettkampf SET Datum = ?, Ort = ? WHERE ID = ?;",
                        {date.toValue(), place.toValue(), id}));
        Competition read;
        QVERIFY(Competition::getCompetitionById(*db, read, unsigned(id)));
        read.name = "Pokal";
        QVERIFY(read.update(*db));
        resultList result;
        // With keepCells set, the result fills cells with typed values, which the comparison below
        // needs.
        result.keepCells = true;
        QVERIFY(db->query("SELECT Datum, Ort, Name FROM wettkampf WHERE ID = ?;", {id}, result));
        // The types are compared too: the date stays text, the place stays a blob with its
        // embedded zero byte, and only the name is written anew.
        QVERIFY(result.cells.value(0) ==
                QVector<SqlCell>({date, place, SqlCell(SqlCell::Text, "Pokal")}));
    }

    void validity_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        const QDate day(2016, 12, 24);
        QTest::newRow("complete") << day << "Bonn"
                                  << "Pokal" << true;
        QTest::newRow("no place") << day << ""
                                  << "Pokal" << false;
        QTest::newRow("no name") << day << "Bonn"
                                 << "" << false;
        QTest::newRow("no date") << QDate() << "Bonn"
                                 << "Pokal" << false;
    }

    void validity()
    {
        QFETCH(QDate, date);
        QFETCH(QString, ort);
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(competition(date, ort, name).isValid(), valid);
    }

    void roundTripStoresTheDayAtNoonUtc()
    {
        Competition stored =
            competition(QDate(2016, 12, 24), "Bo\"nn", "Weihnachts;pokal", "RV \\ Bonn & Co");
        const int id = stored.insert(*db);
        QCOMPARE(id, 1);
        QCOMPARE(stored.id, 1);
        const qint64 noon =
            QDateTime(QDate(2016, 12, 24), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
        QCOMPARE(storedDatum(id), QString::number(noon));

        Competition read;
        QVERIFY(Competition::getCompetitionById(*db, read, 1));
        QCOMPARE(read.id, 1);
        QCOMPARE(read.date, QDate(2016, 12, 24));
        // The quote, semicolon, backslash and ampersand written do not come back as written: they
        // read back as an apostrophe, a comma, a slash and a plus.
        QCOMPARE(read.ort, QString("Bo'nn"));
        QCOMPARE(read.name, QString("Weihnachts,pokal"));
        QCOMPARE(read.veranstalter, QString("RV / Bonn + Co"));
        QVERIFY(read.isValid());

        Competition undated = competition(QDate(), "Köln", "Ohne Datum");
        undated.insert(*db);
        // A competition without a date leaves Datum null, which reads back as an empty string.
        QCOMPARE(storedDatum(undated.id), QString());
        QVERIFY(Competition::getCompetitionById(*db, read, unsigned(undated.id)));
        QVERIFY(!read.date.isValid());
        QCOMPARE(read.ort, QString::fromUtf8("Köln"));
    }

    void storedDatumReadsBack_data()
    {
        QTest::addColumn<QVariant>("datum");
        QTest::addColumn<QDate>("date");
        // Zero, null and small numbers such as 2016 or -2999 read as no date, not as seconds near
        // the epoch. 129600 is 36 hours, noon of 2 January 1970. -43200 is noon of 31 December
        // 1969. 4102488000 is noon of 1 January 2100, beyond the 32-bit range of seconds.
        QTest::newRow("zero") << QVariant(0) << QDate();
        QTest::newRow("null") << QVariant() << QDate();
        QTest::newRow("bare year") << QVariant(2016) << QDate();
        QTest::newRow("negative bare year") << QVariant(-2999) << QDate();
        QTest::newRow("second day") << QVariant(129600) << QDate(1970, 1, 2);
        QTest::newRow("before 1970") << QVariant(-43200) << QDate(1969, 12, 31);
        QTest::newRow("after 2038") << QVariant(qint64(4102488000LL)) << QDate(2100, 1, 1);
    }

    void storedDatumReadsBack()
    {
        QFETCH(QVariant, datum);
        QFETCH(QDate, date);
        // The fixed ID 5 works for every row because init gives each one an empty table.
        QVERIFY(db->sql("INSERT INTO wettkampf (ID, Datum, Ort, Name) VALUES (5, ?, 'O', 'N');",
                        {datum}));
        Competition read;
        QVERIFY(Competition::getCompetitionById(*db, read, 5));
        QCOMPARE(read.date, date);
    }

    void theEpochDaySurvivesTheRoundTrip()
    {
        Competition epoch = competition(QDate(1970, 1, 1), "O", "N");
        epoch.insert(*db);
        // 43200 is 12 times 3600, noon of the epoch day. Storing noon keeps this day away from 0,
        // which reads as no date.
        QCOMPARE(storedDatum(epoch.id), QString("43200"));
        Competition read;
        QVERIFY(Competition::getCompetitionById(*db, read, unsigned(epoch.id)));
        QCOMPARE(read.date, QDate(1970, 1, 1));
    }

    void insertAlwaysAddsAndUpdateReplaces()
    {
        Competition c = competition(QDate(2020, 5, 1), "Bonn", "Erster");
        // Each insert adds a new row and sets c.id. After the second insert, c.id is 2, and the
        // update below targets row 2.
        QCOMPARE(c.insert(*db), 1);
        QCOMPARE(c.insert(*db), 2);
        QCOMPARE(db->getCount("wettkampf"), 2);

        c.name = "Geändert";
        QVERIFY(c.update(*db));
        Competition read;
        QVERIFY(Competition::getCompetitionById(*db, read, 2));
        QCOMPARE(read.name, QString::fromUtf8("Geändert"));

        // An update of a row deleted meanwhile never puts it back.
        QVERIFY(Competition::deleteCompetition(*db, 2));
        // Deleting an id that is already gone still returns true. Only id 0 is refused below.
        QVERIFY(Competition::deleteCompetition(*db, 2));
        QVERIFY(!Competition::getCompetitionById(*db, read, 2));
        QVERIFY(!c.update(*db));
        QVERIFY(c.refusal().contains("gelöscht"));
        QVERIFY(!Competition::getCompetitionById(*db, read, 2));

        Competition unsaved = competition(QDate(2020, 5, 1), "Bonn", "Neu");
        // A competition that was never inserted is refused with MSG_INVALID_INDEX and adds no row.
        // The count is 1 because row 2 was deleted.
        QVERIFY(!unsaved.update(*db));
        QCOMPARE(unsaved.errorId, int(OrvoDB::MSG_INVALID_INDEX));
        QCOMPARE(db->getCount("wettkampf"), 1);
    }

    void refusalsAndFailures()
    {
        Competition read = competition(QDate(2020, 5, 1), "Unverändert", "X");
        // Both failed lookups, id 0 and a missing id 7, leave the target's fields as they were.
        QVERIFY(!Competition::getCompetitionById(*db, read, 0));
        QVERIFY(!Competition::getCompetitionById(*db, read, 7));
        QCOMPARE(read.ort, QString::fromUtf8("Unverändert"));
        QVERIFY(!Competition::deleteCompetition(*db, 0));

        // Dropping the table makes every later query fail.
        QVERIFY(db->sql("DROP TABLE wettkampf;"));
        Competition c = competition(QDate(2020, 5, 1), "Bonn", "X");
        // A failed insert returns -1 and also sets the id to -1.
        QCOMPARE(c.insert(*db), -1);
        QCOMPARE(c.id, -1);
        QList<Competition> list{c};
        // The list is emptied even though the query fails.
        QVERIFY(!Competition::getCompetitions(*db, list, nullptr));
        QVERIFY(list.isEmpty());
    }

    void filterUsesIdAndTextsButNotTheDate()
    {
        const QDate day(2021, 3, 4);
        for (Competition c : {competition(day, "Bonn", "Cup", "RV"),
                              competition(day, "Bonn", "Meisterschaft", "SV"),
                              competition(day.addDays(1), "Köln", "Cup", "RV")})
            c.insert(*db);

        // Without a filter, all rows come back in insert order.
        QCOMPARE(namesOf(nullptr), QStringList({"Cup", "Meisterschaft", "Cup"}));
        Competition filter;
        filter.date = day;
        // The date is ignored, so all three rows still match.
        QCOMPARE(namesOf(&filter).size(), 3);
        filter.ort = "Bonn";
        QCOMPARE(namesOf(&filter), QStringList({"Cup", "Meisterschaft"}));
        filter.veranstalter = "RV";
        QCOMPARE(namesOf(&filter), QStringList({"Cup"}));
        filter = Competition();
        filter.name = "Cup";
        // Name and id together select only the third row, the Cup in Köln. A place that does not
        // match that row then leaves nothing.
        filter.id = 3;
        QCOMPARE(namesOf(&filter), QStringList({"Cup"}));
        filter.ort = "bonn";
        QVERIFY(namesOf(&filter).isEmpty());
    }
};

QTEST_MAIN(TestCompetition)
#include "tst_Competition.moc"
