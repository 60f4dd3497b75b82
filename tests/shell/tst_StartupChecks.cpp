/*
 * Checks the one-time steps that the top window runs at startup, with every modal dialog and
 * message box answered from the test. These steps are the licence question, the combined teams
 * dialog, the ruleset version, the help, the update and expiry notes, and importing the start
 * files. The steps are started by a one-second timer and wait until BusyState clears. A SIGTERM
 * raised while one of their boxes stands ends the start. Each test gets a new LanguageFixture in
 * init, and cleanup drops the window before the fixture. start() builds a window with its timer
 * stopped, so a test calls startupChecks itself. settle() marks every step done, so a test can
 * reopen exactly one of them.
 */
#include "support/DialogCloser.h"
#include "support/EventTimeout.h"
#include "support/LanguageFixture.h"
#include "support/RefusingTrigger.h"
#include "support/RulesetFile.h"

#include "editors/VereinEdit.h"
#include "editors/VereinView.h"
#include "registration/ACCompetitorData.h"
#include "shell/TarvAppWindow.h"
#include "storage/BusyState.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"
#include "widgets/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <csignal>

namespace {
// Makes the window's protected database, ruleset, youth team action and startup timer reachable
// from the tests.
class TopWindow : public TarvAppWindow
{
public:
    MeldeListeDB& database() { return db; }
    ReglementDB& reglement() { return m_reglement; }
    QAction* u13() const { return u13Action; }
    QTimer* timer() const { return startupTimer; }
};

// Reads the shared OrvoProps instance afresh on each call, so the test gets whatever instance the
// current window set up.
OrvoProps* props()
{
    return OrvoProps::instance();
}
} // namespace

class TestStartupChecks : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in each init, so settings, folders and shown boxes never carry over from one test to
    // the next.
    std::unique_ptr<LanguageFixture> fixture;
    // Reset before the fixture in cleanup, because the window works on the fixture's database and
    // folders.
    std::unique_ptr<TopWindow> window;

    TestEnvironment& environment() { return fixture->environment; }
    void start()
    {
        // Building the window starts its startup timer, as theChecksWaitASecondAfterTheWindow
        // shows, so the timer must be stopped before the event loop runs.
        window = std::make_unique<TopWindow>();
        // The tests run the checks themselves.
        window->timer()->stop();
        // Drops the boxes shown while the window was built, so that later asserts count only the
        // boxes of the checks.
        environment().clearBoxes();
    }
    // One run of the checks with every modal dialog accepted; the titles of
    // the dialogs answered.
    QStringList runChecks()
    {
        // The closer lives only for this one run, so dialogs shown outside runChecks are not
        // answered by it.
        DialogCloser closer(true);
        window->startupChecks();
        return closer.titles();
    }
    // Returns the id from insertClub; the logo test expects a positive id for a stored club.
    int addClub(const QString& name)
    {
        Club club;
        club.Name(name);
        return window->database().insertClub(club);
    }
    // An old database: one club, every one-time step done.
    void settle()
    {
        // A second call after start() reuses the same database file, so the club and the marks
        // stay for the next window.
        addClub("RV Alt");
        props()->setInt("newLizense", 1);
        props()->setInt("Einrad2012", 1);
        props()->setInt("Startgemeinschaften", 1);
        // Storing the ruleset's own version keeps the question about a new ruleset from coming.
        props()->setText("Reglement", window->reglement().getVersion());
    }
    // Joins the texts of every box shown with newlines, so a part found in any one of them counts.
    bool shown(const QString& part) { return environment().boxTexts().join("\n").contains(part); }

