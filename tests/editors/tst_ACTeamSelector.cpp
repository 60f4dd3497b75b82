/*
 * Drives ACTeamSelector over one SheetFixture kept for the whole run: initTestCase makes a club
 * and four athletes, and init empties the starter and Teams tables and forgets recorded message
 * boxes before each test. Helpers store teams and four-athlete sheets, read the combo box texts,
 * and rename through the edit toggle. In the plain mode the tests check the list per discipline
 * and what signalTeamSelected, signalMannschaftChanged and teamGone carry. They also check how the
 * list and the chosen id follow a rollback, changes by another connection or process, the
 * program's own changes, a locked file and a switch of file. In the editable mode they check teams
 * gathered from sheets, renames written to Teams and the errors shown or returned when writing
 * fails.
 */
#include "support/SheetFixture.h"

#include "editors/ACTeamSelector.h"
#include "registration/support/RegistrationFile.h"
#include "storage/OrvoTransaction.h"
#include "support/AnotherProgram.h"
#include "support/ReadingConnection.h"
#include "widgets/OrvoComboBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The team chooser of the score-sheet editor, and its editable mode in which
// teams are gathered from the sheets and renamed.
class TestACTeamSelector : public QObject
{
    Q_OBJECT

private:
    // A plain member, so one database lives through all test functions; init clears its rows
    // instead of making a new one.
    SheetFixture fixture;
    // Ids of the athletes made in initTestCase; every team and sheet here uses them as its
    // regulars unless a test replaces one.
    QList<int> four;
    // Id of the club "RV Tarv"; athletes made inside tests join it too.
    int club = 0;

    // Texts in combo order; in the plain mode index 0 holds the empty entry.
    QStringList texts(ACTeamSelector& selector)
    {
        QStringList list;
        for (int i = 0; i < selector.comboBox()->count(); ++i)
            list << selector.comboBox()->itemText(i);
        return list;
    }

    // Returns the id insertTeam gives the new team.
    int storeTeam(DISZIPLINART discipline, const QString& name, const QList<int>& substitutes = {})
    {
        ACTeamData team = TeamTestData::team(discipline, four, substitutes, name);
        return fixture.db.insertTeam(team);
    }

    // Stores a discipline-4 sheet of the four athletes; teamId defaults to 0.
    int storeSheet(const QString& name, int teamId = 0)
    {
        ACCompetitorData entry = SheetFixture::entry(4, 7, QString(), four);
        entry.Name(name);
        entry.team.id = teamId;
        return fixture.db.insertACCompetitor(entry);
    }

    // The result rows are discarded; only whether the statement ran is returned.
    bool run(const QString& statement)
    {
        resultList result;
        return fixture.db.query(statement, result);
    }

    // The first push button among the selector's children is taken as the edit toggle.
    QPushButton* editToggle(ACTeamSelector& selector) { return selector.findChild<QPushButton*>(); }

    // Edits the current entry's name the way a user does: toggle, type, toggle.
    void rename(ACTeamSelector& selector, const QString& name)
    {
        editToggle(selector)->click();
        selector.comboBox()->setEditText(name);
        editToggle(selector)->click();
    }

private slots:
    // Runs once for the whole class, so the four athletes and the club outlive every per-test
    // cleanup.
    void initTestCase()
    {
        QVERIFY(fixture.isReady());
        club = fixture.data.club(QStringLiteral("RV Tarv"));
        for (int i = 0; i < 4; ++i)
            four << fixture.data.athlete(QStringLiteral("Anna%1 Berg").arg(i), club,
                                         QDate(1995, 1, 1 + i), 2);
    }

    // Return values are ignored; tests that drop Teams create it again before they end, so this
    // delete and later tests still find the table.
    void init()
    {
        run(QStringLiteral("DELETE FROM starter"));
        run(QStringLiteral("DELETE FROM Teams"));
        fixture.environment.clearBoxes();
    }

