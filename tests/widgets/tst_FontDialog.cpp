#include "widgets/FontDialog.h"

#include "support/ScreenAndFont.h"

#include <QApplication>
#include <QListView>
#include <QTest>

class TestFontDialog : public QObject
{
    Q_OBJECT

private slots:
    void everyListShowsItsRowsWithinTheScreen_data() { ScreenAndFont::addFontRows(); }

    void everyListShowsItsRowsWithinTheScreen()
    {
        QFETCH(int, points);
        const ScreenAndFont screen(QSize(1366, 768), points);
        screen.applyFont();
        FontDialog dialog(QApplication::font(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(screen.area.contains(dialog.frameGeometry()));
        const QList<QListView*> lists = dialog.findChildren<QListView*>();
        QCOMPARE(lists.size(), 3);
        for (const QListView* list : lists) {
            const int rows = list->viewport()->height() / list->sizeHintForRow(0);
            QVERIFY2(rows >= FontDialog::shownRows, qPrintable(QString::number(rows)));
        }
    }
};

QTEST_MAIN(TestFontDialog)
#include "tst_FontDialog.moc"
