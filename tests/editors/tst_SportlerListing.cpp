/*
 * Tests the person, club and sheet listings against a database fixture that is made before each
 * test and dropped after it. Each test stores records through the fixture or straight through SQL,
 * builds a listing, and checks its tree rows, header, message boxes or static counters. Every
 * counter is read before the step under test and compared as a difference afterwards. Many tests
 * drive the event loop with sendPostedEvents, because the listings take database changes as posted
 * batches. ProgramEnd::ask and withdraw are used to check that reading work is held back and then
 * resumed.
 */
#include "editors/ACSheetListing.h"
#include "editors/SportlerEdit.h"
#include "editors/SportlerListing.h"
#include "editors/VereinEdit.h"
#include "editors/VereinListing.h"
#include "exchange/AddressImportEngine.h"
#include "exchange/ImportSlices.h"
#include "records/Club.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "support/DatabaseSentence.h"
#include "support/EditorFixture.h"
#include "support/HeldClock.h"
#include "support/HostileMarkup.h"
#include "support/ImportFixture.h"
#include "support/LogoFilling.h"
#include "support/OversizedPicture.h"
#include "support/RefusingTrigger.h"
#include "support/SheetFixture.h"
#include "support/StubImporter.h"
#include "support/TimedRows.h"
#include "widgets/ListingSlicer.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

// Qt Test case. QTEST_MAIN runs each private slot as a test, with init before it and cleanup after
// it, so no test sees another's records.
class TestSportlerListing : public QObject
{
    Q_OBJECT

private:
    // Column 1 of the person listing holds the name, as rowsShowThePersonsFields checks. The sort
    // and import tests read names from it.
    static constexpr int NameColumnOfPersons = 1;
    // Made anew in init and reset in cleanup. Every helper below goes through it, so they may be
    // used only inside a test slot.
    std::unique_ptr<SheetFixture> fixture;

    MeldeListeDB& db() { return fixture->db; }
    // Returns the first QTreeWidget found among the listing's children. Callers dereference it at
    // once, so each listing tested must hold one.
    static QTreeWidget* tree(QWidget* listing) { return listing->findChild<QTreeWidget*>(); }
    // The width the rows of the column ask for.
    static int contentWidth(QAbstractItemView* view, int column)
    {
        return view->sizeHintForColumn(column);
    }
    // Looks up a row by record id through the listing's own findItem. The result is null when no
    // row shows that id, which is how tests see filtering and deletion.
    static QTreeWidgetItem* row(OrvoDBListing& listing, int id) { return listing.findItem(id); }
    Athlete person(int id)
    {
        Athlete a;
        // Reads the stored record fresh, so a test edits what the database holds and not what a
        // row shows.
        db().getAthleteById(a, unsigned(id));
        return a;
    }
    // Stores that many persons of one club in one transaction, each
    // announced as it is written.
    void storePersons(int count)
    {
        // All persons go into one club, created on first use.
        const int club = fixture->data.club("RV Viele");
        // The explicit BEGIN and COMMIT make the whole loop one transaction. The slicing tests
        // count on it reaching the listings as one batch.
        QVERIFY(db().sql("BEGIN;"));
        for (int i = 0; i < count; ++i) {
            Athlete a;
            // The number fills both name parts, so a count of 3 stores Vorname0 Nachname0 up to
            // Vorname2 Nachname2.
            a.setName(QString("Vorname%1 Nachname%1").arg(i));
            a.setClub(club);
            // insertAthlete gives the new id; anything not above 0 fails the test.
            QVERIFY(db().insertAthlete(a) > 0);
        }
        QVERIFY(db().sql("COMMIT;"));
    }
    static QPushButton* button(QWidget* listing, const QString& text)
    {
        // Matches the exact button text and returns null when none matches, so a caller that
        // clicks the result must be sure the button exists.
        for (QPushButton* found : listing->findChildren<QPushButton*>()) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }
    void moveTo(int personId, int clubId)
    {
        Athlete a = person(personId);
        // Stores the person under another club, so listings learn of the move as an update of that
        // record.
        a.setClub(clubId);
        QVERIFY(db().updateAthlete(a));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        // A fixture that is not ready stops the test before any listing is built.
        QVERIFY(fixture->isReady());
    }

    // Dropping the fixture here means the next init starts from an empty database.
    void cleanup() { fixture.reset(); }

    void rowsShowThePersonsFields()
    {
        const int club = fixture->data.club("RV Halle");
        const int id = fixture->data.athlete("Anna Berg", club, QDate(2001, 4, 3), 2);
        Athlete a = person(id);
        // The licence is stored with spaces; column 0 is expected to show only its eleven digits.
        a.licence().setLicence("100 123 456 78");
        QVERIFY(db().updateAthlete(a));
        SportlerListing listing(nullptr, db());
        QTreeWidgetItem* r = row(listing, id);
        QVERIFY(r);
        // Person rows are expected to be of item type 1000, which is QTreeWidgetItem::UserType.
        QCOMPARE(r->type(), 1000);
        QCOMPARE(r->text(0), QString("10012345678"));
        QCOMPARE(r->text(1), QString("Anna Berg"));
        // Birth dates show as day, month and year with dots.
        QCOMPARE(r->text(2), QString("03.04.2001"));
        QCOMPARE(r->text(3), QString("RV Halle"));
        QCOMPARE(r->text(4), QString("GER"));
        QCOMPARE(r->checkState(0), Qt::Unchecked);
        QCOMPARE(tree(&listing)->headerItem()->text(0), QString("UCI-ID"));
        QCOMPARE(tree(&listing)->headerItem()->text(3), QString("Verein:"));
        // Columns 5 to 7 carry icons rather than header text. They are the role mark columns
        // checked in roleMarks.
        for (int column = 5; column < 8; ++column)
            QVERIFY(!tree(&listing)->headerItem()->icon(column).isNull());
        QCOMPARE(listing.getName(), QString("Personen"));
    }

