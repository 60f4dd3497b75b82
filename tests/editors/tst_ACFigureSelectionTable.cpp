/*
 * Tests the routine table of a score sheet. It covers the rows shown for the figure slots,
 * inserting and deleting rows, choosing a figure in the cell combo box, cut and paste, the context
 * menu, drag and drop, and the grey rows past the allowed count. Every table is built on the
 * fixture's sheet, so its edits can be read back through fixture.routine(). init gives each test
 * the full routine of singles 1001a to 1030a unless the test sets its own. DragTable keeps the
 * drags the table starts and exposes its drag handlers. This lets drag events be fed straight into
 * the table without a window system drag loop.
 */
#include "editors/ACFigureSelectionTable.h"
#include "support/RoutineFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

namespace {
// The 30 single figures 1001a to 1030a, one per slot.
QString fullRoutine()
{
    QStringList figures;
    // For i from 1 to 30, 1000 + i gives the numbers 1001 to 1030, each with the suffix a.
    for (int i = 1; i <= 30; ++i)
        figures << QString::number(1000 + i) + QLatin1Char('a');
    return figures.join(QLatin1Char(' '));
}

// Keeps the drags the table starts instead of running them, and takes drag
// events straight from the test.
class DragTable : public ACFigureSelectionTable
{
public:
    explicit DragTable(ACCompetitorSheet& sheet) : ACFigureSelectionTable(sheet, nullptr)
    {
        resize(500, 900);
    }
    // The table owns the drags it kept. A test may read their mime data only while the table
    // lives.
    ~DragTable() override { qDeleteAll(drags); }

    using ACFigureSelectionTable::dragEnterEvent;
    using ACFigureSelectionTable::dropEvent;
    using ACFigureSelectionTable::startDrag;

