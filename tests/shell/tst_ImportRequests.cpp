#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/LanguageFixture.h"
#include "support/ReadingConnection.h"
#include "support/TerminationInLockWait.h"
#include "support/TestFolder.h"

#include "exchange/DateiDialog.h"
#include "exchange/ImportLogoDecoding.h"
#include "records/Athlete.h"
#include "records/Club.h"
#include "shell/BlockedCloseFilter.h"
#include "shell/TarvAppWindow.h"
#include "storage/BusyState.h"
#include "storage/OrvoDB.h"
#include "storage/ProgramEnd.h"
#include "widgets/OrvoDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <QAbstractEventDispatcher>

#include <atomic>
#include <csignal>
#include <memory>
#include <xcb/xcb.h>

namespace {
class TopWindow : public TarvAppWindow
{
public:
    MeldeListeDB& database() { return db; }
    bool closesAllWindows() const { return closeAllTimer->isActive(); }
};

// Counts the close events a window gets.
class CloseCount : public QObject
{
public:
    explicit CloseCount(QWidget* window) { window->installEventFilter(this); }
    int count() const { return closes; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        closes += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }

private:
    int closes = 0;
};

void inGerman()
{
    QSettings().setValue("LANGUAGE", "DE");
}

// The program started in German with its top window shown, and a
// registration file for a later start to hand over.
struct Started
{
    Started() { window.show(); }

    LanguageFixture fixture;
    const bool german = (inGerman(), true);
    TopWindow window;
    TestFolder folder;
    const QString file = folder.write("meldung.xml", "<Meldung/>");
};

// Runs the call inside a wait for the program's own work, as a save waits
// for a picture still read, and ends the wait after it.
void insideAWait(QObject* context, const std::function<void()>& call)
{
    BusyState::Wait wait(QStringLiteral("Speichern"), QStringLiteral("Das Bild wird gelesen …"));
    bool called = false;
    QTimer::singleShot(0, context, [&] {
        call();
        called = true;
    });
    QVERIFY(wait.until([&called] { return called; }));
}

// The registration of one rider, Tom Berg of the club "RV Nord & Süd", on
// the ruleset of 2022.
QByteArray registration()
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/../../editors/data/meldung.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Started, with the registration of Tom Berg written for a later start to
// hand over, and no box recorded yet.
struct Registered : Started
{
    Registered() { fixture.environment.clearBoxes(); }

    const QString registered = folder.write("meldung.xml", registration());
};

// A registration of the club "RV Nord" with a logo.
QByteArray registrationWithLogo()
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    return registration()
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
    void aRequestDuringAWaitRunsOnceAfterIt_data();
    void aRequestDuringAWaitRunsOnceAfterIt();
    void aCloseDuringAWaitClosesOnceAfterIt_data();
    void aCloseDuringAWaitClosesOnceAfterIt();
    void noImportWithoutAnOpenFile_data();
    void noImportWithoutAnOpenFile();
    void aTerminationSignalNamesTheRequestsNotRunBeforeTheEnd();
    void theWindowManagersCloseUnderAModalBox_data();
    void theWindowManagersCloseUnderAModalBox();
    void aCloseDuringAnImportImportsNoFileWaiting_data();
    void aCloseDuringAnImportImportsNoFileWaiting();
    void aTerminationSignalAnswersNoQuestionOfAnImport_data();
    void aTerminationSignalAnswersNoQuestionOfAnImport();
    void aTerminationSignalEndsAnImportsLockWait();
    void aTerminationSignalClosesAnImportsEditorUnsaved();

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

void TestImportRequests::aRequestDuringAWaitRunsOnceAfterIt_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("a file handed over") << false;
    QTest::newRow("Open") << true;
}

