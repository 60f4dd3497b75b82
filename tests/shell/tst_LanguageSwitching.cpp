/*
 * Exercises the main window's choice of language. Each test function gets a fresh LanguageFixture
 * that provides the language folders. A TestWindow is built on it and driven through setLanguage,
 * with or without a code, or through chooseLang. The checks cover which language is taken and
 * where it is stored: the OrvoProps row "LANGUAGE" and the QSettings key of the same name. They
 * also cover which Reglement.ldb is opened, which program translation is loaded, and which message
 * boxes the fixture's environment recorded. DialogCloser answers the language dialog by pressing a
 * button of the given text, or closes it without a choice.
 */
#include "support/DialogCloser.h"
#include "support/LanguageFixture.h"
#include "support/RefusingTrigger.h"

#include "storage/FileSize.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"
#include "widgets/HelpViewer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

namespace {
// The texts below are matched with contains or startsWith against the recorded boxes: the warning
// about an outdated ruleset, the question about the computer's date, and the opening words of the
// hint shown after a language change.
const QString outdated = "Das Reglement ist wahrscheinlich nicht mehr gültig!";
const QString dateQuestion = "Das Datum ihres Rechner ist wesentlich älter als das Reglement!";
const QString hintStart = "Wenn Sie die <b>online-Hilfe</b>";

// Reads the property "LANG" of every push button in the dialog, in findChildren order. A button
// without that property contributes an empty string, so a comparison with an exact list also
// catches extra buttons.
QStringList languageButtons(QDialog* dialog)
{
    QStringList codes;
    const auto buttons = dialog->findChildren<QPushButton*>();
    for (const QPushButton* button : buttons)
        codes << button->property("LANG").toString();
    return codes;
}

// True as soon as one recorded box text holds the part as a substring; an empty list gives false.
bool anyBoxContains(const QStringList& texts, const QString& part)
{
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&part](const QString& text) { return text.contains(part); });
}
} // namespace

