#include "support/ShellFixture.h"

#include "editors/SportlerListing.h"
#include "records/AddressDB.h"
#include "registration/MeldeListeDB.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/OrvoTransaction.h"
#include "storage/ProgramEnd.h"
#include "support/EventTimeout.h"
#include "support/HeldClock.h"
#include "support/ReadingConnection.h"
#include "support/TerminationInLockWait.h"
#include "widgets/ListingSlicer.h"
#include "widgets/OrvoDialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <functional>

namespace {
// Runs the application's event loop as the program does; true when it ended
// because the last window closed, false when it had to be stopped.
bool lastWindowCloses()
{
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    stop.start(eventTimeoutMs);
    return QApplication::exec() == 0;
}

// Looks at the program once its window has handled a close event: the look
// is posted while the event arrives, so it comes before anything the close
// itself started a timer for.
class AfterClose : public QObject
{
public:
    AfterClose(QWidget* window, std::function<bool()> look) : look(std::move(look))
    {
        window->installEventFilter(this);
    }

    bool looked() const { return done; }
    bool held() const { return result; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    done = true;
                    result = look();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    std::function<bool()> look;
    bool done = false;
    bool result = false;
};

// A person listing that a termination signal reaches as it reads the first
// record of a batch. Each record takes so long on the steady clock (held by
// the test) that a slice makes rowsPerSlice rows.
class EndedListing : public SportlerListing
{
public:
    EndedListing(QWidget* parent, AddressDB& db) : SportlerListing(parent, db) {}