    // In touch mode the rows of a fill and a row added later are as tall as
    // the application's strut.
    void rowsTakeTheTouchStrut()
    {
        // This person exists before the listing is built, so its row comes from the first fill.
        const int first = fixture->data.athlete("Anna Berg", fixture->data.club("RV"), QDate());
        const QSize strut(40, 60);
        // The strut is set before construction so that it holds while the fill makes its rows.
        QApplication::setGlobalStrut(strut);
        SportlerListing listing(nullptr, db());
        // This person is stored after construction, so its row comes from a later batch.
        const int added = fixture->data.athlete("Bert Berg", fixture->data.club("RV"), QDate());
        // The row comes with its batch, while the strut holds.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree(&listing)->topLevelItemCount(), 2);
        // The strut is cleared before comparing. Each size read must therefore have been set on
        // the row when it was made, not taken from the application at the time of the comparison.
        QApplication::setGlobalStrut(QSize());
        QCOMPARE(row(listing, first)->sizeHint(7), strut);
        QCOMPARE(row(listing, added)->sizeHint(7), strut);
    }

    void roleMarks_data()
    {
        // Each row gives an attribute string and the texts expected in columns 5, 6 and 7. For
        // example, "AC" marks the first two columns and "F" or "R" marks only the third.
        QTest::addColumn<QString>("roles");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("athlete and judge") << "AC" << QStringList{" *", " *", ""};
        QTest::newRow("contact only") << "F" << QStringList{"", "", " *"};
        QTest::newRow("responsible") << "R" << QStringList{"", "", " *"};
    }

    void roleMarks()
    {
        QFETCH(QString, roles);
        QFETCH(QStringList, marks);
        const int id = fixture->data.athlete("Anna Berg", fixture->data.club("RV"), QDate());
        Athlete a = person(id);
        // setAttributes replaces the person's roles with the fetched letters before the listing
        // reads them.
        a.setAttributes(roles);
        QVERIFY(db().updateAthlete(a));
        SportlerListing listing(nullptr, db());
        QTreeWidgetItem* r = row(listing, id);
        QCOMPARE((QStringList{r->text(5), r->text(6), r->text(7)}), marks);
    }

