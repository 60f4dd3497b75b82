/*
 * Tests the club editor VereinEdit and the club view VereinView against an EditorFixture database
 * whose message boxes are recorded and answered from a queue. The tests cover what a save stores
 * or refuses and which box it shows, finding and joining clubs of the same name, carrying a
 * changed nation to the club's persons, and other files or locks that keep a save from taking
 * place. Most of the rest cover the logo: stored bytes are decoded, and pictures dropped by the
 * user are read, in worker threads that DecodeGate and ReadingGate can hold, and the tests wait
 * for them with logosSettled or pictureTaken. Tests that read stored logos call LogoStore::forget
 * at both ends.
 */
#include "editors/VereinEdit.h"

#include "editors/AnsprechpartnerView.h"
#include "editors/VereinSelector.h"
#include "editors/VereinView.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoProps.h"
#include "storage/PictureBudget.h"
#include "storage/ProgramEnd.h"
#include "support/ClubLogoPictures.h"
#include "support/CraftedPng.h"
#include "support/DecodeGate.h"
#include "support/EditorFixture.h"
#include "support/LogoFilling.h"
#include "support/LogoTaking.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"
#include "support/ReadingConnection.h"
#include "support/ScreenAndFont.h"
#include "support/StoredCells.h"
#include "widgets/LogoInput.h"
#include "widgets/NationSelector.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An unsaved club with only name and nation set, handed to the editor as a caller's record.
Club club(const QString& name, const QString& nation)
{
    Club record;
    record.Name(name);
    record.nation = nation;
    return record;
}

// The clubs of the persons, in the order stored.
QList<int> clubsOfPersons(AddressDB& db)
{
    OrvoDBList<Athlete> persons;
    db.getAllPersons(persons, nullptr, Athlete::UNSORTED);
    QList<int> clubs;
    for (const Athlete& person : persons)
        clubs << person.getClub();
    return clubs;
}

// Drops the picture's bytes on the logo input, where the drag entered; it
// is read in a worker.
void offerPicture(LogoInput* input, const QByteArray& picture)
{
    QMimeData mime;
    mime.setData("image/png", picture);
    // The drag enters before the drop at the same point, as a real drag delivers them; both events
    // share one MIME object holding the bytes as image/png.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &drop);
}

// Drops the picture and runs the events until it is taken or refused.
bool dropPicture(LogoInput* input, const QByteArray& picture)
{
    offerPicture(input, picture);
    return pictureTaken(*input);
}

// A 30 x 20 blue PNG used as the picture the user gives; its size and colour tell it apart from
// the stored 60 x 40 logos.
QByteArray bluePng()
{
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    return OversizedPicture::encoded(blue, "PNG");
}

// A club whose logo cell holds a picture of 60 x 40 pixels of the colour
// in the format, as another program stores it: its id, or 0.
int addClubWithLogo(EditorFixture& fixture, const QColor& colour, const char* format)
{
    const int id = fixture.addClub("RV Nord");
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(colour);
    // The encoded bytes go into the Logo column by plain SQL, so they are stored exactly as
    // encoded and not as the editor would store them.
    const bool stored = fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                       {writeBlob(OversizedPicture::encoded(picture, format)), id});
    return stored ? id : 0;
}

// A picture of 16 bits a channel with alpha, as a scan of an A5 page at
// 300 dpi: smooth, so that its file stays small.
QImage deepScan()
{
    // 1754 pixels a side at 16 bits for each of four channels; the largest channel values, 1753 *
    // 37 = 64861 and 1753 * 29 = 50837, stay within quint16, so the gradient never wraps.
    QImage picture(1754, 1754, QImage::Format_RGBA64);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgba64*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = QRgba64::fromRgba64(quint16(x * 37), quint16(y * 29), 40000, 60000);
    }
    return picture;
}

} // namespace

