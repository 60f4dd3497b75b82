#include "storage/OrvoClock.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "support/DatabaseFile.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"
#include "support/TestEnvironment.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {
// A window that runs what the test gives it at its next paint.
class PaintedWindow : public QWidget
{
public:
    std::function<void()> atPaint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (atPaint)
            std::exchange(atPaint, nullptr)();
    }
};
} // namespace

class TestOrvoTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commitWaitsWhileAnotherProgramReads();
    void commitThatFindsTheFileLockedLeavesNoTransaction_data();
    void commitThatFindsTheFileLockedLeavesNoTransaction();
    void transactionThatWritesWaitsForAnotherProgramsLockAsItBegins_data();
    void transactionThatWritesWaitsForAnotherProgramsLockAsItBegins();
    void eachLockIsWaitedForFromWhereItWasMet();
    void aWaitForALockLetsTheWindowRepaint();
    void aTerminationEndsALockWaitAtOnce();
    void aRollbackThatUndoesRowsIsSignalled_data();
    void aRollbackThatUndoesRowsIsSignalled();
    void aFailedCommitKeepsItsReasonWhileRowsAreReadAgain();
    void aWriteInsideAReadingTransactionIsRefusedWithItsOwnText_data();
    void aWriteInsideAReadingTransactionIsRefusedWithItsOwnText();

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

void TestOrvoTransaction::transactionThatWritesWaitsForAnotherProgramsLockAsItBegins_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("lockEnds");
    QTest::newRow("write lock, ending while waited for") << int(ReadingConnection::Write) << true;
    QTest::newRow("exclusive lock, ending while waited for")
        << int(ReadingConnection::Exclusive) << true;
    QTest::newRow("write lock, outlasting the wait") << int(ReadingConnection::Write) << false;
    QTest::newRow("exclusive lock, outlasting the wait")
        << int(ReadingConnection::Exclusive) << false;
}

// Another program stores into the file as a transaction that reads before it
// writes begins. The transaction waits for the lock where it begins, so that
// its write is not refused at once; a lock that outlasts the wait keeps it
// from beginning, saying so, and leaves no transaction open.
void TestOrvoTransaction::transactionThatWritesWaitsForAnotherProgramsLockAsItBegins()
{
    QFETCH(int, lock);
    QFETCH(bool, lockEnds);
    OrvoDB& db = file->db();
    ReadingConnection writer(file->path(), lockEnds ? eventTimeoutMs : 0,
                             ReadingConnection::Lock(lock));
    QVERIFY(writer.isReading());
    const quint64 waitsBefore = OrvoDB::lockWaitsRun();
    if (lockEnds)
        writer.endOnceWaitedFor();
    {
        OrvoTransaction transaction(db, "names");
        QCOMPARE(transaction.begin(), lockEnds);
        QCOMPARE(db.inTransaction(), lockEnds);
        if (lockEnds) {
            resultList result;
            QVERIFY(db.query("SELECT COUNT(*) FROM Names;", result));
            QVERIFY2(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"),
                     qPrintable(db.getErrorTextValue()));
            QVERIFY(transaction.commit());
            QVERIFY(OrvoDB::lockWaitsRun() > waitsBefore);
        } else {
            QVERIFY2(db.getErrorTextValue().startsWith(
                         "Ein anderes Programm benutzt die Datei gerade; nach 0 Sekunden Warten "
                         "wurde aufgegeben."),
                     qPrintable(db.getErrorTextValue()));
        }
    }
    writer.end();
    QVERIFY(!db.inTransaction());
    QCOMPARE(storedNames(), lockEnds ? QStringList{"Anna"} : QStringList());
}

