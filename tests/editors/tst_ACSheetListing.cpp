/*
 * Exercises the score-sheet listing widget against a new SheetFixture built in init and dropped in
 * cleanup, so every test function starts from its own database. Tests store one-rider sheets
 * through the database, build an ACSheetListing before or after doing so, and find rows by sheet
 * id through findItem. They check the column texts and the points format under the decimal
 * separator setting. They also check the check mark on sheets added while a listing is open,
 * favourites and sort order kept in OrvoProps across listings, the club filter, opening editors by
 * double click and column fitting.
 */
#include "editors/ACSheetEdit.h"
#include "editors/ACSheetListing.h"
#include "storage/OrvoProps.h"
#include "support/EventTimeout.h"
#include "support/SheetFixture.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

class TestACSheetListing : public QObject
{
    Q_OBJECT

private:
    // Made in init and reset in cleanup, so no test function sees rows stored by another.
    std::unique_ptr<SheetFixture> fixture;

    MeldeListeDB& db() { return fixture->db; }
    // Every listing here is built with the fixture's ruleset keyed "2017".
    ReglementDB* ruleset() { return fixture->ruleset("2017"); }
    // Takes the first QTreeWidget among the listing's children; the tests read rows, headers and
    // sort state from it.
    static QTreeWidget* tree(QWidget* listing) { return listing->findChild<QTreeWidget*>(); }
    // The width the rows of the column ask for.
    static int contentWidth(QAbstractItemView* view, int column)
    {
        return view->sizeHintForColumn(column);
    }
    int store(ACCompetitorData entry) { return db().insertACCompetitor(entry); }
    // Stores a sheet with one rider of the given club, born 1990, named after the rider, and
    // returns the id the database gave it.
    int single(const QString& name, int clubId)
    {
        const int rider = fixture->data.athlete(name, clubId, QDate(1990, 1, 1));
        ACCompetitorData entry = SheetFixture::entry(1, 7, "1001a 1002a", {rider});
        entry.Name(name);
        entry.clubId = clubId;
        return store(entry);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SheetFixture>();
        QVERIFY(fixture->isReady());
    }

    void cleanup() { fixture.reset(); }

    void rowShowsTheSheetHead()
    {
        const int id = single("Anna Berg", fixture->data.club("RV"));
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        QTreeWidgetItem* row = listing.findItem(id);
        QVERIFY(row);
        QCOMPARE(row->text(0), QString("Anna Berg"));
        QCOMPARE(row->text(1), QString("1er Kunst Elite Männer"));
        QCOMPARE(row->text(2), QString("  0,00"));
        // Only the length of column 3 is fixed; its content is not compared.
        QCOMPARE(row->text(3).size(), 8);
        QCOMPARE(row->text(4), QString());
        // A sheet stored before the listing was built starts unchecked.
        QCOMPARE(row->checkState(0), Qt::Unchecked);
        QCOMPARE(tree(&listing)->headerItem()->text(4), QString("sort"));
        QCOMPARE(listing.getName(), QString("Wertungsbogen"));
    }

    // Points are stored in hundredths: 500 is 5 points, written "5,00" and padded on the left with
    // two spaces to six characters; 12345 fills all six as "123,45".
    void pointsArePaddedToSixCharacters_data()
    {
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5 points") << 500 << ',' << "  5,00";
        QTest::newRow("three digits") << 12345 << ',' << "123,45";
        QTest::newRow("decimal point") << 12345 << '.' << "123.45";
    }

    void pointsArePaddedToSixCharacters()
    {
        QFETCH(int, hundredths);
        QFETCH(char, separator);
        QFETCH(QString, shown);
        // The separator is set before the listing is built, so its rows are expected to use it.
        QVERIFY(OrvoProps::setDezimalTrenner(separator));
        ACCompetitorData entry = SheetFixture::entry(1, 7, "");
        entry.givenPoints = hundredths;
        const int id = store(entry);
        ACSheetListing listing(nullptr, db(), ruleset(), false, false);
        QCOMPARE(listing.findItem(id)->text(2), shown);
    }