// A save waits for a picture still read; a file handed over meanwhile is
// not imported inside that wait, nor another file opened, but once after it.
void TestImportRequests::aRequestDuringAWaitRunsOnceAfterIt()
{
    QFETCH(bool, open);
    Started started;
    TopWindow& window = started.window;
    QList<bool> busyAtDialog;
    DialogCloser closer(false);
    closer.setLook([&](QDialog&) { busyAtDialog << BusyState::isBusy(); });
    insideAWait(&window, [&] {
        if (open)
            window.open();
        else
            window.processImportRequest({started.file});
    });
    QCOMPARE(closer.closedCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(closer.closedCount(), 1, eventTimeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(busyAtDialog, QList<bool>{false});
}

void TestImportRequests::aCloseDuringAWaitClosesOnceAfterIt_data()
{
    QTest::addColumn<bool>("inAnImport");
    QTest::newRow("a wait") << false;
    QTest::newRow("a wait inside an import") << true;
}

// The window's close button or a termination signal, twice, while the
// program waits for its own work: the window stays open through the wait
// (and the import around it) and closes once after.
void TestImportRequests::aCloseDuringAWaitClosesOnceAfterIt()
{
    QFETCH(bool, inAnImport);
    Started started;
    TopWindow& window = started.window;
    CloseCount closes(&window);
    bool openInTheWait = false;
    const auto closeTwice = [&] {
        insideAWait(&window, [&] {
            window.close();
            window.close();
            openInTheWait = window.isVisible();
        });
    };
    bool openAfterTheWait = false;
    DialogCloser closer(false);
    closer.setLook([&](QDialog&) {
        closeTwice();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        openAfterTheWait = window.isVisible();
    });
    if (inAnImport)
        window.processImportRequest({started.file});
    else
        closeTwice();
    QVERIFY(openInTheWait);
    QCOMPARE(openAfterTheWait, inAnImport);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    const int closed = closes.count();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(closes.count(), closed);
    QCOMPARE(closed, inAnImport ? 4 : 3);
}

void TestImportRequests::noImportWithoutAnOpenFile_data()
{
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("handed over") << true;
    QTest::newRow("from the menu") << false;
}

// Another program held the file at the start and the user gave up: nothing
// can be stored, and the user reads that this is why nothing is imported.
void TestImportRequests::noImportWithoutAnOpenFile()
{
    QFETCH(bool, handedOver);
    Started started;
    TopWindow& window = started.window;
    const QString& file = started.file;
    window.database().close();
    started.fixture.environment.clearBoxes();
    DialogCloser closer(false);
    if (handedOver)
        window.processImportRequest({file});
    else
        window.Import();
    QCOMPARE(closer.closedCount(), 0);
    QCOMPARE(started.fixture.environment.boxReadings(),
             QStringList(handedOver ? "Ohne geöffnete Datenbank wurden diese Dateien nicht "
                                      "importiert:\n\n" +
                                          file
                                    : "Ohne geöffnete Datenbank kann nichts importiert werden."));
}

// A termination signal while the dialog of "Open" stands and a file handed
// over waits for it: the program closes as the window's close does, and the
// file not imported is named before the other windows are closed, which
// would take the box away.
void TestImportRequests::aTerminationSignalNamesTheRequestsNotRunBeforeTheEnd()
{
    Started started;
    TopWindow& window = started.window;
    const QString& file = started.file;
    TestEnvironment& environment = started.fixture.environment;
    environment.clearBoxes();
    bool othersClosingAtTheBox = true;
    environment.setLook(
        [&](const OrvoMessageBox::Shown&) { othersClosingAtTheBox = window.closesAllWindows(); });
    QTimer::singleShot(0, &window, [&] {
        window.processImportRequest({file});
        ::raise(SIGTERM);
    });
    window.open();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    QCOMPARE(environment.boxReadings(),
             QStringList("Das Programm wird beendet; diese Dateien wurden nicht mehr "
                         "importiert:\n\n" +
                         file));
    QVERIFY(!othersClosingAtTheBox);
    QCOMPARE(shownImportDialogs(), 0);
}

void TestImportRequests::theWindowManagersCloseUnderAModalBox_data()
{
    QTest::addColumn<bool>("inAnImport");
    QTest::newRow("an import's dialog") << true;
    QTest::newRow("another modal dialog") << false;
}

// Under X the window manager asks the top window to close while a modal box
// blocks it, which Qt drops unseen: inside an import (its progress box, its
// report) the window closes once the import has ended; under another modal
// box it stays open, as Qt leaves it.
void TestImportRequests::theWindowManagersCloseUnderAModalBox()
{
    QFETCH(bool, inAnImport);
    const BlockedCloseFilter::Atoms atoms{301, 302};
    BlockedCloseFilter::useAtoms(atoms);
    const auto noAtoms = qScopeGuard([] { BlockedCloseFilter::useAtoms({}); });
    Started started;
    TopWindow& window = started.window;
    bool openUnderTheBox = false;
    DialogCloser closer(false);
    closer.setLook([&](QDialog&) {
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = xcb_window_t(window.winId());
        request.type = atoms.protocols;
        request.data.data32[0] = atoms.deleteWindow;
        long result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &request,
                                                                &result);
        openUnderTheBox = window.isVisible();
    });
    if (inAnImport) {
        window.processImportRequest({started.file});
    } else {
        QDialog modal(&window);
        modal.exec();
    }
    QVERIFY(openUnderTheBox);
    QCOMPARE(closer.closedCount(), 1);
    if (inAnImport)
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.isVisible(), !inAnImport);
}

