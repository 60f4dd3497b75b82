#include "widgets/FontDialog.h"

#include "widgets/WindowPlacement.h"

#include "support/ScreenAndFont.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListView>
#include <QTest>

class TestFontDialog : public QObject
{
    Q_OBJECT

private slots:
    // The usual sizes on a common screen, large ones on a small screen,
    // where not all rows fit, and a large one on a large screen, where
    // Qt's own dialog would show fewer rows.
    void everyListShowsTheRowsThatFitWithinTheScreen_data()
    {
        QTest::addColumn<QSize>("screenSize");
        QTest::addColumn<int>("points");
        for (const int points : {9, 12, 14})
            QTest::addRow("1366 x 768, %d pt", points) << QSize(1366, 768) << points;
        for (const int points : {18, 24})
            QTest::addRow("800 x 600, %d pt", points) << QSize(800, 600) << points;
        QTest::newRow("1920 x 1200, 24 pt") << QSize(1920, 1200) << 24;
    }

    void everyListShowsTheRowsThatFitWithinTheScreen()
    {
        QFETCH(QSize, screenSize);
        QFETCH(int, points);
        const ScreenAndFont screen(screenSize, points);
        screen.applyFont();
        FontDialog dialog(QApplication::font(), nullptr);
        const QSize room = WindowPlacement::room(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(screen.area.contains(dialog.frameGeometry()));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QVERIFY(dialog.rect().contains(QRect(buttons->mapTo(&dialog, QPoint()), buttons->size())));
        const QList<QListView*> lists = dialog.findChildren<QListView*>();
        QCOMPARE(lists.size(), 3);
        for (const QListView* list : lists) {
            const int row = list->sizeHintForRow(0);
            const int rows = list->viewport()->height() / row;
            // All rows, or as many as the screen has room for.
            QVERIFY2(rows >= FontDialog::shownRows || dialog.height() + row > room.height(),
                     qPrintable(QString("%1 rows in %2 of %3 px")
                                    .arg(rows)
                                    .arg(dialog.height())
                                    .arg(room.height())));
        }
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_FontDialog.moc"
