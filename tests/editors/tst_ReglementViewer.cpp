/*
 * Tests for the ruleset search. They cover DisziplinArtSelector's layout and change signals, and
 * UebungViewer's hit list with its formatting, drag and selection signal. They also cover
 * ReglementViewer searching either the ruleset database on its own or a routine sheet through an
 * outside selector. The RoutineFixture member supplies both the ruleset and the sheet, and the
 * embedded tests set its routine before building the viewer. ReglementViewer's static points
 * validator and its single stand-alone window are checked last.
 */
#include "editors/DisziplinArtSelector.h"
#include "editors/ReglementViewer.h"
#include "editors/UebungViewer.h"
#include "support/RoutineFixture.h"
#include "widgets/OrvoComboBox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDrag>
#include <QGridLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

namespace {
// Six kinds with ids 1, 2, 4, 5, 6 and 7; id 3 is absent, which the unknown-kind test relies on.
QList<OrvoDBString> sixKinds()
{
    return {{"1er Kunst", 1},  {"2er Kunst", 2}, {"4er Kunst", 4},
            {"4er Einrad", 5}, {"6er Kunst", 6}, {"6er Einrad", 7}};
}

QStringList column(const QTreeWidget* list, int col)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(col);
    return texts;
}

// Keeps the drags the list starts instead of running them.
class DragCatcher : public UebungViewer
{
public:
    DragCatcher() : UebungViewer(nullptr, true) {}
    // Owns the drags it kept, since execDrag never runs them.
    ~DragCatcher() override { qDeleteAll(drags); }

    void move(Qt::MouseButtons buttons)
    {
        // Calls mouseMoveEvent directly at (5, 5) with the given buttons held, so no real pointer
        // or press is needed.
        QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, buttons, Qt::NoModifier);
        mouseMoveEvent(&event);
    }

    QList<QDrag*> drags;

protected:
    // Replaces the point where the list would run the drag, so the test can inspect the QDrag, its
    // data and its pixmap.
    void execDrag(QDrag* drag) override { drags << drag; }
};
} // namespace

class TestReglementViewer : public QObject
{
    Q_OBJECT

private slots:
    void radioButtonsStandInTwoRowsColumnByColumn_data();
    void radioButtonsStandInTwoRowsColumnByColumn();
    void unknownKindSelectsAndReportsTheFirst_data();
    void unknownKindSelectsAndReportsTheFirst();
    void sameKindTwiceIsReportedOnce();
    void newListKeepsTheChosenKind();
    void pointsAreShownWithTwoDecimals();
    void leftButtonAloneDragsTheFigureNumber();
    void otherButtonsStartNoDrag_data();
    void otherButtonsStartNoDrag();
    void pressingAFigureReportsItsNumber();
    void standAloneSearchesByNumberTextAndKind_data();
    void standAloneSearchesByNumberTextAndKind();
    void embeddedFiltersHideWhatTheSheetHolds_data();
    void embeddedFiltersHideWhatTheSheetHolds();
    void maximumWithoutMinimumIsAnUpperBound();
    void pointsValidator_data();
    void pointsValidator();
    void standAloneWindowIsMadeOnce();

private:
    RoutineFixture fixture;
};

void TestReglementViewer::radioButtonsStandInTwoRowsColumnByColumn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<int>("expectedColumn");
    // Buttons fill two rows column by column: index i sits at row i % 2 and column i / 2, so index
    // 3 is at row 1, column 1.
    const int places[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("kind %d", i + 1) << i << places[i][0] << places[i][1];
}

void TestReglementViewer::radioButtonsStandInTwoRowsColumnByColumn()
{
    QFETCH(int, index);
    QFETCH(int, expectedRow);
    QFETCH(int, expectedColumn);
    // The grid is read from the button's parent widget, and getItemPosition reports the button's
    // cell.
    DisziplinArtSelector selector(nullptr, sixKinds(), 1, DisziplinArtSelector::RadioButtons);
    QAbstractButton* button = selector.buttons()->button(index);
    auto* grid = qobject_cast<QGridLayout*>(button->parentWidget()->layout());
    QVERIFY(grid);
    int row = -1, col = -1, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(grid->indexOf(button), &row, &col, &rowSpan, &colSpan);
    QCOMPARE(row, expectedRow);
    QCOMPARE(col, expectedColumn);
}

