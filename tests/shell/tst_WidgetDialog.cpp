#include "shell/WidgetDialog.h"

#include "support/ScreenAndFont.h"
#include "support/SizedContent.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QTest>

class TestWidgetDialog : public QObject
{
    Q_OBJECT

private slots:
    // The dialog is sized from the screen it opens on (here one set for the
    // test, larger than the platform's): the whole content where it fits,
    // and the dialog inside the screen.
    void theContentShowsWithinItsScreen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<bool>("whole");
        QTest::newRow("larger than the platform's screen") << QSize(1100, 600) << true;
        QTest::newRow("larger than the screen") << QSize(3000, 3000) << false;
    }

    void theContentShowsWithinItsScreen()
    {
        QFETCH(QSize, content);
        QFETCH(bool, whole);
        const ScreenAndFont screen(QSize(1366, 768), QApplication::font().pointSize());
        QObject owner;
        WindowPlacement::install(&owner);
        auto* shown = new SizedContent(content);
        WidgetDialog dialog(shown, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(screen.area.contains(
            dialog.geometry().marginsAdded(WindowPlacement::frameOf(&dialog))));
        QCOMPARE(shown->width() >= content.width() && shown->height() >= content.height(), whole);
    }
};

QTEST_MAIN(TestWidgetDialog)
#include "tst_WidgetDialog.moc"
