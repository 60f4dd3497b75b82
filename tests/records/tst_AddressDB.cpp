/*
 * Runs Qt tests of AddressDB against files in a temporary folder: init opens a fresh address.ldb
 * before each test and cleanup deletes the connection, so every test starts from the tables a new
 * file gets. Signals are counted with QSignalSpy and refusals are read through getErrorTextValue.
 * For saves, addEditRows makes one data row per kind of record. Its Edit reads row 77, planted by
 * storeRow77, and returns a Save that writes the record only when called, so a test can swap the
 * file, add rules to the table or lock it between the read and the write. storedRows and the ID
 * list then show whether the file was left as it was.
 */
#include "records/ACTeamData.h"
#include "records/AddressDB.h"
#include "records/Federations.h"
#include "records/Nations.h"
#include "records/RecordTable.h"
#include "support/DatabaseSentence.h"
#include "support/ReadingConnection.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Reads the stored record of an id, changes a field the user edits and saves
// the record.
// Saves a record read and changed before; empty when it was saved, else why
// not.
using Save = std::function<QString()>;
// Reads the record of row 77 and changes it, to be saved later.
using Edit = std::function<Save(AddressDB& db)>;
// Registers Edit as a meta-type, which QTest::addColumn<Edit> and QFETCH need to carry the
// closures through the data tables.
Q_DECLARE_METATYPE(Edit)

namespace {

// Makes the join flag readable for the checks.
class JoiningAddressDB : public AddressDB
{
public:
    using AddressDB::joining;
};

// These are the exact refusal texts the checks compare: one for an id of 0, one for deleting a
// club that still has persons. The first holds an HTML entity and is compared as stored.
const QString indexError = QString::fromUtf8("Der angegebene Index ist ungültig (&lt;=0).");
const QString clubHasPersons = QString::fromUtf8("Dem Verein sind noch Sportler zugeordnet!");

// Builds an unsaved club with nation GER and the given federation, empty by default. The caller's
// insert sets its id.
Club club(const QString& name, const QString& verband = QString())
{
    Club c;
    c.Name(name);
    c.verband = verband;
    c.nation = "GER";
    return c;
}

// Builds an unsaved person of the given club id with a fixed birthday, gender 2 and nation GER.
// Roles is the attribute string, "A" by default, which the club-delete rows vary to C, R and F.
Athlete person(const QString& name, int clubId, const QString& roles = "A")
{
    Athlete a;
    a.setName(name);
    a.setClub(clubId);
    a.setAttributes(roles);
    a.setBirthday(QDate(2005, 6, 17));
    a.setGender(2);
    a.setNation("GER");
    return a;
}

// Collects the first argument of each emission a spy caught, in order, as an int. For the id
// signals this gives, for example, {1, 2, 1} after two inserts and an update of the first record.
QList<int> ids(const QSignalSpy& spy)
{
    QList<int> result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

} // namespace

class TestAddressDB : public QObject
{
    Q_OBJECT

private:
    // Holds every file the tests write, through path(). The folder and its files go when the test
    // object is destroyed.
    QTemporaryDir folder;
    // Made new in init and deleted in cleanup, so no connection or state read from a file passes
    // from one test to the next. Tests that need another file delete it and make a new one in its
    // place.
    JoiningAddressDB* db = nullptr;
    // Its boxes() list is cleared in init, so each test counts only its own: one for the upgrade
    // of an older file, none for reopening a new one.
    TestEnvironment environment;

    QString path(const QString& name) const { return folder.filePath(name); }

    // A file as an older version of the program wrote it: Descriptor, clubs
    // without nation and logo, persons without nation, language and roles.
    void writeOlderFile(const QString& file, bool writeProtected)
    {
        // A plain OrvoDB writes the file without adding address tables of its own. The address
        // magic is what lets AddressDB accept the file rather than refuse it as foreign.
        OrvoDB old;
        QVERIFY(old.open(file));
        QVERIFY(old.setMagic(AddressDB::addressMagic));
        QVERIFY(old.sql("CREATE TABLE vereine ( ID INTEGER PRIMARY KEY,Name VARCHAR(32),Verband "
                        "VARCHAR(32),Nummer VARCHAR(16),Fachwart VARCHAR(32),PLZ VARCHAR(10),Ort "
                        "VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),Fax "
                        "VARCHAR(32) ) ;"));
        QVERIFY(old.sql("CREATE TABLE sportler ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang "
                        "INTEGER,Lizense VARCHAR(12),Vorname VARCHAR(32),Nachname  VARCHAR(32),"
                        "m_w CHAR,PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),Tel "
                        "VARCHAR(32),Email VARCHAR(64) ) ;"));
        // The values follow the column order declared above: club 4, and person 9 of club 4 with
        // birth year 2003 and gender 'w'. Both are read back after the upgrade.
        QVERIFY(old.sql("INSERT INTO vereine VALUES (4, 'RV Alt', 'WTB', '17', 'Hans Meier', "
                        "'70173', 'Stuttgart', 'Weg 1', '0711', 'rv@alt.de', '');"));
        QVERIFY(old.sql("INSERT INTO sportler VALUES (4, 9, 2003, '', 'Anna', 'Berg', 'w', '', "
                        "'', '', '', '');"));
        // A non-empty write password makes the file open write-locked, and a locked file keeps
        // this layout: no Nation or Logo column, no namen or wettkampf table.
        if (writeProtected)
            QVERIFY(old.sql("UPDATE Descriptor SET wrPasswd = 'abcdefghijklm';"));
    }

    // Anna Berg of the RV Bonn (NRW), by her id.
    unsigned storeAnnaOfRvBonn()
    {
        // Returns the athlete's id as unsigned, the type getExpandedAthleteById takes. In a fresh
        // file this is 1, the id that the change rows below address with WHERE ID = 1.
        Club rv = club("RV Bonn", "NRW");
        db->insertClub(rv);
        Athlete anna = person("Anna Berg", rv.id);
        db->insertAthlete(anna);
        return unsigned(anna.getId());
    }

    // Column names in declared order. Checks of appended columns take mid() of this list, for
    // example mid(11) for the club columns past the eleven older ones.
    QStringList columns(const QString& table)
    {
        resultList fields;
        db->getTableFields(table, fields);
        return fields.columnNames;
    }

    // Each kind of record written back, by its table.
    static void addEditRows(const QString& suffix = QString(),
                            const std::function<void(QTestData&)>& rest = {})
    {
        // Each row is named by kind plus suffix, which keeps the fault rows unique, and carries
        // the table and the Edit. rest appends any further columns the calling data slot declared.
        const auto row = [&](const char* kind, const char* table, const Edit& edit) {
            QTestData& data = QTest::newRow(qPrintable(QLatin1String(kind) + suffix))
                              << QString(table) << edit;
            if (rest)
                rest(data);
        };
        // Turns an update's bool into the Save result: empty on success, otherwise the file's
        // error text as the user would read it.
        const auto saved = [](bool stored, OrvoDB& db) {
            return stored ? QString() : db.getErrorTextValue();
        };
        // Two club rows, one listing the clubs with the Logo column and one without, so both ways
        // of reading a club are saved back.
        for (const Club::LogoColumn logo : {Club::WITH_LOGO, Club::WITHOUT_LOGO}) {
            row(logo == Club::WITH_LOGO ? "club" : "club without logo", "vereine",
                [=](AddressDB& db) -> Save {
                    OrvoDBList<Club> clubs;
                    db.getClubs(clubs, nullptr, Club::UNSORTED, logo);
                    Club c = listed(clubs, [](const Club& read) { return read.id; });
                    c.Name("RV Neu");
                    // mutable, because a by-value capture is otherwise const inside the lambda,
                    // and the update is given the captured record.
                    return [=, &db]() mutable { return saved(db.updateClub(c), db); };
                });
        }
        row("person", "sportler", [=](AddressDB& db) -> Save {
            OrvoDBList<Athlete> persons;
            db.getAllPersons(persons, nullptr, Athlete::UNSORTED);
            Athlete a = listed(persons, [](const Athlete& read) { return read.getId(); });
            a.setName("Anna Neu");
            return [=, &db]() mutable { return saved(db.updateAthlete(a), db); };
        });
        row("competition", "wettkampf", [=](AddressDB& db) -> Save {
            QList<Competition> competitions;
            db.getWettkampf(competitions, nullptr);
            Competition c = listed(competitions, [](const Competition& read) { return read.id; });
            c.date = QDate(2026, 5, 1);
            c.ort = "Bonn";
            c.name = "Cup";
            return [=, &db]() mutable { return saved(db.updateWettkampf(c), db); };
        });
        row("name", "namen", [=](AddressDB& db) -> Save {
            QList<SimpleName> names;
            db.getNamen(names);
            SimpleName name = listed(names, [](const SimpleName& read) { return read.id; });
            name.setName("Neu");
            return [=, &db]() mutable { return saved(db.updateName(name), db); };
        });
        // Nations and Federations share one Edit shape: kind.getData lists that table's rows and
        // updateNameIcon stores the item. kind is captured by value, so the temporary Nations() or
        // Federations() passed below lives on in the closure.
        const auto nameIcon = [=](const NameIcon& kind, const QString& longName) {
            return [=](AddressDB& db) -> Save {
                OrvoDBList<NameIcon> rows;
                kind.getData(db, rows, nullptr);
                NameIcon item = listed(rows, [](const NameIcon& read) { return read.id; });
                item.setLongName(longName);
                return [=, &db]() mutable { return saved(db.updateNameIcon(item), db); };
            };
        };
        row("nation", "Nations", nameIcon(Nations(), "Neuland"));
        row("federation", "Federations", nameIcon(Federations(), "Neuer Verband"));
        // The team reports its own failure through errorId and refusal(), so its Save builds the
        // text with RecordTable::failureText instead of reading the file's error text.
        row("team", "Teams", [](AddressDB& db) -> Save {
            OrvoDBList<ACTeamData> teams;
            ACTeamData::getTeams(db, teams, nullptr);
            ACTeamData team = listed(teams, [](const ACTeamData& read) { return read.id; });
            team.setName("Team Neu");
            return [=, &db]() mutable {
                return team.update(db)
                           ? QString()
                           : RecordTable::failureText("", team.errorId, db, team.refusal());
            };
        });
    }

