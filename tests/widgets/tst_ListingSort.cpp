/*
 * Tests ListingSort, which sorts a list of tree rows by the sort indicator of the listing's
 * header. It sorts in steps and calls a callback between them; a false result stops the sort and
 * leaves the rows in their old order. Its order must equal QTreeWidget::sortItems on the same
 * rows, including the order of equal texts. It also sorts the children of given rows.
 */
#include "widgets/ListingSort.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

// The listings sort their rows themselves, in steps between which the
// window repaints: the order must be the one the tree's own sort gives.
class TestListingSort : public QObject
{
    Q_OBJECT

private:
    // Rows whose second column holds the texts, numbered in the first; an
    // empty text is a cell never set.
    static QList<QTreeWidgetItem*> rowsOf(const QStringList& texts)
    {
        // The first column keeps the starting index, so a row stays identifiable after sorting.
        QList<QTreeWidgetItem*> rows;
        for (int index = 0; index < texts.size(); ++index) {
            auto* row = new QTreeWidgetItem;
            row->setText(0, QString::number(index));
            if (!texts.at(index).isEmpty())
                row->setText(1, texts.at(index));
            rows << row;
        }
        return rows;
    }

    static QStringList numbers(const QList<QTreeWidgetItem*>& rows)
    {
        QStringList shown;
        for (const QTreeWidgetItem* row : rows)
            shown << row->text(0);
        return shown;
    }

    // Makes 1000 texts in which every seventh entry is empty and the others are Name n with n =
    // (index * 37) % 101. For example, index 1 gives Name 37 and index 3 gives Name 10. This
    // yields many repeated texts in scattered order.
    static QStringList manyTexts()
    {
        QStringList texts;
        for (int index = 0; index < 1000; ++index)
            texts << (index % 7 == 0 ? QString() : QString("Name %1").arg((index * 37) % 101));
        return texts;
    }

private slots:
    void sortsAsTheTreeDoes_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Qt::SortOrder>("order");
        // The short list mixes case (b, B), a repeated a and an unset cell, to check ties and case
        // against the tree's order.
        const QStringList few{"b", "a", "", "B", "a", "c"};
        QTest::newRow("few, ascending") << few << Qt::AscendingOrder;
        QTest::newRow("few, descending") << few << Qt::DescendingOrder;
        QTest::newRow("many, ascending") << manyTexts() << Qt::AscendingOrder;
        QTest::newRow("many, descending") << manyTexts() << Qt::DescendingOrder;
    }

    void sortsAsTheTreeDoes()
    {
        QFETCH(QStringList, texts);
        QFETCH(Qt::SortOrder, order);
        QTreeWidget tree;
        tree.setColumnCount(2);
        tree.addTopLevelItems(rowsOf(texts));
        // The reference order comes from the tree's own sort on column 1.
        tree.sortItems(1, order);
        QList<QTreeWidgetItem*> byTree;
        for (int index = 0; index < tree.topLevelItemCount(); ++index)
            byTree << tree.topLevelItem(index);

        QTreeWidget listing;
        listing.setColumnCount(2);
        // ListingSort reads its column and direction from the header's sort indicator, so the
        // indicator is set here.
        listing.header()->setSortIndicator(1, order);
        QList<QTreeWidgetItem*> rows = rowsOf(texts);
        int steps = 0;
        // The callback counts the steps and always lets the sort go on.
        QVERIFY(ListingSort(&listing).sort(rows, [&steps] {
            ++steps;
            return true;
        }));
        QCOMPARE(numbers(rows), numbers(byTree));
        // Many rows take many steps, each of a few of them.
        QVERIFY(steps >= texts.size() / 64);
        // The rows were never added to the listing, so the test owns them and deletes them.
        qDeleteAll(rows);
    }

    // Stopped at a step, the rows stay as they were.
    void aSortStoppedLeavesTheRows()
    {
        QTreeWidget listing;
        listing.setColumnCount(2);
        listing.header()->setSortIndicator(1, Qt::AscendingOrder);
        QList<QTreeWidgetItem*> rows = rowsOf(manyTexts());
        const QStringList before = numbers(rows);
        int steps = 0;
        // The fifth call returns false, so the sort stops after exactly five steps and reports
        // failure.
        QVERIFY(!ListingSort(&listing).sort(rows, [&steps] { return ++steps < 5; }));
        QCOMPARE(steps, 5);
        QCOMPARE(numbers(rows), before);
        qDeleteAll(rows);
    }

    void childRowsAreSortedToo()
    {
        QTreeWidget listing;
        listing.setColumnCount(2);
        listing.header()->setSortIndicator(1, Qt::AscendingOrder);
        auto* parent = new QTreeWidgetItem;
        parent->addChildren(rowsOf({"c", "a", "b"}));
        // Sorts the children of the given parent by the header's column, which is column 1 here.
        ListingSort(&listing).sortChildrenOf({parent});
        QStringList children;
        for (int child = 0; child < parent->childCount(); ++child)
            children << parent->child(child)->text(1);
        QCOMPARE(children, QStringList({"a", "b", "c"}));
        delete parent;
    }
};

QTEST_MAIN(TestListingSort)
#include "tst_ListingSort.moc"