private slots:
    void init()
    {
        fixture = std::make_unique<LanguageFixture>();
        QSettings().setValue("LANGUAGE", "DE");
        // -1 is read as update checks off, as the expiry rows show, so no update question comes
        // unless a test stores 0.
        QSettings().setValue("lastUpdateCheck", -1);
        // HelpViewer::instance is static and outlives a window; deleting it here lets help tests
        // see only the viewer of their own run.
        delete HelpViewer::instance;
        HelpViewer::instance = nullptr;
    }

    void cleanup()
    {
        window.reset();
        fixture.reset();
    }

    // Built without start(), so the timer is still as the constructor left it: single-shot, 1000
    // ms, running.
    void theChecksWaitASecondAfterTheWindow()
    {
        window = std::make_unique<TopWindow>();
        QVERIFY(window->timer()->isSingleShot());
        QCOMPARE(window->timer()->interval(), 1000);
        QVERIFY(window->timer()->isActive());
    }

    // Clubs with logos: the window and the checks read none of them.
    void theStartReadsNoLogo()
    {
        // The first start() and settle() make an old database; the logos are stored into it, and
        // the second start() builds a new window that reads the same file.
        start();
        settle();
        for (int i = 0; i < 3; ++i) {
            Club club;
            club.Name(QString("RV Logo %1").arg(i));
            QImage picture(40 + i, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkBlue);
            club.logo.setLogo(picture);
            QVERIFY(window->database().insertClub(club) > 0);
        }
        // Logo::readsRun is a counter, so an equal value after the checks means no logo was read
        // by the show or the checks.
        const int reads = Logo::readsRun();
        start();
        window->show();
        runChecks();
        QCOMPARE(Logo::readsRun(), reads);
    }

    // The window's timer may run out while the program waits for its own
    // work: the checks run once, after the wait.
    void theChecksWaitForTheProgramsOwnWork()
    {
        // start() is not used here, because the timer has to fire on its own.
        window = std::make_unique<TopWindow>();
        QList<bool> busyAtDialog;
        DialogCloser closer(true);
        closer.setLook([&busyAtDialog](QDialog&) { busyAtDialog << BusyState::isBusy(); });
        {
            // While this Wait lives, BusyState reports busy; the timer is restarted at 0 and
            // waited for until it has fired.
            BusyState::Wait wait("Speichern", "Das Bild wird gelesen …");
            window->timer()->start(0);
            QVERIFY(wait.until([this] { return !window->timer()->isActive(); }));
            QCoreApplication::processEvents();
        }
        // The timer ran out during the wait, but no dialog may come while the program is busy.
        QCOMPARE(closer.closedCount(), 0);
        // The end of the wait is told in a posted event, which runs the checks
        // with their dialogs answered.
        QCoreApplication::sendPostedEvents();
        // The new database shows only the combined teams dialog, and busyAtDialog shows that the
        // program was no longer busy at that point.
        QCOMPARE(closer.titles(), QStringList({"Startgemeinschaften ..."}));
        QCOMPARE(busyAtDialog, QList<bool>{false});
    }

    void aNewDatabaseShowsThePermissionsAndTheHelpOnce()
    {
        // A new database has no club and no marks: the checks set every mark and store the ruleset
        // version without showing the licence box or the "updated" box, and they open the help.
        start();
        QCOMPARE(runChecks(), QStringList({"Startgemeinschaften ..."}));
        QVERIFY(!shown("UCI-Lizenzen"));
        QVERIFY(!shown("aktualisiert"));
        QVERIFY(HelpViewer::instance && HelpViewer::instance->isVisible());
        QCOMPARE(props()->getInt("newLizense"), 1);
        QCOMPARE(props()->getInt("Einrad2012"), 1);
        QCOMPARE(props()->getInt("Startgemeinschaften"), 1);
        // The fixture's ruleset carries this version, which the about box also shows as its start
        // date.
        QCOMPARE(props()->getText("Reglement"), QString("01.01.2026"));

        // Hiding the help lets the second run prove that it does not open it again.
        HelpViewer::instance->hide();
        addClub("RV Neu");
        // The second window opens the same file, now with a club and all marks set, so no dialog
        // and no box come.
        start();
        QCOMPARE(runChecks(), QStringList());
        QCOMPARE(environment().boxes().size(), 0);
        QVERIFY(!HelpViewer::instance->isVisible());
    }

    void aTerminationSignalAtABoxOfTheChecksEndsThem_data()
    {
        // standing is the box text part, box title or dialog title at which the signal is raised.
        QTest::addColumn<QString>("standing");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("boxTitles");
        // Whether the steps "Einrad2012" and "Startgemeinschaften" are done.
        QTest::addColumn<QList<int>>("done");
        // The last box names the file of the start not imported.
        QTest::newRow("the question of the UCI licences")
            << "UCI-Lizenzen" << QStringList() << QStringList({"Tarv2008 - Qt", "Tarv2008 - Qt"})
            << QList<int>{0, 0};
        // The licence box is answered No, then the signal comes at the combined teams dialog; only
        // Einrad2012, which runs before that dialog, is marked done.
        QTest::newRow("the combined teams")
            << "Startgemeinschaften ..." << QStringList("Startgemeinschaften ...")
            << QStringList({"Tarv2008 - Qt", "Tarv2008 - Qt"}) << QList<int>{1, 0};
        // Both earlier steps are done, the Reglement box stands when the signal comes, and the
        // stored version must still stay old.
        QTest::newRow("the question of the new ruleset")
            << "Reglement" << QStringList("Startgemeinschaften ...")
            << QStringList({"Tarv2008 - Qt", "Reglement", "Tarv2008 - Qt"}) << QList<int>{1, 1};
    }

    // Every step of the start is still to do, and a file named at the start
    // is to be imported after them; a termination signal comes while one of
    // their boxes stands. The program ends: the window closes, naming the
    // file not imported, no later step asks anything, and none is marked
    // done unasked.
    void aTerminationSignalAtABoxOfTheChecksEndsThem()
    {
        QFETCH(QString, standing);
        start();
        settle();
        // Reopens every one-time step on top of settle(), and an older ruleset version makes the
        // ruleset question come too.
        props()->setInt("newLizense", 0);
        props()->setInt("Einrad2012", 0);
        props()->setInt("Startgemeinschaften", 0);
        props()->setText("Reglement", "01.01.2025");
        const QString file = QDir(fixture->home()).filePath("meldung.xml");
        // The file does not exist; it only has to be named in the box at the end.
        window->setStartFiles({file});
        window->show();
        const auto signal = [] {
            // The box runs the event loop, which takes the signal.
            ::raise(SIGTERM);
            QCoreApplication::processEvents();
        };
        // Answers the licence box in rows where the signal comes later, so that the run goes on to
        // the standing step.
        environment().queueAnswer(QMessageBox::No);
        // Matches either a text part or the exact title, since the licence box is found by text
        // and the Reglement box by title.
        environment().setLook([&](const OrvoMessageBox::Shown& box) {
            if (box.text.contains(standing) || box.title == standing)
                signal();
        });
        DialogCloser closer(true);
        closer.setLook([&](QDialog& dialog) {
            if (dialog.windowTitle() == standing)
                signal();
        });
        window->startupChecks();
        // Removes the look, so that the lambdas, which capture locals by reference, are not called
        // after this test.
        environment().setLook(nullptr);
        QTEST(closer.titles(), "dialogs");
        QTEST(environment().boxTitles(), "boxTitles");
        QCOMPARE(environment().lastBoxReading(),
                 "Das Programm wird beendet; diese Dateien wurden nicht mehr importiert:\n\n" +
                     file);
        QVERIFY(!window->isVisible());
        QTEST((QList<int>{props()->getInt("Einrad2012"), props()->getInt("Startgemeinschaften")}),
              "done");
        // Even in the row where the ruleset box was shown, the new version is not stored, because
        // the box got no answer.
        QCOMPARE(props()->getText("Reglement"), QString("01.01.2025"));
    }

    // A termination signal at the box that the ruleset's file cannot be
    // opened, while the window is built: the start shows no further box,
    // and the program entry ends the program instead of showing the window.
    void aTerminationSignalWhileTheWindowIsBuiltEndsTheStart()
    {
        // A broken German folder leaves the ruleset file unopenable, so building the window shows
        // its box, and every box raises the signal.
        fixture->folders.removeAll();
        fixture->folders.addBroken("DE", "Deutsch");
        environment().setLook([](const OrvoMessageBox::Shown&) {
            ::raise(SIGTERM);
            QCoreApplication::processEvents();
        });
        window = std::make_unique<TopWindow>();
        environment().setLook(nullptr);
        // Exactly one box: after the signal the constructor shows nothing more.
        QCOMPARE(environment().boxes().size(), 1);
        QVERIFY(environment().boxes().value(0).text.contains("Reglement.ldb"));
        // The program end is only requested here; ending the program itself is left to the program
        // entry.
        QVERIFY(ProgramEnd::isAsked());
    }

    // The first start asks whether to look for updates: a termination
    // signal at the question stores no answer (nobody gave one), so that it
    // comes again at the next start, and the program ends.
    void aTerminationSignalAtTheUpdateQuestionStoresNoAnswer()
    {
        start();
        settle();
        // 0 marks a first start, at which the update question is asked.
        QSettings().setValue("lastUpdateCheck", 0);
        window->show();
        environment().queueAnswer(QMessageBox::No);
        environment().setLook([](const OrvoMessageBox::Shown& box) {
            // Only the update box raises the signal; other boxes are passed through unchanged.
            if (box.title != "updates")
                return;
            // The box runs the event loop, which takes the signal.
            ::raise(SIGTERM);
            QCoreApplication::processEvents();
        });
        window->startupChecks();
        environment().setLook(nullptr);
        QCOMPARE(environment().boxTitles(), QStringList("updates"));
        // The stored value is still 0, so the question comes again at the next start.
        QCOMPARE(QSettings().value("lastUpdateCheck", 0).toLongLong(), 0LL);
        // The window closes through later events, so the test waits for it with a timeout instead
        // of checking at once.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), eventTimeoutMs);
    }

    void aClubTableThatCannotBeReadIsNoNewDatabase()
    {
        start();
        resultList result;
        // Dropping the club table makes the club count unreadable.
        QVERIFY(window->database().query(QString("DROP TABLE %1;").arg(Club::tableName), result));
        runChecks();
        QVERIFY(shown("Die Vereine der Datenbank konnten nicht gelesen werden."));
        // An unreadable club table is not taken as a new database: newLizense is never written, so
        // the -1 default comes back.
        QCOMPARE(props()->getInt("newLizense", -1), -1);
        QVERIFY(shown("UCI-Lizenzen"));
        QVERIFY(!HelpViewer::instance || !HelpViewer::instance->isVisible());
    }

    void theLicenceQuestionComesBackAfterNo()
    {
        start();
        settle();
        props()->setInt("newLizense", 0);
        // No keeps newLizense at 0, and the second window asks the licence question again.
        environment().queueAnswer(QMessageBox::No);
        QCOMPARE(runChecks(), QStringList({"Startgemeinschaften ..."}));
        QVERIFY(shown("UCI-Lizenzen"));
        QCOMPARE(props()->getInt("newLizense"), 0);

        start();
        environment().queueAnswer(QMessageBox::No);
        QCOMPARE(runChecks(), QStringList({"Startgemeinschaften ..."}));
        QVERIFY(shown("UCI-Lizenzen"));
    }

    void theLicenceConversionRunsEachClubEditorModally()
    {
        start();
        settle();
        // Two clubs (RV Alt and RV Neu) give two club editors, one for each club.
        addClub("RV Neu");
        props()->setInt("newLizense", 0);
        environment().queueAnswer(QMessageBox::Yes);
        // An editor that is not modal is closed here, so that the run ends.
        QTimer fallback;
        // Every 200 ms closes any visible VereinEdit that is not the active modal widget, so a
        // non-modal editor shows up as a wrong list of titles.
        connect(&fallback, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<VereinEdit*>(widget) && widget->isVisible() &&
                    QApplication::activeModalWidget() != widget)
                    widget->close();
            }
        });
        fallback.start(200);
        // Both editors are accepted as modal dialogs before the combined teams dialog, and after
        // that the licence step is marked done.
        QCOMPARE(runChecks(), QStringList({"Tarv2008-Qt Verein", "Tarv2008-Qt Verein",
                                           "Startgemeinschaften ..."}));
        QCOMPARE(props()->getInt("newLizense"), 1);
    }

    void aNewRulesetVersionAsksOnce()
    {
        start();
        settle();
        props()->setText("Reglement", "01.01.2025");
        // Answering No still stores the new version, so the second window asks nothing.
        environment().queueAnswer(QMessageBox::No);
        runChecks();
        const OrvoMessageBox::Shown box = environment().boxes().value(0);
        QCOMPARE(box.title, QString("Reglement"));
        QVERIFY(box.text.contains("Version <b>01.01.2026</b>"));
        QCOMPARE(props()->getText("Reglement"), QString("01.01.2026"));
        start();
        runChecks();
        QCOMPARE(environment().boxes().size(), 0);
    }

    void theExpiryWarningNeedsChecksOff_data()
    {
        // The fixture's ruleset is version 01.01.2012; today's date and the stored update check
        // pick the case.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<qlonglong>("lastCheck");
        QTest::addColumn<bool>("warned");
        // With update checks off (-1), the warning starts on 2 December of the ruleset's year and
        // is still shown in the year after.
        QTest::newRow("1 December") << QDate(2012, 12, 1) << -1LL << false;
        QTest::newRow("2 December") << QDate(2012, 12, 2) << -1LL << true;
        QTest::newRow("later") << QDate(2013, 4, 1) << -1LL << true;
        // With update checks on (1), no warning comes even on 2 December.
        QTest::newRow("checks on") << QDate(2012, 12, 2) << 1LL << false;
    }

    void theExpiryWarningNeedsChecksOff()
    {
        QFETCH(QDate, today);
        QFETCH(qlonglong, lastCheck);
        QFETCH(bool, warned);
        // The folders are replaced so that the ruleset carries the older version used by these
        // rows.
        fixture->folders.removeAll();
        fixture->folders.add("DE", "Deutsch", "01.01.2012");
        environment().setToday(today);
        start();
        settle();
        QSettings().setValue("lastUpdateCheck", lastCheck);
        window->startupChecks();
        QCOMPARE(shown("Zum Jahreswechsel ist das"), warned);
    }

    void theFilesOfTheStartAreImported()
    {
        const QString file = QDir(fixture->home()).filePath("meldung.xml");
        QVERIFY(QFile::copy(QStringLiteral(TEST_DATA_DIR "/../../editors/data/meldung.xml"), file));
        start();
        settle();
        // Naming the same file twice adds its club only once: the two clubs are the settled one
        // and the one from the file, sorted by name.
        window->setStartFiles({file, file});
        runChecks();
        OrvoDBList<Club> clubs;
        QVERIFY(window->database().getClubs(clubs, nullptr, Club::BY_NAME));
        QCOMPARE(clubs.size(), 2);
        QCOMPARE(clubs.at(0).name(), QString("RV Alt"));
        QCOMPARE(clubs.at(1).name(), QString("RV Nord + Süd"));
    }

    void checkingAnEmptyDatabaseCountsNothing()
    {
        start();
        // Run on a database without entries, the check reports zero sheets checked, zero adjusted
        // and zero faulty.
        window->checkAllStarter();
        QVERIFY(shown("&nbsp;&nbsp; 0 Wertungsbogen geprüft.<br>&nbsp;&nbsp; 0 Wertungsbogen "
                      "angepaßt.<br>&nbsp;&nbsp; 0 fehlerhafte"));
    }

    void aCorrectedAgeClassIsSavedAndCounted()
    {
        const QString rules = QDir(fixture->home()).filePath("rules.ldb");
        // Builds a ruleset file from an SQL script and opens it in place of the fixture's ruleset.
        QVERIFY(RulesetFile::build(rules, "../../registration/data/sheet_reglement.sql"));
        start();
        QVERIFY(window->reglement().open(rules, true));
        const int club = addClub("RV Nord");
        Athlete rider;
        rider.setName("Max Muster");
        rider.setClub(club);
        rider.setAttributes(Athlete::ATHLETE);
        rider.setBirthday(QDate(1990, 3, 1));
        rider.setGender(1);
        const int riderId = window->database().insertAthlete(rider);
        ACCompetitorData entry;
        entry.setDisci(1, true);
        entry.setGender(1);
        // The stored age class 6 is corrected by the check to 7, as the end of the test shows.
        entry.setAgeClass(6);
        entry.setAthleteID(0, riderId);
        entry.setFigure(0, "1001a");
        entry.setFigure(1, "1002a");
        entry.Name("Kür");
        QVERIFY(window->database().insertACCompetitor(entry) > 0);

        window->checkAllStarter();
        // One sheet is checked and adjusted, the report names the age class as the changed field,
        // and the correction is stored in the database.
        QVERIFY(shown("1 Wertungsbogen geprüft.<br>&nbsp;&nbsp; 1 Wertungsbogen angepaßt"));
        QVERIFY(shown("<li> Altersklasse</li>"));
        ACCompetitorData stored;
        QVERIFY(window->database().getACCompetitorById(stored, unsigned(entry.id)));
        QCOMPARE(stored.ageClass(), 7);
    }

    void theYouthTeamOption_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("on");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void theYouthTeamOption()
    {
        QFETCH(int, answer);
        QFETCH(bool, on);
        start();
        // A new database starts with the option off.
        QVERIFY(!window->u13()->isChecked());
        environment().queueAnswer(QMessageBox::StandardButton(answer));
        // Triggering the action asks a question titled "Mannschaften U13/U11"; the answer sets the
        // stored property, the ruleset flag and the check mark alike.
        window->u13()->trigger();
        QCOMPARE(environment().boxes().first().title, QString("Mannschaften U13/U11"));
        QCOMPARE(props()->getBool("ZAZ_EXTENTION"), on);
        QCOMPARE(window->reglement().allowYouthTeams, on);
        QCOMPARE(window->u13()->isChecked(), on);

        // A new window takes the mark from the stored property and asks nothing.
        start();
        QCOMPARE(window->u13()->isChecked(), on);
        QCOMPARE(environment().boxes().size(), 0);
    }

    // The warning closed by the end turns the option on neither in the
    // window nor in the file.
    void nobodysAnswerLeavesTheYouthTeamOptionOff()
    {
        start();
        // A pending program end closes the box without an answer; the guard withdraws the end so
        // that later tests are not ended too.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // The unanswered box logs a warning with this prefix, which would otherwise count against
        // the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mannschaften U13/U11: "));
        window->u13()->trigger();
        QCOMPARE(environment().boxes().size(), 1);
        QVERIFY(!props()->getBool("ZAZ_EXTENTION"));
        QVERIFY(!window->reglement().allowYouthTeams);
        QVERIFY(!window->u13()->isChecked());
    }

    void aRefusedYouthTeamChoiceKeepsTheStoredMark_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("off, turned on") << false;
        QTest::newRow("on, turned off") << true;
    }

    // The file refuses the setting, as one that another program holds does:
    // the box says so, and the option and its mark stay as stored.
    void aRefusedYouthTeamChoiceKeepsTheStoredMark()
    {
        QFETCH(bool, stored);
        start();
        // The first window stores the mark, and the second window reads it back before the table
        // is made to refuse writes.
        QVERIFY(props()->setInt("ZAZ_EXTENTION", stored ? 1 : 0));
        start();
        QCOMPARE(window->u13()->isChecked(), stored);
        // Refusing both INSERT and UPDATE makes any write of the property fail, whether the row
        // exists or not.
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(RefusingTrigger::install(*props()->database(), "OrvoProps", event,
                                             "Die Datei ist gesperrt"));
        environment().queueAnswer(QMessageBox::Yes);
        window->u13()->trigger();
        const QStringList texts = environment().boxTexts();
        // Turning the option on asks first and then reports the failure, which gives two boxes;
        // turning it off only reports the failure, which gives one box.
        QCOMPARE(texts.size(), stored ? 1 : 2);
        QVERIFY2(texts.last().startsWith("Die Einstellung <b>Mannschaften U13/U11</b> konnte "
                                         "nicht gespeichert werden!"),
                 qPrintable(texts.last()));
        QCOMPARE(props()->getBool("ZAZ_EXTENTION"), stored);
        QCOMPARE(window->reglement().allowYouthTeams, stored);
        QCOMPARE(window->u13()->isChecked(), stored);
    }

    void theHomeClubIsStored()
    {
        start();
        addClub("RV Eins");
        const int second = addClub("RV Zwei");
        // Runs once the dialog of setDefaultClub has made the event loop turn; it selects the
        // second club in the dialog's VereinView and accepts.
        QTimer::singleShot(0, [second] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<VereinView*>()->vereinSelected(second);
            dialog->accept();
        });
        window->setDefaultClub();
        QCOMPARE(OrvoProps::getDefaultClub(), second);
    }
};

QTEST_MAIN(TestStartupChecks)
#include "tst_StartupChecks.moc"
