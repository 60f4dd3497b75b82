#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"

#include "exchange/ImportWriteBatch.h"

#include <QTest>

#include <memory>

// The batches an import commits its records in, around the questions it
// asks.
class TestImportWriteBatch : public QObject
{
    Q_OBJECT

private slots:
    // Another program takes the file's write lock while the user answers,
    // beyond the wait: the next batch cannot begin, and askUser says so, so
    // that the import stores no answer without a batch. What went before
    // the question is stored.
    void askUserFailsWhenTheNextBatchDoesNotBegin()
    {
        ImportFixture fixture;
        ImportWriteBatch batch(fixture.db);
        QVERIFY(!batch.failed());
        Club club = ImportFixture::club("RV Nord");
        QVERIFY(batch.accepted(fixture.db.insertClub(club) > 0, "RV Nord"));
        const QString path = fixture.db.getFileName();
        std::unique_ptr<ReadingConnection> other;
        QVERIFY(!batch.askUser([&other, &path] {
            other = std::make_unique<ReadingConnection>(path, 0, ReadingConnection::Write);
        }));
        QVERIFY(other && other->isReading());
        QVERIFY(batch.failed());
        QVERIFY2(batch.failure().contains("database is locked"), qPrintable(batch.failure()));
        QVERIFY(!fixture.db.inTransaction());
        QVERIFY(!batch.written());
        other.reset();
        QCOMPARE(fixture.count("vereine"), 1);
    }

    // A record counted is stored once its batch is committed, and one an
    // editor stored while the user was asked at once; those of a batch
    // whose commit fails, which are undone, are not.
    void onlyCommittedRecordsCountAsStored()
    {
        ImportFixture fixture;
        ImportWriteBatch batch(fixture.db);
        Club nord = ImportFixture::club("RV Nord");
        QVERIFY(batch.accepted(fixture.db.insertClub(nord) > 0, "RV Nord"));
        batch.counted("vereine");
        QCOMPARE(batch.committed(), (QHash<QString, int>()));
        QVERIFY(batch.askUser([] {}));
        batch.counted("sportler", ImportWriteBatch::Written::Committed);
        Club sued = ImportFixture::club("RSV Süd");
        QVERIFY(batch.accepted(fixture.db.insertClub(sued) > 0, "RSV Süd"));
        batch.counted("vereine");
        const ReadingConnection reader(fixture.db.getFileName(), 0);
        QVERIFY(reader.isReading());
        QVERIFY(!batch.finish());
        QCOMPARE(batch.committed(), (QHash<QString, int>{{"vereine", 1}, {"sportler", 1}}));
        QCOMPARE(fixture.count("vereine"), 1);
    }
};

QTEST_MAIN(TestImportWriteBatch)
#include "tst_ImportWriteBatch.moc"