    // With the fourth constructor argument true, column 1 is headed Startnummer instead of the
    // discipline.
    void startNumberColumnShowsNumbersAboveZero()
    {
        const int id = single("Anna Berg", fixture->data.club("RV"));
        ACSheetListing listing(nullptr, db(), ruleset(), true, false);
        QCOMPARE(tree(&listing)->headerItem()->text(1), QString("Startnummer"));
        QCOMPARE(listing.findItem(id)->text(1), QString());
        ACCompetitorData entry;
        QVERIFY(db().getACCompetitorById(entry, unsigned(id)));
        entry.startNumber = 7;
        // The start number is changed only in memory and the item is built by createItem from that
        // copy, without updating the database.
        QCOMPARE(listing.createItem(entry)->text(1), QString("7"));
    }

    // A sheet stored while the listing is open appears checked, and the listing follows later
    // updates and deletions without being rebuilt.
    void newSheetComesCheckedAndMarksSurviveEdits()
    {
        const int old = single("Anna Berg", fixture->data.club("RV"));
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        QCOMPARE(listing.findItem(old)->checkState(0), Qt::Unchecked);
        const int added = single("Bert Berg", fixture->data.club("RV"));
        QCOMPARE(listing.findItem(added)->checkState(0), Qt::Checked);

        // The mark set by hand must survive the database update, so the row is expected to be
        // updated in place and not built anew as checked.
        listing.findItem(added)->setCheckState(0, Qt::Unchecked);
        ACCompetitorData entry;
        QVERIFY(db().getACCompetitorById(entry, unsigned(added)));
        entry.Name("Bert Neu");
        QVERIFY(db().updateACCompetitor(entry));
        QCOMPARE(listing.findItem(added)->text(0), QString("Bert Neu"));
        QCOMPARE(listing.findItem(added)->checkState(0), Qt::Unchecked);

        QVERIFY(db().deleteStarter(unsigned(added)));
        QVERIFY(!listing.findItem(added));
    }

    // A double click on column 4 toggles the favourite mark and stores 1 or 0 under Wb_Favorite_
    // followed by the sheet id.
    void favouriteCellTogglesItsKey()
    {
        const int id = single("Anna Berg", fixture->data.club("RV"));
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        QTreeWidgetItem* row = listing.findItem(id);
        const QString key = QString("Wb_Favorite_%1").arg(id);
        listing.itemDoubleClicked(row, 4);
        QCOMPARE(row->text(4), QString("*"));
        QCOMPARE(OrvoProps::instance()->getInt(key, -1), 1);
        QVERIFY(ACSheetListing::isFavorite(id));
        listing.itemDoubleClicked(row, 4);
        QCOMPARE(row->text(4), QString());
        QCOMPARE(OrvoProps::instance()->getInt(key, -1), 0);

        // A listing built later reads the stored mark; deleting the sheet leaves its key at 1.
        ACSheetListing::setFavorite(id, true);
        ACSheetListing again(nullptr, db(), ruleset(), false, true);
        QCOMPARE(again.findItem(id)->text(4), QString("*"));
        QVERIFY(db().deleteStarter(unsigned(id)));
        QCOMPARE(OrvoProps::instance()->getInt(key, -1), 1);
    }