void TestReglementViewer::unknownKindSelectsAndReportsTheFirst_data()
{
    QTest::addColumn<int>("visualType");
    QTest::newRow("radio buttons") << int(DisziplinArtSelector::RadioButtons);
    QTest::newRow("combo box") << int(DisziplinArtSelector::ComboBox);
}

void TestReglementViewer::unknownKindSelectsAndReportsTheFirst()
{
    QFETCH(int, visualType);
    DisziplinArtSelector selector(nullptr, sixKinds(), 6, visualType);
    QCOMPARE(selector.getDiszi(), 6);
    QSignalSpy reported(&selector, &DisziplinArtSelector::signalDisziChanged);
    // Id 3 is not in the list, so the selection falls back to the first kind, id 1, and reports it
    // exactly once.
    selector.setDiszi(3);
    QCOMPARE(selector.getDiszi(), 1);
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.at(0).at(0).toInt(), 1);
}

void TestReglementViewer::sameKindTwiceIsReportedOnce()
{
    DisziplinArtSelector selector(nullptr, sixKinds(), 1, DisziplinArtSelector::ComboBox);
    QSignalSpy reported(&selector, &DisziplinArtSelector::signalDisziChanged);
    // The second setDiszi(4), and re-selecting combo index 2 (also id 4), change nothing and emit
    // nothing; only the first change counts.
    selector.setDiszi(4);
    selector.setDiszi(4);
    selector.combo()->setCurrentIndex(2);
    selector.changed();
    QCOMPARE(reported.count(), 1);

    DisziplinArtSelector radios(nullptr, sixKinds(), 1, DisziplinArtSelector::RadioButtons);
    QSignalSpy clicked(&radios, &DisziplinArtSelector::signalDisziChanged);
    // Button index 3 carries id 5 (4er Einrad); clicking the already checked button again emits
    // nothing.
    radios.buttons()->button(3)->click();
    radios.buttons()->button(3)->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 5);
}

void TestReglementViewer::newListKeepsTheChosenKind()
{
    DisziplinArtSelector selector(nullptr, sixKinds(), 6, DisziplinArtSelector::ComboBox);
    // A new list that still holds the chosen id 6 keeps it; a list without it falls back to its
    // first entry, id 2.
    selector.setDisziList({{"2er Kunst", 2}, {"6er Kunst", 6}});
    QCOMPARE(selector.getDiszi(), 6);
    QCOMPARE(selector.combo()->count(), 2);
    selector.setDisziList({{"2er Kunst", 2}});
    QCOMPARE(selector.getDiszi(), 2);
}

void TestReglementViewer::pointsAreShownWithTwoDecimals()
{
    UebungViewer list(nullptr, true);
    ACFigure low;
    low.number = QStringLiteral("1001b");
    low.text = QStringLiteral("Reitsitz R.");
    low.points = 5.2;
    ACFigure high = low;
    high.number = QStringLiteral("1001c");
    high.points = 12.5;
    // Given in reverse order, the rows come out low before high. Points are right-aligned to five
    // characters with two decimals, so 5.2 gives " 5.20".
    list.ListChanged({high, low});
    QCOMPARE(column(&list, 0), QStringList({"1001b", "1001c"}));
    QCOMPARE(column(&list, 2), QStringList({" 5.20", "12.50"}));
}