void TestImportRequests::aCloseDuringAnImportImportsNoFileWaiting_data()
{
    QTest::addColumn<bool>("signalled");
    QTest::newRow("the window's close") << false;
    QTest::newRow("a termination signal") << true;
}

// While the import of a request's first file runs, another start hands a
// file over, and the window is asked to close. The running import ends;
// neither the request's second file nor the file handed over is imported:
// the window names both as it closes.
void TestImportRequests::aCloseDuringAnImportImportsNoFileWaiting()
{
    QFETCH(bool, signalled);
    Started started;
    TopWindow& window = started.window;
    const QString second = started.folder.write("zweite.xml", "<Meldung/>");
    const QString handedOver = started.folder.write("dritte.xml", "<Meldung/>");
    TestEnvironment& environment = started.fixture.environment;
    environment.clearBoxes();
    DialogCloser closer(true);
    closer.setLook([&](QDialog&) {
        if (closer.closedCount() > 0)
            return;
        window.processImportRequest({handedOver});
        if (signalled)
            ::raise(SIGTERM);
        else
            window.close();
    });
    window.processImportRequest({started.file, second});
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    QCOMPARE(closer.closedCount(), 1);
    QCOMPARE(environment.lastBoxReading(),
             "Das Programm wird beendet; diese Dateien wurden nicht mehr importiert:\n\n" + second +
                 "\n" + handedOver);
    // After the signal the names go to the log, and no box waits for them.
    QCOMPARE(environment.boxes().last().blocking, !signalled);
}

void TestImportRequests::aTerminationSignalAnswersNoQuestionOfAnImport_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("whether to take sheets of another ruleset")
        << "Wollen Sie die Wertungsbogen importieren?" << QList<int>{1, 2, 0};
    QTest::newRow("whether an athlete is a similar one stored")
        << "Tom Bergx" << QList<int>{1, 0, 0};
}

// A termination signal while a question of the import stands: nobody may be
// there to answer, and the closed box is taken for no answer (the user would
// have said Yes). The import stops there, keeping what it stored before,
// tells so, and the program ends.
void TestImportRequests::aTerminationSignalAnswersNoQuestionOfAnImport()
{
    QFETCH(QString, asked);
    QFETCH(QList<int>, rows);
    Started started;
    TopWindow& window = started.window;
    MeldeListeDB& db = window.database();
    if (asked == "Tom Bergx") {
        Club club;
        club.Name("RV Nord & Süd");
        club.verband = "BDR";
        Athlete similar;
        similar.setName("Tom Bergx");
        similar.setClub(db.insertClub(club));
        similar.setBirthday(QDate(1995, 7, 4));
        similar.setGender(1);
        similar.setNation("GER");
        QVERIFY(db.insertAthlete(similar) > 0);
    }
    const QString file = started.folder.write("meldung.xml", registration());
    TestEnvironment& environment = started.fixture.environment;
    environment.clearBoxes();
    environment.queueAnswer(QMessageBox::Yes);
    bool signalled = false;
    environment.setLook([&](const OrvoMessageBox::Shown& box) {
        if (signalled || !box.text.contains(asked))
            return;
        signalled = true;
        // The box runs the event loop, which takes the signal.
        ::raise(SIGTERM);
        QCoreApplication::processEvents();
    });
    DialogCloser closer(true);
    window.processImportRequest({file});
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    environment.setLook(nullptr);
    QVERIFY(signalled);
    // The question at which the signal came is the last but the report.
    const QStringList readings = environment.boxReadings();
    QVERIFY(readings.size() >= 2);
    QVERIFY(readings.at(readings.size() - 2).contains(asked));
    // The report goes to the log: nobody is there to read it in a box.
    const QList<OrvoMessageBox::Shown> boxes = environment.boxes();
    QVERIFY(boxes.at(boxes.size() - 2).blocking);
    QVERIFY(!boxes.last().blocking);
    QVERIFY2(readings.last().startsWith("Der Import der Datei „meldung.xml“ wurde abgebrochen.\n\n"
                                        "Das Programm wird beendet: Der Import wurde bei einer "
                                        "Frage abgebrochen, die niemand beantwortet hat.\n\n"),
             qPrintable(readings.last()));
    const int athletesBefore = asked == "Tom Bergx" ? 1 : 0;
    QCOMPARE((QList<int>{db.getCount("vereine"), db.getCount("sportler") - athletesBefore,
                         db.getCount("starter")}),
             rows);
}