// A wait that lasted long does not shorten the wait for the next lock.
void TestOrvoTransaction::eachLockIsWaitedForFromWhereItWasMet()
{
    OrvoDB& db = file->db();
    for (const QString& name : {QStringLiteral("Anna"), QStringLiteral("Berta")}) {
        ReadingConnection writer(file->path(), eventTimeoutMs, ReadingConnection::Write);
        QVERIFY(writer.isReading());
        const quint64 waitsBefore = OrvoDB::lockWaitsRun();
        writer.endOnceWaitedFor();
        QVERIFY2(db.sql("INSERT INTO Names (Name) VALUES (?);", {name}),
                 qPrintable(db.getErrorTextValue()));
        writer.end();
        QVERIFY(OrvoDB::lockWaitsRun() > waitsBefore);
        OrvoClock::advance(eventTimeoutMs);
    }
    QCOMPARE(storedNames(), (QStringList{"Anna", "Berta"}));
}

// A statement that waits for another program's lock lets the window repaint
// meanwhile. What an event then asks of the file is refused, saying why,
// since the statement waiting holds the connection.
void TestOrvoTransaction::aWaitForALockLetsTheWindowRepaint()
{
    OrvoDB& db = file->db();
    ReadingConnection writer(file->path(), eventTimeoutMs, ReadingConnection::Write);
    QVERIFY(writer.isReading());
    PaintedWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool painted = false;
    QString refusal;
    window.atPaint = [&] {
        painted = true;
        resultList result;
        if (!db.query("SELECT COUNT(*) FROM Names;", result))
            refusal = db.getErrorTextValue();
        writer.end();
    };
    window.update();
    QVERIFY2(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"),
             qPrintable(db.getErrorTextValue()));
    QVERIFY(painted);
    QCOMPARE(refusal, QString("Die Anweisung wurde nicht ausgeführt: das Programm wartet gerade "
                              "darauf, dass ein anderes Programm die Datei freigibt."));
    QCOMPARE(storedNames(), QStringList{"Anna"});
}

