/*
 * Checks that a ClubIndex built from a club list gives the same answers as the list's own checks,
 * which compare the candidate with each stored club: findSame, hasSimilar, and findSimilar
 * together with the questions it puts up. The data-driven test first confirms its expected count
 * of similar names with Club::isSimilar, so the test data is checked before the index is. A second
 * test draws 150 names from a fixed seed and compares 150 random candidates against them. The
 * shared test environment records each question box, and compare clears it around each findSimilar
 * call so the two sets of questions can be compared.
 */
#include "records/ClubIndex.h"
#include "support/TestEnvironment.h"

#include <QRandomGenerator>
#include <QTest>

// The index finds what comparing the club with every stored one finds: the
// same club, whether any is similar, and the similar ones in list order, as
// the user is asked about them.
class tst_ClubIndex : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatEveryPairFinds_data();
    void findsWhatEveryPairFinds();
    void findsWhatEveryPairFindsAmongManyAlike();

private:
    // Gives the clubs ids 1 to n in list order.
    static OrvoDBList<Club> clubs(const QStringList& names);
    // Compares the index's findings with the pairwise ones, answering every
    // question with no.
    void compare(OrvoDBList<Club>& stored, const Club& candidate);

    TestEnvironment environment;
};

OrvoDBList<Club> tst_ClubIndex::clubs(const QStringList& names)
{
    OrvoDBList<Club> list;
    for (const QString& name : names) {
        Club club;
        club.Name(name);
        // The id is taken before the append, so the first club gets 1, not 0.
        club.id = list.size() + 1;
        list << club;
    }
    return list;
}

void tst_ClubIndex::compare(OrvoDBList<Club>& stored, const Club& candidate)
{
    ClubIndex index(stored);
    QCOMPARE(index.findSame(candidate), stored.findSame(candidate));
    QCOMPARE(index.hasSimilar(candidate), stored.hasSimilar(candidate));
    // Clearing first leaves only the index's questions in the recorded texts.
    environment.clearBoxes();
    QCOMPARE(index.findSimilar(candidate), nullptr);
    const QStringList asked = environment.boxTexts();
    // Cleared again so the list's questions are recorded on their own. Comparing the two text
    // lists checks both wording and order.
    environment.clearBoxes();
    QCOMPARE(stored.findSimilar(candidate), nullptr);
    QCOMPARE(asked, environment.boxTexts());
}

void tst_ClubIndex::findsWhatEveryPairFinds_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("candidate");
    // Number of stored names that isSimilar judges similar to the candidate, counted pair by pair.
    QTest::addColumn<int>("similar");
    const QStringList nord{"RC Südheim", "TSV Nordstadt-Ost", "RV Nord", "tsv nordstadt e.v."};
    QTest::newRow("the same, in another case") << nord << "TSV NORDSTADT" << 2;
    QTest::newRow("within a stored name") << nord << "Nordstadt" << 2;
    QTest::newRow("stored names within it") << nord << "RV Nordstadt-Ost 1920" << 2;
    QTest::newRow("letter groups")
        << QStringList{"RSV Musterstadt", "RSV Mustertal"} << "RSV Mustertadt" << 1;
    QTest::newRow("letter groups of a longer stored name")
        << QStringList{"Radsportverein Beispielheim", "RV Beispielheim"} << "RV Beispielhei" << 1;
    QTest::newRow("umlauts in another case")
        << QStringList{"RV ÄHRENFELD", "RV Öhrenfeld"} << "rv ährenfelde" << 1;
    QTest::newRow("short names") << QStringList{"RC", "R", "SG Ost", "Arcadia", "Erc Nord"}
                                 << "RC Nord" << 3;
    QTest::newRow("a short name") << QStringList{"RC Nord", "Arcadia", "Sportclub", "SG Ost"}
                                  << "rc" << 2;
    QTest::newRow("digits only") << QStringList{"1880", "1920", "TSV"} << " 1880 " << 1;
    // One group of the stored name, repeated, reaches the share alone.
    QTest::newRow("a group repeated") << QStringList{"xxxxxxxxxx", "xyz"} << "axxxb" << 1;
    // The emoji takes two UTF-16 units in a QString, so letter groups here cross surrogate pairs.
    QTest::newRow("beyond the basic plane")
        << QStringList{"RV \U0001F6B2 Nord", "RV Süd"} << "rv \U0001F6B2 nordo" << 1;
    QTest::newRow("none") << nord << "Kunstradfahrer Westhausen" << 0;
}

void tst_ClubIndex::findsWhatEveryPairFinds()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, candidate);
    QFETCH(int, similar);
    OrvoDBList<Club> list = clubs(stored);
    const Club club = clubs({candidate}).first();
    // Counts the similar pairs directly, so a wrong expectation fails here and not inside compare.
    int pairs = 0;
    for (const Club& listed : qAsConst(list))
        pairs += listed.isSimilar(club) ? 1 : 0;
    QCOMPARE(pairs, similar);
    // The helper gave the candidate id 1, the same as the first stored club. Id 0 is none of the
    // stored 1 to n.
    Club unstored = club;
    unstored.id = 0;
    compare(list, unstored);
}

// Names of a few letter groups, in every case, many of them alike in each
// way the rule knows.
void tst_ClubIndex::findsWhatEveryPairFindsAmongManyAlike()
{
    // The fixed seed draws the same names on every run, so a failure can be repeated.
    QRandomGenerator random(73);
    const QStringList parts{"Nord",  "nord",      "RV",   "rv ",  "Süd",   "SÜD",
                            "stadt", "Stadt-Ost", "e.V.", "1920", "x",     "xx",
                            "Ah",    "ahr",       "ost",  "Rad",  "sport", "\U0001F6B2"};
    const auto name = [&] {
        QString text;
        // The upper bound is exclusive, so each name has 1 to 4 parts.
        const int count = random.bounded(1, 5);
        for (int i = 0; i < count; ++i)
            text += parts.at(random.bounded(parts.size()));
        return text;
    };
    QStringList names;
    for (int i = 0; i < 150; ++i)
        names << name();
    OrvoDBList<Club> stored = clubs(names);
    for (int i = 0; i < 150; ++i) {
        Club candidate;
        candidate.Name(name());
        compare(stored, candidate);
    }
}

QTEST_GUILESS_MAIN(tst_ClubIndex)
#include "tst_ClubIndex.moc"
