/*
 * Exercises how the application window handles registration database files: switching between the
 * standard file and an alternative one, opening, creating, copying and checking files, and keeping
 * the live database intact when a chosen file is refused or busy. Before each test, init builds a
 * fresh shell fixture and a test environment with a fixed date. The environment records message
 * boxes and hands out queued answers and choices. init also creates two database files, the
 * standard one holding the club "Standardverein" and a second one holding "Andererverein". The
 * live database db is opened on the standard file and registered with OrvoProps, cleanup undoes
 * this in reverse order, and file dialogs are accepted or cancelled by a DialogCloser.
 */
#include "support/DialogCloser.h"
#include "support/ReadingConnection.h"
#include "support/ShellFixture.h"
#include "support/TestEnvironment.h"

#include "editors/VereinEdit.h"
#include "editors/VereinView.h"
#include "editors/WettkampfEdit.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Start of the box text expected for a refused file; the tests expect the path and a reason to
// follow it.
const QString notUsable = "Die angegebenen Datei kann nicht verwendet werden!";

QString alternative()
{
    // Empty when no alternative is stored, which the tests expect after a failed switch or a
    // return to the standard file.
    return QSettings().value("ALTERNATIVE_DB").toString();
}

// A registration database file holding one club of that name.
void makeDatabase(const QString& path, const QString& club)
{
    // QVERIFY in a helper returns only from the helper, so a failure is recorded but the calling
    // test goes on; the club name is spliced into the SQL as it stands.
    MeldeListeDB db;
    // The second argument false opens for writing; the readers below pass true.
    QVERIFY(db.open(path, false));
    QVERIFY(db.sql(QString("INSERT INTO vereine (Name) VALUES ('%1');").arg(club)));
}

QStringList clubsOf(const QString& path)
{
    // Opens read-only; a file that cannot be opened or queried yields an empty list, so a
    // comparison with expected names fails instead of the test stopping. ORDER BY ID gives
    // insertion order, e.g. {"Gesicherter Verein", "Später Verein"} in the standard file after the
    // copy.
    MeldeListeDB db;
    resultList result;
    if (!db.open(path, true) || !db.query("SELECT Name FROM vereine ORDER BY ID;", result))
        return QStringList();
    QStringList names;
    for (const QStringList& row : qAsConst(result.rows))
        names << row.value(0);
    return names;
}

QString clubOf(const QString& path)
{
    // value(0) yields an empty string when the file has no clubs or cannot be read.
    return clubsOf(path).value(0);
}

// Row 1 of the clubs as the editor needs it to save: a name and a nation.
void nameFirstClub(const QString& path, const QString& name)
{
    // The federation 'BDR' set here is what the editor test expects on row 1 whenever its own edit
    // was not saved.
    MeldeListeDB db;
    QVERIFY(db.open(path, false));
    QVERIFY(db.sql("UPDATE vereine SET Name = ?, Verband = 'BDR', Nation = 'GER' WHERE ID = 1;",
                   SqlValues{name}));
}

// Name and federation of row 1 of the clubs.
QStringList firstClub(const QString& path)
{
    // Returns an empty list when open or query fails or no row has ID 1, since rows.value(0)
    // defaults to empty.
    MeldeListeDB db;
    resultList result;
    if (!db.open(path, true) ||
        !db.query("SELECT Name, Verband FROM vereine WHERE ID = 1;", result))
        return QStringList();
    return result.rows.value(0);
}

void writeFile(const QString& path, const QByteArray& contents)
{
    // WriteOnly truncates an existing file, so the contents replace whatever was there.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which lets a test check that a failed
    // copy left no file by comparing with QByteArray().
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesBeside(const QString& path, const QString& pattern)
{
    // Returns only the bare names of plain files that match the wildcard in the folder of path,
    // not full paths.
    return QDir(QFileInfo(path).path()).entryList({pattern}, QDir::Files);
}
} // namespace

class TestDatabaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh fixture, environment and window; the environment's fixed date
        // also shows up in the names of files put aside.
        shell.reset(new ShellFixture);
        environment.reset(new TestEnvironment(QDate(2026, 3, 1)));
        window.reset(new TestWindow);
        // Asked before any alternative is stored, so this is the private standard file.
        standard = ApplicationWindow::getFullDBName();
        makeDatabase(standard, "Standardverein");
        other = shell->home() + "/andere.ldb";
        makeDatabase(other, "Andererverein");
        // Opened for writing and registered with OrvoProps, whose texts the tests set and read
        // back across switches.
        QVERIFY(db.open(standard, false));
        OrvoProps::instance()->setDatabase(&db);
        window->setDbName(standard);
    }

    void cleanup()
    {
        // Teardown runs in reverse of init: OrvoProps lets go of db before db closes, and the
        // fixture goes last.
        OrvoProps::instance()->setDatabase(nullptr);
        db.close();
        window.reset();
        environment.reset();
        shell.reset();
    }

    void theStandardFileLivesInThePrivateFolder()
    {
        // The standard file must sit in a folder that neither group nor others can read, and a
        // bare file name given to getFullDBName resolves into that folder; no box is expected
        // while no alternative is set.
        QCOMPARE(standard, shell->standardFile());
        const QFileInfo folder(QFileInfo(standard).path());
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
        QCOMPARE(ApplicationWindow::getFullDBName("Andere.ldb"),
                 shell->home() + "/Dirudazi/.private/Andere.ldb");
        QVERIFY(!ApplicationWindow::usesAlternativeDB());
        QCOMPARE(environment->boxes().size(), 0);
    }

    void everyCallTellsOfTheAlternative()
    {
        // Storing the setting is enough for usesAlternativeDB to report it, and getFullDBName then
        // returns the alternative path whatever name it is given.
        QSettings().setValue("ALTERNATIVE_DB", other);
        QVERIFY(ApplicationWindow::usesAlternativeDB());
        QCOMPARE(ApplicationWindow::getFullDBName(), other);
        QCOMPARE(ApplicationWindow::getFullDBName("TarvMelde.ldb"), other);
        // Two box texts are expected for these three calls, the first naming the alternative path
        // in bold.
        const QStringList texts = environment->boxTexts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.first().contains("<b>alternative Datenbank</b><br>'" + other + "'"));
        QCOMPARE(environment->boxes().first().title, QString("Tarv2008"));
    }

    // The editor's club has the id of the other file's first club: left
    // open across the switch it would be saved over it.
    void anEditorLeftOpenIsSettledBeforeTheSwitch_data()
    {
        // Columns: whether the editor's club is changed, the answer queued for the save question
        // (0 queues none), whether the open switches files, and the federation row 1 of the
        // standard file should hold afterwards.
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("firstFederation");
        // Only the "save" row writes the edit into the standard file; "cancel" answers Abort, so
        // the switch is called off and the editor stays.
        QTest::newRow("unedited") << false << 0 << true << "BDR";
        QTest::newRow("save") << true << int(QMessageBox::Save) << true << "Neuer Verband";
        QTest::newRow("discard") << true << int(QMessageBox::Discard) << true << "BDR";
        QTest::newRow("cancel") << true << int(QMessageBox::Abort) << false << "BDR";
    }

    void anEditorLeftOpenIsSettledBeforeTheSwitch()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, switched);
        QFETCH(QString, firstFederation);
        nameFirstClub(standard, "RV Erste Datei");
        nameFirstClub(other, "RC Zweite Datei");
        // The editor works on club ID 1 of the live database; QPointer turns null if a switch
        // deletes the editor, and the guard's delete is then a no-op.
        const QPointer<VereinEdit> editor = VereinEdit::create(db, nullptr, 1, false);
        const auto gone = qScopeGuard([&editor] { delete editor; });
        if (edited)
            editor->findChild<VereinView*>()->slotVerbandInput("Neuer Verband");
        // Choice 0 picks the first button of the open question, "alternativ", as openAsAlternative
        // shows.
        environment->queueChoice(0);
        // The save question is answered only in rows that expect one; the unedited row queues
        // nothing.
        if (answer != 0)
            environment->queueAnswer(QMessageBox::StandardButton(answer));
        DialogCloser chooser(true);
        chooser.setOutputFile(other);
        // In the "save" row the edit reaches the standard file before db moves; the other file's
        // first club keeps "BDR" in every row.
        QCOMPARE(window->open(db, probe), switched);
        QCOMPARE(db.getFileName(), switched ? other : standard);
        QCOMPARE(firstClub(other), (QStringList{"RC Zweite Datei", "BDR"}));
        QCOMPARE(firstClub(standard), (QStringList{"RV Erste Datei", firstFederation}));
        // Box 0 is the choice of how to open, so a save question would be box 1; value(1) gives an
        // empty string when there is none, and startsWith is then false.
        QCOMPARE(environment->boxTexts().value(1).startsWith("Die Daten wurden bearbeitet"),
                 edited);
        // After a switch the editor must be gone or hidden; after a cancel it must still show with
        // its edit pending.
        QCOMPARE(editor && editor->isVisible(), !switched);
        if (!switched)
            QVERIFY(editor->isEdited());
    }

    // Work that runs an editor modally (an import) goes on in the file in
    // use once the editor closes.
    void anEditorRunningModallyKeepsTheFile()
    {
        // A modal editor open on db stands for work that must finish in the file in use.
        const QPointer<TestEditor> editor = new TestEditor(db);
        const auto gone = qScopeGuard([&editor] { delete editor; });
        editor->setModal(true);
        // With the last argument false, the switch is refused with a box while the modal editor
        // exists; with true it goes through although the editor is still there.
        QVERIFY(!ApplicationWindow::switchDB(db, other, false));
        QCOMPARE(db.getFileName(), standard);
        QVERIFY(
            environment->boxTexts().value(0).startsWith("Wechsel der Datenbank nicht möglich!"));
        QVERIFY(editor);
        QVERIFY(ApplicationWindow::switchDB(db, other, true));
        QCOMPARE(db.getFileName(), other);
    }

    void theSwitchCarriesTheLanguageOver_data()
    {
        // The fallback language is set only in the first row; the null string of the second row
        // means FBS_LANGUAGE is never written.
        QTest::addColumn<QString>("fallback");
        QTest::newRow("with fallback") << "de";
        QTest::newRow("without fallback") << QString();
    }

    void theSwitchCarriesTheLanguageOver()
    {
        QFETCH(QString, fallback);
        OrvoProps::instance()->setText("LANGUAGE", "FR");
        if (!fallback.isNull())
            OrvoProps::instance()->setText("FBS_LANGUAGE", fallback);
        // After the switch the alternative path is stored and db reads the other file, yet both
        // texts still read back as set, and found stays false when no fallback was written.
        QVERIFY(ApplicationWindow::switchDB(db, other, false));
        QCOMPARE(alternative(), other);
        QCOMPARE(clubOf(db.getFileName()), QString("Andererverein"));
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), QString("FR"));
        bool found = false;
        QCOMPARE(OrvoProps::instance()->getText("FBS_LANGUAGE", nullptr, &found), fallback);
        QCOMPARE(found, !fallback.isNull());
    }

    void aFailedSwitchReturnsToTheFileInUse()
    {
        const QString foreign = shell->home() + "/fremd.ldb";
        // 4096 bytes of 'x' are not a database file.
        writeFile(foreign, QByteArray(4096, 'x'));
        QVERIFY(!ApplicationWindow::switchDB(db, foreign, false));
        // The failed switch must leave db open on the standard file with no alternative stored,
        // and OrvoProps must still write through it.
        QVERIFY(db.isOpen());
        QCOMPARE(db.getFileName(), standard);
        QCOMPARE(alternative(), QString());
        QVERIFY(OrvoProps::instance()->setText("PROBE", "1"));
        const OrvoMessageBox::Shown last = environment->boxes().last();
        QCOMPARE(last.icon, QMessageBox::Critical);
        // Buttons are recorded as hexadecimal numbers of standard buttons, so this is a critical
        // box with Abort alone.
        QCOMPARE(last.buttons, QStringList{QString::number(QMessageBox::Abort, 16)});
        // The refused file itself is not touched.
        QCOMPARE(readFile(foreign), QByteArray(4096, 'x'));
    }

    void openCancelledOnTheStandardFileAsksNothing()
    {
        // Cancelling on the standard file gives false, exactly one dialog with the expected title
        // and no box.
        DialogCloser cancel(false);
        QVERIFY(!window->open(db, probe));
        QCOMPARE(cancel.closedCount(), 1);
        QCOMPARE(cancel.titles(), QStringList{"Datenbank öffnen"});
        QCOMPARE(environment->boxes().size(), 0);
        QCOMPARE(db.getFileName(), standard);
    }

    void openStartsAtHomeOrBesideTheAlternative_data()
    {
        QTest::addColumn<bool>("onAlternative");
        QTest::newRow("standard file") << false;
        QTest::newRow("alternative file") << true;
    }

    void openStartsAtHomeOrBesideTheAlternative()
    {
        QFETCH(bool, onAlternative);
        // Only the second row switches to a file in a subfolder of home, the folder the dialog is
        // then expected to start in.
        const QString folder = shell->home() + "/Vereine";
        if (onAlternative) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(ApplicationWindow::switchDB(db, folder + "/andere.ldb", false));
        }
        // A cancel on an alternative raises a question (see the next test), answered No here; the
        // result of open is not checked.
        environment->queueAnswer(QMessageBox::No);
        DialogCloser cancel(false);
        window->open(db, probe);
        QCOMPARE(cancel.folders(), QStringList{onAlternative ? folder : shell->home()});
    }

    void openCancelledOnTheAlternativeOffersTheStandard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("file");
        QTest::newRow("yes") << int(QMessageBox::Yes) << "standard";
        QTest::newRow("no") << int(QMessageBox::No) << "other";
        // The file dialog closed by the end: nothing is switched for nobody.
        QTest::newRow("nobody, as the program ends") << int(QMessageBox::NoButton) << "other";
    }

    void openCancelledOnTheAlternativeOffersTheStandard()
    {
        QFETCH(int, answer);
        QFETCH(QString, file);
        // Start on the alternative, with the boxes of the switch cleared so that box 0 is the
        // question after the cancel.
        QVERIFY(ApplicationWindow::switchDB(db, other, false));
        environment->clearBoxes();
        environment->queueAnswer(QMessageBox::StandardButton(answer));
        // The guard withdraws any end request even when a check fails, so later tests do not start
        // with the program ending.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        // For the NoButton row the end is requested before the dialog opens, so the question gets
        // no button.
        if (answer == QMessageBox::NoButton)
            ProgramEnd::ask();
        DialogCloser cancel(false);
        // Only Yes returns true, moving db back to the standard file and clearing the stored
        // alternative; No and NoButton keep the other file.
        QCOMPARE(window->open(db, probe), answer == QMessageBox::Yes);
        QVERIFY(environment->boxTexts().value(0).startsWith("Sie haben keine Datei ausgewählt."));
        QCOMPARE(db.getFileName(), file == "standard" ? standard : other);
        QCOMPARE(alternative(), file == "standard" ? QString() : other);
    }

    void openWithANewNameCreatesTheFile()
    {
        // Given without extension, the name gets ".ldb" appended, so "neu" becomes "neu.ldb"; no
        // answer is queued, and the file is expected to be created and stored as the alternative.
        const QString named = shell->home() + "/neu";
        DialogCloser chooser(true);
        chooser.setOutputFile(named);
        QVERIFY(window->open(db, probe));
        QVERIFY(environment->boxTexts().value(0).startsWith("Die Datei '" + named +
                                                            ".ldb' existiert nicht."));
        QCOMPARE(db.getFileName(), named + ".ldb");
        QVERIFY(QFile::exists(named + ".ldb"));
        QCOMPARE(alternative(), named + ".ldb");
    }

    void openWithANewNameAndNoCreatesNothing()
    {
        const QString named = shell->home() + "/neu.ldb";
        // Answering No to the question about the missing file creates nothing and keeps the
        // standard file.
        environment->queueAnswer(QMessageBox::No);
        DialogCloser chooser(true);
        chooser.setOutputFile(named);
        QVERIFY(!window->open(db, probe));
        QVERIFY(!QFile::exists(named));
        QCOMPARE(db.getFileName(), standard);
    }

    // One box names the file and why it cannot be used: a file of another
    // kind, or one that another program holds locked.
    void anUnusableFileIsRefusedAndTheLiveDatabaseStays_data()
    {
        // locked selects the other database held exclusively by another connection instead of a
        // written file.
        QTest::addColumn<bool>("locked");
        // Of the other database, what a copy cut short keeps; none for a
        // file of another kind.
        QTest::addColumn<int>("percentKept");
        QTest::addColumn<QString>("reason");
        // For the cut copy the reason text is expected to be followed by SQLite's own error
        // message.
        const QString damaged = "Die Datei ist beschädigt; vielleicht wurde sie nur zum Teil "
                                "kopiert oder gespeichert.<br>database disk image is malformed";
        // The three rows offer a written non-database file, the first half of the other database,
        // or the other file itself while held.
        QTest::newRow("a file of another kind") << false << 0 << "Dies ist keine Datenbank";
        QTest::newRow("a copy cut to half") << false << 50 << damaged;
        QTest::newRow("a database another program holds locked")
            << true << 0 << "Ein anderes Programm benutzt die Datei gerade";
    }

    void anUnusableFileIsRefusedAndTheLiveDatabaseStays()
    {
        QFETCH(bool, locked);
        QFETCH(int, percentKept);
        QFETCH(QString, reason);
        // The locked row offers the other file itself; the other rows write a fresh file under
        // home.
        const QString chosen = locked ? other : shell->home() + "/fremd.ldb";
        const QByteArray whole = readFile(other);
        // size * percentKept / 100 keeps whole bytes, e.g. 50 percent of 12288 bytes is 6144;
        // percentKept 0 writes a non-database file instead.
        if (!locked)
            writeFile(chosen, percentKept > 0 ? whole.left(whole.size() * percentKept / 100)
                                              : QByteArray(4096, 'x'));
        std::unique_ptr<ReadingConnection> holder;
        // The holder keeps its exclusive hold on the other file until it is reset after open
        // returns.
        if (locked)
            holder = std::make_unique<ReadingConnection>(other, 0, ReadingConnection::Exclusive);
        DialogCloser chooser(true);
        chooser.setOutputFile(chosen);
        // The file dialog is gone before the test of the file, which may
        // wait, and the busy cursor of the test is gone once the box shows.
        QList<int> fileDialogs;
        bool busy = false;
        // Runs as each box shows: records how many file dialogs are still children of the window
        // and whether a busy override cursor is up.
        environment->setLook([&](const OrvoMessageBox::Shown&) {
            fileDialogs << window->findChildren<QFileDialog*>().size();
            busy = busy || QApplication::overrideCursor();
        });
        QVERIFY(!window->open(db, probe));
        environment->setLook(nullptr);
        // The look is removed before fileDialogs and busy go out of scope, and the hold is
        // released before the files are read below.
        holder.reset();
        // Exactly one box, shown with no file dialog left and no override cursor during or after
        // it.
        QCOMPARE(fileDialogs, QList<int>{0});
        QVERIFY(!busy && !QApplication::overrideCursor());
        const QStringList texts = environment->boxTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts.first().startsWith(notUsable + "<br>" + chosen + "<br>"));
        QVERIFY2(texts.first().contains(reason), qPrintable(texts.first()));
        // The live database must still be open, writable and on the standard file with its club
        // unchanged.
        QVERIFY(db.isOpen());
        QCOMPARE(db.getFileName(), standard);
        QVERIFY(!db.isWriteLocked());
        QCOMPARE(clubOf(standard), QString("Standardverein"));
    }

    // The chosen file is tested apart: the database that the windows show
    // stays on the file in use, and the competition shown stays, whether
    // the file is refused or the user cancels the question.
    void theChosenFileIsTestedWithoutTheDatabaseInUse_data()
    {
        QTest::addColumn<bool>("usable");
        QTest::newRow("cancelled") << true;
        QTest::newRow("refused") << false;
    }

    void theChosenFileIsTestedWithoutTheDatabaseInUse()
    {
        QFETCH(bool, usable);
        // A competition stored in the live file and shown by a panel, so a reload of db would show
        // in the panel.
        Competition competition;
        competition.date = QDate(2026, 3, 1);
        competition.name = "Pokal der ersten Datei";
        QVERIFY(db.insertWettkampf(competition) > 0);
        WettkampfEdit panel(nullptr, &db, true, false);
        panel.setWettID(competition.id);
        // The connection id and the newDB signal reveal whether db was reopened or replaced during
        // the open.
        const quint64 opening = db.connection();
        QSignalSpy newFile(&db, &OrvoDB::newDB);
        // The "cancelled" row offers the usable other file and queues no choice, and open is
        // expected to return false; the "refused" row offers a non-database file.
        const QString chosen = usable ? other : shell->home() + "/fremd.ldb";
        if (!usable)
            writeFile(chosen, QByteArray(4096, 'x'));
        DialogCloser chooser(true);
        chooser.setOutputFile(chosen);
        QVERIFY(!window->open(db, probe));
        // No newDB, the same connection, probe closed again and the panel keeping its competition;
        // only the refused row ends with the refusal box.
        QCOMPARE(newFile.count(), 0);
        QCOMPARE(db.connection(), opening);
        QVERIFY(!probe.isOpen());
        QCOMPARE(panel.wettkampf().name, competition.name);
        QCOMPARE(environment->boxTexts().last().startsWith(notUsable), !usable);
    }

    void openAsAlternative()
    {
        // Choice 0 is the "alternativ" button; the buttons are recorded with Cancel as its
        // hexadecimal number.
        environment->queueChoice(0);
        DialogCloser chooser(true);
        chooser.setOutputFile(other);
        QVERIFY(window->open(db, probe));
        QCOMPARE(environment->boxes().first().buttons,
                 (QStringList{"alternativ", "Standard", QString::number(QMessageBox::Cancel, 16)}));
        QCOMPARE(db.getFileName(), other);
        QCOMPARE(alternative(), other);
    }

    // The chosen file comes with everything committed to it, also what
    // another program keeps in its write-ahead log.
    void openAsStandardKeepsTheOldStandardFile_data()
    {
        // journalMode is the mode the viewer sets on the source before its last insert.
        QTest::addColumn<QString>("journalMode");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log held open") << "WAL";
    }

    void openAsStandardKeepsTheOldStandardFile()
    {
        QFETCH(QString, journalMode);
        OrvoProps::instance()->setText("LANGUAGE", "FR");
        // Start on the other file so that choosing "Standard" has to move back and write over the
        // standard file.
        QVERIFY(ApplicationWindow::switchDB(db, other, false));
        const QString source = shell->home() + "/sicherung.ldb";
        makeDatabase(source, "Gesicherter Verein");
        OrvoDB viewer;
        QVERIFY(viewer.open(source, false));
        // With autocheckpoint off and the viewer open until the end of the test, the WAL row keeps
        // the last insert in the log beside the source, not in the file itself.
        QVERIFY(viewer.sql("PRAGMA journal_mode = " + journalMode + ";"));
        QVERIFY(viewer.sql("PRAGMA wal_autocheckpoint = 0;"));
        QVERIFY(viewer.sql("INSERT INTO vereine (Name) VALUES ('Später Verein');"));
        // Choice 1 is the "Standard" button.
        environment->queueChoice(1);
        DialogCloser chooser(true);
        chooser.setOutputFile(source);
        QVERIFY(window->open(db, probe));
        // Expected: db back on the standard file with no alternative stored, both clubs in it
        // including the one from the log, the language kept, and exactly one backup of the old
        // standard file holding its own club.
        QCOMPARE(db.getFileName(), standard);
        QCOMPARE(alternative(), QString());
        QCOMPARE(clubsOf(standard), QStringList({"Gesicherter Verein", "Später Verein"}));
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), QString("FR"));
        const QStringList backups = filesBeside(standard, "TarvMelde.ldb.backup-*");
        QCOMPARE(backups.size(), 1);
        QCOMPARE(clubOf(QFileInfo(standard).path() + "/" + backups.first()),
                 QString("Standardverein"));
        // The source keeps its first club; clubOf reads only the first row.
        QCOMPARE(clubOf(source), QString("Gesicherter Verein"));
    }

    void aFailedCopyOverTheStandardChangesNothing()
    {
        // Begin on the alternative, so a failed copy must leave db there as well.
        QVERIFY(ApplicationWindow::switchDB(db, other, false));
        // A folder where the copy has to be written makes the copy fail.
        QVERIFY(QDir().mkpath(standard + ".incoming"));
        const QByteArray before = readFile(standard);
        environment->queueChoice(1);
        DialogCloser chooser(true);
        chooser.setOutputFile(other);
        QVERIFY(!window->open(db, probe));
        // The box says nothing changed, the standard file's bytes are the same, db stays on the
        // other file with the setting kept, and no backup is left beside it.
        QVERIFY(environment->boxTexts().last().contains("Es wurde nichts geändert."));
        QCOMPARE(readFile(standard), before);
        QCOMPARE(db.getFileName(), other);
        QCOMPARE(alternative(), other);
        QCOMPARE(filesBeside(standard, "*.backup-*"), QStringList());
    }

    void saveCopiesTheFileInUse()
    {
        // saveAs copies the file in use, here the other file, so the copy holds "Andererverein".
        QVERIFY(ApplicationWindow::switchDB(db, other, false));
        const QString target = shell->home() + "/kopie.ldb";
        DialogCloser chooser(true);
        chooser.setOutputFile(target);
        QVERIFY(window->saveAs());
        QCOMPARE(chooser.titles(), QStringList{"Tarv2008-Qt Export Dialog"});
        QCOMPARE(clubOf(target), QString("Andererverein"));
    }

    void saveCancelledOrWithoutDatabase()
    {
        // A cancelled dialog still returns true; with no database name saveAs returns false
        // without a dialog, so the count stays at 1.
        DialogCloser cancel(false);
        QVERIFY(window->saveAs());
        QCOMPARE(cancel.closedCount(), 1);
        window->setDbName(QString());
        QVERIFY(!window->saveAs());
        QCOMPARE(cancel.closedCount(), 1);
    }

    // Another program (a viewer, a sync tool) switched the file to a
    // write-ahead log and keeps its last commits there while it runs.
    void saveCopiesEverythingCommitted_data()
    {
        QTest::addColumn<QString>("journalMode");
        QTest::newRow("rollback journal") << "DELETE";
        QTest::newRow("write-ahead log held open") << "WAL";
    }

    void saveCopiesEverythingCommitted()
    {
        QFETCH(QString, journalMode);
        // A second connection on the live standard file; in the WAL row its insert stays in the
        // log while it is open, and the copy must still include it.
        OrvoDB viewer;
        QVERIFY(viewer.open(standard, false));
        QVERIFY(viewer.sql("PRAGMA journal_mode = " + journalMode + ";"));
        QVERIFY(viewer.sql("PRAGMA wal_autocheckpoint = 0;"));
        QVERIFY(viewer.sql("INSERT INTO vereine (Name) VALUES ('Zweitverein');"));
        const QString target = shell->home() + "/kopie.ldb";
        DialogCloser chooser(true);
        chooser.setOutputFile(target);
        QVERIFY(window->saveAs());
        // No box, both clubs, a single file and the same permissions as the standard file.
        QCOMPARE(environment->boxTexts(), QStringList());
        QCOMPARE(clubsOf(target), QStringList({"Standardverein", "Zweitverein"}));
        // The copy is one file of its own, with nothing beside it.
        QCOMPARE(filesBeside(target, "kopie.ldb*"), QStringList{"kopie.ldb"});
        QCOMPARE(QFile::permissions(target), QFile::permissions(standard));
    }

    // A copy that fails leaves the chosen name as it was: no part of a copy
    // takes it, nor stays beside it.
    void aFailedSaveIsReported_data()
    {
        // Columns: target relative to home, whether the source is held exclusively, the files
        // written beforehand with older content, and part of the expected reason ("" for the
        // missing folder, which any text contains).
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "fehlt/kopie.ldb" << false << QStringList() << "";
        QTest::newRow("file held by another program")
            << "kopie.ldb" << true << QStringList{"kopie.ldb"}
            << "Ein anderes Programm benutzt die Datei gerade";
        QTest::newRow("another program's log beside the name")
            << "kopie.ldb" << false << QStringList{"kopie.ldb", "kopie.ldb-wal"}
            << "kopie.ldb-wal, ein Journal eines anderen Programms";
    }

    void aFailedSaveIsReported()
    {
        QFETCH(QString, target);
        QFETCH(bool, held);
        QFETCH(QStringList, files);
        QFETCH(QString, reason);
        const QString path = shell->home() + "/" + target;
        const QByteArray older = "eine ältere Sicherung";
        // Each file written beforehand gets the same older bytes so that any overwrite shows.
        for (const QString& file : files)
            writeFile(shell->home() + "/" + file, older);
        // This local connection shadows the path member of the same name; it is on the standard
        // file, the source of the copy.
        OrvoDB other;
        QVERIFY(other.open(standard, false));
        // In the held row an exclusive transaction on the source keeps the copy from reading it.
        if (held)
            QVERIFY(other.sql("BEGIN EXCLUSIVE;"));
        // A zero busy timeout makes a held file fail at once, and the guard restores the old
        // timeout for later tests even if a check fails.
        const int wait = OrvoDB::busyTimeoutMs();
        OrvoDB::setBusyTimeoutMs(0);
        const auto waitBack = qScopeGuard([wait] { OrvoDB::setBusyTimeoutMs(wait); });
        DialogCloser chooser(true);
        chooser.setOutputFile(path);
        QVERIFY(!window->saveAs());
        const QString text = environment->lastBoxText();
        QVERIFY2(text.startsWith("Die Sicherung ist fehlgeschlagen!"), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // The target keeps its old bytes, or stays absent when nothing was there, and exactly the
        // files written before remain beside it.
        QCOMPARE(readFile(path), files.isEmpty() ? QByteArray() : older);
        QCOMPARE(filesBeside(path, "kopie.ldb*"), files);
    }

    void anUnusableFileIsKeptWhenTheDatabaseIsMadeAnew()
    {
        // The standard file is replaced by bytes that are not a database, so db cannot open it.
        db.close();
        writeFile(standard, QByteArray(4096, 'x'));
        QVERIFY(!db.open(standard, false));
        environment->clearBoxes();
        // The check is expected to make a new database and keep the old bytes as a .broken- file
        // named with the environment's fixed date and time, whose path the first box names.
        QVERIFY(window->checkCreateDB(db));
        QVERIFY(db.isOpen());
        QCOMPARE(db.getMagic(), 640111);
        const QStringList kept = filesBeside(standard, "TarvMelde.ldb.broken-*");
        QCOMPARE(kept, QStringList{"TarvMelde.ldb.broken-20260301-120000"});
        const QString keptPath = QFileInfo(standard).path() + "/" + kept.first();
        QCOMPARE(readFile(keptPath), QByteArray(4096, 'x'));
        QVERIFY(environment->boxTexts().value(0).contains(keptPath));
        // OrvoProps must be able to write through the new database.
        QVERIFY(OrvoProps::instance()->setText("PROBE", "1"));
    }

    // A file another program holds at the start is busy, not broken: it is
    // neither put aside nor made anew, and it is opened once the user tries
    // again after the other program is done with it.
    void aFileAnotherProgramHoldsIsOpenedOnceFree_data()
    {
        QTest::addColumn<bool>("retried");
        QTest::newRow("tried again") << true;
        QTest::newRow("cancelled") << false;
    }

    void aFileAnotherProgramHoldsIsOpenedOnceFree()
    {
        QFETCH(bool, retried);
        // db is closed so the holder can take the standard file exclusively, which makes tryOpen
        // fail with wasLockedOut set.
        db.close();
        auto holder =
            std::make_unique<ReadingConnection>(standard, 0, ReadingConnection::Exclusive);
        QVERIFY(holder->isReading());
        QVERIFY(!db.tryOpen(standard, false));
        QVERIFY(db.wasLockedOut());
        environment->clearBoxes();
        // The holder lets go as soon as the box shows, so the queued Retry finds the file free,
        // while Cancel ends the check with false.
        environment->queueAnswer(retried ? QMessageBox::Retry : QMessageBox::Cancel);
        environment->setLook([&holder](const OrvoMessageBox::Shown&) { holder.reset(); });
        QCOMPARE(window->checkCreateDB(db), retried);
        QCOMPARE(db.isOpen(), retried);
        const QStringList texts = environment->boxTexts();
        // Exactly one box, naming the other program; the busy file must be neither renamed to
        // .broken- nor replaced.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains("Ein anderes Programm benutzt die Datei gerade"),
                 qPrintable(texts.first()));
        QVERIFY(filesBeside(standard, "TarvMelde.ldb.broken-*").isEmpty());
        QCOMPARE(clubOf(standard), QString("Standardverein"));
    }

    // Once the program is asked to end, nobody tries again: the start stops
    // at the first box instead of asking while the other program holds the
    // file (here it lets go after the second box, so that the loop ends).
    void nobodyTriesAgainOnceTheEndIsAsked()
    {
        db.close();
        auto holder =
            std::make_unique<ReadingConnection>(standard, 0, ReadingConnection::Exclusive);
        QVERIFY(!db.tryOpen(standard, false));
        environment->clearBoxes();
        int boxes = 0;
        // Lets go of the file at the second box, so a loop that kept asking would end instead of
        // hanging.
        environment->setLook([&holder, &boxes](const OrvoMessageBox::Shown&) {
            if (++boxes == 2)
                holder.reset();
        });
        // With the end requested first, the check is expected to return false after one box; the
        // guard withdraws the request afterwards.
        ProgramEnd::ask();
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QVERIFY(!window->checkCreateDB(db));
        QCOMPARE(boxes, 1);
    }

    // Whatever the window read from the database meanwhile (no file open),
    // the box names the other program holding the file, at first and after
    // each try again while it still holds it.
    void everyAskNamesTheProgramHoldingTheFile()
    {
        db.close();
        ReadingConnection holder(standard, 0, ReadingConnection::Exclusive);
        QVERIFY(holder.isReading());
        QVERIFY(!db.tryOpen(standard, false));
        QObject reader;
        const auto read = [this] {
            resultList result;
            QVERIFY(!db.query("SELECT Name FROM vereine;", result));
        };
        // The query runs now and again on every newDB; reader is the context object, so the
        // connection ends with this function.
        connect(&db, &OrvoDB::newDB, &reader, read);
        read();
        environment->clearBoxes();
        // Retry then Cancel give two boxes while the file stays held, and each reading must name
        // the other program and the locked error.
        environment->queueAnswer(QMessageBox::Retry);
        environment->queueAnswer(QMessageBox::Cancel);
        QVERIFY(!window->checkCreateDB(db));
        const QStringList readings = environment->boxReadings();
        QCOMPARE(readings.size(), 2);
        for (const QString& reading : readings)
            QVERIFY2(reading.contains(": Ein anderes Programm benutzt die Datei gerade; nach 0 "
                                      "Sekunden Warten wurde aufgegeben.\ndatabase is locked\n"),
                     qPrintable(reading));
    }

    void lockedDatabasesAreReported_data()
    {
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("write password") << true << "<b>Passwort geschützt";
        QTest::newRow("read-only") << false << "<b>schreibgeschützt";
    }

    void lockedDatabasesAreReported()
    {
        QFETCH(bool, password);
        QFETCH(QString, message);
        if (password)
            QVERIFY(db.setWritePasswd("geheim"));
        // The password row sets a write password and opens for writing, the other row opens
        // read-only, and both count as write-locked.
        QVERIFY(db.open(standard, !password));
        QVERIFY(db.isWriteLocked());
        // The check fails with a warning box; only the read-only box names the file, and the club
        // stays unchanged.
        QVERIFY(!window->checkCreateDB(db));
        const OrvoMessageBox::Shown box = environment->boxes().value(0);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(box.text.contains(message));
        QCOMPARE(box.text.contains(standard), !password);
        QCOMPARE(clubOf(standard), QString("Standardverein"));
    }

    void aUsableDatabasePassesTheCheck()
    {
        // A writable standard file passes with no box.
        QVERIFY(window->checkCreateDB(db));
        QCOMPARE(environment->boxes().size(), 0);
    }

    void theWindowsWorkaroundIsInert()
    {
        // Without an action set, the toggle is expected to show no box.
        window->toggleVirtualStore();
        QCOMPARE(environment->boxes().size(), 0);
        QAction action;
        action.setCheckable(true);
        window->setVirtualStoreAction(&action);
        // With a checkable action set, Yes turns the EMULATE_VIRTUAL_STORE setting on and checks
        // the action.
        environment->queueAnswer(QMessageBox::Yes);
        window->toggleVirtualStore();
        QVERIFY(QSettings().value("EMULATE_VIRTUAL_STORE").toBool());
        QVERIFY(action.isChecked());
        // The action is detached before the local QAction is destroyed at the end of the test.
        window->setVirtualStoreAction(nullptr);
    }

private:
    // Reset in cleanup in the order listed there, rebuilt in init for each test.
    QScopedPointer<ShellFixture> shell;
    QScopedPointer<TestEnvironment> environment;
    QScopedPointer<TestWindow> window;
    // The live database shared with OrvoProps and the window throughout a test.
    MeldeListeDB db;
    // Where "Open" tests the chosen file.
    MeldeListeDB probe;
    // Path of the standard file as the window reported it in init.
    QString standard;
    // Second database file under home, holding "Andererverein".
    QString other;
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT test class is
// declared in this source file.
QTEST_MAIN(TestDatabaseFiles)
#include "tst_DatabaseFiles.moc"
