/*
 * Tests the score-sheet editor ACSheetEdit. It covers opening and copying a sheet, its inputs and
 * validators, the discipline, team and age choices, and reacting to changes made elsewhere. It
 * also covers the check report, the order of questions when saving, and the printed form. Clubs
 * and athletes are stored once in initTestCase and kept, while init deletes every sheet and team
 * and clears the scripted boxes. Answers and choices are queued on the fixture environment before
 * the call that asks, and the texts and titles of the boxes shown are read back afterwards.
 * Another program's writes come through a second connection or AnotherProgram, and activate then
 * makes the editor look at the file again.
 */
#include "support/AnotherProgram.h"
#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/HostileMarkup.h"
#include "support/ImportedChange.h"
#include "support/PdfFile.h"
#include "support/ReadingConnection.h"
#include "support/ScreenAndFont.h"
#include "support/SheetFixture.h"

#include "editors/ACFigureSelectionTable.h"
#include "editors/ACSheetEdit.h"
#include "editors/ACTeamSelector.h"
#include "editors/DisziplinArtSelector.h"
#include "editors/ReglementViewer.h"
#include "editors/UebungViewer.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "widgets/ACAthleteSelectionTable.h"
#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoDBSelector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

// The score-sheet editor: opening, inputs, changes elsewhere, the test
// report, the save sequence and the choice of the printed form.
class TestACSheetEdit : public QObject
{
    Q_OBJECT

private:
    // The fixture holds the registration database, the scripted environment and the 2017 ruleset
    // that ruleset() fetches.
    SheetFixture fixture;
    // The 2017 ruleset with a youth class 3 for singles.
    OpenRuleset youth{QStringLiteral("sheet_reglement.sql"),
                      QStringLiteral("INSERT INTO Altersklassen VALUES "
                                     "('3', 11, 12, '1', 0, 'U13 m', 'U13 w');")};
    // The same with a schoolchildren's class for teams of four.
    OpenRuleset schoolTeams{
        QStringLiteral("sheet_reglement.sql"),
        QStringLiteral("INSERT INTO Altersklassen VALUES "
                       "('5', 0, 14, '4', 0, 'Schüler offen', 'Schülerinnen');")};
    // Ids of the clubs and athletes that initTestCase stores. They are 0 until it has run.
    int club = 0;
    int otherClub = 0;
    int man = 0;
    int woman = 0;
    int girl = 0;
    // Six women of the same club, born on 1 to 6 January 1990. mixed holds the first five of them
    // and the man.
    QList<int> women;
    QList<int> mixed;

    ReglementDB* ruleset() { return fixture.ruleset(QStringLiteral("2017")); }

    // A single elite man's sheet that passes every check.
    ACCompetitorData validSingle(const QString& name = QStringLiteral("Max Muster"))
    {
        // Discipline 1, class 7, the routine 1001a 1002a and the man as the only athlete. The 200
        // set here is the value the editor computes for this routine, as
        // questionsOfAnImportedSheet checks.
        ACCompetitorData entry = SheetFixture::entry(1, 7, QStringLiteral("1001a 1002a"), {man});
        entry.Name(name);
        entry.setGender(1);
        entry.givenPoints = 200;
        return entry;
    }

    // Returns the id the database gave the inserted sheet.
    int store(ACCompetitorData entry) { return fixture.db.insertACCompetitor(entry); }

    ACCompetitorData read(int id)
    {
        ACCompetitorData entry;
        fixture.db.getACCompetitorById(entry, id);
        return entry;
    }

    int sheetCount()
    {
        OrvoDBList<ACCompetitorData> list;
        // Counts every stored sheet with no filter or order, so a test can see whether a save
        // added one, kept the count or removed one.
        fixture.db.getACCompetitors(list, nullptr, UNORDERED);
        return list.size();
    }