// A termination signal while the import waits for another program's write
// lock: the wait ends with the lock still held, nothing is written, the
// import's stop message goes to the log without waiting for anybody, and
// the window closes.
void TestImportRequests::aTerminationSignalEndsAnImportsLockWait()
{
    Registered started;
    TopWindow& window = started.window;
    MeldeListeDB& db = window.database();
    TestEnvironment& environment = started.fixture.environment;
    ReadingConnection writer(db.getFileName(), eventTimeoutMs, ReadingConnection::Write);
    QVERIFY(writer.isReading());
    TerminationInLockWait signal;
    DialogCloser closer(true);
    window.processImportRequest({started.registered});
    signal.join();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    QVERIFY(!ReadingConnection::writableAtOnce(db.getFileName()));
    writer.end();
    QCOMPARE((QList<int>{db.getCount("vereine"), db.getCount("sportler"), db.getCount("starter")}),
             (QList<int>{0, 0, 0}));
    const QList<OrvoMessageBox::Shown> boxes = environment.boxes();
    QVERIFY(!boxes.isEmpty());
    QVERIFY(!boxes.last().blocking);
    QVERIFY2(
        boxes.last().reading().startsWith("Der Import der Datei „meldung.xml“ wurde abgebrochen."),
        qPrintable(boxes.last().reading()));
}

// A termination signal while the editor of an import's hook stands (a
// sheet the checks refused, which the user began to mend): it is a question
// of the import that nobody answers. It closes unsaved, asking nothing, the
// import stops there, and the program ends with the one signal.
void TestImportRequests::aTerminationSignalClosesAnImportsEditorUnsaved()
{
    Registered started;
    TopWindow& window = started.window;
    MeldeListeDB& db = window.database();
    TestEnvironment& environment = started.fixture.environment;
    QStringList editors;
    bool closedBySignal = false;
    DialogCloser closer(true);
    closer.setLook([&editors, &closedBySignal](QDialog& dialog) {
        if (!qobject_cast<OrvoDialog*>(&dialog))
            return;
        editors << dialog.windowTitle();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("pbPlace")), "Wien");
        // The editor runs the event loop, which takes the signal.
        ::raise(SIGTERM);
        QCoreApplication::processEvents();
        closedBySignal = !dialog.isVisible() && ProgramEnd::isAsked();
    });
    window.processImportRequest({started.registered});
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), eventTimeoutMs);
    QCOMPARE(editors, QStringList("Tarv-Qt Starter Import"));
    QVERIFY(closedBySignal);
    QCOMPARE(db.getCount("starter"), 0);
    QVERIFY2(environment.lastBoxReading().contains("Das Programm wird beendet: Der Import wurde "
                                                   "bei einer Frage abgebrochen"),
             qPrintable(environment.lastBoxReading()));
}

QTEST_MAIN(TestImportRequests)
#include "tst_ImportRequests.moc"
