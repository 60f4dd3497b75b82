/*
 * Checks the federation's category table: every category name decodes back, through the import
 * keyword parser, to its own age class and gender and stays within 45 characters. Each packed key
 * and each category number occurs only once. The lookup by age class, kind and gender gives the
 * expected name and number, and an unmatched key gives a fixed fallback name.
 */
#include "exchange/MeldeImporter.h"
#include "federation/KurasDiscipline.h"

#include <QSet>
#include <QTest>

// The federation's category table: its keys, its lookup and the names read
// back through the category keywords of the import sources.
class TestKurasDiscipline : public QObject
{
    Q_OBJECT

private slots:
    void everyNameReadsBackToItsRow_data()
    {
        QTest::addColumn<int>("row");
        // One data row per table entry, named after the category, so a failure points at the
        // category rather than at an index.
        for (int row = 0; row < kurasDisciplineCount; ++row)
            QTest::newRow(kurasDisciplines[row].name) << row;
    }

    void everyNameReadsBackToItsRow()
    {
        QFETCH(int, row);
        const KurasDiscipline& category = kurasDisciplines[row];
        ACCompetitorData entry;
        // The name goes through the same keyword decoder the import sources use, so a name that
        // reads back as another age class or gender fails here.
        MeldeImporter::decodeDisciplin(entry, category.nameText());
        QCOMPARE(entry.ageClass(), category.ageClass);
        QCOMPARE(entry.gender(), category.gender);
        QVERIFY(category.nameText().size() <= 45);
    }

    void keysAndNumbersAreUnique()
    {
        QSet<int> keys;
        QSet<int> numbers;
        for (const KurasDiscipline& row : kurasDisciplines) {
            // Packs the three fields into one int, e.g. age class 6, kind 1, gender 1 gives 611.
            // Distinct rows give distinct keys only while kind and gender stay below 10.
            keys << row.ageClass * 100 + row.kind * 10 + row.gender;
            numbers << row.number;
        }
        // A set drops duplicates, so a size below the row count means two rows share a key or a
        // number.
        QCOMPARE(keys.size(), kurasDisciplineCount);
        QCOMPARE(numbers.size(), kurasDisciplineCount);
    }

    void lookupByKey_data()
    {
        QTest::addColumn<int>("ageClass");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("junior single") << 6 << 1 << 1 << "1er Kunstradsport Junioren" << 13;
        QTest::newRow("sixes of women, row 7") << 7 << 6 << 2 << "6er Kunstradsport Frauen" << 7;
        QTest::newRow("open sixes, row 8") << 7 << 6 << 1 << "6er Kunstradsport Elite offen" << 8;
        QTest::newRow("unicycle sixes of women, row 12")
            << 7 << 7 << 2 << "6er Einradsport Frauen" << 12;
        // The expected name ends in a blank, and the comparison is exact, so trimming that blank
        // would fail this row.
        QTest::newRow("trailing blank") << 6 << 5 << 2 << "4er Einradsport Juniorinnen " << 21;
        // Keys with no row give the fallback name "unbekannt" and a null find, which the test
        // turns into number 0.
        QTest::newRow("pair U9") << 1 << 2 << 1 << "unbekannt" << 0;
        QTest::newRow("kind 3") << 7 << 3 << 1 << "unbekannt" << 0;
        QTest::newRow("no gender") << 7 << 1 << 0 << "unbekannt" << 0;
    }

    void lookupByKey()
    {
        QFETCH(int, ageClass);
        QFETCH(int, kind);
        QFETCH(int, gender);
        QTEST(KurasDiscipline::categoryName(ageClass, kind, gender), "name");
        const KurasDiscipline* row = KurasDiscipline::find(ageClass, kind, gender);
        QTEST(row ? row->number : 0, "number");
    }
};

QTEST_GUILESS_MAIN(TestKurasDiscipline)
#include "tst_KurasDiscipline.moc"
