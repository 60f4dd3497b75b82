/*
 * Checks the top window itself. This covers how it opens the database and the language, its menu
 * tree and entry texts, and the editors and the ruleset viewer it opens. It also covers the
 * platform shortcuts, the language switch and the about box. Closing on an alternative database is
 * checked, along with opening another file, the start with the built translations, and the window
 * size under a stored font. init builds a LanguageFixture and then a window for every test, and
 * cleanup drops them in the reverse order. TopWindow exposes the database, the ruleset, the
 * language and the four menus by name. The free helpers find viewers, list controls out of sight,
 * and store long names for the size tests.
 */
#include "support/DialogCloser.h"
#include "support/LanguageFixture.h"
#include "support/ScreenAndFont.h"

#include "editors/ReglementViewer.h"
#include "editors/VereinEdit.h"
#include "editors/VereinView.h"
#include "exchange/XmlExporter.h"
#include "shell/OrvoMainWindow.h"
#include "shell/TarvAppWindow.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramVersion.h"
#include "widgets/OrvoAction.h"
#include "widgets/OrvoDialog.h"

#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
// The top window with its database and menus in reach.
class TopWindow : public TarvAppWindow
{
public:
    MeldeListeDB& database() { return db; }
    QMenu* menu(const QString& name) const
    {
        // An unknown name gives a null menu through QHash::value.
        const QHash<QString, QMenu*> menus{{"file", m_fileMenu},
                                           {"settings", m_settingsMenu},
                                           {"tools", m_toolsMenu},
                                           {"help", m_helpMenu}};
        return menus.value(name);
    }
    ReglementDB& reglement() { return m_reglement; }
    const QString& language() const { return m_language; }
};
} // namespace

// Collects every top-level ReglementViewer, so that the list can be compared across two openings.
QList<ReglementViewer*> findViewers()
{
    QList<ReglementViewer*> viewers;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<ReglementViewer*>(widget))
            viewers << viewer;
    }
    return viewers;
}

// The controls of the overview that lie outside its viewport, by class.
QStringList outOfSight(const OrvoMainWindow* overview)
{
    // Maps each control's origin into viewport coordinates with its own size; a control visible to
    // the viewport whose rectangle is not wholly inside the viewport is listed by class name.
    const QWidget* port = overview->viewport();
    QStringList hidden;
    for (const QWidget* control : overview->widget()->findChildren<QWidget*>()) {
        const QRect at(control->mapTo(port, QPoint(0, 0)), control->size());
        if (control->isVisibleTo(port) && !port->rect().contains(at))
            hidden << control->metaObject()->className();
    }
    return hidden;
}

// A home club, its contact person and a competition with long names.
void storeLongNames(MeldeListeDB& db)
{
    Club club;
    club.Name("Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld-Süd");
    club.nation = "GER";
    club.contact.setName("Erika Beispielfrau-Mustermann");
    club.contact.setEmail("erika.beispielfrau-mustermann@example.org");
    club.contact.setStreet("Lange Straße 12");
    club.contact.setCode("12345");
    club.contact.setCity("Musterstadt-Oberwiesenfeld");
    // The id that insertClub returns becomes the home club, so the overview shows this club and
    // its contact.
    OrvoProps::setDefaultClub(db.insertClub(club));
    Competition competition;
    competition.date = QDate(2026, 3, 1);
    competition.name = "Offene Bezirksmeisterschaften im Kunstradsport und Einradfahren der "
                       "Schüler und Junioren in Baden";
    competition.ort = "Oberwiesenfeld";
    db.insertWettkampf(competition);
}

class TestTarvAppWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The window is built after the German language is set, so every test starts with the same
        // German window.
        fixture.reset(new LanguageFixture);
        QSettings().setValue("LANGUAGE", "DE");
        window.reset(new TopWindow);
    }

    void cleanup()
    {
        window.reset();
        fixture.reset();
    }

    void theDatabaseAndTheLanguageAreSetUp()
    {
        QVERIFY(window->database().isOpen());
        // The window opens the fixture's standard file and hands that same database to OrvoProps.
        QCOMPARE(window->database().getFileName(), fixture->standardFile());
        QCOMPARE(OrvoProps::instance()->database(), &window->database());
        QCOMPARE(window->language(), QString("DE"));
        QVERIFY(window->reglement().isOpen());
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->windowTitle(), QString("Tarv2008 - Qt"));
        QCOMPARE(fixture->environment.boxes().size(), 0);
    }

    void menuTree_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QList<int>>("keys");
        // Keys are compared in menu order; 98 and 99 end the file menu.
        QTest::newRow("file") << "file" << QList<int>{1, 10, 12, 13, 98, 99};
        QTest::newRow("settings") << "settings" << QList<int>{101, 103, 110, 109, 140, 145,
                                                              148, 150, 151, 179, 182, 183};
        QTest::newRow("tools") << "tools" << QList<int>{201, 203, 204, 206};
        QTest::newRow("help") << "help" << QList<int>{901, 910, 980, 990, 991};
    }

    void menuTree()
    {
        QFETCH(QString, menu);
        QFETCH(QList<int>, keys);
        QCOMPARE(ShellFixture::keys(window->menu(menu)->actions()), keys);
        // Only the four menus show in the menu bar, with keys 0, 100, 200 and 900.
        QCOMPARE(ShellFixture::shownKeys(window->menuBar()->actions()),
                 (QList<int>{0, 100, 200, 900}));
    }

    void entriesCarryTheirTexts_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // Some entries keep source texts that are not German under the fixture's language; the
        // rows pin each entry's text as it stands.
        QTest::newRow("import") << "file" << 10 << "Import...";
        QTest::newRow("open") << "file" << 12 << "Open...";
        QTest::newRow("save") << "file" << 13 << "Save...";
        QTest::newRow("mail settings") << "settings" << 148 << "Email Einstellungen";
        QTest::newRow("permissions") << "settings" << 150 << "Startgemeinschaften ...";
        QTest::newRow("youth teams") << "settings" << 151 << "Mannschaften U13/U11";
        QTest::newRow("update settings") << "settings" << 182 << "Aktualisierung";
        QTest::newRow("home club") << "settings" << 183 << "Stammverein";
        QTest::newRow("check all") << "tools" << 203 << "alle WB prüfen";
        QTest::newRow("team registration") << "tools" << 204 << "Teams melden";
        QTest::newRow("ruleset") << "tools" << 201 << "Reglement";
        QTest::newRow("update check") << "tools" << 206 << "Aktualisierung";
        QTest::newRow("about") << "help" << 910 << "über Tarv";
    }

    void entriesCarryTheirTexts()
    {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(QString, text);
        QCOMPARE(ShellFixture::entry(window->menu(menu), key)->text(), text);
    }

    void newEntriesOpenEmptyEditors_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("editorClass");
        QTest::newRow("club") << 2 << "VereinEdit";
        QTest::newRow("person") << 3 << "SportlerEdit";
        QTest::newRow("score sheet") << 4 << "ACSheetEdit";
    }

    void newEntriesOpenEmptyEditors()
    {
        QFETCH(int, key);
        QFETCH(QString, editorClass);
        // The "new" submenu is the first QMenu child of the file menu, with entries 2, 3 and 4.
        QMenu* newMenu = window->menu("file")->findChild<QMenu*>();
        QVERIFY(newMenu);
        QCOMPARE(ShellFixture::keys(newMenu->actions()), (QList<int>{2, 3, 4}));
        ShellFixture::entry(newMenu, key)->trigger();
        OrvoDialog* editor = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->metaObject()->className() == editorClass)
                editor = qobject_cast<OrvoDialog*>(widget);
        }
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // An ID of 0 means the editor was opened without a stored record.
        QCOMPARE(editor->currentID(), 0);
        delete editor;
    }

    void theRulesetWindowIsOneForTheRun()
    {
        ShellFixture::entry(window->menu("tools"), 201)->trigger();
        const QList<ReglementViewer*> viewers = findViewers();
        QCOMPARE(viewers.size(), 1);
        QVERIFY(viewers.first()->isVisible());
        // A second trigger raises the same viewer and does not open another one.
        ShellFixture::entry(window->menu("tools"), 201)->trigger();
        QCOMPARE(findViewers(), viewers);
    }

    void platformKeysSitOnSaveAndImport()
    {
        // Save sits on save (13), the platform's Open key sits on import (10), and open (12) has
        // no key.
        QCOMPARE(ShellFixture::entry(window->menu("file"), 13)->shortcut(),
                 QKeySequence(QKeySequence::Save));
        QCOMPARE(ShellFixture::entry(window->menu("file"), 12)->shortcut(), QKeySequence());
        QCOMPARE(ShellFixture::entry(window->menu("file"), 10)->shortcut(),
                 QKeySequence(QKeySequence::Open));
    }

    void aLanguageSwitchRelabelsTheMenus()
    {
        fixture->folders.add("GB", "English", "01.01.2026", {"Tarv.qm"});
        QAction* club =
            ShellFixture::entry(ShellFixture::entry(window->menu("file"), 1)->menu(), 2);
        // Overwriting the text proves that the switch rewrites it from its source, and not merely
        // leaves it alone.
        club->setText("provisional");
        const QString english = "GB";
        window->setLanguage(&english);
        QCoreApplication::processEvents();
        QCOMPARE(window->menu("file")->title(), QString("File"));
        QCOMPARE(window->menu("settings")->title(), QString("Settings"));
        QCOMPARE(club->text(), QString("Verein"));
    }

    void aboutNamesTheRulesetAndSQLite()
    {
        window->about();
        const OrvoMessageBox::Shown box = fixture->environment.boxes().value(0);
        QCOMPARE(box.title, QString("Tarv2008 - Qt"));
        // The about box names the ruleset's validity period and the SQLite version in use.
        QVERIFY(box.text.contains("01.01.2026 - 31.12.2026"));
        QVERIFY(box.text.contains(OrvoDB::getSQLiteVersion()));
    }

    void closingOnTheAlternativeOffersTheStandard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("back");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void closingOnTheAlternativeOffersTheStandard()
    {
        QFETCH(int, answer);
        QFETCH(bool, back);
        const QString other = fixture->home() + "/andere.ldb";
        // switchDB opens the alternative file in place of the standard file before the window is
        // shown.
        QVERIFY(ApplicationWindow::switchDB(window->database(), other, false));
        fixture->environment.clearBoxes();
        fixture->environment.queueAnswer(QMessageBox::StandardButton(answer));
        window->show();
        QVERIFY(window->close());
        // Closing asks, in a box without a title, whether to go back at the next program start;
        // Yes reopens the standard file and No stays on the alternative.
        QVERIFY(fixture->environment.boxTexts().value(0).contains("beim nächsten Programmstart"));
        QCOMPARE(fixture->environment.boxes().value(0).title, QString());
        QCOMPARE(ApplicationWindow::usesAlternativeDB(), !back);
        QCOMPARE(window->database().getFileName(), back ? fixture->standardFile() : other);
    }

    // The club editor's changes belong to the alternative file: they are
    // saved there before the switch, never into the standard file's club
    // of the same id.
    void closingOnTheAlternativeSavesAnEditorBeforeTheSwitchBack()
    {
        Club standardClub;
        standardClub.Name("RV Standard");
        standardClub.nation = "GER";
        // Both files get a club with id 1, so a save into the wrong file would change RV Standard.
        QCOMPARE(window->database().insertClub(standardClub), 1);
        const QString other = fixture->home() + "/andere.ldb";
        QVERIFY(ApplicationWindow::switchDB(window->database(), other, false));
        Club otherClub;
        otherClub.Name("RC Andere Datei");
        otherClub.nation = "GER";
        QCOMPARE(window->database().insertClub(otherClub), 1);
        // QPointer turns null if closing the window deletes the editor; the guard deletes it only
        // if it is still there.
        const QPointer<VereinEdit> editor =
            VereinEdit::create(window->database(), nullptr, 1, false);
        const auto gone = qScopeGuard([&editor] { delete editor; });
        editor->findChild<VereinView*>()->slotVerbandInput("Neuer Verband");
        fixture->environment.clearBoxes();
        // Yes answers the question about going back, and Save answers the editor's question about
        // its unsaved change.
        fixture->environment.queueAnswer(QMessageBox::Yes);
        fixture->environment.queueAnswer(QMessageBox::Save);
        window->show();
        QVERIFY(window->close());
        QCOMPARE(window->database().getFileName(), fixture->standardFile());
        Club stored;
        QVERIFY(window->database().getClubById(stored, 1));
        QCOMPARE(stored.name(), QString("RV Standard"));
        // The standard club is unchanged, and the association is found only in the alternative
        // file.
        QCOMPARE(stored.verband, QString());
        MeldeListeDB alternative;
        QVERIFY(alternative.open(other, true));
        QVERIFY(alternative.getClubById(stored, 1));
        QCOMPARE(stored.verband, QString("Neuer Verband"));
        QVERIFY(!editor || !editor->isVisible());
    }

    void closingOnTheStandardAsksNothing()
    {
        window->show();
        QVERIFY(window->close());
        QCOMPARE(fixture->environment.boxes().size(), 0);
    }

    void openingAnotherFileRunsTheLanguageSetUpAgain()
    {
        const QString other = fixture->home() + "/andere.ldb";
        // Closing the ruleset first shows that open() sets it up again for the new file.
        window->reglement().close();
        fixture->environment.queueAnswer(QMessageBox::Yes);
        DialogCloser chooser(true);
        // The file dialog that open() shows is given this path.
        chooser.setOutputFile(other);
        window->open();
        QCOMPARE(window->database().getFileName(), other);
        QVERIFY(window->reglement().isOpen());
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), QString("DE"));
        // The language stayed the same, so there is nothing to restart for.
        for (const QString& text : fixture->environment.boxTexts())
            QVERIFY2(!text.contains("online-Hilfe"), qPrintable(text));
    }

    // The program's own start: the first with the language dialog, the
    // second on the same database with the stored language, both with the
    // translations the build makes.
    void everyStartShowsTheToolsMenu()
    {
        // Without a stored language the first window shows the language dialog, which is closed by
        // choosing Deutsch; that choice lets the second window start without a dialog.
        window.reset();
        QSettings().remove("LANGUAGE");
        fixture->folders.addProgramTranslations("DE");
        for (const int dialogs : {1, 0}) {
            DialogCloser chooser("Deutsch");
            window.reset(new TopWindow);
            QCoreApplication::processEvents();
            // 1 on the first pass and 0 on the second, counting the language dialogs closed.
            QCOMPARE(chooser.closedCount(), dialogs);
            QCOMPARE(ShellFixture::shownKeys(window->menuBar()->actions()),
                     (QList<int>{0, 100, 200, 900}));
            // The tools menu is shown and translated on both passes.
            QCOMPARE(window->menu("tools")->title(), QString("Werkzeuge"));
            QCOMPARE(ShellFixture::keys(window->menu("tools")->actions()),
                     (QList<int>{201, 203, 204, 206}));
            window.reset();
        }
    }

    void theQuestionOfASecondStartHasTheButtonsOfTheStoredLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("German chosen") << "DE";
        QTest::newRow("nothing chosen yet") << QString();
    }

    // A second start asks before any window loads the translations: Qt's
    // texts of the language stored, or of the default one, are there then.
    void theQuestionOfASecondStartHasTheButtonsOfTheStoredLanguage()
    {
        QFETCH(QString, stored);
        // The window is dropped, so only translateBeforeWindow loads translations here.
        window.reset();
        fixture->folders.addProgramTranslations("DE");
        if (stored.isEmpty())
            QSettings().remove("LANGUAGE");
        else
            QSettings().setValue("LANGUAGE", stored);
        QTranslator qtTexts;
        QTranslator programTexts;
        // Loads Qt's and the program's translations before any window exists, from the stored
        // language, or from the default one when none is stored.
        ApplicationWindow::translateBeforeWindow("Tarv2008", QDir(fixture->folders.path()), qtTexts,
                                                 programTexts);
        QMessageBox box(QMessageBox::Critical, "Programmstart", QString(),
                        QMessageBox::Yes | QMessageBox::No);
        // The German button texts show that Qt's translations were loaded already.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
    }

    void theMenusAreGermanWithTheGermanFolder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("quit") << "file" << 99 << "Beenden";
        QTest::newRow("open") << "file" << 12 << "Öffnen...";
        QTest::newRow("save") << "file" << 13 << "Speichern...";
        QTest::newRow("style") << "settings" << 103 << "Stil";
        QTest::newRow("help") << "help" << 901 << "Hilfe";
        QTest::newRow("about Qt") << "help" << 990 << "Über Qt";
    }

    void theMenusAreGermanWithTheGermanFolder()
    {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(QString, text);
        startWithTheProgramTranslations();
        QCOMPARE(window->menu("help")->title(), QString("Hilfe"));
        QCOMPARE(ShellFixture::entry(window->menu(menu), key)->text(), text);
    }

    void theCommonButtonsAreGermanWithTheGermanFolder_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // The common texts come from the program translations that the build makes for the German
        // folder.
        QTest::newRow("ok") << int(OrvoBaseText::Ok) << "OK";
        QTest::newRow("cancel") << int(OrvoBaseText::Cancel) << "Abbrechen";
        QTest::newRow("browse") << int(OrvoBaseText::Browse) << "Durchsuchen...";
        QTest::newRow("save") << int(OrvoBaseText::Save) << "Speichern";
        QTest::newRow("help") << int(OrvoBaseText::Help) << "Hilfe";
        QTest::newRow("delete question") << int(OrvoBaseText::DeleteQuestion)
                                         << "Sind Sie sicher, dass Sie '%1' löschen möchten?";
    }

    void theCommonButtonsAreGermanWithTheGermanFolder()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        startWithTheProgramTranslations();
        QCOMPARE(OrvoBaseText::text(OrvoBaseText::OrvoBaseText_enum(id)), text);
    }

    void theHomeClubDialogHasGermanButtons()
    {
        startWithTheProgramTranslations();
        QStringList buttons;
        // Reads the direct push buttons of the home club dialog once it is modal, then rejects it
        // so that setDefaultClub returns.
        QTimer::singleShot(0, [&buttons] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (const QPushButton* button :
                 dialog->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
                buttons << button->text();
            dialog->reject();
        });
        window->setDefaultClub();
        QCOMPARE(buttons, (QStringList{"OK", "Abbrechen"}));
    }

    void oneProgramVersionEverywhere()
    {
        // The same version string is used for the application version, the XML export release and
        // the about box.
        QCOMPARE(QString(programVersion), QString("4.4.6"));
        // The update check asks with the application's version.
        QCOMPARE(QCoreApplication::applicationVersion(), QString(programVersion));
        QCOMPARE(QString(XmlExporter::programRelease), QString(programVersion));
        window->about();
        QVERIFY(fixture->environment.boxes().value(0).text.contains(
            QString("Programm Version: <b>%1</b>").arg(programVersion)));
    }

    void theRulesetWarningLinksTheNewsPage()
    {
        window->ReglementWarning();
        const OrvoMessageBox::Shown box = fixture->environment.boxes().value(0);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.text.startsWith("Das <b>Reglement</b> dieser Version ist <b>ungültig!</b>"));
        // The warning is critical and carries an https link.
        QVERIFY(box.text.contains("<a href=\"https://"));
    }

    // After a restart with a larger font stored the window opens as it
    // grows after a font change: as large as its content asks, within the
    // screen, with all of the content in sight.
    void aStoredFontOpensTheWholeOverview_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("screen");
        // A 14 pt font on 1366 x 768 is the tightest of the three cases.
        QTest::newRow("12 pt, 1600 x 1000") << 12 << QSize(1600, 1000);
        QTest::newRow("12 pt, 1366 x 768") << 12 << QSize(1366, 768);
        QTest::newRow("14 pt, 1366 x 768") << 14 << QSize(1366, 768);
    }

    void aStoredFontOpensTheWholeOverview()
    {
        QFETCH(int, points);
        QFETCH(QSize, screen);
        // Long names make the overview wide and tall, so a window that is too small would show
        // scroll bars.
        storeLongNames(window->database());
        const ScreenAndFont screenAndFont(screen, points);
        QSettings().setValue("GlobalFont", screenAndFont.font);
        // The window is dropped and built anew, so that the new one reads the stored font when it
        // starts.
        window.reset();
        window.reset(new TopWindow);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        // The frame fits within the available area of the screen that ScreenAndFont sets up.
        QVERIFY(screenAndFont.area.contains(window->frameGeometry()));
        const auto* overview = window->findChild<OrvoMainWindow*>();
        QVERIFY(!overview->verticalScrollBar()->isVisible());
        QVERIFY(!overview->horizontalScrollBar()->isVisible());
        QCOMPARE(outOfSight(overview), QStringList());
    }

private:
    // The top window started anew on a German folder that holds the
    // translations the build makes.
    void startWithTheProgramTranslations()
    {
        window.reset();
        fixture->folders.addProgramTranslations("DE");
        window.reset(new TopWindow);
        QCoreApplication::processEvents();
    }

    // Declared before window; cleanup resets the window first on its own, since the window works
    // on the fixture's files.
    QScopedPointer<LanguageFixture> fixture;
    QScopedPointer<TopWindow> window;
};

QTEST_MAIN(TestTarvAppWindow)
#include "tst_TarvAppWindow.moc"
