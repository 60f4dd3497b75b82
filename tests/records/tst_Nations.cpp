/*
 * Tests the nation and federation tables built on NameIcon records in an OrvoDB file. It covers
 * falling back to built-in nation codes, seeding tables with built-in rows and pictures, lookups
 * by id and by code, updating a row when a built-in code is inserted again, and record equality.
 * Each test function opens a fresh database file in a temporary folder. That folder is also the
 * working directory, so the picture written in initTestCase is what the seeded federation rows
 * read.
 */
#include "records/Federations.h"
#include "records/Nations.h"
#include "storage/OrvoDB.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestNations : public QObject
{
    Q_OBJECT

private:
    // Holds the database file and, as the working directory, the picture tree; it lives as long as
    // the test object.
    QTemporaryDir folder;
    // Working directory at start, restored by cleanupTestCase.
    QString startFolder;
    // Created in init and deleted in cleanup for each test function, so no table or row carries
    // over between tests.
    OrvoDB* db = nullptr;

    int rowCount(const QString& table) { return db->getCount(table); }

    // Builds a bare record through the setters, so name and long name get the same trimming as
    // stored data; only the id is set directly.
    static NameIcon nameIcon(const QString& name, const QString& longName, int id = 0)
    {
        NameIcon item;
        item.setName(name);
        item.setLongName(longName);
        item.id = id;
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        startFolder = QDir::currentPath();
        // The tables look for their pictures below the working directory.
        QVERIFY(QDir::setCurrent(folder.path()));
        // Only BAY gets a picture file: the federation test expects Bayern's icon to equal these
        // bytes and the first federation's icon to stay empty.
        QVERIFY(QDir().mkpath("LOGOS/Verband"));
        QFile logo("LOGOS/Verband/BAY.png");
        QVERIFY(logo.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves scope at the end of this function, so the bytes are on
        // disk before any table is created.
        logo.write("not decoded, kept as read");
    }

    void cleanupTestCase() { QDir::setCurrent(startFolder); }

    void init()
    {
        // Removing the file makes every test start without Nations or Federations tables.
        QFile::remove(folder.filePath("nations.ldb"));
        db = new OrvoDB(this);
        QVERIFY(db->open(folder.filePath("nations.ldb")));
    }

    void cleanup() { delete db; }

    void withoutTableNationsFallBackToBuiltInCodes()
    {
        QStringList codes{"stale"};
        // Returns true when the built-in codes are used; the "stale" entry must be gone, so the
        // list is replaced, not appended to.
        QVERIFY(Nations::getNations(*db, codes));
        QCOMPARE(codes.size(), 36);
        QCOMPARE(codes.first(), QString("ARM"));
        QCOMPARE(codes.last(), QString("USA"));
        QCOMPARE(codes.at(9), QString("ESP"));
        QCOMPARE(codes.at(33), QString("UNK"));
        QCOMPARE(codes.at(34), QString("UKR"));

        QStringList defaults;
        Nations::getDefaultNations(defaults);
        QCOMPARE(defaults, codes);

        // Federations have no built-in fallback: with no table the list comes back empty.
        QStringList federations{"stale"};
        Federations::getFederations(*db, federations);
        QVERIFY(federations.isEmpty());
        QCOMPARE(Nations::getNationByName(*db, "GER").id, 0);
    }

    void storedNationsReplaceBuiltInCodes()
    {
        // createTable seeds the 36 built-in nations, so a new row gets an id above them.
        QVERIFY(Nations().createTable(*db));
        QCOMPARE(rowCount("Nations"), 36);
        Nations extra;
        extra.setName("XYZ");
        QVERIFY(extra.insert(*db) > 36);

        QStringList codes;
        // Reading rows from the table returns false, and the extra code comes last, after the 36
        // seeded ones.
        QVERIFY(!Nations::getNations(*db, codes));
        QCOMPARE(codes.size(), 37);
        QCOMPARE(codes.last(), QString("XYZ"));

        // An existing but empty table falls back to the built-in codes just like a missing one.
        QVERIFY(db->sql("DELETE FROM Nations;"));
        QVERIFY(Nations::getNations(*db, codes));
        QCOMPARE(codes.size(), 36);
    }

    void federationsTableStartsWithBuiltInRowsAndPictures()
    {
        QVERIFY(Federations().createTable(*db));
        QStringList codes;
        Federations::getFederations(*db, codes);
        QCOMPARE(codes.size(), 17);
        QCOMPARE(codes.first(), QString("BAD"));
        QCOMPARE(codes.at(15), QString::fromUtf8("THÜ"));
        QCOMPARE(codes.last(), QString("WTB"));

        // Ids follow list order: BAD is 1, THÜ at index 15 is 16, WTB is 17.
        const Federations first = Federations::getFederationById(*db, 1);
        QCOMPARE(first.name, QString("BAD"));
        QVERIFY(first.icon.isEmpty());
        const Federations bayern = Federations::getFederationById(*db, 2);
        QCOMPARE(bayern.longName, QString("Bayern"));
        QCOMPARE(bayern.icon, QByteArray("not decoded, kept as read"));
        // The code is found despite the blanks around it.
        const Federations last = Federations::getFederationByName(*db, QString::fromUtf8(" THÜ "));
        QCOMPARE(last.id, 16);
        QCOMPARE(last.longName, QString::fromUtf8("Thüringen"));
        QCOMPARE(Federations::getFederationById(*db, 17).name, QString("WTB"));
    }

    void lookupsWithoutKeyFindNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::newRow("id 0") << 0 << QString();
        QTest::newRow("negative id") << -3 << QString();
        QTest::newRow("empty code") << 0 << QString("");
        QTest::newRow("blank code") << 0 << QString("   ");
        QTest::newRow("unknown code") << 0 << QString("XXX");
        QTest::newRow("unknown id") << 99 << QString();
    }

    // A null code selects the lookup by id; an empty, blank or unknown code goes through the name
    // lookup. Every row must give an empty, invalid record from both tables.
    void lookupsWithoutKeyFindNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QVERIFY(Nations().createTable(*db));
        QVERIFY(Federations().createTable(*db));

        const Nations nation =
            code.isNull() ? Nations::getNationById(*db, id) : Nations::getNationByName(*db, code);
        const Federations federation = code.isNull() ? Federations::getFederationById(*db, id)
                                                     : Federations::getFederationByName(*db, code);
        // Viewing both as NameIcon lets one loop check the shared fields of either record type.
        for (const NameIcon* found :
             {static_cast<const NameIcon*>(&nation), static_cast<const NameIcon*>(&federation)}) {
            QCOMPARE(found->id, 0);
            QVERIFY(found->name.isEmpty());
            QVERIFY(found->icon.isEmpty());
            QVERIFY(!found->isValid());
        }
    }

    void nationByNameGivesStoredNameAndPicture()
    {
        QVERIFY(Nations().createTable(*db));
        NameIcon stored;
        // Row 13 is the seeded GER row, as the name lookup below confirms.
        QVERIFY(Nations().getDataById(*db, stored, 13));
        Nations germany;
        germany = stored;
        // The length is passed because the bytes contain a NUL; without it QByteArray would stop
        // at that byte.
        germany.icon = QByteArray("\x89PNG\0flag", 9);
        QVERIFY(germany.update(*db));

        const Nations found = Nations::getNationByName(*db, "GER");
        QCOMPARE(found.id, 13);
        QCOMPARE(found.longName, QString("Germany"));
        QCOMPARE(found.icon, germany.icon);
        QCOMPARE(found.tableName, QString("Nations"));
        QCOMPARE(Nations::getNationById(*db, 36).longName, QString("United States of Amerika"));
    }

    void storingABuiltInCodeUpdatesItsRow_data()
    {
        QTest::addColumn<bool>("federation");
        QTest::newRow("nation") << false;
        QTest::newRow("federation") << true;
    }

    void storingABuiltInCodeUpdatesItsRow()
    {
        QFETCH(bool, federation);
        Nations nation;
        Federations association;
        // The reference lets one body run against either table, chosen by the data row.
        NameIcon& imported = federation ? static_cast<NameIcon&>(association) : nation;
        QVERIFY(imported.createTable(*db));
        const QString table = imported.tableName;
        const int rows = rowCount(table);
        const QString code = federation ? "BAY" : "GER";
        OrvoDBList<NameIcon> before;
        // Filters by code only; the table name must be set so getData searches the same table.
        NameIcon filter = nameIcon(code, QString());
        filter.tableName = table;
        QVERIFY(imported.getData(*db, before, &filter));
        QCOMPARE(before.size(), 1);

        imported.setName(code);
        imported.setLongName("Imported long name");
        imported.icon = QByteArray("\x89PNG\0imported", 13);
        // Inserting a code that already exists updates that row: the returned id is the existing
        // one and the row count stays the same.
        QCOMPARE(imported.insert(*db), before.first().id);
        QCOMPARE(rowCount(table), rows);
        OrvoDBList<NameIcon> after;
        QVERIFY(imported.getData(*db, after, &filter));
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first().id, before.first().id);
        QCOMPARE(after.first().longName, QString("Imported long name"));
        QCOMPARE(after.first().icon, imported.icon);
    }

    void alterTableCreatesOnlyAMissingTable()
    {
        Nations nations;
        // The first call creates and seeds the table; the second finds it and leaves the 36 rows
        // alone.
        QVERIFY(nations.alterTable(*db));
        QCOMPARE(rowCount("Nations"), 36);
        QVERIFY(nations.alterTable(*db));
        QCOMPARE(rowCount("Nations"), 36);

        NameIcon plain;
        // A bare NameIcon names no table, so both calls fail.
        QVERIFY(!plain.alterTable(*db));
        QVERIFY(!plain.createTable(*db));
    }

    void recordRoundTripAndRefusals()
    {
        Federations federation;
        // The setters trim and collapse inner whitespace, tabs included: "  NEU  X " becomes "NEU
        // X".
        federation.setName("  NEU  X ");
        federation.setLongName(" Neuer \t Verband ");
        QCOMPARE(federation.name, QString("NEU X"));
        QCOMPARE(federation.longName, QString("Neuer Verband"));
        // Before the table exists every write fails; a failed insert returns -1 and also stores it
        // as the id.
        QVERIFY(!federation.update(*db));
        QVERIFY(!federation.deleteData(*db));
        QCOMPARE(federation.insert(*db), -1);
        QCOMPARE(federation.id, -1);

        QVERIFY(federation.alterTable(*db));
        federation.icon = "logo";
        federation.setLongName("Neuer \"Verband\"");
        const int id = federation.insert(*db);
        // 17 seeded rows, so the first new row gets id 18.
        QCOMPARE(id, 18);

        NameIcon read;
        QVERIFY(federation.getDataById(*db, read, unsigned(id)));
        QCOMPARE(read.tableName, QString("Federations"));
        // Double quotes in the long name come back as single quotes.
        QCOMPARE(read.longName, QString("Neuer 'Verband'"));
        QCOMPARE(read.icon, QByteArray("logo"));
        QVERIFY(!federation.getDataById(*db, read, 0));
        QVERIFY(!federation.getDataById(*db, read, 99));

        // Deleting clears id and name but keeps the table name, and the table drops back to its 17
        // seeded rows.
        QVERIFY(federation.deleteData(*db));
        QCOMPARE(federation.id, 0);
        QVERIFY(federation.name.isEmpty());
        QCOMPARE(federation.tableName, QString("Federations"));
        QCOMPARE(rowCount("Federations"), 17);
    }

    // A flag another program stored as a picture file's bytes stays as
    // stored when the long name is changed and saved.
    void aStoredIconIsKeptWhenTheNameChanges()
    {
        Federations federation;
        QVERIFY(federation.alterTable(*db));
        federation.setName("NEU");
        const int id = federation.insert(*db);
        // Written as a blob straight through SQL, so the bytes never pass through the record's own
        // icon field.
        const SqlCell icon(SqlCell::Blob, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10));
        QVERIFY(db->sql("UPDATE Federations SET Icon = ? WHERE ID = ?;", {icon.toValue(), id}));
        NameIcon read;
        QVERIFY(federation.getDataById(*db, read, unsigned(id)));
        read.setLongName("Neuer Verband");
        QVERIFY(read.update(*db));
        resultList result;
        // Set so result.cells holds the typed values next to result.rows; the icon is compared
        // there as a SqlCell.
        result.keepCells = true;
        QVERIFY(db->query("SELECT LongName, Icon FROM Federations WHERE ID = ?;", {id}, result));
        QCOMPARE(result.rows.value(0).value(0), QString("Neuer Verband"));
        QVERIFY(result.cells.value(0).value(1) == icon);
    }

    void equalityIgnoresTheTable()
    {
        Nations nation;
        // The helper's setName trims " GER ", and assigning into a Nations object keeps its table
        // name.
        nation = nameIcon(" GER ", "Germany", 13);
        Federations federation;
        federation = nameIcon("GER", "Germany", 13);
        QCOMPARE(nation.tableName, QString("Nations"));
        // Equal data in different tables compares equal; only sameDerivedClass tells the two types
        // apart.
        QVERIFY(nation == federation);
        QVERIFY(!nation.sameDerivedClass(federation));
        QVERIFY(nation.sameDerivedClass(Nations()));
        federation.icon = "x";
        // A differing icon alone makes the records unequal.
        QVERIFY(nation != federation);

        // clear keeps the table name; afterwards a long name alone makes the record valid again.
        nation.clear();
        QCOMPARE(nation.tableName, QString("Nations"));
        QVERIFY(!nation.isValid());
        nation.setLongName("Germany");
        QVERIFY(nation.isValid());
    }
};

QTEST_MAIN(TestNations)
#include "tst_Nations.moc"
