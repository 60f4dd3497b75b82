/*
 * Tests OrvoDBListing, a tree of database records with check boxes, a count label, a search field,
 * plus and minus buttons, a context menu, a delete question and a fill that runs in timed slices.
 * ListingStub derives from it, records the ids the base asks it to open or delete, and offers
 * fills that call back while they run. Before each test, init clears the message boxes recorded by
 * TestEnvironment, builds a fresh stub with six rows and shows it. A test that expects a question
 * queues its answer with queueAnswer before the action, then reads the recorded boxes.
 */
#include "support/ButtonLookup.h"
#include "support/ContextMenuPick.h"
#include "support/HeldClock.h"
#include "support/HostileMarkup.h"
#include "support/ReadingConnection.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"
#include "widgets/OrvoDBListing.h"

#include "records/AddressDB.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <utility>

namespace {

// A listing of persons that records what the base asks of it.
class ListingStub : public OrvoDBListing
{
    Q_OBJECT

public:
    // Built without a parent; the window title is what the delete question must carry as its
    // title. Sorting is off so the rows keep the order they were added in and the indices into
    // rows stay valid. Column 1 is the name column whose text the delete question lists.
    explicit ListingStub(AddressDB& db) : OrvoDBListing(nullptr, db)
    {
        setWindowTitle("Tarv2008-Qt");
        tree->setColumnCount(2);
        tree->setSortingEnabled(false);
        nameColumn = 1;
    }

    // Returns the public field, so a data row can blank it and check the count's fallback wording.
    QString getName() override { return name; }
    QString getChildName() override { return "Sportler"; }
    // Records the id and the copy flag and returns no dialog, so the tests only read what was
    // asked.
    OrvoDialog* doOpen(int id, bool copy) override
    {
        opened << qMakePair(id, copy);
        return nullptr;
    }
    void doDel(int id) override { deleted << id; }

    QTreeWidgetItem* addRow(int id, const QString& text, QTreeWidgetItem* parent = nullptr,
                            bool checkBox = true)
    {
        // Column 0 holds the id as text and column 1 the given text, which is why the search can
        // match "3" in column 0. Clearing CheckStateRole removes the row's check box, and the
        // parent is expanded so its child rows are shown.
        QTreeWidgetItem* item = OrvoDBListing::addRow(id, {QString::number(id), text}, {}, parent);
        if (!checkBox)
            item->setData(0, Qt::CheckStateRole, QVariant());
        if (parent)
            parent->setExpanded(true);
        return item;
    }

    QTreeWidget* view() { return tree; }
    // Fills with the persons 1 to 3 as they are stored (version), each with
    // a child row, and announces every person's row before it adds the child.
    void fillPersons()
    {
        // Emits personRowMade between a person's row and its child row, so a connected slot runs
        // in the middle of the fill. The refill and transaction tests depend on this.
        fillRows([this] {
            for (int id = 1; id <= 3; ++id) {
                QTreeWidgetItem* row = OrvoDBListing::addRow(id, {QString::number(id), version});
                emit personRowMade(id);
                OrvoDBListing::addRow(10 * id, {QString::number(10 * id), version}, {}, row);
            }
        });
    }
    // Takes the first QLabel child as the count label.
    QString count() { return findChildren<QLabel*>().at(0)->text(); }
    // Fills with that many numbered rows, calling made after each.
    void fillNumbered(int rows, const std::function<void(int)>& made)
    {
        // The loop stops early once fillGoesOn returns false. made runs after every added row, so
        // a test can move the clock or post events between rows.
        fillRows([this, rows, made] {
            for (int id = 1; id <= rows && fillGoesOn(); ++id) {
                OrvoDBListing::addRow(id, {QString::number(id), "Zeile"});
                made(id);
            }
        });
    }

    // Word used in the count label; the tests change it.
    QString name = "Personen";
    QList<QPair<int, bool>> opened;
    QList<int> deleted;
    // Second column text of fillPersons; a refill changes it, so the rows of the later fill can be
    // told apart.
    QString version = "alt";

signals:
    void personRowMade(int id);
};

// A delegate that counts the cells it measures.
class MeasureCounter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Each measured cell adds one here; the far-row search test compares this count against a
        // bound.
        ++sizes;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    // Mutable because sizeHint is const.
    mutable int sizes = 0;
};

} // namespace

