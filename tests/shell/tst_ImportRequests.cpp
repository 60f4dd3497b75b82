#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/LanguageFixture.h"
#include "support/TestFolder.h"

#include "exchange/DateiDialog.h"
#include "exchange/ImportLogoDecoding.h"
#include "shell/TarvAppWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {
class TopWindow : public TarvAppWindow
{
public:
    MeldeListeDB& database() { return db; }
};

// A registration of the club "RV Nord" with a logo.
QByteArray registrationWithLogo()
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    QFile file(QStringLiteral(TEST_DATA_DIR "/../../editors/data/meldung.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll()
        .replace("RV Nord &amp; Süd", "RV Nord")
        .replace("</Meldung>",
                 "<Logo Verein=\"RV Nord\">" + png.data().toBase64() + "</Logo></Meldung>");
}
} // namespace

// Files handed over by a second start of the program.
class TestImportRequests : public QObject
{
    Q_OBJECT

private slots:
    void aRequestDuringAnImportsDialogRunsAfterIt();
    void aRequestDuringAModalDialogRunsAfterIt_data();
    void aRequestDuringAModalDialogRunsAfterIt();
    void aRequestWaitingWhenTheWindowClosesIsNotRun();
    void theWindowClosesOnlyOnceTheRunningImportHasEnded();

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

// While the logos are made, before the import's box shows and holds back
// what the user does, the window manager may still close the window: the
// window stays open under the import, which stores the file, and closes
// once it has ended.
void TestImportRequests::theWindowClosesOnlyOnceTheRunningImportHasEnded()
{
    LanguageFixture fixture;
    QSettings().setValue("LANGUAGE", "DE");
    TopWindow window;
    window.show();
    TestFolder folder;
    const QString file = folder.write("meldung.xml", registrationWithLogo());
    QSemaphore letGo;
    std::atomic<bool> held{false};
    PictureWork::setGate([&] {
        held = true;
        letGo.tryAcquire(1, eventTimeoutMs);
    });
    const auto ungate = qScopeGuard([] { PictureWork::setGate(nullptr); });
    bool closedUnderTheImport = false;
    bool shownAfterClose = false;
    QTimer closing;
    QObject::connect(&closing, &QTimer::timeout, [&] {
        if (!held || closedUnderTheImport)
            return;
        closedUnderTheImport = true;
        window.close();
        shownAfterClose = window.isVisible();
        letGo.release();
    });
    closing.start(0);
    DialogCloser closer(true);
    window.processImportRequest({file});
    QVERIFY(closedUnderTheImport);
    QVERIFY(shownAfterClose);
    OrvoDBList<Club> clubs;
    QVERIFY(window.database().getClubs(clubs, nullptr, Club::UNSORTED, Club::WITH_LOGO));
    QCOMPARE(clubs.size(), 1);
    QCOMPARE(clubs.first().name(), QString("RV Nord"));
    QVERIFY(!clubs.first().logo.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
}

QTEST_MAIN(TestImportRequests)
#include "tst_ImportRequests.moc"
