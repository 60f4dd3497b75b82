/*
 * Tests the team listing, a tree whose top rows are teams and whose child rows are the score
 * sheets assigned to them, against a database built fresh for each test by SheetFixture. Each test
 * stores teams and sheets through the helpers below, builds a TeamListing on that database and
 * reads the tree found inside it. Sheet rows carry the negated sheet id in their user role, so
 * findItem, doDel and doOpen tell a sheet from a team by the sign of the id they get. Several
 * tests write to the database after the listing was filled and expect the tree to follow those
 * writes.
 */
#include "editors/ACSheetEdit.h"
#include "editors/ACSheetListing.h"
#include "editors/TeamEdit.h"
#include "editors/TeamListing.h"
#include "storage/BusyState.h"
#include "support/DatabaseFile.h"
#include "support/EventTimeout.h"
#include "support/ReadingConnection.h"
#include "support/SheetFixture.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

// Each private slot is a test, and Qt runs init before and cleanup after every one of them, so no
// test sees the rows of another.
class TestTeamListing : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and dropped in cleanup; it holds the database the listings read and
    // records the boxes they raise.
    std::unique_ptr<SheetFixture> fixture;
    int club = 0;
    // Four athletes of the one club, in the order named in init; sheets take the first two, teams
    // the first two or all four.
    QList<int> riders;

    MeldeListeDB& db() { return fixture->db; }
    ReglementDB* ruleset() { return fixture->ruleset("2017"); }
    // The first tree widget below the listing; rows and headers are read through it, not through
    // the listing's own methods.
    static QTreeWidget* tree(QWidget* listing) { return listing->findChild<QTreeWidget*>(); }

    // Stores a team of the given regulars and returns its new id; every team gets the same age
    // class and gender values, so every team row shows the same text in its fourth column.
    int storeTeam(const QString& name, const QList<int>& regulars)
    {
        ACTeamData team = TeamTestData::team(2, regulars, {}, name);
        team.ageClass = 7;
        team.gender = 2;
        return db().insertTeam(team);
    }
    // Stores a sheet for the first two riders and returns its id; a teamId of 0 leaves the sheet
    // without a team.
    int storeSheet(const QString& name, int teamId)
    {
        ACCompetitorData entry = SheetFixture::entry(2, 7, "2001a", riders.mid(0, 2));
        entry.Name(name);
        entry.team.id = teamId;
        entry.givenPoints = 1250;
        return db().insertACCompetitor(entry);
    }
    // Moves a stored sheet to another team, or to none with 0, by rereading and updating it, so
    // the listing sees the move as an ordinary update of the sheet.
    void setTeamOfSheet(int sheetId, int teamId)
    {
        ACCompetitorData entry;
        QVERIFY(db().getACCompetitorById(entry, unsigned(sheetId)));
        entry.team.id = teamId;
        QVERIFY(db().updateACCompetitor(entry));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
        club = fixture->data.club("RV");
        riders.clear();
        for (const char* name : {"Anna Berg", "Bea Berg", "Cora Berg", "Dora Berg"})
            riders << fixture->data.athlete(name, club, QDate(1990, 1, 1), 2);
    }

    void cleanup() { fixture.reset(); }

    // One team with one sheet plus one sheet without a team: only the team gets a top row, so a
    // teamless sheet is not shown in this listing.
    void teamRowsCarrySheetRows()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        const int sheet = storeSheet("Kür", team);
        storeSheet("ohne Team", 0);
        TeamListing listing(nullptr, db(), ruleset());
        QCOMPARE(tree(&listing)->topLevelItemCount(), 1);
        QTreeWidgetItem* teamRow = listing.findItem(team);
        QCOMPARE(teamRow->text(0), QString("Paar eins"));
        // The team row does not sum its sheet's points: its own points column reads 0,00.
        QCOMPARE(teamRow->text(2), QString("0,00"));
        QCOMPARE(teamRow->text(3), QString("2er Kunst Elite Frauen"));
        QCOMPARE(teamRow->childCount(), 1);
        QTreeWidgetItem* sheetRow = teamRow->child(0);
        // The negated id keeps sheet rows apart from team rows that may share the same number.
        QCOMPARE(sheetRow->data(0, Qt::UserRole).toInt(), -sheet);
        QCOMPARE(sheetRow->text(0), QString("Kür"));
        QCOMPARE(sheetRow->text(1).size(), 8);
        // The stored 1250 given points read as 12,50 with a decimal comma, padded with six leading
        // blanks to eleven characters.
        QCOMPARE(sheetRow->text(2), QString("      12,50"));
        QCOMPARE(sheetRow->checkState(0), Qt::Unchecked);
        QCOMPARE(listing.getName(), QString("Teams"));
        QCOMPARE(listing.getChildName(), QString("Wertungsbogen"));
    }

    // A fill reads the teams, and the sheets of all of them at once: its
    // statements on the file do not grow with the teams, as a read of each
    // team's sheets would. What each row reads besides (its athletes, the
    // settings for its points) is another matter: the teams have no
    // athletes, and the settings lie in a file of their own.
    void aFillsStatementsDoNotGrowWithTheTeams()
    {
        // Settings live in a file of their own, so reading them does not count among the
        // statements run on db().
        DatabaseFile<OrvoDB> settingsFile("settings.db");
        TestEnvironment environment;
        environment.bindSettings(&settingsFile.db());
        QList<quint64> statements;
        int stored = 0;
        // stored carries over between passes: the first stores two teams, the second adds 18 more
        // to reach 20, each team with one sheet and no regulars, so no row reads athletes.
        for (const int teams : {2, 20}) {
            for (; stored < teams; ++stored)
                storeSheet("Kür", storeTeam(QString("Team %1").arg(stored), {}));
            // Only the statements run while this listing is built are counted.
            const quint64 before = db().statementsRun();
            TeamListing listing(nullptr, db(), ruleset());
            statements << db().statementsRun() - before;
            QCOMPARE(tree(&listing)->topLevelItemCount(), teams);
            // The last team row holding its sheet shows that the shared sheet read reached teams
            // beyond the first.
            QCOMPARE(tree(&listing)->topLevelItem(teams - 1)->childCount(), 1);
        }
        // Equal counts for 2 and 20 teams mean that no statement is run for each team.
        QCOMPARE(statements.last(), statements.first());
    }

    // The listing is filled before the sheet is stored, so every row change checked below comes
    // from writes made after construction.
    void sheetFollowsItsTeam()
    {
        const int first = storeTeam("Paar eins", riders.mid(0, 2));
        const int second = storeTeam("Paar zwei", riders.mid(0, 2));
        TeamListing listing(nullptr, db(), ruleset());
        const int sheet = storeSheet("Kür", first);
        QCOMPARE(listing.findItem(first)->childCount(), 1);

        // Moving the sheet takes its row from the first team to the second, keeping its negated
        // id.
        setTeamOfSheet(sheet, second);
        QCOMPARE(listing.findItem(first)->childCount(), 0);
        QCOMPARE(listing.findItem(second)->childCount(), 1);
        QCOMPARE(listing.findItem(second)->child(0)->data(0, Qt::UserRole).toInt(), -sheet);

        // A sheet set to team 0 leaves every team row, and deleting the team then removes its row
        // from the tree.
        setTeamOfSheet(sheet, 0);
        QCOMPARE(listing.findItem(second)->childCount(), 0);
        QVERIFY(db().deleteTeam(unsigned(second)));
        QVERIFY(!listing.findItem(second));
    }

    // A rename keeps the team row as the same item, so the check marks set on it and on its sheet
    // row survive together with the child.
    void renamingKeepsChildrenAndMarks()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        storeSheet("Kür", team);
        TeamListing listing(nullptr, db(), ruleset());
        QTreeWidgetItem* teamRow = listing.findItem(team);
        teamRow->setCheckState(0, Qt::Checked);
        teamRow->child(0)->setCheckState(0, Qt::Checked);
        ACTeamData record;
        QVERIFY(db().getTeamById(record, unsigned(team)));
        record.setName("Paar neu");
        QVERIFY(db().updateTeam(record));
        QCOMPARE(listing.findItem(team), teamRow);
        QCOMPARE(teamRow->text(0), QString("Paar neu"));
        QCOMPARE(teamRow->checkState(0), Qt::Checked);
        QCOMPARE(teamRow->childCount(), 1);
        QCOMPARE(teamRow->child(0)->checkState(0), Qt::Checked);
    }

    // Checking only the team row gives no starters: selectedStarter reports checked sheet rows as
    // positive sheet ids, and selectedTeams reports checked team rows.
    void selectionsTellTeamsAndSheetsApart()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        const int checkedSheet = storeSheet("Kür", team);
        storeSheet("Pflicht", team);
        TeamListing listing(nullptr, db(), ruleset());
        QTreeWidgetItem* teamRow = listing.findItem(team);
        teamRow->setCheckState(0, Qt::Checked);
        QList<int> ids;
        listing.selectedStarter(ids);
        QVERIFY(ids.isEmpty());
        // The order of the two sheet rows is not assumed; the one named Kür is found by its text.
        for (int i = 0; i < teamRow->childCount(); ++i) {
            if (teamRow->child(i)->text(0) == "Kür")
                teamRow->child(i)->setCheckState(0, Qt::Checked);
        }
        listing.selectedStarter(ids);
        QCOMPARE(ids, QList<int>{checkedSheet});
        listing.selectedTeams(ids);
        QCOMPARE(ids, QList<int>{team});
    }

    // Deleting a team that still has sheets raises one box and keeps its row; a negative id
    // deletes the sheet itself, after which the team has no child left.
    void deletingATeamWithSheetsIsRefused()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        const int sheet = storeSheet("Kür", team);
        TeamListing listing(nullptr, db(), ruleset());
        listing.doDel(team);
        QCOMPARE(fixture->environment.boxReadings(),
                 QStringList("Löschen nicht möglich:\nDas Team kann nicht gelöscht werden, weil "
                             "ihm noch Wertungsbogen zugeordnet sind!"));
        QVERIFY(listing.findItem(team));
        listing.doDel(-sheet);
        QCOMPARE(listing.findItem(team)->childCount(), 0);
    }

    // Two ways the file refuses a team delete, each with the text that must follow the box's first
    // line.
    void aRefusedTeamDeleteSaysWhy_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("reason");
        // Id 1 stands in two rows of a table without a key, so the delete would match both.
        QTest::newRow("ID in two rows")
            << false
            << "Der Eintrag Nr. 1 ist nicht gelöscht: die Nummer steht in 2 Zeilen der Datei, "
               "und nur eine davon darf gelöscht werden.";
        // Another connection holds a write lock, and with a wait of 0 seconds the delete gives up
        // at once.
        QTest::newRow("another program's write lock")
            << true
            << "Ein anderes Programm benutzt die Datei gerade; nach 0 Sekunden Warten wurde "
               "aufgegeben.\ndatabase is locked";
    }

    // A team delete the file refuses tells the refusal's own reason.
    void aRefusedTeamDeleteSaysWhy()
    {
        QFETCH(bool, locked);
        QFETCH(QString, reason);
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        // The first row's reason names entry no. 1, so the team must get id 1 in the fresh file.
        QCOMPARE(team, 1);
        // Copying the table through CREATE TABLE AS leaves its key behind, and the last insert
        // doubles every row, so id 1 ends up in two rows.
        if (!locked)
            QVERIFY(db().sql("CREATE TABLE kept AS SELECT * FROM Teams; DROP TABLE Teams; "
                             "ALTER TABLE kept RENAME TO Teams; INSERT INTO Teams SELECT * FROM "
                             "Teams;"));
        TeamListing listing(nullptr, db(), ruleset());
        std::unique_ptr<ReadingConnection> other;
        // A writing connection with a timeout of 0 holds the file's lock while the delete runs.
        if (locked)
            other = std::make_unique<ReadingConnection>(db().getFileName(), 0,
                                                        ReadingConnection::Write);
        // Boxes raised earlier are dropped so that the comparison sees only the refusal.
        fixture->environment.clearBoxes();
        listing.doDel(team);
        QCOMPARE(fixture->environment.boxReadings(),
                 QStringList("Löschen nicht möglich:\n" + reason));
        // The lock is released before counting: the locked case keeps its one row, the duplicated
        // case both of its rows.
        other.reset();
        QCOMPARE(db().getCount("Teams"), locked ? 1 : 2);
    }

    // A copy opens in the sheet editor with Kopie before the name, while opening without copying
    // shows the stored sheet; neu on a current sheet row opens a new sheet editor, found under id
    // 0.
    void sheetRowsOpenTheSheetEditor()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        const int sheet = storeSheet("Kür", team);
        TeamListing listing(nullptr, db(), ruleset());
        std::unique_ptr<OrvoDialog> copy(listing.doOpen(-sheet, true));
        QVERIFY(qobject_cast<ACSheetEdit*>(copy.get()));
        QCOMPARE(static_cast<ACSheetEdit*>(copy.get())->workingCopy().wbName, QString("Kopie Kür"));
        copy.reset();
        std::unique_ptr<OrvoDialog> opened(listing.doOpen(-sheet, false));
        QCOMPARE(opened->currentID(), sheet);

        tree(&listing)->setCurrentItem(listing.findItem(team)->child(0));
        listing.neu();
        std::unique_ptr<OrvoDialog> fresh(OrvoDialog::find("ACSheetEdit", 0));
        QVERIFY(fresh);
    }

    // Team rows open the team editor; the team copy's prefix is Kopie with a colon, unlike the
    // sheet copy's.
    void teamRowsOpenTheTeamEditor()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        TeamListing listing(nullptr, db(), ruleset());
        std::unique_ptr<OrvoDialog> copy(listing.doOpen(team, true));
        QCOMPARE(static_cast<TeamEdit*>(copy.get())->team().name(), QString("Kopie: Paar eins"));
        copy.reset();
        std::unique_ptr<OrvoDialog> opened(listing.doOpen(team, false));
        QCOMPARE(opened->currentID(), team);

        tree(&listing)->setCurrentItem(listing.findItem(team));
        listing.neu();
        std::unique_ptr<OrvoDialog> fresh(OrvoDialog::find("TeamEdit", 0));
        QVERIFY(fresh);
    }

    // After the font doubles, every column from the second on must be at least as wide as its size
    // hint, so the sort mark still fits; a failing check names that column's header.
    void headersKeepRoomForTheSortMarkAfterTheFontGrew()
    {
        const int team = storeTeam("Team A", riders.mid(0, 2));
        storeSheet("Kür A", team);
        TeamListing listing(nullptr, db(), ruleset());
        QFont larger = listing.font();
        larger.setPointSize(2 * larger.pointSize());
        listing.setFont(larger);
        const QHeaderView* header = tree(&listing)->header();
        QVERIFY(header->isSortIndicatorShown());
        for (int column = 1; column < header->count(); ++column)
            QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                     qPrintable(header->model()->headerData(column, Qt::Horizontal).toString()));
    }

    // Teams and sheets written while the program waits for work of its own,
    // as an import writes them: the listings take them once the wait has
    // ended, the sheets below their teams, a new sheet checked in the sheet
    // listing, each listing sorted and fitted once.
    void recordsWrittenInAWaitComeTogetherOnceItEnded()
    {
        TeamListing teams(nullptr, db(), ruleset());
        ACSheetListing sheets(nullptr, db(), ruleset(), false, true);
        // The counters are read through the class and grow with the work of both listings, so the
        // differences below add up both.
        const int sorts = OrvoDBListing::sortsRun();
        const int fits = OrvoDBListing::fitsRun();
        QList<int> teamIds;
        QList<int> sheetIds;
        {
            // The wait lasts to the end of this block, and the writes made inside it must not
            // touch either tree yet.
            BusyState::Wait writing("Import", "Die Meldung wird gespeichert.");
            for (int i = 0; i < 12; ++i) {
                // 'L' - i names the twelve records L down to A, so they are stored in reverse
                // order and sorting has to move the last one stored to the top.
                teamIds << storeTeam(QString("Team %1").arg(QChar('L' - i)), riders.mid(0, 2));
                sheetIds << storeSheet(QString("Bogen %1").arg(QChar('L' - i)), teamIds.last());
            }
            QVERIFY(writing.turn());
            QCOMPARE(tree(&teams)->topLevelItemCount(), 0);
            QCOMPARE(tree(&sheets)->topLevelItemCount(), 0);
        }
        // The listings take the records in posted events, which are sent here once the wait has
        // ended.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree(&teams)->topLevelItemCount(), 12);
        QCOMPARE(tree(&sheets)->topLevelItemCount(), 12);
        // One sort and one fit for each listing, not one for each of the twelve records.
        QCOMPARE(OrvoDBListing::sortsRun() - sorts, 2);
        QCOMPARE(OrvoDBListing::fitsRun() - fits, 2);
        for (int i = 0; i < teamIds.size(); ++i) {
            QTreeWidgetItem* teamRow = teams.findItem(teamIds.at(i));
            QCOMPARE(teamRow->childCount(), 1);
            QCOMPARE(teamRow->child(0)->data(0, Qt::UserRole).toInt(), -sheetIds.at(i));
            QCOMPARE(sheets.findItem(sheetIds.at(i))->checkState(0), Qt::Checked);
        }
        // Bogen A, stored last, heads the sorted sheet listing.
        QCOMPARE(tree(&sheets)->topLevelItem(0)->text(0), QString("Bogen A"));
    }

    // A picture rather than a check: two teams, one of them with two sheets, expanded and saved as
    // team-listing.png in the temporary folder.
    void lookAtIt()
    {
        const int team = storeTeam("Paar eins", riders.mid(0, 2));
        storeSheet("Kür", team);
        storeSheet("Pflicht mit einem langen Namen", team);
        storeTeam("Vierer", riders);
        TeamListing listing(nullptr, db(), ruleset());
        tree(&listing)->expandAll();
        listing.resize(listing.sizeHint().width(), 250);
        listing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&listing, eventTimeoutMs));
        listing.grab().save(QDir::temp().filePath("team-listing.png"));
    }
};

QTEST_MAIN(TestTeamListing)
#include "tst_TeamListing.moc"