    QList<QDrag*> drags;

protected:
    // The table's drag call is replaced: the drag is only stored, so nothing waits for a user. A
    // test can then hand its mime data to sendDrop.
    void execDrag(QDrag* drag) override { drags << drag; }
};

QPoint centreOf(QTableWidget& table, int row)
{
    // visualRect is in viewport coordinates, which is what the drag and drop handlers read the
    // position in. The column-0 cell of the row fixes which slot the event targets.
    return table.visualRect(table.model()->index(row, 0)).center();
}

bool sendEnter(DragTable& table, const QMimeData* data, int row)
{
    // The handler is called directly rather than through the event system. The result is the
    // accepted flag exactly as the handler left it, true only if it accepted the enter.
    QDragEnterEvent enter(centreOf(table, row), Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    table.dragEnterEvent(&enter);
    return enter.isAccepted();
}

bool sendDrop(DragTable& table, const QMimeData* data, int row)
{
    QDropEvent drop(centreOf(table, row), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    // The drop starts out accepted. A false result therefore means the handler itself refused the
    // drop.
    drop.accept();
    table.dropEvent(&drop);
    return drop.isAccepted();
}

// Opens the cell's combo box, chooses the entry of that text (or types a
// text that is none) and commits it, as the user's Return would.
void chooseInCell(QTableWidget& table, int row, int column, const QString& text)
{
    table.setCurrentCell(row, column);
    table.edit(table.model()->index(row, column));
    // The open cell editor is found as the first combo box under the viewport, so only one cell
    // may be in editing at a time.
    auto* combo = table.viewport()->findChild<QComboBox*>();
    QVERIFY(combo);
    // For column 0 this matches the number entries, for column 1 the figure texts. A text that
    // matches no entry is typed into the edit field instead, which is how an unknown number
    // reaches the table.
    const int entry = combo->findText(text, Qt::MatchExactly);
    if (entry >= 0)
        combo->setCurrentIndex(entry);
    else
        combo->setEditText(text);
    // commitData and closeEditor are protected slots of the view, so they are invoked by name.
    // They write the combo's value through the delegate and then close the editor.
    QMetaObject::invokeMethod(&table, "commitData", Q_ARG(QWidget*, combo));
    QMetaObject::invokeMethod(
        &table, "closeEditor", Q_ARG(QWidget*, combo),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

QMimeData* figureData(const QString& number)
{
    // The caller owns the returned data; the tests hold it in a QScopedPointer.
    auto* data = new QMimeData;
    data->setText(number);
    return data;
}
} // namespace

class TestACFigureSelectionTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowsShowNumberTextAndPoints();
    void insertingAtSlotFiveLosesTheLastFigure();
    void insertingWithoutCurrentRowMovesEveryFigure();
    void deletingSlotFiveClosesTheGap();
    void deletingSelectedSlotsRemovesExactlyThose();
    void choosingAFigureByNumberOrText_data();
    void choosingAFigureByNumberOrText();
    void typedUnknownNumberEmptiesTheSlot();
    void cutAndPasteExchangeTwoFigures();
    void pasteWithoutCutOrOnTheSameSlotDoesNothing();
    void contextMenuOffersItsCommandsInOrder();
    void otherDisciplineIsRefusedIntoARoutineWithFigures();
    void emptyRoutineTakesTheDisciplineOfADroppedFigure();
    void dropFromAnotherTableCopies();
    void dropWithinTheTableExchanges();
    void dragCarriesTheNumberWithAGreyPicture();
    void greyRowsBeginAtMaximumPlusPairGap_data();
    void greyRowsBeginAtMaximumPlusPairGap();
    void sheetWithoutLimitLeavesEverySlotUsable();

private:
    RoutineFixture fixture;
};

void TestACFigureSelectionTable::init()
{
    QVERIFY(fixture.isReady());
    // Discipline 1 with the 30 single figures, so by default every slot is filled when a test
    // starts.
    fixture.setRoutine(1, fullRoutine());
}

void TestACFigureSelectionTable::rowsShowNumberTextAndPoints()
{
    // Slot 1 is left empty and slot 2 holds a number the ruleset does not know.
    fixture.setRoutine(1, "1001c - 1099z");
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("1001c"));
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("Reitsitz frh. HR."));
    QCOMPARE(table.item(0, 2)->text(), QStringLiteral("12,50 "));
    QCOMPARE(table.item(1, 0)->text(), QString());
    QCOMPARE(table.item(1, 2)->text(), QString());
    // A number the ruleset lacks keeps its number and shows no points.
    QCOMPARE(table.item(2, 0)->text(), QStringLiteral("1099z"));
    QCOMPARE(table.item(2, 1)->text(), QString());
    QCOMPARE(table.item(2, 2)->text(), QString());
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("ÜbungsNr."));
}

void TestACFigureSelectionTable::insertingAtSlotFiveLosesTheLastFigure()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    // With slot 5 current, 1006a to 1029a move down one, an empty slot appears at 5 and 1030a
    // falls off the end. The number of slots does not grow.
    table.setCurrentCell(5, 0);
    table.insertRow();
    QStringList expected = fullRoutine().split(' ');
    expected.insert(5, "-");
    expected.removeLast();
    QCOMPARE(fixture.routine(), expected.join(' '));
    QCOMPARE(table.item(6, 0)->text(), QStringLiteral("1006a"));
    QVERIFY(!changed.isEmpty());
}

void TestACFigureSelectionTable::insertingWithoutCurrentRowMovesEveryFigure()
{
    fixture.setRoutine(1, "1001a 1002a");
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    // With no current cell the insert happens at slot 0, so both figures move down one.
    table.setCurrentCell(-1, -1);
    table.insertRow();
    QCOMPARE(fixture.routine(), QStringLiteral("- 1001a 1002a"));
}

void TestACFigureSelectionTable::deletingSlotFiveClosesTheGap()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    // Only the row counts, not the column. Deleting slot 5 moves 1007a to 1030a up one and leaves
    // slot 29 empty.
    table.setCurrentCell(5, 1);
    table.delRow();
    QStringList expected = fullRoutine().split(' ');
    expected.removeAt(5);
    QCOMPARE(fixture.routine(), expected.join(' '));
    QVERIFY(fixture.sheet.data().figures.value(29).toString().isEmpty());
    QVERIFY(table.selectedItems().isEmpty());
}