    void clubFilterFollowsMoves()
    {
        const int home = fixture->data.club("Heim");
        const int other = fixture->data.club("Fremd");
        const int inside = fixture->data.athlete("Ina Heim", home, QDate(2000, 1, 1));
        const int outside = fixture->data.athlete("Otto Fremd", other, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        // Only the home club's persons are to show; later moves must add and remove rows without a
        // refill being asked for.
        listing.setSingleVerein(home);
        QVERIFY(row(listing, inside));
        QVERIFY(!row(listing, outside));

        moveTo(inside, other);
        QVERIFY(!row(listing, inside));
        moveTo(outside, home);
        QVERIFY(row(listing, outside));
        // A row that comes in through a move starts unchecked.
        QCOMPARE(row(listing, outside)->checkState(0), Qt::Unchecked);

        // A club id of 0 lifts the filter, so both persons show again.
        listing.setSingleVerein(0);
        QCOMPARE(tree(&listing)->topLevelItemCount(), 2);
    }

    void checkMarkSurvivesAChange()
    {
        const int id = fixture->data.athlete("Anna Berg", fixture->data.club("RV"), QDate());
        SportlerListing listing(nullptr, db());
        // The check mark is set on the row only; nothing of it is stored.
        row(listing, id)->setCheckState(0, Qt::Checked);
        Athlete a = person(id);
        a.setName("Anna Zorn");
        QVERIFY(db().updateAthlete(a));
        QCOMPARE(row(listing, id)->text(1), QString("Anna Zorn"));
        // The update replaces the row's texts but must keep the user's check mark.
        QCOMPARE(row(listing, id)->checkState(0), Qt::Checked);
    }

    void renamingAClubUpdatesItsPersons()
    {
        const int club = fixture->data.club("RV Alt");
        const int a = fixture->data.athlete("Anna Berg", club, QDate());
        const int b = fixture->data.athlete("Bert Berg", club, QDate());
        SportlerListing listing(nullptr, db());
        Club record;
        // The listing shows the club's name in its column 3, so an update of the club record must
        // reach the person rows too.
        QVERIFY(db().getClubById(record, unsigned(club)));
        record.Name("RV Neu");
        QVERIFY(db().updateClub(record));
        QCOMPARE(row(listing, a)->text(3), QString("RV Neu"));
        QCOMPARE(row(listing, b)->text(3), QString("RV Neu"));
    }

    // Clubs whose logos another program stored, each asking the decoder for
    // much work: a filling of the listing reads only the clubs' names, not
    // each club by id with its logo.
    void fillingReadsNoLogo()
    {
        // A picture that is costly to decode. The test passes its size, scan count and
        // OrvoPicture::maxScans on without relying on their values.
        const QByteArray costly =
            OversizedPicture::jpegFailingAtItsLastScan(QSize(2280, 2280), 4, OrvoPicture::maxScans);
        const int clubs = 6;
        QList<int> persons;
        for (int i = 0; i < clubs; ++i) {
            const int club = fixture->data.club(QString("RV %1").arg(i));
            QVERIFY(
                db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(costly), club}));
            persons << fixture->data.athlete(QString("Anna %1").arg(i), club, QDate());
        }
        // Logo::decodesRun is a running count, so only its change across the listing's
        // construction is compared.
        const int before = Logo::decodesRun();
        SportlerListing listing(nullptr, db());
        QCOMPARE(Logo::decodesRun() - before, 0);
        for (int i = 0; i < clubs; ++i)
            QCOMPARE(row(listing, persons.at(i))->text(3), QString("RV %1").arg(i));
    }

    void personOfAMissingClubHasAnEmptyClubColumn()
    {
        // Club id 4711 is never created here, so the person points at no club row.
        const int id = fixture->data.athlete("Anna Berg", 4711, QDate());
        SportlerListing listing(nullptr, db());
        QCOMPARE(row(listing, id)->text(3), QString());
    }

    void removedPersonLeavesTheList()
    {
        const int id = fixture->data.athlete("Anna Berg", fixture->data.club("RV"), QDate());
        SportlerListing listing(nullptr, db());
        row(listing, id)->setCheckState(0, Qt::Checked);
        // doDel removes by id. The check mark set first must not keep the row, and no message box
        // may appear.
        listing.doDel(id);
        QVERIFY(!row(listing, id));
        QVERIFY(fixture->environment.boxTexts().isEmpty());
    }

    void refusedPersonDeleteShowsTheReason()
    {
        const int club = fixture->data.club("RV");
        const int a = fixture->data.athlete("Anna Berg", club, QDate(2000, 1, 1));
        const int b = fixture->data.athlete("Bea Berg", club, QDate(2000, 1, 1));
        // A team made of the two persons makes the database refuse the deletion of the first one.
        // The listing shows the reason in a box and keeps the row.
        ACTeamData team = TeamTestData::team(2, {a, b}, {}, "Paar");
        QVERIFY(db().insertTeam(team) > 0);
        SportlerListing listing(nullptr, db());
        listing.doDel(a);
        QCOMPARE(fixture->environment.boxReadings(),
                 QStringList("Löschen nicht möglich:\nDer Sportler ist noch in Teams enthalten!"));
        QVERIFY(row(listing, a));
    }

    void clubRowsShowLogoOrBlank()
    {
        const int plain = fixture->data.club("Ohne Logo", "BDR");
        Club withLogo;
        withLogo.Name("Mit Logo");
        withLogo.logo.setLogo(TeamTestData::png(QSize(20, 10)));
        // This club is stored through the record, with a 20 by 10 PNG as its logo.
        const int logo = db().insertClub(withLogo);
        VereinListing listing(nullptr, db());
        // The listing is shown because logos are read only for rows in view.
        listing.show();
        QCOMPARE(row(listing, plain)->text(0), QString("Ohne Logo"));
        QCOMPARE(row(listing, plain)->text(1), QString("GER"));
        QCOMPARE(row(listing, plain)->text(2), QString("BDR"));
        // fillInLogos is given a condition and must report it met; the logo comes after the fill,
        // not with it.
        QVERIFY(fillInLogos([&] { return !row(listing, logo)->icon(3).isNull(); }));
        // A club without a logo shows a single space and no icon, while a club with one shows
        // empty text beside its icon.
        QCOMPARE(row(listing, plain)->text(3), QString(" "));
        QVERIFY(row(listing, plain)->icon(3).isNull());
        QCOMPARE(row(listing, logo)->text(3), QString());
        QCOMPARE(tree(&listing)->headerItem()->text(2), QString("Verband"));
        QCOMPARE(listing.getName(), QString("Vereine"));
    }

    // Many clubs with logos: the filling reads none, the rows in view read
    // theirs, and the rows scrolled into view later theirs.
    void clubLogosAreReadForTheRowsInView()
    {
        // Sixty clubs are more than a 300-pixel-high window shows at once.
        const int clubs = 60;
        for (int i = 0; i < clubs; ++i) {
            Club withLogo;
            // Zero-padded numbers keep name order equal to creation order, e.g. Verein 09 before
            // Verein 10, so topLevelItem(0) and topLevelItem(59) are the first and last clubs.
            withLogo.Name(QString("Verein %1").arg(i, 2, 10, QChar('0')));
            // Widths from 20 to 79 pixels make every logo a different picture.
            withLogo.logo.setLogo(TeamTestData::png(QSize(20 + i, 10)));
            QVERIFY(db().insertClub(withLogo) > 0);
        }
        LogoStore::forget();
        const int before = Logo::decodesRun();
        VereinListing listing(nullptr, db());
        QCOMPARE(Logo::decodesRun(), before);
        listing.resize(600, 300);
        listing.show();
        QTreeWidget* t = tree(&listing);
        QVERIFY(fillInLogos([&] { return !t->topLevelItem(0)->icon(3).isNull(); }));
        const int inView = Logo::decodesRun() - before;
        // Fewer than 30 decodes for 60 clubs means only the rows in view were read.
        QVERIFY(inView < clubs / 2);
        // The last club is out of view at first, so it has no icon yet.
        QVERIFY(t->topLevelItem(clubs - 1)->icon(3).isNull());
        t->scrollToBottom();
        QVERIFY(fillInLogos([&] { return !t->topLevelItem(clubs - 1)->icon(3).isNull(); }));
        // Even after the bottom has come into view, not all 60 logos were decoded, since the rows
        // in between never showed.
        QVERIFY(Logo::decodesRun() - before < clubs);
    }

    // Logos another program stored, each a picture of its own of 300 x 300
    // pixels: scrolled through from top to bottom, every row shows its
    // logo, and each row holds an icon of the size it shows, not the
    // picture.
    void everyForeignClubLogoShowsAsAnIconOfItsRow()
    {
        const int clubs = 60;
        for (int i = 0; i < clubs; ++i) {
            Club club;
            club.Name(QString("Verein %1").arg(i, 2, 10, QChar('0')));
            const int id = db().insertClub(club);
            QImage photo(300, 300, QImage::Format_RGB32);
            // A hue of its own and a black pixel at (i, i) make each of the 60 pictures differ.
            photo.fill(QColor::fromHsv(i * 6, 200, 200));
            photo.setPixel(i, i, qRgb(0, 0, 0));
            QVERIFY(db().sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                             {writeBlob(OversizedPicture::encoded(photo, "JPEG")), id}));
        }
        VereinListing listing(nullptr, db());
        listing.resize(600, 300);
        listing.show();
        QTreeWidget* t = tree(&listing);
        // The size shown is the view's iconSize, or the style's small icon metric on both sides
        // when no valid icon size is set.
        const QSize shown = t->iconSize().isValid()
                                ? t->iconSize()
                                : QSize(1, 1) * t->style()->pixelMetric(QStyle::PM_SmallIconSize);
        for (int i = 0; i < clubs; ++i) {
            QTreeWidgetItem* row = t->topLevelItem(i);
            t->scrollToItem(row);
            QVERIFY(fillInLogos([&] { return !row->icon(3).isNull(); }));
            for (const QSize& size : row->icon(3).availableSizes())
                QCOMPARE(size.boundedTo(shown * t->devicePixelRatioF()), size);
        }
    }

    // A row that came into view while another action waited for the user,
    // its budget spent, stayed blank until it came into view again: it
    // joined that action. The rows are an action of their own and show their
    // logos.
    // Once the program is asked to end, nobody will see a logo: the rows
    // that come into view read none until the end is withdrawn.
    void noLogoIsReadOnceTheEndIsAsked()
    {
        Club club;
        club.Name("Mit Logo");
        club.logo.setLogo(TeamTestData::png(QSize(40, 20)));
        QVERIFY(db().insertClub(club) > 0);
        VereinListing listing(nullptr, db());
        // LogoAction::actionsRun is a running count, compared as a difference across the showing.
        const int actions = LogoAction::actionsRun();
        ProgramEnd::ask();
        listing.show();
        QCoreApplication::sendPostedEvents();
        // The end is withdrawn before the checks, because a failing QCOMPARE returns at once and
        // would leave the end asked for every later test.
        ProgramEnd::withdraw();
        QCOMPARE(LogoAction::actionsRun() - actions, 0);
        // Right after the withdrawal the row is still blank; the next fillInLogos must then bring
        // its logo.
        QVERIFY(tree(&listing)->topLevelItem(0)->icon(3).isNull());
        QVERIFY(fillInLogos([&] { return !tree(&listing)->topLevelItem(0)->icon(3).isNull(); }));
    }

    void aRowInViewWhileAnotherActionIsSpentShowsItsLogo()
    {
        Club club;
        club.Name("RV Logo");
        const int id = db().insertClub(club);
        QVERIFY(db().sql(
            "UPDATE vereine SET Logo = ? WHERE ID = ?;",
            {writeBlob(OversizedPicture::encoded(QImage(40, 30, QImage::Format_Mono), "JPEG")),
             id}));
        // An action whose budget is charged with LogoAction::maxWork is spent, standing for
        // another action that waits for the user.
        LogoAction waiting;
        waiting.budget().charge(LogoAction::maxWork);
        VereinListing listing(nullptr, db());
        listing.resize(600, 300);
        listing.show();
        QVERIFY(fillInLogos([&] { return !row(listing, id)->icon(3).isNull(); }));
        // The waiting action stays spent, so the row's logo cannot have come through it.
        QVERIFY(waiting.budget().isSpent());
    }

    void clubChangesFollowTheDatabase()
    {
        const int club = fixture->data.club("RV Alt");
        VereinListing listing(nullptr, db());
        // As with persons, a check mark set before an update must outlast it.
        row(listing, club)->setCheckState(0, Qt::Checked);
        Club record;
        QVERIFY(db().getClubById(record, unsigned(club)));
        record.Name("RV Neu");
        QVERIFY(db().updateClub(record));
        QCOMPARE(row(listing, club)->text(0), QString("RV Neu"));
        QCOMPARE(row(listing, club)->checkState(0), Qt::Checked);
        // A club stored after the listing is built must come in as a row, and doDel must take it
        // out again.
        const int added = fixture->data.club("RV Dazu");
        QVERIFY(row(listing, added));
        listing.doDel(added);
        QVERIFY(!row(listing, added));
    }

    void deletingAClubWithPersonsIsRefused()
    {
        const int club = fixture->data.club("RV");
        fixture->data.athlete("Anna Berg", club, QDate());
        VereinListing listing(nullptr, db());
        // The club still has a person, so the deletion is refused, the reason is shown and the row
        // stays.
        listing.doDel(club);
        QCOMPARE(fixture->environment.boxReadings(),
                 QStringList("Löschen nicht möglich:\nDem Verein sind noch Sportler zugeordnet!"));
        QVERIFY(row(listing, club));
    }

    void refusedDeleteShowsTheDatabaseReasonAsWritten_data()
    {
        // The rows come from HostileMarkup: names made of markup and names made of white space.
        HostileMarkup::addNameRows();
        HostileMarkup::addWhiteSpaceRows();
    }

    void refusedDeleteShowsTheDatabaseReasonAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        const int club = fixture->data.club("RV");
        // Installs a trigger on the club table that refuses DELETE with the fetched text as its
        // message.
        QVERIFY(RefusingTrigger::install(db(), Club::tableName, "DELETE", name));
        VereinListing listing(nullptr, db());
        listing.doDel(club);
        // QList::value gives a default Shown when no box appeared, so the comparison fails instead
        // of reading out of range.
        const OrvoMessageBox::Shown box = fixture->environment.boxes().value(0);
        // The box must read the database's sentence unchanged, after the fixed prefix and a line
        // break.
        QCOMPARE(box.reading(), "Löschen nicht möglich:\n" + DatabaseSentence::trigger(name, "\n"));
        // Shown in a label in the box's own format, the text must not load a picture.
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
        QVERIFY(row(listing, club));
    }

    void personsOpenTheAthleteEditor()
    {
        const int club = fixture->data.club("RV");
        const int id = fixture->data.athlete("Anna Berg", club, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        listing.setSingleVerein(club);
        // doOpen with false opens the person's own record; the unique_ptr takes ownership of the
        // dialog and closes it on reset.
        std::unique_ptr<OrvoDialog> opened(listing.doOpen(id, false));
        QCOMPARE(static_cast<SportlerEdit*>(opened.get())->sportler().getId(), id);
        opened.reset();
        // neu opens an empty editor, found by class name and id 0. Its club must be preset to the
        // club the listing is filtered to.
        listing.neu();
        std::unique_ptr<OrvoDialog> fresh(OrvoDialog::find("SportlerEdit", 0));
        QVERIFY(fresh);
        QCOMPARE(static_cast<SportlerEdit*>(fresh.get())->sportler().getClub(), club);
    }

    void clubsOpenTheClubEditor()
    {
        const int club = fixture->data.club("RV Alt");
        VereinListing listing(nullptr, db());
        // doOpen with true opens a copy: it has no id yet and a name beginning with "Kopie".
        std::unique_ptr<OrvoDialog> copy(listing.doOpen(club, true));
        QCOMPARE(copy->currentID(), 0);
        QVERIFY(static_cast<VereinEdit*>(copy.get())->verein().name().startsWith("Kopie"));
        copy.reset();
        listing.neu();
        std::unique_ptr<OrvoDialog> fresh(OrvoDialog::find("VereinEdit", 0));
        QVERIFY(fresh);
    }

    // A listing fitted while empty, then given a row, or refilled for one club.
    void columnsFitTheRowsAfterFilling_data()
    {
        QTest::addColumn<bool>("refilled");
        QTest::newRow("a person comes in") << false;
        QTest::newRow("the listing is refilled") << true;
    }

    void columnsFitTheRowsAfterFilling()
    {
        QFETCH(bool, refilled);
        // The listing is built while the database is empty, so its columns were first fitted
        // without rows.
        SportlerListing listing(nullptr, db());
        // A long club name and a long person name make the content wider than the headers.
        const int club = fixture->data.club("Radsportverein Kunstrad Halle-Neustadt");
        const int id =
            fixture->data.athlete("Annemarie Bergmann-Zacharias", club, QDate(2001, 4, 3), 2);
        Athlete a = person(id);
        a.licence().setLicence("10012345678");
        QVERIFY(db().updateAthlete(a));
        if (refilled)
            listing.setSingleVerein(club);
        QTreeWidget* t = tree(&listing);
        QVERIFY(listing.findItem(id));
        // The columns are fitted once the rows of this turn of the event loop
        // are in.
        QCoreApplication::sendPostedEvents();
        // Sections 0 and 3 must be at least as wide as their widest content.
        for (int column : {0, 3})
            QVERIFY(t->header()->sectionSize(column) >= contentWidth(t, column));
        // The name column takes the free width; the size hint leaves room for
        // its longest name, not only for its header.
        int wanted = contentWidth(t, 1);
        // Every other column counts with its section size. For example, a name needing 200 pixels
        // and other sections totalling 400 call for a hint at least 600 wide.
        for (int column = 0; column < t->columnCount(); ++column)
            wanted += column == 1 ? 0 : t->header()->sectionSize(column);
        QVERIFY(listing.sizeHint().width() >= wanted);
    }

    // An import writes its persons in slices, the window repainting between
    // them: the listings take what it wrote once it has ended, one row read
    // for each record written, sorted and fitted once, not once a record.
    void anImportsRecordsComeInOneBatchSortedAndFitted()
    {
        const int stored = fixture->data.club("RV Alt");
        // Thirty stored persons with letters wrapping every 26 and birth days from 1 to 30
        // January.
        for (int i = 0; i < 30; ++i)
            fixture->data.athlete(QString("Stamm %1 Person").arg(QChar('A' + i % 26)), stored,
                                  QDate(1990, 1, 1 + i));
        SportlerListing persons(nullptr, db());
        VereinListing clubs(nullptr, db());
        persons.show();
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("Radsportverein Neustadt an der Weinstraße");
        const int brought = 12;
        for (int i = 0; i < brought; ++i)
            source.fileAthletes << ImportFixture::athlete(
                QString("Neu%1 Zacharias-Bergmann").arg(QChar('A' + (i * 7) % 26)), -1, 2000,
                QString("100%1").arg(i, 8, 10, QLatin1Char('0')));
        // Each record written takes a slice, so the window repaints after each.
        const auto slice = [] { OrvoClock::advance(ImportSlices::sliceMs); };
        // Each person signal advances the clock by one slice, so every written record ends a slice
        // of the import.
        connect(&db(), &MeldeListeDB::signalSportlerChanged, this, slice);
        const int turns = ImportSlices::turnsRun();
        const int rows = OrvoDBListing::rowsMade();
        const int sorts = OrvoDBListing::sortsRun();
        const int fits = OrvoDBListing::fitsRun();
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, db(), true));
        // At least one import turn is expected for each of the 12 records.
        QVERIFY(ImportSlices::turnsRun() - turns >= brought);
        // The listings take what was written once the event loop turns.
        QCoreApplication::sendPostedEvents();
        // 30 stored plus 12 brought.
        QCOMPARE(tree(&persons)->topLevelItemCount(), 30 + brought);
        // The stored club and the imported one.
        QCOMPARE(tree(&clubs)->topLevelItemCount(), 2);
        // One row for each record written: 12 persons plus 1 club.
        QCOMPARE(OrvoDBListing::rowsMade() - rows, brought + 1);
        // One sort and one fit for each of the two listings, not one per record.
        QCOMPARE(OrvoDBListing::sortsRun() - sorts, 2);
        QCOMPARE(OrvoDBListing::fitsRun() - fits, 2);
        QTreeWidget* t = tree(&persons);
        QStringList names;
        for (int index = 0; index < t->topLevelItemCount(); ++index)
            names << t->topLevelItem(index)->text(NameColumnOfPersons);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        for (int column : {0, 2, 3})
            QVERIFY(t->header()->sectionSize(column) >= contentWidth(t, column));
        EditorFixture::grab(&persons, "personen_nach_import");
    }

    // "+" and "-" set every row's mark with the signals held: the view
    // learns of none of them one by one, the count follows once.
    void checkAllAndUncheckAllTellTheViewNoRowOneByOne()
    {
        const int club = fixture->data.club("RV");
        for (const char* name : {"Anna Berg", "Bert Berg", "Carl Berg"})
            fixture->data.athlete(name, club, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        listing.show();
        QTreeWidget* t = tree(&listing);
        // Counts every dataChanged signal that reaches the view through the tree's model.
        QSignalSpy told(t->model(), &QAbstractItemModel::dataChanged);
        button(&listing, "+")->click();
        for (int index = 0; index < 3; ++index)
            QCOMPARE(t->topLevelItem(index)->checkState(0), Qt::Checked);
        QList<int> checked;
        // With true, listing fills the ids of the checked rows only.
        listing.listing(checked, true);
        QCOMPARE(checked.size(), 3);
        // The label's count follows the marks once they are all set.
        QVERIFY(listing.findChild<QLabel*>()->text().startsWith("3 Personen"));
        button(&listing, "-")->click();
        listing.listing(checked, true);
        QVERIFY(checked.isEmpty());
        QVERIFY(listing.findChild<QLabel*>()->text().startsWith("0 Personen"));
        // Neither button may have told the view of any row, even though all three rows changed
        // their marks.
        QCOMPARE(told.count(), 0);
    }

    // A fill makes its rows in slices that end by the time they took, the
    // window repainting in the busy state between them: rows that take
    // longer make fewer a slice. The rows are those of one fill.
    void aLargeFillMakesItsRowsInSlicesOfItsTime_data()
    {
        QTest::addColumn<int>("perSlice");
        QTest::newRow("quick rows") << 10;
        QTest::newRow("slow rows") << 2;
    }

    void aLargeFillMakesItsRowsInSlicesOfItsTime()
    {
        QFETCH(int, perSlice);
        const HeldClock held;
        // For example, quick rows store 21 persons and slow rows store 5.
        const int count = 2 * perSlice + 1;
        storePersons(count);
        const int slices = ListingSlicer::slicesRun();
        const int waits = BusyState::waitsRun();
        const int rows = OrvoDBListing::rowsMade();
        // The first argument is each row's time, so perSlice rows take up one slice's time.
        TimedRows<SportlerListing> listing(ListingSlicer::sliceMs / perSlice, nullptr, db(), true);
        listing.ensureFilled();
        QCOMPARE(ListingSlicer::slicesRun() - slices, 2);
        // The whole fill is expected to enter the busy state once.
        QCOMPARE(BusyState::waitsRun() - waits, 1);
        QCOMPARE(OrvoDBListing::rowsMade() - rows, count);
        QCOMPARE(tree(&listing)->topLevelItemCount(), count);
        // The fill must not leave a read transaction open.
        QVERIFY(!db().inTransaction());
    }

    // The records of a large batch are read and made into rows in slices
    // that end by their time, sorted once, and let go once taken.
    void aLargeBatchIsTakenInSlicesAndLetGo()
    {
        const HeldClock held;
        const int perSlice = 4;
        TimedRows<SportlerListing> listing(ListingSlicer::sliceMs / perSlice, nullptr, db(), true);
        // The listing is filled while empty, so the persons stored next arrive as one batch.
        listing.ensureFilled();
        const int count = 2 * perSlice + 1;
        storePersons(count);
        const int slices = ListingSlicer::slicesRun();
        const int sorts = OrvoDBListing::sortsRun();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tree(&listing)->topLevelItemCount(), count);
        QCOMPARE(ListingSlicer::slicesRun() - slices, 2);
        QCOMPARE(OrvoDBListing::sortsRun() - sorts, 1);
        // Once taken, the batch must hold no records.
        QCOMPARE(listing.batchRecordsHeld(), 0);
    }

    // Once the program is asked to end (in the first slice here), a fill or
    // a batch makes no further slice: nobody will see its rows. Withdrawn,
    // the next use of the rows reads what was left.
    void theEndStopsAFillOrBatchAtItsNextSlice_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("fill") << false;
        QTest::newRow("batch") << true;
    }

    void theEndStopsAFillOrBatchAtItsNextSlice()
    {
        QFETCH(bool, batch);
        const HeldClock held;
        const int perSlice = 5;
        TimedRows<SportlerListing> listing(ListingSlicer::sliceMs / perSlice, nullptr, db(), true);
        if (batch)
            listing.ensureFilled();
        const int count = 4 * perSlice;
        storePersons(count);
        const int slices = ListingSlicer::slicesRun();
        // A zero timer fires in the first turn of the event loop, that is, within the first slice.
        QTimer::singleShot(0, [] { ProgramEnd::ask(); });
        if (batch)
            QCoreApplication::sendPostedEvents();
        else
            listing.ensureFilled();
        // Read before the withdrawal so the result can be checked after the end is cleared.
        const bool ended = ProgramEnd::isAsked();
        ProgramEnd::withdraw();
        QVERIFY(ended);
        QCOMPARE(ListingSlicer::slicesRun() - slices, 1);
        // A batch keeps the 5 rows of its first slice, while a fill shows none of the 20.
        QCOMPARE(tree(&listing)->topLevelItemCount(), batch ? perSlice : 0);
        QVERIFY(!db().inTransaction());
        QList<int> all;
        // A use of the rows after the withdrawal must read what was left, all 20.
        listing.listing(all, false);
        QCOMPARE(tree(&listing)->topLevelItemCount(), count);
    }

    // A re-read asked once the program is asked to end (another program
    // wrote, another file) does not begin: nobody will see its rows. The
    // rows shown stay until it is withdrawn and they are used.
    void aRereadAtTheEndDoesNotBegin()
    {
        storePersons(3);
        SportlerListing listing(nullptr, db());
        const int rows = OrvoDBListing::rowsMade();
        ProgramEnd::ask();
        listing.reread();
        // Counted while the end still stands, then withdrawn before any check can return early.
        const int madeAtTheEnd = OrvoDBListing::rowsMade() - rows;
        ProgramEnd::withdraw();
        QCOMPARE(madeAtTheEnd, 0);
        // The three rows shown before stay.
        QCOMPARE(tree(&listing)->topLevelItemCount(), 3);
        QList<int> all;
        listing.listing(all, false);
        // The use after the withdrawal must make the three rows anew.
        QCOMPARE(OrvoDBListing::rowsMade() - rows, 3);
    }

    // A click on a column's header sorts the rows by it, in the listing's
    // own slices, and the current row stays.
    void aClickOnAHeaderSortsTheRowsAndKeepsTheCurrentOne()
    {
        const int club = fixture->data.club("RV");
        for (const char* name : {"Bert Berg", "Anna Berg", "Carl Berg"})
            fixture->data.athlete(name, club, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        listing.show();
        QTreeWidget* t = tree(&listing);
        // The middle row becomes current before the click.
        t->setCurrentItem(t->topLevelItem(1));
        const QString current = t->currentItem()->text(NameColumnOfPersons);
        const int sorts = OrvoDBListing::sortsRun();
        // Five pixels inside the name section of the header.
        const QPoint name(t->header()->sectionViewportPosition(NameColumnOfPersons) + 5, 5);
        QTest::mouseClick(t->header()->viewport(), Qt::LeftButton, {}, name);
        QStringList names;
        for (int index = 0; index < t->topLevelItemCount(); ++index)
            names << t->topLevelItem(index)->text(NameColumnOfPersons);
        // Descending by name: the click turned around the sort already on this column.
        QCOMPARE(names, QStringList({"Carl Berg", "Bert Berg", "Anna Berg"}));
        QCOMPARE(t->currentItem()->text(NameColumnOfPersons), current);
        // One sort for the click, with the current row kept across it.
        QCOMPARE(OrvoDBListing::sortsRun() - sorts, 1);
    }

    // What the end of the program put off or stopped is done once it is
    // withdrawn, without waiting for a use of the rows: a read of all rows
    // (another program wrote), the records asked for, the rest of a take.
    void whatTheEndLeftIsDoneOnceItIsWithdrawn_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("read of all rows") << "reread";
        QTest::newRow("records asked for") << "asked";
        QTest::newRow("take stopped") << "stopped";
    }

    void whatTheEndLeftIsDoneOnceItIsWithdrawn()
    {
        QFETCH(QString, left);
        const HeldClock held;
        const int perSlice = 5;
        TimedRows<SportlerListing> listing(ListingSlicer::sliceMs / perSlice, nullptr, db(), true);
        listing.ensureFilled();
        // Withdraws the end on every exit, including a failed check.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        const int count = 4 * perSlice;
        // Each case gets 20 persons. reread stores and takes them, deletes them all and asks for a
        // re-read during the end; asked stores them once the end stands; stopped asks the end in
        // the first slice of their batch.
        if (left == "reread") {
            storePersons(count);
            // Looking for a row is a use of the rows, so the stored persons are taken in before
            // the deletion.
            listing.findItem(0);
            QVERIFY(db().sql("DELETE FROM sportler;"));
            ProgramEnd::ask();
            listing.reread();
        } else if (left == "asked") {
            ProgramEnd::ask();
            storePersons(count);
        } else {
            storePersons(count);
            QTimer::singleShot(0, [] { ProgramEnd::ask(); });
        }
        // What the take asks for again runs too while the end stands.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        const int shownAtTheEnd = tree(&listing)->topLevelItemCount();
        ProgramEnd::withdraw();
        QCoreApplication::sendPostedEvents();
        // At the end, 20 rows show for reread, 5 for stopped and none for asked.
        QCOMPARE(shownAtTheEnd, left == "stopped" ? perSlice : left == "reread" ? count : 0);
        // After the withdrawal, without any further use, the deletion leaves none for reread, and
        // the other cases show all 20.
        QCOMPARE(tree(&listing)->topLevelItemCount(), left == "reread" ? 0 : count);
    }

    // An end asked in the listings' take after an import, then withdrawn (an
    // editor kept its edits), leaves no listing without the import's rows.
    void anEndWithdrawnInTheTakeAfterAnImportLeavesNoRowOut()
    {
        const HeldClock held;
        const int perSlice = 5;
        TimedRows<SportlerListing> persons(ListingSlicer::sliceMs / perSlice, nullptr, db(), true);
        persons.ensureFilled();
        VereinListing clubs(nullptr, db());
        StubImporter source;
        source.addressOnly = true;
        source.fileClubs << ImportFixture::club("RV Neustadt");
        // Twenty persons are brought, that is, four slices' worth.
        const int brought = 4 * perSlice;
        for (int i = 0; i < brought; ++i)
            source.fileAthletes << ImportFixture::athlete(
                QString("Neu%1 Bergmann").arg(i), -1, 2000,
                QString("100%1").arg(i, 8, 10, QLatin1Char('0')));
        AddressImportEngine engine;
        QVERIFY(engine.ImportAddress(&source, db(), true));
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // The end is asked in the first turn of the take that follows the import.
        QTimer::singleShot(0, [] { ProgramEnd::ask(); });
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        const int personsAtTheEnd = tree(&persons)->topLevelItemCount();
        ProgramEnd::withdraw();
        QCoreApplication::sendPostedEvents();
        // The first slice of 5 rows shows while the end stands, and all 20 show after the
        // withdrawal.
        QCOMPARE(personsAtTheEnd, perSlice);
        QCOMPARE(tree(&persons)->topLevelItemCount(), brought);
        // The club listing must hold the imported club even though the end was asked.
        QCOMPARE(tree(&clubs)->topLevelItemCount(), 1);
    }

    // The sheet listing's slices, too, end by their time, however many
    // sheets they made.
    void aSliceOfSheetsEndsByItsTime()
    {
        const HeldClock held;
        const int club = fixture->data.club("RV");
        const QList<int> riders{fixture->data.athlete("Anna Berg", club, QDate(2000, 1, 1), 2),
                                fixture->data.athlete("Bea Berg", club, QDate(2000, 1, 1), 2)};
        const int perSlice = 4;
        // All sheets are written in one transaction, committed before the listing reads.
        OrvoTransaction writing(db(), "test_sheets");
        QVERIFY(writing.begin());
        ACCompetitorData entry = SheetFixture::entry(2, 7, "2001a", riders);
        for (int sheet = 0; sheet < 2 * perSlice + 1; ++sheet) {
            // Resetting the id makes each insert store a new sheet, 9 in all.
            entry.id = 0;
            QVERIFY(db().insertACCompetitor(entry) > 0);
        }
        QVERIFY(writing.commit());
        const int slices = ListingSlicer::slicesRun();
        TimedRows<ACSheetListing> listing(ListingSlicer::sliceMs / perSlice, nullptr, db(),
                                          fixture->ruleset("2017"), false, true, true);
        listing.ensureFilled();
        // Nine sheets are expected in two slices, as with the person rows.
        QCOMPARE(ListingSlicer::slicesRun() - slices, 2);
        QCOMPARE(tree(&listing)->topLevelItemCount(), 2 * perSlice + 1);
    }

    // A batch finds the rows of its records in the listing's index: it
    // reads the ids of the rows it makes, not of every row.
    void aBatchFindsItsRowsByIdWithoutWalkingThem()
    {
        const int club = fixture->data.club("RV");
        QList<int> ids;
        for (int i = 0; i < 200; ++i)
            ids << fixture->data.athlete(QString("Person %1").arg(i), club, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        const int read = OrvoDBListing::rowIdsRead();
        // Only 4 of the 200 persons change.
        for (int id : ids.mid(0, 4)) {
            Athlete a = person(id);
            a.setNation("AUT");
            QVERIFY(db().updateAthlete(a));
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(row(listing, ids.first())->text(4), QString("AUT"));
        // Fewer than 50 id reads for 4 changed rows shows the rows were not walked one by one; on
        // failure the message gives the count.
        QVERIFY2(OrvoDBListing::rowIdsRead() - read < 50,
                 qPrintable(QString::number(OrvoDBListing::rowIdsRead() - read)));
    }

    // Another program's rows show once the window is activated again, the
    // application becomes active or the listing takes the program's own
    // writes (an import's); not before.
    void anotherProgramsRowsShowAtTheNextLook_data()
    {
        QTest::addColumn<QString>("look");
        QTest::newRow("window activated") << "activate";
        QTest::newRow("application active") << "application";
        QTest::newRow("own write") << "write";
    }

    void anotherProgramsRowsShowAtTheNextLook()
    {
        QFETCH(QString, look);
        const int club = fixture->data.club("RV");
        const int renamed = fixture->data.athlete("Anna Alt", club, QDate(2000, 1, 1));
        SportlerListing listing(nullptr, db());
        listing.show();
        QCoreApplication::sendPostedEvents();
        // A second connection to the same file writes as another program.
        MeldeListeDB other;
        QVERIFY(other.open(db().getFileName()));
        // Renames Anna Alt to Berta and adds a person Carl Fremd behind the listing's back.
        QVERIFY(other.sql(
            QString("UPDATE sportler SET Vorname = 'Berta' WHERE ID = %1;").arg(renamed)));
        QVERIFY(other.sql(QString("INSERT INTO sportler (Verein, Vorname, Nachname) VALUES "
                                  "(%1, 'Carl', 'Fremd');")
                              .arg(club)));
        QCoreApplication::sendPostedEvents();
        // After the posted events have run the listing still shows one row: foreign writes do not
        // reach it by themselves.
        QCOMPARE(tree(&listing)->topLevelItemCount(), 1);
        if (look == "activate") {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&listing, &activate);
        } else if (look == "application") {
            // Emitting the signal directly stands for the application becoming active.
            emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        } else {
            // A write of the program's own makes the listing read the foreign rows too.
            fixture->data.athlete("Dora Eigen", club, QDate(2000, 1, 1));
        }
        QCoreApplication::sendPostedEvents();
        QStringList names;
        for (int index = 0; index < tree(&listing)->topLevelItemCount(); ++index)
            names << tree(&listing)->topLevelItem(index)->text(NameColumnOfPersons);
        // Sorted here, since only which names show is checked, not their order.
        names.sort();
        QStringList wanted{"Berta Alt", "Carl Fremd"};
        if (look == "write")
            wanted << "Dora Eigen";
        QCOMPARE(names, wanted);
    }

    // Builds both listings with sample data and saves their pictures to the temporary folder;
    // apart from the logo wait, nothing is checked.
    void lookAtThem()
    {
        const int club = fixture->data.club("Radsportverein Kunstrad Halle", "BDR");
        const int id = fixture->data.athlete("Anna Berg", club, QDate(2001, 4, 3), 2);
        Athlete a = person(id);
        a.setAttributes("ACF");
        a.licence().setLicence("10012345678");
        db().updateAthlete(a);
        fixture->data.athlete("Bert Zacharias-Langname", club, QDate(1999, 12, 31));
        Club withLogo;
        withLogo.Name("Mit Logo");
        withLogo.logo.setLogo(TeamTestData::png(QSize(40, 20)));
        db().insertClub(withLogo);
        SportlerListing persons(nullptr, db());
        // The person listing gets its own hint as width, so all its columns fit into the picture.
        persons.resize(persons.sizeHint().width(), 300);
        persons.grab().save(QDir::temp().filePath("sportler-listing.png"));
        VereinListing clubs(nullptr, db());
        clubs.resize(600, 300);
        clubs.show();
        QVERIFY(fillInLogos([&] { return !tree(&clubs)->topLevelItem(0)->icon(3).isNull(); }));
        clubs.grab().save(QDir::temp().filePath("verein-listing.png"));
    }
};

// QTEST_MAIN makes the application and runs every test slot; the moc include is needed because the
// Q_OBJECT class lives in this file.
QTEST_MAIN(TestSportlerListing)
#include "tst_SportlerListing.moc"