    // The record of row 77 as the listings read it, whatever cell holds its
    // id.
    template <class List, class Id>
    static typename List::value_type listed(const List& list, const Id& idOf)
    {
        // Returns the first record whose id, as idOf reads it, is 77. When none is listed, a
        // default record comes back, whose id of 0 the saves refuse with the index error.
        for (const auto& record : list) {
            if (idOf(record) == 77)
                return record;
        }
        return typename List::value_type();
    }

    // Every table a record is written to, row 77 of each holding only its id.
    static void storeRow77(OrvoDB& file, const QString& table)
    {
        // A new AddressDB file has no Teams, Nations or Federations table, so they are created
        // before row 77 is planted in the table under test.
        QVERIFY(ACTeamData::createTable(file));
        QVERIFY(Nations().createTable(file) && Federations().createTable(file));
        QVERIFY(file.sql(QString("INSERT INTO %1 (ID) VALUES (77);").arg(table)));
    }

    // The rows of a table with every cell as stored.
    static QList<QStringList> storedRows(OrvoDB& file, const QString& table)
    {
        // Each cell comes back as its SQLite type joined to its hex bytes, so an integer and a
        // text of the same digits differ. A check with this therefore catches a cell that kept its
        // value but changed type. The rowid order keeps the comparison stable.
        resultList fields;
        file.getTableFields(table, fields);
        QStringList cells;
        for (const QString& column : fields.columnNames)
            cells << QString("typeof(%1) || ':' || hex(%1)").arg(column);
        resultList rows;
        file.query(QString("SELECT %1 FROM %2 ORDER BY rowid;").arg(cells.join(", "), table), rows);
        return rows.rows;
    }

    // The table as a hand-made file or another program's copy may hold it:
    // the same columns and rows, without types or keys, and with the
    // constraints given.
    void makeKeyless(const QString& table, const QString& constraints = QString(),
                     const QString& idColumn = "ID")
    {
        // Only the column named exactly ID is replaced by idColumn, such as "ID TEXT" or "ID
        // INTEGER PRIMARY KEY". The others are declared by name alone and lose their types, and
        // the rows are copied over in column order before the old table is dropped.
        const QStringList declared =
            columns(table).replaceInStrings(QRegularExpression("^ID$"), idColumn);
        // constraints is appended after the last column, so callers pass it starting with a comma.
        QVERIFY(db->sql(QString("ALTER TABLE %1 RENAME TO kept; CREATE TABLE %1 (%2%3); INSERT "
                                "INTO %1 SELECT * FROM kept; DROP TABLE kept;")
                            .arg(table, declared.join(", "), constraints)));
    }

    // The column of the table that its edit above writes, and what it
    // writes there.
    static QStringList editedCell(const QString& table)
    {
        // These must match what the Edits in addEditRows write: the replace fault declares this
        // column UNIQUE and plants row 78 with this very value, so the save collides with it.
        static const QHash<QString, QStringList> cells{
            {"vereine", {"Name", "RV Neu"}},      {"sportler", {"Nachname", "Neu"}},
            {"wettkampf", {"Ort", "Bonn"}},       {"namen", {"NAME", "Neu"}},
            {"Nations", {"LongName", "Neuland"}}, {"Federations", {"LongName", "Neuer Verband"}},
            {"Teams", {"Name", "Team Neu"}}};
        return cells.value(table);
    }

