/*
 * Checks StoredSheetIndex, which names the ids of candidate entries for a duplicate search by
 * routine, athletes and team, against a plain getACCompetitors search of the whole table.
 * initTestCase stores a team and eight entries once in a single file that every test shares. Each
 * data row gives a filter, the names the table search finds and an upper bound on the candidates.
 * An index is read from the database, and an entry stored later becomes a candidate only after
 * note.
 */
#include "support/RegistrationFile.h"

#include "registration/MeldeListeDB.h"
#include "registration/StoredSheetIndex.h"

#include <QTest>

Q_DECLARE_METATYPE(ACCompetitorData)

namespace {

// Routines and athletes fill slots from 0, so {0, 8} stores athlete 8 only in the second slot.
ACCompetitorData entry(const QString& name, const QStringList& figures, const QList<int>& regulars)
{
    ACCompetitorData made;
    made.Name(name);
    for (int slot = 0; slot < figures.size(); ++slot)
        made.setFigure(slot, figures.at(slot));
    for (int slot = 0; slot < regulars.size(); ++slot)
        made.setAthleteID(slot, regulars.at(slot));
    return made;
}

} // namespace

// The stored entries a search for a duplicate may find, by their routine,
// athletes and team: the search among them finds what the search of the
// whole table finds.
class TestStoredSheetIndex : public QObject
{
    Q_OBJECT

private:
    // One file for the whole test case. The data-driven test is declared first and so runs before
    // anEntryStoredLaterIsFoundOnceNoted adds Dora.
    RegistrationFile file;
    int teamId = 0;

    MeldeListeDB& db() { return file.db(); }

    // The entries the filter finds among the candidates the index names, or
    // in the whole table where it names none, as the import searches.
    QStringList foundThroughIndex(const StoredSheetIndex& index, const ACCompetitorData& filter)
    {
        OrvoDBList<ACCompetitorData> found;
        QList<int> candidates;
        // false means the index names no candidates, and the whole table is searched instead.
        if (index.candidates(filter, candidates))
            db().getACCompetitors(found, &filter, ORDER_BY_ID, &candidates);
        else
            db().getACCompetitors(found, &filter, ORDER_BY_ID);
        return RegistrationFile::sheetNames(found);
    }

private slots:
    // Two entries share the team: one with its four regulars, and one where substitute 5 replaces
    // athlete 4.
    void initTestCase()
    {
        QVERIFY(file.isOpen());
        ACTeamData team;
        team.setName("Vierer");
        team.discipline = 4;
        team.addRegulars({1, 2, 3, 4});
        team.addSubstitute(5);
        teamId = db().insertTeam(team);
        QVERIFY(teamId > 0);
        ACCompetitorData noAthletes = entry("Gemeldet", {}, {});
        noAthletes.clubId = 2;
        noAthletes.setDisci(1, false);
        noAthletes.setGender(1);
        ACCompetitorData ofTeam = entry("Vierer", {"4001a", "4002a"}, {1, 2, 3, 4});
        ofTeam.team.id = teamId;
        ACCompetitorData otherLineUp = entry("Vierer mit Ersatz", {"4001a", "4002a"}, {1, 2, 3, 5});
        otherLineUp.team.id = teamId;
        QList<ACCompetitorData> entries{entry("Anna", {"1001a"}, {5}),
                                        entry("Ben", {"1001a"}, {6}),
                                        entry("Anna / Cem", {"2001a"}, {5, 7}),
                                        entry("Cem / Anna", {"2001a"}, {7, 5}),
                                        entry("Zweiter Platz", {"1001a"}, {0, 8}),
                                        ofTeam,
                                        otherLineUp,
                                        noAthletes};
        for (ACCompetitorData& stored : entries)
            QVERIFY(db().insertACCompetitor(stored) > 0);
    }