void TestACFigureSelectionTable::deletingSelectedSlotsRemovesExactlyThose()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    for (int row : {3, 7, 8})
        table.item(row, 0)->setSelected(true);
    // Row 8 is selected in two columns but must be removed only once. Otherwise 1010a would go
    // too.
    table.item(8, 1)->setSelected(true);
    table.delSelectedRows();
    QStringList expected = fullRoutine().split(' ');
    // The expected list is cut from the highest slot down. Removing slot 3 first would shift the
    // indices 7 and 8.
    for (int slot : {8, 7, 3})
        expected.removeAt(slot);
    QCOMPARE(fixture.routine(), expected.join(' '));
    QVERIFY(table.selectedItems().isEmpty());
}

void TestACFigureSelectionTable::choosingAFigureByNumberOrText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("routine");
    // Each row chooses in slot 1 of "1001a 1002a". By number in column 0, 1001b replaces 1002a. By
    // figure text in column 1, that text resolves to 1001c. The empty entry empties the slot, and
    // routine() then trims it away to "1001a".
    QTest::newRow("number") << 0 << "1001b"
                            << "1001a 1001b";
    QTest::newRow("text") << 1 << "Reitsitz frh. HR."
                          << "1001a 1001c";
    QTest::newRow("empty entry") << 0 << ""
                                 << "1001a";
}

void TestACFigureSelectionTable::choosingAFigureByNumberOrText()
{
    QFETCH(int, column);
    QFETCH(QString, choice);
    QFETCH(QString, routine);
    fixture.setRoutine(1, "1001a 1002a");
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    // The table is shown before chooseInCell opens a real cell editor in it.
    table.show();
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    chooseInCell(table, 1, column, choice);
    QCOMPARE(fixture.routine(), routine);
    QVERIFY(!changed.isEmpty());
}

void TestACFigureSelectionTable::typedUnknownNumberEmptiesTheSlot()
{
    fixture.setRoutine(1, "1001a 1002a 1003a");
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    table.show();
    // 1999a is no entry of the combo box, so chooseInCell types it. The slot ends empty, not
    // holding the typed number.
    chooseInCell(table, 1, 0, "1999a");
    QCOMPARE(fixture.routine(), QStringLiteral("1001a - 1003a"));
    QCOMPARE(table.item(1, 0)->text(), QString());
}

void TestACFigureSelectionTable::cutAndPasteExchangeTwoFigures()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    // Cut marks slot 2 and Paste on slot 9 exchanges the two figures, 1003a and 1010a. This counts
    // as one change signal, not two.
    table.setCurrentCell(2, 0);
    table.menuCommand(ACFigureSelectionTable::Cut);
    table.setCurrentCell(9, 0);
    table.menuCommand(ACFigureSelectionTable::Paste);
    QStringList expected = fullRoutine().split(' ');
    expected.swapItemsAt(2, 9);
    QCOMPARE(fixture.routine(), expected.join(' '));
    QCOMPARE(table.item(2, 0)->text(), QStringLiteral("1010a"));
    QCOMPARE(table.item(9, 0)->text(), QStringLiteral("1003a"));
    QCOMPARE(changed.count(), 1);
    // The cut slot is forgotten after pasting.
    table.setCurrentCell(4, 0);
    table.menuCommand(ACFigureSelectionTable::Paste);
    QCOMPARE(fixture.routine(), expected.join(' '));
}

void TestACFigureSelectionTable::pasteWithoutCutOrOnTheSameSlotDoesNothing()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    // Paste before any Cut does nothing, and so does Cut then Paste on the same slot 9. Neither
    // raises a change signal.
    table.setCurrentCell(9, 0);
    table.menuCommand(ACFigureSelectionTable::Paste);
    table.menuCommand(ACFigureSelectionTable::Cut);
    table.menuCommand(ACFigureSelectionTable::Paste);
    QCOMPARE(fixture.routine(), fullRoutine());
    QCOMPARE(changed.count(), 0);
}

