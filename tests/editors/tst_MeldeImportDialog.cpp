#include "editors/MeldeImportDialog.h"

#include "exchange/DateiDialog.h"
#include "federation/XlsReader.h"
#include "storage/BusyState.h"
#include "storage/OrvoClock.h"
#include "storage/ProgramEnd.h"
#include "support/BoxOverTheBusyBox.h"
#include "support/DatabaseSentence.h"
#include "support/ImportFixture.h"
#include "support/ReadingConnection.h"
#include "support/RefusingTrigger.h"
#include "support/TestEnvironment.h"
#include "widgets/HelpViewer.h"
#include "widgets/OrvoDialog.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Stands in for the user during an import: accepts the file dialog as it
// is offered, noting the name in it, and answers every other modal dialog
// but a busy box (the editors) by saving it, unless it is a score sheet and
// sheets are not to be saved, and closing it. The look runs as each editor stands open.
class ImportUser : public QObject
{
public:
    explicit ImportUser(bool savesSheets = false) : savesSheets(savesSheets)
    {
        connect(&timer, &QTimer::timeout, this, &ImportUser::answer);
        timer.start(5);
    }

    QStringList offered;
    QStringList editors;
    std::function<void()> look;

private:
    void answer()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A busy box asks nothing: it goes once its work is done.
        if (!dialog || qobject_cast<QProgressDialog*>(dialog))
            return;
        if (auto* files = qobject_cast<DateiDialog*>(dialog)) {
            offered << files->findChild<QLineEdit*>()->text();
            files->accept();
            return;
        }
        editors << dialog->windowTitle();
        if (look)
            look();
        auto* editor = qobject_cast<OrvoDialog*>(dialog);
        if (editor && (savesSheets || !dialog->windowTitle().contains("Starter")))
            editor->save();
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->done(QDialog::Rejected);
    }

    const bool savesSheets;
    QTimer timer;
};

} // namespace

class TestMeldeImportDialog : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment{QDate(2022, 6, 1)};
    QTemporaryDir folder;

    // A copy of a file of the data folder under another name.
    QString place(const QString& name, const QString& source = "meldung.xml")
    {
        const QString path = folder.filePath(name);
        QFile::remove(path);
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/") + source, path);
        return path;
    }

