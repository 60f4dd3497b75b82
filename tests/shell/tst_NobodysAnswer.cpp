/*
 * Checks that every multi-button question stays unanswered while the program end has been
 * requested. Each private helper drives one editor, the file dialog's name check, or a network
 * service to one such question. addCallers maps the row names to these helpers. init builds a
 * SheetFixture with the club "RV Nord" and six riders, registers the callers and clears the boxes
 * recorded so far. The test function then requests the end, runs the row's caller and finds the
 * box by part of its text. The box must not have been blocking, and its answer must be the row's.
 * cleanup withdraws the end request before dropping the fixture.
 */
#include "support/SheetFixture.h"

#include "editors/ACSheetEdit.h"
#include "editors/ACTeamSelector.h"
#include "editors/EditorForm.h"
#include "editors/TeamEdit.h"
#include "editors/VereinEdit.h"
#include "exchange/DateiDialog.h"
#include "network/HttpEngine.h"
#include "network/HttpUpdateChecker.h"
#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"
#include "widgets/AthleteSelectionTable.h"
#include "widgets/NationSelector.h"

#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

// Every question of several buttons, asked while the program is asked to
// end: nobody answers it, and its answer begins nothing and changes
// nothing. Each row brings one caller to its question; the box is recorded
// with the answer the caller got.
class TestNobodysAnswer : public QObject
{
    Q_OBJECT

private:
    // A new fixture is built for every data row, so records a caller stores never reach the next
    // row.
    std::unique_ptr<SheetFixture> fixture;
    // Keyed by the row's caller column. A missing key is caught by QVERIFY before the call,
    // because calling the empty std::function that value() returns would throw.
    QHash<QString, std::function<void()>> callers;
    int club = 0;
    QList<int> riders;

    MeldeListeDB& db() { return fixture->db; }
    ReglementDB* ruleset() { return fixture->ruleset("2017"); }

    // A single sheet of discipline 1 and class 7 for the first rider, with the exercises "1001a
    // 1002a", gender 1 and 200 given points.
    ACCompetitorData validSingle(const QString& name)
    {
        ACCompetitorData entry = SheetFixture::entry(1, 7, "1001a 1002a", {riders.first()});
        entry.Name(name);
        entry.setGender(1);
        entry.givenPoints = 200;
        return entry;
    }

    // Stores validSingle and returns the new id, for editors that open a stored sheet by id.
    int storedSheet()
    {
        ACCompetitorData entry = validSingle("Max Muster");
        return db().insertACCompetitor(entry);
    }

    // An imported sheet's save, which asks about the points stored before
    // and about its name.
    void saveImported(const QString& name, int storedPoints)
    {
        ACCompetitorData entry = validSingle(name);
        // storedPoints replaces the 200 of validSingle: the row about points passes 150, the row
        // about the name passes 0 and the name "Kür".
        entry.startNumber = 101;
        entry.givenPoints = storedPoints;
        ACCompetitorSheet imported(db(), entry, ruleset(), Competition());
        // The editor has no database and works on the imported sheet in memory; save() is what
        // asks.
        ACSheetEdit editor(nullptr, imported);
        editor.save();
    }

    void saveRenamedSheet()
    {
        // Only the name field is changed before save, which leads to the question about saving as
        // a new sheet.
        ACSheetEdit editor(db(), ruleset(), storedSheet(), false, false);
        editor.findChild<QLineEdit*>("nameEdit")->setText("Max Muster neu");
        editor.save();
    }

    void changeDisciplineOfASheet()
    {
        ACSheetEdit editor(db(), ruleset(), storedSheet(), false, false);
        // Switching the open sheet to discipline 2 leads to the question about deleting all
        // exercises.
        editor.slotDisziChanged(2);
    }

    void printSheet()
    {
        ACSheetEdit editor(db(), ruleset(), storedSheet(), false, false);
        // print() asks which form to print; that row expects -1, no button at all.
        editor.print();
    }