    // Clicking header 4 writes "1" and clicking header 1 writes "0" under the literal key
    // Wb_Favorite_%d; the last click on 4 leaves favourite sorting on for the next listing.
    void sortHeaderIsRememberedForTheNextListing()
    {
        const int plain = single("Anna Berg", fixture->data.club("RV"));
        const int marked = single("Zora Zorn", fixture->data.club("RV"));
        ACSheetListing::setFavorite(marked, true);
        {
            ACSheetListing listing(nullptr, db(), ruleset(), false, true);
            QHeaderView* header = tree(&listing)->header();
            emit header->sectionClicked(4);
            QCOMPARE(OrvoProps::instance()->getText("Wb_Favorite_%d"), QString("1"));
            emit header->sectionClicked(1);
            QCOMPARE(OrvoProps::instance()->getText("Wb_Favorite_%d"), QString("0"));
            emit header->sectionClicked(4);
        }
        QVERIFY(ACSheetListing::isSortByFavorite());
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        QCOMPARE(tree(&listing)->header()->sortIndicatorSection(), 4);
        QCOMPARE(tree(&listing)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Each row keeps its sheet id under Qt::UserRole in column 0; sorting descending by
        // favourite puts the marked sheet first.
        QCOMPARE(tree(&listing)->topLevelItem(0)->data(0, Qt::UserRole).toInt(), marked);
        QCOMPARE(tree(&listing)->topLevelItem(1)->data(0, Qt::UserRole).toInt(), plain);
    }

    // setSingleVerein(home) is expected to keep the home club's single and the pair of clubId -1
    // that holds a home athlete. The pair of the same athletes stored under the other club is
    // hidden, as is the other club's single. setSingleVerein(0) shows all four again.
    void clubFilterListsCombinedTeamsOfTheClub()
    {
        const int home = fixture->data.club("Heim");
        const int other = fixture->data.club("Fremd");
        const int own = single("Ina Heim", home);
        const int foreign = single("Otto Fremd", other);
        const int a = fixture->data.athlete("Hans Heim", home, QDate(2000, 1, 1));
        const int b = fixture->data.athlete("Fritz Fremd", other, QDate(2000, 1, 1));
        ACCompetitorData pair = SheetFixture::entry(2, 7, "", {a, b});
        pair.clubId = -1;
        const int combined = store(pair);
        ACCompetitorData visiting = SheetFixture::entry(2, 7, "", {a, b});
        visiting.clubId = other;
        const int ofOtherClub = store(visiting);

        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        listing.setSingleVerein(home);
        QVERIFY(listing.findItem(own));
        QVERIFY(listing.findItem(combined));
        QVERIFY(!listing.findItem(foreign));
        QVERIFY(!listing.findItem(ofOtherClub));
        listing.setSingleVerein(0);
        QCOMPARE(tree(&listing)->topLevelItemCount(), 4);
    }

    // A double click on column 0 opens the sheet's editor and leaves the favourite mark alone;
    // doOpen with true opens a copy with id 0 and a name prefixed "Kopie ".
    void doubleClickOutsideTheMarkOpensTheSheet()
    {
        const int id = single("Anna Berg", fixture->data.club("RV"));
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        listing.itemDoubleClicked(listing.findItem(id), 0);
        // The unique_ptr takes the dialog found for this id, so it is deleted when the test ends.
        std::unique_ptr<OrvoDialog> opened(OrvoDialog::find("ACSheetEdit", id));
        QVERIFY(opened);
        QCOMPARE(listing.findItem(id)->text(4), QString());
        std::unique_ptr<OrvoDialog> copy(listing.doOpen(id, true));
        QCOMPARE(copy->currentID(), 0);
        QCOMPARE(static_cast<ACSheetEdit*>(copy.get())->workingCopy().wbName,
                 QString("Kopie Anna Berg"));
    }

    // The listing exists before the sheet is stored, so the discipline column must be widened for
    // a row that arrives later.
    void disciplineColumnFitsASheetAddedLater()
    {
        ACSheetListing listing(nullptr, db(), ruleset(), false, true);
        const int id = single("Anna Berg", fixture->data.club("RV"));
        QVERIFY(listing.findItem(id));
        QTreeWidget* t = tree(&listing);
        // The columns are fitted once the rows of this turn of the event loop
        // are in.
        QCoreApplication::sendPostedEvents();
        QVERIFY(t->header()->sectionSize(1) >= contentWidth(t, 1));
    }

    // Makes no checks beyond the window being exposed; it saves an image of a listing with a long
    // favourite name to the temp folder, for a person to look at.
    void lookAtIt()
    {
        single("Anna Berg", fixture->data.club("RV"));
        const int marked = single("Bert Zacharias-Langname", fixture->data.club("RV"));
        ACSheetListing::setFavorite(marked, true);
        ACSheetListing listing(nullptr, db(), ruleset(), true, true);
        listing.resize(listing.sizeHint().width(), 250);
        listing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&listing, eventTimeoutMs));
        listing.grab().save(QDir::temp().filePath("sheet-listing.png"));
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestACSheetListing)
#include "tst_ACSheetListing.moc"
