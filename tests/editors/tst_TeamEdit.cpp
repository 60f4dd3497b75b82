/*
 * Tests the team editor against a SheetFixture database holding two clubs, six athletes of the
 * home club and one of the other. Helpers reach the editor's widgets by child order: the first
 * athlete table holds regulars, the second substitutes, the first line edit the name and the
 * second the best points. Other helpers store teams and competitor sheets directly. The tests
 * cover opening new, unknown and copied teams, how many athlete reads the tables cost, the
 * combined-team box, and what save does for changed disciplines, athletes, names and points,
 * including questions, refusals and unreadable sheets. They also cover the points validator, rows
 * per discipline, and taking over changes written by an import or elsewhere.
 */
#include "editors/DisziplinArtSelector.h"
#include "editors/TeamEdit.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "support/EventTimeout.h"
#include "support/HostileMarkup.h"
#include "support/ImportedChange.h"
#include "support/RefusingTrigger.h"
#include "support/RegistrationFile.h"
#include "support/SheetFixture.h"
#include "widgets/AthleteSelectionTable.h"
#include "widgets/OrvoLineEdit.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QValidator>

class TestTeamEdit : public QObject
{
    Q_OBJECT

private:
    // The fixture is rebuilt each init; home and other are club ids, and riders holds the six home
    // athletes at indexes 0 to 5 and the foreign one at index 6.
    std::unique_ptr<SheetFixture> fixture;
    int home = 0;
    int other = 0;
    QList<int> riders;