void TestReglementViewer::leftButtonAloneDragsTheFigureNumber()
{
    DragCatcher list;
    ACFigure figure;
    figure.number = QStringLiteral("1001a");
    figure.text = QStringLiteral("Reitsitz HR.");
    figure.points = 0.5;
    list.ListChanged({figure});
    list.resize(400, 200);
    list.setCurrentItem(list.topLevelItem(0));
    // A move with only the left button held and a current item starts one drag, carrying just the
    // number as text/plain.
    list.move(Qt::LeftButton);
    QCOMPARE(list.drags.size(), 1);
    const QDrag* drag = list.drags.first();
    QCOMPARE(drag->mimeData()->formats(), QStringList("text/plain"));
    QCOMPARE(drag->mimeData()->text(), QStringLiteral("1001a"));
    // The drag pixmap spans the first two columns and one row, with light gray at its top-left
    // pixel.
    QCOMPARE(drag->pixmap().width(), list.columnWidth(0) + list.columnWidth(1));
    QCOMPARE(drag->pixmap().height(), list.visualItemRect(list.topLevelItem(0)).height());
    QCOMPARE(drag->pixmap().toImage().pixelColor(0, 0), QColor("lightgray"));
}

void TestReglementViewer::otherButtonsStartNoDrag_data()
{
    QTest::addColumn<int>("buttons");
    // Right alone, left plus right, and no button each start nothing, so the left button must be
    // held on its own.
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton);
    QTest::newRow("none") << int(Qt::NoButton);
}

void TestReglementViewer::otherButtonsStartNoDrag()
{
    QFETCH(int, buttons);
    DragCatcher list;
    ACFigure figure;
    figure.number = QStringLiteral("1001a");
    figure.text = QStringLiteral("Reitsitz HR.");
    list.ListChanged({figure});
    list.setCurrentItem(list.topLevelItem(0));
    list.move(Qt::MouseButtons(buttons));
    QVERIFY(list.drags.isEmpty());
}

void TestReglementViewer::pressingAFigureReportsItsNumber()
{
    UebungViewer list(nullptr, true);
    ACFigure figure;
    figure.number = QStringLiteral("1001c");
    figure.text = QStringLiteral("Reitsitz frh. HR.");
    list.ListChanged({figure});
    QSignalSpy selected(&list, &UebungViewer::uebungSelected);
    // A null item is ignored; any column of a real item reports the figure number once.
    list.uebungClicked(nullptr, 0);
    list.uebungClicked(list.topLevelItem(0), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("1001c"));
}

void TestReglementViewer::standAloneSearchesByNumberTextAndKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    // Number, text and kind must all match together, as the last row shows: no kind 1 figure meets
    // both number "2" and text "Reitsitz".
    QTest::newRow("number prefix") << 1 << "1001"
                                   << "" << QStringList{"1001a", "1001b", "1001c"};
    QTest::newRow("text") << 1 << ""
                          << "frh." << QStringList{"1001c"};
    QTest::newRow("number and text") << 1 << "100"
                                     << "R." << QStringList{"1001a", "1001b", "1001c"};
    QTest::newRow("kind") << 2 << ""
                          << "Rad 1" << QStringList{"2261a", "2270a"};
    QTest::newRow("nothing") << 1 << "2"
                             << "Reitsitz" << QStringList();
}

void TestReglementViewer::standAloneSearchesByNumberTextAndKind()
{
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    QVERIFY(fixture.isReady());
    ReglementViewer viewer(nullptr, &fixture.ruleset);
    // Before any search, the list already holds 33 figures.
    QCOMPARE(viewer.hitList()->topLevelItemCount(), 33);
    viewer.disciplineSelector()->setDiszi(kind);
    viewer.numberField()->setText(number);
    viewer.textField()->setText(text);
    viewer.suchen();
    QCOMPARE(column(viewer.hitList(), 0), hits);
}

void TestReglementViewer::embeddedFiltersHideWhatTheSheetHolds_data()
{
    QTest::addColumn<bool>("figure");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("no filter") << false << false << QStringList{"1001a", "1001b", "1001c"};
    QTest::newRow("figure") << true << false << QStringList{"1001b", "1001c"};
    QTest::newRow("group") << false << true << QStringList();
    QTest::newRow("both") << true << true << QStringList();
}

