#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/LanguageFixture.h"
#include "support/TestFolder.h"

#include "exchange/DateiDialog.h"
#include "shell/TarvAppWindow.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>

#include <memory>

// Files handed over by a second start of the program.
class TestImportRequests : public QObject
{
    Q_OBJECT

private slots:
    void aRequestDuringAnImportsDialogRunsAfterIt();
    void aRequestDuringAModalDialogRunsAfterIt_data();
    void aRequestDuringAModalDialogRunsAfterIt();
    void aRequestWaitingWhenTheWindowClosesIsNotRun();

private:
    static int shownImportDialogs()
    {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += qobject_cast<DateiDialog*>(widget) && widget->isVisible() ? 1 : 0;
        return shown;
    }
    // The dialogs shown beside this one.
    static int othersShown(const QDialog& dialog)
    {
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            shown += widget != &dialog && qobject_cast<QDialog*>(widget) && widget->isVisible();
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

void TestImportRequests::aRequestDuringAModalDialogRunsAfterIt_data()
{
    QTest::addColumn<bool>("openDialog");
    QTest::newRow("the dialog of Open") << true;
    QTest::newRow("another modal dialog") << false;
}

// The dialog might go on to change the file in use; the import's own dialog
// opens only once it has closed.
void TestImportRequests::aRequestDuringAModalDialogRunsAfterIt()
{
    QFETCH(bool, openDialog);
    LanguageFixture fixture;
    QSettings().setValue("LANGUAGE", "DE");
    TarvAppWindow window;
    TestFolder folder;
    const QString file = folder.write("meldung.xml", "<Meldung/>");
    QStringList shown;
    DialogCloser closer(false);
    closer.setLook([&](QDialog& dialog) {
        shown << QString("%1 beside %2")
                     .arg(dialog.metaObject()->className())
                     .arg(othersShown(dialog));
        if (shown.size() == 1)
            window.processImportRequest({file});
    });
    if (openDialog) {
        window.open();
    } else {
        QDialog modal(&window);
        modal.exec();
    }
    QTRY_COMPARE_WITH_TIMEOUT(closer.closedCount(), 2, eventTimeoutMs);
    QCOMPARE(shown.value(1), QString("DateiDialog beside 0"));
}

// The later start that handed the file over has ended: the window names it.
void TestImportRequests::aRequestWaitingWhenTheWindowClosesIsNotRun()
{
    LanguageFixture fixture;
    QSettings().setValue("LANGUAGE", "DE");
    TarvAppWindow window;
    window.show();
    TestFolder folder;
    const QString file = folder.write("meldung.xml", "<Meldung/>");
    DialogCloser closer(false);
    closer.setLook([&](QDialog&) {
        if (closer.closedCount() == 0) {
            window.processImportRequest({file});
            QVERIFY(window.close());
        }
    });
    QDialog modal(&window);
    modal.exec();
    // The queued look at the waiting imports.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closer.closedCount(), 1);
    QCOMPARE(shownImportDialogs(), 0);
    QCOMPARE(fixture.environment.boxReadings(),
             QStringList("Das Programm wird beendet; diese Dateien wurden nicht mehr "
                         "importiert:\n\n" +
                         file));
}

QTEST_MAIN(TestImportRequests)
#include "tst_ImportRequests.moc"