    void theSearchAmongTheCandidatesFindsWhatTheTableHolds_data()
    {
        QTest::addColumn<ACCompetitorData>("filter");
        QTest::addColumn<QStringList>("found");
        // 0 means the index must name no candidates at all; any other value is an upper bound on
        // their number.
        QTest::addColumn<int>("mostCandidates");
        // Anna rides routine 1001a alone, and Anna / Cem share athlete 5, so up to 4 candidates
        // are allowed while only Anna matches.
        QTest::newRow("a rider") << entry(QString(), {"1001a"}, {5}) << QStringList{"Anna"} << 4;
        QTest::newRow("another rider of the routine")
            << entry(QString(), {"1001a"}, {6}) << QStringList{"Ben"} << 1;
        QTest::newRow("a pair in either order")
            << entry(QString(), {"2001a"}, {7, 5}) << QStringList{"Anna / Cem", "Cem / Anna"} << 2;
        QTest::newRow("a rider stored as second only")
            << entry(QString(), {"1001a"}, {8}) << QStringList() << 1;
        QTest::newRow("a team's line-up")
            << entry(QString(), {"4001a", "4002a"}, {4, 3, 2, 1}) << QStringList{"Vierer"} << 2;
        // Athlete 6 is not in the team, yet the team id finds both of the team's entries.
        ACCompetitorData ofTeam = entry(QString(), {"4001a", "4002a"}, {1, 2, 3, 6});
        ofTeam.team.id = teamId;
        QTest::newRow("a team") << ofTeam << QStringList{"Vierer", "Vierer mit Ersatz"} << 2;
        ACCompetitorData noAthletes = entry(QString(), {}, {});
        noAthletes.clubId = 2;
        noAthletes.setDisci(1, false);
        QTest::newRow("no athletes nor routine: the whole table")
            << noAthletes << QStringList{"Gemeldet"} << 0;
        // Three stored entries have routine 1001a, and with no athletes up to 5 candidates are
        // allowed.
        QTest::newRow("no athletes, a routine")
            << entry(QString(), {"1001a"}, {}) << QStringList{"Anna", "Ben", "Zweiter Platz"} << 5;
    }

    void theSearchAmongTheCandidatesFindsWhatTheTableHolds()
    {
        QFETCH(ACCompetitorData, filter);
        QFETCH(QStringList, found);
        QFETCH(int, mostCandidates);
        OrvoDBList<ACCompetitorData> inTable;
        QVERIFY(db().getACCompetitors(inTable, &filter, ORDER_BY_ID));
        QCOMPARE(RegistrationFile::sheetNames(inTable), found);
        StoredSheetIndex index;
        QVERIFY(index.read(db()));
        QCOMPARE(foundThroughIndex(index, filter), found);
        QList<int> candidates;
        // Checks both that candidates reports whether the index names any and that their count
        // stays within the bound.
        QCOMPARE(index.candidates(filter, candidates), mostCandidates > 0);
        QVERIFY2(candidates.size() <= mostCandidates,
                 qPrintable(QString::number(candidates.size())));
    }

    // An entry stored after the index was read is found once it is noted;
    // an index that could not be read names no candidates.
    void anEntryStoredLaterIsFoundOnceNoted()
    {
        // mayHold is checked by figure checksum: an index read before the insert does not hold
        // Dora.
        StoredSheetIndex index;
        QVERIFY(index.read(db()));
        ACCompetitorData later = entry("Dora", {"1003a"}, {9});
        QVERIFY(!index.mayHold(later.figures.checksum()));
        const int id = db().insertACCompetitor(later);
        QVERIFY(id > 0);
        const ACCompetitorData filter = entry(QString(), {"1003a"}, {9});
        // Dora is already in the table, but the stale index names candidates without her, so she
        // is not found.
        QCOMPARE(foundThroughIndex(index, filter), QStringList());
        index.note(db(), id);
        QVERIFY(index.mayHold(later.figures.checksum()));
        QCOMPARE(foundThroughIndex(index, filter), QStringList{"Dora"});
        // After clear, the index names no candidates, so a search falls back to the whole table.
        // mayHold still answers true for Dora's checksum.
        index.clear();
        QList<int> candidates;
        QVERIFY(!index.candidates(filter, candidates));
        QVERIFY(index.mayHold(later.figures.checksum()));
    }
};

QTEST_MAIN(TestStoredSheetIndex)
#include "tst_StoredSheetIndex.moc"
