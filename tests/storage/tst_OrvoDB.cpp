/*
 * Exercises OrvoDB on real SQLite files. The tests cover creating and opening files, the magic
 * number and version that must survive reopening, read and write password locks, and queries that
 * return text rows with column names and types and, on request, the cells as stored. They also
 * cover bound values, row ids from inserts, nested savepoints through OrvoTransaction, notices for
 * watched tables, copies of the file and the German error texts shown in message boxes. init gives
 * each test a fresh temporary folder and clears the boxes recorded by TestEnvironment, so every
 * test sees only its own boxes. RefusingDB fails every type check, and WatchingDB records the
 * change notices it receives.
 */
#include "storage/OrvoDB.h"
#include "storage/OrvoTransaction.h"
#include "support/DatabaseSentence.h"
#include "support/EventTimeout.h"
#include "support/HostileMarkup.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>

namespace {

// Two distinct magic values that mark two kinds of file; the tests rely only on their being
// different.
const int addressMagic = 940829;
const int registrationMagic = 640111;

// A database class whose type check always refuses the file, as the address
// databases do on a file of another kind.
class RefusingDB : public OrvoDB
{
public:
    // expectedMagic is the kind this object accepts. refusedTypeCheck shows that a refused file of
    // this kind stays open but write-locked, while a refused file of another kind is closed.
    explicit RefusingDB(int expected) { expectedMagic = expected; }

    // Fails whatever the file holds, leaving MSG_WRONG_TYPE as the error text that open shows in
    // its box.
    bool checkDB() override
    {
        errorText = getErrorText(MSG_WRONG_TYPE);
        return false;
    }
};

// Writes down what it is told of the rows of its watched tables.
class WatchingDB : public OrvoDB
{
public:
    QStringList told;

protected:
    // Records "table row", for example "W 2" for row 2, with the table name as OrvoDB passes it.
    void watchedRowChanged(const QByteArray& table, qint64 row) override
    {
        told << QString::fromLatin1(table) + QLatin1Char(' ') + QString::number(row);
    }
    // Stands for a change that names no single row; the tests expect it for a delete of all rows,
    // a rollback, a drop and writes from another connection.
    void watchedRowsChanged() override { told << QStringLiteral("all"); }
};

} // namespace

class TestOrvoDB : public QObject
{
    Q_OBJECT

private:
    // init replaces the folder before each test, and deleting the old one removes the files
    // written by the previous test.
    std::unique_ptr<QTemporaryDir> dir;
    TestEnvironment environment;

    QString path(const QString& name) const { return dir->filePath(name); }

    // A file of a table c whose row 1 holds the literal in its column v.
    bool openWithCell(OrvoDB& db, const QString& literal) const
    {
        // The literal is pasted into the statement as SQL, so expressions such as zeroblob(0) or
        // CAST(... AS TEXT) are evaluated by SQLite. The && stops at the first failing step.
        return db.open(path("cells.db")) && db.sql("CREATE TABLE c (n INTEGER, v);") &&
               db.sql(QString("INSERT INTO c VALUES (1, %1);").arg(literal));
    }

    // The rows of the query with their cells as stored, the columns named
    // read only as cells.
    static resultList withCells(OrvoDB& db, const char* statement,
                                const QStringList& cellOnly = QStringList())
    {
        // keepCells asks query to fill cells beside the text rows, and cellOnlyColumns names the
        // columns that get a cell but no text. The result of query is not checked here; callers
        // compare sizes instead.
        resultList result;
        result.keepCells = true;
        result.cellOnlyColumns = cellOnly;
        db.query(statement, result);
        return result;
    }

    // A file of the given kind with a table t, optionally protected.
    static bool makeFile(const QString& file, int magic, const char* readPasswd = nullptr,
                         const char* writePasswd = nullptr)
    {
        // open creates the missing file and setMagic marks its kind before table t is made. Null
        // passwords are passed as they are, and makeFile still returns true for them.
        OrvoDB db;
        return db.open(file) && db.setMagic(magic) &&
               db.sql("CREATE TABLE t (a INTEGER, b VARCHAR(20));") &&
               db.setReadPasswd(readPasswd) && db.setWritePasswd(writePasswd);
    }

