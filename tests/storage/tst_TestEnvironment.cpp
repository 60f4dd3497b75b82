/*
 * Checks a scripted test environment through what the test code sees. Message box answers and
 * choices come from the environment's queue, and each box text shown is recorded. A nested
 * environment brings its own fixed day, settings database and empty record. On leaving, it
 * restores the outer environment's day, database, record and queued answers. After the first
 * environment ends, boxes are no longer scripted, no day is fixed and no settings database is set.
 */
#include "storage/OrvoProps.h"
#include "support/DatabaseFile.h"
#include "support/TestEnvironment.h"

#include <QTest>

class TestTestEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void answersComeFromTheQueueAndTextsAreRecorded()
    {
        TestEnvironment env;
        env.queueAnswer(QMessageBox::Yes);
        env.queueChoice(1);
        // True because the queued Yes is taken; the queued 1 then answers the choice below.
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Erste Frage?"));
        QCOMPARE(OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "Titel", "Welche?",
                                        {"Eins", "Zwei"}),
                 1);
        QCOMPARE(env.boxTexts(), QStringList({"Erste Frage?", "Welche?"}));
        env.clearBoxes();
        QVERIFY(env.boxes().isEmpty());
        QVERIFY(OrvoMessageBox::isScripted());
    }

    void leavingPutsBackWhatWasThere()
    {
        DatabaseFile<OrvoDB> outerSettings(QStringLiteral("outer.ldb"));
        DatabaseFile<OrvoDB> innerSettings(QStringLiteral("inner.ldb"));
        TestEnvironment outer(QDate(2024, 6, 15), &outerSettings.db());
        // Asked before any answer is queued, yet its text is recorded, as the comparison after the
        // inner block shows.
        OrvoMessageBox::question(nullptr, "Titel", "Draußen");
        // This answer survives the inner environment and answers the last question of the test.
        outer.queueAnswer(QMessageBox::Yes);
        {
            TestEnvironment inner(QDate(2017, 6, 1), &innerSettings.db());
            QVERIFY(inner.boxes().isEmpty());
            QVERIFY(OrvoProps::instance()->setText("KEY", "innen"));
            QCOMPARE(OrvoClock::today(), QDate(2017, 6, 1));
            // A null date unfixes the day, so today follows the real date.
            inner.setToday(QDate());
            QCOMPARE(OrvoClock::today(), QDate::currentDate());
        }
        QCOMPARE(OrvoClock::today(), QDate(2024, 6, 15));
        QCOMPARE(OrvoProps::instance()->database(), &outerSettings.db());
        // The key was stored in the inner database, so the restored outer one lacks it.
        QVERIFY(OrvoProps::instance()->getText("KEY").isEmpty());
        QCOMPARE(outer.boxTexts(), QStringList({"Draußen"}));
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Nochmal?"));
    }

    void theFirstEnvironmentLeavesTheSeamsUntouched()
    {
        {
            DatabaseFile<OrvoDB> settings(QStringLiteral("settings.ldb"));
            TestEnvironment env(QDate(2024, 6, 15), &settings.db());
        }
        QVERIFY(!OrvoMessageBox::isScripted());
        QVERIFY(OrvoClock::fixedDay().isNull());
        QVERIFY(!OrvoProps::instance()->database());
    }
};

QTEST_MAIN(TestTestEnvironment)
#include "tst_TestEnvironment.moc"