void TestACFigureSelectionTable::contextMenuOffersItsCommandsInOrder()
{
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    const QMenu* menu = table.findChild<QMenu*>();
    QVERIFY(menu);
    QStringList entries;
    // A separator is listed as "|"; every other action as its data number, a blank and its text.
    // The order of the list is the order of the menu.
    for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("|")
                                          : action->data().toString() + ' ' + action->text());
    QCOMPARE(entries,
             QStringList({"1 löschen und aufrücken", "2 markierte Übungen löschen und aufrücken",
                          "3 Übunge(n) nach unten verschieben", "|", "4 Cu&t", "5 &Paste"}));
}

void TestACFigureSelectionTable::otherDisciplineIsRefusedIntoARoutineWithFigures()
{
    fixture.setRoutine(1, "1001a 1002a");
    DragTable table(fixture.sheet);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    // A figure of another discipline is refused at the enter and at the drop. So is a text that is
    // no figure number. A known single figure, 1001c, is then accepted at the enter.
    QScopedPointer<QMimeData> pair(figureData("2001a"));
    QVERIFY(!sendEnter(table, pair.data(), 3));
    QVERIFY(!sendDrop(table, pair.data(), 3));
    QScopedPointer<QMimeData> noFigure(figureData("Reitsitz"));
    QVERIFY(!sendEnter(table, noFigure.data(), 3));
    QVERIFY(!sendDrop(table, noFigure.data(), 3));
    QCOMPARE(fixture.routine(), QStringLiteral("1001a 1002a"));
    QCOMPARE(changed.count(), 0);
    QScopedPointer<QMimeData> single(figureData("1001c"));
    QVERIFY(sendEnter(table, single.data(), 3));
}

void TestACFigureSelectionTable::emptyRoutineTakesTheDisciplineOfADroppedFigure()
{
    // An empty routine has nothing to conflict with, so the first figure dropped decides the
    // discipline. The figure 2261a dropped on row 4 sets discipline 2 and leaves slots 0 to 3
    // empty.
    fixture.setRoutine(1, "");
    DragTable table(fixture.sheet);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    QScopedPointer<QMimeData> pair(figureData("2261a"));
    QVERIFY(sendEnter(table, pair.data(), 4));
    QVERIFY(sendDrop(table, pair.data(), 4));
    QCOMPARE(fixture.routine(), QStringLiteral("- - - - 2261a"));
    QCOMPARE(fixture.sheet.data().disci(), 2);
    QCOMPARE(table.item(4, 1)->text(), QStringLiteral("Zweier auf einem Rad 1"));
    QVERIFY(!changed.isEmpty());
    // The choices now offer the pair figures.
    table.show();
    chooseInCell(table, 0, 0, "2001a");
    QCOMPARE(fixture.routine(), QStringLiteral("2001a - - - 2261a"));
}

void TestACFigureSelectionTable::dropFromAnotherTableCopies()
{
    fixture.setRoutine(1, "1001a 1002a 1003a");
    DragTable source(fixture.sheet);
    // The second fixture has its own database and sheet, so the target table belongs to a
    // different sheet than the source.
    RoutineFixture other;
    other.setRoutine(1, "1010a");
    DragTable target(other.sheet);
    source.setCurrentCell(1, 0);
    source.startDrag(Qt::MoveAction);
    QCOMPARE(source.drags.size(), 1);
    // Dropped on row 0 of the other table, 1002a replaces that table's 1010a. The source keeps its
    // figure, so a drop between tables is a copy.
    QVERIFY(sendDrop(target, source.drags.first()->mimeData(), 0));
    QCOMPARE(other.routine(), QStringLiteral("1002a"));
    QCOMPARE(fixture.routine(), QStringLiteral("1001a 1002a 1003a"));
}