    QString lastBoxText() const
    {
        const auto shown = environment.boxes();
        // Empty when no box was shown, so comparisons against an expected text then fail instead
        // of crashing.
        return shown.isEmpty() ? QString() : shown.last().text;
    }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder before the new one is checked.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        environment.clearBoxes();
    }

    void newFileGetsMagicAndVersionThatSurviveReopening()
    {
        OrvoDB db;
        QSignalSpy newDB(&db, &OrvoDB::newDB);
        const QString file = path("neu.db");
        // The file did not exist, so open creates it and emits newDB exactly once.
        QVERIFY(db.open(file));
        QVERIFY(QFile::exists(file));
        QCOMPARE(newDB.count(), 1);
        QVERIFY(!db.isReadLocked());
        QVERIFY(!db.isWriteLocked());
        // A new file carries no magic yet, and -1 reports that.
        QCOMPARE(db.getMagic(), -1);

        QVERIFY(db.setMagic(addressMagic));
        QVERIFY(db.setVersion("01.01.2024"));
        // A second setMagic overwrites the first and leaves the version alone.
        QVERIFY(db.setMagic(registrationMagic));
        QCOMPARE(db.getMagic(), registrationMagic);
        QCOMPARE(db.getVersion(), QString("01.01.2024"));

        // Opening again on the same object reads everything from the file, so the values survived
        // the reopening.
        QVERIFY(db.open(file));
        QCOMPARE(db.getMagic(), registrationMagic);
        QCOMPARE(db.getVersion(), QString("01.01.2024"));
        resultList rows;
        QVERIFY(db.query("SELECT * FROM Descriptor;", rows));
        // Setting magic and version twice still leaves a single Descriptor row.
        QCOMPARE(rows.rows.size(), 1);
        QVERIFY(environment.boxes().isEmpty());
    }

    void cellsAreReadAndBoundAgainAsStored_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("type");
        QTest::newRow("a blob with NUL bytes") << "x'89504e470d0a1a0a0000'"
                                               << "blob";
        QTest::newRow("a blob of no bytes") << "zeroblob(0)"
                                            << "blob";
        QTest::newRow("a text with a NUL byte") << "CAST(x'4c00676f' AS TEXT)"
                                                << "text";
        QTest::newRow("a text of bytes that are no UTF-8") << "CAST(x'ff4cfe' AS TEXT)"
                                                           << "text";
        QTest::newRow("an empty text") << "''"
                                       << "text";
        QTest::newRow("an integer") << "12345"
                                    << "integer";
        // The stored double need not match its shortest text, so binding the text again could
        // store a different value; binding the cell must not.
        QTest::newRow("a real that rounds as a text") << "0.1"
                                                      << "real";
        QTest::newRow("NULL") << "NULL"
                              << "null";
    }

    // A cell read as stored and bound again writes the same storage class
    // and bytes, whatever its text would have made of it.
    void cellsAreReadAndBoundAgainAsStored()
    {
        QFETCH(QString, literal);
        QFETCH(QString, type);
        OrvoDB db;
        QVERIFY(openWithCell(db, literal));
        const resultList read = withCells(db, "SELECT v FROM c WHERE n = 1;");
        QCOMPARE(read.rows.size(), 1);
        QCOMPARE(read.cells.size(), 1);
        // The cell is bound as a value, not as its text, so row 2 gets the storage class and bytes
        // of row 1.
        QVERIFY(db.sql("INSERT INTO c VALUES (2, ?);", {read.cells.first().first().toValue()}));
        resultList stored;
        QVERIFY(db.query("SELECT typeof(v), hex(v), v = (SELECT v FROM c WHERE n = 1) FROM c "
                         "ORDER BY n;",
                         stored));
        // Comparing whole rows covers typeof, hex and equality. For NULL both rows read "null", ""
        // and "", because NULL = NULL gives NULL, which reads as empty text.
        QCOMPARE(stored.rows.value(0).value(0), type);
        QCOMPARE(stored.rows.value(1), stored.rows.value(0));
        resultList texts;
        QVERIFY(db.query("SELECT v FROM c;", texts));
        // Without keepCells the query fills no cells at all.
        QVERIFY(texts.cells.isEmpty());
    }

    // Runs over the same literals as the previous test.
    void aColumnReadOnlyAsItsCellHasNoText_data() { cellsAreReadAndBoundAgainAsStored_data(); }

    // A column read only as its cell, named in any case, keeps its cell as
    // a reading of its text does, and is given no text; the other columns
    // keep theirs.
    void aColumnReadOnlyAsItsCellHasNoText()
    {
        QFETCH(QString, literal);
        OrvoDB db;
        QVERIFY(openWithCell(db, literal));
        const resultList texts = withCells(db, "SELECT n, v FROM c;");
        // "V" names column v in another case, and the match still holds.
        const resultList cellOnly = withCells(db, "SELECT n, v FROM c;", {"V"});
        QCOMPARE(texts.cells.size(), 1);
        QCOMPARE(cellOnly.cells, texts.cells);
        // Column n keeps its text "1", while v, read only as a cell, gets a null QString and not
        // the text of its value.
        QCOMPARE(cellOnly.rows, QList<QStringList>{QStringList({"1", QString()})});
    }

    void eachOpeningHasANumberOfItsOwn()
    {
        OrvoDB db;
        // A closed object reports connection 0, and every opening gets a nonzero number different
        // from the one before, even on the same file.
        QCOMPARE(db.connection(), quint64(0));
        QVERIFY(db.open(path("eins.db")));
        const quint64 first = db.connection();
        QVERIFY(first != 0);
        QVERIFY(db.open(path("eins.db")));
        QVERIFY(db.connection() != first);
        db.close();
        QCOMPARE(db.connection(), quint64(0));
    }

    void versionIsCutToWholeCharactersWithin128Bytes()
    {
        OrvoDB db;
        QVERIFY(db.open(path("v.db")));
        // U+00FC takes two bytes in UTF-8, so 100 of them make 200 bytes. Cutting at 128 bytes
        // keeps 64 whole characters and splits none.
        QVERIFY(db.setVersion(QString(100, QChar(0xFC))));
        QCOMPARE(db.getVersion(), QString(64, QChar(0xFC)));
    }

    void missingFileOpenedReadOnlyFailsWithBox()
    {
        OrvoDB db;
        QSignalSpy newDB(&db, &OrvoDB::newDB);
        const QString file = path("fehlt.db");
        // The second argument opens read-only, and a read-only open never creates the missing
        // file.
        QVERIFY(!db.open(file, true));
        QVERIFY(!db.isOpen());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(newDB.count(), 0);
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxes().first().icon, QMessageBox::Critical);
        // The box shows the path, a <br>, then the error text, and that error text is not the OK
        // text.
        QVERIFY(lastBoxText().startsWith(file + "<br>"));
        QVERIFY(db.getErrorTextValue() != OrvoDB::getErrorText(OrvoDB::MSG_OK));
        QVERIFY(lastBoxText().endsWith(db.getErrorTextValue()));
    }

    void readOnlyFileWithDescriptorIsWriteLocked()
    {
        const QString file = path("ro.db");
        QVERIFY(makeFile(file, addressMagic));
        OrvoDB db;
        QVERIFY(db.open(file, true));
        QVERIFY(db.isWriteLocked());
        QVERIFY(!db.isReadLocked());
        QCOMPARE(db.getMagic(), addressMagic);
        // Changing statements are refused with the access text, while setMagic fails with the
        // separate write-protection text.
        QVERIFY(!db.sql("DELETE FROM t;"));
        QCOMPARE(db.getErrorTextValue(), OrvoDB::getErrorText(OrvoDB::MSG_ACCESS_PROTECTED));
        QVERIFY(!db.setMagic(1));
        QCOMPARE(db.getErrorTextValue(), OrvoDB::getErrorText(OrvoDB::MSG_WRITE_PROTECTED));
    }

    void unwritableFileOpensWriteLocked()
    {
        const QString file = path("schreibgeschuetzt.db");
        QVERIFY(makeFile(file, addressMagic));
        // Owner read only. When the user may still write the file, for example as root, the test
        // cannot show the lock and is skipped.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        if (QFileInfo(file).isWritable())
            QSKIP("the user may write every file");
        OrvoDB db;
        QVERIFY(db.open(file));
        QVERIFY(db.isWriteLocked());
    }

    void readOnlyFileWithoutDescriptorIsRefused()
    {
        const QString file = path("fremd.db");
        {
            OrvoDB db;
            // A plain file with a table but no magic or Descriptor.
            QVERIFY(db.open(file));
            QVERIFY(db.sql("CREATE TABLE x (y INTEGER);"));
        }
        OrvoDB db;
        QSignalSpy newDB(&db, &OrvoDB::newDB);
        QVERIFY(!db.open(file, true));
        QVERIFY(!db.isOpen());
        // The file exists, yet newDB still counts one before the read-only open is refused as the
        // wrong type.
        QCOMPARE(newDB.count(), 1);
        QCOMPARE(lastBoxText(), file + "<br>" + OrvoDB::getErrorText(OrvoDB::MSG_WRONG_TYPE));
    }

    void refusedTypeCheck_data()
    {
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("staysOpen");
        // A refused file of the kind the object expects stays open for reading, while one of
        // another kind is closed.
        QTest::newRow("same kind stays readable") << addressMagic << true;
        QTest::newRow("other kind is closed") << registrationMagic << false;
    }

    void refusedTypeCheck()
    {
        QFETCH(int, expected);
        QFETCH(bool, staysOpen);
        const QString file = path("typ.db");
        QVERIFY(makeFile(file, addressMagic));
        RefusingDB db(expected);
        QSignalSpy newDB(&db, &OrvoDB::newDB);
        // Opened read-write, yet the refusal makes open return false and show the wrong-type box
        // either way.
        QVERIFY(!db.open(file));
        QCOMPARE(newDB.count(), 1);
        QCOMPARE(db.isOpen(), staysOpen);
        QCOMPARE(lastBoxText(), file + "<br>" + OrvoDB::getErrorText(OrvoDB::MSG_WRONG_TYPE));
        if (staysOpen) {
            QVERIFY(db.isWriteLocked());
            // The refused file is write-locked, so the delete fails and t keeps its rows; makeFile
            // left none, so the count is 0.
            QVERIFY(!db.sql("DELETE FROM t;"));
            QCOMPARE(db.getCount("t"), 0);
            // The last call, getCount, succeeded, and after it the error text reads MSG_OK.
            QCOMPARE(db.getErrorTextValue(), OrvoDB::getErrorText(OrvoDB::MSG_OK));
        }
    }

    void openErrorsShowHostileFileNamesAsText_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("file that cannot be opened") << "missing";
        QTest::newRow("foreign file read-only") << "foreign";
        QTest::newRow("refused file of the same kind") << "same kind";
        QTest::newRow("refused file of another kind") << "other kind";
    }

    void openErrorsShowHostileFileNamesAsText()
    {
        QFETCH(QString, error);
        const HostileMarkup markup;
        // The hostile text becomes part of the file name, so every box that quotes the path
        // carries it.
        const QString file = path(HostileMarkup::text() + ".ldb");
        // "missing" writes no file and "foreign" writes one without magic, while both "kind" cases
        // write a proper file that RefusingDB then refuses.
        if (error == "foreign") {
            OrvoDB foreign;
            QVERIFY(foreign.open(file) && foreign.sql("CREATE TABLE x (y INTEGER);"));
        } else if (error != "missing") {
            QVERIFY(makeFile(file, addressMagic));
        }
        std::unique_ptr<OrvoDB> db;
        if (error.endsWith("kind"))
            db = std::make_unique<RefusingDB>(error == "same kind" ? addressMagic
                                                                   : registrationMagic);
        else
            db = std::make_unique<OrvoDB>();
        // The two "kind" rows open read-write, since their refusal comes from checkDB; the others
        // open read-only.
        QVERIFY(!db->open(file, !error.endsWith("kind")));
        QCOMPARE(environment.boxes().size(), 1);
        // The path in the box must be HTML-escaped, because boxes show their text as rich text.
        QVERIFY(lastBoxText().startsWith(file.toHtmlEscaped() + "<br>"));
        QVERIFY(!HostileMarkup::labelLoadsPicture(lastBoxText()));
    }

    void sqliteMessagesQuotingTheFileAreEscaped_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("statement") << "sql";
        QTest::newRow("insert") << "insert";
        QTest::newRow("query") << "query";
    }

    void sqliteMessagesQuotingTheFileAreEscaped()
    {
        QFETCH(QString, statement);
        const QString markup = HostileMarkup::text();
        OrvoDB db;
        QVERIFY(db.open(path("fremd.db")));
        QVERIFY(db.sql("CREATE TABLE t (a INTEGER);"));
        // Quotes in the markup are doubled so that it stays a single SQL string literal; the
        // trigger then aborts every insert with the markup as its message.
        QVERIFY(db.sql(QString("CREATE TRIGGER r BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, "
                               "'%1'); END;")
                           .arg(QString(markup).replace("'", "''"))));
        resultList result;
        if (statement == "sql")
            QVERIFY(!db.sql("INSERT INTO t VALUES (1);"));
        else if (statement == "insert")
            QCOMPARE(db.insert("INSERT INTO t VALUES (1);"), -1);
        else
            QVERIFY(!db.query(QString("SELECT * FROM [%1];").arg(markup), result));
        // The markup appears only in escaped form; the raw text must not occur at all.
        QVERIFY(db.getErrorTextValue().contains(markup.toHtmlEscaped()));
        QVERIFY(!db.getErrorTextValue().contains(markup));
    }

    void sqliteTextsStandBelowAGermanSentence_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a view") << "CREATE VIEW vereine AS SELECT 1 AS a;"
                                << "INSERT INTO vereine VALUES (2);"
                                << "Die Datenbank hat die Anweisung nicht ausgeführt:<br>cannot "
                                   "modify vereine because it is a view";
        QTest::newRow("a trigger's own text")
            << "CREATE TRIGGER r BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"
            << "INSERT INTO t VALUES (1);"
            << "Eine Regel der Datei (ein Trigger) weist die Änderung zurück:<br>gesperrt";
        // The unique index is created and row 1 inserted during setup, so the statement's second 1
        // breaks the constraint.
        QTest::newRow("a condition of the table")
            << "CREATE UNIQUE INDEX once ON t (a); INSERT INTO t VALUES (1);"
            << "INSERT INTO t VALUES (1);"
            << "Die Änderung verstößt gegen eine Bedingung der Datei:<br>UNIQUE constraint "
               "failed: t.a";
        // max_page_count = 3 caps the file at three pages, so a 100000-byte blob cannot fit and
        // SQLite reports a full disk.
        QTest::newRow("a full disk")
            << "PRAGMA max_page_count = 3;"
            << "INSERT INTO t VALUES (zeroblob(100000));"
            << "Auf dem Datenträger der Datei ist kein Platz mehr frei:<br>database or disk is "
               "full";
    }

    // SQLite's English texts, and a trigger's text, which names no cause the
    // user knows, get a German sentence above them.
    void sqliteTextsStandBelowAGermanSentence()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, statement);
        OrvoDB db;
        QVERIFY(db.open(path("fremd.db")));
        QVERIFY(db.sql("CREATE TABLE t (a);"));
        // setUp may hold several statements, and sql runs all of them.
        QVERIFY(db.sql(setUp));
        QVERIFY(!db.sql(statement));
        QTEST(db.getErrorTextValue(), "shown");
    }

    void readPasswordLocksQueriesUntilAuthorized()
    {
        const QString file = path("rd.db");
        QVERIFY(makeFile(file, addressMagic, "geheim"));
        OrvoDB db;
        QVERIFY(db.open(file));
        QVERIFY(db.isReadLocked());
        resultList result;
        // Reading fails with the read-protection text, and getTableNames gives nothing while the
        // lock holds.
        QVERIFY(!db.query("SELECT * FROM t;", result));
        QCOMPARE(db.getErrorTextValue(), QString("Die Datenbank ist lesegeschützt."));
        QVERIFY(db.getTableNames().isEmpty());
        QVERIFY(!db.sql("DELETE FROM t;"));
        // The magic can still be read through the read lock.
        QCOMPARE(db.getMagic(), addressMagic);
        QVERIFY(db.isReadLocked());

        // Passwords are compared case by case, so "Geheim" does not open "geheim".
        QVERIFY(!db.ReadAuthorization("Geheim"));
        QVERIFY(db.isReadLocked());
        QVERIFY(db.ReadAuthorization("geheim"));
        QVERIFY(!db.isReadLocked());
        QVERIFY(db.query("SELECT * FROM t;", result));
        // Called with no password, ReadAuthorization fails and sets the read lock again.
        QVERIFY(!db.ReadAuthorization());
        QVERIFY(db.isReadLocked());
    }

    void writePasswordLocksStatementsUntilAuthorized()
    {
        const QString file = path("wr.db");
        QVERIFY(makeFile(file, addressMagic, nullptr, "schreiben"));
        OrvoDB db;
        QVERIFY(db.open(file));
        QVERIFY(db.isWriteLocked());
        QVERIFY(!db.sql("INSERT INTO t VALUES (1, 'x');"));
        QCOMPARE(db.getErrorTextValue(), QString("Die Datenbank ist Zugriffgeschützt."));
        resultList result;
        // Reading is allowed under the write lock.
        QVERIFY(db.query("SELECT * FROM t;", result));
        // A changing statement sent as a query must not slip past the lock.
        QVERIFY(!db.query("DELETE FROM t;", result));
        QCOMPARE(db.getErrorTextValue(), OrvoDB::getErrorText(OrvoDB::MSG_ACCESS_PROTECTED));

        // A wrong password keeps the lock, and a call with no password later brings it back.
        QVERIFY(!db.WriteAuthorization("falsch"));
        QVERIFY(db.isWriteLocked());
        QVERIFY(db.WriteAuthorization("schreiben"));
        QVERIFY(db.sql("INSERT INTO t VALUES (1, 'x');"));
        QVERIFY(!db.WriteAuthorization());
        QVERIFY(db.isWriteLocked());
    }

    void fileWithoutStoredHashStaysLocked()
    {
        const QString file = path("ohne.db");
        QVERIFY(makeFile(file, addressMagic));
        OrvoDB db;
        QVERIFY(db.open(file));
        // No password was ever stored, so nothing matches, not even the empty one, and both locks
        // stay set.
        QVERIFY(!db.ReadAuthorization(""));
        QVERIFY(!db.WriteAuthorization("irgendwas"));
        QVERIFY(db.isReadLocked());
        QVERIFY(db.isWriteLocked());
    }

    void queryGivesTypesAndEmptyTextForNull()
    {
        OrvoDB db;
        QVERIFY(db.open(path("q.db")));
        QVERIFY(db.sql("CREATE TABLE t (a INTEGER, b VARCHAR(20)); "
                       "INSERT INTO t VALUES (NULL, NULL);"));
        resultList result;
        // The leftover row shows that query replaces the earlier rows instead of appending to
        // them.
        result.rows.append({"alt"});
        QVERIFY(db.query("SELECT a, b, 1 + 1 AS c FROM t;", result));
        QCOMPARE(result.columnNames, QStringList({"a", "b", "c"}));
        // Types are the declared column types; an expression such as 1 + 1 has none and gets "".
        QCOMPARE(result.columnTypes, QStringList({"INTEGER", "VARCHAR(20)", ""}));
        // NULL reads as an empty text, the same as an empty string.
        QCOMPARE(result.rows, QList<QStringList>({{"", "", "2"}}));

        resultList fields;
        // getTableFields fills names and types only and leaves rows empty.
        db.getTableFields("t", fields);
        QCOMPARE(fields.columnNames, QStringList({"a", "b"}));
        QCOMPARE(fields.columnTypes, QStringList({"INTEGER", "VARCHAR(20)"}));
        QVERIFY(fields.rows.isEmpty());
    }

    void boundValuesKeepTheirTypeAndText()
    {
        OrvoDB db;
        QVERIFY(db.open(path("b.db")));
        QVERIFY(db.sql("CREATE TABLE t (a, b);"));
        const QString tricky = "O'Brien \"Müller\"; DROP TABLE t; --";
        // One script with two statements takes the four values in order, two for each. The quoted
        // text is bound, so its quotes and SQL never run as SQL.
        QVERIFY(db.sql("INSERT INTO t VALUES (?, ?); INSERT INTO t VALUES (?, ?);",
                       {1, tricky, qint64(1) << 40, 2.5}));
        // An invalid QVariant is stored as NULL, while a null QString is stored as an empty text,
        // as the typeof column shows.
        QVERIFY(db.sql("INSERT INTO t VALUES (?, ?);", {QVariant(), QString()}));
        resultList result;
        QVERIFY(db.query("SELECT a, b, typeof(a), typeof(b) FROM t ORDER BY rowid;", result));
        // 1 << 40 is 1099511627776 and stays an integer, and 2.5 stays a real.
        QCOMPARE(result.rows, QList<QStringList>({{"1", tricky, "integer", "text"},
                                                  {"1099511627776", "2.5", "integer", "real"},
                                                  {"", "", "null", "text"}}));
        QVERIFY(db.query("SELECT a FROM t WHERE b = ?;", {tricky}, result));
        QCOMPARE(result.rows, QList<QStringList>({{"1"}}));
    }

    void valueCountMustMatchPlaceholders_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<SqlValues>("values");
        QTest::newRow("too few") << "INSERT INTO t VALUES (?, ?);" << SqlValues{1};
        QTest::newRow("too many") << "INSERT INTO t VALUES (?, ?);" << SqlValues{1, 2, 3};
        // Every mismatch, too few, too many or none at all, gives the same SQLite range error
        // under the statement sentence.
        QTest::newRow("none for a placeholder") << "INSERT INTO t VALUES (?, 1);" << SqlValues{};
    }

    void valueCountMustMatchPlaceholders()
    {
        QFETCH(QString, statement);
        QFETCH(SqlValues, values);
        OrvoDB db;
        QVERIFY(db.open(path("n.db")));
        QVERIFY(db.sql("CREATE TABLE t (a, b);"));
        QVERIFY(!db.sql(statement, values));
        QCOMPARE(db.getErrorTextValue(), DatabaseSentence::statement("column index out of range"));
        resultList result;
        // query checks the count of bound values as sql does.
        QVERIFY(!db.query("SELECT * FROM t WHERE a = ? AND b = ?;", values, result));
    }

    void insertReturnsRowIdOrMinusOne()
    {
        OrvoDB db;
        QVERIFY(db.open(path("i.db")));
        QVERIFY(db.sql("CREATE TABLE t (a);"));
        QCOMPARE(db.insert("INSERT INTO t VALUES (1);"), 1);
        QCOMPARE(db.insert(QString("INSERT INTO t VALUES (?);"), {2}), 2);
        // On failure insert returns -1 and leaves the error text.
        QCOMPARE(db.insert("INSERT INTO fehlt VALUES (1);"), -1);
        QCOMPARE(db.getErrorTextValue(), DatabaseSentence::statement("no such table: fehlt"));
        qint64 lastId = 0;
        // The sql overload with a pointer writes the new row id, here 3 after two earlier rows.
        QVERIFY(db.sql(QString("INSERT INTO t VALUES (3);"), &lastId));
        QCOMPARE(lastId, qint64(3));
    }

    void countsAndTableNames()
    {
        OrvoDB db;
        QVERIFY(db.open(path("c.db")));
        QVERIFY(db.setMagic(addressMagic));
        QVERIFY(db.sql("CREATE TABLE starter (a); INSERT INTO starter VALUES (1); "
                       "INSERT INTO starter VALUES (2); INSERT INTO starter VALUES (2);"));
        QCOMPARE(db.getCount("starter"), 3);
        // The condition is appended to the count, with its ? bound to 2, and it counts the two
        // rows with a = 2.
        QCOMPARE(db.getCount("starter", "WHERE a = ?", {2}), 2);
        // A missing table counts 0 and does not fail.
        QCOMPARE(db.getCount("fehlt"), 0);
        QCOMPARE(db.getTableNames(), QStringList({"Descriptor", "starter"}));
        QVERIFY(db.hasTable("Descriptor"));
        // Table names are matched case-sensitively.
        QVERIFY(!db.hasTable("descriptor"));
        QVERIFY(db.compact());
    }

    void savepointsNestAndCompactingWaitsForTheOuterTransaction()
    {
        OrvoDB db;
        QVERIFY(db.open(path("nest.db")));
        QVERIFY(db.sql("CREATE TABLE rows (n INTEGER);"));
        {
            OrvoTransaction outer(db, "outer");
            QVERIFY(outer.begin());
            {
                OrvoTransaction inner(db, "inner");
                QVERIFY(inner.begin());
                // inner leaves its scope without commit, and its insert of 1 is rolled back while
                // outer stays open.
                QVERIFY(db.sql("INSERT INTO rows VALUES (1);"));
            }
            QVERIFY(db.sql("INSERT INTO rows VALUES (2);"));
            // Compacting is refused while a transaction is open, and the transaction survives the
            // attempt.
            QVERIFY(!db.compact());
            QVERIFY(db.inTransaction());
            QVERIFY(outer.commit());
        }
        QVERIFY(!db.inTransaction());
        resultList result;
        QVERIFY(db.query("SELECT n FROM rows;", result));
        // Only the row inserted after inner closed remains.
        QCOMPARE(result.rows, QList<QStringList>({{"2"}}));
        QVERIFY(db.compact());
    }

    void keptStatementsFollowTheTables()
    {
        OrvoDB db;
        QVERIFY(db.open(path("kept.db")));
        QVERIFY(db.sql("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);"));
        resultList result;
        QVERIFY(db.query("SELECT * FROM t;", result));
        // The prepared query is run again after the table changes, and it must see the new column
        // with its default.
        QVERIFY(db.sql("ALTER TABLE t ADD COLUMN b VARCHAR(8) DEFAULT 'x';"));
        QVERIFY(db.query("SELECT * FROM t;", result));
        QCOMPARE(result.columnNames, QStringList({"a", "b"}));
        QCOMPARE(result.rows, QList<QStringList>({{"1", "x"}}));

        QVERIFY(db.sql("DROP TABLE t;"));
        // After the drop the same query fails with SQLite's text, and after the table is made anew
        // it reads the new column c.
        QVERIFY(!db.query("SELECT * FROM t;", result));
        QCOMPARE(db.getErrorTextValue(), DatabaseSentence::statement("no such table: t"));
        QVERIFY(db.sql("CREATE TABLE t (c INTEGER); INSERT INTO t VALUES (7);"));
        QVERIFY(db.query("SELECT * FROM t;", result));
        QCOMPARE(result.columnNames, QStringList({"c"}));
        QCOMPARE(result.rows, QList<QStringList>({{"7"}}));
        QVERIFY(db.compact());
    }

    void longScriptsRunWithoutBeingKept()
    {
        OrvoDB db;
        QVERIFY(db.open(path("script.db")));
        const auto script = [](const QString& table) {
            QString text = QString("CREATE TABLE %1 (n INTEGER);").arg(table);
            // 1001 statements in one script, run twice under different tables, so each script runs
            // in full and fills only its own table.
            for (int n = 0; n < 1000; ++n)
                text += QString(" INSERT INTO %1 VALUES (%2);").arg(table).arg(n);
            return text;
        };
        QVERIFY(db.sql(script("rows")));
        QVERIFY(db.sql(script("more")));
        QCOMPARE(db.getCount("rows"), 1000);
        QCOMPARE(db.getCount("more"), 1000);
        QVERIFY(db.compact());
    }

    void watchedChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("told");
        // Notices carry the row id, 2 for the new row, and the table name as watched, "W", though
        // the table is w.
        QTest::newRow("insert") << ""
                                << "INSERT INTO w VALUES (2);" << QStringList{"W 2"};
        QTest::newRow("update") << ""
                                << "UPDATE w SET n = 5;" << QStringList{"W 1"};
        QTest::newRow("delete all") << ""
                                    << "DELETE FROM w;" << QStringList{"all"};
        // The before step is run ahead of the recording, and only the rollback inside statement is
        // watched.
        QTest::newRow("rollback") << "SAVEPOINT s; INSERT INTO w VALUES (2);"
                                  << "ROLLBACK TO s; RELEASE s;" << QStringList{"all"};
        QTest::newRow("drop") << ""
                              << "DROP TABLE w;" << QStringList{"all"};
        // Changes to a table nobody watches, reads and empty savepoints give no notice.
        QTest::newRow("other table")
            << ""
            << "INSERT INTO o VALUES (1); DELETE FROM o WHERE n = 1;" << QStringList();
        QTest::newRow("reading") << ""
                                 << "SELECT * FROM w;" << QStringList();
        QTest::newRow("savepoint") << ""
                                   << "SAVEPOINT s; RELEASE s;" << QStringList();
    }

    void watchedChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, statement);
        QFETCH(QStringList, told);
        WatchingDB db;
        QVERIFY(db.open(path("watch.db")));
        // Watched as "W" while the table is created as "w", so tables match whatever their case.
        db.watchTables({"W"});
        QVERIFY(db.sql("CREATE TABLE w (n INTEGER); CREATE TABLE o (n INTEGER); "
                       "INSERT INTO w VALUES (1);"));
        // before runs ahead of the clear so that only statement's notices are compared.
        QVERIFY(before.isEmpty() || db.sql(before));
        db.told.clear();
        QVERIFY(db.sql(statement));
        QCOMPARE(db.told, told);
    }

    void otherConnectionsAreTold()
    {
        WatchingDB db;
        QVERIFY(db.open(path("watch.db")));
        db.watchTables({"w"});
        QVERIFY(db.sql("CREATE TABLE w (n INTEGER);"));
        // The first check follows this connection's own CREATE; clearing after it lets the second
        // check show that with nothing changed elsewhere no notice comes.
        db.checkOtherConnections();
        db.told.clear();
        db.checkOtherConnections();
        QCOMPARE(db.told, QStringList());
        OrvoDB other;
        QVERIFY(other.open(path("watch.db")));
        QVERIFY(other.sql("INSERT INTO w VALUES (1);"));
        // A write through another connection is reported as "all", since no row is known.
        db.checkOtherConnections();
        QCOMPARE(db.told, QStringList{"all"});
    }

    // "Save..." onto the file in use, by its path or another name of it: the
    // file is its own copy. A copy put in its place would leave the program
    // writing to a file no longer at the path.
    void aCopyOntoTheFileInUseLeavesItWhole_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("its path") << "live.db";
        // The path through sub/.. names the same file, and it must be recognized as the file in
        // use.
        QTest::newRow("another name of its path") << "sub/../live.db";
    }

    void aCopyOntoTheFileInUseLeavesItWhole()
    {
        QFETCH(QString, target);
        OrvoDB db;
        QVERIFY(db.open(path("live.db")));
        QVERIFY(db.sql("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"));
        QVERIFY(QDir().mkpath(path("sub")));
        QVERIFY2(db.copyTo(path(target)), qPrintable(db.getErrorTextValue()));
        // After the copy the object still holds the file at the path, and later writes through it
        // reach that file, giving 2 rows there.
        QVERIFY(db.holdsFileAtPath());
        QVERIFY(db.sql("INSERT INTO t VALUES (2);"));
        OrvoDB atThePath;
        QVERIFY(atThePath.open(path("live.db")));
        QCOMPARE(atThePath.getCount("t"), 2);
    }

    void failingStepFailsTheQuery()
    {
        OrvoDB db;
        QVERIFY(db.open(path("s.db")));
        resultList result;
        // Preparing succeeds; it is the step that overflows, and the query still fails with
        // SQLite's text.
        QVERIFY(!db.query("SELECT abs(-9223372036854775808);", result));
        QCOMPARE(db.getErrorTextValue(), DatabaseSentence::statement("integer overflow"));
    }

    void closedDatabaseRefusesEverything()
    {
        OrvoDB db;
        resultList result;
        QVERIFY(!db.sql("SELECT 1;"));
        QCOMPARE(db.getErrorTextValue(), QString("Keine Datenbank geöffnet."));
        QVERIFY(!db.query("SELECT 1;", result));
        QCOMPARE(db.getErrorTextValue(), QString("Keine Datenbank geöffnet."));
        QVERIFY(db.getTableNames().isEmpty());
        // createDescriptor on a closed object reports write protection, not the text about no open
        // database.
        QVERIFY(!db.createDescriptor());
        QCOMPARE(db.getErrorTextValue(), QString("Die Datenbank ist schreibgeschützt."));
        QVERIFY(!db.compact());
        // A closed object reports -1, as a file without magic does.
        QCOMPARE(db.getMagic(), -1);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reading");
        QTest::newRow("0") << 0 << "Ok"
                           << "Ok";
        QTest::newRow("5") << 5 << "Das Layout konnte nicht gelesen werden."
                           << "Das Layout konnte nicht gelesen werden.";
        QTest::newRow("6") << 6 << "????"
                           << "????";
        QTest::newRow("9") << 9 << "Der angegebene Index ist ungültig (&lt;=0)."
                           << "Der angegebene Index ist ungültig (<=0).";
        QTest::newRow("10") << 10 << "????"
                            << "????";
        QTest::newRow("-1") << -1 << "????"
                            << "????";
    }

    // The texts are HTML: a box shows them as rich text.
    void errorTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(OrvoDB::getErrorText(id), text);
        OrvoMessageBox::Shown box;
        box.text = text;
        QTEST(box.reading(), "reading");
    }

    // A read-only file (from a disc, a write-protected stick) is copied as a
    // file of the user's own, open to whoever could read the file.
    void aCopyIsItsOwnersToWrite_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("copyMode");
        // The copy adds the owner's write bit and keeps the others: 0444 becomes 0644, 0464
        // becomes 0664 and 0404 becomes 0604.
        QTest::newRow("read-only") << 0444 << 0644;
        QTest::newRow("its owner's to write") << 0644 << 0644;
        QTest::newRow("its group's to write") << 0464 << 0664;
        QTest::newRow("its owner's alone") << 0404 << 0604;
    }

    void aCopyIsItsOwnersToWrite()
    {
        QFETCH(int, mode);
        QFETCH(int, copyMode);
        // The user copying reaches the file through folders it may not
        // write to, and writes the copy into a folder of its own.
        const QString temporary = QDir::tempPath();
        const QFile::Permissions temporaryPermissions = QFile::permissions(temporary);
        const QString readOnly = path("nur-lesen");
        const QString copies = path("kopien");
        // Gives back the temporary folder's permissions and makes readOnly writable again, so the
        // folder can be deleted after the test.
        const auto giveBack = qScopeGuard([&] {
            QFile::setPermissions(temporary, temporaryPermissions);
            ::chmod(QFile::encodeName(readOnly).constData(), 0755);
        });
        QVERIFY(QDir().mkpath(readOnly) && QDir().mkpath(copies));
        const QString source = readOnly + "/quelle.ldb";
        QVERIFY(makeFile(source, addressMagic));
        {
            OrvoDB db;
            QVERIFY(db.open(source) && db.sql("INSERT INTO t VALUES (1, 'eins'), (2, 'zwei');"));
        }
        // Execute bits on each parent folder let another user reach the source. readOnly at 0555
        // cannot be written, while copies at 0777 can be written by anyone.
        const auto traversable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(::chmod(QFile::encodeName(source).constData(), mode_t(mode)) == 0);
        QVERIFY(QFile::setPermissions(temporary, temporaryPermissions | traversable));
        QVERIFY(QFile::setPermissions(dir->path(), QFile::permissions(dir->path()) | traversable));
        QVERIFY(::chmod(QFile::encodeName(readOnly).constData(), 0555) == 0);
        QVERIFY(::chmod(QFile::encodeName(copies).constData(), 0777) == 0);

        const QString copy = copies + "/kopie.ldb";
        QProcess copying;
        // Copies source to copy as the user the program runs as, and its standard output serves as
        // the failure message.
        copying.start(COPY_AS_USER_PROGRAM, {source, copy});
        QVERIFY(copying.waitForFinished(eventTimeoutMs));
        QVERIFY2(copying.exitCode() == 0, copying.readAllStandardOutput().constData());
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &status) == 0);
        // Masking with 07777 keeps the permission bits along with setuid, setgid and sticky, so
        // any extra bit on the copy fails too.
        QCOMPARE(int(status.st_mode & 07777), copyMode);
        // Made by another user than root, who may write any file.
        QVERIFY(status.st_uid != 0);
        OrvoDB db;
        resultList rows;
        QVERIFY(db.open(copy) && db.query("SELECT a, b FROM t ORDER BY a;", rows));
        QCOMPARE(rows.rows, (QList<QStringList>{{"1", "eins"}, {"2", "zwei"}}));
        QVERIFY(db.query("PRAGMA user_version;", rows));
        // The copy's user_version reads 1.
        QCOMPARE(rows.rows, (QList<QStringList>{{"1"}}));
    }

    // The copy is open to those the file was open to when the program opened
    // it, whatever lies at the path by the time of the copy.
    void aCopyTakesThePermissionsOfTheFileAsOpened_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("file deleted") << false;
        QTest::newRow("a file of its owner's alone put in its place") << true;
    }

    void aCopyTakesThePermissionsOfTheFileAsOpened()
    {
        QFETCH(bool, replaced);
        const QString source = path("quelle.ldb");
        QVERIFY(makeFile(source, addressMagic));
        QVERIFY(::chmod(QFile::encodeName(source).constData(), 0644) == 0);
        OrvoDB db;
        QVERIFY(db.open(source) && db.sql("INSERT INTO t VALUES (1, 'eins');"));
        // The file is deleted after opening and, in one row, replaced by a file of the owner's
        // alone at 0600.
        QVERIFY(QFile::remove(source));
        if (replaced) {
            QVERIFY(makeFile(source, addressMagic));
            QVERIFY(::chmod(QFile::encodeName(source).constData(), 0600) == 0);
        }
        const QString copy = path("kopie.ldb");
        QVERIFY(db.copyTo(copy));
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &status) == 0);
        // The copy keeps the 0644 the file had when it was opened, not the mode of whatever lies
        // at the path now.
        QCOMPARE(int(status.st_mode & 07777), 0644);
        OrvoDB copied;
        QVERIFY(copied.open(copy));
        // The copy holds the row written through the open connection.
        QCOMPARE(copied.getCount("t"), 1);
    }

    void sqliteVersionIsTheRunningLibrary()
    {
        // Compares against the version string of the SQLite library linked into the test.
        QCOMPARE(OrvoDB::getSQLiteVersion(), QString(sqlite3_libversion()));
    }
};

// Runs the test slots in order, calling init before each.
QTEST_MAIN(TestOrvoDB)
#include "tst_OrvoDB.moc"
