/*
 * Measures each cell of one tree column through ColumnFitDelegate between beginMeasuring and
 * endMeasuring, and compares each size with a plain QStyledItemDelegate given the same option. Six
 * rows share one text but differ in check box, icon, font and size hint. They are measured top
 * down and bottom up, and measured again after a style sheet changes the item padding.
 */
#include "widgets/ColumnFitDelegate.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

// Equal texts measure differently beside a check box, a picture or in a
// larger font. Whatever order the view measures its rows in while a fit
// runs, every cell gets the size the styled delegate gives it.
class TestColumnFitDelegate : public QObject
{
    Q_OBJECT

private:
    // One tree serves every test function; initTestCase fills it once.
    QTreeWidget tree;

    QTreeWidgetItem* addRow(const QString& text)
    {
        auto* row = new QTreeWidgetItem(&tree);
        row->setText(0, text);
        return row;
    }

    QList<QModelIndex> cells() const
    {
        QList<QModelIndex> indexes;
        // Only column 0 of the top-level rows is measured.
        for (int row = 0; row < tree.topLevelItemCount(); ++row)
            indexes << tree.model()->index(row, 0);
        return indexes;
    }

    QStyleOptionViewItem viewOption() const
    {
        QStyleOptionViewItem option;
        // The option takes the tree's state, palette and font. Its widget stays null here;
        // nothingIsRememberedAfterAFit sets it to the tree.
        option.initFrom(&tree);
        option.font = tree.font();
        return option;
    }

private slots:
    void initTestCase()
    {
        addRow("Emil Kunz");
        addRow("Emil Kunz")->setCheckState(0, Qt::Unchecked);
        addRow("Emil Kunz")->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DirIcon));
        QFont large = tree.font();
        large.setPointSize(large.pointSize() * 2);
        addRow("Emil Kunz")->setFont(0, large);
        addRow("Emil Kunz")->setSizeHint(0, QSize(300, 40));
        // This plain row equals the first one. In either order, a plain row is therefore measured
        // after decorated rows with the same text.
        addRow("Emil Kunz");
    }

    void everyCellMeasuresAsStyled_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("top down") << false;
        QTest::newRow("bottom up") << true;
    }

    void everyCellMeasuresAsStyled()
    {
        QFETCH(bool, reversed);
        QList<QModelIndex> indexes = cells();
        // Bottom up, the last plain row is measured first and the first plain row last.
        if (reversed)
            std::reverse(indexes.begin(), indexes.end());
        QStyledItemDelegate styled;
        ColumnFitDelegate fitting(nullptr);
        const QStyleOptionViewItem option = viewOption();
        fitting.beginMeasuring();
        // Each size is compared with the styled delegate's size for the same index and option.
        for (const QModelIndex& index : indexes)
            QCOMPARE(fitting.sizeHint(option, index), styled.sizeHint(option, index));
        fitting.endMeasuring();
    }

    // A fit measures with the style of its own time.
    void nothingIsRememberedAfterAFit()
    {
        ColumnFitDelegate fitting(nullptr);
        QStyledItemDelegate styled;
        QStyleOptionViewItem option = viewOption();
        option.widget = &tree;
        const QModelIndex first = cells().first();
        fitting.beginMeasuring();
        const QSize before = fitting.sizeHint(option, first);
        fitting.endMeasuring();
        // Twenty pixels of padding on both sides widen the item. A size kept from the first fit
        // would then differ from the styled one.
        tree.setStyleSheet("QTreeView::item { padding: 0 20px; }");
        fitting.beginMeasuring();
        QCOMPARE(fitting.sizeHint(option, first), styled.sizeHint(option, first));
        // This shows the sheet really changed the measure, so the equality above does not hold
        // merely because nothing changed.
        QVERIFY(fitting.sizeHint(option, first) != before);
        fitting.endMeasuring();
        // Clears the sheet from the shared tree.
        tree.setStyleSheet(QString());
    }
};

QTEST_MAIN(TestColumnFitDelegate)
#include "tst_ColumnFitDelegate.moc"