    MeldeListeDB& db() { return fixture->db; }
    ReglementDB* ruleset() { return fixture->ruleset("2017"); }
    // The combined-team box is taken as the first QCheckBox child of the editor.
    static QCheckBox* sgBox(TeamEdit& edit) { return edit.findChild<QCheckBox*>(); }
    static AthleteSelectionTable* table(TeamEdit& edit, int index)
    {
        // value() yields nullptr for an index past the end, so a missing table fails at use rather
        // than with an out-of-range assert.
        return edit.findChildren<AthleteSelectionTable*>().value(index);
    }
    static OrvoLineEdit* nameField(TeamEdit& edit)
    {
        return edit.findChildren<OrvoLineEdit*>().value(0);
    }
    static OrvoLineEdit* pointsField(TeamEdit& edit)
    {
        return edit.findChildren<OrvoLineEdit*>().value(1);
    }
    static QList<int> tableValues(AthleteSelectionTable* table)
    {
        QList<int> values;
        table->getValues(values);
        return values;
    }
    // A row counts only if its column 1 cell exists and is editable, so this gives the rows the
    // discipline lets the user fill, not the table's row count.
    static int usableRows(AthleteSelectionTable* table)
    {
        int rows = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* cell = table->item(row, 1);
            rows += cell && (cell->flags() & Qt::ItemIsEditable) ? 1 : 0;
        }
        return rows;
    }
    static void chooseRegulars(TeamEdit& edit, const QList<int>& ids)
    {
        // Setting the regulars table is enough for edit.team() to follow, as the tests read
        // team().regulars right after.
        table(edit, 0)->setValues(ids);
    }

    int storeTeam(DISZIPLINART discipline, const QList<int>& regulars, const QString& name)
    {
        // Gender 2 and age class 7 match the entry made in storeSheetOf, so the stored sheet fits
        // the team; insertTeam's result is the new team id.
        ACTeamData team = TeamTestData::team(discipline, regulars, {}, name);
        team.gender = 2;
        team.ageClass = 7;
        return db().insertTeam(team);
    }
    void storeSheetOf(int teamId, const QList<int>& regulars)
    {
        ACCompetitorData entry = SheetFixture::entry(2, 7, "", regulars);
        // Linking the entry to the team id is what makes the team count as having sheets.
        entry.team.id = teamId;
        // A failing QVERIFY here only leaves this helper; the calling test goes on.
        QVERIFY(db().insertACCompetitor(entry) > 0);
    }
    QList<ACTeamData> storedTeams()
    {
        OrvoDBList<ACTeamData> teams;
        db().getTeams(teams, nullptr);
        return teams;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
        home = fixture->data.club("RV Heim");
        other = fixture->data.club("RV Fremd");
        riders.clear();
        // Names run from AnnaA to AnnaF Heim, born on the 1st to the 6th of January 1990, all in
        // the home club.
        for (int i = 0; i < 6; ++i)
            riders << fixture->data.athlete(QString("Anna%1 Heim").arg(char('A' + i)), home,
                                            QDate(1990, 1, 1 + i), 2);
        // Frieda is index 6, the only rider of the other club.
        riders << fixture->data.athlete("Frieda Fremd", other, QDate(1990, 2, 1), 2);
    }

    void cleanup() { fixture.reset(); }

    void newAndUnknownTeamsStartWithDisciplineOne_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("new") << 0;
        // 4711 is an id no stored team has; it must open like a new team with id 0.
        QTest::newRow("unknown") << 4711;
    }

    void newAndUnknownTeamsStartWithDisciplineOne()
    {
        QFETCH(int, id);
        TeamEdit edit(db(), ruleset(), id, false);
        QCOMPARE(edit.team().discipline, DISZIPLINART(1));
        QCOMPARE(edit.team().id, 0);
        QVERIFY(!edit.isEdited());
        QCOMPARE(edit.windowTitle(), QString("Tarv2008-Qt Teams"));
    }

    void theAthleteTablesReadTheAthletesOnce_data()
    {
        QTest::addColumn<int>("clubs");
        QTest::newRow("two clubs") << 0;
        QTest::newRow("twenty-two clubs") << 20;
    }

    // A new team's tables offer every athlete from one read, however many
    // tables and clubs there are; a choice reads its club's athletes once.
    void theAthleteTablesReadTheAthletesOnce()
    {
        QFETCH(int, clubs);
        for (int i = 0; i < clubs; ++i)
            fixture->data.athlete(QString("Rita%1 Rad").arg(i),
                                  fixture->data.club(QString("RV Verein %1").arg(i)),
                                  QDate(1991, 1, 1), 2);
        // athletesRead is a running count, so each check takes the difference from a value read
        // just before.
        int before = AthleteSelectionTable::athletesRead();
        TeamEdit edit(db(), ruleset(), 0, false);
        // Opening reads each athlete once: 7 riders plus 0 or 20 extra ones gives 7 or 27, however
        // many tables and clubs there are.
        QCOMPARE(AthleteSelectionTable::athletesRead() - before, riders.size() + clubs);
        before = AthleteSelectionTable::athletesRead();
        chooseRegulars(edit, riders.mid(0, 1));
        // Choosing rider 0 reads only her club's athletes, the six home riders.
        QCOMPARE(AthleteSelectionTable::athletesRead() - before, 6);
    }

    void copyIsNamedAndCountsAsEdited()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        // With copy set, the name gets the prefix "Kopie: ", the id is 0 so a save stores a new
        // team, and the editor counts as edited.
        TeamEdit edit(db(), ruleset(), id, true);
        QCOMPARE(edit.team().name(), QString("Kopie: Paar"));
        QCOMPARE(edit.currentID(), 0);
        QVERIFY(edit.isEdited());
        TeamEdit original(db(), ruleset(), id, false);
        QCOMPARE(original.currentID(), id);
        QVERIFY(!original.isEdited());
    }

    void createBringsTheOpenEditorToTheFront()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        // first owns the editor; the second create returns the same pointer and is not wrapped,
        // which would delete it twice.
        std::unique_ptr<TeamEdit> first(TeamEdit::create(db(), ruleset(), id, false));
        QCOMPARE(TeamEdit::create(db(), ruleset(), id, false), first.get());
        std::unique_ptr<TeamEdit> copy(TeamEdit::create(db(), ruleset(), id, true));
        // A copy never reuses the open editor of its source team.
        QVERIFY(copy.get() != first.get());
    }

    void twoClubsTickAndDisableSG()
    {
        TeamEdit edit(db(), ruleset(), 0, false);
        edit.DisziChanged(2);
        QVERIFY(sgBox(edit)->isEnabled());
        QVERIFY(!sgBox(edit)->isChecked());
        // Index 0 is home and index 6 is the other club, so the team mixes two clubs.
        chooseRegulars(edit, {riders.at(0), riders.at(6)});
        QCOMPARE(edit.team().regulars, (QList<int>{riders.at(0), riders.at(6)}));
        QVERIFY(sgBox(edit)->isChecked());
        // Mixed clubs tick the box and disable it, so it cannot be unticked while they stay mixed.
        QVERIFY(!sgBox(edit)->isEnabled());
    }

    // An import's batch stored a rider that the editor offered and the user
    // chose as a regular and as a substitute; the batch is rolled back. The
    // team names her no more, so that a save cannot store a person the file
    // does not hold.
    void aRolledBackAthleteLeavesTheTeam()
    {
        TeamEdit edit(db(), ruleset(), 0, false);
        edit.DisziChanged(2);
        {
            // Nina exists only inside this batch; the scope ends without a commit, so the batch is
            // rolled back.
            OrvoTransaction batch(db(), "import_batch");
            QVERIFY(batch.begin());
            const int nina = fixture->data.athlete("Nina Heim", home, QDate(1992, 3, 1), 2);
            chooseRegulars(edit, {riders.at(0), nina});
            table(edit, 1)->setValues({nina});
            QCOMPARE(edit.team().regulars, (QList<int>{riders.at(0), nina}));
            QCOMPARE(edit.team().substitutes, QList<int>{nina});
        }
        // The rollback notice reaches the editor only when posted events are delivered.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(edit.team().regulars, QList<int>{riders.at(0)});
        QCOMPARE(edit.team().substitutes, QList<int>());
    }

    void disciplineWithoutCombinedTeamsKeepsToTheFirstClub()
    {
        // With combined teams refused for size 2, a stored mixed team is opened with only the
        // first club's rider.
        OrvoProps::setStartgeneimschaftAllowed(2, false);
        const int id = storeTeam(2, {riders.at(0), riders.at(6)}, "Gemischt");
        TeamEdit edit(db(), ruleset(), id, false);
        QVERIFY(!sgBox(edit)->isChecked());
        QVERIFY(!sgBox(edit)->isEnabled());
        QCOMPARE(edit.team().regulars, QList<int>{riders.at(0)});
        // The foreign rider's place in the table holds 0.
        QCOMPARE(tableValues(table(edit, 0)).mid(0, 2), (QList<int>{riders.at(0), 0}));
        table(edit, 1)->setValues({riders.at(6)});
        // A substitute from the other club is refused too and left as 0.
        QCOMPARE(tableValues(table(edit, 1)).first(), 0);
    }

    void disciplineChangeOfATeamWithSheets_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void disciplineChangeOfATeamWithSheets()
    {
        QFETCH(bool, answerYes);
        const int id = storeTeam(4, riders.mid(0, 4), "Vierer");
        storeSheetOf(id, riders.mid(0, 4));
        TeamEdit edit(db(), ruleset(), id, false);
        // Changing 4 to 6 on a team with sheets makes save ask whether to store a new team; the
        // answer is queued before save.
        edit.DisziChanged(6);
        chooseRegulars(edit, riders.mid(0, 6));
        fixture->environment.queueAnswer(answerYes ? QMessageBox::Yes : QMessageBox::No);
        QCOMPARE(edit.save(), answerYes);
        QVERIFY(fixture->environment.boxTexts().value(0).startsWith(
            "Sie haben die <b>Disziplin</b> geändert."));
        const QList<ACTeamData> teams = storedTeams();
        // Yes stores a second team with discipline 6 and moves the editor to it; No stores
        // nothing. Either way the first team keeps discipline 4 and its four riders.
        QCOMPARE(teams.size(), answerYes ? 2 : 1);
        QCOMPARE(teams.first().discipline, DISZIPLINART(4));
        QCOMPARE(teams.first().regulars, riders.mid(0, 4));
        if (answerYes) {
            QCOMPARE(teams.last().discipline, DISZIPLINART(6));
            QCOMPARE(edit.currentID(), teams.last().id);
            QVERIFY(!edit.isEdited());
        }
    }

    // The question closed by the end stores no second team, and the team
    // stays as it is.
    void nobodysAnswerToADisciplineChangeStoresNothing()
    {
        const int id = storeTeam(4, riders.mid(0, 4), "Vierer");
        storeSheetOf(id, riders.mid(0, 4));
        TeamEdit edit(db(), ruleset(), id, false);
        edit.DisziChanged(6);
        chooseRegulars(edit, riders.mid(0, 6));
        // The pending program end closes the question without an answer; the scope guard withdraws
        // it so later tests are not ended.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // The unanswered question logs a warning naming the choice; it is expected here and kept
        // out of the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("als neues Team speichern"));
        QVERIFY(!edit.save());
        const QList<ACTeamData> teams = storedTeams();
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.first().discipline, DISZIPLINART(4));
        QCOMPARE(edit.currentID(), id);
        QVERIFY(edit.isEdited());
    }

    void aTeamWhoseSheetsCannotBeReadIsNotChanged()
    {
        const int id = storeTeam(4, riders.mid(0, 4), "Vierer");
        storeSheetOf(id, riders.mid(0, 4));
        TeamEdit edit(db(), ruleset(), id, false);
        edit.DisziChanged(6);
        chooseRegulars(edit, riders.mid(0, 6));
        // Renaming the starter table makes reading the team's sheets fail, so save must refuse
        // before changing anything.
        QVERIFY(db().sql("ALTER TABLE starter RENAME TO verlegt;"));
        QVERIFY(!edit.save());
        QCOMPARE(fixture->environment.boxReadings().size(), 1);
        const QString text = fixture->environment.boxReadings().first();
        // The one message starts with the save failure and names the missing table; QVERIFY2
        // prints it if not.
        QVERIFY2(text.startsWith("Die Daten konnten nicht gespeichert werden!\n\n") &&
                     text.contains("starter"),
                 qPrintable(text));
        QVERIFY(edit.isEdited());
        const QList<ACTeamData> teams = storedTeams();
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.first().discipline, DISZIPLINART(4));
        QCOMPARE(teams.first().regulars, riders.mid(0, 4));
    }

    void nameOrBestOfATeamWithSheetsSavesSilently_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("name") << 0;
        QTest::newRow("best points") << 1;
    }

    void nameOrBestOfATeamWithSheetsSavesSilently()
    {
        QFETCH(int, field);
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        storeSheetOf(id, riders.mid(0, 2));
        TeamEdit edit(db(), ruleset(), id, false);
        if (field == 0)
            nameField(edit)->setText("Paar  neu");
        else
            pointsField(edit)->setText("12,5");
        QVERIFY(edit.isEdited());
        QVERIFY(edit.save());
        QCOMPARE(fixture->environment.boxTexts(), QStringList());
        ACTeamData stored;
        QVERIFY(db().getTeamById(stored, unsigned(id)));
        QCOMPARE(stored.name(), field == 0 ? QString("Paar neu") : QString("Paar"));
        QCOMPARE(int(stored.bestPoints), field == 0 ? 0 : 1250);
        QVERIFY(!edit.isEdited());
    }

    void changedAthletesOfATeamWithSheetsAreReported()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        storeSheetOf(id, riders.mid(0, 2));
        TeamEdit edit(db(), ruleset(), id, false);
        // Swapping one regular on a team with sheets is saved but followed by one notice that only
        // new sheets are affected.
        chooseRegulars(edit, {riders.at(0), riders.at(2)});
        QVERIFY(edit.save());
        QCOMPARE(fixture->environment.boxTexts(),
                 QStringList("Sie haben die <b>Sportler</b> geändert.<br>Diese Änderung wirkt erst "
                             "auf neue  Wertungsbogen!<br><br>Hinweis:<br>Ggf. müssen Sie eine "
                             "neue Teammeldung abgeben."));
        ACTeamData stored;
        QVERIFY(db().getTeamById(stored, unsigned(id)));
        QCOMPARE(stored.regulars, (QList<int>{riders.at(0), riders.at(2)}));
    }

    void invalidTeamIsNotStored()
    {
        TeamEdit edit(db(), ruleset(), 0, false);
        edit.DisziChanged(2);
        // One regular is too few for discipline 2, so save lists the errors and stores nothing.
        chooseRegulars(edit, {riders.at(0)});
        QVERIFY(!edit.save());
        const QStringList texts = fixture->environment.boxTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().startsWith("Die Daten können nicht gespeichert werden, weil sie "
                                         "folgende Fehler enthalten: <p><ul><li>"));
        QVERIFY(storedTeams().isEmpty());
    }

    void refusedSaveShowsTheDatabaseText()
    {
        RegistrationFile file;
        TeamTestData data(file.db());
        const int club = data.club("RV");
        const QList<int> pair{data.athlete("Anna Berg", club, QDate(1990, 1, 1), 2),
                              data.athlete("Bea Berg", club, QDate(1990, 1, 2), 2)};
        // The file is reopened with true as the second argument; the save then fails and the
        // message carries more than its fixed first line.
        file.db().close();
        QVERIFY(file.db().open(file.path(), true));
        TeamEdit edit(file.db(), ruleset(), 0, false);
        edit.DisziChanged(2);
        chooseRegulars(edit, pair);
        nameField(edit)->setText("Paar");
        QVERIFY(!edit.save());
        const QStringList texts = fixture->environment.boxReadings();
        QVERIFY(texts.last().startsWith("Die Daten konnten nicht gespeichert werden!\n\n"));
        QVERIFY(texts.last().size() >
                QString("Die Daten konnten nicht gespeichert werden!\n\n").size());
        QVERIFY(edit.isEdited());
        OrvoDBList<ACTeamData> teams;
        file.db().getTeams(teams, nullptr);
        QVERIFY(teams.isEmpty());
    }

    void refusedSaveShowsTheDatabaseReasonAsWritten_data() { HostileMarkup::addNameRows(); }

    void refusedSaveShowsTheDatabaseReasonAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        // The refusing trigger's reason is one of the hostile names.
        QVERIFY(RefusingTrigger::install(db(), "Teams", "INSERT", name));
        TeamEdit edit(db(), ruleset(), 0, false);
        edit.DisziChanged(2);
        chooseRegulars(edit, riders.mid(0, 2));
        nameField(edit)->setText("Paar");
        QVERIFY(!edit.save());
        const OrvoMessageBox::Shown box = fixture->environment.boxes().last();
        // The reading must end with the reason exactly as written, not as interpreted markup.
        QVERIFY2(box.reading().startsWith("Die Daten konnten nicht gespeichert werden!\n\n") &&
                     box.reading().endsWith(name),
                 qPrintable(box.reading()));
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    void pointsValidator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // Up to two decimals, with comma or dot, are accepted below 400; 400 itself, other signs,
        // three decimals and braces are invalid.
        QTest::newRow("12,5") << "12,5" << int(QValidator::Acceptable);
        QTest::newRow("399.99") << "399.99" << int(QValidator::Acceptable);
        QTest::newRow("0,00") << "0,00" << int(QValidator::Acceptable);
        QTest::newRow("400,00") << "400,00" << int(QValidator::Invalid);
        QTest::newRow("bar") << "12|5" << int(QValidator::Invalid);
        QTest::newRow("three decimals") << "1,234" << int(QValidator::Invalid);
        QTest::newRow("braces") << "1{,1}" << int(QValidator::Invalid);
        // A whole number is intermediate, allowing decimals to follow.
        QTest::newRow("whole number typed") << "12" << int(QValidator::Intermediate);
    }

    void pointsValidator()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        // The cursor sits at the end, as after typing the whole text.
        int position = text.size();
        QCOMPARE(int(TeamEdit::pointsValidator()->validate(text, position)), state);
    }

    void pointsFieldHoldsSixCharacters()
    {
        TeamEdit edit(db(), ruleset(), 0, false);
        // Six characters fit the longest accepted value, such as "399,99".
        QCOMPARE(pointsField(edit)->maxLength(), 6);
        QCOMPARE(pointsField(edit)->validator(), TeamEdit::pointsValidator());
    }

    void rowsFollowTheDiscipline_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("regulars");
        QTest::addColumn<int>("substitutes");
        // Disciplines 1 and 3 allow one regular and no substitutes, 4 allows four and one, and 6
        // and 7 allow six and two.
        QTest::newRow("1") << 1 << 1 << 0;
        QTest::newRow("3") << 3 << 1 << 0;
        QTest::newRow("4") << 4 << 4 << 1;
        QTest::newRow("6") << 6 << 6 << 2;
        QTest::newRow("7") << 7 << 6 << 2;
    }

    void rowsFollowTheDiscipline()
    {
        QFETCH(int, kind);
        QFETCH(int, regulars);
        QFETCH(int, substitutes);
        TeamEdit edit(db(), ruleset(), 0, false);
        edit.DisziChanged(kind);
        QCOMPARE(usableRows(table(edit, 0)), regulars);
        QCOMPARE(usableRows(table(edit, 1)), substitutes);
    }

    // An import's change comes while its batch holds the file's write lock:
    // the editor takes it once the batch is committed, its box standing with
    // the file free for other programs.
    void anImportsChangeIsTakenOverOnceCommitted()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        TeamEdit edit(db(), ruleset(), id, false);
        // The import writes inside a batch that holds the write lock until it commits.
        ImportedChange change(fixture->environment, db());
        QVERIFY(change.write([this, id] {
            ACTeamData imported;
            db().getTeamById(imported, unsigned(id));
            imported.setName("Paar aus der Meldung");
            return db().updateTeam(imported);
        }));
        // The change is taken once control is back in the event loop.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture->environment.boxTexts(),
                 QStringList("Teamdaten aus der Datenbank aktualisiert!"));
        // One notice is shown, with the file free and none while the lock is held, so the editor
        // waited for the commit.
        QCOMPARE(change.freeAtBoxes(), QList<bool>{true});
        QCOMPARE(change.boxesOverWriteLock(), 0);
        QCOMPARE(edit.team().name(), QString("Paar aus der Meldung"));
    }

    void changeElsewhereIsTakenOverWithAWarning()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        TeamEdit edit(db(), ruleset(), id, false);
        ACTeamData stored;
        QVERIFY(db().getTeamById(stored, unsigned(id)));
        stored.setName("Paar anders");
        QVERIFY(db().updateTeam(stored));
        // A direct update elsewhere is delivered on posted events and taken over with a notice.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture->environment.boxTexts(),
                 QStringList("Teamdaten aus der Datenbank aktualisiert!"));
        QCOMPARE(edit.team().name(), QString("Paar anders"));
        QCOMPARE(nameField(edit)->text(), QString("Paar anders"));
        // Taking over the stored name leaves the editor unedited.
        QVERIFY(!edit.isEdited());

        fixture->environment.clearBoxes();
        nameField(edit)->setText("Paar eigen");
        // The editor's own save is not reported back to it as a change elsewhere.
        QVERIFY(edit.save());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture->environment.boxTexts(), QStringList());
    }

    void nextStartsAnEmptyTeam()
    {
        const int id = storeTeam(2, riders.mid(0, 2), "Paar");
        TeamEdit edit(db(), ruleset(), id, false);
        // editNext leaves the stored team and starts an empty, unedited one with id 0.
        edit.editNext();
        QCOMPARE(edit.currentID(), 0);
        QCOMPARE(edit.team().name(), QString());
        QVERIFY(edit.team().regulars.isEmpty());
        QVERIFY(!edit.isEdited());
    }

    void lookAtIt()
    {
        const int id = storeTeam(4, riders.mid(0, 4), "Vierer");
        TeamEdit edit(db(), ruleset(), id, false);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit, eventTimeoutMs));
        // The shown editor is saved as a picture in the temporary folder; only exposure is
        // checked.
        edit.grab().save(QDir::temp().filePath("team-edit.png"));
    }
};

QTEST_MAIN(TestTeamEdit)
#include "tst_TeamEdit.moc"
