#include "storage/ChangedRecords.h"
#include "storage/OrvoDB.h"
#include "support/DatabaseFile.h"
#include "support/EventTimeout.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {
// A window that follows the records of a file and counts how often it read
// all its rows and how often it took a batch of ids.
class Follower : public QWidget
{
public:
    explicit Follower(OrvoDB& db)
        : changes(
              this, [this] { takeBatch(); }, db, [this] { readAll(); })
    {
        readAll();
    }

    void readAll()
    {
        changes.rowsRead();
        ++readsOfAll;
    }

    void takeBatch()
    {
        changes.takeAll();
        ++batches;
    }

    ChangedRecords changes;
    int readsOfAll = 0;
    int batches = 0;
};

// Writes as another program does, through a connection of its own.
void writeAsAnotherProgram(const QString& path)
{
    OrvoDB other;
    QVERIFY(other.open(path));
    QVERIFY(other.sql(QStringLiteral("INSERT INTO records (name) VALUES ('fremd');")));
}

void activate(QWidget& window)
{
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(&window);
}
} // namespace

// The one way every window follows the records: the ids of the program's
// own writes, and another program's writes by the file's change counter,
// looked at on the same occasions for every follower.
class TestChangedRecords : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;
    DatabaseFile<OrvoDB> file{QStringLiteral("records.db")};

private slots:
    void initTestCase()
    {
        QVERIFY(file.isOpen());
        QVERIFY(file.db().sql(QStringLiteral("CREATE TABLE records (name TEXT);")));
    }

    // Another program wrote, and one window is activated: every shown
    // follower reads all its rows again, also that of another window, as
    // an editor's tables follow with the main window's listings. A hidden
    // one reads when it is shown.
    void oneLookServesEveryShownFollower()
    {
        Follower activated(file.db());
        Follower beside(file.db());
        Follower hidden(file.db());
        activated.show();
        beside.show();
        QCoreApplication::sendPostedEvents();
        writeAsAnotherProgram(file.path());
        activate(activated);
        QTRY_COMPARE_WITH_TIMEOUT(activated.readsOfAll, 2, eventTimeoutMs);
        QCOMPARE(beside.readsOfAll, 2);
        QCOMPARE(hidden.readsOfAll, 1);
        hidden.show();
        QTRY_COMPARE_WITH_TIMEOUT(hidden.readsOfAll, 2, eventTimeoutMs);
        QCOMPARE(activated.readsOfAll, 2);
        QCOMPARE(beside.readsOfAll, 2);
    }

    // The program's own writes leave the counter: a look reads nothing
    // again, and the ids of the writes are taken as a batch.
    void theProgramsOwnWritesAreTakenByTheirIds()
    {
        Follower follower(file.db());
        follower.show();
        QCoreApplication::sendPostedEvents();
        QVERIFY(file.db().sql(QStringLiteral("INSERT INTO records (name) VALUES ('eigen');")));
        follower.changes.add(1);
        activate(follower);
        QTRY_COMPARE_WITH_TIMEOUT(follower.batches, 1, eventTimeoutMs);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(follower.readsOfAll, 1);
    }

    // Ids that wait when another program wrote would miss what it wrote:
    // the follower reads all its rows instead of the batch, hidden too.
    void aBatchAfterAnotherProgramsWritesReadsAllRows()
    {
        Follower follower(file.db());
        writeAsAnotherProgram(file.path());
        follower.changes.add(1);
        QTRY_COMPARE_WITH_TIMEOUT(follower.readsOfAll, 2, eventTimeoutMs);
        QCOMPARE(follower.batches, 0);
        QVERIFY(follower.changes.isEmpty());
    }
};

QTEST_MAIN(TestChangedRecords)
#include "tst_ChangedRecords.moc"