    // The file at the path, other.ldb put in its place: moved there, or its
    // bytes written over the file's own.
    void replaceFile(bool moved)
    {
        // A move removes address.ldb and renames other.ldb onto its path. Otherwise address.ldb is
        // truncated and other.ldb's bytes are copied into it, so the path names the same file with
        // new contents.
        if (moved) {
            QVERIFY(QFile::remove(path("address.ldb")));
            QVERIFY(QFile::rename(path("other.ldb"), path("address.ldb")));
            return;
        }
        QFile source(path("other.ldb"));
        QFile target(path("address.ldb"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // write returns the number of bytes written, so a short copy fails here instead of passing
        // unnoticed.
        QVERIFY(target.write(source.readAll()) == source.size());
    }

private slots:
    void init()
    {
        // Removing the last test's file makes open create a new address.ldb with its tables.
        environment.clearBoxes();
        QFile::remove(path("address.ldb"));
        db = new JoiningAddressDB;
        QVERIFY(db->open(path("address.ldb")));
    }

    void cleanup() { delete db; }

    void newFileGetsDescriptorAndTablesInOrder()
    {
        QCOMPARE(db->getMagic(), 940829);
        // A new file gets Descriptor first and then the four address tables in this order.
        QCOMPARE(db->getTableNames(),
                 QStringList({"Descriptor", "vereine", "sportler", "namen", "wettkampf"}));
        QVERIFY(!db->isWriteLocked());

        // Reopening a file in the current layout adds no table and shows no box.
        db->close();
        QVERIFY(db->open(path("address.ldb")));
        QCOMPARE(db->getTableNames().size(), 5);
        QVERIFY(environment.boxes().isEmpty());
    }

    void olderLayoutIsUpgradedAndKeepsItsRows()
    {
        // db is deleted first and the older file is written with a plain connection, then opened
        // by a new AddressDB.
        delete db;
        db = nullptr;
        writeOlderFile(path("old.ldb"), false);
        db = new JoiningAddressDB;
        QVERIFY(db->open(path("old.ldb")));

        QCOMPARE(db->getTableNames(),
                 QStringList({"Descriptor", "vereine", "sportler", "namen", "wettkampf"}));
        // The upgrade appends columns after the older ones, two to the eleven club columns and
        // five to the twelve person columns, and shows one box.
        QCOMPARE(columns("vereine").mid(11), QStringList({"Nation", "Logo"}));
        QCOMPARE(columns("sportler").mid(12),
                 QStringList({"Nation", "Language", "POC", "EmergencyPhone", "Attributes"}));
        QCOMPARE(environment.boxes().size(), 1);

        Club stored;
        QVERIFY(db->getClubById(stored, 4));
        QCOMPARE(stored.name(), QString("RV Alt"));
        QCOMPARE(stored.contact.getCity(), QString("Stuttgart"));
        Athlete anna;
        QVERIFY(db->getAthleteById(anna, 9));
        QCOMPARE(anna.getFamilyname(), QString("Berg"));
        // The older file stores only a birth year, which reads back as 1 January of that year.
        QCOMPARE(anna.getBirthday(), QDate(2003, 1, 1));
        // A person from a table without an Attributes column reads back as an athlete.
        QVERIFY(anna.isAthlete());
    }

    void writeProtectedOlderFileKeepsItsLayout()
    {
        delete db;
        db = nullptr;
        writeOlderFile(path("locked.ldb"), true);
        db = new JoiningAddressDB;
        QVERIFY(db->open(path("locked.ldb")));
        // A write-locked older file is opened but not upgraded: three tables and eleven club
        // columns, while alterTable still reports success.
        QVERIFY(db->isWriteLocked());
        QCOMPARE(db->getTableNames(), QStringList({"Descriptor", "vereine", "sportler"}));
        QCOMPARE(columns("vereine").size(), 11);
        QVERIFY(db->alterTable());
    }

    void foreignFilesAreRefused_data()
    {
        QTest::addColumn<QString>("statement");
        // Two foreign layouts: a table but no Descriptor, and a Descriptor with a different magic
        // value.
        QTest::newRow("tables without Descriptor") << "CREATE TABLE fremd ( x INTEGER );";
        QTest::newRow("other magic") << "CREATE TABLE Descriptor ( magic INTEGER, version "
                                        "VARCHAR(128), rdPasswd VARCHAR(16), wrPasswd "
                                        "VARCHAR(16) ); INSERT INTO Descriptor VALUES "
                                        "(640925, '', '', '');";
    }

    void foreignFilesAreRefused()
    {
        QFETCH(QString, statement);
        {
            // The block closes the plain connection before AddressDB opens the same file.
            OrvoDB foreign;
            QVERIFY(foreign.open(path("foreign.ldb")));
            QVERIFY(foreign.sql(statement));
        }
        AddressDB address;
        // The file is refused with the type message and the AddressDB stays closed.
        QVERIFY(!address.open(path("foreign.ldb")));
        QCOMPARE(address.getErrorTextValue(),
                 QString("Dies ist keine Datenbank vom erforderlichen Typ!"));
        QVERIFY(!address.isOpen());
        {
            // A plain reopen shows the refusal added no table: only the one the statement made.
            OrvoDB check;
            QVERIFY(check.open(path("foreign.ldb")));
            QCOMPARE(check.getTableNames().size(), 1);
        }
        // Removing the file lets the next data row write its own foreign file from scratch.
        QFile::remove(path("foreign.ldb"));
    }

    void clubWithPersonsCannotBeDeleted_data()
    {
        QTest::addColumn<QString>("roles");
        // Each role letter makes the person count for the club, so every row must block the
        // delete.
        QTest::newRow("athlete") << "A";
        QTest::newRow("commissaire") << "C";
        QTest::newRow("responsible") << "R";
        QTest::newRow("contact") << "F";
    }

    void clubWithPersonsCannotBeDeleted()
    {
        QFETCH(QString, roles);
        Club rv = club("RV Bonn");
        const int clubId = db->insertClub(rv);
        Athlete member = person("Anna Berg", clubId, roles);
        QVERIFY(db->insertAthlete(member) > 0);

        QSignalSpy removed(db, &AddressDB::signalVereinRemoved);
        // The single and the bulk delete are both refused with the same text, emit no removal and
        // leave the club stored.
        QVERIFY(!db->deleteClub(unsigned(clubId)));
        QCOMPARE(db->getErrorTextValue(), clubHasPersons);
        QVERIFY(!db->deleteAllClubs());
        QCOMPARE(db->getErrorTextValue(), clubHasPersons);
        QVERIFY(removed.isEmpty());
        QCOMPARE(db->getCount("vereine"), 1);
    }

    void clubsWithoutPersonsAreDeleted()
    {
        QSignalSpy removed(db, &AddressDB::signalVereinRemoved);
        // An id of 0 is refused with the index error before anything is deleted.
        QVERIFY(!db->deleteClub(0));
        QCOMPARE(db->getErrorTextValue(), indexError);

        Club first = club("RV Eins");
        Club second = club("RV Zwei");
        Club third = club("RV Drei");
        db->insertClub(first);
        db->insertClub(second);
        db->insertClub(third);
        // The third club has a person, so at first only the second club can be deleted.
        Athlete elsewhere = person("Anna Berg", third.id);
        db->insertAthlete(elsewhere);
        QVERIFY(db->deleteClub(unsigned(second.id)));
        QCOMPARE(ids(removed), QList<int>({second.id}));

        // Once that person is gone, deleteAllClubs succeeds and emits one removal with id 0 after
        // the earlier id, and the table is empty.
        QVERIFY(db->deleteAthlete(unsigned(elsewhere.getId())));
        QVERIFY(db->deleteAllClubs());
        QCOMPARE(ids(removed), QList<int>({second.id, 0}));
        QCOMPARE(db->getCount("vereine"), 0);
    }

    void joinAthletes_data()
    {
        QTest::addColumn<unsigned>("a");
        QTest::addColumn<unsigned>("b");
        QTest::addColumn<unsigned>("kept");
        QTest::addColumn<int>("removed");
        // Persons get ids 1, 2 and 3, the first and third of the same name. Joining 3 and 1 in
        // either order keeps the smaller id 1 and removes 3. The same id twice, or a 0, returns
        // the other id and removes nothing.
        QTest::newRow("larger first") << 3u << 1u << 1u << 3;
        QTest::newRow("smaller first") << 1u << 3u << 1u << 3;
        QTest::newRow("same id") << 2u << 2u << 2u << 0;
        QTest::newRow("first 0") << 0u << 2u << 2u << 0;
        QTest::newRow("second 0") << 2u << 0u << 2u << 0;
    }

    void joinAthletes()
    {
        QFETCH(unsigned, a);
        QFETCH(unsigned, b);
        QFETCH(unsigned, kept);
        QFETCH(int, removed);
        Club rv = club("RV Bonn");
        db->insertClub(rv);
        for (const char* name : {"Anna Berg", "Ben Kuhn", "Anna Berg"}) {
            Athlete a = person(name, rv.id);
            db->insertAthlete(a);
        }
        // joining is set beforehand, so the check below shows the join clears it when no person
        // was removed and leaves it set when one was.
        db->joining = true;
        QSignalSpy removals(db, &AddressDB::signalSportlerRemoved);

        QCOMPARE(db->joinAthletes(a, b), kept);
        QCOMPARE(db->joining, removed != 0);
        QCOMPARE(ids(removals), removed ? QList<int>{removed} : QList<int>());
        QCOMPARE(db->getCount("sportler"), removed ? 2 : 3);
        Athlete survivor;
        QVERIFY(kept == 0 || db->getAthleteById(survivor, kept));
    }

    void joinReportsAJoinEvenWhenTheDeletionIsRefused()
    {
        Athlete a = person("Anna Berg", 1);
        db->insertAthlete(a);
        // With the persons table dropped, removing 4 fails. The join still returns the smaller id
        // 1, leaves joining set, and keeps the file's error naming the table.
        QVERIFY(db->sql("DROP TABLE sportler;"));
        QCOMPARE(db->joinAthletes(4, 1), 1u);
        QVERIFY(db->joining);
        QVERIFY(db->getErrorTextValue().contains("sportler"));
    }

    void insertsAndUpdatesSignalTheirIds()
    {
        QSignalSpy clubs(db, &AddressDB::signalVereinChanged);
        QSignalSpy persons(db, &AddressDB::signalSportlerChanged);
        QSignalSpy competitions(db, &AddressDB::signalWettkampfChanged);
        QSignalSpy competitionsRemoved(db, &AddressDB::signalWettkampfRemoved);
        QSignalSpy names(db, &AddressDB::signalNameChanged);
        QSignalSpy namesRemoved(db, &AddressDB::signalNameRemoved);

        Club first = club("RV Eins");
        Club second = club("RV Zwei");
        // Ids start at 1 in each table of a new file, and each successful insert or update emits
        // its changed signal with the record's id.
        QCOMPARE(db->insertClub(first), 1);
        QCOMPARE(db->insertClub(second), 2);
        first.verband = "BAY";
        QVERIFY(db->updateClub(first));
        QCOMPARE(ids(clubs), QList<int>({1, 2, 1}));

        Athlete anna = person("Anna Berg", 2);
        QCOMPARE(db->insertAthlete(anna), 1);
        QVERIFY(db->updateAthlete(anna));
        QCOMPARE(ids(persons), QList<int>({1, 1}));

        Competition cup;
        cup.date = QDate(2022, 3, 5);
        cup.ort = "Bonn";
        cup.name = "Cup";
        QCOMPARE(db->insertWettkampf(cup), 1);
        QVERIFY(db->updateWettkampf(cup));
        QVERIFY(db->deleteWettkampf(1));
        QCOMPARE(ids(competitions), QList<int>({1, 1}));
        QCOMPARE(ids(competitionsRemoved), QList<int>({1}));

        // A negative id given to SimpleName becomes 0. The name with spaces and a tab is inserted
        // as given and renamed below.
        SimpleName zeta(" Zeta \t Name ", -4);
        QCOMPARE(zeta.id, 0);
        SimpleName alpha("Alpha", 0);
        QCOMPARE(db->insertName(zeta), 1);
        QCOMPARE(db->insertName(alpha), 2);
        zeta.setName("Zeta \"neu\"");
        QVERIFY(db->updateName(zeta));
        QList<SimpleName> stored;
        // Alpha is listed first though inserted second. The double quotes of the new name come
        // back as single quotes, and the renamed record keeps id 1.
        QVERIFY(db->getNamen(stored));
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).name, QString("Alpha"));
        QCOMPARE(stored.at(1).name, QString("Zeta 'neu'"));
        QCOMPARE(stored.at(1).id, 1);
        // The delete emits only the removal signal. The changed list holds the two inserts and the
        // update.
        QVERIFY(db->deleteName(2));
        QCOMPARE(ids(names), QList<int>({1, 2, 1}));
        QCOMPARE(ids(namesRemoved), QList<int>({2}));
    }

