/*
 * Tests for SportlerEdit, the person editor. They cover its plausibility findings, how typed input
 * reaches the edited person, duplicate detection and merging on save, and club and nation
 * defaults. They also cover reactions to changes made elsewhere in the database and the rules of
 * create. Each test builds an EditorFixture, whose database and environment supply clubs, persons,
 * and recorded or pre-answered message boxes. Input goes through the editor's slots or child
 * widgets, and the results are read from save, testAll, testMessage or the database itself.
 */
#include "editors/SportlerEdit.h"

#include "editors/VereinSelector.h"
#include "records/UCIValidator.h"
#include "registration/MeldeListeDB.h"
#include "support/AnotherProgram.h"
#include "support/EditorFixture.h"
#include "support/EventTimeout.h"
#include "support/TestFolder.h"
#include "widgets/Language.h"
#include "widgets/LanguageSelector.h"
#include "widgets/OrvoComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Finding shown while the person has no club; several tests look for it among the message lines.
const QString clubFinding = "Der Sportler MUSS einem Verein zugeordnet sein!";

QStringList lines(const QString& message)
{
    // Empty parts are skipped, so a message with no findings gives an empty list.
    return message.split("<br>", Qt::SkipEmptyParts);
}

QStringList titles(const QList<OrvoMessageBox::Shown>& boxes)
{
    QStringList list;
    for (const OrvoMessageBox::Shown& box : boxes)
        list << box.title;
    return list;
}

// Types a complete athlete into the editor's fields.
void typeAthlete(SportlerEdit& editor, const QString& first, const QString& family,
                 const QString& licence)
{
    // Fills names, birthday and gender through the same input slots the widgets use.
    editor.slotVornameInput(first);
    editor.slotNachnameInput(family);
    editor.slotGebDateInput(QDate(2001, 4, 1));
    editor.slotGeschlechtInput(2);
    // The UCI ID field is found by its validator. editingFinished is emitted because the licence
    // is only taken when editing ends.
    for (QLineEdit* edit : editor.findChildren<QLineEdit*>()) {
        if (qobject_cast<const UCIValidator*>(edit->validator())) {
            edit->setText(licence);
            emit edit->editingFinished();
        }
    }
    // Only the box labelled Sportler ends up checked, so the person has the athlete role alone.
    for (QCheckBox* box : editor.findChildren<QCheckBox*>())
        box->setChecked(box->text() == "Sportler");
}

} // namespace