// A termination signal while a transaction waits for another program's
// write lock to begin: nobody waits for the file any more, the wait ends at
// the next look at the lock, the lock still held, and nothing is written.
void TestOrvoTransaction::aTerminationEndsALockWaitAtOnce()
{
    OrvoDB& db = file->db();
    ReadingConnection writer(file->path(), eventTimeoutMs, ReadingConnection::Write);
    QVERIFY(writer.isReading());
    const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
    const quint64 waitsBefore = OrvoDB::lockWaitsRun();
    std::atomic<quint64> waitsAtSignal{0};
    std::thread signal([&waitsAtSignal, waitsBefore] {
        while (OrvoDB::lockWaitsRun() == waitsBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        waitsAtSignal = OrvoDB::lockWaitsRun();
        ProgramEnd::ask();
    });
    {
        OrvoTransaction transaction(db, "names");
        QVERIFY(!transaction.begin());
        signal.join();
        QVERIFY(!db.inTransaction());
        // Told as ended by the end, not as a wait given up after its time.
        QVERIFY2(transaction.failure().contains(QStringLiteral("da das Programm beendet werden sollte")),
                 qPrintable(transaction.failure()));
    }
    QVERIFY(OrvoDB::lockWaitsRun() - waitsAtSignal <= 1);
    QVERIFY(!ReadingConnection::writableAtOnce(file->path()));
    writer.end();
    QCOMPARE(storedNames(), QStringList());
}

void TestOrvoTransaction::aRollbackThatUndoesRowsIsSignalled_data()
{
    QTest::addColumn<bool>("inner");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<bool>("commits");
    QTest::addColumn<int>("signalled");
    QTest::addColumn<int>("stored");
    QTest::newRow("written, rolled back") << false << true << false << 1 << 1;
    QTest::newRow("written in a savepoint rolled back") << true << true << true << 1 << 1;
    QTest::newRow("only read, rolled back") << false << false << false << 0 << 1;
    QTest::newRow("written, committed") << false << true << true << 0 << 2;
}

// The record signals told of each row as it was written; a rollback that
// undoes rows tells that they are gone again, one that undoes nothing is
// no news.
void TestOrvoTransaction::aRollbackThatUndoesRowsIsSignalled()
{
    QFETCH(bool, inner);
    QFETCH(bool, writes);
    QFETCH(bool, commits);
    QFETCH(int, signalled);
    QFETCH(int, stored);
    OrvoDB& db = file->db();
    QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
    QSignalSpy rolledBack(&db, &OrvoDB::rolledBack);
    OrvoTransaction outer(db, "outer");
    QVERIFY(outer.begin());
    {
        OrvoTransaction savepoint(db, "inner");
        QVERIFY(!inner || savepoint.begin());
        resultList result;
        QVERIFY(db.query("SELECT Name FROM Names;", result));
        if (writes)
            QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Berta');"));
    }
    if (commits)
        QVERIFY(outer.commit());
    else
        outer.rollback();
    QCOMPARE(rolledBack.count(), signalled);
    QCOMPARE(storedNames().size(), stored);
}

// A window reads its rows again when the rollback is signalled, and each
// of its statements sets the database's text anew: the reason of the
// failed commit is kept by the transaction and stays the database's text.
void TestOrvoTransaction::aFailedCommitKeepsItsReasonWhileRowsAreReadAgain()
{
    OrvoDB& db = file->db();
    int readAgain = 0;
    connect(&db, &OrvoDB::rolledBack, this, [&] {
        resultList rows;
        readAgain += db.query("SELECT Name FROM Names;", rows) ? 1 : 0;
    });
    OrvoTransaction transaction(db, "names");
    QVERIFY(transaction.begin());
    QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
    ReadingConnection reader(file->path(), 0);
    QVERIFY(reader.isReading());
    QVERIFY(!transaction.commit());
    QCOMPARE(readAgain, 1);
    QVERIFY2(transaction.failure().startsWith("Ein anderes Programm benutzt die Datei gerade"),
             qPrintable(transaction.failure()));
    QVERIFY(transaction.failure().endsWith("database is locked"));
    QCOMPARE(db.getErrorTextValue(), transaction.failure());
}

void TestOrvoTransaction::aWriteInsideAReadingTransactionIsRefusedWithItsOwnText_data()
{
    QTest::addColumn<bool>("otherWrites");
    QTest::newRow("the file free") << false;
    QTest::newRow("another program writing") << true;
}

// SQLite refuses such a write only while another program holds the write
// lock, and then at once: it is refused always, saying what it is, so that
// no change can fall into it unseen.
void TestOrvoTransaction::aWriteInsideAReadingTransactionIsRefusedWithItsOwnText()
{
    QFETCH(bool, otherWrites);
    OrvoDB& db = file->db();
    std::unique_ptr<ReadingConnection> writer;
    {
        OrvoTransaction reading(db, "reading", OrvoTransaction::Reading);
        QVERIFY(reading.begin());
        resultList rows;
        QVERIFY(db.query("SELECT Name FROM Names;", rows));
        if (otherWrites)
            writer = std::make_unique<ReadingConnection>(file->path(), 0, ReadingConnection::Write);
        const QString refused = "Die Änderung wurde nicht ausgeführt: das Programm liest die "
                                "Datei gerade nur und schreibt dabei nicht in sie.";
        QVERIFY(!db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
        QCOMPARE(db.getErrorTextValue(), refused);
        QVERIFY(!db.query("INSERT INTO Names (Name) VALUES ('Anna');", rows));
        QCOMPARE(db.getErrorTextValue(), refused);
        {
            OrvoTransaction inner(db, "inner");
            QVERIFY(inner.begin());
            QVERIFY(!db.sql("INSERT INTO Names (Name) VALUES ('Anna');"));
            QCOMPARE(db.getErrorTextValue(), refused);
        }
        QVERIFY(reading.commit());
    }
    writer.reset();
    OrvoTransaction writing(db, "writing");
    QVERIFY(writing.begin());
    QVERIFY(db.sql("INSERT INTO Names (Name) VALUES ('Berta');"));
    QVERIFY(writing.commit());
    QCOMPARE(storedNames(), QStringList{"Berta"});
}

QTEST_MAIN(TestOrvoTransaction)
#include "tst_OrvoTransaction.moc"