class TestLanguageSwitching : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so folders added or removed by one test
    // never reach the next. FR gets a date; XX is added with a null date.
    void init()
    {
        fixture.reset(new LanguageFixture);
        fixture->folders.add("FR", "Français", "01.01.2026");
        fixture->folders.add("XX", "Ohne", QString());
    }

    // The window is reset before the fixture, so it never outlives the folders and environment it
    // was built on.
    void cleanup()
    {
        window.reset();
        fixture.reset();
    }

    // Nothing is stored yet, so setLanguage without a code must show the dialog. The closer
    // presses "Français". The choice must then reach the settings table, QSettings, the ruleset
    // path, the corner button and the help viewer, without any box being shown.
    void firstStartAsksAndStoresTheChoice()
    {
        window.reset(new TestWindow(true));
        // Only DE and FR get buttons; the folder XX, added without a date, is not offered.
        QCOMPARE(languageButtons(window->langDialog()), (QStringList{"DE", "FR"}));
        DialogCloser chooser("Français");
        window->setLanguage();
        // closedCount counts the dialogs the closer answered; exactly one proves the dialog came
        // once.
        QCOMPARE(chooser.closedCount(), 1);
        QCOMPARE(window->language(), QString("FR"));
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), QString("FR"));
        QCOMPARE(QSettings().value("LANGUAGE").toString(), QString("FR"));
        QVERIFY(window->reglement().isOpen());
        QVERIFY(window->reglement().getFileName().endsWith("FR/Reglement.ldb"));
        QCOMPARE(window->langButton()->text(), QString("Français"));
        QVERIFY(HelpViewer::instance);
        QCOMPARE(fixture->environment.boxes().size(), 0);
    }

    // The file refuses the choice, as one that another program holds does:
    // a box says so, as the language stored there would come back at the
    // next start.
    void aLanguageTheFileDoesNotTakeIsTold()
    {
        window.reset(new TestWindow(true));
        const QString german = "DE";
        window->setLanguage(&german);
        // Both statements are refused, so storing fails whether the row "LANGUAGE" already exists
        // from the German choice or would have to be inserted.
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(RefusingTrigger::install(*OrvoProps::instance()->database(), "OrvoProps", event,
                                             "Die Datei ist gesperrt"));
        // The boxes from the first switch are dropped, so the search below only sees what the
        // refused switch showed.
        fixture->environment.clearBoxes();
        const QString french = "FR";
        window->setLanguage(&french);
        QVERIFY(anyBoxContains(fixture->environment.boxTexts(),
                               "Die Einstellung <b>Sprache</b> konnte nicht gespeichert werden!"));
        // The table still holds German, the value the refused write could not replace.
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), german);
    }

    // With the default folder present, closing the dialog yields DE; without it, the first folder,
    // FR, is taken.
    void closingTheFirstDialogWithoutAChoiceTakesTheDefault_data()
    {
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QString>("language");
        QTest::newRow("the default folder") << true << "DE";
        QTest::newRow("without it the first folder") << false << "FR";
    }

    void closingTheFirstDialogWithoutAChoiceTakesTheDefault()
    {
        QFETCH(bool, withDefault);
        QFETCH(QString, language);
        // removeAll drops every folder including the default one; FR and HU are then added again
        // with dates, so FR comes first.
        if (!withDefault) {
            fixture->folders.removeAll();
            fixture->folders.add("FR", "Français", "01.01.2026");
            fixture->folders.add("HU", "Magyar", "01.01.2026");
        }
        window.reset(new TestWindow(true));
        // Constructed with false, the closer closes the dialog without pressing a language button.
        DialogCloser closer(false);
        window->setLanguage();
        QCOMPARE(closer.closedCount(), 1);
        QCOMPARE(window->language(), language);
        QVERIFY(window->reglement().isOpen());
        QVERIFY(window->reglement().getFileName().endsWith(language + "/Reglement.ldb"));
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), language);
        QCOMPARE(fixture->environment.boxes().size(), 0);
    }

    // The hint appears only when the language read back differs from the one in use: stored DE
    // after DE gives none, FR gives one.
    void theLanguageSetUpAgainHintsOnlyAtAChange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hint");
        QTest::newRow("same language") << "DE" << false;
        QTest::newRow("other language") << "FR" << true;
    }

    // As after opening another database, which carries the language over.
    void theLanguageSetUpAgainHintsOnlyAtAChange()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hint);
        window.reset(new TestWindow(true));
        const QString german = "DE";
        window->setLanguage(&german);
        // The ruleset is closed so that the second setLanguage must reopen it; isOpen below proves
        // that it did.
        window->reglement().close();
        // The row "LANGUAGE" is overwritten as another database would bring it. The call without a
        // code then has to take it from the table.
        OrvoProps::instance()->setText("LANGUAGE", stored);
        window->setLanguage();
        QVERIFY(window->reglement().isOpen());
        QCOMPARE(window->language(), stored);
        QCOMPARE(anyBoxContains(fixture->environment.boxTexts(), hintStart), hint);
    }

    // Setting the current language again does nothing at all: the ruleset closed by hand stays
    // closed and no box appears.
    void theSameLanguageAgainReopensNothing()
    {
        window.reset(new TestWindow(true));
        const QString french = "FR";
        window->setLanguage(&french);
        window->reglement().close();
        window->setLanguage(&french);
        QVERIFY(!window->reglement().isOpen());
        QCOMPARE(fixture->environment.boxes().size(), 0);
    }

    void theHintComesFromTheSecondChange()
    {
        window.reset(new TestWindow(true));
        const QString french = "FR", german = "DE";
        window->setLanguage(&french);
        // The first language set on this window shows no hint.
        QVERIFY(!anyBoxContains(fixture->environment.boxTexts(), hintStart));
        window->setLanguage(&german);
        // Switching from FR to DE shows exactly one box, and it is the non-blocking hint.
        QCOMPARE(fixture->environment.boxes().size(), 1);
        QVERIFY(fixture->environment.boxes().first().text.startsWith(hintStart));
        QVERIFY(!fixture->environment.boxes().first().blocking);
        // The hint widget is shown by hand, so that its hiding by the repeated German choice can
        // be observed.
        window->languageHint()->show();
        window->setLanguage(&german);
        QVERIFY(window->languageHint()->isHidden());
    }

    // The settings table wins over QSettings when both hold a value: FR in the table and DE in
    // QSettings gives FR. QSettings alone is enough when the table is empty.
    void theStoredLanguageNeedsNoDialog_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("expected");
        QTest::newRow("settings table") << "FR" << QString() << "FR";
        QTest::newRow("table before platform") << "FR"
                                               << "DE"
                                               << "FR";
        QTest::newRow("platform only") << QString() << "DE"
                                       << "DE";
    }

    void theStoredLanguageNeedsNoDialog()
    {
        QFETCH(QString, table);
        QFETCH(QString, platform);
        QFETCH(QString, expected);
        // isNull separates a row's QString() from a stored value, so a null column leaves that
        // store untouched.
        if (!table.isNull())
            OrvoProps::instance()->setText("LANGUAGE", table);
        if (!platform.isNull())
            QSettings().setValue("LANGUAGE", platform);
        window.reset(new TestWindow(true));
        // The closer would press "Deutsch" if a dialog appeared; a closedCount of 0 proves that
        // none did.
        DialogCloser chooser("Deutsch");
        window->setLanguage();
        QCOMPARE(chooser.closedCount(), 0);
        QCOMPARE(window->language(), expected);
        QVERIFY(window->reglement().isOpen());
    }

    // Worked boundaries: a 2022 version with three years stays quiet on 31.12.2024 and warns from
    // 1.1.2025. A 2028 version against a today in 2026 questions the computer's date, while 2027
    // does not. A text with no readable date counts as outdated.
    void validityOfTheRuleset_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("message");
        const QDate spring(2026, 3, 1);
        // 2025 is valid for one year, 2022 for three.
        QTest::newRow("version year + years of validity = this year")
            << "01.01.2025" << spring << outdated;
        QTest::newRow("last year of three") << "01.01.2022" << QDate(2024, 12, 31) << QString();
        QTest::newRow("after three years") << "01.01.2022" << QDate(2025, 1, 1) << outdated;
        QTest::newRow("two years ahead") << "01.01.2028" << spring << dateQuestion;
        QTest::newRow("one year ahead") << "01.01.2027" << spring << QString();
        QTest::newRow("this year") << "15.03.2026" << spring << QString();
        QTest::newRow("no date") << "Version sieben" << spring << outdated;
    }

    // HU is added with the row's version text, and the environment's today is set. Either no box
    // appears, or exactly one critical box containing the row's message. In both cases HU is
    // taken.
    void validityOfTheRuleset()
    {
        QFETCH(QString, version);
        QFETCH(QDate, today);
        QFETCH(QString, message);
        fixture->folders.add("HU", "Magyar", version);
        fixture->environment.setToday(today);
        window.reset(new TestWindow(true));
        const QString code = "HU";
        window->setLanguage(&code);
        const QStringList texts = fixture->environment.boxTexts();
        if (message.isEmpty()) {
            QCOMPARE(texts, QStringList());
        } else {
            QCOMPARE(texts.size(), 1);
            // The box text is printed on failure, so a wrong wording shows directly.
            QVERIFY2(texts.first().contains(message), qPrintable(texts.first()));
            QCOMPARE(fixture->environment.boxes().first().icon, QMessageBox::Critical);
        }
        QCOMPARE(window->language(), code);
    }

    // setToday is not called here, so the date expected in the question is the environment's own
    // today, written in the system locale's short format.
    void theDateQuestionNamesToday()
    {
        fixture->folders.add("HU", "Magyar", "01.01.2028");
        window.reset(new TestWindow(true));
        const QString code = "HU";
        window->setLanguage(&code);
        QVERIFY(fixture->environment.boxTexts().value(0).contains(
            QLocale::system().toString(QDate(2026, 3, 1), QLocale::ShortFormat)));
    }

    // The HU ruleset cannot be opened. Two boxes follow: one naming HU/Reglement.ldb and one
    // saying the ruleset cannot be opened. Language and program translation still switch while the
    // ruleset stays closed.
    void aRulesetThatCannotBeOpenedIsReportedAndTheSwitchGoesOn()
    {
        fixture->folders.addBroken("HU", "Magyar");
        // TEST_TRANSLATION is copied in as the folder's Tarv.qm, so the translation switch can be
        // checked apart from the broken ruleset.
        QFile::copy(TEST_TRANSLATION, fixture->folders.path() + "/HU/Tarv.qm");
        window.reset(new TestWindow(true));
        const QString code = "HU";
        window->setLanguage(&code);
        const QStringList texts = fixture->environment.boxTexts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.first().contains("HU/Reglement.ldb"));
        QVERIFY(texts.last().contains("Das Reglement kann nicht geöffnet werden!"));
        QVERIFY(!window->reglement().isOpen());
        QCOMPARE(window->language(), code);
        QVERIFY(window->programTranslation().endsWith("HU/Tarv.qm"));
    }

    // The chosen button index maps to the fallback stored under "FBS_LANGUAGE": 0 gives "de", 1
    // gives "gb".
    void thePartlyTranslatedFolderAsksForTheFallback_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("fallback");
        QTest::newRow("Deutsch") << 0 << "de";
        QTest::newRow("English") << 1 << "gb";
    }

    void thePartlyTranslatedFolderAsksForTheFallback()
    {
        QFETCH(int, choice);
        QFETCH(QString, fallback);
        // The folder holds only Tarv_de.qm and Tarv_gb.qm and no Tarv.qm, which is what makes the
        // question appear.
        fixture->folders.add("HU", "Magyar", "01.01.2026", {"Tarv_de.qm", "Tarv_gb.qm"});
        window.reset(new TestWindow(true));
        // The choice is queued before chooseLang, so the fallback question finds its answer when
        // it is shown.
        fixture->environment.queueChoice(choice);
        DialogCloser chooser("Magyar");
        window->chooseLang();
        QCOMPARE(chooser.closedCount(), 1);
        QCOMPARE(fixture->environment.boxes().size(), 1);
        const OrvoMessageBox::Shown box = fixture->environment.boxes().first();
        // The question offers exactly two buttons with a picture each, and its text carries a
        // mailto: link.
        QCOMPARE(box.buttons, (QStringList{"Deutsch", "English"}));
        QCOMPARE(box.pictures.size(), 2);
        QVERIFY(box.text.contains("mailto:"));
        QCOMPARE(OrvoProps::instance()->getText("FBS_LANGUAGE"), fallback);
        QCOMPARE(window->language(), QString("HU"));
        // The loaded translation is the chosen fallback's file, for example HU/Tarv_gb.qm for row
        // 1.
        QVERIFY(window->programTranslation().endsWith(QString("HU/Tarv_%1.qm").arg(fallback)));
        QVERIFY(window->langDialog()->isHidden());
    }

    // Nobody chose the fallback (the end closed the question): neither it nor
    // the language is taken or stored, and both are asked again.
    void nobodysFallbackTakesNoLanguage()
    {
        fixture->folders.add("HU", "Magyar", "01.01.2026", {"Tarv_de.qm", "Tarv_gb.qm"});
        window.reset(new TestWindow(true));
        // The window's language and the stored one are read before, so they can be shown unchanged
        // afterwards.
        const QString before = window->language();
        const QString storedBefore = OrvoProps::instance()->getText("LANGUAGE");
        // Requesting the program end makes the fallback question close unanswered; its recorded
        // answer is -1.
        ProgramEnd::ask();
        // The guard withdraws the end request even when a failing check leaves the function early.
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        DialogCloser chooser("Magyar");
        // The warning logged on this path is expected and kept out of the output; QTest also fails
        // the function if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Leider wird die gew"));
        window->chooseLang();
        QCOMPARE(fixture->environment.boxes().size(), 1);
        QCOMPARE(fixture->environment.boxes().first().answer, -1);
        bool stored = false;
        // The third argument reports whether the row exists at all; false proves that no fallback
        // was stored, not merely an empty one.
        OrvoProps::instance()->getText("FBS_LANGUAGE", nullptr, &stored);
        QVERIFY(!stored);
        QCOMPARE(OrvoProps::instance()->getText("LANGUAGE"), storedBefore);
        QCOMPARE(window->language(), before);
        QVERIFY(window->langDialog()->isHidden());
    }

    // A folder with Tarv.qm takes the full translation without asking, even though a Tarv_de.qm
    // lies beside it.
    void aCompleteTranslationAsksNothing()
    {
        fixture->folders.add("HU", "Magyar", "01.01.2026", {"Tarv.qm", "Tarv_de.qm"});
        window.reset(new TestWindow(true));
        DialogCloser chooser("Magyar");
        window->chooseLang();
        QCOMPARE(fixture->environment.boxes().size(), 0);
        QVERIFY(window->programTranslation().endsWith("HU/Tarv.qm"));
    }

    void theMenusFollowTheTranslation()
    {
        fixture->folders.add("GB", "English", "01.01.2026", {"Tarv.qm"});
        window.reset(new TestWindow(true));
        // init builds the menus whose titles are checked below.
        window->init();
        const QString english = "GB", german = "DE";
        window->setLanguage(&english);
        // processEvents delivers the change events that retranslate the menus before their titles
        // are read.
        QCoreApplication::processEvents();
        QCOMPARE(window->fileMenu()->title(), QString("File"));
        // ShellFixture::entry finds the settings menu's action by the id 110.
        QCOMPARE(ShellFixture::entry(window->settingsMenu(), 110)->text(), QString("Language..."));
        window->setLanguage(&german);
        QCoreApplication::processEvents();
        QCOMPARE(window->fileMenu()->title(), QString("Datei"));
    }

    // Numbers, sizes of files among them, are written as the chosen language
    // writes them, whatever the system's settings (here "C").
    void theChosenLanguageWritesNumbersItsWay()
    {
        fixture->folders.add("GB", "English", "01.01.2026", {"Tarv.qm"});
        // addProgramTranslations gives DE its program translation next to GB's Tarv.qm.
        fixture->folders.addProgramTranslations("DE");
        window.reset(new TestWindow(true));
        // The default locale is saved because switching languages sets it.
        const QLocale before;
        const QString english = "GB", german = "DE";
        window->setLanguage(&german);
        // Worked number: 89456789 bytes become 89.5 MB with one decimal, written "89,5" in German
        // and "89.5" in English.
        const QString germanSize = FileSize::text(89456789);
        window->setLanguage(&english);
        const QString englishSize = FileSize::text(89456789);
        // The default is restored before the comparisons, since a failing QCOMPARE returns at once
        // and would otherwise leave the chosen locale for later functions.
        QLocale::setDefault(before);
        QCOMPARE(germanSize, QString("89,5 MB"));
        QCOMPARE(englishSize, QString("89.5 MB"));
    }

    void withoutLanguageFoldersTheDialogTellsOfTheDamage()
    {
        // With every folder removed, the dialog carries a label reporting that the folders were
        // not found.
        fixture->folders.removeAll();
        window.reset(new TestWindow(true));
        const QLabel* notice = window->langDialog()->findChild<QLabel*>();
        QVERIFY(notice);
        QVERIFY(notice->text().contains("konnte <b>nicht gefunden</b> werden!"));
        // The only button to press is "OK"; afterwards no language is set.
        DialogCloser closer("OK");
        window->setLanguage();
        QCOMPARE(closer.closedCount(), 1);
        QCOMPARE(window->language(), QString());
    }

    // The language button sits in the menu bar's top right corner. setLangButton writes a known
    // code's name, "Deutsch" for DE. An unknown code such as ZZ is shown as it stands, with no
    // icon.
    void theLanguageButtonShowsTheLanguage()
    {
        window.reset(new TestWindow(true));
        QCOMPARE(window->menuBar()->cornerWidget(Qt::TopRightCorner), window->langButton());
        QPushButton button;
        window->setLangButton("DE", &button);
        QCOMPARE(button.text(), QString("Deutsch"));
        window->setLangButton("ZZ", &button);
        QCOMPARE(button.text(), QString("ZZ"));
        QVERIFY(button.icon().isNull());
    }

private:
    // Both pointers are reset in cleanup; fixture is declared first, so member order also destroys
    // the window first.
    QScopedPointer<LanguageFixture> fixture;
    QScopedPointer<TestWindow> window;
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestLanguageSwitching)
#include "tst_LanguageSwitching.moc"