private slots:
    void init() { environment.clearBoxes(); }

    void aPathSplitAtItsBlankIsImportedOnceItsFirstHalfNever_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("imports");
        QTest::newRow("both halves") << QStringList{"Meldung", "(1).xml"} << 1;
        QTest::newRow("first half") << QStringList{"Meldung"} << 0;
        QTest::newRow("halves of another name") << QStringList{"Meldung", "(2).xml"} << 0;
    }

    void aPathSplitAtItsBlankIsImportedOnceItsFirstHalfNever()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, imports);
        ImportFixture fixture;
        const QString file = place("Meldung (1).xml");
        arguments.first().prepend(folder.path() + "/");
        ImportUser user;
        MeldeImportDialog(false).importRequest(arguments, fixture.db, &fixture.ruleset);
        QCOMPARE(user.offered, imports ? QStringList{file} : QStringList());
        QCOMPARE(fixture.count("vereine"), imports);
    }

    void filesThatExistAsTheyStandAreImportedInTurn()
    {
        ImportFixture fixture;
        const QStringList files{place("a.xml"), place("b.xml")};
        ImportUser user;
        MeldeImportDialog(false).importRequest(files, fixture.db, &fixture.ruleset);
        QCOMPARE(user.offered, files);
    }

    void aNativeFileBringsItsClubAthletesAndSheets()
    {
        ImportFixture fixture;
        ImportUser user;
        MeldeImportDialog(false).importRequest({place("meldung.xml")}, fixture.db,
                                               &fixture.ruleset);
        OrvoDBList<Club> clubs;
        fixture.db.getClubs(clubs, nullptr, Club::UNSORTED);
        QCOMPARE(clubs.size(), 1);
        QCOMPARE(clubs.first().name(), QString("RV Nord + Süd"));
        QCOMPARE(fixture.count("sportler"), 2);
        QCOMPARE(fixture.count("starter"), 2);
        QVERIFY(user.editors.isEmpty());
    }

    void aFileThatCannotBeImportedEndsInTheErrorBox_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("box");
        QTest::newRow("judgement sheets") << "wertungsblatt.xml"
                                          << "<html>Das Format wird nicht unterstützt!</html>";
        QTest::newRow("no registration") << "kaputt.xml"
                                         << "<html>";
    }

    void aFileThatCannotBeImportedEndsInTheErrorBox()
    {
        QFETCH(QString, source);
        QFETCH(QString, box);
        ImportFixture fixture;
        ImportUser user;
        MeldeImportDialog(false).importRequest({place("datei.xml", source)}, fixture.db,
                                               &fixture.ruleset);
        const OrvoMessageBox::Shown shown = environment.boxes().last();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY2(shown.text.startsWith(box) && shown.text.endsWith("</html>"),
                 qPrintable(shown.text));
        QCOMPARE(fixture.count("vereine"), 0);
        QCOMPARE(fixture.count("sportler"), 0);
    }

    // A registration file of the program's own format refused for its size
    // alone says how large it is and may be, not that its format is another.
    void aFileTooLargeSaysItsSizeInTheErrorBox()
    {
        ImportFixture fixture;
        ImportUser user;
        const QString path = place("gross.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(16 * 1024 * 1024 + 1 - int(file.size()), '\n')) > 0);
        file.close();
        MeldeImportDialog(false).importRequest({path}, fixture.db, &fixture.ruleset);
        const OrvoMessageBox::Shown shown = environment.boxes().last();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QVERIFY2(shown.text.contains("Die Datei ist zu groß: 16.777217 MB. Eine Datei darf "
                                     "höchstens 16.777216 MB groß sein."),
                 qPrintable(shown.text));
        QVERIFY(!shown.text.contains("Datenformat"));
        QCOMPARE(fixture.count("vereine"), 0);
    }

    // A workbook the reader refuses ends in the error box, which says why.
    void aRefusedWorkbookSaysWhyInTheErrorBox_data()
    {
        QTest::addColumn<QByteArray>("helper");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no workbook")
            << QByteArray("exit 1")
            << "Grund: Die Datei ist weder eine XLSX- noch eine lesbare XLS-Arbeitsmappe.";
        QTest::newRow("the helper crashed")
            << QByteArray("kill -SEGV $$")
            << "Grund: Das Hilfsprogramm tarv-xlsread ist beim Lesen der Datei abgestürzt.";
    }

    void aRefusedWorkbookSaysWhyInTheErrorBox()
    {
        QFETCH(QByteArray, helper);
        QFETCH(QString, reason);
        ImportFixture fixture;
        ImportUser user;
        const QString script = folder.filePath("helper");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + helper) > 0);
        file.close();
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        XlsReader::setHelper(script);
        MeldeImportDialog(false).importRequest({place("meldung.xls")}, fixture.db,
                                               &fixture.ruleset);
        XlsReader::setHelper(QString());
        QCOMPARE(
            environment.lastBoxText(),
            "<html><b>Der Import der Datei „meldung.xls“ wurde abgebrochen.</b><br><br>falsches "
            "Dateiformat - das ist keine CAHK Datei.<br>" +
                reason + "<br><br>Es wurde nichts übernommen.</html>");
    }

    // A picture given for a registration file is no XML text: one box says so,
    // with no warning about a damaged file before it.
    void aPictureEndsInTheErrorBoxThatSaysWhy()
    {
        ImportFixture fixture;
        ImportUser user;
        const QString path = folder.filePath("bild.xml");
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(path, "PNG"));
        MeldeImportDialog(false).importRequest({path}, fixture.db, &fixture.ruleset);
        QCOMPARE(environment.boxes().size(), 1);
        QCOMPARE(environment.boxes().first().icon, QMessageBox::Critical);
        QVERIFY2(environment.lastBoxText().endsWith(
                     "<br>Grund: Die Datei ist keine XML-Datei.<br><br>Es "
                     "wurde nichts übernommen.</html>"),
                 qPrintable(environment.lastBoxText()));
        QCOMPARE(fixture.count("vereine"), 0);
    }

    void theSummaryShowsTheFileAndNoImportsNothing()
    {
        ImportFixture fixture;
        ImportUser user;
        environment.queueAnswer(QMessageBox::No);
        MeldeImportDialog(true).importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        QCOMPARE(environment.boxes().size(), 1);
        const OrvoMessageBox::Shown summary = environment.boxes().first();
        QCOMPARE(summary.title, QString("MeldungsImport"));
        QCOMPARE(summary.text,
                 QString("<html><b>RV Nord &amp; Süd<br> </b> meldet für:<b> Kreis Cup</b><br>am "
                         "<b>11 June 2022</b>.<br><br>2 Sportler<br>2 Starter<br><br>"
                         "Kontakt:<br>Ida Wolf<br>Tel. 0987 654<br><a href=\"mailto:"
                         "RV%20Nord%20%26%20S%C3%BCd%20%3Cida%40wolf.de%3E?subject=Meldung%20"
                         "Kreis%20Cup\">ida@wolf.de</a><br><br>Wollen Sie die Meldung "
                         "importieren?"));
        QCOMPARE(fixture.count("vereine"), 0);
        QCOMPARE(fixture.count("sportler"), 0);
    }

    // Nobody answers the summary once the program is asked to end: no import
    // begins, though importing is its default.
    void nobodyAnsweringTheSummaryImportsNothing()
    {
        ImportFixture fixture;
        ImportUser user;
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        MeldeImportDialog(true).importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        QCOMPARE(environment.boxTitles(), QStringList("MeldungsImport"));
        QCOMPARE(fixture.count("vereine"), 0);
    }

    void inInteractiveModeTheEditorsAnswerForNewRecords()
    {
        ImportFixture fixture;
        ImportUser user;
        environment.queueAnswer(QMessageBox::Yes);
        MeldeImportDialog(true).importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        QCOMPARE(user.editors,
                 QStringList({"Tarv2008-Qt Verein", "Tarv2008-Qt Person", "Tarv2008-Qt Person",
                              "Tarv-Qt Starter Import", "Tarv-Qt Starter Import"}));
        QCOMPARE(fixture.count("vereine"), 1);
        QCOMPARE(fixture.count("sportler"), 2);
    }

    // While an editor of the import stands open, and while the import asks,
    // another program may store into the file: the import committed what
    // it wrote before.
    void theFileIsFreeWhileAnEditorOfTheImportStandsOpen()
    {
        ImportFixture fixture;
        ImportUser user(true);
        const QString path = fixture.db.getFileName();
        QList<bool> free;
        const auto look = [&free, &path] { free << ReadingConnection::writableAtOnce(path); };
        user.look = look;
        environment.setLook([&look](const OrvoMessageBox::Shown&) { look(); });
        environment.queueAnswer(QMessageBox::Yes);
        MeldeImportDialog(true).importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        environment.setLook(nullptr);
        QCOMPARE(user.editors.size(), 5);
        QVERIFY(!free.contains(false));
        QCOMPARE(fixture.count("starter"), 2);
    }

    void aRecordTheFileRefusesInAnEditorStopsTheImportNamingIt_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("savesSheets");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("rows");
        const QString stopped =
            "<html><b>Der Import der Datei „meldung.xml“ wurde abgebrochen.</b><br><br>";
        const QString why = "<br>" + DatabaseSentence::trigger("gesperrt") + "<br><br>";
        // The club reaches its editor with its texts as they are stored.
        QTest::newRow("a club") << "vereine" << false
                                << stopped +
                                       "Der Verein <b>RV Nord + Süd</b> ist nicht gespeichert:" +
                                       why + "Es wurde nichts übernommen.</html>"
                                << QList<int>{0, 0, 0};
        QTest::newRow("an athlete")
            << "sportler" << false
            << stopped + "Die Person <b>Tom Berg</b> ist nicht gespeichert:" + why +
                   "1 Verein wurde übernommen.</html>"
            << QList<int>{1, 0, 0};
        QTest::newRow("a sheet") << "starter" << true
                                 << stopped +
                                        "Der Wertungsbogen <b>Tom Berg</b> ist nicht gespeichert:" +
                                        why + "1 Verein und 2 Sportler wurden übernommen.</html>"
                                 << QList<int>{1, 2, 0};
        QTest::newRow("a sheet the user did not save")
            << "starter" << false << QString() << QList<int>{1, 2, 0};
    }

    // The file refuses what the user saves in an editor of the import (here
    // by a rule of its own): the editor says why, and the import stops with
    // one message naming the record, the reason and what the file holds. A
    // record the user did not save is no refusal.
    void aRecordTheFileRefusesInAnEditorStopsTheImportNamingIt()
    {
        QFETCH(QString, table);
        QFETCH(bool, savesSheets);
        QFETCH(QString, box);
        QFETCH(QList<int>, rows);
        ImportFixture fixture;
        QVERIFY(RefusingTrigger::install(fixture.db, table, "INSERT", "gesperrt"));
        ImportUser user(savesSheets);
        environment.queueAnswer(QMessageBox::Yes);
        MeldeImportDialog(true).importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        const OrvoMessageBox::Shown shown = environment.boxes().last();
        if (box.isEmpty()) {
            QVERIFY2(shown.icon != QMessageBox::Critical, qPrintable(shown.text));
        } else {
            // The editor's box and the import's.
            const QString refused =
                " ist nicht gespeichert:<br>" + DatabaseSentence::trigger("gesperrt");
            QVERIFY2(environment.boxTexts().filter(refused).size() == 2,
                     qPrintable(environment.boxTexts().join('\n')));
            QCOMPARE(shown.icon, QMessageBox::Critical);
            QCOMPARE(shown.text, box);
        }
        QCOMPARE((QList<int>{fixture.count("vereine"), fixture.count("sportler"),
                             fixture.count("starter")}),
                 rows);
    }

    void sheetsSavedInTheEditorCountAsNewInTheReport()
    {
        ImportFixture fixture;
        ImportUser user(true);
        environment.queueAnswer(QMessageBox::Yes);
        MeldeImportDialog dialog(true);
        dialog.importRequest({place("meldung.xml")}, fixture.db, &fixture.ruleset);
        QCOMPARE(fixture.count("starter"), 2);
        QCOMPARE(dialog.newSheetIds.size(), 2);
        for (int id : qAsConst(dialog.newSheetIds)) {
            ACCompetitorData stored;
            QVERIFY(fixture.db.getACCompetitorById(stored, id));
        }
        QVERIFY2(dialog.report.contains("<b>2 neue</b> Wertungsbögen übernommen"),
                 qPrintable(dialog.report));
        QCOMPARE(environment.boxes().last().text, dialog.report);
    }

    // The import's box comes half a second after the OK of its file dialog,
    // whichever of its waits runs then: not half a second after its writes
    // begin.
    void theImportsBoxIsTimedFromItsOk()
    {
        ImportFixture fixture;
        ImportUser user;
        connect(&fixture.db, &MeldeListeDB::signalVereinChanged, this,
                [] { OrvoClock::advance(BusyState::boxDelayMs); });
        QList<QProgressDialog*> boxes;
        connect(&fixture.db, &MeldeListeDB::signalSportlerChanged, this,
                [&boxes] { boxes << BusyState::shownBox(); });
        MeldeImportDialog(false).importRequest({place("meldung.xml")}, fixture.db,
                                               &fixture.ruleset);
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes.first());
        QCOMPARE(boxes.last(), boxes.first());
        QVERIFY(!BusyState::shownBox());
    }

    void aBoxOverTheBusyBoxLeavesTheProgramRunning_data() { BoxOverTheBusyBox::addRows(); }

    void aBoxOverTheBusyBoxLeavesTheProgramRunning() { BoxOverTheBusyBox::run(folder.path()); }

    void theBoxesOfAnImportStandOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("the report") << "report";
        QTest::newRow("the refusal of a file") << "refused";
        QTest::newRow("the stop at a lock the import gave up on") << "lock";
    }

    // The import's file dialog, closed, is the active window until the
    // window system names another: the import's busy box and its boxes
    // stand over the main window, not over the closed dialog, nor over the
    // help the user reads beside it.
    void theBoxesOfAnImportStandOverTheMainWindow()
    {
        QFETCH(QString, source);
        QMainWindow mainWindow;
        mainWindow.show();
        HelpViewer::help(QString());
        const auto noHelp = qScopeGuard([] { HelpViewer::resetForTests(); });
        const QList<QWidget*> parents = BoxOverTheBusyBox::parentsOfTheBoxes(folder.path(), source);
        QVERIFY(!parents.isEmpty());
        for (QWidget* parent : parents)
            QCOMPARE(parent, &mainWindow);
    }

    void theNextImportStartsInTheFolderOfTheLastFile_data()
    {
        QTest::addColumn<bool>("declined");
        QTest::newRow("a file imported") << false;
        // The import writes nothing: the folder is stored on its own.
        QTest::newRow("a file whose summary the user declined") << true;
    }

    void theNextImportStartsInTheFolderOfTheLastFile()
    {
        QFETCH(bool, declined);
        ImportFixture fixture;
        ImportUser user;
        if (declined)
            environment.queueAnswer(QMessageBox::No);
        const QString file = place("meldung.xml");
        MeldeImportDialog(declined).importRequest({file}, fixture.db, &fixture.ruleset);
        QCOMPARE(MeldeImportDialog::getImportPath(), QFileInfo(file).absolutePath());
        QCOMPARE(fixture.count("starter"), declined ? 0 : 2);
    }

    void theImportsFolderWaitsForNoLockOfItsOwn_data()
    {
        QTest::addColumn<int>("lock");
        QTest::addColumn<int>("waits");
        QTest::newRow("a write lock") << int(ReadingConnection::Write) << 1;
        // The folder the file dialog opens in is read before the import.
        QTest::newRow("an exclusive lock") << int(ReadingConnection::Exclusive) << 2;
    }

    // Another program holds the file's write lock, or its exclusive one,
    // beyond the wait: the import waits for it once, and its stop says why.
    // The folder, stored with the import's first write, waits for no lock of
    // its own and asks no box; once the file is free, the import stores it.
    void theImportsFolderWaitsForNoLockOfItsOwn()
    {
        QFETCH(int, lock);
        QFETCH(int, waits);
        ImportFixture fixture;
        ImportUser user;
        const QString file = place("meldung.xml");
        {
            // A wait of a millisecond is met once by each statement that
            // finds the file held.
            ReadingConnection writer(fixture.db.getFileName(), 1, ReadingConnection::Lock(lock));
            QVERIFY(writer.isReading());
            const quint64 waitsBefore = OrvoDB::lockWaitsRun();
            MeldeImportDialog(false).importRequest({file}, fixture.db, &fixture.ruleset);
            QCOMPARE(OrvoDB::lockWaitsRun() - waitsBefore, quint64(waits));
        }
        QCOMPARE(environment.boxes().size(), 1);
        QVERIFY2(environment.boxTexts().first().contains(
                     "Ein anderes Programm benutzt die Datei gerade"),
                 qPrintable(environment.boxTexts().first()));
        QCOMPARE(MeldeImportDialog::getImportPath(), QString());
        QCOMPARE(fixture.count("starter"), 0);

        MeldeImportDialog(false).importRequest({file}, fixture.db, &fixture.ruleset);
        QCOMPARE(MeldeImportDialog::getImportPath(), QFileInfo(file).absolutePath());
        QCOMPARE(fixture.count("starter"), 2);
    }

    // The file refuses to store the folder, as one that another program
    // holds does: the user learns that it is not remembered, and why.
    void aRefusedImportFolderIsTold()
    {
        ImportFixture fixture;
        ImportUser user;
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(
                RefusingTrigger::install(fixture.db, "OrvoProps", event, "Die Datei ist gesperrt"));
        MeldeImportDialog(false).importRequest({place("meldung.xml")}, fixture.db,
                                               &fixture.ruleset);
        QVERIFY2(environment.boxTexts().contains(
                     "Die Einstellung <b>Ordner der Importdateien</b> konnte nicht gespeichert "
                     "werden!<br><br>" +
                     DatabaseSentence::trigger("Die Datei ist gesperrt")),
                 qPrintable(environment.boxTexts().join('\n')));
        QCOMPARE(fixture.count("starter"), 2);
    }

    void splitRelativeArgumentsOfASecondStartBecomeOneAbsolutePath()
    {
        const QString file = place("Meldung (1).xml");
        const QDir start(folder.path());
        QCOMPARE(MeldeImportDialog::joinArguments({"Meldung", "(1).xml"}, start),
                 QStringList{file});
        QCOMPARE(MeldeImportDialog::joinArguments({"Meldung"}, start),
                 QStringList{folder.filePath("Meldung")});
        QCOMPARE(MeldeImportDialog::joinArguments({"gibt es nicht", "Meldung", "(1).xml"}, start),
                 (QStringList{folder.filePath("gibt es nicht"), file}));
    }

    // A second start from another folder names its files relative to it: it
    // hands them over as absolute paths, also those it does not find, and the
    // running program names each file it does not import.
    void filesThatAreNotThereAreNamedAndTheOthersImported()
    {
        ImportFixture fixture;
        const QString file = place("Meldung (1).xml");
        const QDir start(folder.path());
        const QStringList request = MeldeImportDialog::joinArguments(
            {"fehlt.xml", "Meldung", "(1).xml", "dateien/x.xml", "fehlt.xml"}, start);
        QCOMPARE(request,
                 (QStringList{folder.filePath("fehlt.xml"), file, folder.filePath("dateien/x.xml"),
                              folder.filePath("fehlt.xml")}));
        ImportUser user;
        MeldeImportDialog(false).importRequest(request, fixture.db, &fixture.ruleset);
        QCOMPARE(user.offered, QStringList{file});
        QVERIFY2(environment.boxTexts().contains(
                     "Diese Dateien gibt es nicht; sie wurden nicht importiert:<br><br>" +
                     folder.filePath("fehlt.xml") + "<br>" + folder.filePath("dateien/x.xml")),
                 qPrintable(environment.boxTexts().join('\n')));
    }
};

QTEST_MAIN(TestMeldeImportDialog)
#include "tst_MeldeImportDialog.moc"
