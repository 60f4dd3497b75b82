#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/LanguageFixture.h"
#include "support/TestFolder.h"

#include "exchange/DateiDialog.h"
#include "shell/TarvAppWindow.h"

#include <QApplication>
#include <QSettings>
#include <QTest>

#include <memory>

// Files handed over by a second start of the program.
class TestImportRequests : public QObject
{
    Q_OBJECT

private slots:
    void aRequestDuringAnImportsDialogRunsAfterIt();

private:
    static int shownImportDialogs()
    {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += qobject_cast<DateiDialog*>(widget) && widget->isVisible() ? 1 : 0;
        return shown;
    }
};

// The second start's request arrives while the first import's dialog is
// open; its own import opens only after the first one has ended.
void TestImportRequests::aRequestDuringAnImportsDialogRunsAfterIt()
{
    LanguageFixture fixture;
    QSettings().setValue("LANGUAGE", "DE");
    TarvAppWindow window;
    TestFolder folder;
    const QString first = folder.write("erste.xml", "<Meldung/>");
    const QString second = folder.write("zweite.xml", "<Meldung/>");
    QList<int> dialogsShown;
    DialogCloser closer(false);
    closer.setLook([&](QDialog&) {
        dialogsShown << shownImportDialogs();
        if (dialogsShown.size() == 1)
            window.processImportRequest({second});
    });
    window.processImportRequest({first});
    QTRY_COMPARE_WITH_TIMEOUT(closer.closedCount(), 2, eventTimeoutMs);
    QCOMPARE(dialogsShown, (QList<int>{1, 1}));
}

QTEST_MAIN(TestImportRequests)
#include "tst_ImportRequests.moc"