class TestOrvoDBListing : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;
    AddressDB db;
    ListingStub* listing = nullptr;
    QList<QTreeWidgetItem*> rows;

    // Rows: 1 Anna Berg, 2 Bernd Kunz with child 21 Emil Kunz, 3 Carla Berg,
    // 4 Dora Lenz (without check box), 5 Not stored (id -5).
    void fillRows()
    {
        rows << listing->addRow(1, "Anna Berg");
        rows << listing->addRow(2, "Bernd Kunz");
        rows << listing->addRow(21, "Emil Kunz", rows.at(1));
        rows << listing->addRow(3, "Carla Berg");
        rows << listing->addRow(4, "Dora Lenz", nullptr, false);
        rows << listing->addRow(-5, "Not stored");
    }

    // Pops the context menu up and picks the entry of that number (0: none).
    bool popUpMenu(int entry) { return ContextMenuPick::pick(listing, entry); }

private slots:
    // Members persist from test to test, so boxes, the stub and rows are reset here before every
    // test.
    void init()
    {
        environment.clearBoxes();
        listing = new ListingStub(db);
        rows.clear();
        fillRows();
        listing->show();
    }

    void cleanup() { delete listing; }

    // checked holds indices into rows. Children are counted as "Sportler" apart from top-level
    // rows, and the child part is left out when it is zero. For "no name", row 0 (a person) and
    // row 2 (a child) give "1 Zeilen, 1 Sportler ausgewählt": an empty name falls back to
    // "Zeilen".
    void countShowsCheckedRowsAndChildrenApart_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("count");
        QTest::newRow("none") << QList<int>{} << "Personen"
                              << "0 Personen ausgewählt";
        QTest::newRow("two rows") << QList<int>{0, 3} << "Personen"
                                  << "2 Personen ausgewählt";
        QTest::newRow("a child only") << QList<int>{2} << "Personen"
                                      << "0 Personen, 1 Sportler ausgewählt";
        QTest::newRow("no name") << QList<int>{0, 2} << ""
                                 << "1 Zeilen, 1 Sportler ausgewählt";
    }

    void countShowsCheckedRowsAndChildrenApart()
    {
        QFETCH(QList<int>, checked);
        QFETCH(QString, name);
        QFETCH(QString, count);
        listing->name = name;
        for (int row : checked)
            rows.at(row)->setCheckState(0, Qt::Checked);
        // The count is read after a click signal on a row, which is the event this test relies on
        // to update the label.
        emit listing->view()->itemClicked(rows.at(0), 0);
        QCOMPARE(listing->count(), count);
    }

    // current and found are indices into rows, where -1 means no row. Matching ignores case,
    // reaches child rows, and never wraps around. Going down from the last "berg" match stays on
    // row 3. Going up from no row looks only at the first row, so "carla" finds nothing. With
    // empty text the search moves one row.
    void searchStepsWithoutWrappingAround_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("found");
        QTest::newRow("down from no row") << -1 << "berg" << false << 0;
        QTest::newRow("down to the next match") << 0 << "BERG" << false << 3;
        QTest::newRow("down into child rows") << 0 << "kunz" << false << 1;
        QTest::newRow("down past a child") << 1 << "kunz" << false << 2;
        QTest::newRow("down from the last match") << 3 << "berg" << false << 3;
        QTest::newRow("up to the previous match") << 3 << "berg" << true << 0;
        QTest::newRow("up from the first row") << 0 << "anna" << true << 0;
        QTest::newRow("up from no row: first row only") << -1 << "carla" << true << -1;
        QTest::newRow("up from no row: first row matches") << -1 << "anna" << true << 0;
        QTest::newRow("empty text moves by one") << 1 << "" << false << 2;
        QTest::newRow("any column") << 0 << "3" << false << 3;
    }

    void searchStepsWithoutWrappingAround()
    {
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(bool, up);
        QFETCH(int, found);
        QTreeWidget* tree = listing->view();
        tree->setCurrentItem(current < 0 ? nullptr : rows.at(current));
        auto* line = listing->findChild<QLineEdit*>();
        line->setText(text);
        // The first push button steps up, and Return in the line edit steps down.
        if (up)
            listing->findChildren<QPushButton*>().at(0)->click();
        else
            QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(tree->currentItem(), found < 0 ? nullptr : rows.at(found));
    }

    // A step of the search to a far row measures the rows in view, not
    // every row between the current one and the row found.
    void aSearchStepToAFarRowMeasuresNoRowBetween()
    {
        // The 2000 extra rows follow the six from init, and the target is the very last one,
        // "Zeile 2099".
        const int count = 2000;
        for (int id = 100; id < 100 + count; ++id)
            listing->addRow(id, QString("Zeile %1").arg(id));
        QTreeWidget* tree = listing->view();
        listing->resize(300, 200);
        QCoreApplication::processEvents();
        tree->setCurrentItem(rows.at(0));
        // The counting delegate is set only after the first layout, so it counts just what the
        // search step measures. Fewer than 200 measurements means the 2000 rows passed over were
        // not each sized.
        auto* measured = new MeasureCounter(tree);
        tree->setItemDelegate(measured);
        listing->findChild<QLineEdit*>()->setText(QString("Zeile %1").arg(99 + count));
        QMetaObject::invokeMethod(listing, "searchDown");
        QCoreApplication::processEvents();
        QCOMPARE(tree->currentItem()->text(1), QString("Zeile %1").arg(99 + count));
        QVERIFY2(measured->sizes < 200, qPrintable(QString::number(measured->sizes)));
    }

    void selectionFallsBackToTheCurrentRow()
    {
        // The stale 99 shows that listing empties the list before filling it.
        QList<int> ids{99};
        listing->listing(ids, false);
        QVERIFY(ids.isEmpty());
        listing->openSelected();
        QVERIFY(listing->opened.isEmpty());

        listing->view()->setCurrentItem(rows.at(3));
        QCOMPARE(listing->current(), 3);
        listing->listing(ids, false);
        QCOMPARE(ids, QList<int>({3}));
        // With true, the current row is not taken when nothing is checked, as the empty result
        // shows.
        listing->listing(ids, true);
        QVERIFY(ids.isEmpty());

        rows.at(2)->setCheckState(0, Qt::Checked);
        rows.at(0)->setCheckState(0, Qt::Checked);
        // Rows are listed in tree order, not in the order they were checked: 1 before 21.
        listing->listing(ids, false);
        QCOMPARE(ids, QList<int>({1, 21}));
        listing->dupSelected();
        QCOMPARE(listing->opened, (QList<QPair<int, bool>>{{1, true}, {21, true}}));
    }

    void plusAndMinusLeaveRowsWithoutCheckBox()
    {
        // Plus checks every row that has a check box: Anna, Bernd, Carla and the negative-id row
        // count as 4 persons, and Emil as 1 child. Dora keeps no box.
        buttonWithText(listing, "+")->click();
        QCOMPARE(listing->count(), QString("4 Personen, 1 Sportler ausgewählt"));
        QVERIFY(!rows.at(4)->data(0, Qt::CheckStateRole).isValid());
        QCOMPARE(rows.at(2)->checkState(0), Qt::Checked);

        buttonWithText(listing, "-")->click();
        QCOMPARE(listing->count(), QString("0 Personen ausgewählt"));
        QVERIFY(!rows.at(4)->data(0, Qt::CheckStateRole).isValid());
    }

    void deletingSelectedRowsAsksFirst()
    {
        // With nothing checked and no current row, no question is asked.
        listing->delSelected();
        QVERIFY(environment.boxes().isEmpty());

        rows.at(0)->setCheckState(0, Qt::Checked);
        rows.at(3)->setCheckState(0, Qt::Checked);
        environment.queueAnswer(QMessageBox::No);
        listing->delSelected();
        QVERIFY(listing->deleted.isEmpty());
        environment.queueAnswer(QMessageBox::Yes);
        listing->delSelected();
        QCOMPARE(listing->deleted, QList<int>({1, 3}));
        // Two boxes were shown, one for each answered question; the checked names follow the
        // question one per line.
        const auto shown = environment.boxes();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).title, QString("Tarv2008-Qt"));
        QCOMPARE(shown.at(0).reading(), QString("Sollen die ausgewählten Einträge gelöscht werden ?"
                                                "\n\nAnna Berg\nCarla Berg"));
    }

    // Once the program is asked to end, nobody answers the question:
    // nothing is deleted, though deleting is its default.
    void nobodyAnsweringDeletesNothing()
    {
        // The guard withdraws the end request even when a check fails, so later tests run
        // normally. The question is still shown, but with nobody answering, nothing is deleted.
        rows.at(0)->setCheckState(0, Qt::Checked);
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        listing->delSelected();
        QCOMPARE(environment.boxes().size(), 1);
        QVERIFY(listing->deleted.isEmpty());
    }

    // A duplicated record arrives checked, so the checked rows need not be
    // the highlighted one: the question says which records go.
    void theDeleteQuestionNamesTheRecords_data()
    {
        QTest::addColumn<int>("extraRows");
        QTest::addColumn<QString>("names");
        // Rows 1 and 2 (Bernd and his child Emil) are checked while Carla is current, so the
        // question names the checked rows. With 6 extra rows, 8 names are due: 5 are listed and
        // the remaining 3 are summed up as "und 3 weitere".
        QTest::newRow("checked, not highlighted") << 0 << "Bernd Kunz\nEmil Kunz";
        QTest::newRow("long list") << 6
                                   << "Bernd Kunz\nEmil Kunz\nWeitere 100\nWeitere 101\n"
                                      "Weitere 102\nund 3 weitere";
    }

    void theDeleteQuestionNamesTheRecords()
    {
        QFETCH(int, extraRows);
        QFETCH(QString, names);
        for (int extra = 0; extra < extraRows; ++extra)
            listing->addRow(100 + extra, QString("Weitere %1").arg(100 + extra))
                ->setCheckState(0, Qt::Checked);
        rows.at(1)->setCheckState(0, Qt::Checked);
        rows.at(2)->setCheckState(0, Qt::Checked);
        listing->view()->setCurrentItem(rows.at(3));
        environment.queueAnswer(QMessageBox::No);
        listing->delSelected();
        QCOMPARE(environment.lastBoxReading(),
                 "Sollen die ausgewählten Einträge gelöscht werden ?\n\n" + names);
        QVERIFY(listing->deleted.isEmpty());
    }

    // The rows come from HostileMarkup and hold names that contain markup.
    void theDeleteQuestionShowsNamesAsWritten_data() { HostileMarkup::addNameRows(); }

    void theDeleteQuestionShowsNamesAsWritten()
    {
        QFETCH(QString, name);
        const HostileMarkup hostile;
        listing->addRow(100, name)->setCheckState(0, Qt::Checked);
        environment.queueAnswer(QMessageBox::No);
        listing->delSelected();
        const OrvoMessageBox::Shown box = environment.boxes().last();
        QCOMPARE(box.reading(), "Sollen die ausgewählten Einträge gelöscht werden ?\n\n" + name);
        // The box must read the name exactly as written, and its text and format must not make a
        // label load a picture.
        QVERIFY(!HostileMarkup::labelLoadsPicture(box.text, box.format));
    }

    // Another program's table may hold an ID in two rows: the question names
    // the row the user chose, not the first one of its ID.
    void theDeleteQuestionNamesTheChosenRowOfAnId_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("current row") << "current";
        QTest::newRow("checked row") << "checked";
        QTest::newRow("context menu") << "menu";
    }

    void theDeleteQuestionNamesTheChosenRowOfAnId()
    {
        QFETCH(QString, way);
        // A second row with id 1 is added last and made current, so the question must name this
        // row, not Anna Berg. Context menu entry 3 deletes with the question for a single record.
        QTreeWidgetItem* second = listing->addRow(1, "Anna Zweitzeile");
        listing->view()->setCurrentItem(second);
        if (way == "checked")
            second->setCheckState(0, Qt::Checked);
        environment.queueAnswer(QMessageBox::Yes);
        if (way == "menu")
            QVERIFY(popUpMenu(3));
        else
            listing->delSelected();
        QCOMPARE(listing->deleted, QList<int>{1});
        const QString question = way == "menu"
                                     ? "Soll dieser Eintrag gelöscht werden ?"
                                     : "Sollen die ausgewählten Einträge gelöscht werden ?";
        QCOMPARE(environment.lastBoxReading(), question + "\n\nAnna Zweitzeile");
    }

    void doubleClickOpensTheRecord()
    {
        // A double click opens the clicked record with copy set to false.
        emit listing->view()->itemDoubleClicked(rows.at(3), 1);
        QCOMPARE(listing->opened, (QList<QPair<int, bool>>{{3, false}}));
    }

    void contextMenuOnlyForAStoredCurrentRow()
    {
        // No menu opens without a current row, nor when the current row has a negative id.
        QVERIFY(!popUpMenu(1));
        listing->view()->setCurrentItem(rows.at(5));
        QVERIFY(!popUpMenu(1));
        QVERIFY(listing->opened.isEmpty());

        listing->view()->setCurrentItem(rows.at(1));
        // Entry 2 opens the record as a copy. Entry 0 opens the menu and picks nothing, so no
        // second open is recorded.
        QVERIFY(popUpMenu(2));
        QCOMPARE(listing->opened, (QList<QPair<int, bool>>{{2, true}}));
        QVERIFY(popUpMenu(0));
        QCOMPARE(listing->opened.size(), 1);

        environment.queueAnswer(QMessageBox::Yes);
        QVERIFY(popUpMenu(3));
        QCOMPARE(listing->deleted, QList<int>({2}));
        QCOMPARE(environment.boxes().at(0).reading(),
                 QString("Soll dieser Eintrag gelöscht werden ?\n\nBernd Kunz"));
    }

    void findsTopLevelRowsById()
    {
        // Only top-level rows are searched, so the child id 21 is not found.
        QCOMPARE(listing->findItem(3), rows.at(3));
        QCOMPARE(listing->findItem(21), nullptr);
    }

    void widthCoversTheColumns()
    {
        listing->view()->header()->resizeSection(0, 900);
        // The listing's width hint grows with the columns: a 900-wide first section asks for at
        // least 910.
        QVERIFY(listing->sizeHint().width() >= 910);
    }

    void columnsFitTheirCellsAfterTheFontGrew()
    {
        // Events are processed first so the font change is the only change left to handle.
        QCoreApplication::processEvents();
        QFont larger = listing->font();
        larger.setPointSize(2 * larger.pointSize());
        listing->setFont(larger);
        // The view's measure of a column's cells (protected in the tree).
        const QAbstractItemView* view = listing->view();
        QVERIFY(listing->view()->header()->sectionSize(0) >= view->sizeHintForColumn(0));
    }

    // The box of a long fill is timed from its start, not from its first
    // turn: a first slice that lasted past half a second shows it at once.
    void theBoxOfALongFillIsTimedFromItsStart()
    {
        // During the first row, the clock is moved past the box delay. The zero timer runs at the
        // first return to the event loop, which is after the first slice, and at that point the
        // box must already be shown. After the fill has finished, no box remains.
        bool shownAtFirstTurn = false;
        listing->fillNumbered(4, [&shownAtFirstTurn](int id) {
            if (id == 1) {
                OrvoClock::advance(BusyState::boxDelayMs + 100);
                QTimer::singleShot(0, [&shownAtFirstTurn] {
                    shownAtFirstTurn = BusyState::shownBox() != nullptr;
                });
            }
        });
        QVERIFY(shownAtFirstTurn);
        QVERIFY(!BusyState::shownBox());
    }

    // A slice ends by the time it has taken, measured as it runs: the
    // window repaints after the row at which its time was up, and only then.
    void aSliceEndsOnceItsTimeIsUp()
    {
        // The held clock moves only through advance. Rows 3 and 4 each add half a slice, so time
        // is up after row 4. Row 8 adds only half a slice, which does not end another slice, so
        // exactly one more slice is counted.
        const HeldClock held;
        QList<int> turnedAfter;
        int made = 0;
        const int slices = ListingSlicer::slicesRun();
        // What is still posted when the test ends goes with it.
        QObject turns;
        listing->fillNumbered(10, [&](int id) {
            made = id;
            if (id == 3 || id == 4 || id == 8)
                OrvoClock::advance(ListingSlicer::sliceMs / 2);
            // All timers posted before a turn run in that turn and read the same made value, so
            // one turn records a single number: the row after which it came.
            QTimer::singleShot(0, &turns, [&] {
                if (turnedAfter.isEmpty() || turnedAfter.last() != made)
                    turnedAfter << made;
            });
        });
        QCOMPARE(ListingSlicer::slicesRun() - slices, 1);
        QCOMPARE(turnedAfter, QList<int>({4}));
    }

    // A slot that refills on a change announced while a fill reads overtakes
    // the fill: the rows of the later fill are shown, each once and with its
    // child row.
    void fillOvertakenByAnotherShowsTheLaterRowsOnce_data()
    {
        QTest::addColumn<int>("refillAt");
        QTest::newRow("at the first row") << 1;
        QTest::newRow("at the last row") << 3;
    }

    void fillOvertakenByAnotherShowsTheLaterRowsOnce()
    {
        QFETCH(int, refillAt);
        bool refilled = false;
        // The refill runs once: std::exchange sets the flag on the first match, and the inner
        // fill's own personRowMade signals are then ignored. The shown rows are sorted because
        // only which rows appear, and how often, is checked.
        connect(listing, &ListingStub::personRowMade, listing, [&](int id) {
            if (id != refillAt || std::exchange(refilled, true))
                return;
            listing->version = "neu";
            listing->fillPersons();
        });
        listing->fillPersons();
        QTreeWidget* tree = listing->view();
        QStringList shown;
        for (int index = 0; index < tree->topLevelItemCount(); ++index) {
            const QTreeWidgetItem* row = tree->topLevelItem(index);
            QStringList texts{row->text(0) + ' ' + row->text(1)};
            for (int child = 0; child < row->childCount(); ++child)
                texts << row->child(child)->text(0) + ' ' + row->child(child)->text(1);
            shown << texts.join(" > ");
        }
        shown.sort();
        QCOMPARE(shown, QStringList({"1 neu > 10 neu", "2 neu > 20 neu", "3 neu > 30 neu"}));
    }

    // The rows are read in one transaction that only reads: it takes no
    // write lock, so another program may take one while they are read.
    void rowsAreReadWithoutTakingTheWriteLock()
    {
        // A database file in a test folder lets a second connection try to write while the rows
        // are read.
        TestFolder folder;
        AddressDB file;
        QVERIFY(file.open(folder.filePath("liste.ldb")));
        ListingStub onFile(file);
        QList<bool> inTransaction;
        QList<bool> othersMayWrite;
        // At each person's row, the fill must be inside a transaction, and a writing connection
        // must still be able to open, for all three rows.
        connect(&onFile, &ListingStub::personRowMade, this, [&] {
            inTransaction << file.inTransaction();
            const ReadingConnection writer(file.getFileName(), OrvoDB::busyTimeoutMs(),
                                           ReadingConnection::Write);
            othersMayWrite << writer.isReading();
        });
        onFile.fillPersons();
        QCOMPARE(inTransaction, QList<bool>({true, true, true}));
        QCOMPARE(othersMayWrite, QList<bool>({true, true, true}));
    }

    void changeOfLanguageRelabels()
    {
        rows.at(0)->setCheckState(0, Qt::Checked);
        // After a language change, the count label and the context menu are rebuilt: the label
        // keeps its count, and the menu again holds three entries, the first one reading
        // "Bearbeiten".
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(listing, &change);
        QCOMPARE(listing->count(), QString("1 Personen ausgewählt"));
        auto* menu = listing->findChild<QMenu*>();
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions().at(0)->text(), QString("Bearbeiten"));
    }
};

QTEST_MAIN(TestOrvoDBListing)
#include "tst_OrvoDBListing.moc"
