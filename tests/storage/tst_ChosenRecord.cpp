/*
 * Tests ChosenRecord's judgement of whether record 7 is still the one chosen. changedHere and
 * removedHere note the program's own writes, and keeps(id, stored, asSeen) weighs them against a
 * look at what is stored. The table shows that a change made here keeps a record that looks
 * otherwise. A removal here of 7, or of 0, drops a record even while one is stored as seen. A
 * removal of another id leaves the judgement to the look.
 */
#include "storage/ChosenRecord.h"

#include <QTest>

// The judgement whether a chooser's record is still the one the user chose.
class TestChosenRecord : public QObject
{
    Q_OBJECT

private slots:
    void theRecordUnderTheIdIsJudged_data()
    {
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("asSeen");
        QTest::addColumn<bool>("kept");
        const QList<int> none;
        QTest::newRow("as seen") << none << none << true << true << true;
        QTest::newRow("looks otherwise") << none << none << true << false << false;
        QTest::newRow("not stored") << none << none << false << true << false;
        QTest::newRow("changed here, looks otherwise")
            << QList<int>{7} << none << true << false << true;
        QTest::newRow("another changed here") << QList<int>{8} << none << true << false << false;
        QTest::newRow("removed here, another stored as seen")
            << none << QList<int>{7} << true << true << false;
        QTest::newRow("changed, then removed here")
            << QList<int>{7} << QList<int>{7} << true << true << false;
        // Removing 0 here drops record 7 as well, while removing 8 (the last row) does not.
        QTest::newRow("all removed here") << none << QList<int>{0} << true << true << false;
        QTest::newRow("another removed here") << none << QList<int>{8} << true << true << true;
    }

    void theRecordUnderTheIdIsJudged()
    {
        QFETCH(QList<int>, changed);
        QFETCH(QList<int>, removed);
        QFETCH(bool, stored);
        QFETCH(bool, asSeen);
        QFETCH(bool, kept);
        // Example: for "changed, then removed here" (7 then 7), the removal decides, so the result
        // is false although the record looks as seen.
        ChosenRecord chosen;
        for (int id : changed)
            chosen.changedHere(id);
        for (int id : removed)
            chosen.removedHere(id);
        QCOMPARE(chosen.keeps(7, stored, asSeen), kept);
    }

    // What the program wrote itself counts for one judgement; the next
    // judges by the look alone. None chosen stays none.
    void theProgramsWritesAreForgottenOnceJudged()
    {
        ChosenRecord chosen;
        chosen.changedHere(7);
        // The change here counts for this judgement only, so the same look fails the next one.
        QVERIFY(chosen.keeps(7, true, false));
        QVERIFY(!chosen.keeps(7, true, false));
        chosen.removedHere(0);
        // forget clears the noted removal of 0, so only the look judges 7.
        chosen.forget();
        QVERIFY(chosen.keeps(7, true, true));
        chosen.removedHere(0);
        // With id 0, nothing is chosen, and that is kept whatever the look says.
        QVERIFY(chosen.keeps(0, false, false));
    }
};

QTEST_MAIN(TestChosenRecord)
#include "tst_ChosenRecord.moc"