    void failedInsertsEmitNothing()
    {
        // With the address tables dropped, every insert returns -1 and the name's id is set to -1.
        // The last error holds the file's syntax error, and no changed signal is emitted.
        QVERIFY(db->sql("DROP TABLE vereine; DROP TABLE sportler; DROP TABLE wettkampf; "
                        "DROP TABLE namen;"));
        QSignalSpy clubs(db, &AddressDB::signalVereinChanged);
        QSignalSpy persons(db, &AddressDB::signalSportlerChanged);
        QSignalSpy competitions(db, &AddressDB::signalWettkampfChanged);
        QSignalSpy names(db, &AddressDB::signalNameChanged);
        QSignalSpy nameIcons(db, &AddressDB::signalNameIconChanged);

        Club rv = club("RV");
        QCOMPARE(db->insertClub(rv), -1);
        Athlete anna = person("Anna Berg", 1);
        QCOMPARE(db->insertAthlete(anna), -1);
        Competition cup;
        QCOMPARE(db->insertWettkampf(cup), -1);
        SimpleName name("Name", 0);
        QCOMPARE(db->insertName(name), -1);
        QCOMPARE(name.id, -1);
        NameIcon plain;
        plain.setName("X");
        QCOMPARE(db->insertNameIcon(plain), -1);
        QVERIFY(db->getErrorTextValue().contains("syntax error"));

        for (const QSignalSpy* spy : {&clubs, &persons, &competitions, &names, &nameIcons})
            QVERIFY(spy->isEmpty());
    }

    // A new club that the file's rule leaves out is not stored, and takes no
    // id: not the one of the row stored before, which a later save of the
    // club would overwrite.
    void insertTheFileIgnoresIsRefused()
    {
        Club stored = club("RV Alt");
        QVERIFY(db->insertClub(stored) > 0);
        // RAISE(IGNORE) in a BEFORE INSERT trigger makes the file store nothing without reporting
        // an error, so only a check of the result shows that the row is missing.
        QVERIFY(db->sql("CREATE TRIGGER ignored BEFORE INSERT ON vereine BEGIN SELECT "
                        "RAISE(IGNORE); END;"));
        Club added = club("RV Neu");
        QCOMPARE(db->insertClub(added), -1);
        QVERIFY2(db->getErrorTextValue().contains("die Datei hat die neue Zeile nicht angenommen"),
                 qPrintable(db->getErrorTextValue()));
        // The refused club's id differs from the stored one, so saving it cannot overwrite the
        // stored club, which keeps its name.
        QVERIFY(added.id != stored.id);
        QVERIFY(!db->updateClub(added));
        Club read;
        QVERIFY(db->getClubById(read, unsigned(stored.id)));
        QCOMPARE(read.name(), QString("RV Alt"));
        QCOMPARE(db->getCount("vereine"), 1);
    }

    // A file may declare a club's name UNIQUE ON CONFLICT REPLACE: the
    // insert of a club of a stored name then deletes the stored club, and a
    // table whose ID is no key numbers the new row with the largest number,
    // the deleted club's own. The insert is refused, and the club stays.
    void insertThatWouldReplaceAnotherClubIsRefused_data()
    {
        QTest::addColumn<QString>("idColumn");
        QTest::newRow("ID a key") << "ID INTEGER PRIMARY KEY";
        QTest::newRow("ID no key") << "ID";
    }

    void insertThatWouldReplaceAnotherClubIsRefused()
    {
        QFETCH(QString, idColumn);
        // Row 77 is planted, the table is rebuilt with the UNIQUE REPLACE rule, and row 78 takes
        // the name the new club will carry, so the plain insert would replace row 78.
        storeRow77(*db, "vereine");
        makeKeyless("vereine", ", UNIQUE (Name) ON CONFLICT REPLACE", idColumn);
        QVERIFY(db->sql("INSERT INTO vereine (ID, Name) VALUES (78, 'RV Alt');"));
        const QList<QStringList> before = storedRows(*db, "vereine");
        Club added = club("RV Alt");
        QCOMPARE(db->insertClub(added), -1);
        QVERIFY2(db->getErrorTextValue().contains("andere Einträge derselben Tabelle gelöscht"),
                 qPrintable(db->getErrorTextValue()));
        // The refusal leaves every cell of the table, type included, as it was.
        QCOMPARE(storedRows(*db, "vereine"), before);
    }

    void updatesWithoutIdAreRefused()
    {
        QSignalSpy clubs(db, &AddressDB::signalVereinChanged);
        Club rv = club("RV");
        // Each kind of record with an id of 0 is refused with the index error: no signal is
        // emitted and no row is written.
        QVERIFY(!db->updateClub(rv));
        QCOMPARE(db->getErrorTextValue(), indexError);
        Athlete anna = person("Anna Berg", 1);
        QVERIFY(!db->updateAthlete(anna));
        QCOMPARE(db->getErrorTextValue(), indexError);
        Competition cup;
        QVERIFY(!db->updateWettkampf(cup));
        QCOMPARE(db->getErrorTextValue(), indexError);
        SimpleName name("Name", 0);
        QVERIFY(!db->updateName(name));
        QCOMPARE(db->getErrorTextValue(), indexError);
        Nations nation;
        QVERIFY(!db->updateNameIcon(nation));
        QCOMPARE(db->getErrorTextValue(), indexError);
        QVERIFY(clubs.isEmpty());
        QCOMPARE(db->getCount("vereine"), 0);
    }

