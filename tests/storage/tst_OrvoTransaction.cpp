#include "storage/OrvoDB.h"
#include "storage/OrvoTransaction.h"
#include "support/DatabaseFile.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"
#include "support/TestEnvironment.h"

#include <QTest>

#include <memory>

class TestOrvoTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitWaitsWhileAnotherProgramReads();
    void commitThatFindsTheFileLockedLeavesNoTransaction_data();
    void commitThatFindsTheFileLockedLeavesNoTransaction();

private:
    // The names stored in the file, as a new connection reads them.
    QStringList storedNames();

    std::unique_ptr<DatabaseFile<OrvoDB>> file;
};

void TestOrvoTransaction::init()
{
    file = std::make_unique<DatabaseFile<OrvoDB>>(QStringLiteral("locked.db"));
    QVERIFY(file->db().sql("CREATE TABLE Names (ID INTEGER PRIMARY KEY, Name TEXT);"));
}

QStringList TestOrvoTransaction::storedNames()
{
    OrvoDB reopened;
    reopened.open(file->path());
    resultList result;
    reopened.query("SELECT Name FROM Names ORDER BY ID;", result);
    QStringList names;
    for (const QStringList& row : qAsConst(result.rows))
        names << row.value(0);
    return names;
}

void TestOrvoTransaction::commitWaitsWhileAnotherProgramReads()
{
    OrvoDB& db = file->db();
    OrvoTransaction transaction(db, "names");
    QVERIFY(transaction.begin());
    QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
    ReadingConnection reader(file->path(), eventTimeoutMs);
    QVERIFY(reader.isReading());
    reader.endOnceWaitedFor();
    QVERIFY2(transaction.commit(), qPrintable(db.getErrorTextValue()));
    reader.end();
    QVERIFY(!db.inTransaction());
    QCOMPARE(storedNames(), QStringList{"Anna"});
}

void TestOrvoTransaction::commitThatFindsTheFileLockedLeavesNoTransaction_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("the connection's own transaction") << false;
    QTest::newRow("around a released inner savepoint") << true;
}

// The commit gives up after the wait and undoes its writes; a transaction of
// the same name begun afterwards is not nested in a left-over one, so its
// commit stores its rows in the file.
void TestOrvoTransaction::commitThatFindsTheFileLockedLeavesNoTransaction()
{
    QFETCH(bool, nested);
    TestEnvironment environment;
    OrvoDB& db = file->db();
    {
        OrvoTransaction transaction(db, "names");
        QVERIFY(transaction.begin());
        QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
        if (nested) {
            OrvoTransaction inner(db, "inner");
            QVERIFY(inner.begin());
            QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Berta');"));
            QVERIFY(inner.commit());
        }
        ReadingConnection reader(file->path(), 0);
        QVERIFY(reader.isReading());
        QVERIFY(!transaction.commit());
        QVERIFY(db.getErrorTextValue().contains("anderes Programm"));
        QVERIFY(!db.inTransaction());
    }
    QVERIFY(!db.inTransaction());
    OrvoTransaction again(db, "names");
    QVERIFY(again.begin());
    QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Carla');"));
    QVERIFY(again.commit());
    QVERIFY(!db.inTransaction());
    QCOMPARE(storedNames(), QStringList{"Carla"});
}

QTEST_MAIN(TestOrvoTransaction)
#include "tst_OrvoTransaction.moc"