class TestSportlerEdit : public QObject
{
    Q_OBJECT

private slots:
    void findings_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("roles");
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QStringList>("findings");
        const QDate born(2000, 3, 1);
        // Eleven digits; the ten-digit row shows that a shorter ID is rejected.
        const QString uci = "10012345678";
        QTest::newRow("one-letter first name")
            << "M" << 1 << born << 1 << uci << ""
            << QStringList{"Der Sportler MUSS einen Namen und Vornamen haben!"};
        QTest::newRow("no role") << "Max" << 0 << born << 1 << uci << ""
                                 << QStringList{"Die Person MUSS eine Funktion "
                                                "(Sportler/Kommissär/Verantwortlicher) haben!"};
        // A responsible person needs neither birthday, gender nor UCI ID, only a valid e-mail; the
        // row without one gets that single finding.
        QTest::newRow("responsible with e-mail") << "Max" << 4 << QDate() << 0 << ""
                                                 << "max@nord.de" << QStringList();
        QTest::newRow("responsible without e-mail")
            << "Max" << 4 << QDate() << 0 << ""
            << "" << QStringList{"Verantwortliche benötigen eine gültige email!"};
        QTest::newRow("ten-digit UCI ID")
            << "Max" << 1 << born << 1 << "1001234567"
            << "" << QStringList{"Der Sportler hat keine gültige UCI-ID!"};
        // A commissaire with a UCI ID but no birthday or gender gets both findings, in this order.
        QTest::newRow("commissaire without birthday and gender")
            << "Max" << 2 << QDate() << 0 << uci << ""
            << QStringList{"Der Sportler hat keinen gültigen Jahrgang!",
                           "Der Sportler hat kein gültiges Geschlecht!"};
    }

    void findings()
    {
        QFETCH(QString, first);
        QFETCH(int, roles);
        QFETCH(QDate, birthday);
        QFETCH(int, gender);
        QFETCH(QString, licence);
        QFETCH(QString, email);
        QFETCH(QStringList, findings);
        EditorFixture fixture;
        Athlete person = EditorFixture::athlete(first, "Muster", fixture.addClub("RV Nord"));
        person.setAttributes(roles);
        person.setBirthday(birthday);
        person.setGender(gender);
        person.licence().setLicence(licence);
        person.setEmail(email);
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        editor.setSportler(&person);
        // testAll returns true exactly when the list of findings is empty.
        QCOMPARE(editor.testAll(), findings.isEmpty());
        QCOMPARE(lines(editor.testMessage()), findings);
    }

    void theUciIdIsTakenWithoutBlanksWhenEditingEnds()
    {
        EditorFixture fixture;
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : editor.findChildren<QLineEdit*>()) {
            if (qobject_cast<const UCIValidator*>(edit->validator()))
                field = edit;
        }
        QVERIFY(field);
        // Typed text with blanks is not taken on each keystroke; only editingFinished stores it,
        // with the blanks removed.
        QTest::keyClicks(field, "100 123 456");
        QVERIFY(editor.sportler().licence().isEmpty());
        emit field->editingFinished();
        QCOMPARE(editor.sportler().licence().text(), QString("100123456"));
    }

    void onlyAChangedNameOrClubSearchesForDuplicates_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("address only") << false << QStringList();
        QTest::newRow("first name")
            << true << QStringList{"Doppelter Eintrag", "Tarv2008-Qt Person"};
    }

    void onlyAChangedNameOrClubSearchesForDuplicates()
    {
        QFETCH(bool, rename);
        QFETCH(QStringList, boxes);
        EditorFixture fixture;
        const int club = fixture.addClub("RV Nord");
        fixture.addAthlete("Maxi", "Muster", club);
        const int max = fixture.addAthlete("Max", "Muster", club);
        // The editor opens the stored Max while another Maxi Muster of the same club exists.
        SportlerEdit editor(fixture.db, nullptr, max, false, 0);
        editor.slotStrInput("Neue Str. 1");
        if (rename)
            editor.slotVornameInput("Maxi");
        // Boxes from opening the editor are cleared, so only those raised by save are compared.
        fixture.environment.clearBoxes();
        // Changing only the street saves without a duplicate search. Renaming to Maxi matches the
        // other person and shows two boxes, and with no answers queued the save returns false.
        QCOMPARE(editor.save(), !rename);
        QCOMPARE(titles(fixture.environment.boxes()), boxes);
    }

    void mergingANewPersonKeepsTheStoredOne()
    {
        EditorFixture fixture;
        const int club = fixture.addClub("RV Nord");
        const int stored = fixture.addAthlete("Max", "Muster", club);
        Athlete imported = EditorFixture::athlete("Max", "Muster", club);
        imported.setStreet("Weg 1");
        // Answers are queued in the order the boxes appear: Ok for the first, Yes for the second.
        fixture.environment.queueAnswer(QMessageBox::Ok);
        fixture.environment.queueAnswer(QMessageBox::Yes);
        // create merges the imported person into the stored one. No new row is written, both the
        // editor and the imported object take the stored id, the imported street is dropped, and
        // the editor starts unedited.
        std::unique_ptr<SportlerEdit> editor(SportlerEdit::create(fixture.db, &imported));
        QCOMPARE(fixture.count("sportler"), 1);
        QCOMPARE(editor->currentID(), stored);
        QCOMPARE(imported.getId(), stored);
        QVERIFY(imported.getStreet().isEmpty());
        QVERIFY(!editor->isEdited());
    }

    void mergingAStoredPersonWithTheLargerIdDeletesItsRowWithoutAsking()
    {
        EditorFixture fixture;
        const int club = fixture.addClub("RV Nord");
        const int kept = fixture.addAthlete("Max", "Muster", club);
        const int joined = fixture.addAthlete("Maxi", "Muster", club);
        SportlerEdit editor(fixture.db, nullptr, joined, false, 0);
        // Clearing WA_DeleteOnClose keeps this stack object from being deleted if the editor
        // closes.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.slotVornameInput("Max");
        fixture.environment.queueAnswer(QMessageBox::Ok);
        fixture.environment.queueAnswer(QMessageBox::Yes);
        // After the two answered boxes, the merge keeps the smaller id and deletes the other row,
        // with no third box about the deletion.
        QVERIFY(editor.save());
        QCOMPARE(editor.currentID(), kept);
        QCOMPARE(fixture.count("sportler"), 1);
        QCOMPARE(titles(fixture.environment.boxes()),
                 QStringList({"Doppelter Eintrag", "Tarv2008-Qt Person"}));
    }

    void aMergeTheDatabaseRefusesKeepsTheEditAndStoresNothing()
    {
        EditorFixture fixture;
        const int club = fixture.addClub("RV Nord");
        const int kept = fixture.addAthlete("Max", "Muster", club);
        const int joined = fixture.addAthlete("Maxi", "Muster", club);
        // The trigger makes every delete on sportler fail with its message, so the merge's delete
        // step is refused.
        QVERIFY(fixture.db.sql("CREATE TRIGGER locked BEFORE DELETE ON sportler BEGIN "
                               "SELECT RAISE(ABORT, 'Die Datei ist gesperrt'); END;"));
        SportlerEdit editor(fixture.db, nullptr, joined, false, 0);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.slotVornameInput("Max");
        editor.slotStrInput("Weg 3");
        fixture.environment.queueAnswer(QMessageBox::Ok);
        fixture.environment.queueAnswer(QMessageBox::Yes);
        // The failed save shows a critical box carrying the database's message. It leaves the
        // editor as it was: same id, edited name and street, still marked edited.
        QVERIFY(!editor.save());

        const OrvoMessageBox::Shown refused = fixture.environment.boxes().last();
        QCOMPARE(refused.icon, QMessageBox::Critical);
        QVERIFY2(refused.text.contains("Die Datei ist gesperrt"), qPrintable(refused.text));
        QCOMPARE(editor.currentID(), joined);
        QCOMPARE(editor.sportler().getFirstname(), QString("Max"));
        QCOMPARE(editor.sportler().getStreet(), QString("Weg 3"));
        QVERIFY(editor.isEdited());
        // Both rows remain as before: joined still reads Maxi, and kept has no street.
        QCOMPARE(fixture.count("sportler"), 2);
        Athlete stored;
        QVERIFY(fixture.db.getAthleteById(stored, unsigned(joined)));
        QCOMPARE(stored.getFirstname(), QString("Maxi"));
        QVERIFY(fixture.db.getAthleteById(stored, unsigned(kept)));
        QVERIFY(stored.getStreet().isEmpty());
    }

    void neuStartsAPersonInTheClubShownWithItsNation()
    {
        EditorFixture fixture;
        const int bern = fixture.addClub("RV Bern", "SUI");
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        typeAthlete(editor, "Anna", "Aebi", "10012345678");
        QVERIFY(editor.save());

        // editNext starts a blank person (id 0) in the club of the saved one, with that club's
        // nation SUI.
        editor.editNext();
        QCOMPARE(editor.sportler().getId(), 0);
        QCOMPARE(editor.sportler().getClub(), bern);
        QCOMPARE(editor.sportler().getNation(), QString("SUI"));
        typeAthlete(editor, "Berta", "Zurbriggen", "10087654321");
        QVERIFY(editor.save());
        QCOMPARE(fixture.count("sportler"), 2);
        // No boxes appear, because two different names in one club are not duplicates.
        QVERIFY(fixture.environment.boxes().isEmpty());
    }

    void anInvalidBirthdayIsShownAs1900AndNotTaken()
    {
        EditorFixture fixture;
        Athlete person = EditorFixture::athlete("Eva", "Kontakt", fixture.addClub("RV Nord"));
        person.setAttributes(Athlete::RESPONSIBLE);
        person.setBirthday(QDate());
        const int id = fixture.db.insertAthlete(person);
        SportlerEdit editor(fixture.db, nullptr, id, false, 0);
        // An invalid stored birthday appears as 1900-01-01 in the date field. The person's
        // birthday still stays invalid and the editor unedited, so displaying it changes nothing.
        QCOMPARE(editor.findChild<QDateEdit*>()->date(), QDate(1900, 1, 1));
        QVERIFY(!editor.sportler().getBirthday().isValid());
        QVERIFY(!editor.isEdited());
    }

    void aChosenClubFillsAnEmptyNationOnly_data()
    {
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "SUI";
        QTest::newRow("set") << "GER"
                             << "GER";
    }

    void aChosenClubFillsAnEmptyNationOnly()
    {
        QFETCH(QString, nation);
        QFETCH(QString, expected);
        EditorFixture fixture;
        fixture.addClub("RV Aarau", "");
        const int bern = fixture.addClub("RV Bern", "SUI");
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        // Choosing RV Bern copies its nation SUI only into an empty nation; an already set GER
        // stays.
        editor.slotNationInput(nation);
        editor.findChild<VereinSelector*>()->setVerein(bern);
        QCOMPARE(editor.sportler().getClub(), bern);
        QCOMPARE(editor.sportler().getNation(), expected);
    }

    void withoutHomeClubANewPersonGetsTheFirstClubByName()
    {
        EditorFixture fixture;
        // Zeta is added first, yet Alpha is chosen. With no home club (last argument 0), a new
        // person gets the first club by name, and that counts as an edit.
        fixture.addClub("Zeta");
        const int alpha = fixture.addClub("Alpha");
        std::unique_ptr<SportlerEdit> editor(
            SportlerEdit::create(fixture.db, nullptr, 0, false, 0));
        QCOMPARE(editor->sportler().getClub(), alpha);
        QVERIFY(editor->isEdited());
    }

    void withoutAnyClubTheClubFindingStays()
    {
        EditorFixture fixture;
        // With no clubs there is nothing to choose, so the club finding remains.
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        editor.testAll();
        QVERIFY(lines(editor.testMessage()).contains(clubFinding));
    }

    void aGivenPersonWithoutListedClubKeepsItUntilTheUserPicksOne_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("clubId");
        QTest::newRow("stored, no club") << true << 0;
        QTest::newRow("handed in, no club") << false << 0;
        QTest::newRow("handed in, unknown club") << false << 99;
    }

    void aGivenPersonWithoutListedClubKeepsItUntilTheUserPicksOne()
    {
        QFETCH(bool, stored);
        QFETCH(int, clubId);
        EditorFixture fixture;
        const int alpha = fixture.addClub("Alpha");
        Athlete person = EditorFixture::athlete("Max", "Muster", clubId);
        // Alpha is passed as the home club. The person is either loaded from the database or
        // handed in through setSportler.
        SportlerEdit editor(fixture.db, nullptr, stored ? fixture.db.insertAthlete(person) : 0,
                            false, alpha);
        if (!stored)
            editor.setSportler(&person);
        // A club id of 0, or 99 which is not listed, is kept as given rather than replaced by the
        // home club, and the combo shows no selection.
        QCOMPARE(editor.sportler().getClub(), clubId);
        // Only for club 0 is the club finding checked to be the single one.
        if (clubId == 0) {
            editor.testAll();
            QCOMPARE(lines(editor.testMessage()), QStringList{clubFinding});
        }
        OrvoComboBox* combo = editor.findChild<VereinSelector*>()->comboBox();
        QCOMPARE(combo->currentIndex(), -1);
        // Picking the first entry and emitting activated, as a user's choice does, sets Alpha.
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(editor.sportler().getClub(), alpha);
    }

    void aNegativeImportIdIsHandedBackWithoutWriting()
    {
        EditorFixture fixture;
        Athlete imported = EditorFixture::athlete("Max", "Muster", fixture.addClub("RV Nord"));
        // With a negative id, creation shows no boxes. Save writes the changes into the imported
        // object instead of the database and keeps id -3.
        imported.setId(-3);
        std::unique_ptr<SportlerEdit> editor(SportlerEdit::create(fixture.db, &imported));
        QVERIFY(fixture.environment.boxes().isEmpty());
        editor->slotStrInput("Weg 2");
        QVERIFY(editor->save());
        QCOMPARE(fixture.count("sportler"), 0);
        QCOMPARE(imported.getStreet(), QString("Weg 2"));
        QCOMPARE(imported.getId(), -3);
    }

    // AnotherProgram supplies rows with the columns statements and nameNow; each statement takes
    // the club id as %1.
    void anotherProgramsChangeOfThePersonsClub_data() { AnotherProgram::addClubRows("RV Nord"); }

    // Another program changes the club of the person being edited, in one
    // transaction, and the editor is activated. A club of the name the user
    // saw stays the person's, which a save stores. Deleted, or another name
    // under its id (renamed, or another club stored under its freed id): a
    // box says so and the person has no club, which the save asks for.
    // Never another club silently.
    void anotherProgramsChangeOfThePersonsClub()
    {
        QFETCH(QString, statements);
        QFETCH(QString, nameNow);
        EditorFixture fixture;
        fixture.addClub("Alpha");
        const int club = fixture.addClub("RV Nord");
        const int id = fixture.addAthlete("Max", "Muster", club);
        SportlerEdit editor(fixture.db, nullptr, id, false, 0);
        // The editor is shown and posted events are flushed, so it is fully set up before the
        // other program writes.
        editor.show();
        QCoreApplication::sendPostedEvents();
        QVERIFY(AnotherProgram::writes(fixture.db.getFileName(), statements.arg(club)));
        // Count of club-list reads taken before activation; the wait below ends once activation
        // has reread them.
        const int read = VereinSelector::clubsRead();
        // Clearing the active window first makes the following call a real change of activation.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(&editor);
        QTRY_VERIFY_WITH_TIMEOUT(VereinSelector::clubsRead() > read, eventTimeoutMs);
        // Flushes events posted by the reread, so any box has appeared before the counts are
        // compared.
        QCoreApplication::sendPostedEvents();
        const bool kept = nameNow == "RV Nord";
        QCOMPARE(fixture.environment.boxes().size(), kept ? 0 : 1);
        QCOMPARE(editor.sportler().getClub(), kept ? club : 0);
        if (kept) {
            editor.slotStrInput("Weg 2");
            QVERIFY(editor.save());
            Athlete stored;
            QVERIFY(fixture.db.getAthleteById(stored, unsigned(id)));
            QCOMPARE(stored.getClub(), club);
            return;
        }
        const QString box = fixture.environment.boxes().first().text;
        // The box must mention both RV Nord and the row's nameNow.
        QVERIFY2(box.contains("RV Nord") && box.contains(nameNow), qPrintable(box));
        editor.testAll();
        QVERIFY(lines(editor.testMessage()).contains(clubFinding));
        // With no club left on the person, save refuses.
        QVERIFY(!editor.save());
    }

    void aPersonRemovedElsewhereIsInsertedAnewOnSave()
    {
        EditorFixture fixture;
        const int club = fixture.addClub("RV Nord");
        const int id = fixture.addAthlete("Max", "Muster", club);
        fixture.addAthlete("Eva", "Kurz", club);
        SportlerEdit editor(fixture.db, nullptr, id, false, 0);
        // The Save answer is queued before the delete, so the box raised once the editor reacts to
        // it is answered.
        fixture.environment.queueAnswer(QMessageBox::Save);
        QVERIFY(fixture.db.deleteAthlete(unsigned(id)));
        QCoreApplication::sendPostedEvents();
        // The editor inserted its person again as a new row with a new id, which together with Eva
        // makes two rows.
        QVERIFY(editor.currentID() > 0);
        QVERIFY(editor.currentID() != id);
        QCOMPARE(fixture.count("sportler"), 2);
    }

    void aLanguageCodeStaysWhileItsNameIsShown()
    {
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath("EE"));
        for (const QString& name : QStringList{"EE/Reglement.ldb", "EE/lang.txt"})
            QVERIFY(TestFolder::writeFile(program.filePath(name),
                                          name.endsWith("txt") ? "English" : ""));
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(program.path()));
        // Resetting makes Language read from the new current folder; the second reset after
        // returning drops that state again.
        Language::resetForTests();
        EditorFixture fixture;
        Athlete person = EditorFixture::athlete("Max", "Muster", fixture.addClub("RV Nord"));
        person.setLanguage("EE");
        SportlerEdit editor(fixture.db, nullptr, 0, false, 0);
        editor.setSportler(&person);
        const QString shown = editor.findChild<LanguageSelector*>()->currentText();
        // The directory and Language are restored before the comparisons, since a failing QCOMPARE
        // returns at once and would skip them.
        QDir::setCurrent(start);
        Language::resetForTests();
        // The selector shows the name from lang.txt while the person's language code stays EE.
        QCOMPARE(shown, QString("English"));
        QCOMPARE(editor.sportler().getLanguage(), QString("EE"));
    }

    void aStoredPersonIsOpenedOnceAndCopiedApart()
    {
        EditorFixture fixture;
        const int id = fixture.addAthlete("Max", "Muster", fixture.addClub("RV Nord"));
        QPointer<SportlerEdit> first = SportlerEdit::create(fixture.db, nullptr, id, false, 0);
        // A second create for the same stored id returns the already open editor. With the copy
        // flag true, a separate editor with id 0 gets names prefixed "Kopie: " and counts as
        // edited.
        QCOMPARE(SportlerEdit::create(fixture.db, nullptr, id, false, 0), first.data());
        std::unique_ptr<SportlerEdit> copy(SportlerEdit::create(fixture.db, nullptr, id, true, 0));
        QVERIFY(copy.get() != first.data());
        QCOMPARE(copy->currentID(), 0);
        QCOMPARE(copy->sportler().getFirstname(), QString("Kopie: Max"));
        QCOMPARE(copy->sportler().getFamilyname(), QString("Kopie: Muster"));
        QVERIFY(copy->isEdited());
        EditorFixture::grab(first, "SportlerEdit");
        // first is a QPointer, so the delete does nothing if the editor was already destroyed.
        delete first;
    }

    // A person whose row cannot be read as one person (another program's
    // table without a key) opens no editor: a box says why, and no empty
    // form is offered that saving would store as a person of its own.
    void aPersonThatCannotBeReadOpensNoEditor_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ID a text") << "UPDATE sportler SET ID = ' ' || ID;"
                                   << "nicht als diese Zahl, sondern etwa als Text";
        QTest::newRow("ID twice") << "INSERT INTO sportler SELECT * FROM sportler;"
                                  << "steht in 2 Zeilen der Datei";
        QTest::newRow("row gone") << "DELETE FROM sportler;"
                                  << "keine Zeile dieser Nummer mehr";
    }

    void aPersonThatCannotBeReadOpensNoEditor()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        EditorFixture fixture;
        const int id = fixture.addAthlete("Max", "Muster", fixture.addClub("RV Nord"));
        // Dropping the keys lets the changes below turn the id into text, duplicate the row, or
        // remove it.
        QVERIFY(fixture.dropKeys("sportler"));
        QVERIFY(fixture.db.sql(change));
        // Boxes from the setup are cleared, so exactly one box, the one from create, is counted.
        fixture.environment.clearBoxes();
        QCOMPARE(SportlerEdit::create(fixture.db, nullptr, id, false, 0), nullptr);
        QCOMPARE(fixture.environment.boxes().size(), 1);
        // The box must name the person's number and the reason given in its row.
        const QString reading = fixture.environment.lastBoxReading();
        QVERIFY2(reading.contains(QString("Die Person Nr. %1 kann nicht gelesen werden").arg(id)),
                 qPrintable(reading));
        QVERIFY2(reading.contains(reason), qPrintable(reading));
    }
};

QTEST_MAIN(TestSportlerEdit)
#include "tst_SportlerEdit.moc"