void TestReglementViewer::embeddedFiltersHideWhatTheSheetHolds()
{
    QFETCH(bool, figure);
    QFETCH(bool, group);
    QFETCH(QStringList, hits);
    QVERIFY(fixture.isReady());
    // The sheet holds 1002a and 1001a for kind 1. The figure filter removes 1001a itself, and the
    // group filter also removes 1001b and 1001c, so nothing found by "Reitsitz" remains.
    fixture.setRoutine(1, "1002a 1001a");
    DisziplinArtSelector selector(nullptr, fixture.ruleset.getDisciplineKinds(), 1, 1);
    // Passing the sheet and an outside selector builds the embedded viewer, whose filters refer to
    // the sheet's content.
    ReglementViewer viewer(nullptr, fixture.sheet, &selector);
    viewer.textField()->setText("Reitsitz");
    viewer.figureFilter()->setChecked(figure);
    viewer.groupFilter()->setChecked(group);
    viewer.suchen();
    QCOMPARE(column(viewer.hitList(), 0), hits);
}

void TestReglementViewer::maximumWithoutMinimumIsAnUpperBound()
{
    QVERIFY(fixture.isReady());
    fixture.setRoutine(1, "");
    DisziplinArtSelector selector(nullptr, fixture.ruleset.getDisciplineKinds(), 1, 1);
    ReglementViewer viewer(nullptr, fixture.sheet, &selector);
    // A comma decimal as the only bound acts as an upper limit, keeping 1001a and dropping 1099a.
    // The minimum "5," then keeps 1001b, 1001c and 1099a.
    viewer.maximumField()->setText("88,00");
    viewer.suchen();
    const QStringList hits = column(viewer.hitList(), 0);
    QVERIFY(hits.contains("1001a"));
    QVERIFY(!hits.contains("1099a"));
    viewer.maximumField()->clear();
    viewer.minimumField()->setText("5,");
    viewer.suchen();
    QCOMPARE(column(viewer.hitList(), 0), QStringList({"1001b", "1001c", "1099a"}));
}

void TestReglementViewer::pointsValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // The rows accept up to two integer digits, a comma or point, and up to two decimals. A lone
    // digit or empty text is only Intermediate, while "5," is already Acceptable.
    QTest::newRow("comma") << "12,5" << int(QValidator::Acceptable);
    QTest::newRow("point") << "12.50" << int(QValidator::Acceptable);
    QTest::newRow("bar") << "1|5" << int(QValidator::Invalid);
    QTest::newRow("digit alone") << "5" << int(QValidator::Intermediate);
    QTest::newRow("digit and comma") << "5," << int(QValidator::Acceptable);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("three digits") << "123" << int(QValidator::Invalid);
    QTest::newRow("three decimals") << "1,234" << int(QValidator::Invalid);
    QTest::newRow("letter") << "a" << int(QValidator::Invalid);
}

void TestReglementViewer::pointsValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    // pos starts at the end of the input, as it would after typing it.
    int pos = input.size();
    QCOMPARE(int(ReglementViewer::pointsValidator()->validate(input, pos)), state);
}

void TestReglementViewer::standAloneWindowIsMadeOnce()
{
    QVERIFY(fixture.isReady());
    QWidget top;
    QFont font = top.font();
    font.setPointSize(15);
    top.setFont(font);
    // The window takes the 15-point font of the widget passed in. A second call with the same
    // arguments returns the existing window instead of making another.
    ReglementViewer* first = ReglementViewer::showStandAlone(&top, &fixture.ruleset);
    QVERIFY(first->isWindow());
    QVERIFY(first->isVisible());
    QCOMPARE(first->font().pointSize(), 15);
    QCOMPARE(first->windowTitle(), QStringLiteral("Tarv2008-Qt (Reglement - Suche)"));
    QCOMPARE(ReglementViewer::showStandAlone(&top, &fixture.ruleset), first);
    QVERIFY(first->width() >= 640);
}

QTEST_MAIN(TestReglementViewer)
#include "tst_ReglementViewer.moc"
