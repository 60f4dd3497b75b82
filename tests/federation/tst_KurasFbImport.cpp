/*
 * Checks that ME5 files are refused whether or not the file exists. The refusal message is set on
 * construction and stays the same after both import calls, and the reglement version still reports
 * 2006. No clubs, athletes or competitors are delivered. A second source run through the fixture's
 * import engine fails, puts the refusal into the error text, and leaves the club and athlete
 * counts as they were, with no starters or teams.
 */
#include "support/FederationFixture.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "federation/KurasFbImport.h"

#include <QFile>
#include <QTest>

// ME5 files cannot be read on this platform: every import is refused with
// the same message, delivers nothing and stores nothing.
class TestKurasFbImport : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;

private slots:
    void anyFileIsRefusedAndNothingStored_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("existing file") << true;
        QTest::newRow("missing file") << false;
    }

    void anyFileIsRefusedAndNothingStored()
    {
        QFETCH(bool, exists);
        FederationFixture fixture;
        QVERIFY(fixture.isReady());
        const QString path = fixture.filePath(QStringLiteral("meldung.me5"));
        // Writes arbitrary bytes under the ME5 name, so the refusal cannot depend on the file's
        // contents or existence.
        if (exists)
            QVERIFY(TestFolder::writeFile(path, "GBAK backup of a database"));
        // Counts are taken before the import so that the comparison afterwards shows nothing was
        // added.
        const int clubs = fixture.count(QStringLiteral("vereine"));
        const int people = fixture.count(QStringLiteral("sportler"));

        KurasFbImport source(path);
        const QString refusal = QStringLiteral("Das KURAS Format wird auf dieser Platform nicht "
                                               "unterstützt.");
        QCOMPARE(source.message, refusal);
        QCOMPARE(source.getReglementVersion(), 2006);
        Competition competition;
        QVERIFY(!source.ImportWettbewerb(competition));
        QVERIFY(!source.import());
        QCOMPARE(source.message, refusal);
        QVERIFY(source.clubs.isEmpty());
        QVERIFY(source.athletes.isEmpty());
        QVERIFY(source.competitors.isEmpty());

        // A fresh source is used because the first one has already been driven through its own
        // import calls.
        KurasFbImport engineSource(path);
        QVERIFY(!fixture.import(engineSource));
        QVERIFY(fixture.errorText.contains(refusal));
        QCOMPARE(fixture.count(QStringLiteral("vereine")), clubs);
        QCOMPARE(fixture.count(QStringLiteral("sportler")), people);
        QCOMPARE(fixture.count(QStringLiteral("starter")), 0);
        QCOMPARE(fixture.count(QStringLiteral("Teams")), 0);
    }
};

QTEST_MAIN(TestKurasFbImport)
#include "tst_KurasFbImport.moc"
