/*
 * Tests ACFigureNumber, which accepts only text made of four digits whose first names a
 * discipline, then a lower-case letter and an optional second letter a. It also tests
 * ACFigureNumberList, a routine of slots 0 to 29 bound to one discipline. The figure tests check
 * validity through the static check, construction and assignment alike, then the discipline and
 * figure group read from the text. The list tests check that setValue refuses slots out of range
 * and figures of another discipline, that a refused or empty value still empties its slot, worked
 * checksums, and how isSame tells routines apart where checksums agree.
 */
#include "storage/ACFigureNumber.h"
#include "storage/ACFigureNumberList.h"

#include <QTest>

namespace {
// Fills slots from 0 in the order given; an empty string leaves its slot empty, and setValue's
// result is ignored, so a refused figure simply leaves a gap.
ACFigureNumberList routine(const QStringList& figures)
{
    ACFigureNumberList list;
    for (int i = 0; i < figures.size(); ++i)
        list.setValue(i, figures.at(i));
    return list;
}

QString hex(int checksum)
{
    // Prints the checksum's 32 bits as eight upper-case hex digits; a negative value shows its
    // two's-complement bits, so -1 gives FFFFFFFF.
    return QString::asprintf("%08X", static_cast<unsigned>(checksum));
}
} // namespace

