#include "storage/isSimilar.h"

#include <QTest>

class TestIsSimilar : public QObject
{
    Q_OBJECT

private slots:
    // The percentage is pinned by thresholds just below and just above it:
    // the result is true only while the threshold lies strictly below.
    void percentageOfSharedGroups_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<Qt::CaseSensitivity>("cs");
        QTest::addColumn<double>("percentage");
        QTest::addColumn<bool>("similarAt80");

        const auto ci = Qt::CaseInsensitive;
        QTest::newRow("last letter missing") << "RSV Musterstadt"
                                             << "RSV Musterstad" << ci << 14 * 100.0 / 16 << true;
        QTest::newRow("prefix missing in a") << "Musterstadt"
                                             << "RSV Musterstadt" << ci << 12 * 100.0 / 13 << true;
        QTest::newRow("different first word") << "Radsport Beispielheim"
                                              << "RV Beispielheim" << ci << 14 * 100.0 / 17 << true;
        QTest::newRow("short names") << "abc"
                                     << "abd" << ci << 40.0 << false;
        QTest::newRow("case ignored") << "TSV"
                                      << "tsv" << ci << 100.0 << true;
        QTest::newRow("case respected")
            << "RSV Musterstadt"
            << "rsv musterstadt" << Qt::CaseSensitive << 10 * 100.0 / 17 << false;
        QTest::newRow("repetitions beyond 100") << "abab abab"
                                                << "abab" << ci << 10 * 100.0 / 6 << true;
        QTest::newRow("white space simplified") << "  RSV \t Musterstadt "
                                                << "RSV Musterstadt" << ci << 100.0 << true;
    }

    void percentageOfSharedGroups()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(Qt::CaseSensitivity, cs);
        QFETCH(double, percentage);
        QFETCH(bool, similarAt80);

        QCOMPARE(isSimilar(a, b, 80, 3, cs), similarAt80);
        QVERIFY(isSimilar(a, b, percentage - 0.01, 3, cs));
        QVERIFY(!isSimilar(a, b, percentage, 3, cs));
    }

    void orderOfTheNamesMatters()
    {
        // The groups come from the first name: "abab" has all its groups in
        // "abab abab", which in turn finds 10 groups against 6 of "abab".
        QVERIFY(isSimilar("abab", "abab abab", 99.99, 3, Qt::CaseInsensitive));
        QVERIFY(!isSimilar("abab", "abab abab", 100, 3, Qt::CaseInsensitive));
        QVERIFY(isSimilar("abab abab", "abab", 166, 3, Qt::CaseInsensitive));
    }

    // Even a negative threshold, which every real percentage exceeds, gives
    // false where there is nothing to compare.
    void nothingToCompare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("n");

        QTest::newRow("a empty") << ""
                                 << "RSV" << 3;
        QTest::newRow("b empty") << "RSV"
                                 << "" << 3;
        QTest::newRow("n zero") << "RSV"
                                << "RSV" << 0;
        QTest::newRow("n negative") << "RSV"
                                    << "RSV" << -2;
        QTest::newRow("white space in groups of one") << "   "
                                                      << "RSV" << 1;
    }

    void nothingToCompare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, n);

        QVERIFY(!isSimilar(a, b, -1, n, Qt::CaseInsensitive));
    }

    void singleLetterGroups()
    {
        // n = 1 pads nothing: "abc" finds a and b in "abd", 2 of 3.
        QVERIFY(isSimilar("abc", "abd", 66, 1, Qt::CaseSensitive));
        QVERIFY(!isSimilar("abc", "abd", 66.7, 1, Qt::CaseSensitive));
    }
};

QTEST_MAIN(TestIsSimilar)
#include "tst_isSimilar.moc"