    // Built with discipline 0 the chooser lists nothing even though a team is stored; after
    // setDiszi(4) it lists the empty entry and then the team.
    void withoutDisciplineTheListStaysEmpty()
    {
        storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 0, false);
        QCOMPARE(selector.comboBox()->count(), 0);
        selector.setDiszi(4);
        QCOMPARE(texts(selector), (QStringList{QString(), QStringLiteral("Vierer A")}));
    }

    // Choosing index 0 is expected to announce an ACTeamData of id 0 whose regulars are {-1}, and
    // to send a null record.
    void theEmptyEntryAnnouncesNoTeam()
    {
        const int teamId = storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        QList<ACTeamData> announced;
        QList<bool> records;
        connect(&selector, &ACTeamSelector::signalTeamSelected,
                [&announced](const ACTeamData& team) { announced << team; });
        connect(&selector, &ACTeamSelector::signalMannschaftChanged,
                [&records](const Mannschaft_t* record) { records << (record != nullptr); });

        selector.setCurrentID(teamId);
        QCOMPARE(announced.last().id, teamId);
        QCOMPARE(records.last(), true);
        selector.comboBox()->setCurrentIndex(0);
        QCOMPARE(announced.last().regulars, QList<int>{-1});
        QCOMPARE(announced.last().id, 0);
        QCOMPARE(records.last(), false);
    }

    // The name is longer than the record's name field, so it must be cut and null-terminated at
    // nameSize - 1; only its start is compared because the cut point depends on the UTF-8 bytes.
    void theRecordCarriesLineUpDisciplineAndName()
    {
        const int teamId = storeTeam(4, QStringLiteral("Ein sehr langer Teamname über 31 Bytes"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        // Zero-initialised, so fields the record leaves out compare against 0.
        Mannschaft_t copy{};
        connect(&selector, &ACTeamSelector::signalMannschaftChanged,
                [&copy](const Mannschaft_t* record) {
                    if (record)
                        copy = *record;
                });
        selector.setCurrentID(teamId);
        QCOMPARE(QList<int>(copy.sportler, copy.sportler + 4), four);
        // A discipline-4 team fills four athlete slots; the fifth stays 0.
        QCOMPARE(copy.sportler[4], 0);
        QCOMPARE(copy.disziplin, 4);
        QCOMPARE(copy.name[Mannschaft_t::nameSize - 1], '\0');
        QVERIFY(QString::fromUtf8(copy.name).startsWith(QStringLiteral("Ein sehr langer")));
    }

    // updateStarter re-reads: the list becomes empty entry, A and B, three in all, and the chosen
    // id stays. Another discipline drops the choice, and going back does not restore it.
    void aRefreshKeepsTheChosenTeamAndAnotherDisciplineDropsIt()
    {
        const int teamId = storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        selector.setCurrentID(teamId);
        storeTeam(4, QStringLiteral("Vierer B"));
        selector.updateStarter();
        QCOMPARE(selector.comboBox()->count(), 3);
        QCOMPARE(selector.currentID(), teamId);
        selector.setDiszi(6);
        QCOMPARE(selector.currentID(), 0);
        selector.setDiszi(4);
        QCOMPARE(selector.currentID(), 0);
    }

    // A batch stored a team that the chooser listed and the user chose; the
    // batch is rolled back. The team is listed no more, and no team is
    // chosen and announced instead.
    void aRolledBackTeamLeavesTheList()
    {
        storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        QList<int> announced;
        connect(&selector, &ACTeamSelector::signalTeamSelected,
                [&announced](const ACTeamData& team) { announced << team.id; });
        {
            // The transaction is destroyed at the end of the block without a commit, and the test
            // expects the insert to be rolled back.
            OrvoTransaction batch(fixture.db, "import_batch");
            QVERIFY(batch.begin());
            const int added = storeTeam(4, QStringLiteral("Vierer Neu"));
            selector.updateStarter();
            selector.setCurrentID(added);
            QCOMPARE(announced.last(), added);
        }
        // The selector reacts to the rollback through posted events, so they are delivered before
        // checking.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(texts(selector), (QStringList{QString(), QStringLiteral("Vierer A")}));
        QCOMPARE(selector.currentID(), 0);
        QCOMPARE(announced.last(), 0);
    }

    void anotherProgramsTeamsAreListedAtTheNextLook_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the chosen team renamed") << false;
        QTest::newRow("the chosen team deleted") << true;
    }

    // Another program stores a team of the discipline and renames or
    // deletes the chosen one. At the next look the chooser lists what the
    // file holds. A renamed team stays chosen by its id, under its new name,
    // announced no more: the editor took its athletes when it was chosen,
    // and the user may have changed them since. Of a deleted one it says
    // that it is gone and announces no team.
    void anotherProgramsTeamsAreListedAtTheNextLook()
    {
        QFETCH(bool, deleted);
        const int chosen = storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        selector.setCurrentID(chosen);
        // Shown now so that the hide and show below count as a fresh look.
        selector.show();
        QCoreApplication::sendPostedEvents();
        QList<int> announced;
        connect(&selector, &ACTeamSelector::signalTeamSelected,
                [&announced](const ACTeamData& team) { announced << team.id; });
        QSignalSpy gone(&selector, &ACTeamSelector::teamGone);
        {
            // A second connection on the same file stands for the other program; the block closes
            // it before the selector looks again.
            MeldeListeDB other;
            QVERIFY(other.open(fixture.db.getFileName(), false));
            ACTeamData added = TeamTestData::team(4, four, {}, QStringLiteral("Vierer Fremd"));
            QVERIFY(other.insertTeam(added) > 0);
            QVERIFY(deleted ? other.deleteTeam(unsigned(chosen))
                            : other.sql(QString("UPDATE Teams SET Name = 'Vierer Neu' "
                                                "WHERE ID = %1;")
                                            .arg(chosen)));
        }
        // Hiding and showing again is the next look that makes the chooser read the file.
        selector.hide();
        selector.show();
        QCoreApplication::sendPostedEvents();
        QStringList listed{QString(), QStringLiteral("Vierer Fremd")};
        if (!deleted)
            listed.insert(1, QStringLiteral("Vierer Neu"));
        QCOMPARE(texts(selector), listed);
        QCOMPARE(selector.currentID(), deleted ? 0 : chosen);
        QCOMPARE(announced, deleted ? QList<int>{0} : QList<int>{});
        QCOMPARE(gone.count(), deleted ? 1 : 0);
        if (deleted)
            QCOMPARE(gone.first(), (QList<QVariant>{QStringLiteral("Vierer A"), QString()}));
    }

    void anotherProgramsTeamUnderTheChosenTeamsId_data()
    {
        // Stores the chosen team's row anew, as a new row under the id SQLite
        // gives it, with the fourth athlete and the name given: %2 and %3 the
        // test's.
        const auto storeCopy = [](const QString& fourth, const QString& name) {
            return QString("INSERT INTO Teams SELECT NULL, s0, s1, s2, %1, s4, s5, Diszi, '%2', "
                           "UCIName, BestDatum, BestOrt, Best, m_w, ak, r1, r2, Email FROM chosen")
                .arg(fourth, name);
        };
        // Copies the chosen row into a temp table so it can be deleted and stored again from
        // there.
        const QString keepChosen =
            "CREATE TEMP TABLE chosen AS SELECT * FROM Teams WHERE ID = %1; ";
        // The chosen team is stored last in the test, so it holds the highest id, and the copy is
        // expected to take that freed id again.
        const QString replace =
            keepChosen + "DELETE FROM Teams WHERE ID = %1; " + storeCopy("%2", "%3");
        QTest::addColumn<QString>("statements");
        QTest::addColumn<QString>("nameNow");
        QTest::newRow("deleted, a team of other athletes stored under its id")
            << replace << "Vierer Fremd";
        QTest::newRow("deleted, a team of its athletes stored under its id")
            << replace << "Vierer Gleich";
        QTest::newRow("its athletes changed")
            << "UPDATE Teams SET s3 = %2, Name = '%3' WHERE ID = %1"
            << "Vierer Fremd";
        // Deletes every team, stores a copy of the chosen one with its own fourth athlete named
        // Vierer Eins, then one with the test's fourth athlete and name.
        QTest::newRow("all deleted, others stored")
            << keepChosen + "DELETE FROM Teams; " + storeCopy("s3", "Vierer Eins") + "; " +
                   storeCopy("%2", "%3")
            << "Vierer Fremd";
    }

    // Another program changes the teams under the chosen team's id, in one
    // transaction. The team there now is the chosen one only with the
    // athletes the user saw: the chooser keeps it under its name now, and
    // announces nothing. One of other athletes may be another team stored
    // under the freed id: the chooser says that the chosen team is gone,
    // with the name it had and the name there now, and announces no team.
    void anotherProgramsTeamUnderTheChosenTeamsId()
    {
        QFETCH(QString, statements);
        QFETCH(QString, nameNow);
        // Only the Vierer Gleich row gives the replacement the chosen team's own athletes.
        const bool sameAthletes = nameNow == "Vierer Gleich";
        const int stranger =
            fixture.data.athlete(QStringLiteral("Fremd Feld"), club, QDate(1995, 2, 1), 2);
        storeTeam(4, QStringLiteral("Vierer A"));
        const int chosen = storeTeam(4, QStringLiteral("Vierer B"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        selector.setCurrentID(chosen);
        selector.show();
        QCoreApplication::sendPostedEvents();
        QList<int> announced;
        connect(&selector, &ACTeamSelector::signalTeamSelected,
                [&announced](const ACTeamData& team) { announced << team.id; });
        QSignalSpy gone(&selector, &ACTeamSelector::teamGone);
        // The last of the four leaves the line-up unchanged; the stranger makes it another team.
        const int fourth = sameAthletes ? four.last() : stranger;
        // arg fills placeholders from the lowest number up: %1 gets the chosen id, %2 the fourth
        // athlete, %3 the name now. For "its athletes changed" this gives UPDATE Teams SET s3 =
        // stranger's id, Name = 'Vierer Fremd' WHERE ID = chosen.
        QVERIFY(AnotherProgram::writes(fixture.db.getFileName(),
                                       statements.arg(chosen).arg(fourth).arg(nameNow)));
        selector.hide();
        selector.show();
        QCoreApplication::sendPostedEvents();
        QVERIFY(texts(selector).contains(nameNow));
        // Same athletes keep the choice with nothing announced; other athletes clear it, announce
        // id 0 and report old and new name.
        QCOMPARE(selector.currentID(), sameAthletes ? chosen : 0);
        QCOMPARE(announced, sameAthletes ? QList<int>{} : QList<int>{0});
        QCOMPARE(gone.count(), sameAthletes ? 0 : 1);
        if (!sameAthletes)
            QCOMPARE(gone.first(), (QList<QVariant>{QStringLiteral("Vierer B"), nameNow}));
    }

    // The program changes the chosen team's athletes itself: it stays
    // chosen. The program deletes it and stores another team, which takes
    // its freed id, before the chooser reads: the chosen team is gone.
    void theProgramsOwnChangeOfTheChosenTeam_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("athletes changed") << false;
        QTest::newRow("deleted, another stored under its id") << true;
    }

    // No hide and show is needed here: the program's own writes reach the selector through posted
    // events.
    void theProgramsOwnChangeOfTheChosenTeam()
    {
        QFETCH(bool, replaced);
        const int chosen = storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        selector.setCurrentID(chosen);
        QSignalSpy gone(&selector, &ACTeamSelector::teamGone);
        ACTeamData changed;
        QVERIFY(fixture.db.getTeamById(changed, unsigned(chosen)));
        changed.regulars.removeLast();
        changed.addRegular(
            fixture.data.athlete(QStringLiteral("Neu Feld"), club, QDate(1996, 2, 1), 2));
        if (replaced) {
            QVERIFY(fixture.db.deleteTeam(unsigned(chosen)));
            // The new team must take the freed id, so that only the athletes tell the chosen team
            // from its replacement.
            QCOMPARE(fixture.db.insertTeam(changed), chosen);
        } else {
            QVERIFY(fixture.db.updateTeam(changed));
        }
        QCoreApplication::sendPostedEvents();
        // An update keeps the choice; deleting and storing another team under the same id counts
        // as gone.
        QCOMPARE(selector.currentID(), replaced ? 0 : chosen);
        QCOMPARE(gone.count(), replaced ? 1 : 0);
    }

    // The chosen team renamed by the program itself, whose read of the
    // teams the file refuses (another program holds it while it commits):
    // no team is gone, the list and the choice stay as they were.
    void aRefusedReadKeepsTheListAndTheChosenTeam()
    {
        const int chosen = storeTeam(4, QStringLiteral("Vierer A"));
        ACTeamSelector selector(nullptr, fixture.db, 4, false);
        selector.setCurrentID(chosen);
        QSignalSpy gone(&selector, &ACTeamSelector::teamGone);
        ACTeamData renamed;
        QVERIFY(fixture.db.getTeamById(renamed, unsigned(chosen)));
        renamed.setName(QStringLiteral("Vierer Neu"));
        QVERIFY(fixture.db.updateTeam(renamed));
        {
            // Held while the posted events are delivered, so the selector's read is refused; the
            // block releases the file afterwards.
            ReadingConnection other(fixture.db.getFileName(), 0, ReadingConnection::Exclusive);
            QVERIFY(other.isReading());
            QCoreApplication::sendPostedEvents();
        }
        // The list still shows the old name, although the database already holds Vierer Neu.
        QCOMPARE(texts(selector), (QStringList{QString(), QStringLiteral("Vierer A")}));
        QCOMPARE(selector.currentID(), chosen);
        QVERIFY(gone.isEmpty());
    }

    void anotherFileListsItsTeams_data()
    {
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<bool>("chosenAgain");
        QTest::newRow("a team of another name under the chosen team's id")
            << "Vierer Zwei" << false;
        QTest::newRow("a team of the chosen team's name") << "Vierer Eins" << true;
    }

    // The chosen team's id names another team in another file: there only a
    // team of the same name is chosen again.
    void anotherFileListsItsTeams()
    {
        // Both files get a team under the same id, which the test asserts, so only the name can
        // tell them apart.
        QFETCH(QString, otherName);
        QFETCH(bool, chosenAgain);
        RegistrationFile first;
        RegistrationFile second;
        ACTeamData one = TeamTestData::team(4, four, {}, QStringLiteral("Vierer Eins"));
        const int chosen = first.db().insertTeam(one);
        ACTeamData other = TeamTestData::team(4, four, {}, otherName);
        QCOMPARE(second.db().insertTeam(other), chosen);
        ACTeamSelector selector(nullptr, first.db(), 4, false);
        selector.setCurrentID(chosen);
        // Switching the database to the second file makes the selector list that file's teams.
        QVERIFY(first.db().open(second.path()));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(texts(selector), (QStringList{QString(), otherName}));
        QCOMPARE(selector.currentID(), chosenAgain ? chosen : 0);
    }

    // Only the rows for 4 and 6 expect the edit toggle enabled; 1 and 2 expect it disabled.
    void editingOnlyAboveDisciplineTwo_data()
    {
        QTest::addColumn<int>("discipline");
        QTest::addColumn<bool>("editable");
        QTest::newRow("single") << 1 << false;
        QTest::newRow("pair") << 2 << false;
        QTest::newRow("four") << 4 << true;
        QTest::newRow("six") << 6 << true;
    }

    void editingOnlyAboveDisciplineTwo()
    {
        QFETCH(int, discipline);
        QFETCH(bool, editable);
        // A sheet with one athlete, so the editable selector gathers exactly one entry from it.
        ACCompetitorData entry = SheetFixture::entry(discipline, 7, QString(), four.mid(0, 1));
        fixture.db.insertACCompetitor(entry);
        ACTeamSelector selector(nullptr, fixture.db, discipline, true);
        QCOMPARE(selector.comboBox()->count(), 1);
        QCOMPARE(editToggle(selector)->isEnabled(), editable);
    }

    // Two sheets of the same four athletes give one gathered entry, named starting with the club,
    // with no stored team behind it, so the id is 0.
    void sheetsOfOneLineUpGiveOneEmulatedTeam()
    {
        storeSheet(QStringLiteral("Kür 1"));
        storeSheet(QStringLiteral("Kür 2"));
        ACTeamSelector selector(nullptr, fixture.db, 4, true);
        QCOMPARE(selector.comboBox()->count(), 1);
        QVERIFY(selector.comboBox()->itemText(0).startsWith(QStringLiteral("RV Tarv")));
        QCOMPARE(selector.currentID(), 0);
    }

    // A stored team of the same athletes exists but the sheet is not linked to it; the rename must
    // rename that team, show no message box, link the sheet to it and announce the change once
    // with its id.
    void renamingAnEmulatedTeamRenamesTheStoredOne()
    {
        const int teamId = storeTeam(4, QStringLiteral("Alt"));
        const int first = storeSheet(QStringLiteral("Kür 1"));
        ACTeamSelector selector(nullptr, fixture.db, 4, true);
        QSignalSpy announced(&fixture.db, &MeldeListeDB::signalTeamChanged);
        rename(selector, QStringLiteral("Neu"));

        QCOMPARE(fixture.environment.boxTexts(), QStringList());
        OrvoDBList<ACTeamData> teams;
        fixture.db.getTeams(teams, nullptr);
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.first().id, teamId);
        QCOMPARE(teams.first().name(), QStringLiteral("Neu"));
        ACCompetitorData sheet;
        fixture.db.getACCompetitorById(sheet, first);
        QCOMPARE(sheet.team.id, teamId);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toInt(), teamId);
    }

    // No team exists yet; the rename stores one under the new name and links the sheet to it.
    void renamingANewLineUpStoresItsTeam()
    {
        const int first = storeSheet(QStringLiteral("Kür 1"));
        ACTeamSelector selector(nullptr, fixture.db, 4, true);
        rename(selector, QStringLiteral("Neues Team"));
        OrvoDBList<ACTeamData> teams;
        fixture.db.getTeams(teams, nullptr);
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.first().name(), QStringLiteral("Neues Team"));
        ACCompetitorData sheet;
        fixture.db.getACCompetitorById(sheet, first);
        QCOMPARE(sheet.team.id, teams.first().id);
    }

    void aRefusedRenameIsShownAndTheOldNameStays()
    {
        storeSheet(QStringLiteral("Kür 1"));
        ACTeamSelector selector(nullptr, fixture.db, 4, true);
        const QString before = selector.comboBox()->currentText();
        // Without the Teams table the rename's write fails.
        QVERIFY(run(QStringLiteral("DROP TABLE Teams")));
        rename(selector, QStringLiteral("Neu"));
        // Created again before the checks, so later tests find the table even if a check below
        // fails.
        QVERIFY(ACTeamData::createTable(fixture.db));
        const QList<OrvoMessageBox::Shown> boxes = fixture.environment.boxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Warning);
        QVERIFY2(boxes.first().text.contains(QStringLiteral("Teams")),
                 qPrintable(boxes.first().text));
        // The combo keeps the text it had before the refused rename.
        QCOMPARE(selector.comboBox()->currentText(), before);
    }

    void aFailedWriteAndAMissingTeamGoIntoTheErrorText()
    {
        storeSheet(QStringLiteral("Kür 1"));
        ACTeamSelector selector(nullptr, fixture.db, 4, true);
        QVERIFY(run(QStringLiteral("DROP TABLE Teams")));
        QString error;
        // changeEntry reports failure through the string it is given.
        selector.changeEntry(error);
        QVERIFY(!error.isEmpty());
        QVERIFY(ACTeamData::createTable(fixture.db));

        // Discipline 6 has no sheets here, so there is no entry to change and the error text is
        // compared exactly.
        ACTeamSelector empty(nullptr, fixture.db, 6, true);
        error.clear();
        empty.changeEntry(error);
        QCOMPARE(error, QStringLiteral("Team niot found"));
    }
};

// QTEST_MAIN runs the slots in order: initTestCase once, then init, each test and cleanup.
QTEST_MAIN(TestACTeamSelector)
#include "tst_ACTeamSelector.moc"