void TestACFigureSelectionTable::dropWithinTheTableExchanges()
{
    fixture.setRoutine(1, "1001a 1002a 1003a");
    DragTable table(fixture.sheet);
    QSignalSpy changed(&table, &ACFigureSelectionTable::valuesChanged);
    table.setCurrentCell(0, 0);
    table.startDrag(Qt::MoveAction);
    // Dropped back on the slot it came from, the drag is refused and nothing changes. Dropped on
    // slot 2, it exchanges slots 0 and 2 with one change signal.
    QVERIFY(!sendDrop(table, table.drags.first()->mimeData(), 0));
    QCOMPARE(changed.count(), 0);
    QVERIFY(sendDrop(table, table.drags.first()->mimeData(), 2));
    QCOMPARE(fixture.routine(), QStringLiteral("1003a 1002a 1001a"));
    QCOMPARE(table.item(2, 0)->text(), QStringLiteral("1001a"));
    QCOMPARE(changed.count(), 1);
}

void TestACFigureSelectionTable::dragCarriesTheNumberWithAGreyPicture()
{
    fixture.setRoutine(1, "1001a - 1003a");
    DragTable table(fixture.sheet);
    table.setCurrentCell(1, 0);
    // An empty slot starts no drag. Row 2 is then dragged from column 1: the drag still carries
    // the number of column 0, with a picture the size of that cell whose top-left pixel is light
    // grey.
    table.startDrag(Qt::MoveAction);
    QVERIFY(table.drags.isEmpty());
    table.setCurrentCell(2, 1);
    table.startDrag(Qt::MoveAction);
    QCOMPARE(table.drags.size(), 1);
    const QDrag* drag = table.drags.first();
    QCOMPARE(drag->mimeData()->text(), QStringLiteral("1003a"));
    QCOMPARE(drag->pixmap().size(), QSize(table.columnWidth(1), table.rowHeight(2)));
    QCOMPARE(drag->pixmap().toImage().pixelColor(0, 0), QColor("lightgray"));
}

void TestACFigureSelectionTable::greyRowsBeginAtMaximumPlusPairGap_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QString>("routine");
    QTest::addColumn<int>("firstGrey");
    // A single routine of two figures turns grey from row 28. A pair routine ending in 2261a at
    // slot 2 turns grey from 25. With two empty slots before the same last figure, the first grey
    // row moves down by two, to 27.
    QTest::newRow("single") << 1 << "1001a 1002a" << 28;
    QTest::newRow("pair without gap") << 2 << "2001a 2002a 2261a" << 25;
    QTest::newRow("pair with gap") << 2 << "2001a 2002a - - 2261a" << 27;
}

void TestACFigureSelectionTable::greyRowsBeginAtMaximumPlusPairGap()
{
    QFETCH(int, discipline);
    QFETCH(QString, routine);
    QFETCH(int, firstGrey);
    fixture.setRoutine(discipline, routine);
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    const QColor grey("lightgray");
    // The row just before firstGrey is neither grey nor locked. Every row from firstGrey to the
    // last row is both grey and not editable.
    QVERIFY(table.item(firstGrey - 1, 0)->background().color() != grey);
    QVERIFY(table.item(firstGrey - 1, 0)->flags() & Qt::ItemIsEditable);
    for (int row = firstGrey; row < 30; ++row) {
        QCOMPARE(table.item(row, 0)->background().color(), grey);
        QVERIFY(!(table.item(row, 0)->flags() & Qt::ItemIsEditable));
    }
}

void TestACFigureSelectionTable::sheetWithoutLimitLeavesEverySlotUsable()
{
    fixture.setRoutine(1, "1001a");
    ACFigureSelectionTable table(fixture.sheet, nullptr);
    // With discipline 1, the last slot is grey. The table does not follow the sheet by itself
    // here: readFromDB and updateAll make it take discipline 0, for which the ruleset names no
    // limit.
    QCOMPARE(table.item(29, 0)->background().color(), QColor("lightgray"));
    // A sheet of no discipline yet: the ruleset names no limit.
    fixture.setRoutine(0, "");
    table.readFromDB();
    table.updateAll();
    QVERIFY(table.item(29, 0)->background().color() != QColor("lightgray"));
    QVERIFY(table.item(29, 0)->flags() & Qt::ItemIsEditable);
}

QTEST_MAIN(TestACFigureSelectionTable)
#include "tst_ACFigureSelectionTable.moc"