class TestVereinEdit : public QObject
{
    Q_OBJECT

private slots:
    // Each row's finding is the text of the one box a refused save shows, or empty when the save
    // must succeed.
    void nameAndNationNeedTwoLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nation");
        QTest::addColumn<QString>("finding");
        const QString noName = "<html>Der Verein MUSS einen Namen haben!<br>";
        QTest::newRow("one letter") << "R"
                                    << "GER" << noName;
        // A name of blanks only counts as no name, like a name of a single letter.
        QTest::newRow("blanks only") << "   "
                                     << "GER" << noName;
        QTest::newRow("one-letter nation") << "RV Nord"
                                           << "G"
                                           << "<html>Der Verein MUSS eine Nationalität  haben!<br>";
        QTest::newRow("two-letter nation") << "RV Nord"
                                           << "GE" << QString();
    }

    void nameAndNationNeedTwoLetters()
    {
        QFETCH(QString, name);
        QFETCH(QString, nation);
        QFETCH(QString, finding);
        EditorFixture fixture;
        Club record = club(name, nation);
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(fixture.db, &record));
        // save returns true exactly when no finding is expected, and the club is then the table's
        // only row.
        QCOMPARE(editor->save(), finding.isEmpty());
        QCOMPARE(fixture.count("vereine"), finding.isEmpty() ? 1 : 0);
        if (!finding.isEmpty())
            QCOMPARE(fixture.environment.boxTexts(), QStringList{finding});
    }

    // Opening a stored club twice without copying returns the editor already open; a copy is a new
    // record with id 0 that counts as edited from the start, while the open editor stays unedited.
    void aCopyIsPrefixedNewAndEditedWhileTheClubIsOpenedOnce()
    {
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        // QPointer, because the second create must return this same object and the editor is
        // deleted by hand at the end.
        QPointer<VereinEdit> open = VereinEdit::create(fixture.db, nullptr, id, false);
        QCOMPARE(VereinEdit::create(fixture.db, nullptr, id, false), open.data());
        std::unique_ptr<VereinEdit> copy(VereinEdit::create(fixture.db, nullptr, id, true));
        QCOMPARE(copy->verein().name(), QString("Kopie: RV Nord"));
        QCOMPARE(copy->currentID(), 0);
        QVERIFY(copy->isEdited());
        QVERIFY(!open->isEdited());
        // A picture of the open editor is saved before it is deleted.
        EditorFixture::grab(open, "VereinEdit");
        delete open;
    }

    // A long stored name shows from its beginning, in every font.
    void aLongNameShowsItsBeginning_data() { ScreenAndFont::addFontRows(); }

    // For each screen font, the field holding the long name has its cursor at position 0 and
    // inside its visible area, so the beginning of the name is what shows.
    void aLongNameShowsItsBeginning()
    {
        QFETCH(int, points);
        const ScreenAndFont screen(QSize(1366, 768), points);
        screen.applyFont();
        EditorFixture fixture;
        const QString name =
            "Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld-Süd";
        const int id = fixture.addClub(name);
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(fixture.db, nullptr, id, false));
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QApplication::setActiveWindow(editor.get());
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        const QLineEdit* field = nullptr;
        // The field is the line edit whose text equals the whole name.
        for (const QLineEdit* edit : editor->findChildren<QLineEdit*>())
            field = edit->text() == name ? edit : field;
        QVERIFY(field);
        QCOMPARE(field->cursorPosition(), 0);
        const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QVERIFY(field->contentsRect().contains(cursor.center()));
    }

    // The imported name differs only by a doubled blank, yet the save finds the stored club: the
    // editor takes its id and its verband BDR, writes id and stored name back into the caller's
    // record, adds no row, ends unedited and shows two boxes.
    void aNewClubFoundAsSameSwitchesToTheStoredOneAndFillsTheCallersRecord()
    {
        EditorFixture fixture;
        Club stored = club("RV Nord", "GER");
        stored.verband = "BDR";
        const int id = fixture.db.insertClub(stored);
        Club imported = club("RV  Nord", "GER");
        imported.id = -2;
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(fixture.db, &imported));
        QVERIFY(editor->save());
        QCOMPARE(fixture.count("vereine"), 1);
        QCOMPARE(editor->currentID(), id);
        QCOMPARE(editor->verein().verband, QString("BDR"));
        QVERIFY(!editor->isEdited());
        QCOMPARE(imported.id, id);
        QCOMPARE(imported.name(), QString("RV Nord"));
        QCOMPARE(fixture.environment.boxReadings(),
                 QStringList({"Verein 'RV Nord' existiert bereits!",
                              "Vereinsdaten NEU aus der Datenbank übernommen !"}));
    }

    // Rows give the answer to the join question, whether a sheet still names the old club, the
    // clubs left after saving and the start of the last box's text.
    void renamingOntoAnotherClubJoinsThemWhenConfirmed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("withSheet");
        QTest::addColumn<int>("clubsLeft");
        QTest::addColumn<QString>("lastBox");
        const QString question = "<html>Es werden jetzt die beiden Vereine zusammengeführt";
        // Ok with nothing else naming the old club leaves one club; the last box is not checked.
        QTest::newRow("ok") << int(QMessageBox::Ok) << false << 1 << "";
        // Ok while a sheet still names the old club: the save succeeds and the persons move to the
        // kept club, yet both clubs remain and the last box says why.
        QTest::newRow("ok, sheets refer to the old club")
            << int(QMessageBox::Ok) << true << 2
            << "Dem Verein sind noch Wertungsbogen zugeordnet!";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 2 << question;
        // Joining deletes a club: nobody answering joins nothing.
        QTest::newRow("nobody, as the program ends")
            << int(QMessageBox::NoButton) << false << 2 << question;
    }

    void renamingOntoAnotherClubJoinsThemWhenConfirmed()
    {
        QFETCH(int, answer);
        QFETCH(bool, withSheet);
        QFETCH(int, clubsLeft);
        QFETCH(QString, lastBox);
        EditorFixture fixture;
        const int kept = fixture.addClub("RV Nord");
        const int old = fixture.addClub("RV Süd");
        fixture.addAthlete("Max", "Muster", old);
        fixture.addAthlete("Eva", "Kurz", old);
        if (withSheet) {
            ACCompetitorData entry;
            entry.clubId = old;
            entry.Name("Max Muster");
            QVERIFY(fixture.db.insertACCompetitor(entry) > 0);
        }
        VereinEdit editor(fixture.db, nullptr, old, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.findChild<QLineEdit*>()->setText("RV Nord");
        // The first queued Ok answers the editor's first box; the second answer is the one given
        // to the join question.
        fixture.environment.queueAnswer(QMessageBox::Ok);
        fixture.environment.queueAnswer(QMessageBox::StandardButton(answer));
        // The guard withdraws the program's end on every way out of the test, so that no later
        // test starts in an ending program.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // With NoButton the program is asked to end before the save, the case where nobody is left
        // to answer the box.
        if (answer == QMessageBox::NoButton)
            ProgramEnd::ask();
        // Only Ok counts as joined: Cancel and no answer leave both clubs, the persons on the old
        // one and the editor on the old id.
        const bool joined = answer == QMessageBox::Ok;
        QCOMPARE(editor.save(), joined);
        QCOMPARE(fixture.count("vereine"), clubsLeft);
        QCOMPARE(clubsOfPersons(fixture.db),
                 joined ? QList<int>({kept, kept}) : QList<int>({old, old}));
        QCOMPARE(editor.currentID(), joined ? kept : old);
        if (!lastBox.isEmpty())
            QVERIFY(fixture.environment.boxTexts().last().startsWith(lastBox));
    }

    // Rows give whether the club is stored, the answer to the question about its persons, and the
    // person's nation afterwards.
    void aChangedNationReachesThePersonsOnYes_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("nation");
        QTest::newRow("yes") << true << int(QMessageBox::Yes) << "AUT";
        QTest::newRow("no") << true << int(QMessageBox::No) << "GER";
        // The persons' nations are theirs: nobody answering changes none.
        QTest::newRow("nobody, as the program ends") << true << int(QMessageBox::NoButton) << "GER";
        // A new club asks nothing, so the queued Yes is never taken and the person keeps GER.
        QTest::newRow("new club, not asked") << false << int(QMessageBox::Yes) << "GER";
    }

    void aChangedNationReachesThePersonsOnYes()
    {
        QFETCH(bool, stored);
        QFETCH(int, answer);
        QFETCH(QString, nation);
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord", "GER");
        const int person = fixture.addAthlete("Max", "Muster", id);
        // Id 0 opens the editor on a new club, named RV Wien below so that it can be saved.
        VereinEdit editor(fixture.db, nullptr, stored ? id : 0, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        if (!stored)
            editor.findChild<QLineEdit*>()->setText("RV Wien");
        editor.findChild<NationSelector*>()->setEditText("AUT");
        fixture.environment.queueAnswer(QMessageBox::StandardButton(answer));
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        if (answer == QMessageBox::NoButton)
            ProgramEnd::ask();
        QVERIFY(editor.save());
        Athlete reread;
        fixture.db.getAthleteById(reread, unsigned(person));
        QCOMPARE(reread.getNation(), nation);
        // Only a stored club raises the one question; a new club raises no box at all.
        QCOMPARE(fixture.environment.boxes().size(), stored ? 1 : 0);
    }

    // A change of the phone alone saves without looking for clubs of a like name: RV Nordstadt
    // exists, yet no box is shown.
    void contactOnlyEditsSaveWithoutSearch()
    {
        EditorFixture fixture;
        fixture.addClub("RV Nordstadt");
        const int id = fixture.addClub("RV Nord");
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.findChild<AnsprechpartnerView*>()->slotTelInput("0123 456");
        QVERIFY(editor.isEdited());
        QVERIFY(editor.save());
        QVERIFY(fixture.environment.boxes().isEmpty());
        Club reread;
        fixture.db.getClubById(reread, unsigned(id));
        QCOMPARE(reread.contact.getPhone(), QString("0123 456"));
    }

    // An editor left open while the database took another file never saves
    // its club over that file's club of the same id: the box names the club
    // and why.
    void aClubReadFromAnotherFileIsRefusedNamingWhy()
    {
        EditorFixture fixture;
        const int id = fixture.addClub("RV Erste Datei");
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.findChild<AnsprechpartnerView*>()->slotTelInput("0123 456");
        QTemporaryDir folder;
        const QString second = folder.filePath("zweite.ldb");
        {
            MeldeListeDB other;
            QVERIFY(other.open(second));
            Club secondsClub = club("RC Zweite Datei", "GER");
            QCOMPARE(other.insertClub(secondsClub), id);
        }
        QVERIFY(fixture.db.open(second));
        // The save is refused with one box naming the first file's club, and the second file's
        // club keeps its name and its empty phone.
        QVERIFY(!editor.save());
        QCOMPARE(fixture.environment.boxes().size(), 1);
        const QString reading = fixture.environment.lastBoxReading();
        QVERIFY2(reading.contains("Der Verein RV Erste Datei wurde aus der Datei"),
                 qPrintable(reading));
        QVERIFY(reading.contains("nicht in die jetzt geöffnete Datei"));
        Club stored;
        QVERIFY(fixture.db.getClubById(stored, unsigned(id)));
        QCOMPARE(stored.name(), QString("RC Zweite Datei"));
        QVERIFY(stored.contact.getPhone().isEmpty());
    }

    // Another program reading the file keeps the save from being committed:
    // the box says that the club is not saved, and the lock's own words why.
    void aSaveUnderAnotherProgramsReadLockSaysTheClubIsNotSaved()
    {
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.findChild<AnsprechpartnerView*>()->slotTelInput("0123 456");
        {
            // A reader with a timeout of 0 holds the file while the save runs; the editor keeps
            // its edit and the stored phone stays empty, so nothing of the refused save is
            // written.
            ReadingConnection reader(fixture.db.getFileName(), 0);
            QVERIFY(reader.isReading());
            QVERIFY(!editor.save());
        }
        QCOMPARE(fixture.environment.boxes().size(), 1);
        const QString reading = fixture.environment.lastBoxReading();
        QVERIFY2(reading.startsWith("Der Verein RV Nord ist nicht gespeichert:\nEin anderes "
                                    "Programm benutzt die Datei gerade"),
                 qPrintable(reading));
        QVERIFY(editor.isEdited());
        Club stored;
        QVERIFY(fixture.db.getClubById(stored, unsigned(id)));
        QVERIFY(stored.contact.getPhone().isEmpty());
    }

    // A club whose row cannot be read as one club (another program's table
    // without a key) opens no editor: a box says why, and no empty form is
    // offered that saving would store as a club of its own.
    void aClubThatCannotBeReadOpensNoEditor_data()
    {
        // Each change makes the stored row unreadable in another way, with words the box must
        // contain.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        // Prefixing a blank turns the id into text.
        QTest::newRow("ID a text") << "UPDATE vereine SET ID = ' ' || ID;"
                                   << "nicht als diese Zahl, sondern etwa als Text";
        // Copying all rows gives the id two rows.
        QTest::newRow("ID twice") << "INSERT INTO vereine SELECT * FROM vereine;"
                                  << "steht in 2 Zeilen der Datei";
        // Deleting all rows leaves none for the id.
        QTest::newRow("row gone") << "DELETE FROM vereine;"
                                  << "keine Zeile dieser Nummer mehr";
    }

    void aClubThatCannotBeReadOpensNoEditor()
    {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        // Keys are dropped first so that the table accepts text ids and duplicated rows.
        QVERIFY(fixture.dropKeys("vereine"));
        QVERIFY(fixture.db.sql(change));
        // create returns nullptr, one box names the club's number and the reason, and no
        // VereinEdit is left among the top-level widgets.
        QCOMPARE(VereinEdit::create(fixture.db, nullptr, id, false), nullptr);
        QCOMPARE(fixture.environment.boxes().size(), 1);
        const QString reading = fixture.environment.lastBoxReading();
        QVERIFY2(reading.contains(QString("Der Verein Nr. %1 kann nicht gelesen werden").arg(id)),
                 qPrintable(reading));
        QVERIFY2(reading.contains(reason), qPrintable(reading));
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<VereinEdit*>(window));
    }

    // The club is deleted while its editor is open; the queued Save answers the box this raises,
    // and once posted events are sent the editor has stored its club anew under a higher id,
    // beside RV Süd, and is unedited.
    void aClubRemovedElsewhereIsStoredAnewOnSave()
    {
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        fixture.addClub("RV Süd");
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        fixture.environment.queueAnswer(QMessageBox::Save);
        QVERIFY(fixture.db.deleteClub(unsigned(id)));
        QCoreApplication::sendPostedEvents();
        QVERIFY(editor.currentID() > id);
        QCOMPARE(fixture.count("vereine"), 2);
        QVERIFY(!editor.isEdited());
    }

    // A cut JPEG became the club's logo without a word, its missing part grey.
    void aLogoThatCannotBeReadIsRefusedWithItsReason_data()
    {
        // Rows give bytes the logo input must refuse and the reason its box must give.
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("reason");
        QImage photo(120, 90, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        const QByteArray jpeg = OversizedPicture::encoded(photo, "JPEG");
        QTest::newRow("JPEG cut to a third")
            << jpeg.left(jpeg.size() / 3) << "Das Bild ist beschädigt oder unvollständig.";
        QTest::newRow("arithmetic-coded JPEG")
            << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 3, 1, true)
            << "Das Bild ist in einer Kodierung gespeichert, die das Programm nicht liest.";
        // The header asks for 2048 x 2048 pixels of 16 bits a channel in PNG colour type 6, RGB
        // with alpha, so the TooDeep reason is expected.
        QTest::newRow("PNG of 16 bits a channel with more pixels than that depth is taken for")
            << CraftedPng::png(CraftedPng::header(QSize(2048, 2048), 16, 6),
                               CraftedPng::deflated(QByteArray(), 64 * 1024))
            << OrvoPicture::reason(OrvoPicture::Refusal::TooDeep);
    }
    // The club's blue logo must survive the refused drop: the one box carries the editor's title
    // and the reason followed by the sentence that nothing was taken, and the editor's logo equals
    // the record's.
    void aLogoThatCannotBeReadIsRefusedWithItsReason()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QString, reason);
        EditorFixture fixture;
        Club record = club("RV Nord", "GER");
        QImage stored(30, 20, QImage::Format_RGB32);
        stored.fill(Qt::blue);
        record.logo.setLogo(stored);
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(fixture.db, &record));
        QVERIFY(dropPicture(editor->findChild<LogoInput*>(), picture));
        QCOMPARE(fixture.environment.boxTitles(), QStringList{editor->windowTitle()});
        QCOMPARE(fixture.environment.boxTexts(),
                 QStringList{reason + " Es wurde nicht übernommen."});
        QVERIFY(!record.logo.isEmpty());
        QCOMPARE(editor->verein().logo, record.logo);
    }

    // A logo of 16 bits a channel as large as a scanned page was refused as
    // built unusually; it is taken, scaled to the logo's size as a large
    // picture of 8 bits is. So is a drawing of 3000 x 3000 pixels with
    // alpha, which was refused as too large, where the same drawing in RGB
    // was taken.
    void aLargeLogoIsTakenScaledToTheLogosSize_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::newRow("scanned page of 16 bits a channel")
            << OversizedPicture::encoded(deepScan(), "PNG");
        QTest::newRow("drawing of 3000 x 3000 pixels with alpha") << OversizedPicture::encoded(
            ClubLogoPictures::drawing(1, QSize(3000, 3000), QImage::Format_ARGB32), "PNG");
    }
    // Both pictures are taken without a box and end at Club::maxLogoSize; the size check first
    // makes sure the encoded picture stays under 512 KiB.
    void aLargeLogoIsTakenScaledToTheLogosSize()
    {
        QFETCH(QByteArray, png);
        EditorFixture fixture;
        Club record = club("RV Nord", "GER");
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(fixture.db, &record));
        QVERIFY2(png.size() < 512 * 1024, qPrintable(QString::number(png.size())));
        QVERIFY(dropPicture(editor->findChild<LogoInput*>(), png));
        QCOMPARE(fixture.environment.boxTexts(), QStringList());
        QCOMPARE(editor->verein().logo.image().size(), Club::maxLogoSize());
    }

    void aStoredLogoIsKeptAndTheSamePictureIsNoChange_data()
    {
        // Rows give the stored bytes and whether the running LogoAction's budget is spent before
        // the editor opens.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("budgetSpent");
        QImage photo(60, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QTest::newRow("left undecoded, the action's budget spent")
            << OversizedPicture::encoded(photo, "JPEG") << true;
        QTest::newRow("a palette PNG of another program")
            << OversizedPicture::encoded(photo.convertToFormat(QImage::Format_Indexed8), "PNG")
            << false;
    }

    // A logo the action could not pay for shows no picture, says why, and
    // is saved as it was stored; the same picture given again in other bytes
    // is no change.
    void aStoredLogoIsKeptAndTheSamePictureIsNoChange()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, budgetSpent);
        EditorFixture fixture;
        LogoStore::forget();
        const int id = fixture.addClub("RV Nord");
        QVERIFY(
            fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(stored), id}));
        // Reads the Logo column straight from the table, to compare it before and after the save.
        const auto column = [&] {
            resultList result;
            fixture.db.query("SELECT Logo FROM vereine WHERE ID = ?;", {id}, result);
            return result.rows.value(0).value(0);
        };
        const QString before = column();
        // A LogoAction made before the editor and charged with maxWork when the row says so; it
        // ends right after the editor is built.
        auto spent = std::make_unique<LogoAction>();
        if (budgetSpent)
            spent->budget().charge(LogoAction::maxWork);
        VereinEdit editor(fixture.db, nullptr, id, false);
        spent.reset();
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* input = editor.findChild<LogoInput*>();
        if (!budgetSpent)
            QVERIFY(logosSettled());
        // With the budget spent the input holds no picture; otherwise it shows the stored logo
        // once the decodes have settled.
        QCOMPARE(input->getLogoData("PNG").isEmpty(), budgetSpent);
        QVERIFY(!editor.isEdited());
        if (!budgetSpent) {
            // Giving the stored bytes again yields logo data that differ from them, yet the editor
            // stays unedited, as the picture is the same.
            input->setLogo(stored);
            QVERIFY(editor.verein().logo.getData() != stored);
            QVERIFY(!editor.isEdited());
        }
        QVERIFY(editor.save());
        // With no picture shown, the save writes the column back unchanged.
        if (budgetSpent)
            QCOMPARE(column(), before);
        LogoStore::forget();
        Club saved;
        // Reread after forgetting LogoStore, the saved logo keeps its 60 x 40 pixels in both rows.
        QVERIFY(fixture.db.getClubById(saved, unsigned(id), Club::WITH_LOGO));
        QCOMPARE(saved.logo.image().size(), QSize(60, 40));
    }

    // A logo the running action could not pay for is not said to be
    // unshowable: it is shown in an action of its own once that action ended.
    void aLogoLeftForLackOfBudgetIsShownLater()
    {
        // While the budget is spent the label shows its placeholder beginning with LOGO; once the
        // action ends, the logo is decoded and shown at 60 x 40 without marking the editor edited.
        EditorFixture fixture;
        LogoStore::forget();
        const int id = addClubWithLogo(fixture, Qt::darkGreen, "JPEG");
        QVERIFY(id > 0);
        auto spent = std::make_unique<LogoAction>();
        spent->budget().charge(LogoAction::maxWork);
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* input = editor.findChild<LogoInput*>();
        QVERIFY(input->getLogoData("PNG").isEmpty());
        QVERIFY(input->findChild<QLabel*>()->text().startsWith("LOGO"));
        spent.reset();
        QVERIFY(logosSettled());
        QCOMPARE(QImage::fromData(input->getLogoData("PNG")).size(), QSize(60, 40));
        QVERIFY(!editor.isEdited());
        LogoStore::forget();
    }

    void aStoredLogoThatCannotBeShownIsSaidAndKept_data()
    {
        // Rows hold Logo column values the editor cannot show, written as they are stored.
        QTest::addColumn<QString>("stored");
        QImage photo(60, 40, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QByteArray cut = OversizedPicture::encoded(photo, "PNG");
        cut.chop(20);
        // One byte more than Logo::maxStoredBytes.
        QTest::newRow("beyond the bound")
            << writeBlob(QByteArray(int(Logo::maxStoredBytes) + 1, 'x'));
        // A 6000 x 4000 monochrome picture: small in bytes, large in pixels.
        QTest::newRow("a PNG of a camera's size")
            << writeBlob(OversizedPicture::encoded(QImage(6000, 4000, QImage::Format_Mono), "PNG"));
        // The last 20 bytes of the PNG removed.
        QTest::newRow("a PNG cut short") << writeBlob(cut);
        // Plain text where a blob is expected.
        QTest::newRow("no stored blob") << QString("kein Blob");
    }

    // Stored bytes the program cannot show: the logo area says they are
    // kept, and saving a change of the name keeps them byte for byte.
    void aStoredLogoThatCannotBeShownIsSaidAndKept()
    {
        QFETCH(QString, stored);
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {stored, id}));
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* input = editor.findChild<LogoInput*>();
        QVERIFY(logosSettled());
        QCOMPARE(input->findChild<QLabel*>()->text(),
                 QString("Das gespeicherte Logo kann nicht angezeigt werden; es bleibt erhalten."));
        // Renaming saves the new name and writes the Logo column back exactly as stored; removing
        // the logo and saving again then stores an empty logo.
        editor.findChild<QLineEdit*>()->setText("RV Nord-Ost");
        QVERIFY(editor.isEdited());
        QVERIFY(editor.save());
        resultList result;
        fixture.db.query("SELECT Name, Logo FROM vereine WHERE ID = ?;", {id}, result);
        QCOMPARE(result.rows.value(0), QStringList({"RV Nord-Ost", stored}));
        input->removeLogo();
        QVERIFY(input->findChild<QLabel*>()->text().startsWith("LOGO"));
        QVERIFY(editor.save());
        Club saved;
        QVERIFY(fixture.db.getClubById(saved, unsigned(id), Club::WITH_LOGO));
        QVERIFY(saved.logo.isEmpty());
    }

    // The stored logo is decoded in a worker thread while the window's
    // events go on; a picture the user gave meanwhile is not replaced by
    // it when it comes.
    void theStoredLogoIsDecodedOutsideTheWindowsThread_data()
    {
        // Rows give whether the user drops a picture while the stored logo's decode is held.
        QTest::addColumn<bool>("pictureGiven");
        QTest::newRow("the stored logo shown") << false;
        QTest::newRow("a picture given meanwhile") << true;
    }
    void theStoredLogoIsDecodedOutsideTheWindowsThread()
    {
        QFETCH(bool, pictureGiven);
        EditorFixture fixture;
        LogoStore::forget();
        const int id = addClubWithLogo(fixture, Qt::red, "PNG");
        QVERIFY(id > 0);
        // The gate holds the stored logo's decode in its worker until it is let through.
        DecodeGate gate;
        // The number of decodes run in the window's thread must not grow during the test.
        const int inWindow = LogoStore::windowThreadDecodesRun();
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* input = editor.findChild<LogoInput*>();
        // One decode has reached the gate and one piece of picture work is pending while the
        // window goes on.
        QVERIFY(gate.waitForOne());
        QCOMPARE(PictureWork::pending(), 1);
        if (pictureGiven)
            offerPicture(input, bluePng());
        gate.letAllThrough();
        QVERIFY(logosSettled());
        QCOMPARE(LogoStore::windowThreadDecodesRun(), inWindow);
        const QImage shown = QImage::fromData(input->getLogoData("PNG"));
        // The given 30 x 20 blue picture wins over the stored 60 x 40 red logo, and only then does
        // the editor count as edited.
        QCOMPARE(shown.size(), pictureGiven ? QSize(30, 20) : QSize(60, 40));
        QCOMPARE(QColor(shown.pixel(5, 5)), pictureGiven ? QColor(Qt::blue) : QColor(Qt::red));
        QCOMPARE(editor.isEdited(), pictureGiven);
        LogoStore::forget();
    }

    // The program ended while the club view decodes the stored logo waits
    // for that decode; the editor goes after it, and nothing reaches it.
    void aClubViewEndedWhileItsLogoIsDecodedLeavesNoWorkerBehind()
    {
        // One processor, so a single worker holds the gated decode.
        const ProcessorsLimit one(1);
        EditorFixture fixture;
        LogoStore::forget();
        const int id = addClubWithLogo(fixture, Qt::red, "PNG");
        QVERIFY(id > 0);
        DecodeGate gate;
        auto editor = std::make_unique<VereinEdit>(fixture.db, nullptr, id, false);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(gate.waitForOne());
        // endPictureWorkWhileHeld must report 1 while the gate holds the decode, after which no
        // worker is at work; deleting the editor afterwards must leave picture work settled.
        QCOMPARE(endPictureWorkWhileHeld(gate), 1);
        QCOMPARE(PictureWork::atWork(), 0);
        editor.reset();
        QVERIFY(pictureWorkSettled());
        LogoStore::forget();
    }

    // The club's stored logo, decoded while a picture the user gave is still
    // read, replaced that picture when it came. It waits for it: it comes
    // too late when the picture is taken, and is shown when it is refused.
    void aStoredLogoDecodedWhileAPictureIsReadWaitsForIt_data()
    {
        // Rows give the picture dropped while the stored red logo is decoded, the colour shown at
        // the end and whether the editor is edited.
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("edited");
        QTest::newRow("the picture taken") << bluePng() << QColor(Qt::blue) << true;
        // A GIF the input refuses, so the stored red logo is shown after all.
        QTest::newRow("the picture refused") << OversizedPicture::gif() << QColor(Qt::red) << false;
    }
    void aStoredLogoDecodedWhileAPictureIsReadWaitsForIt()
    {
        QFETCH(QByteArray, given);
        EditorFixture fixture;
        LogoStore::forget();
        const int id = addClubWithLogo(fixture, Qt::red, "PNG");
        QVERIFY(id > 0);
        DecodeGate stored;
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        auto* input = editor.findChild<LogoInput*>();
        QVERIFY(stored.waitForOne());
        // The picture is read once the stored logo has gone on: on one
        // processor the one worker holds the stored logo until then.
        ReadingGate reading;
        // The drop starts reading the picture while the stored logo's decode is still held.
        offerPicture(input, given);
        QVERIFY(input->isTakingPicture());
        stored.letAllThrough();
        QVERIFY(reading.waitForOne());
        // The stored decode settles first, and the input is still taking the given picture.
        QVERIFY(logosSettled());
        QVERIFY(input->isTakingPicture());
        reading.letAllThrough();
        QVERIFY(pictureTaken(*input));
        const QImage shown = QImage::fromData(input->getLogoData("PNG"));
        QTEST(QColor(shown.pixel(5, 5)), "shown");
        QTEST(editor.isEdited(), "edited");
        LogoStore::forget();
    }

    // A save while a picture the user gave was still read stored the logo
    // as it was before, and closing asked nothing. The picture being read
    // is an edit, and the save waits for it, the window's events going on.
    void aSaveWhileAPictureIsReadStoresIt()
    {
        EditorFixture fixture;
        const int id = addClubWithLogo(fixture, Qt::red, "PNG");
        QVERIFY(id > 0);
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(logosSettled());
        // The gate holds the reading of the dropped picture, and that reading already counts as an
        // edit.
        ReadingGate gate;
        offerPicture(editor.findChild<LogoInput*>(), bluePng());
        QVERIFY(gate.waitForOne());
        QVERIFY(editor.isEdited());
        // A zero timer lets the reading through only once the event loop runs inside save, so save
        // has to wait with the window's events going on to store the blue picture.
        QTimer::singleShot(0, &editor, [&gate] { gate.letAllThrough(); });
        QVERIFY(editor.save());
        QVERIFY(!editor.isEdited());
        LogoStore::forget();
        Club saved;
        QVERIFY(fixture.db.getClubById(saved, unsigned(id), Club::WITH_LOGO));
        const QImage logo = saved.logo.image();
        QCOMPARE(logo.size(), QSize(30, 20));
        QCOMPARE(QColor(logo.pixel(5, 5)), QColor(Qt::blue));
    }

    void everyStoredCellKindIsKeptThroughTheEditor_data()
    {
        // Rows come from StoredCells: foreign cells built around this program's own encoding of
        // the logo photo, each with whether the editor shows a picture.
        QTest::addColumn<SqlCell>("cell");
        QTest::addColumn<bool>("shown");
        Logo own(Club::maxLogoSize());
        QVERIFY(own.setLogo(StoredCells::logoPhoto()));
        for (const StoredCells::LogoCell& row : StoredCells::foreignLogoCells(own.getData()))
            QTest::newRow(row.name.constData()) << row.cell << row.shown;
    }

    // Whatever the logo column holds, the editor shows the picture it holds
    // or says that it is kept, and saving a change of another field keeps
    // the column byte for byte and in its storage class.
    void everyStoredCellKindIsKeptThroughTheEditor()
    {
        QFETCH(SqlCell, cell);
        QFETCH(bool, shown);
        EditorFixture fixture;
        const int id = fixture.addClub("RV Nord");
        QVERIFY(fixture.db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {cell.toValue(), id}));
        VereinEdit editor(fixture.db, nullptr, id, false);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        const QLabel* label = editor.findChild<LogoInput*>()->findChild<QLabel*>();
        QVERIFY(logosSettled());
        // A picture is shown exactly for rows marked shown; the notice that the logo is kept
        // appears for every other cell except a NULL one.
        QCOMPARE(!label->pixmap(Qt::ReturnByValue).isNull(), shown);
        const bool said = label->text().endsWith("es bleibt erhalten.");
        QCOMPARE(said, !shown && cell.kind() != SqlCell::Null);
        editor.findChild<AnsprechpartnerView*>()->slotTelInput("0123 456");
        QVERIFY(editor.save());
        resultList result;
        // keepCells makes the query return the stored cells themselves, so the Logo comparison
        // covers storage class as well as bytes.
        result.keepCells = true;
        QVERIFY(fixture.db.query("SELECT Tel, Logo FROM vereine WHERE ID = ?;", {id}, result));
        QCOMPARE(result.rows.value(0).value(0), QString("0123 456"));
        QVERIFY(result.cells.value(0).value(1) == cell);
    }

    // VereinView starts on the default club and fills the record with it; checking the single-club
    // box announces that club, choosing another club while it is checked announces that one, and
    // unchecking announces 0.
    void theSingleClubBoxAnnouncesTheShownClub()
    {
        EditorFixture fixture;
        const int nord = fixture.addClub("RV Nord");
        const int sued = fixture.addClub("RV Süd");
        OrvoProps::setDefaultClub(nord);
        Club shown;
        VereinView view(nullptr, fixture.db, shown, true);
        QCOMPARE(shown.id, nord);
        QSignalSpy announced(&view, &VereinView::singleVerein);
        QCheckBox* single = view.findChild<QCheckBox*>();
        single->setChecked(true);
        view.findChild<VereinSelector*>()->setVerein(sued);
        single->setChecked(false);
        QList<int> values;
        for (const QList<QVariant>& signal : announced)
            values << signal.at(0).toInt();
        QCOMPARE(values, QList<int>({nord, sued, 0}));
        // A picture of the view is saved under VereinView-select.
        EditorFixture::grab(&view, "VereinView-select");
    }
};

QTEST_MAIN(TestVereinEdit)
#include "tst_VereinEdit.moc"