    void pickTeamOfAnotherName()
    {
        // The team is stored as "Paar" while the sheet of the same two riders is named "Anders",
        // so choosing the team asks whether to adapt the name.
        ACTeamData team = TeamTestData::team(2, riders.mid(0, 2), {}, "Paar");
        const int teamId = db().insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, "", riders.mid(0, 2));
        entry.Name("Anders");
        ACSheetEdit editor(db(), ruleset(), db().insertACCompetitor(entry), false, false);
        editor.findChild<ACTeamSelector*>()->setCurrentID(teamId);
    }

    void saveTeamOfAnotherDiscipline()
    {
        // A team of four with gender 2 and class 7 is referenced by a sheet. In the team editor
        // its discipline changes to 6, six riders are set, and the save asks whether to store it
        // as a new team.
        ACTeamData team = TeamTestData::team(4, riders.mid(0, 4), {}, "Vierer");
        team.gender = 2;
        team.ageClass = 7;
        const int id = db().insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, "", riders.mid(0, 4));
        entry.team.id = id;
        db().insertACCompetitor(entry);
        TeamEdit edit(db(), ruleset(), id, false);
        edit.DisziChanged(6);
        edit.findChildren<AthleteSelectionTable*>().value(0)->setValues(riders.mid(0, 6));
        edit.save();
    }

    // An editor of a club, edited or not, for the questions every editor
    // asks.
    std::unique_ptr<VereinEdit> clubEditor(bool edited)
    {
        // A changed name field makes the editor hold unsaved changes; untouched, it matches the
        // stored club.
        auto editor = std::make_unique<VereinEdit>(db(), nullptr, club, false);
        if (edited)
            editor->findChild<QLineEdit*>()->setText("RV Nord-Ost");
        return editor;
    }

    void saveClubOfAnotherNation()
    {
        // An athlete in the club makes the nation change ask whether every athlete should follow.
        fixture->data.athlete("Max Muster", club, QDate(1990, 1, 1));
        auto editor = clubEditor(false);
        editor->findChild<NationSelector*>()->setEditText("AUT");
        editor->save();
    }

    void renameClubOntoAnother()
    {
        // A second club renamed onto the first one's name asks whether the two clubs are joined.
        const int other = fixture->data.club("RV Süd");
        VereinEdit editor(db(), nullptr, other, false);
        editor.findChild<QLineEdit*>()->setText("RV Nord");
        editor.save();
    }

    // Each lambda captures this, so a caller runs on the fixture init just built. Editors made by
    // clubEditor live until the end of the full expression, long enough for the question.
    void addCallers()
    {
        callers.insert("team as new", [this] { saveTeamOfAnotherDiscipline(); });
        callers.insert("sheet with risen points", [this] { saveImported("Max Muster", 150); });
        callers.insert("sheet's name", [this] { saveImported("Kür", 0); });
        callers.insert("sheet as new", [this] { saveRenamedSheet(); });
        callers.insert("sheet's discipline", [this] { changeDisciplineOfASheet(); });
        callers.insert("sheet's team name", [this] { pickTeamOfAnotherName(); });
        callers.insert("sheet's form", [this] { printSheet(); });
        callers.insert("club's nation", [this] { saveClubOfAnotherNation(); });
        callers.insert("clubs joined", [this] { renameClubOntoAnother(); });
        callers.insert("close of an edited editor", [this] { clubEditor(true)->close(); });
        // askForUndo is reached by name through the meta-object system, so it must be an invokable
        // method.
        callers.insert("undo",
                       [this] { QMetaObject::invokeMethod(clubEditor(true).get(), "askForUndo"); });
        callers.insert("removed record, edited",
                       [this] { EditorForm::saveRemovedAgain(clubEditor(true).get()); });
        callers.insert("removed record, as stored",
                       [this] { EditorForm::saveRemovedAgain(clubEditor(false).get()); });
        // The name holds ":" and "?", and passing true lets the correction question be asked.
        callers.insert("corrected file name",
                       [] { DateiDialog::usableFileName("Meldung: Nord?", true); });
        callers.insert("update checks", [] { HttpUpdateChecker().dialog(); });
        callers.insert("internet access", [] { HttpEngine::instance()->enableHttp(); });
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
        club = fixture->data.club("RV Nord");
        riders.clear();
        // The riders are named AnnaA Nord to AnnaF Nord and born on 1 to 6 January 1990;
        // pickTeamOfAnotherName uses two, saveTeamOfAnotherDiscipline up to six.
        for (int i = 0; i < 6; ++i)
            riders << fixture->data.athlete(QString("Anna%1 Nord").arg(char('A' + i)), club,
                                            QDate(1990, 1, 1 + i), 2);
        addCallers();
        // Boxes shown while the fixture was set up are dropped, so they cannot match a row's
        // question.
        fixture->environment.clearBoxes();
    }

    void cleanup()
    {
        // The end request is withdrawn first, even when a row failed before reaching it.
        ProgramEnd::withdraw();
        fixture.reset();
    }

    // The expected answer varies by question: No, Cancel or Abort for most. The form question gets
    // -1. A removed record gets Save when the editor was edited and Discard when it matches the
    // stored one.
    void everyQuestionAnswersWhatBeginsNothing_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        using B = QMessageBox;
        QTest::newRow("team as new") << "team as new"
                                     << "neues Team</b> speichern" << int(B::No);
        QTest::newRow("sheet with risen points")
            << "sheet with risen points"
            << "Wollen Sie den Wertungsbogen ändern" << int(B::No);
        // Yes renames in the editor, No stores: nobody does neither.
        QTest::newRow("sheet's name")
            << "sheet's name"
            << "Wollen Sie den Namen des Wertungsbogen anpassen" << int(B::Cancel);
        QTest::newRow("sheet as new") << "sheet as new"
                                      << "als neuen Bogen speichern" << int(B::Cancel);
        QTest::newRow("sheet's discipline")
            << "sheet's discipline"
            << "müssen alle Übungen gelöscht werden" << int(B::Cancel);
        QTest::newRow("sheet's team name") << "sheet's team name"
                                           << "an den Teamnamen anpassen" << int(B::No);
        QTest::newRow("sheet's form") << "sheet's form"
                                      << "Welches Formular" << -1;
        QTest::newRow("club's nation") << "club's nation"
                                       << "Soll auch bei allen Sportlern" << int(B::No);
        QTest::newRow("clubs joined") << "clubs joined"
                                      << "beiden Vereine zusammengeführt" << int(B::Cancel);
        QTest::newRow("close of an edited editor") << "close of an edited editor"
                                                   << "noch nicht gespeichert" << int(B::Abort);
        QTest::newRow("undo") << "undo"
                              << "seit dem letzten 'Speichern' gelöscht" << int(B::No);
        QTest::newRow("removed record, edited") << "removed record, edited"
                                                << "in der Datenbank gelöscht" << int(B::Save);
        QTest::newRow("removed record, as stored")
            << "removed record, as stored"
            << "in der Datenbank gelöscht" << int(B::Discard);
        QTest::newRow("corrected file name") << "corrected file name"
                                             << "Der Dateiname wurde korrigiert" << int(B::Abort);
        QTest::newRow("update checks") << "update checks"
                                       << "automatische Prüfung aktivieren" << int(B::No);
        // A setting nobody chose is not stored: the question comes again.
        QTest::newRow("internet access") << "internet access"
                                         << "Internetzugriff</b> erlauben" << int(B::Cancel);
    }

    void everyQuestionAnswersWhatBeginsNothing()
    {
        QFETCH(QString, caller);
        QFETCH(QString, question);
        QFETCH(int, answer);
        QVERIFY(callers.contains(caller));
        // The end is requested before the caller runs, so the question is already in the ended
        // state when it appears.
        ProgramEnd::ask();
        callers.value(caller)();
        const QList<OrvoMessageBox::Shown> boxes = fixture->environment.boxes();
        // Several boxes may precede the question; the first whose text contains the row's fragment
        // is taken.
        const auto asked =
            std::find_if(boxes.cbegin(), boxes.cend(), [&](const OrvoMessageBox::Shown& box) {
                return box.text.contains(question);
            });
        // On failure every recorded box text is printed, so a changed wording can be found.
        QVERIFY2(asked != boxes.cend(), qPrintable(fixture->environment.boxTexts().join("\n")));
        QVERIFY(!asked->blocking);
        QCOMPARE(asked->answer, answer);
    }
};

QTEST_MAIN(TestNobodysAnswer)
#include "tst_NobodysAnswer.moc"