    // Slices of a hundred rows keep the test small.
    static constexpr int rowsPerSlice = 100;

protected:
    QTreeWidgetItem* readRow(int id) override
    {
        if (!signalled) {
            signalled = true;
            ::raise(SIGTERM);
        }
        OrvoClock::advance(ListingSlicer::sliceMs / rowsPerSlice);
        return SportlerListing::readRow(id);
    }

private:
    bool signalled = false;
};

bool warned()
{
    const auto shown = OrvoMessageBox::shown();
    return std::any_of(shown.cbegin(), shown.cend(), [](const OrvoMessageBox::Shown& box) {
        return box.icon == QMessageBox::Warning && box.title == "Tarv-Qt" &&
               box.text == "<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.";
    });
}
} // namespace

class TestCloseHandling : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixture.reset(new WindowFixture);
        window = &fixture->window;
        window->show();
    }

    void cleanup()
    {
        delete editor;
        fixture.reset();
    }

    void terminationSignalsCloseLikeQuit_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("TERM") << SIGTERM;
        QTest::newRow("INT") << SIGINT;
        QTest::newRow("HUP") << SIGHUP;
        QTest::newRow("QUIT") << SIGQUIT;
    }

    void terminationSignalsCloseLikeQuit()
    {
        QFETCH(int, signal);
        ::raise(signal);
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
    }

    // A box of its own (no parent window) without a button in the reject
    // role refuses to be closed and keeps the program alive; the signal must
    // still end it.
    void aSignalCancelsAnOpenQuestionAndCloses()
    {
        bool answered = false;
        QTimer::singleShot(0, window, [&answered] {
            QMessageBox question(QMessageBox::Question, "Frage", "Weiter?",
                                 QMessageBox::Yes | QMessageBox::Ok);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            question.exec();
            answered = true;
        });
        QVERIFY(lastWindowCloses());
        QVERIFY(answered);
        QVERIFY(!window->isVisible());
    }

    void aSignalDuringAWaitClosesOnceAfterIt_data()
    {
        QTest::addColumn<bool>("cancelOffered");
        QTest::newRow("work that may be cancelled") << true;
        QTest::newRow("work that may not") << false;
    }

    // A signal while the program waits for its own work cancels it where
    // the user may (nobody is there to see it through), goes on with it
    // where not, and closes the window once after the wait.
    void aSignalDuringAWaitClosesOnceAfterIt()
    {
        QFETCH(bool, cancelOffered);
        bool delivered = false;
        connect(window->findChild<QSocketNotifier*>(), &QSocketNotifier::activated, this,
                [&delivered] { delivered = true; });
        bool openInTheWait = false;
        bool completed = false;
        {
            BusyState::Wait wait("Import", "Die Logos werden gelesen …",
                                 cancelOffered ? BusyState::Cancel::Offered
                                               : BusyState::Cancel::No);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            completed = wait.until([&delivered] { return delivered; });
            QCoreApplication::processEvents();
            openInTheWait = window->isVisible();
        }
        QCOMPARE(completed, !cancelOffered);
        QVERIFY(openInTheWait);
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
    }

    // A statement of the window's thread that waits for another program's
    // lock runs no event loop that would take the signal from its pipe: the
    // handler itself asks the end, and the wait ends at its next look at
    // the lock, the lock still held, saying why.
    void aSignalEndsAStatementsLockWaitAtOnce()
    {
        OrvoDB& db = *OrvoProps::instance()->database();
        ReadingConnection writer(db.getFileName(), eventTimeoutMs, ReadingConnection::Write);
        QVERIFY(writer.isReading());
        TerminationInLockWait signal;
        OrvoTransaction transaction(db, "waiting");
        const bool begun = transaction.begin();
        const bool endAskedThen = ProgramEnd::isAsked();
        signal.join();
        QVERIFY(!begun);
        QVERIFY(endAskedThen);
        QVERIFY2(
            transaction.failure().contains(QStringLiteral("da das Programm beendet werden sollte")),
            qPrintable(transaction.failure()));
        QVERIFY(!ReadingConnection::writableAtOnce(db.getFileName()));
        writer.end();
        QVERIFY(lastWindowCloses());
    }

    // A take of a few thousand rows waits when the signal comes in its first
    // slice: nobody will see its rows, so it stops there, and the window
    // closes after no further slice.
    void aSignalInATakesFirstSliceStopsIt()
    {
        MeldeListeDB persons;
        QVERIFY(persons.open(QDir(fixture->home()).filePath("personen.ldb")));
        const HeldClock held;
        auto* listing = new EndedListing(window, persons);
        const int count = 6 * EndedListing::rowsPerSlice;
        OrvoTransaction writing(persons, "test_persons");
        QVERIFY(writing.begin());
        for (int person = 0; person < count; ++person) {
            Athlete athlete;
            athlete.setName(QString("Vorname%1 Nachname").arg(person));
            QVERIFY(persons.insertAthlete(athlete) > 0);
        }
        QVERIFY(writing.commit());
        const int slices = ListingSlicer::slicesRun();
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
        QCOMPARE(ListingSlicer::slicesRun() - slices, 0);
        QCOMPARE(listing->findChild<QTreeWidget*>()->topLevelItemCount(),
                 EndedListing::rowsPerSlice);
    }

    // A handled signal reaches the window through a pipe the handler has
    // written to before raise() returns, so one round of events delivers it.
    void brokenPipeDoesNotEndTheProgram()
    {
        ::raise(SIGPIPE);
        QCoreApplication::processEvents();
        QVERIFY(window->isVisible());
    }

    void editedEditorKeepsTheProgramAndWarnsLater()
    {
        openEditor(true);
        // Right after the refused close the window and the editor are open
        // and the warning is still to come.
        AfterClose afterClose(window,
                              [this] { return window->isVisible() && editor && !warned(); });
        ::raise(SIGINT);
        // As with any handled signal, one round of events delivers it; the
        // look it queued after the close follows.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(afterClose.looked());
        QVERIFY(afterClose.held());
        QTRY_VERIFY_WITH_TIMEOUT(warned(), eventTimeoutMs);
        QVERIFY(window->isVisible());
    }

    void uneditedEditorsCloseWithTheWindow()
    {
        openEditor(false);
        QTimer::singleShot(0, window, &QWidget::close);
        QVERIFY(lastWindowCloses());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
    }

    void editorClosedInTimeLetsTheWindowCloseItself()
    {
        openEditor(true);
        QVERIFY(!window->close());
        editor->edited = false;
        editor->close();
        QVERIFY(lastWindowCloses());
        QVERIFY(!window->isVisible());
        QVERIFY(!warned());
    }

private:
    void openEditor(bool edited)
    {
        editor = new TestEditor(db);
        editor->edited = edited;
        editor->show();
    }

    QScopedPointer<WindowFixture> fixture;
    TestWindow* window = nullptr;
    AddressDB db;
    QPointer<TestEditor> editor;
};

QTEST_MAIN(TestCloseHandling)
#include "tst_CloseHandling.moc"