    // With SHEET_PICTURES set, keeps a picture of the widget in that folder
    // for a person to look at.
    static void keepPicture(QWidget& widget, const QString& name)
    {
        const QString folder = qEnvironmentVariable("SHEET_PICTURES");
        if (folder.isEmpty())
            return;
        // The whole content, also where the window would scroll.
        auto* area = widget.findChild<QScrollArea*>();
        // The inner widget of a scroll area is pictured when there is one, so the parts out of
        // view are saved too.
        QWidget& shown = area && area->widget() ? *area->widget() : widget;
        shown.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // Activates the editor as the window system does, and waits until the
    // look at another program's writes that it asks for has run.
    static void activate(ACSheetEdit& editor)
    {
        // Deactivating first makes the activation a real change even when the editor was already
        // the active window.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&editor);
        const int read = AthleteSelectionTable::athletesRead();
        // The athlete table's read counter must rise: this shows the editor really reread the
        // file. posted events then run what that reread queued.
        QTRY_VERIFY_WITH_TIMEOUT(AthleteSelectionTable::athletesRead() > read, eventTimeoutMs);
        QCoreApplication::sendPostedEvents();
    }

    // The names the athlete list of the editor offers.
    static QStringList offeredNames(ACSheetEdit& editor)
    {
        // The delegate builds the same combo box a user would get for row 0's name column.
        // unique_ptr deletes it afterwards. If the editor is no combo box, the list stays empty.
        QStyleOptionViewItem option;
        auto* athletes = editor.findChild<ACAthleteSelectionTable*>();
        const std::unique_ptr<QComboBox> names(
            qobject_cast<QComboBox*>(athletes->itemDelegate()->createEditor(
                athletes->viewport(), option, athletes->model()->index(0, 1))));
        QStringList offered;
        for (int i = 0; names && i < names->count(); ++i)
            offered << names->itemText(i);
        return offered;
    }

    static QLineEdit* nameEdit(ACSheetEdit& editor)
    {
        return editor.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    }

    // The names the athlete rows of the editor show.
    static QStringList rowNames(ACSheetEdit& editor)
    {
        auto* athletes = editor.findChild<ACAthleteSelectionTable*>();
        QStringList names;
        for (int row = 0; row < athletes->rowCount(); ++row)
            names << (athletes->item(row, 1) ? athletes->item(row, 1)->text() : QString());
        return names;
    }

    // A pair's sheet of its stored team, both athletes of a club of their
    // own, which has the highest id; open and shown in an editor.
    struct PairOfNewClub
    {
        int clubId = 0;
        QList<int> pair;
        std::unique_ptr<ACSheetEdit> editor;
    };

    PairOfNewClub openPairOfNewClub()
    {
        PairOfNewClub sheetOf;
        // A club made here, after every other club, so its athletes are the only ones on it and
        // its id is above the others'.
        sheetOf.clubId = fixture.data.club(QStringLiteral("RV Weg"));
        sheetOf.pair << fixture.data.athlete(QStringLiteral("Ida Weg"), sheetOf.clubId,
                                             QDate(1990, 5, 1), 2)
                     << fixture.data.athlete(QStringLiteral("Udo Weg"), sheetOf.clubId,
                                             QDate(1990, 6, 1), 1);
        ACTeamData team = TeamTestData::team(2, sheetOf.pair, {}, QStringLiteral("Paar Weg"));
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), sheetOf.pair);
        // The team is stored and its id written into the sheet before the sheet itself is stored.
        // The sheet is therefore opened already belonging to the team.
        entry.team.id = fixture.db.insertTeam(team);
        entry.Name(QStringLiteral("Paar Weg"));
        sheetOf.editor.reset(new ACSheetEdit(fixture.db, ruleset(), store(entry), false, false));
        sheetOf.editor->show();
        // Posted events are sent so the shown editor has finished what its showing queued before a
        // test changes the file.
        QCoreApplication::sendPostedEvents();
        return sheetOf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fixture.isReady());
        QVERIFY(youth.isOpen());
        QVERIFY(schoolTeams.isOpen());
        // These are stored once for the whole class; init clears only sheets and teams, so the ids
        // stay valid in every test.
        club = fixture.data.club(QStringLiteral("RV Tarv"));
        otherClub = fixture.data.club(QStringLiteral("RSV Orvo"));
        man = fixture.data.athlete(QStringLiteral("Max Muster"), club, QDate(1990, 3, 1), 1);
        woman = fixture.data.athlete(QStringLiteral("Eva Muster"), club, QDate(1991, 3, 1), 2);
        girl = fixture.data.athlete(QStringLiteral("Lea Klein"), club, QDate(2005, 3, 1), 2);
        for (int i = 0; i < 6; ++i)
            women << fixture.data.athlete(QStringLiteral("Frau%1 Berg").arg(i), club,
                                          QDate(1990, 1, 1 + i), 2);
        mixed = women.mid(0, 5);
        mixed << man;
    }

    void init()
    {
        resultList result;
        // Every sheet and team is removed, so counts such as sheetCount and team ids start from an
        // empty state. Persons and clubs remain.
        fixture.db.query(QStringLiteral("DELETE FROM starter"), result);
        fixture.db.query(QStringLiteral("DELETE FROM Teams"), result);
        OrvoProps::setStartgeneimschaftAllowed(1, false);
        // Boxes, queued answers and choices from the previous test would otherwise be read as this
        // test's.
        fixture.environment.clearBoxes();
    }

    void cleanup()
    {
        // Every editor is let go without questions.
        QList<QPointer<ACSheetEdit>> editors;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<ACSheetEdit*>(widget))
                editors << editor;
        }
        for (const QPointer<ACSheetEdit>& editor : editors) {
            if (editor && editor->testAttribute(Qt::WA_DeleteOnClose)) {
                // undoAll drops the edits, so closing raises no question to save. Such a question
                // would take an answer meant for nothing.
                editor->undoAll();
                editor->close();
            }
        }
    }

    void createRaisesTheOpenEditorAndCopiesOpenNewOnes()
    {
        const int id = store(validSingle());
        // The first call opens a window for the id. The second, not a copy, hands back that same
        // window. A copy is a new window with id 0, its name prefixed with "Kopie", and it leaves
        // the original unedited.
        ACSheetEdit* first = ACSheetEdit::create(fixture.db, ruleset(), id, false, false);
        QCOMPARE(ACSheetEdit::create(fixture.db, ruleset(), id, false, false), first);
        ACSheetEdit* copy = ACSheetEdit::create(fixture.db, ruleset(), id, true, false);
        QVERIFY(copy != first);
        QCOMPARE(copy->currentID(), 0);
        QCOMPARE(copy->workingCopy().wbName, QStringLiteral("Kopie Max Muster"));
        QCOMPARE(nameEdit(*copy)->text(), QStringLiteral("Kopie Max Muster"));
        QVERIFY(!first->isEdited());
    }

    void announcementOnlyOnlyWithoutFigures()
    {
        // The last argument opens the editor for a points-only announcement. A sheet with figures
        // offers no points spin box, only one without figures does.
        ACSheetEdit routine(fixture.db, ruleset(), store(validSingle()), false, true);
        QVERIFY(!routine.findChild<QDoubleSpinBox*>());

        ACCompetitorData announced = validSingle();
        announced.figures.clear();
        ACSheetEdit editor(fixture.db, ruleset(), store(announced), false, true);
        auto* points = editor.findChild<QDoubleSpinBox*>();
        QVERIFY(points);
        QCOMPARE(points->minimum(), 0.1);
        QCOMPARE(points->maximum(), 250.0);
        // The spin box shows points and the sheet holds hundredths: 123.45 becomes 12345, which is
        // then stored.
        points->setValue(123.45);
        keepPicture(editor, QStringLiteral("announced"));
        QCOMPARE(editor.workingCopy().givenPoints, 12345);
        QVERIFY(editor.save());
        QCOMPARE(read(editor.currentID()).givenPoints, 12345);
    }

    void aNewEntryTakesDisciplineOne()
    {
        // Id 0 opens a new sheet: discipline 1, no name, and counted as edited from the start, so
        // closing it would ask about saving.
        ACSheetEdit editor(fixture.db, ruleset(), 0, false, false);
        QCOMPARE(editor.workingCopy().disci(), 1);
        QVERIFY(editor.workingCopy().wbName.isEmpty());
        QVERIFY(editor.isEdited());
    }

    void personalBestPoints_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredths");
        // Comma or point both serve as the decimal mark, and empty gives 0. 999,99 would be 99999
        // hundredths, but the stored field ends at 65535, the largest value of 16 bits.
        QTest::newRow("comma") << "12,5" << 1250;
        QTest::newRow("point") << "99.95" << 9995;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("beyond the stored field") << "999,99" << 65535;
    }

    void personalBestPoints()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        editor.slotPbBest(text);
        QCOMPARE(int(editor.workingCopy().team.bestPoints), hundredths);
    }

    void thePointsValidatorTakesCommaOrPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // Up to three digits before a comma or point and up to two after are acceptable. A bare
        // number is only intermediate, and anything else is invalid.
        QTest::newRow("comma") << "123,45" << int(QValidator::Acceptable);
        QTest::newRow("point") << "5.5" << int(QValidator::Acceptable);
        QTest::newRow("bar") << "5|5" << int(QValidator::Invalid);
        QTest::newRow("four digits") << "1234,5" << int(QValidator::Invalid);
        QTest::newRow("three decimals") << "1,234" << int(QValidator::Invalid);
        QTest::newRow("digits only") << "12" << int(QValidator::Intermediate);
    }

    void thePointsValidatorTakesCommaOrPoint()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        ACSheetEdit first(fixture.db, ruleset(), 0, false, false);
        ACSheetEdit second(fixture.db, ruleset(), 0, false, false);
        const QValidator* validator =
            first.findChild<QLineEdit*>(QStringLiteral("pbBest"))->validator();
        // Both editors return the same validator object, so one validator serves every editor.
        QCOMPARE(second.findChild<QLineEdit*>(QStringLiteral("pbBest"))->validator(), validator);
        int position = 0;
        QCOMPARE(int(validator->validate(text, position)), state);
    }

    void aChosenFigureJoinsTheRoutine()
    {
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        // A separate sheet is built only to find the position of 1050a in the discipline's figure
        // list.
        ACCompetitorSheet single(fixture.db, validSingle(), ruleset(), Competition());
        int index = 0;
        const QList<ACFigure>& offered = single.figuresForDisci();
        while (index < offered.size() && offered.at(index).number.toString() != "1050a")
            ++index;
        QVERIFY(index < offered.size());
        // As the cell's combo box leaves it: the chosen text in the cell.
        auto* routine = editor.findChild<ACFigureSelectionTable*>();
        // The cell holds the chosen text first, as the combo box leaves it, before the selection
        // is reported.
        routine->item(2, 0)->setText(QStringLiteral("1050a"));
        // The entry index handed over is one above the list position, because the combo's entries
        // run one ahead of figuresForDisci.
        routine->selected(2, 0, index + 1);
        QCOMPARE(editor.workingCopy().figure(2), QStringLiteral("1050a"));
        // With 1050a in slot 2, the computed points become 4250 hundredths. They are shown as
        // "42,50", and the checksum label shows the routine checksum as eight uppercase hex
        // digits.
        QCOMPARE(editor.workingCopy().givenPoints, 4250);
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("pointsLabel"))->text(),
                 QStringLiteral("42,50"));
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("checksumLabel"))->text(),
                 QString::asprintf("%08X", unsigned(editor.workingCopy().figures.checksum())));
        QVERIFY(editor.isEdited());
    }

    void aFigureFromTheEmbeddedRulesetIsDroppedIn()
    {
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        auto* viewer = editor.findChild<ReglementViewer*>();
        // A search with no text lists the ruleset's figures for the sheet's discipline. Every hit
        // beginning with 1 shows the search is limited to the single figures.
        viewer->suchen();
        QTreeWidget* hits = viewer->hitList();
        QVERIFY(hits->topLevelItemCount() > 0);
        for (int i = 0; i < hits->topLevelItemCount(); ++i)
            QVERIFY(hits->topLevelItem(i)->text(0).startsWith(QLatin1Char('1')));

        editor.show();
        // The editor must be shown and exposed so that visualRect gives real positions. Here the
        // events go through sendEvent to the viewport, the path a real drag takes.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* routine = editor.findChild<ACFigureSelectionTable*>();
        QMimeData figure;
        figure.setText(QStringLiteral("1050a"));
        const QPoint target = routine->visualRect(routine->model()->index(3, 0)).center();
        QDragEnterEvent enter(target, Qt::MoveAction, &figure, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(routine->viewport(), &enter);
        QDropEvent drop(target, Qt::MoveAction, &figure, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(routine->viewport(), &drop);
        QCOMPARE(editor.workingCopy().figure(3), QStringLiteral("1050a"));
        QCOMPARE(editor.workingCopy().givenPoints, 4250);
    }

    void aWomanInAgeClassThreeHasEntry515()
    {
        // A girl's single sheet in class 3, opened with the youth ruleset, the only one that has
        // that class.
        ACCompetitorData entry = SheetFixture::entry(1, 3, QString(), {girl});
        entry.setGender(2);
        ACSheetEdit editor(fixture.db, youth.get(), store(entry), false, false);
        auto* ages = editor.findChild<OrvoDBSelector*>(QStringLiteral("ageSelector"));
        // The age selector chooses the row for class 3 and the sheet's female gender. The sheet
        // keeps class 3 and gender 2.
        QCOMPARE(ages->currentID(), 515);
        QCOMPARE(editor.workingCopy().ageClass(), 3);
        QCOMPARE(editor.workingCopy().gender(), 2);
    }

    // A line-up that had a class, then none in common, then another: the
    // sheet is saved with the class the editor shows, not the one it had on
    // the way.
    void theSavedAgeClassIsTheOneShown()
    {
        const auto rider = [this](int born) {
            // Each call stores a new male rider of the club born on 1 March of the given year, so
            // a line-up can be built from birth years.
            return fixture.data.athlete(QStringLiteral("Jahrgang%1 Rad").arg(born), club,
                                        QDate(born, 3, 1), 1);
        };
        const int first = rider(2004);
        ACCompetitorData entry = SheetFixture::entry(4, 0, QStringLiteral("4001a"), {first});
        entry.Name(QString());
        entry.setGender(1);
        const int id = store(entry);
        ACSheetEdit editor(fixture.db, schoolTeams.get(), id, false, false);
        // The single rider born 2004 falls in the schoolchildren's class 5 that this ruleset adds.
        QCOMPARE(editor.workingCopy().ageClass(), 5);
        auto* lineUp = editor.findChild<ACAthleteSelectionTable*>();
        const int second = rider(2002);
        const int third = rider(1999);
        // Born 2004, 2002, 1999 and 2003, this line-up is the one with no class in common. The
        // next line-up, 2001, 2002, 1999 and 2000, has "Junioren offen", which is stored as class
        // 6.
        lineUp->setValues({first, second, third, rider(2003)});
        lineUp->setValues({rider(2001), second, third, rider(2000)});
        auto* ages = editor.findChild<OrvoDBSelector*>(QStringLiteral("ageSelector"));
        QCOMPARE(ages->currentText(), QStringLiteral("Junioren offen"));
        // On failure the box texts are printed, since they say why the save was refused.
        QVERIFY2(editor.save(), qPrintable(fixture.environment.boxTexts().join('\n')));
        QCOMPARE(read(id).ageClass(), 6);
    }

    void genderOfTheLineUp_data()
    {
        QTest::addColumn<int>("setGender");
        QTest::addColumn<bool>("mixedLineUp");
        QTest::addColumn<int>("gender");
        // A line-up of women keeps a gender already set and takes female when none is set. A mixed
        // line-up becomes male even where female was set.
        QTest::newRow("women keep a set gender") << 1 << false << 1;
        QTest::newRow("women without gender") << 0 << false << 2;
        QTest::newRow("mixed becomes male") << 2 << true << 1;
    }

    void genderOfTheLineUp()
    {
        QFETCH(int, setGender);
        QFETCH(bool, mixedLineUp);
        QFETCH(int, gender);
        ACCompetitorData entry = SheetFixture::entry(6, 7, QString(), mixedLineUp ? mixed : women);
        entry.setGender(setGender);
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        QCOMPARE(editor.workingCopy().gender(), gender);
    }

    void combinedTeamBox_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("severalClubs");
        QTest::addColumn<bool>("ofTeam");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        // The box can be ticked only for a pair of one club with combined teams allowed. A pair
        // from two clubs is a combined team by itself: ticked and locked. A sheet of a stored team
        // locks it as well.
        QTest::newRow("one club, allowed") << true << false << false << true << false;
        QTest::newRow("one club, not allowed") << false << false << false << false << false;
        QTest::newRow("several clubs") << true << true << false << false << true;
        QTest::newRow("stored team") << true << false << true << false << false;
    }

    void combinedTeamBox()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, severalClubs);
        QFETCH(bool, ofTeam);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        // This permission stays changed after the test. init resets it for 1 only, while each row
        // here sets it for 2 itself.
        OrvoProps::setStartgeneimschaftAllowed(2, allowed);
        const int partner = severalClubs ? fixture.data.athlete(QStringLiteral("Ole Anders"),
                                                                otherClub, QDate(1992, 1, 1), 1)
                                         : woman;
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, partner});
        if (ofTeam) {
            ACTeamData team = TeamTestData::team(2, {man, partner}, {}, QStringLiteral("Paar"));
            entry.team.id = fixture.db.insertTeam(team);
        }
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        keepPicture(editor, QStringLiteral("pair-%1").arg(QTest::currentDataTag()));
        auto* box = editor.findChild<QCheckBox*>(QStringLiteral("sgBox"));
        QCOMPARE(box->isEnabled(), enabled);
        QCOMPARE(box->isChecked(), checked);
    }

    void disciplineChangeOfASheetWithFigures_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("discipline");
        QTest::addColumn<bool>("routineKept");
        // Changing the discipline of a sheet with figures asks first. Ok empties the routine and
        // the name and switches to 2. Cancel leaves the sheet, its routine and the selector as
        // they were.
        QTest::newRow("Ok empties the routine") << int(QMessageBox::Ok) << 2 << false;
        QTest::newRow("Cancel keeps everything") << int(QMessageBox::Cancel) << 1 << true;
    }

    void disciplineChangeOfASheetWithFigures()
    {
        QFETCH(int, answer);
        QFETCH(int, discipline);
        QFETCH(bool, routineKept);
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        // The answer is queued before the call, because the question is asked inside
        // slotDisziChanged.
        fixture.environment.queueAnswer(QMessageBox::StandardButton(answer));
        editor.slotDisziChanged(2);
        QCOMPARE(fixture.environment.boxTexts(),
                 QStringList{"Vor dem Wechsel der Disziplin müssen alle Übungen gelöscht werden!"});
        QCOMPARE(editor.workingCopy().disci(), discipline);
        QCOMPARE(editor.workingCopy().isAnnouncementOnly(), !routineKept);
        QCOMPARE(editor.workingCopy().wbName.isEmpty(), !routineKept);
        QCOMPARE(editor.isEdited(), !routineKept);
        QCOMPARE(editor.findChild<DisziplinArtSelector*>()->getDiszi(), discipline);
    }

    void theDisciplineSelectorChangesTheDiscipline()
    {
        ACCompetitorData pair = SheetFixture::entry(2, 7, QString(), {man, woman});
        ACSheetEdit editor(fixture.db, ruleset(), store(pair), false, false);
        auto* selector = editor.findChild<DisziplinArtSelector*>();
        QCOMPARE(selector->getDiszi(), 2);
        // A pair sheet without figures changes discipline without any question.
        selector->setDiszi(4);
        QCOMPARE(editor.workingCopy().disci(), 4);
        QCOMPARE(fixture.environment.boxes().size(), 0);
    }

    void anEmptyNameIsFilledOnceTheAthletesAreValid()
    {
        ACSheetEdit editor(fixture.db, ruleset(), 0, false, false);
        QVERIFY(nameEdit(editor)->text().isEmpty());
        // An empty name is filled from the athletes once they are valid. A name the user typed
        // stays when the athletes change afterwards.
        editor.findChild<ACAthleteSelectionTable*>()->setValues({man});
        QCOMPARE(editor.workingCopy().wbName, QStringLiteral("Max Muster"));

        nameEdit(editor)->setText(QStringLiteral("Meine Kür"));
        editor.findChild<ACAthleteSelectionTable*>()->setValues({woman});
        QCOMPARE(editor.workingCopy().wbName, QStringLiteral("Meine Kür"));
    }

    void aTeamPickAsksOnlyWhenTheNameDiffers()
    {
        ACTeamData team = TeamTestData::team(2, {man, woman}, {}, QStringLiteral("Paar"));
        const int teamId = fixture.db.insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, woman});
        entry.Name(QStringLiteral("Paar"));
        ACSheetEdit same(fixture.db, ruleset(), store(entry), false, false);
        // A team of the sheet's own name is taken silently. A team of another name asks, naming
        // the sheet's name, and Yes takes the team's name.
        same.findChild<ACTeamSelector*>()->setCurrentID(teamId);
        QCOMPARE(same.workingCopy().team.id, teamId);
        QCOMPARE(fixture.environment.boxes().size(), 0);

        entry.Name(QStringLiteral("Anders"));
        ACSheetEdit other(fixture.db, ruleset(), store(entry), false, false);
        fixture.environment.queueAnswer(QMessageBox::Yes);
        other.findChild<ACTeamSelector*>()->setCurrentID(teamId);
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QVERIFY(fixture.environment.boxTexts().first().contains(QStringLiteral("Anders")));
        QCOMPARE(other.workingCopy().wbName, QStringLiteral("Paar"));
    }

    // The sheet takes the picked team's line-up, not a mix with its own.
    void aTeamPickBringsTheTeamsLineUp()
    {
        ACTeamData team = TeamTestData::team(2, {man, woman}, {}, QStringLiteral("Paar"));
        const int teamId = fixture.db.insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, girl});
        entry.Name(QStringLiteral("Paar"));
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        editor.findChild<ACTeamSelector*>()->setCurrentID(teamId);
        // The team's line-up replaces the sheet's, so the girl is gone and the woman comes in, not
        // a mix of both.
        QCOMPARE(editor.workingCopy().team.regulars, (QList<int>{man, woman}));
    }

    // An import's batch stored a rider and a pair of her and a stored man,
    // which the open editor offered and the user chose; the batch is rolled
    // back. The sheet names neither any more, and neither is offered.
    void aRolledBackTeamAndAthleteLeaveTheSheet()
    {
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man});
        entry.Name(QStringLiteral("Paar Neu"));
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        auto* teams = editor.findChild<ACTeamSelector*>();
        {
            // The transaction is never committed. It ends with this scope, which rolls back the
            // rider and the pair it stored.
            OrvoTransaction batch(fixture.db, "import_batch");
            QVERIFY(batch.begin());
            const int nina =
                fixture.data.athlete(QStringLiteral("Nina Neu"), club, QDate(1992, 3, 1), 2);
            ACTeamData pair = TeamTestData::team(2, {man, nina}, {}, QStringLiteral("Paar Neu"));
            const int teamId = fixture.db.insertTeam(pair);
            QVERIFY(teamId > 0);
            // updateStarter makes the selector offer the team just stored inside the batch, so it
            // can be picked.
            teams->updateStarter();
            teams->setCurrentID(teamId);
            QCOMPARE(editor.workingCopy().team.id, teamId);
            QCOMPARE(editor.workingCopy().team.regulars, (QList<int>{man, nina}));
        }
        // Only once the posted events are sent does the editor notice the rollback. It drops the
        // team and falls back to the man alone, and only one entry is left in the team selector.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor.workingCopy().team.id, 0);
        QCOMPARE(editor.workingCopy().team.regulars, QList<int>{man});
        QCOMPARE(teams->comboBox()->count(), 1);
        QStyleOptionViewItem option;
        auto* athletes = editor.findChild<ACAthleteSelectionTable*>();
        const std::unique_ptr<QComboBox> names(
            qobject_cast<QComboBox*>(athletes->itemDelegate()->createEditor(
                athletes->viewport(), option, athletes->model()->index(1, 1))));
        QVERIFY(names);
        QCOMPARE(names->findText(QStringLiteral("Nina Neu")), -1);
        QVERIFY(names->findText(QStringLiteral("Max Muster")) > 0);
    }

    // Another program stores ten persons while a sheet editor is open, and
    // the editor is activated: its athlete list offers them.
    void anotherProgramsPersonsAreOfferedOnceTheEditorIsActivated()
    {
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, woman});
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        editor.show();
        QCoreApplication::sendPostedEvents();
        QStringList added;
        {
            MeldeListeDB other;
            QVERIFY(other.open(fixture.db.getFileName(), false));
            for (int i = 0; i < 10; ++i) {
                added << QStringLiteral("Fremd%1 Feld").arg(i);
                QVERIFY(TeamTestData(other).athlete(added.last(), club, QDate(1990, 5, 1), 2) > 0);
            }
        }
        activate(editor);
        const QStringList offered = offeredNames(editor);
        for (const QString& name : qAsConst(added))
            QVERIFY2(offered.contains(name), qPrintable(name));
        // Offering the new persons leaves the sheet's own line-up untouched.
        QCOMPARE(editor.workingCopy().team.regulars, (QList<int>{man, woman}));
    }

    // Another program renames the sheet's team, or deletes it, while the
    // editor is open. Renamed, the team stays the sheet's, with the athletes
    // the sheet has. Deleted, a box says so and the sheet has no team; its
    // athletes stay.
    void anotherProgramsChangeOfTheSheetsTeam_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("statement");
        // The team is renamed or deleted by the second connection; %1 takes the team's id.
        QTest::newRow("renamed") << false << "UPDATE Teams SET Name = 'Paar Neu' WHERE ID = %1;";
        QTest::newRow("deleted") << true << "DELETE FROM Teams WHERE ID = %1;";
    }

    void anotherProgramsChangeOfTheSheetsTeam()
    {
        QFETCH(bool, deleted);
        QFETCH(QString, statement);
        ACTeamData team = TeamTestData::team(2, {man, woman}, {}, QStringLiteral("Paar Alt"));
        const int teamId = fixture.db.insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, woman});
        entry.team.id = teamId;
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        editor.show();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor.findChild<ACTeamSelector*>()->currentID(), teamId);
        {
            MeldeListeDB other;
            QVERIFY(other.open(fixture.db.getFileName(), false));
            QVERIFY(other.sql(statement.arg(teamId)));
        }
        // Boxes shown earlier are cleared, so only those from the activation count.
        fixture.environment.clearBoxes();
        activate(editor);
        auto* teams = editor.findChild<ACTeamSelector*>();
        // Renamed, the team stays with its new name. Deleted, there is no team and one box names
        // the old team, and the athletes stay in both cases.
        QCOMPARE(teams->currentID(), deleted ? 0 : teamId);
        QCOMPARE(teams->currentText(), deleted ? QString() : QStringLiteral("Paar Neu"));
        QCOMPARE(editor.workingCopy().team.id, deleted ? 0 : teamId);
        QCOMPARE(editor.workingCopy().team.regulars, (QList<int>{man, woman}));
        QCOMPARE(fixture.environment.boxTexts().size(), deleted ? 1 : 0);
        if (deleted)
            QVERIFY(fixture.environment.boxTexts().first().contains(QStringLiteral("Paar Alt")));
    }

    void anotherProgramsChangeOfTheAthletesClub_data()
    {
        // The three cases: the federation changed, so the name stays; the club deleted, so no
        // name; and the club deleted with a new club inserted right after, which the test relies
        // on to take the freed id.
        const QString deleteClub = "DELETE FROM vereine WHERE ID = %1";
        QTest::addColumn<QString>("statements");
        QTest::addColumn<QString>("nameNow");
        QTest::newRow("federation changed") << "UPDATE vereine SET Verband = 'BDR' WHERE ID = %1"
                                            << "RV Weg";
        QTest::newRow("deleted") << deleteClub << QString();
        QTest::newRow("deleted, another stored under its id")
            << deleteClub + "; INSERT INTO vereine (Name) VALUES ('SV Fremd')"
            << "SV Fremd";
    }

    // Another program changes the club of a team sheet's athletes, in one
    // transaction, while the editor is open. The athletes stay in their
    // rows and on the sheet. A club gone, or of another name under its id
    // now, is told with the athletes; the club shown is the one the file
    // holds. Without a club in the file the check says so of each athlete,
    // not that the athlete is missing.
    void anotherProgramsChangeOfTheAthletesClub()
    {
        QFETCH(QString, statements);
        QFETCH(QString, nameNow);
        PairOfNewClub sheetOf = openPairOfNewClub();
        ACSheetEdit& editor = *sheetOf.editor;
        const QStringList names = rowNames(editor);
        // All statements go through AnotherProgram as the write of another connection; %1 is the
        // pair's club id.
        QVERIFY(AnotherProgram::writes(fixture.db.getFileName(), statements.arg(sheetOf.clubId)));
        activate(editor);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor.workingCopy().team.regulars, sheetOf.pair);
        QCOMPARE(rowNames(editor), names);
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("clubLabel"))->text(), nameNow);
        const QStringList boxes = fixture.environment.boxTexts();
        // A change that leaves the club's name as it was raises no box, and the test ends there.
        if (nameNow == "RV Weg") {
            QCOMPARE(boxes, QStringList());
            return;
        }
        QCOMPARE(boxes.size(), 1);
        // The one box names the old club, both athletes and the name now stored under that id, if
        // any.
        for (const QString& named : {QStringLiteral("RV Weg"), QStringLiteral("Ida Weg"),
                                     QStringLiteral("Udo Weg"), nameNow})
            QVERIFY2(boxes.first().contains(named), qPrintable(boxes.first()));
        // test() shows the check report as the last box. It must not call an athlete missing, only
        // its club, and that only when no club is left under the id.
        editor.test();
        const QString report = fixture.environment.boxTexts().last();
        QVERIFY2(!report.contains(QStringLiteral("Sportler Nummer 1 nicht in der Datenbank")),
                 qPrintable(report));
        QCOMPARE(report.contains(QStringLiteral("Der Verein von Sportler Nummer 1 ist nicht in "
                                                "der Datenbank!")),
                 nameNow.isEmpty());
    }

    void aRowWhoseAthleteWentSaysWhy_data()
    {
        const QString deletePerson = "DELETE FROM sportler WHERE ID = %1";
        QTest::addColumn<QString>("statements");
        QTest::newRow("deleted") << deletePerson;
        // %1 is the deleted athlete, the one with the highest id. %2 is the other athlete, whose
        // club, gender and attributes the new row copies, so only the name and birthday differ
        // from the deleted person.
        QTest::newRow("deleted, another stored under its id")
            << deletePerson + "; INSERT INTO sportler (Verein, Vorname, Nachname, Jahrgang, "
                              "m_w, Attributes) SELECT Verein, 'Eva', 'Fremd', 1200000000, m_w, "
                              "Attributes FROM sportler WHERE ID = %2";
    }

    // Another program changes an athlete of the sheet, the one with the
    // highest id, in one transaction. A person gone, or another person
    // stored under its freed id (neither its name nor its birthday as
    // shown), leaves the sheet, never passing to whoever is stored there
    // now, and its row says why with the name it had.
    void aRowWhoseAthleteWentSaysWhy()
    {
        QFETCH(QString, statements);
        PairOfNewClub sheetOf = openPairOfNewClub();
        ACSheetEdit& editor = *sheetOf.editor;
        QVERIFY(
            AnotherProgram::writes(fixture.db.getFileName(),
                                   statements.arg(sheetOf.pair.last()).arg(sheetOf.pair.first())));
        activate(editor);
        // Only Ida stays on the sheet. Udo's row keeps his old name behind the note that he is
        // gone, never the person now stored under his id.
        QCOMPARE(editor.workingCopy().team.regulars, sheetOf.pair.mid(0, 1));
        QCOMPARE(rowNames(editor).mid(0, 2),
                 (QStringList{QStringLiteral("Ida Weg"),
                              QStringLiteral("Nicht mehr in der Datenbank: Udo Weg")}));
        keepPicture(editor, QStringLiteral("athleteGone"));
    }

    void aChangeElsewhereIsTakenOver()
    {
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        ACCompetitorData elsewhere = read(id);
        elsewhere.Name(QStringLiteral("Von anderswo"));
        // The update goes through the editor's own connection; the editor learns of it only when
        // the posted events are sent.
        fixture.db.updateACCompetitor(elsewhere);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture.environment.boxTexts(),
                 QStringList{"Wertungsbogen NEU aus der Datenbank übernommen !"});
        QCOMPARE(editor.workingCopy().wbName, QStringLiteral("Von anderswo"));
    }

    // An import's change comes while its batch holds the file's write lock:
    // the editor takes it once the batch is committed, its box standing with
    // the file free for other programs.
    void anImportsChangeIsTakenOverOnceCommitted()
    {
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        // Built before the write, so every box shown from the change on is looked at.
        ImportedChange change(fixture.environment, fixture.db);
        QVERIFY(change.write([this, id] {
            ACCompetitorData imported = read(id);
            imported.Name(QStringLiteral("Aus der Meldung"));
            return fixture.db.updateACCompetitor(imported);
        }));
        // The change is taken once control is back in the event loop.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture.environment.boxTexts(),
                 QStringList{"Wertungsbogen NEU aus der Datenbank übernommen !"});
        // There was exactly one box, the file was free for another program while it stood, and no
        // box opened over the held write lock.
        QCOMPARE(change.freeAtBoxes(), QList<bool>{true});
        QCOMPARE(change.boxesOverWriteLock(), 0);
        QCOMPARE(editor.workingCopy().wbName, QStringLiteral("Aus der Meldung"));
    }

    void aTeamChangeElsewhereBringsOnlyItsPersonalBest()
    {
        ACTeamData team = TeamTestData::team(2, {man, woman}, {}, QStringLiteral("Paar"));
        const int teamId = fixture.db.insertTeam(team);
        ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, woman});
        entry.team.id = teamId;
        entry.Name(QStringLiteral("Paar"));
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        // The stored team is read back and its personal best and name changed elsewhere. The
        // editor takes the personal best, shows 12345 hundredths as "123,45", and keeps the
        // sheet's team name.
        fixture.db.getTeamById(team, teamId);
        team.bestPlace = QStringLiteral("Wien");
        team.bestPoints = 12345;
        team.setName(QStringLiteral("Anderes Paar"));
        fixture.db.updateTeam(team);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor.workingCopy().team.bestPlace, QStringLiteral("Wien"));
        QCOMPARE(int(editor.workingCopy().team.bestPoints), 12345);
        QCOMPARE(editor.workingCopy().team.name(), QStringLiteral("Paar"));
        QCOMPARE(editor.findChild<QLineEdit*>(QStringLiteral("pbBest"))->text(),
                 QStringLiteral("123,45"));
    }

    void aRemovalElsewhereIsSavedAnewOrDiscarded()
    {
        const int id = store(validSingle());
        // The editor is made on the heap because discarding deletes it. The QPointer shows whether
        // it still exists.
        auto* editor = new ACSheetEdit(fixture.db, ruleset(), id, false, false);
        editor->show();
        QPointer<ACSheetEdit> saving(editor);
        // Answered with Save, the sheet deleted elsewhere is stored again under a new id, and the
        // editor stays open on it.
        fixture.environment.queueAnswer(QMessageBox::Save);
        fixture.db.deleteStarter(id);
        QCoreApplication::sendPostedEvents();
        QVERIFY(saving);
        QCOMPARE(sheetCount(), 1);
        QCOMPARE(read(saving->currentID()).wbName, QStringLiteral("Max Muster"));

        fixture.environment.clearBoxes();
        fixture.environment.queueAnswer(QMessageBox::Discard);
        fixture.db.deleteStarter(saving->currentID());
        QCoreApplication::sendPostedEvents();
        // The discard asks only once. The deferred deletes must be run before the editor is really
        // gone, and then no sheet is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!saving);
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QCOMPARE(sheetCount(), 0);
    }

    void aRemovalElsewhereAtTheEndKeepsOnlyEdits_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("edited") << true;
        QTest::newRow("as stored") << false;
    }

    // The program is asked to end, and nobody answers what becomes of the
    // values of the sheet removed elsewhere: the user's edits are stored
    // anew, not given up with the sheet; a sheet as stored goes with it.
    void aRemovalElsewhereAtTheEndKeepsOnlyEdits()
    {
        QFETCH(bool, edited);
        const int id = store(validSingle());
        auto* editor = new ACSheetEdit(fixture.db, ruleset(), id, false, false);
        editor->show();
        QPointer<ACSheetEdit> open(editor);
        if (edited)
            nameEdit(*editor)->setText(QStringLiteral("Max Muster neu"));
        // With the program asked to end, the question about the removed sheet gets no answer. The
        // scope guard withdraws the end even if a check returns early.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        fixture.db.deleteStarter(id);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(open), edited);
        QCOMPARE(sheetCount(), edited ? 1 : 0);
        if (edited)
            QCOMPARE(read(open->currentID()).wbName, QStringLiteral("Max Muster neu"));
        // When the editor was deleted, open is null and delete does nothing.
        delete open;
    }

    // A window fitted lower than its content would like (a small screen)
    // keeps the buttons in view: the routine gives up height, even when the
    // club's long name wraps.
    void aLowWindowKeepsTheButtonsInView()
    {
        const int longClub = fixture.data.club(
            QStringLiteral("RV Frischauf Mörfelden-Walldorf 1899 e.V. Abteilung Kunstradsport "
                           "und Einradfahren"));
        const int rider =
            fixture.data.athlete(QStringLiteral("Jördis Müller"), longClub, QDate(1990, 3, 1), 1);
        ACCompetitorData entry = SheetFixture::entry(
            1, 7, QStringLiteral("1001a 1002a 1001a 1002a 1001a 1002a 1001a 1002a 1001a 1002a"),
            {rider});
        // A screen wider than the content, so that only the height is low.
        const ScreenAndFont screen(QSize(1600, 1000), QApplication::font().pointSize());
        // The editor is built on a screen of 1600 by 1000, wider than its content, so only the
        // height is short.
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        editor.show();
        auto* area = editor.findChild<QScrollArea*>();
        // The window is made 40 pixels higher than the content's minimum, still lower than it
        // would like. The content must then fit the viewport, so the buttons stay in view without
        // scrolling.
        const int low = area->widget()->minimumSizeHint().height() + 40;
        QVERIFY(low < area->widget()->sizeHint().height());
        editor.resize(editor.width(), low);
        QCoreApplication::processEvents();
        QCOMPARE(area->viewport()->height(), low);
        QVERIFY(area->widget()->height() <= area->viewport()->height());
    }

    // A team of three clubs with long names in a large font on a small
    // screen: the clubs show on all their lines, the figure search its rows.
    void theClubsAndTheFigureSearchShowWhole_data() { ScreenAndFont::addFontRows(); }

    void theClubsAndTheFigureSearchShowWhole()
    {
        QFETCH(int, points);
        // The screen is 1366 by 768, and the font size comes from the data row. applyFont sets
        // that font for the editor built afterwards.
        const ScreenAndFont screen(QSize(1366, 768), points);
        screen.applyFont();
        QList<int> riders;
        for (const char* name :
             {"RV Frischauf Mörfelden-Walldorf 1899 e.V. Abteilung Kunstradsport",
              "Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld"}) {
            const int team = fixture.data.club(QString::fromUtf8(name));
            riders << fixture.data.athlete(QStringLiteral("Jördis Müller-Lüdenscheidt"), team,
                                           QDate(1990, 3, 1), 2);
        }
        riders << women.mid(0, 2);
        // Two riders of the long-named clubs and two of the stored women make a team of four in
        // discipline 4.
        ACCompetitorData entry = SheetFixture::entry(4, 7, QStringLiteral("4001a 4002a"), riders);
        ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(screen.area.contains(editor.frameGeometry()));
        const auto* clubs = editor.findChild<QLabel*>(QStringLiteral("clubLabel"));
        // The wrapped text's bounding box inside the label's contents must not be taller than the
        // label, so no line of a club is cut.
        const QRect lines = clubs->fontMetrics().boundingRect(clubs->contentsRect(),
                                                              Qt::TextWordWrap, clubs->text());
        QVERIFY(clubs->height() >= lines.height());
        ReglementViewer* search = editor.findChild<ReglementViewer*>();
        search->textField()->setText(QStringLiteral("Figur"));
        search->suchen();
        const UebungViewer* hits = search->hitList();
        // At least three rows of hits must be visible, and the editor window must show no vertical
        // scroll bar.
        QVERIFY(hits->viewport()->height() >= 3 * hits->sizeHintForRow(0));
        QVERIFY(!editor.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
    }

    void savingRaisesNoBoxAndUpdates()
    {
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        editor.findChild<QLineEdit*>(QStringLiteral("pbPlace"))->setText(QStringLiteral("Wien"));
        editor.slotPbPlace(QStringLiteral("Wien"));
        // The sheet counts as edited before the save and as unedited after it.
        QVERIFY(editor.isEdited());
        QVERIFY(editor.save());
        // The echo of its own write, taken once the save has returned, is no news.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fixture.environment.boxes().size(), 0);
        QVERIFY(!editor.isEdited());
        QCOMPARE(read(id).team.bestPlace, QStringLiteral("Wien"));
    }

    void aSaveWhileAnotherProgramReadsWaitsOrSaysWhy_data()
    {
        QTest::addColumn<bool>("lockEnds");
        QTest::newRow("the lock ends while the save waits") << true;
        QTest::newRow("the lock outlasts the wait") << false;
    }

    // The file holds what the editor said it saved, also as another
    // connection reads it, and a save that found the file locked leaves no
    // transaction open that would take later saves with it.
    void aSaveWhileAnotherProgramReadsWaitsOrSaysWhy()
    {
        QFETCH(bool, lockEnds);
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        editor.findChild<QLineEdit*>(QStringLiteral("pbPlace"))->setText(QStringLiteral("Wien"));
        editor.slotPbPlace(QStringLiteral("Wien"));
        // The reading connection holds the file. With lockEnds it is given the event timeout to
        // wait and ends once the save waits for it; otherwise it is given 0 and outlasts the
        // save's wait.
        ReadingConnection reader(fixture.db.getFileName(), lockEnds ? eventTimeoutMs : 0);
        QVERIFY(reader.isReading());
        if (lockEnds)
            reader.endOnceWaitedFor();
        QCOMPARE(editor.save(), lockEnds);
        reader.end();
        // Whether the save went through or not, no transaction may be left open. A save that
        // failed would otherwise take later saves into a transaction that is never committed.
        QVERIFY(!fixture.db.inTransaction());
        QCOMPARE(editor.isEdited(), !lockEnds);
        if (!lockEnds)
            QVERIFY(fixture.environment.lastBoxText().contains("Ein anderes Programm benutzt"));
        MeldeListeDB other;
        QVERIFY(other.open(fixture.db.getFileName()));
        ACCompetitorData stored;
        QVERIFY(other.getACCompetitorById(stored, id));
        // A fresh connection sees the place only when the save reported success.
        QCOMPARE(stored.team.bestPlace, lockEnds ? QStringLiteral("Wien") : QString());
    }

    void aSheetWithErrorsIsNotSaved()
    {
        ACCompetitorData entry = validSingle();
        entry.team.regulars.clear();
        // A new sheet with no athletes fails the check. Saving shows two boxes, a refusal and then
        // the report titled Testergebnis, and stores nothing.
        ACSheetEdit editor(fixture.db, ruleset(), 0, false, false);
        QVERIFY(!editor.save());
        const QStringList texts = fixture.environment.boxTexts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.first(), QStringLiteral("Die Daten konnten nicht gespeichert werden, weil "
                                               "der Wertungsbogen Fehler enthält!"));
        QVERIFY(texts.last().contains(QStringLiteral("FEHLER")));
        QCOMPARE(fixture.environment.boxes().last().title, QStringLiteral("Testergebnis"));
        QCOMPARE(sheetCount(), 0);
    }

    void questionsOfAnImportedSheet_data()
    {
        QTest::addColumn<int>("startNumber");
        QTest::addColumn<int>("storedPoints");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("nameAfter");
        QTest::newRow("no start number") << 0 << 150 << "Kür" << QList<int>{} << 0 << true << "Kür";
        // With no start number, a sheet saves without any question. With one, points below the
        // computed 200 ask whether to save, and Yes stores it. A name that differs from the
        // athlete's asks whether to take the athlete's name: Yes takes it but does not save, No
        // keeps "Kür" and saves.
        QTest::newRow("points rose, No")
            << 101 << 150 << "Max Muster" << QList<int>{QMessageBox::No} << 1 << false
            << "Max Muster";
        QTest::newRow("points rose, Yes")
            << 101 << 150 << "Max Muster" << QList<int>{QMessageBox::Yes} << 1 << true
            << "Max Muster";
        QTest::newRow("name, Yes")
            << 101 << 0 << "Kür" << QList<int>{QMessageBox::Yes} << 1 << false << "Max Muster";
        QTest::newRow("name, No") << 101 << 0 << "Kür" << QList<int>{QMessageBox::No} << 1 << true
                                  << "Kür";
    }

    void questionsOfAnImportedSheet()
    {
        QFETCH(int, startNumber);
        QFETCH(int, storedPoints);
        QFETCH(QString, name);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(bool, saved);
        QFETCH(QString, nameAfter);
        ACCompetitorData entry = validSingle(name);
        entry.startNumber = startNumber;
        entry.givenPoints = storedPoints;
        ACCompetitorSheet imported(fixture.db, entry, ruleset(), Competition());
        // The editor is built on a sheet in memory, not opened from the database, as an import
        // hands it over.
        ACSheetEdit editor(nullptr, imported);
        // Whatever points the entry brought, the editor holds the 200 it computes from the
        // routine.
        QCOMPARE(editor.workingCopy().givenPoints, 200);
        for (int answer : answers)
            fixture.environment.queueAnswer(QMessageBox::StandardButton(answer));
        QCOMPARE(editor.save(), saved);
        QCOMPARE(fixture.environment.boxes().size(), questions);
        QCOMPARE(sheetCount(), saved ? 1 : 0);
        QCOMPARE(editor.workingCopy().wbName, nameAfter);
    }

    void nobodysAnswerToAnImportedSheetStoresNothing_data()
    {
        QTest::addColumn<int>("storedPoints");
        QTest::addColumn<QString>("name");
        QTest::newRow("points rose") << 150 << "Max Muster";
        QTest::newRow("name") << 0 << "Kür";
    }

    // The question closed by the end: the sheet is neither stored nor renamed
    // in the editor.
    void nobodysAnswerToAnImportedSheetStoresNothing()
    {
        QFETCH(int, storedPoints);
        QFETCH(QString, name);
        ACCompetitorData entry = validSingle(name);
        entry.startNumber = 101;
        entry.givenPoints = storedPoints;
        ACCompetitorSheet imported(fixture.db, entry, ruleset(), Competition());
        ACSheetEdit editor(nullptr, imported);
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // The question closed without an answer is expected as a warning carrying its text. The
        // test then checks that nothing was stored and the name is unchanged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Wollen Sie den"));
        QVERIFY(!editor.save());
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QCOMPARE(sheetCount(), 0);
        QCOMPARE(editor.workingCopy().wbName, name);
        QCOMPARE(nameEdit(editor)->text(), name);
    }

    // "als neuen Bogen speichern?" closed by the end stores neither a new
    // sheet nor the renamed one.
    void nobodysAnswerToTheRenameStoresNothing()
    {
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        nameEdit(editor)->setText(QStringLiteral("Max Muster neu"));
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // The rename question closed without an answer saves nothing. The stored sheet keeps its
        // old name and id, and the editor stays edited.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("als neuen Bogen speichern"));
        QVERIFY(!editor.save());
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QCOMPARE(sheetCount(), 1);
        QCOMPARE(read(id).wbName, QStringLiteral("Max Muster"));
        QCOMPARE(editor.currentID(), id);
        QVERIFY(editor.isEdited());
    }

    void renamingAStoredSheet_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("sheets");
        // Yes stores the renamed sheet as a new one next to the old one, and the editor moves to
        // the new id. No updates the stored sheet under its id.
        QTest::newRow("Yes keeps the old one") << int(QMessageBox::Yes) << 2;
        QTest::newRow("No updates") << int(QMessageBox::No) << 1;
    }

    void renamingAStoredSheet()
    {
        QFETCH(int, answer);
        QFETCH(int, sheets);
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        nameEdit(editor)->setText(QStringLiteral("Max Muster neu"));
        fixture.environment.queueAnswer(QMessageBox::StandardButton(answer));
        QVERIFY(editor.save());
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QCOMPARE(sheetCount(), sheets);
        QCOMPARE(read(id).wbName,
                 sheets == 2 ? QStringLiteral("Max Muster") : QStringLiteral("Max Muster neu"));
        QCOMPARE(editor.currentID() == id, sheets == 1);
    }

    void storedNamesAreShownAsText_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("question to rename") << "rename";
        QTest::newRow("question to take the team name") << "team";
        QTest::newRow("clubs of the line-up") << "clubs";
    }

    void storedNamesAreShownAsText()
    {
        QFETCH(QString, place);
        // The guard object lives through the test, and the markup comes from HostileMarkup.
        const HostileMarkup hostile;
        const QString markup = HostileMarkup::text();
        if (place == "clubs") {
            const int hostileClub = fixture.data.club(markup);
            const int rider =
                fixture.data.athlete(QStringLiteral("Ina Rad"), hostileClub, QDate(1990, 3, 1), 2);
            ACCompetitorData entry = SheetFixture::entry(1, 7, QString(), {rider});
            ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
            const auto* clubs = editor.findChild<QLabel*>(QStringLiteral("clubLabel"));
            // The club label holds the markup text as text. Its width below 1000 shows the markup
            // did not make it grow.
            QVERIFY(clubs->text().contains(markup));
            QVERIFY(clubs->sizeHint().width() < 1000);
            return;
        }
        if (place == "rename") {
            ACSheetEdit editor(fixture.db, ruleset(), store(validSingle(markup)), false, false);
            nameEdit(editor)->setText(QStringLiteral("Max Muster neu"));
            fixture.environment.queueAnswer(QMessageBox::No);
            QVERIFY(editor.save());
        } else {
            ACTeamData team = TeamTestData::team(2, {man, woman}, {}, markup);
            const int teamId = fixture.db.insertTeam(team);
            ACCompetitorData entry = SheetFixture::entry(2, 7, QString(), {man, woman});
            entry.Name(markup + QStringLiteral(" alt"));
            ACSheetEdit editor(fixture.db, ruleset(), store(entry), false, false);
            fixture.environment.queueAnswer(QMessageBox::No);
            editor.findChild<ACTeamSelector*>()->setCurrentID(teamId);
        }
        QCOMPARE(fixture.environment.boxes().size(), 1);
        const QString shown = fixture.environment.boxTexts().first();
        // Each question must carry the markup HTML-escaped and must not load a picture when shown
        // in a label.
        QVERIFY(shown.contains(markup.toHtmlEscaped()));
        QVERIFY(!HostileMarkup::labelLoadsPicture(shown));
    }

    void aNewEntryIsNeverAskedToRename()
    {
        // Opened as a copy, the sheet is new. Saving it under another name asks nothing and adds a
        // second sheet.
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), true, false);
        nameEdit(editor)->setText(QStringLiteral("Max Muster zwei"));
        QVERIFY(editor.save());
        QCOMPARE(fixture.environment.boxes().size(), 0);
        QCOMPARE(sheetCount(), 2);
    }

    void aRefusedSaveShowsTheDatabaseText()
    {
        const int id = store(validSingle());
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        editor.slotPbPlace(QStringLiteral("Wien"));
        resultList result;
        // Triggers make every write to the table abort with the text "gesperrt". They are dropped
        // before any check can end the test, so later tests can write again.
        for (const char* change : {"UPDATE", "INSERT", "DELETE"})
            fixture.db.query(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON starter BEGIN "
                                            "SELECT RAISE(ABORT, 'gesperrt'); END")
                                 .arg(change),
                             result);
        const bool saved = editor.save();
        for (const char* change : {"UPDATE", "INSERT", "DELETE"})
            fixture.db.query(QStringLiteral("DROP TRIGGER refuse%1").arg(change), result);
        QVERIFY(!saved);
        QCOMPARE(fixture.environment.boxes().size(), 1);
        QVERIFY(fixture.environment.boxTexts().first().contains(QStringLiteral("gesperrt")));
        // After the refused save, the box shows the database's text, the sheet stays edited and
        // keeps its id.
        QVERIFY(editor.isEdited());
        QCOMPARE(editor.workingCopy().id, id);
    }

    void aBrokenSheetOpensAndTheReportNamesTheFault_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QString>("category");
        // The athlete row deletes the stored athlete after the sheet is stored. The figure row has
        // an intact athlete and 1999a, which the ruleset lacks.
        QTest::newRow("athlete deleted elsewhere") << "DELETE FROM sportler WHERE ID = %1"
                                                   << "1001a 1002a"
                                                   << "Sportler";
        QTest::newRow("figure unknown to the ruleset") << QString() << "1001a 1999a"
                                                       << "Übungen";
    }

    void aBrokenSheetOpensAndTheReportNamesTheFault()
    {
        QFETCH(QString, damage);
        QFETCH(QString, routine);
        QFETCH(QString, category);
        const int lost =
            fixture.data.athlete(QStringLiteral("Tom Weg"), club, QDate(1990, 5, 1), 1);
        ACCompetitorData entry = SheetFixture::entry(1, 7, routine, {lost});
        entry.Name(QStringLiteral("Tom Weg"));
        const int id = store(entry);
        resultList result;
        if (!damage.isEmpty())
            QVERIFY(fixture.db.query(damage.arg(lost), result));
        ACSheetEdit editor(fixture.db, ruleset(), id, false, false);
        // The broken sheet still opens with its athlete id and its routine as stored, nothing
        // dropped on opening.
        QCOMPARE(editor.workingCopy().team.regulars, QList<int>{lost});
        QCOMPARE(editor.workingCopy().figures, entry.figures);
        editor.test();
        const QString report = fixture.environment.boxTexts().last();
        // The report marks the named category with a red FEHLER in this exact markup.
        const QString fault =
            QStringLiteral("<br><b>%1</b>  .....  <font color=\"#FF0000\"><b>FEHLER").arg(category);
        QVERIFY2(report.contains(fault), qPrintable(report));
    }

    void theReportOfAnAnnouncementSkipsTheRoutineChecks()
    {
        ACCompetitorData announced = validSingle();
        announced.figures.clear();
        ACSheetEdit editor(fixture.db, ruleset(), store(announced), false, true);
        editor.test();
        QCOMPARE(fixture.environment.boxes().size(), 1);
        const QString report = fixture.environment.boxTexts().first();
        // For an announcement, four checks say "nicht getestet" and two are OK. The report starts
        // with the athletes' section.
        QCOMPARE(report.count(QStringLiteral("nicht getestet")), 4);
        QCOMPARE(report.count(QStringLiteral("<b>OK</b>")), 2);
        QVERIFY(report.startsWith(QStringLiteral("<HTML><BODY><br><b>Sportler</b>")));
    }

    void theChosenFormSetsTheOrientation_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("Wertungsbogen") << 0 << false;
        QTest::newRow("Trainingsbogen") << 1 << true;
    }

    void theChosenFormSetsTheOrientation()
    {
        QFETCH(int, choice);
        QFETCH(bool, landscape);
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        // The queued choice answers the form question. Choice 0 is the portrait sheet and 1 the
        // landscape training sheet.
        fixture.environment.queueChoice(choice);
        editor.OutputFormat();
        QCOMPARE(fixture.environment.boxes().first().buttons,
                 (QStringList{"Wertungsbogen", "Trainingsbogen"}));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // The printed page is rendered back from the PDF. Its width against its height must match
        // the orientation the chosen form set on the printer.
        editor.printPreview(&printer);
        QCOMPARE(printer.pageLayout().orientation() == QPageLayout::Landscape, landscape);
        const QImage page(PdfFile(path).renderPage(1, 30));
        QVERIFY(!page.isNull());
        QCOMPARE(page.width() > page.height(), landscape);
        const QString pictures = qEnvironmentVariable("SHEET_PICTURES");
        if (!pictures.isEmpty())
            QFile::copy(PdfFile(path).renderPage(1, 60),
                        pictures + QStringLiteral("/form%1.png").arg(choice));
        keepPicture(editor, QStringLiteral("editor"));
    }

    void thePreviewAsksForTheFormFirst()
    {
        ACSheetEdit editor(fixture.db, ruleset(), store(validSingle()), false, false);
        fixture.environment.queueChoice(1);
        // The closer shuts the preview dialog after saving its picture. Exactly one dialog must
        // have been closed, after the single form question.
        DialogCloser closer(false);
        closer.setLook([](QDialog& preview) { keepPicture(preview, QStringLiteral("preview")); });
        editor.preview();
        QCOMPARE(fixture.environment.boxTexts(), QStringList{"Welches Formular ?"});
        QCOMPARE(closer.closedCount(), 1);
    }
};

QTEST_MAIN(TestACSheetEdit)
#include "tst_ACSheetEdit.moc"