    void failedUpdatesAndDeletesReportTheDatabaseText()
    {
        Club rv = club("RV");
        db->insertClub(rv);
        Athlete anna = person("Anna Berg", rv.id);
        db->insertAthlete(anna);
        Competition cup;
        db->insertWettkampf(cup);
        SimpleName name("Name", 0);
        db->insertName(name);
        Nations nation;
        nation.setName("XYZ");
        db->insertNameIcon(nation);
        // A refusal first, so that a stale reason cannot stand in for the next failure.
        Club unsaved;
        db->updateClub(unsaved);

        QVERIFY(db->sql("DROP TABLE vereine; DROP TABLE sportler; DROP TABLE wettkampf; "
                        "DROP TABLE namen; DROP TABLE Nations;"));
        // The user reads the database's reason, no name of the program's
        // functions; an update's reason below the record it did not store.
        const auto check = [&](bool result, const QString& table, const QString& record) {
            QVERIFY(!result);
            const QString notStored =
                record.isEmpty() ? QString() : record + " ist nicht gespeichert:<br>";
            QCOMPARE(db->getErrorTextValue(),
                     notStored + DatabaseSentence::statement("no such table: " + table));
        };
        // A competition without a name shows as empty bold tags in the not-stored line.
        check(db->updateClub(rv), "vereine", "Der Verein <b>RV</b>");
        check(db->updateAthlete(anna), "sportler", "Die Person <b>Anna Berg</b>");
        check(db->updateWettkampf(cup), "wettkampf", "Der Wettbewerb <b></b>");
        check(db->updateName(name), "namen", "Der Name <b>Name</b>");
        check(db->updateNameIcon(nation), "Nations", "Die Nation <b>XYZ</b>");
        check(db->deleteAthlete(unsigned(anna.getId())), "sportler", QString());
        check(db->deleteWettkampf(unsigned(cup.id)), "wettkampf", QString());
        check(db->deleteNameIcon(nation), "Nations", QString());
        // deleteClub looks for the club's persons first, so its failure names the persons table,
        // not the clubs.
        check(db->deleteClub(unsigned(rv.id)), "sportler", QString());
        // A failed delete leaves the record's fields as they were.
        QCOMPARE(nation.name, QString("XYZ"));
    }

    void deletesWithoutIdAreRefused()
    {
        QSignalSpy persons(db, &AddressDB::signalSportlerRemoved);
        QSignalSpy competitions(db, &AddressDB::signalWettkampfRemoved);
        QSignalSpy nameIcons(db, &AddressDB::signalNameIconRemoved);
        QVERIFY(!db->deleteAthlete(0));
        QCOMPARE(db->getErrorTextValue(), indexError);
        QVERIFY(!db->deleteWettkampf(0));
        QCOMPARE(db->getErrorTextValue(), indexError);
        Federations federation;
        QVERIFY(!db->deleteNameIcon(federation));
        QCOMPARE(db->getErrorTextValue(), indexError);
        for (const QSignalSpy* spy : {&persons, &competitions, &nameIcons})
            QVERIFY(spy->isEmpty());
    }

    void storingAnImportedNationCreatesTheTable()
    {
        QSignalSpy changed(db, &AddressDB::signalNameIconChanged);
        QSignalSpy removed(db, &AddressDB::signalNameIconRemoved);
        // A new file has no Nations or Federations table. Inserting a name icon creates it with
        // its stock rows: the nation gets 37 and the count after deleting it is 36, and the
        // federation gets 18.
        Nations nation;
        nation.setName("ZZZ");
        nation.setLongName("Neuland");
        QCOMPARE(db->insertNameIcon(nation), 37);
        Federations federation;
        federation.setName("NEU");
        QCOMPARE(db->insertNameIcon(federation), 18);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).value<NameIcon>().name, QString("ZZZ"));

        QStringList codes;
        QVERIFY(!Nations::getNations(*db, codes));
        QCOMPARE(codes.size(), 37);
        // The stock rows include GER with its long name.
        QCOMPARE(Nations::getNationByName(*db, "GER").longName, QString("Germany"));

