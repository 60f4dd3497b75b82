/*
 * Tests the window base with Qt Test. Each test function gets a new ShellFixture in init() and
 * builds its own TestWindow, usually calling init() on it before reading its menus. Menu entries
 * are found by their integer keys through the fixture's helpers. Settings are written through
 * OrvoProps before a window is built, so the new window reads them. cleanup() destroys the window
 * before the fixture and then restores the style sheet, the application font and the stored font.
 */
#include "support/DatabaseSentence.h"
#include "support/DialogCloser.h"
#include "support/RefusingTrigger.h"
#include "support/ShellFixture.h"

#include "editors/AnsprechpartnerView.h"
#include "records/Club.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/OrvoLineEdit.h"
#include "widgets/OrvoTouchArea.h"
#include "widgets/TouchMode.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The entry of the style menu that names the style, null when none does.
QAction* findStyle(const QMenu* styles, const QString& name)
{
    // The match ignores case because a style's object name is lower case ("fusion") while its menu
    // text may be capitalised ("Fusion").
    for (QAction* action : styles->actions()) {
        if (action->text().compare(name, Qt::CaseInsensitive) == 0)
            return action;
    }
    return nullptr;
}

// A widget that tells whether a tool-tip event reached it.
class ToolTipTarget : public QWidget
{
public:
    bool reached = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip)
            reached = true;
        // The event still goes to the base class, so it is handled as usual; the flag only records
        // that it arrived.
        return QWidget::event(event);
    }
};

// Central content wider and taller than any screen.
class HugeContent : public QWidget
{
public:
    // The 5000 by 5000 hint is larger than any screen, so the window's size is limited by the
    // screen and not by its content.
    QSize sizeHint() const override { return QSize(5000, 5000); }
};

// The target is a new widget with nothing installed on it, so a false result comes from
// application-wide state. In toolTipsOnUntilUnchecked that state is gone again once the window is
// destroyed.
bool toolTipReaches()
{
    ToolTipTarget target;
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&target, &event);
    return target.reached;
}
} // namespace

class TestApplicationWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixture.reset(new ShellFixture);
        // The font is saved because several tests change the application font, and cleanup() puts
        // it back.
        applicationFont = QApplication::font();
    }

    void cleanup()
    {
        // The window goes first, while the fixture's database and HOME still exist; the fixture
        // then unbinds and restores them.
        window.reset();
        fixture.reset();
        qApp->setStyleSheet(QString());
        QApplication::setFont(applicationFont);
        // Drops a font stored by chosenFontIsKeptOnYes, so storedFontBecomesTheApplicationFont and
        // the other tests start without one.
        QSettings().remove("GlobalFont");
    }

    void identityAndTitle()
    {
        window.reset(new TestWindow);
        QCOMPARE(window->objectName(), QString("Tarv2008 - Qt"));
        QCOMPARE(window->windowTitle(), QString("Tarv2008 - Qt"));
        QCOMPARE(QCoreApplication::organizationName(), QString("Tarv_Tolme"));
        QCOMPARE(QCoreApplication::applicationName(), QString("Tarv2008"));
        QCOMPARE(QCoreApplication::applicationVersion(), QString("2.0"));
    }

    void menuKeysInOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QList<int>>("keys");
        // Keys are listed in menu order, not numeric order: in the settings row, 110 comes before
        // 109.
        QTest::newRow("menu bar") << "bar" << QList<int>{0, 100, 900};
        QTest::newRow("file") << "file" << QList<int>{98, 99};
        QTest::newRow("settings") << "settings" << QList<int>{101, 103, 110, 109, 140, 145, 179};
        QTest::newRow("name format") << "names" << QList<int>{141, 142};
        QTest::newRow("decimal separator") << "decimal" << QList<int>{146, 147};
        QTest::newRow("help") << "help" << QList<int>{901, 912, 980, 990, 991};
    }

    void menuKeysInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QList<int>, keys);
        window.reset(new TestWindow);
        window->init();
        const QHash<QString, QWidget*> menus{
            {"bar", window->menuBar()},           {"file", window->fileMenu()},
            {"settings", window->settingsMenu()}, {"names", window->nameFormatMenu()},
            {"decimal", window->decimalMenu()},   {"help", window->helpMenu()}};
        // shownKeys() leaves out hidden entries, so an entry the window hides here is not counted.
        QCOMPARE(ShellFixture::shownKeys(menus.value(menu)->actions()), keys);
    }

    void entriesCarryTheTextsOfTheirKeys()
    {
        window.reset(new TestWindow);
        window->init();
        QCOMPARE(window->fileMenu()->title(), QString("Datei"));
        QCOMPARE(ShellFixture::entry(window->fileMenu(), 99)->text(), QString("Quit"));
        QCOMPARE(ShellFixture::entry(window->fileMenu(), 99)->shortcut(),
                 QKeySequence(QKeySequence::Quit));
        QCOMPARE(ShellFixture::entry(window->settingsMenu(), 140)->text(), QString("Namen Format"));
        QCOMPARE(ShellFixture::entry(window->nameFormatMenu(), 142)->text(),
                 QString("Nachname, Vorname"));
        QCOMPARE(ShellFixture::entry(window->helpMenu(), 912)->shortcut(),
                 QKeySequence(Qt::CTRL + Qt::Key_F1));
        // Entry 103 carries the style submenu that findStyle() searches; it must have at least one
        // style in it.
        QVERIFY(!ShellFixture::entry(window->settingsMenu(), 103)->menu()->actions().isEmpty());
    }

    void checkMarksFollowTheSettings_data()
    {
        QTest::addColumn<QString>("nameFormat");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("nameKey");
        QTest::addColumn<int>("separatorKey");
        // A null string leaves the setting unwritten. The rows "7" and ";" show that unknown
        // values give the same marks as no value (141 and 146).
        QTest::newRow("defaults") << QString() << QString() << 141 << 146;
        QTest::newRow("family name, point") << "1"
                                            << "." << 142 << 147;
        QTest::newRow("first name, comma") << "0"
                                           << "," << 141 << 146;
        QTest::newRow("other values") << "7"
                                      << ";" << 141 << 146;
    }

    void checkMarksFollowTheSettings()
    {
        QFETCH(QString, nameFormat);
        QFETCH(QString, separator);
        QFETCH(int, nameKey);
        QFETCH(int, separatorKey);
        // isNull() and not isEmpty() is tested, so only the "defaults" row skips the write.
        if (!nameFormat.isNull())
            OrvoProps::instance()->setText("NAMEFORMAT", nameFormat);
        if (!separator.isNull())
            OrvoProps::instance()->setText("DEZIMALSEPARATION", separator);
        // The window is built after the settings are written, because init() reads them to set the
        // check marks.
        window.reset(new TestWindow);
        window->init();
        QVERIFY(ShellFixture::entry(window->nameFormatMenu(), nameKey)->isChecked());
        QVERIFY(ShellFixture::entry(window->decimalMenu(), separatorKey)->isChecked());
    }

    void choicesAreStored()
    {
        window.reset(new TestWindow);
        window->init();
        ShellFixture::entry(window->nameFormatMenu(), 142)->trigger();
        ShellFixture::entry(window->decimalMenu(), 147)->trigger();
        // Entry 142 stores the family-name-first format and entry 147 stores '.'. The second pair
        // then switches back, so both directions of each choice are checked.
        QCOMPARE(OrvoProps::getNameFormat(), OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST);
        QCOMPARE(OrvoProps::getDezimalTrenner(), '.');
        ShellFixture::entry(window->nameFormatMenu(), 141)->trigger();
        ShellFixture::entry(window->decimalMenu(), 146)->trigger();
        QCOMPARE(OrvoProps::getNameFormat(), OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
        QCOMPARE(OrvoProps::getDezimalTrenner(), ',');
    }

    void aRefusedSettingIsTold_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("setting");
        QTest::newRow("name format") << "names" << 142 << "Namen Format";
        QTest::newRow("decimal separator") << "decimal" << 147 << "Dezimal Trennzeichen";
        QTest::newRow("tool tips") << "help" << 991 << "Tooltipps";
        // The style row uses settings entry 103, the submenu entry; the test replaces it with the
        // style entry that matches the style in use.
        QTest::newRow("style") << "style" << 103 << "Style";
    }

    // The file refuses the write, as one that another program holds does:
    // the user learns which choice was not stored, and why.
    void aRefusedSettingIsTold()
    {
        QFETCH(QString, menu);
        QFETCH(int, key);
        QFETCH(QString, setting);
        window.reset(new TestWindow);
        window->init();
        // The triggers are installed after init(), so the window's own start-up writes still
        // succeed. Both INSERT and UPDATE are refused, so the store fails whether or not the
        // setting's row already exists.
        for (const char* event : {"INSERT", "UPDATE"})
            QVERIFY(RefusingTrigger::install(*OrvoProps::instance()->database(), "OrvoProps", event,
                                             "Die Datei ist gesperrt"));
        const QMenu* menus[] = {window->nameFormatMenu(), window->decimalMenu(), window->helpMenu(),
                                window->settingsMenu()};
        // The row's menu name picks an index into the array above; "style" gives 3, the settings
        // menu.
        const int index = QStringList({"names", "decimal", "help", "style"}).indexOf(menu);
        QAction* chosen = ShellFixture::entry(menus[index], key);
        // The style in use is chosen again, so that the test changes no look.
        if (menu == "style")
            chosen = findStyle(chosen->menu(), QApplication::style()->objectName());
        // When no style entry matches the current style's name, chosen is null and the test stops
        // here.
        QVERIFY(chosen);
        const bool wasChecked = chosen->isChecked();
        chosen->trigger();
        // The mark shows the choice stored.
        QCOMPARE(chosen->isChecked(), wasChecked);
        const QList<OrvoMessageBox::Shown> boxes = OrvoMessageBox::shown();
        // Exactly one box: a single refused choice must be reported once, not once per refused
        // statement.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.first().title, QString("Tarv - Qt"));
        QCOMPARE(boxes.first().text, "Die Einstellung <b>" + setting +
                                         "</b> konnte nicht gespeichert werden!<br><br>" +
                                         DatabaseSentence::trigger("Die Datei ist gesperrt"));
    }

    void toolTipsOnUntilUnchecked()
    {
        window.reset(new TestWindow);
        window->init();
        QVERIFY(window->tooltipAction()->isChecked());
        QVERIFY(toolTipReaches());

        window->tooltipAction()->setChecked(false);
        // Unchecking stores "0" under TOOLTIP; the next window reads this value and starts with
        // the entry unchecked.
        QCOMPARE(OrvoProps::instance()->getText("TOOLTIP"), QString("0"));
        QVERIFY(!toolTipReaches());

        window.reset(new TestWindow);
        window->init();
        QVERIFY(!window->tooltipAction()->isChecked());
        QVERIFY(!toolTipReaches());
        window.reset();
        // Once the window is destroyed, tool tips reach widgets again, so the blocking lasts only
        // as long as the window.
        QVERIFY(toolTipReaches());
    }

    // Content larger than the screen: the window with its frame takes the
    // screen's available area, without a reserve below it.
    void windowFitsTheScreen()
    {
        window.reset(new TestWindow);
        window->setCentralWidget(new HugeContent);
        window->init();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        const QRect available = window->screen()->availableGeometry();
        // The frame as well as the client area must fit inside the available area.
        QVERIFY(available.contains(window->frameGeometry()));
        // A height within 100 pixels of the available height shows the window keeps no reserve
        // below it.
        QVERIFY(window->height() > available.height() - 100);
    }

    void styleComesFromTheSettingsWhenKnown()
    {
        const QString before = QApplication::style()->objectName();
        // An unknown style name leaves the current style unchanged, so the comparison uses the
        // name read before.
        OrvoProps::instance()->setText("STYLE", "Unbekannt");
        window.reset(new TestWindow);
        window->init();
        QCOMPARE(QApplication::style()->objectName(), before);

        QAction fusion("Fusion");
        // The action's text names the style. The style's object name comes out lower case, while
        // the stored text keeps the action's spelling.
        window->styleSelected(&fusion);
        QCOMPARE(QApplication::style()->objectName(), QString("fusion"));
        QCOMPARE(OrvoProps::instance()->getText("STYLE"), QString("Fusion"));
    }

    void chosenFontIsKeptOnYes_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stored");
        // accept tells whether the font dialog is accepted, and answer is the queued reply to the
        // question that follows. Only the row with accept true and answer Yes stores the font; a
        // cancelled dialog asks nothing (see the box count below).
        QTest::newRow("cancelled") << false << int(QMessageBox::Yes) << false;
        QTest::newRow("this run only") << true << int(QMessageBox::No) << false;
        QTest::newRow("always") << true << int(QMessageBox::Yes) << true;
    }

    void chosenFontIsKeptOnYes()
    {
        QFETCH(bool, accept);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        window.reset(new TestWindow);
        window->init();
        OrvoMessageBox::queueAnswer(QMessageBox::StandardButton(answer));
        DialogCloser closer(accept);
        window->chooseFont();
        // A count of one shows the font dialog opened exactly once during chooseFont().
        QCOMPARE(closer.closedCount(), 1);
        QCOMPARE(OrvoMessageBox::shown().size(), accept ? 1 : 0);
        QCOMPARE(QSettings().contains("GlobalFont"), stored);
    }

    void storedFontBecomesTheApplicationFont()
    {
        QFont font("Courier", 23);
        // The font is stored before the window is built, so init() is where it becomes the
        // application font, with 23 points.
        QSettings().setValue("GlobalFont", font);
        window.reset(new TestWindow);
        window->init();
        QCOMPARE(QApplication::font().pointSize(), 23);
    }

    // The read-only contact panel of the overview: its fields, their colour
    // set by a style sheet, and the fixed-width postcode take the new font,
    // and the window grows to show them.
    void openWindowsFollowTheChosenFont()
    {
        window.reset(new TestWindow);
        window->init();
        Club club;
        auto* area = new OrvoTouchArea(nullptr);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // The contact view is filled after its construction, as in the overview, so its fields get
        // their texts before the font changes.
        auto* contact = new AnsprechpartnerView(content, club, true);
        // As when the overview shows the club chosen after the start.
        club.contact.setName("Erika Muster");
        club.contact.setCode("D-12345");
        club.contact.setCity("Halle");
        club.contact.setEmail("e@example.org");
        contact->updateAll();
        column->addWidget(contact);
        area->setWidget(content);
        window->setCentralWidget(area);
        window->show();
        window->resize(window->sizeHint());
        QCoreApplication::processEvents();
        // Both grabs are saved only to be looked at by eye; nothing checks the images.
        window->grab().save(QDir::temp().filePath("font-before.png"));
        const QSize before = window->size();

        QFont larger = QApplication::font();
        // The point size is doubled, for example 9 becomes 18, so each field must grow visibly.
        larger.setPointSize(2 * larger.pointSize());
        window->useFont(larger);
        QCoreApplication::processEvents();
        window->grab().save(QDir::temp().filePath("font-after.png"));

        const auto fields = contact->findChildren<OrvoLineEdit*>();
        // The panel has seven line edits. Each must take the new point size and be at least as
        // wide as its text in the new font; a failure names the text.
        QCOMPARE(fields.size(), 7);
        for (OrvoLineEdit* field : fields) {
            QCOMPARE(field->font().pointSize(), larger.pointSize());
            QVERIFY2(field->width() >= field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(field->text()));
        }
        QVERIFY(window->width() > before.width());
        QVERIFY(window->height() > before.height());
    }

    void fixedColoursGreyDisabledTextHalfway()
    {
        const QPalette before = QApplication::palette();
        window.reset(new TestWindow);
        // setupColors() changes the application palette, so the palette is copied and the previous
        // one restored at once; the checks run on the copy and other tests keep their palette.
        window->setupColors();
        const QPalette palette = QApplication::palette();
        QApplication::setPalette(before);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Highlight), QColor("#ff9e39"));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Base), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(96, 96, 96));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::AlternateBase), QColor(Qt::red));
    }

    void noTouchQuestionWithoutTheVirtualKeyboard()
    {
        // There is a touch screen, but the fixture has unset QT_IM_MODULE, so touch mode is
        // decided off without a question and entry 101 stays.
        QTest::createTouchDevice(QTouchDevice::TouchScreen);
        window.reset(new TestWindow);
        QVERIFY(TouchMode::isDecided());
        QVERIFY(!TouchMode::isOn());
        QVERIFY(OrvoMessageBox::shown().isEmpty());
        QVERIFY(ShellFixture::entry(window->settingsMenu(), 101));
    }

    void missingVirtualKeyboardIsReportedOnce()
    {
        // An input method is asked for together with a touch screen. When the window finds no
        // keyboard it shows exactly one information box and leaves touch mode off.
        qputenv("QT_IM_MODULE", "vkim");
        QTest::createTouchDevice(QTouchDevice::TouchScreen);
        window.reset(new TestWindow);
        QVERIFY(!ApplicationWindow::supportsTouch());
        QVERIFY(!TouchMode::isOn());
        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).icon, QMessageBox::Information);
        QCOMPARE(shown.at(0).title, QString("Toucheingabe"));
        QVERIFY(shown.at(0).text.contains("<b>virturelle Tastatur nicht gefunden</b>"));
    }

    void touchModeLooksForFingers()
    {
        // Touch mode is set before the window is built, so the window leaves out entries 101 and
        // 103 and hides tool tips and turns them off.
        TouchMode::set(true);
        window.reset(new TestWindow);
        window->init();
        QVERIFY(!ShellFixture::entry(window->settingsMenu(), 101));
        QVERIFY(!ShellFixture::entry(window->settingsMenu(), 103));
        QVERIFY(!window->tooltipAction()->isVisible());
        QVERIFY(!window->tooltipAction()->isChecked());
        QVERIFY(!toolTipReaches());

        const QScreen* screen = QGuiApplication::primaryScreen();
        // w and h are 5 mm in pixels: dots per inch times 5 over 25.4. At 96 dpi, 480 / 25.4 =
        // 18.9 gives w = 18, so the scroll bar border is 6 and its height is 18, and the menu
        // icons measure 3 * 18 / 4 = 13.
        const int w = int(screen->physicalDotsPerInchX() * 5 / 25.4);
        const int h = int(screen->physicalDotsPerInchY() * 5 / 25.4);
        const QString css = qApp->styleSheet();
        QVERIFY(css.contains(QString("QScrollBar:horizontal { border: %1px solid #eeeeee; "
                                     "background: #cccccc; height: %2px; }")
                                 .arg(w / 3)
                                 .arg(w)));
        QVERIFY(css.contains(QString("QMenu::icon { position: absolute; top: 0px; left: 5px; "
                                     "width: %1px; height: %2px; }")
                                 .arg(3 * w / 4)
                                 .arg(3 * h / 4)));
        // The path is relative, so the file is looked for in the working directory.
        QVERIFY(QFile::exists("arrowDown.png"));
    }

private:
    QScopedPointer<ShellFixture> fixture;
    QScopedPointer<TestWindow> window;
    QFont applicationFont;
};

// QTEST_MAIN creates the QApplication the window needs and runs each slot between init() and
// cleanup().
QTEST_MAIN(TestApplicationWindow)
#include "tst_ApplicationWindow.moc"