class TestACFigureNumber : public QObject
{
    Q_OBJECT

private slots:
    void validity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("plain") << "1001b" << true;
        QTest::newRow("highest") << "7999z" << true;
        QTest::newRow("second letter a") << "1001ba" << true;
        QTest::newRow("second letter not a") << "1001bb" << false;
        // Discipline digits 3 and 8 are refused, while 1, 2, 4 and 7 pass in other rows.
        QTest::newRow("no discipline 3") << "3001b" << false;
        QTest::newRow("no discipline 8") << "8001b" << false;
        QTest::newRow("upper case") << "1001B" << false;
        QTest::newRow("three digits") << "101b" << false;
        QTest::newRow("no letter") << "1001" << false;
        QTest::newRow("text before") << "x1001b" << false;
        QTest::newRow("blank after") << "1001b " << false;
        QTest::newRow("third letter") << "1001baa" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit of another script") << QString::fromUtf8("1Ù "
                                                                      "01b")
                                                 << false;
    }

    void validity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);

        QCOMPARE(ACFigureNumber::isValid(text), valid);
        const ACFigureNumber constructed(text);
        QCOMPARE(constructed.isValid(), valid);
        QCOMPARE(constructed.toString(), valid ? text : QString());

        // Starts from a valid figure, so an invalid assignment must clear it rather than keep the
        // old value.
        ACFigureNumber assigned("2001c");
        assigned = text;
        QCOMPARE(assigned.isValid(), valid);
        QCOMPARE(assigned.toString(), valid ? text : QString());
    }

    void disciplineAndGroup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("disci");
        QTest::addColumn<int>("group");

        QTest::newRow("discipline 4") << "4123c" << 4 << 4123;
        QTest::newRow("discipline 1 with a") << "1001ba" << 1 << 1001;
        QTest::newRow("discipline 7") << "7999z" << 7 << 7999;
        // Discipline 3 makes the figure invalid, and an invalid figure reports 0 for both, as the
        // empty one does.
        QTest::newRow("invalid is empty") << "3123a" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }

    void disciplineAndGroup()
    {
        QFETCH(QString, text);
        QFETCH(int, disci);
        QFETCH(int, group);

        const ACFigureNumber figure(text);
        QCOMPARE(figure.disci(), disci);
        QCOMPARE(ubung2diszi(figure), disci);
        QCOMPARE(figure.figureGroup(), group);
    }

    void equality()
    {
        const ACFigureNumber figure("1001b");
        QVERIFY(figure == ACFigureNumber("1001b"));
        QVERIFY(figure == QString("1001b"));
        QVERIFY(!(figure == ACFigureNumber("1001ba")));
        // Invalid text builds the same figure as the default constructor, so the two compare
        // equal.
        QVERIFY(ACFigureNumber("1001") == ACFigureNumber());
    }

    void newListIsEmpty()
    {
        ACFigureNumberList list;
        QVERIFY(list.isEmpty());
        QCOMPARE(list.disci(), 0);
        QCOMPARE(list.checksum(), 0);
        for (int i = 0; i < ACFigureNumberList::slotCount; ++i)
            QVERIFY(!list.value(i).isValid());

        list = routine({"1001b", "1002c"});
        QVERIFY(!list.isEmpty());
        list.clear();
        QVERIFY(list.isEmpty());
        QVERIFY(list == ACFigureNumberList());
    }

    void slotsOutsideTheRoutine_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("below") << -1;
        // Slot 30 is the first beyond the routine; slot 29 is its last, as the end of the test
        // shows.
        QTest::newRow("above") << 30;
    }

    void slotsOutsideTheRoutine()
    {
        QFETCH(int, slot);

        ACFigureNumberList list;
        QVERIFY(!list.setValue(slot, QString("1001b")));
        QVERIFY(list.isEmpty());
        QVERIFY(list == ACFigureNumberList());
        // A refused slot changes nothing, and reading a slot out of range yields an invalid figure
        // rather than failing.
        QVERIFY(!list.value(slot).isValid());

        QVERIFY(list.setValue(29, QString("1001b")));
        QCOMPARE(list.value(29).toString(), QString("1001b"));
    }

    void figureOfOtherDisciplineIsRefused()
    {
        ACFigureNumberList list = routine({"1001b"});
        QVERIFY(list.setValue(5, QString("1002c")));
        // The refused figure still empties slot 5, losing the 1002c it held; slot 0 keeps the
        // discipline at 1.
        QVERIFY(!list.setValue(5, QString("2001b")));
        QVERIFY(!list.value(5).isValid());
        QCOMPARE(list.disci(), 1);
        QCOMPARE(list.value(0).toString(), QString("1001b"));
        QVERIFY(!list.canBeInserted(ACFigureNumber("2001b")));
        // A valid figure of the routine's discipline 1 can go in, while one of discipline 2
        // cannot.
        QVERIFY(list.canBeInserted(ACFigureNumber("1300a")));
    }

    void replacingTheOnlyFigureTakesTwoSteps()
    {
        ACFigureNumberList list = routine({"1001b"});
        // The only figure holds the discipline, so the first call is refused yet empties slot 0;
        // with the routine then empty and without a discipline, the same call succeeds.
        QVERIFY(!list.setValue(0, QString("2001b")));
        QVERIFY(!list.value(0).isValid());
        QVERIFY(list.isEmpty());

        QVERIFY(list.setValue(0, QString("2001b")));
        QCOMPARE(list.disci(), 2);
    }

    void disciplineFollowsTheFirstFigure()
    {
        ACFigureNumberList list;
        QVERIFY(list.setValue(7, QString("4123c")));
        QVERIFY(list.setValue(2, QString("4001a")));
        QCOMPARE(list.disci(), 4);
        // Clearing slot 2 leaves 4123c in slot 7, so the discipline stays 4.
        QVERIFY(!list.setValue(2, QString()));
        QCOMPARE(list.disci(), 4);
        // Removing the last figure reports false as well, and leaves the routine empty.
        QVERIFY(!list.setValue(7, ACFigureNumber()));
        QVERIFY(list.isEmpty());
    }

    void emptyOrInvalidFigureEmptiesTheSlot_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("invalid") << "1001B";
    }

    void emptyOrInvalidFigureEmptiesTheSlot()
    {
        QFETCH(QString, text);

        // Reported as a success only while the routine has no discipline.
        ACFigureNumberList list = routine({"1001b", "1002c"});
        QVERIFY(!list.setValue(1, text));
        QVERIFY(!list.value(1).isValid());
        QCOMPARE(list.disci(), 1);

        ACFigureNumberList empty;
        QVERIFY(empty.setValue(1, text));
        QVERIFY(empty.isEmpty());
    }

    void workedChecksums_data()
    {
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QString>("checksum");

        QTest::newRow("one figure") << QStringList{"1001b"} << "B02DFADB";
        QTest::newRow("second letter a") << QStringList{"1001ba"} << "2F6211ED";
        QTest::newRow("two figures") << QStringList{"1001b", "1002c"} << "848E440C";
        // Order matters: the same two figures reversed give another checksum.
        QTest::newRow("opposite order") << QStringList{"1002c", "1001b"} << "CF64952D";
        QTest::newRow("figure of value 0") << QStringList{"1000a"} << "00000000";
        // Empty slots are skipped, so the gapped routine sums like the packed pair two rows above.
        QTest::newRow("gaps do not count")
            << QStringList{"1001b", "", "1002c", "", "", ""} << "848E440C";
        // The discipline digit does not enter the sum, so these discipline-2 figures give the same
        // value as the discipline-1 pair.
        QTest::newRow("discipline digit drops out")
            << QStringList{"2001b", "", "", "2002c"} << "848E440C";
        // 625000 for the largest figure: only its 16 low bits enter.
        QTest::newRow("largest figure") << QStringList{"7999za"} << "3940DA2B";
        QTest::newRow("several figures") << QStringList{"4123c", "4999z", "4001aa"} << "8CDDC5D4";
    }

    void workedChecksums()
    {
        QFETCH(QStringList, figures);
        QFETCH(QString, checksum);

        QCOMPARE(hex(routine(figures).checksum()), checksum);
    }

    void sameRoutines()
    {
        const ACFigureNumberList packed = routine({"1001b", "1002c"});
        const ACFigureNumberList gapped = routine({"1001b", "", "1002c"});
        // isSame ignores gaps between figures, while == compares slot by slot.
        QVERIFY(packed.isSame(gapped));
        QVERIFY(!(packed == gapped));
        QVERIFY(packed == routine({"1001b", "1002c"}));

        // Equal checksums, yet routines of different disciplines.
        const ACFigureNumberList one = routine({"1001b"});
        const ACFigureNumberList two = routine({"2001b"});
        QCOMPARE(one.checksum(), two.checksum());
        QVERIFY(!one.isSame(two));

        // Order counts for isSame as it does for the checksum.
        QVERIFY(!packed.isSame(routine({"1002c", "1001b"})));
        // A figure of value 0 leaves the checksum at 0, but the discipline differs.
        QVERIFY(!ACFigureNumberList().isSame(routine({"1000a"})));
    }
};

QTEST_MAIN(TestACFigureNumber)
#include "tst_ACFigureNumber.moc"