        nation.setLongName("Neuland 2");
        QVERIFY(db->updateNameIcon(nation));
        QCOMPARE(changed.at(2).at(0).value<NameIcon>().longName, QString("Neuland 2"));
        // Deleting sets the record's id to 0, while the removal signal carries a copy with the old
        // id 37 and its table name.
        QVERIFY(db->deleteNameIcon(nation));
        QCOMPARE(nation.id, 0);
        QCOMPARE(removed.size(), 1);
        const NameIcon copy = removed.at(0).at(0).value<NameIcon>();
        QCOMPARE(copy.id, 37);
        QCOMPARE(copy.tableName, QString("Nations"));
        QCOMPARE(db->getCount("Nations"), 36);
    }

    void expandedAthleteAndPersonById()
    {
        Club rv = club("RV Bonn", "NRW");
        // The club's contact doubles as a person read by the negative club id. The expected fields
        // are the family name split from "Meier, Hans", the contact's e-mail, the club id, the
        // club's nation and the contact flag.
        rv.nation = "SUI";
        rv.contact.setName("Meier, Hans");
        rv.contact.setEmail("hans@rv.de");
        db->insertClub(rv);
        Athlete anna = person("Anna Berg", rv.id);
        db->insertAthlete(anna);

        ExpandedAthlete expanded;
        // The expanded read adds the club's name and federation to the athlete.
        QVERIFY(db->getExpandedAthleteById(expanded, unsigned(anna.getId())));
        QCOMPARE(expanded.clubName, QString("RV Bonn"));
        QCOMPARE(expanded.clubVerband, QString("NRW"));

        Athlete found;
        QVERIFY(db->getPersonById(found, anna.getId()));
        QCOMPARE(found.getFirstname(), QString("Anna"));
        QVERIFY(!db->getPersonById(found, 0));
        // A positive id reads an athlete and a negative one a club's contact. 0 and a missing club
        // fail.
        QVERIFY(db->getPersonById(found, -rv.id));
        QCOMPARE(found.getFamilyname(), QString("Meier"));
        QCOMPARE(found.getEmail(), QString("hans@rv.de"));
        QCOMPARE(found.getClub(), rv.id);
        QCOMPARE(found.getNation(), QString("SUI"));
        QVERIFY(found.isContact());
        QVERIFY(!db->getPersonById(found, -99));

        // An athlete whose club went is still read, without its club.
        QVERIFY(expanded.clubStored);
        // With the clubs gone, the athlete is still read, but the club fields set beforehand are
        // cleared.
        QVERIFY(db->sql("DELETE FROM vereine;"));
        expanded = ExpandedAthlete();
        expanded.clubName = "alt";
        QVERIFY(db->getExpandedAthleteById(expanded, unsigned(anna.getId())));
        QCOMPARE(expanded.getFamilyname(), QString("Berg"));
        QVERIFY(expanded.clubName.isEmpty());
        QVERIFY(!expanded.clubStored);
        QVERIFY(!db->getExpandedAthleteById(expanded, 99));
    }

    // Changes that pass by the signals (plain statements, a rollback) are
    // seen by the next read as well.
    void expandedAthleteFollowsEveryChange_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("clubName");
        // Each row lists statements run through plain sql, which bypass the signals, followed by
        // the family and club name the final read must show.
        QTest::newRow("athlete renamed")
            << QStringList{"UPDATE sportler SET Nachname = 'Kurz';"} << "Kurz"
            << "RV Bonn";
        // An upsert writes the row in place rather than deleting it first.
        QTest::newRow("athlete written back in place")
            << QStringList{"INSERT INTO sportler (ID, Nachname) VALUES (1, 'Kurz') ON "
                           "CONFLICT(ID) DO UPDATE SET Nachname = excluded.Nachname;"}
            << "Kurz"
            << "RV Bonn";
        QTest::newRow("club renamed")
            << QStringList{"UPDATE vereine SET Name = 'RV Köln';"} << "Berg"
            << "RV Köln";
        // The renamed athlete is read once while the savepoint holds the change. The rollback then
        // restores the old name, which the next read must show.
        QTest::newRow("rename rolled back")
            << QStringList{"SAVEPOINT s; UPDATE sportler SET Nachname = 'Kurz';",
                           "ROLLBACK TO s; RELEASE s;"}
            << "Berg"
            << "RV Bonn";
        // The persons table is rebuilt without its key and row 7 is added first, so ID 1 no longer
        // equals its rowid. The update by ID must still be seen.
        QTest::newRow("ids apart from row ids")
            << QStringList{"CREATE TABLE s2 AS SELECT * FROM sportler; DROP TABLE sportler; "
                           "CREATE TABLE sportler AS SELECT * FROM s2 WHERE 0; "
                           "INSERT INTO sportler (ID, Nachname) VALUES (7, 'Vorab'); "
                           "INSERT INTO sportler SELECT * FROM s2; DROP TABLE s2;",
                           "UPDATE sportler SET Nachname = 'Kurz' WHERE ID = 1;"}
            << "Kurz"
            << "RV Bonn";
        // The clubs table is recreated empty, so the athlete comes back without a club: empty name
        // and clubStored false.
        QTest::newRow("clubs dropped")
            << QStringList{"DROP TABLE vereine;", "CREATE TABLE vereine (ID INTEGER PRIMARY KEY, "
                                                  "Name VARCHAR(32), Verband VARCHAR(32));"}
            << "Berg" << QString();
    }

    void expandedAthleteFollowsEveryChange()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, family);
        QFETCH(QString, clubName);
        const unsigned anna = storeAnnaOfRvBonn();
        ExpandedAthlete expanded;
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        // A read follows each change, so every later change comes after a read of the same athlete
        // and must still show in the final read.
        for (const QString& change : changes) {
            QVERIFY2(db->sql(change), qPrintable(db->getErrorTextValue()));
            db->getExpandedAthleteById(expanded, anna);
        }
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QCOMPARE(expanded.clubStored, !clubName.isEmpty());
        QCOMPARE(expanded.getFamilyname(), family);
        QCOMPARE(expanded.clubName, clubName);
    }

    // A file from elsewhere may hold a UNIQUE index on the persons: a REPLACE
    // then deletes the kept athlete without SQLite counting or telling it.
    void athleteReplacedAwayIsNoLongerKept_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("replacing");
        QTest::addColumn<bool>("schemaWhileKept");
        const QString uniqueName = "CREATE UNIQUE INDEX family ON sportler (Nachname);";
        const QString insertOrReplace =
            "INSERT OR REPLACE INTO sportler (ID, Nachname) VALUES (50, 'Berg');";
        // The replacing row takes the athlete's family name under a UNIQUE index or constraint, so
        // its row is deleted and the read must then fail.
        QTest::newRow("INSERT OR REPLACE") << uniqueName << insertOrReplace << false;
        QTest::newRow("INSERT OR REPLACE, index made while kept")
            << uniqueName << insertOrReplace << true;
        QTest::newRow("REPLACE INTO")
            << uniqueName << "REPLACE INTO sportler (ID, Nachname) VALUES (50, 'Berg');" << false;
        // Row 50 is first added under another name and then renamed onto the athlete's name.
        QTest::newRow("UPDATE OR REPLACE")
            << uniqueName + "INSERT INTO sportler (ID, Nachname) VALUES (50, 'Kurz');"
            << "UPDATE OR REPLACE sportler SET Nachname = 'Berg' WHERE ID = 50;" << false;
        QTest::newRow("plain INSERT, table declares ON CONFLICT REPLACE")
            << "ALTER TABLE sportler RENAME TO s2; CREATE TABLE sportler (Verein INTEGER, ID "
               "INTEGER PRIMARY KEY, Jahrgang INTEGER, Lizense VARCHAR(12), Vorname VARCHAR(32), "
               "Nachname VARCHAR(32) UNIQUE ON CONFLICT REPLACE, m_w CHAR, PLZ VARCHAR(10), Ort "
               "VARCHAR(32), Str VARCHAR(32), Tel VARCHAR(32), Email VARCHAR(64), Nation "
               "VARCHAR(4), Language VARCHAR(32), POC VARCHAR(32), EmergencyPhone VARCHAR(32), "
               "Attributes VARCHAR(32)); INSERT INTO sportler SELECT * FROM s2; DROP TABLE s2;"
            << "INSERT INTO sportler (ID, Nachname) VALUES (50, 'Berg');" << false;
    }

    void athleteReplacedAwayIsNoLongerKept()
    {
        QFETCH(QString, schema);
        QFETCH(QString, replacing);
        QFETCH(bool, schemaWhileKept);
        const unsigned anna = storeAnnaOfRvBonn();
        ExpandedAthlete expanded;
        // Reading before the schema change covers an index made while the athlete has already been
        // read.
        if (schemaWhileKept)
            QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QVERIFY2(db->sql(schema), qPrintable(db->getErrorTextValue()));
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QVERIFY2(db->sql(replacing), qPrintable(db->getErrorTextValue()));
        QVERIFY(!db->getExpandedAthleteById(expanded, anna));
    }

    void savedRecordsKeepCellsOfColumnsAddedElsewhere_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Edit>("edit");
        addEditRows();
    }

    // Another program may add columns of its own: a record written back keeps
    // their cells as stored, text and blob alike.
    void savedRecordsKeepCellsOfColumnsAddedElsewhere()
    {
        QFETCH(QString, table);
        QFETCH(Edit, edit);
        storeRow77(*db, table);
        // Fremd is declared without a type and FremdBlob with a default of 0. Row 77 gets a text
        // and a blob, which the save must keep with their types.
        QVERIFY(db->sql(QString("ALTER TABLE %1 ADD COLUMN Fremd; ALTER TABLE %1 ADD COLUMN "
                                "FremdBlob DEFAULT 0; UPDATE %1 SET Fremd = 'bleibt', FremdBlob = "
                                "x'00ff' WHERE ID = 77;")
                            .arg(table)));
        // edit reads row 77, and its Save writes the record back at once.
        const QString refusal = edit(*db)();
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        resultList foreign;
        QVERIFY(db->query(QString("SELECT typeof(Fremd), hex(Fremd), typeof(FremdBlob), "
                                  "hex(FremdBlob) FROM %1 WHERE ID = 77;")
                              .arg(table),
                          foreign));
        // The expected row is the text and the blob written above, each with its type and as hex.
        QCOMPARE(foreign.rows, QList<QStringList>({{"text", "626C65696274", "blob", "00FF"}}));
    }

    void aRecordIsWrittenOnlyIntoItsOwnRowOfItsOwnFile_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("reason");
        // Each fault gives whether the save succeeds and a piece of the refusal the user reads.
        // With eight kinds of record, each fault yields eight rows, 120 in all.
        const struct
        {
            const char* fault;
            bool saved;
            const char* reason;
        } faults[] = {{"another file open", false, "gelesen"},
                      {"same file opened again", true, ""},
                      {"file moved to the same path", false, "seither ersetzt"},
                      {"file written over at the same path", false, "seither ersetzt"},
                      {"file moved to the path while open", false, "an die Stelle"},
                      {"file deleted while open", false, "gelöscht oder an eine andere Stelle"},
                      {"another row in the way replaced", false, "andere Einträge"},
                      {"another row removed by a trigger", false, "andere Einträge"},
                      {"row deleted meanwhile", false, "inzwischen gelöscht"},
                      {"update ignored by the file", false, "nicht angenommen"},
                      {"update logged by the file", true, ""},
                      {"ID no key", true, ""},
                      {"ID no key, a text", true, ""},
                      {"ID no key, a real", true, ""},
                      {"ID no key, twice", false, "in 2 Zeilen"}};
        for (const auto& fault : faults) {
            // rest runs while addEditRows is still adding the row, so capturing fault by reference
            // is enough.
            addEditRows(QStringLiteral(", ") + fault.fault, [&fault](QTestData& data) {
                data << QString(fault.fault) << fault.saved << QString::fromUtf8(fault.reason);
            });
        }
    }

    // A record read from a file is written into its own row of that file or
    // refused, naming why, with the file left as it was: never into the row
    // of the same id in the file open now, never as a new row in place of a
    // deleted one, never reported as saved when the file ignored the write.
    // A table whose ID is no key (a hand-made file, another program's copy)
    // takes the write of the one row of that ID, also an ID stored as text
    // or real.
    void aRecordIsWrittenOnlyIntoItsOwnRowOfItsOwnFile()
    {
        QFETCH(QString, table);
        QFETCH(Edit, edit);
        QFETCH(QString, fault);
        QFETCH(bool, saved);
        QFETCH(QString, reason);
        storeRow77(*db, table);
        // Keyless faults first rebuild the table. The text and real variants then store ID 77 as '
        // 77' or 77.0, which the save must still find.
        if (fault.startsWith("ID no key"))
            makeKeyless(table);
        if (fault.endsWith("a text"))
            QVERIFY(db->sql(QString("UPDATE %1 SET ID = ' 77' WHERE ID = 77;").arg(table)));
        if (fault.endsWith("a real"))
            QVERIFY(db->sql(QString("UPDATE %1 SET ID = 77.0 WHERE ID = 77;").arg(table)));
        // The record is read here, before the fault, and written only after it.
        const Save save = edit(*db);
        // File faults prepare other.ldb with its own row 77, so a save sent to the wrong file
        // would find a row to write.
        if (fault.startsWith("another file") || fault.startsWith("file ")) {
            QFile::remove(path("other.ldb"));
            AddressDB other;
            QVERIFY(other.open(path("other.ldb")));
            storeRow77(other, table);
        }
        // Opening another file on the same connection must refuse the save, while reopening the
        // same file must let it through.
        if (fault == "another file open") {
            QVERIFY(db->open(path("other.ldb")));
        } else if (fault == "same file opened again") {
            QVERIFY(db->open(path("address.ldb")));
        } else if (fault == "file moved to the path while open") {
            replaceFile(true);
        } else if (fault == "file deleted while open") {
            QVERIFY(QFile::remove(path("address.ldb")));
        } else if (fault.endsWith("the same path")) {
            db->close();
            replaceFile(fault.startsWith("file moved"));
            QVERIFY(db->open(path("address.ldb")));
        } else if (fault == "another row in the way replaced") {
            // The edited column gets a UNIQUE REPLACE rule, and row 78 already holds the value the
            // save writes, so saving would delete row 78.
            const QStringList cell = editedCell(table);
            makeKeyless(table, QString(", UNIQUE (%1) ON CONFLICT REPLACE").arg(cell.value(0)));
            QVERIFY(db->sql(
                QString("INSERT INTO %1 (ID, %2) VALUES (78, ?);").arg(table, cell.value(0)),
                SqlValues{cell.value(1)}));
        } else if (fault == "another row removed by a trigger") {
            // The trigger deletes row 78 whenever row 77 is written.
            QVERIFY(db->sql(QString("INSERT INTO %1 (ID) VALUES (78); CREATE TRIGGER removes "
                                    "AFTER UPDATE ON %1 BEGIN DELETE FROM %1 WHERE ID = 78; END;")
                                .arg(table)));
        } else if (fault == "row deleted meanwhile") {
            QVERIFY(db->sql(QString("DELETE FROM %1 WHERE ID = 77;").arg(table)));
        } else if (fault == "update ignored by the file") {
            QVERIFY(db->sql(QString("CREATE TRIGGER ignored BEFORE UPDATE ON %1 BEGIN SELECT "
                                    "RAISE(IGNORE); END;")
                                .arg(table)));
        } else if (fault == "update logged by the file") {
            // A trigger that only writes to another table is accepted, and the save succeeds.
            QVERIFY(
                db->sql(QString("CREATE TABLE changes (name); CREATE TRIGGER logged AFTER UPDATE "
                                "ON %1 BEGIN INSERT INTO changes VALUES ('%1'); END;")
                            .arg(table)));
        } else if (fault.endsWith("twice")) {
            // Copying row 77 into the keyless table leaves two rows of that ID. The save must
            // refuse them, naming two rows.
            QVERIFY(db->sql(QString("INSERT INTO %1 SELECT * FROM %1 WHERE ID = 77;").arg(table)));
        }
        const QList<QStringList> before = storedRows(*db, table);
        // Lists each row's ID with its type in rowid order. No save, successful or not, may change
        // an ID or its type.
        const auto ids = [this, &table] {
            resultList result;
            db->query(QString("SELECT typeof(ID), hex(ID) FROM %1 ORDER BY rowid;").arg(table),
                      result);
            return result.rows;
        };
        const QList<QStringList> idsBefore = ids();
        const QString refusal = save();
        QVERIFY2(refusal.isEmpty() == saved, qPrintable(refusal));
        QCOMPARE(ids(), idsBefore);
        if (saved) {
            // A successful save must have changed the table. A refused one must name its reason
            // and leave every cell as before.
            QVERIFY(storedRows(*db, table) != before);
            return;
        }
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
        QCOMPARE(storedRows(*db, table), before);
    }

    void aRecordRefusedUnderAnotherProgramsLockSaysItIsNotStored_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Edit>("edit");
        addEditRows();
    }

    // Another program reading the file keeps the commit from writing: the
    // reason names the record as not stored above the lock's own words,
    // which alone do not say what did not happen.
    void aRecordRefusedUnderAnotherProgramsLockSaysItIsNotStored()
    {
        QFETCH(QString, table);
        QFETCH(Edit, edit);
        storeRow77(*db, table);
        const Save save = edit(*db);
        const QList<QStringList> before = storedRows(*db, table);
        QString refusal;
        {
            // The reader keeps a read on the file while the Save runs, and the block ends it
            // before the table is compared.
            ReadingConnection reader(path("address.ldb"), 0);
            QVERIFY(reader.isReading());
            refusal = save();
        }
        // The refusal must put the record's not-stored line above the lock's message.
        QVERIFY2(refusal.contains(" ist nicht gespeichert:<br>Ein anderes Programm benutzt "
                                  "die Datei gerade"),
                 qPrintable(refusal));
        QCOMPARE(storedRows(*db, table), before);
    }

    // A delete removes exactly the one row of its id, or nothing, saying why:
    // never both rows of an ID that stands twice, nor a row the file would
    // remove with it; a row the file keeps, or whose ID is stored otherwise
    // than as the number (a text), is not reported as deleted.
    void aDeleteRemovesExactlyTheOneRowOfItsId_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("reason");
        const struct
        {
            const char* fault;
            bool deleted;
            const char* reason;
        } faults[] = {{"none", true, ""},
                      {"row gone already", true, ""},
                      {"ID twice", false, "in 2 Zeilen"},
                      {"ID a text", false, "als Text"},
                      {"deletion ignored by the file", false, "nicht angenommen"},
                      {"another row removed by a trigger", false, "andere Einträge"},
                      {"file moved to the path while open", false, "an die Stelle"},
                      {"file deleted while open", false, "gelöscht oder an eine andere Stelle"}};
        // Eight faults for each of clubs, persons and competitions make 24 rows.
        for (const char* table : {"vereine", "sportler", "wettkampf"}) {
            for (const auto& fault : faults)
                QTest::addRow("%s, %s", table, fault.fault)
                    << QString(table) << QString(fault.fault) << fault.deleted
                    << QString::fromUtf8(fault.reason);
        }
    }

    void aDeleteRemovesExactlyTheOneRowOfItsId()
    {
        QFETCH(QString, table);
        QFETCH(QString, fault);
        QFETCH(bool, deleted);
        QFETCH(QString, reason);
        // Maps each table to its delete by id, so one body serves all three.
        const QHash<QString, std::function<bool(unsigned)>> deletes{
            {"vereine", [this](unsigned id) { return db->deleteClub(id); }},
            {"sportler", [this](unsigned id) { return db->deleteAthlete(id); }},
            {"wettkampf", [this](unsigned id) { return db->deleteWettkampf(id); }}};
        storeRow77(*db, table);
        // A delete before the file's rules change judges the table as it was.
        QVERIFY(db->sql(QString("INSERT INTO %1 (ID) VALUES (78), (79);").arg(table)));
        QVERIFY(deletes.value(table)(79));
        // ID faults work on a keyless copy, where an ID can stand twice or be stored as text.
        if (fault.startsWith("ID"))
            makeKeyless(table);
        if (fault == "row gone already")
            QVERIFY(db->sql(QString("DELETE FROM %1 WHERE ID = 77;").arg(table)));
        else if (fault == "ID twice")
            QVERIFY(db->sql(QString("INSERT INTO %1 SELECT * FROM %1 WHERE ID = 77;").arg(table)));
        else if (fault == "ID a text")
            QVERIFY(db->sql(QString("UPDATE %1 SET ID = ' 77' WHERE ID = 77;").arg(table)));
        else if (fault == "deletion ignored by the file")
            QVERIFY(db->sql(QString("CREATE TRIGGER kept BEFORE DELETE ON %1 BEGIN SELECT "
                                    "RAISE(IGNORE); END;")
                                .arg(table)));
        else if (fault == "another row removed by a trigger")
            QVERIFY(db->sql(QString("CREATE TRIGGER removes AFTER DELETE ON %1 BEGIN DELETE FROM "
                                    "%1 WHERE ID = 78; END;")
                                .arg(table)));
        else if (fault == "file deleted while open")
            QVERIFY(QFile::remove(path("address.ldb")));
        // other.ldb, with its own row 77, is closed and moved over address.ldb while db keeps it
        // open. The delete must not land in the file now at that path.
        if (fault == "file moved to the path while open") {
            QFile::remove(path("other.ldb"));
            AddressDB other;
            QVERIFY(other.open(path("other.ldb")));
            storeRow77(other, table);
            other.close();
            replaceFile(true);
        }
        const QList<QStringList> before = storedRows(*db, table);
        const bool done = deletes.value(table)(77);
        QVERIFY2(done == deleted, qPrintable(db->getErrorTextValue()));
        // On success only row 78 remains, so neither a duplicate nor another row went with 77.
        if (deleted) {
            QCOMPARE(db->getCount(table), 1);
            QCOMPARE(db->getCount(table, "WHERE ID = 78"), 1);
            return;
        }
        QVERIFY2(db->getErrorTextValue().contains(reason), qPrintable(db->getErrorTextValue()));
        QCOMPARE(storedRows(*db, table), before);
    }

    // A table whose ID is no key numbers no rows itself: a new record gets the
    // number after the largest one, by which it is found and saved again.
    // Where the file gives it no such number, the insert is refused, saying
    // why, and the table is left as it was.
    void aNewRecordOfATableWhoseIdIsNoKeyGetsTheNextNumber_data()
    {
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("largestId");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("reason");
        // The columns are the ID declaration, the ID given to the planted row, and the expected
        // id, or -1 with a reason. Here 77 leads to 78, a TEXT column is refused naming 78, the
        // largest int leaves no next number, a blob of digits gives 78 and the other blob gives 1.
        QTest::newRow("numbers") << "ID"
                                 << "77" << 78 << "";
        QTest::newRow("a text column") << "ID TEXT"
                                       << "77" << -1 << "als Text (78)";
        QTest::newRow("the largest number") << "ID"
                                            << "2147483647" << -1 << "größer als die größte";
        QTest::newRow("a blob") << "ID"
                                << "x'41'" << 1 << "";
        QTest::newRow("a blob of digits") << "ID"
                                          << "x'3737'" << 78 << "";
    }

    void aNewRecordOfATableWhoseIdIsNoKeyGetsTheNextNumber()
    {
        QFETCH(QString, idColumn);
        QFETCH(QString, largestId);
        QFETCH(int, id);
        QFETCH(QString, reason);
        storeRow77(*db, "vereine");
        makeKeyless("vereine", QString(), idColumn);
        // The table holds only row 77 here, so this sets the one ID under test.
        QVERIFY(db->sql("UPDATE vereine SET ID = " + largestId + ";"));
        const QList<QStringList> before = storedRows(*db, "vereine");
        Club added = club("RV Neu");
        QCOMPARE(db->insertClub(added), id);
        if (id < 0) {
            QVERIFY2(db->getErrorTextValue().contains(reason), qPrintable(db->getErrorTextValue()));
            QCOMPARE(storedRows(*db, "vereine"), before);
            return;
        }
        Club read;
        // The new club must be found and saved again by the id it got, and the save must change
        // exactly that one row.
        QVERIFY(db->getClubById(read, unsigned(id)));
        QCOMPARE(read.name(), QString("RV Neu"));
        read.verband = "NRW";
        QVERIFY2(db->updateClub(read), qPrintable(db->getErrorTextValue()));
        QCOMPARE(db->getCount("vereine", "WHERE ID = ? AND Verband = 'NRW'", {id}), 1);
        QCOMPARE(db->getCount("vereine"), 2);
    }

    // Athletes read together come back as they do one by one; an id stored
    // twice is refused, as a read by id refuses it.
    void athletesKeptTogetherReadAsOneByOne()
    {
        const unsigned anna = storeAnnaOfRvBonn();
        // The persons table is rebuilt without its key and gets two rows of ID 7, both in the
        // stored athlete's club.
        QVERIFY(db->sql("CREATE TABLE s2 AS SELECT * FROM sportler; DROP TABLE sportler; "
                        "CREATE TABLE sportler AS SELECT * FROM s2 WHERE 0; "
                        "INSERT INTO sportler SELECT * FROM s2; DROP TABLE s2; "
                        "INSERT INTO sportler (ID, Nachname, Verein) "
                        "SELECT 7, 'Erst', Verein FROM sportler LIMIT 1; "
                        "INSERT INTO sportler (ID, Nachname, Verein) "
                        "SELECT 7, 'Zweit', Verein FROM sportler LIMIT 1;"));
        // The list holds the stored athlete twice, the doubled 7, a missing 99, 0 and a negative
        // id. Afterwards the doubled and missing ids are refused and the stored athlete is read
        // with its club.
        db->keepAthletes({int(anna), 7, 99, 0, -3, int(anna)});
        ExpandedAthlete expanded;
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QCOMPARE(expanded.getFamilyname(), QString("Berg"));
        QCOMPARE(expanded.clubName, QString("RV Bonn"));
        QVERIFY(!db->getExpandedAthleteById(expanded, 7));
        QVERIFY(!db->getExpandedAthleteById(expanded, 99));
        // A plain update after keepAthletes is seen by the next read.
        QVERIFY(db->sql("UPDATE sportler SET Nachname = 'Kurz';"));
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QCOMPARE(expanded.getFamilyname(), QString("Kurz"));
    }

    void expandedAthleteFollowsAnotherConnection()
    {
        const unsigned anna = storeAnnaOfRvBonn();
        ExpandedAthlete expanded;
        QVERIFY(db->getExpandedAthleteById(expanded, anna));

        AddressDB other;
        // A second connection to the same file renames the athlete, and db's next read must show
        // it.
        QVERIFY(other.open(path("address.ldb")));
        QVERIFY(other.sql("UPDATE sportler SET Nachname = 'Kurz';"));
        QVERIFY(db->getExpandedAthleteById(expanded, anna));
        QCOMPARE(expanded.getFamilyname(), QString("Kurz"));
    }

    void portablePerson()
    {
        Club bonn = club("RV Bonn");
        Club twinA = club("RV Zwilling");
        Club twinB = club("RV Zwilling");
        for (Club* c : {&bonn, &twinA, &twinB})
            db->insertClub(*c);
        Athlete anna = person("Anna Berg", bonn.id);
        Athlete ben = person("Ben Kuhn", bonn.id);
        Athlete twin = person("Anna Berg", twinA.id);
        for (Athlete* a : {&anna, &ben, &twin})
            db->insertAthlete(*a);

        // A person id gives "Family, First|Club" and a negative id gives the club name alone. The
        // reverse turns such texts back into ids, and the "First Family" order is accepted too.
        QCOMPARE(db->portablePerson(anna.getId()), QString("Berg, Anna|RV Bonn"));
        QCOMPARE(db->portablePerson("Berg, Anna|RV Bonn"), anna.getId());
        QCOMPARE(db->portablePerson("Ben Kuhn|RV Bonn"), ben.getId());
        QCOMPARE(db->portablePerson(-bonn.id), QString("RV Bonn"));
        QCOMPARE(db->portablePerson("RV Bonn"), -bonn.id);
        // 0 is returned for a club name two clubs share, a third part, a club name in other case,
        // and an unknown person.
        QCOMPARE(db->portablePerson("Berg, Anna|RV Zwilling"), 0);
        QCOMPARE(db->portablePerson("Berg, Anna|RV Bonn|x"), 0);
        QCOMPARE(db->portablePerson("Berg, Anna|rv bonn"), 0);
        QCOMPARE(db->portablePerson("Otto Unbekannt|RV Bonn"), 0);
    }

    void emptyNamesInAPortableTextNameNobody()
    {
        Club only = club("RV Allein");
        db->insertClub(only);
        Athlete anna = person("Anna Berg", only.id);
        db->insertAthlete(anna);
        // An empty person or club part names nobody, and an unknown id gives just the separator.
        QCOMPARE(db->portablePerson("|RV Allein"), 0);
        QCOMPARE(db->portablePerson(""), 0);
        QCOMPARE(db->portablePerson("Berg, Anna|"), 0);
        QCOMPARE(db->portablePerson(99), QString("|"));
    }

    void formLabelsComeFromTheLabelTable()
    {
        QCOMPARE(AddressDB::getFormularText(ADR_ANSPRECHPARTNER), QString("Anprechpartner:"));
        QCOMPARE(AddressDB::getFormularText(addressEnum_t(18)), QString("???"));
    }
};

// Generates main, which runs the private slots in order with init before and cleanup after each,
// feeding every _data slot's rows to its test.
QTEST_MAIN(TestAddressDB)
#include "tst_AddressDB.moc"
