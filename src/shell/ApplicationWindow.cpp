/*
 * Builds the main window frame the programs share. Its menu bar entries carry numeric keys that
 * MenuBarText turns into texts, so every LanguageChange event can retitle them all by key. It
 * holds the settings for font, style, name format, decimal separator, tool tips and language, the
 * touch-mode setup, the path from termination signals to an orderly close, and the choice,
 * creation, switch and replacement of the registration database file. The constructor builds the
 * menus and installs the signal handler; init is expected afterwards to apply the stored choices,
 * style and font. A signal goes through a socket pair into the event loop, where open questions
 * are cancelled and the window closes; only if every editor closes does it close all other
 * windows.
 */
#include "shell/ApplicationWindow.h"

#include "exchange/DateiDialog.h"
#include "exchange/str2enum.h"

#include "shell/InputMethodPlugin.h"
#include "shell/TooltipEater.h"
#include "shell/VkImEvent.h"
#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"
#include "widgets/FontDialog.h"
#include "widgets/HelpViewer.h"
#include "widgets/Language.h"
#include "widgets/MenuBarText.h"
#include "widgets/OrvoAction.h"
#include "widgets/OrvoDialog.h"
#include "widgets/TouchMode.h"
#include "widgets/WindowPlacement.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <QSysInfo>
#include <QTimer>
#include <QTouchDevice>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

// Static because the signal handler gets no object. sendSignal writes to index 0 and the notifier
// watches index 1; -1 marks an end that is not open.
int ApplicationWindow::m_signalFd[2] = {-1, -1};
// The VkImEvent notifications for touch start and language change are sent only while this is
// non-null.
QObject* ApplicationWindow::m_virtualKeyboard = nullptr;

namespace {
// Compared with the requested input method and looked up as a plugin in supportsTouch.
const char* const virtualKeyboardKey = "vkim";
// Lets the accepted close event return before closeAllWindows runs.
const int closeAllDelayMs = 100;
// The refusal is told only after the refused close has returned.
const int tellCloseFailedDelayMs = 500;
// Platform-settings key for the path of an alternative database; an empty value means the standard
// file.
const char* const alternativeKey = "ALTERNATIVE_DB";
const char* const organizationName = "Tarv_Tolme";
// Read from both the settings table and the platform settings; storedLanguage gives the table
// priority.
const char* const languageKey = "LANGUAGE";
// Settings-table key for the code of the language used for untranslated texts; loadTranslations
// builds "Tarv_<code>.qm" from it.
const char* const fallbackLanguageKey = "FBS_LANGUAGE";
// Also the name of the language folder taken when nothing is stored.
const char* const defaultLanguage = "DE";
// Lies below the home folder; standardDBName creates it so that only the owner may enter it.
const char* const privateFolder = "/Dirudazi/.private/";
// Used in the names of kept and backup files; it sorts by time and contains no colons.
const char* const stampFormat = "yyyyMMdd-hhmmss";

// The flag of a language folder, decoded as any picture from outside.
QIcon flagIcon(const QString& folder)
{
    // The path is relative to the working folder, like the language folders used elsewhere.
    return QIcon(QPixmap::fromImage(OrvoPicture::decodeFile(folder + "/flag.png")));
}
} // namespace

ApplicationWindow::ApplicationWindow(const QString& appName, const QString& version,
                                     const char* helpFile, bool useReglement)
    : m_useReglement(useReglement)
{
    WindowPlacement::install(this);
    // Otherwise a widget with a style sheet, or inside one, keeps the font it
    // had when the sheet was applied and cuts its text after a font change.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    // The touch check runs before the menus are built. The touch style sheet and the larger font
    // then apply to everything created afterwards, and buildSettingsMenu reads TouchMode to leave
    // out its font and style entries.
    if (supportsTouch()) {
        setAttribute(Qt::WA_AcceptTouchEvents);
        setCSS();
    }
    // Menu entries show their icons even where the platform would hide them.
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    // The object name is also the window title and the title of the help and about boxes.
    setObjectName(QString("%1 - Qt").arg(appName));
    // Without a given file the help file name is built from the program name plus "Help.html".
    m_helpFile = helpFile ? QString::fromUtf8(helpFile) : appName + "Help.html";
    // These names decide where every QSettings() without arguments stores its values, so they must
    // be set before any such use. translateBeforeWindow runs earlier and therefore passes the
    // names itself.
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setOrganizationDomain(TARV_ORGANIZATION_DOMAIN);
    QCoreApplication::setApplicationName(appName);
    QCoreApplication::setApplicationVersion(version);
    setWindowTitle(objectName());
    // Must come after supportsTouch, because the settings menu depends on TouchMode.
    buildMenus();
    // Single shot: one accepted close leads to one closeAllWindows.
    closeAllTimer = new QTimer(this);
    closeAllTimer->setSingleShot(true);
    closeAllTimer->setInterval(closeAllDelayMs);
    connect(closeAllTimer, &QTimer::timeout, this, [] { QApplication::closeAllWindows(); });
    // Installed last, so a signal can only reach signal_handler once the notifier and menus exist.
    installSigHandler();
}

ApplicationWindow::~ApplicationWindow()
{
    // Both ends of the static pair are closed and reset to -1, so no later code sees a stale
    // descriptor.
    for (int& fd : m_signalFd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ApplicationWindow::translateBeforeWindow(const QString& appName, const QDir& programFolder,
                                              QTranslator& qtTexts, QTranslator& programTexts)
{
    // The names are given, not set for the program: the log, opened before
    // the window sets them, is named after the program's file.
    const QString stored = QSettings(organizationName, appName).value(languageKey).toString();
    // A missing or empty entry falls back to "DE".
    const QString language = stored.isEmpty() ? QString(defaultLanguage) : stored;
    // The translations come from the folder named after the language code below the program
    // folder, for example programFolder/DE/Tarv.qm.
    installTranslations(QDir(programFolder.filePath(language)), "Tarv.qm", qtTexts, programTexts);
}

QString ApplicationWindow::getMenuBarText(int key)
{
    // Every menu text comes from this key lookup, which is what lets languageChanged retitle
    // entries from their data alone.
    return MenuBarText::text(key);
}

// Menus

QMenu* ApplicationWindow::addMenuBarMenu(int key)
{
    // The key is stored on the bar's action for the menu, so languageChanged finds the text for
    // the title again.
    auto* menu = new QMenu(getMenuBarText(key), this);
    menuBar()->addMenu(menu)->setData(key);
    return menu;
}

QMenu* ApplicationWindow::addSubMenu(QMenu* menu, int key)
{
    // The submenu is owned by its parent menu, and its key sits on the parent's entry for it.
    auto* subMenu = new QMenu(getMenuBarText(key), menu);
    menu->addMenu(subMenu)->setData(key);
    return subMenu;
}

QActionGroup* ApplicationWindow::addChoices(QMenu* menu, std::initializer_list<int> keys)
{
    // Exclusive, so checking one entry unchecks the other; markStoredChoices relies on this to
    // show only the stored choice.
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int key : keys) {
        QAction* action = menu->addAction(getMenuBarText(key));
        // The key serves both for retitling and for the selected handlers, which map 142 and 147
        // to their choices.
        action->setData(key);
        action->setCheckable(true);
        group->addAction(action);
    }
    return group;
}

void ApplicationWindow::buildMenus()
{
    setMenuBar(new QMenuBar(this));
    m_fileMenu = addMenuBarMenu(0);
    // languageChanged skips separators, although this one and the others carry a key.
    m_fileMenu->addSeparator()->setData(98);
    // Quit goes to the application's closeAllWindows, so each window's own close handling runs.
    new OrvoAction(m_fileMenu, Icon::createIcon(Icon::WindowClose), getMenuBarText(99), qApp,
                   SLOT(closeAllWindows()), QKeySequence::Quit, 99);
    buildSettingsMenu();
    m_toolsMenu = addMenuBarMenu(200);
    m_applicationMenu = addMenuBarMenu(300);
    // Both menus start empty. The filter hides them until entries arrive and again once they are
    // emptied.
    for (QMenu* menu : {m_toolsMenu, m_applicationMenu}) {
        showWhenFilled(menu);
        menu->installEventFilter(this);
    }
    buildHelpMenu();
    // createLangDialog, called from buildSettingsMenu, has made the button by now; it shows the
    // current language in the bar's right corner.
    if (m_langButton)
        menuBar()->setCornerWidget(m_langButton, Qt::TopRightCorner);
}

void ApplicationWindow::buildSettingsMenu()
{
    m_settingsMenu = addMenuBarMenu(100);
    // In touch mode there is no font or style entry, and styleSelected refuses style changes
    // anyway.
    if (!TouchMode::isOn()) {
        new OrvoAction(m_settingsMenu, getMenuBarText(101), this, SLOT(chooseFont()),
                       QKeySequence(), 101);
        QMenu* styles = addSubMenu(m_settingsMenu, 103);
        const QStringList styleNames = QStyleFactory::keys();
        // Style entries carry no key: their names stay untranslated, and styleSelected uses the
        // entry's text as the style name.
        for (const QString& name : styleNames)
            styles->addAction(name);
        connect(styles, &QMenu::triggered, this, &ApplicationWindow::styleSelected);
    }
    // Creates the dialog and the language button before the entry that opens the dialog.
    createLangDialog();
    new OrvoAction(m_settingsMenu, getMenuBarText(110), this, SLOT(chooseLang()), QKeySequence(),
                   110);
    m_settingsMenu->addSeparator()->setData(109);
    m_nameFormatMenu = addSubMenu(m_settingsMenu, 140);
    // 141 means first name first and 142 family name first, as nameFormatSelected reads them.
    m_nameFormatGroup = addChoices(m_nameFormatMenu, {141, 142});
    connect(m_nameFormatGroup, &QActionGroup::triggered, this,
            &ApplicationWindow::nameFormatSelected);
    m_decimalMenu = addSubMenu(m_settingsMenu, 145);
    // 146 means comma and 147 point, as dezimalTrennerSelected reads them.
    m_decimalGroup = addChoices(m_decimalMenu, {146, 147});
    connect(m_decimalGroup, &QActionGroup::triggered, this,
            &ApplicationWindow::dezimalTrennerSelected);
    m_settingsMenu->addSeparator()->setData(179);
}

void ApplicationWindow::buildHelpMenu()
{
    m_helpMenu = addMenuBarMenu(900);
    new OrvoAction(m_helpMenu, Icon::createIcon(Icon::Help), getMenuBarText(901), this,
                   SLOT(help()), QKeySequence::HelpContents, 901);
    m_aboutAction = new OrvoAction(m_helpMenu, Icon::createIcon(Icon::About), getMenuBarText(912),
                                   this, SLOT(about()), QKeySequence(Qt::CTRL + Qt::Key_F1), 912);
    new OrvoAction(m_helpMenu, Icon::createIcon(Icon::Video), getMenuBarText(980), this,
                   SLOT(tutorials()), QKeySequence(), 980);
    new OrvoAction(m_helpMenu, Icon::createIcon(Icon::AboutQt), getMenuBarText(990), this,
                   SLOT(aboutQt()), QKeySequence(), 990);
    // Owned by the window, so that no filter outlives it.
    m_tooltipEater = new TooltipEater(this);
    // Installed on the whole application, so it sees tool tip events of every widget.
    qApp->installEventFilter(m_tooltipEater);
    m_tooltipAction = m_helpMenu->addAction(getMenuBarText(991));
    m_tooltipAction->setData(991);
    m_tooltipAction->setCheckable(true);
    // A false result from setTooltip resets the marks from the stored settings; the toggle fires
    // again only if that changes the mark.
    connect(m_tooltipAction, &QAction::toggled, this, [this](bool on) {
        if (!m_tooltipEater->setTooltip(on))
            markStoredChoices();
    });
}

QList<QAction*> ApplicationWindow::keyedActions() const
{
    // Submenu entries are not among their parent's actions, so the two choice groups are added
    // explicitly. The style entries are not collected and keep their names.
    QList<QAction*> actions = menuBar()->actions();
    for (const QMenu* menu :
         {m_fileMenu, m_settingsMenu, m_helpMenu, m_toolsMenu, m_applicationMenu})
        actions += menu->actions();
    actions += m_nameFormatGroup->actions();
    actions += m_decimalGroup->actions();
    return actions;
}

// The menu stands on the menu bar only while it has entries, whenever they
// are added: a subclass adds its entries after the language is set.
void ApplicationWindow::showWhenFilled(QMenu* menu)
{
    // Runs at build time and from eventFilter whenever entries are added or removed.
    menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

bool ApplicationWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool entriesChanged =
        event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved;
    // Only the two menus installed in buildMenus are handled; events of any other watched object
    // pass through untouched.
    if (entriesChanged && (watched == m_toolsMenu || watched == m_applicationMenu))
        showWhenFilled(static_cast<QMenu*>(watched));
    // Every event is passed on, so filtering never swallows one.
    return QMainWindow::eventFilter(watched, event);
}

void ApplicationWindow::languageChanged()
{
    const QList<QAction*> actions = keyedActions();
    for (QAction* action : actions) {
        // Only actions that hold a key are retitled. A subclass entry in these menus that stores a
        // key in its data is renamed here too.
        if (action->data().isValid() && !action->isSeparator())
            action->setText(getMenuBarText(action->data().toInt()));
    }
    // Set here instead of at build time, so the about entry takes the window icon as it is when
    // init or a language change runs.
    m_aboutAction->setIcon(windowIcon());
}

void ApplicationWindow::changeEvent(QEvent* event)
{
    // Installing or removing a translator sends LanguageChange, so every loadTranslations call
    // retitles the menus.
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: "
                 << "ApplicationWindow";
        languageChanged();
    }
    QMainWindow::changeEvent(event);
}

// Finishing and settings

namespace {
void checkKeyed(QActionGroup* group, int key)
{
    // The entry whose key matches is checked, which unchecks the other in an exclusive group; a
    // key with no match leaves the group as it was.
    const QList<QAction*> actions = group->actions();
    for (QAction* action : actions) {
        if (action->data().toInt() == key)
            action->setChecked(true);
    }
}
} // namespace

void ApplicationWindow::init()
{
    // Texts first, so the menus show the translations loaded before init.
    languageChanged();
    // Tool tips cannot be switched in touch mode: the entry is unchecked and hidden, and
    // markStoredChoices then leaves it alone.
    if (TouchMode::isOn()) {
        m_tooltipAction->setChecked(false);
        m_tooltipAction->setVisible(false);
    }
    qDebug("NameFormat=%d", int(OrvoProps::getNameFormat()));
    markStoredChoices();
    // A temporary action carries the stored style name, so styleSelected serves both the menu and
    // the start. An empty or unknown name changes nothing, because QStyleFactory::create returns
    // null for it.
    QAction style(OrvoProps::instance()->getText("STYLE", ""));
    styleSelected(&style);
    // A font never stored reads as a default QFont and is not applied.
    const QFont font = QSettings().value("GlobalFont").value<QFont>();
    if (font != QFont())
        QApplication::setFont(font);
    // Runs after the font is set, so the window size follows the font.
    fitToScreen();
}

// As after a font change: the stored font has just been set, and the window
// takes the size its content asks in it, as far as the screen allows.
void ApplicationWindow::fitToScreen()
{
    WindowPlacement::fitToContent(this);
    // The limit is only logged here.
    const QSize limit = WindowPlacement::availableArea(this).size();
    qDebug("height: hint=%d / %d   maxScreen=%d / %d", sizeHint().width(), sizeHint().height(),
           limit.width(), limit.height());
}

void ApplicationWindow::chooseFont()
{
    bool chosen = false;
    const QFont font = FontDialog::choose(&chosen, this->font(), this);
    // Cancelling the dialog changes nothing.
    if (!chosen)
        return;
    // The font applies at once, whether or not it is kept for later starts.
    useFont(font);
    // Only a yes stores the font under "GlobalFont", which init reads at the next start.
    if (OrvoMessageBox::question(this, windowTitle(),
                                 tr("Möchten Sie diese Einstellung in Zukunft immer verwenden?"),
                                 true))
        QSettings().setValue("GlobalFont", font);
}

void ApplicationWindow::useFont(const QFont& font)
{
    QApplication::setFont(font);
    // Only visible top-level windows are grown to the new font.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            WindowPlacement::grow(window);
    }
}

void ApplicationWindow::styleSelected(QAction* action)
{
    // Touch mode keeps the style that setCSS chose.
    if (TouchMode::isOn())
        return;
    QStyle* style = QStyleFactory::create(action->text());
    // An unknown name is neither stored nor applied.
    if (!style)
        return;
    // The style is applied even when storing it fails, because the result of toldIfNotStored is
    // not checked.
    OrvoProps::toldIfNotStored(OrvoProps::instance()->setText("STYLE", action->text()),
                               getMenuBarText(103));
    QApplication::setStyle(style);
}

void ApplicationWindow::nameFormatSelected(QAction* action)
{
    // 142 means family name first; any other key, 141 included, means first name first.
    const int key = action->data().toInt();
    qDebug("nameFormatSelected: %d", key);
    // On a false result the marks are reset from the stored settings, so the menu does not keep
    // showing this choice.
    if (!OrvoProps::toldIfNotStored(
            OrvoProps::setNameFormat(key == 142 ? OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST
                                                : OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST),
            getMenuBarText(140)))
        markStoredChoices();
}

void ApplicationWindow::dezimalTrennerSelected(QAction* action)
{
    // 147 stores a point and any other key a comma; for example, key 146 stores ','.
    if (!OrvoProps::toldIfNotStored(
            OrvoProps::setDezimalTrenner(action->data().toInt() == 147 ? '.' : ','),
            getMenuBarText(145)))
        markStoredChoices();
}

// The stored name format is also the one in use again. The tool tips follow
// their mark, which writes nothing when it is the stored one.
void ApplicationWindow::markStoredChoices()
{
    // Tool tips count as on unless 0 is stored. In touch mode the entry stays as init left it.
    if (!TouchMode::isOn())
        m_tooltipAction->setChecked(OrvoProps::instance()->getInt("TOOLTIP", 1) != 0);
    // Any format other than family-name-first checks 141.
    checkKeyed(m_nameFormatGroup,
               OrvoProps::getNameFormat() == OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST ? 142 : 141);
    // Any separator other than '.' checks 146.
    checkKeyed(m_decimalGroup, OrvoProps::getDezimalTrenner() == '.' ? 147 : 146);
}

void ApplicationWindow::toggleFullScreen()
{
    // The XOR flips only the full-screen flag and keeps the others, such as maximized.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ApplicationWindow::setupColors()
{
    // Starts from a default palette and fills the active and inactive groups alike, so a window
    // keeps its look when it loses focus.
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Qt::lightGray);
        palette.setColor(group, QPalette::Button, Qt::lightGray);
        for (QPalette::ColorRole role :
             {QPalette::Base, QPalette::AlternateBase, QPalette::Light, QPalette::Midlight})
            palette.setColor(group, role, Qt::white);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::Shadow, QPalette::HighlightedText})
            palette.setColor(group, role, Qt::black);
        palette.setColor(group, QPalette::BrightText, Qt::blue);
        palette.setColor(group, QPalette::Dark, Qt::darkGray);
        palette.setColor(group, QPalette::Mid, Qt::gray);
        palette.setColor(group, QPalette::Highlight, QColor("#ff9e39"));
    }
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // Disabled text is the mean of the text and window colours: black (0,0,0) and light gray
    // (192,192,192) give (96,96,96).
    const QColor halfway((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                         (text.blue() + window.blue()) / 2);
    const QPalette::ColorGroup off = QPalette::Disabled;
    palette.setColor(off, QPalette::Window, Qt::lightGray);
    palette.setColor(off, QPalette::Base, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(off, role, halfway);
    palette.setColor(off, QPalette::Button, Qt::gray);
    palette.setColor(off, QPalette::AlternateBase, Qt::red);
    palette.setColor(off, QPalette::BrightText, Qt::blue);
    palette.setColor(off, QPalette::Light, Qt::lightGray);
    palette.setColor(off, QPalette::Midlight, Qt::lightGray);
    palette.setColor(off, QPalette::Dark, Qt::darkGray);
    palette.setColor(off, QPalette::Mid, Qt::gray);
    palette.setColor(off, QPalette::Shadow, Qt::black);
    palette.setColor(off, QPalette::Highlight, QColor("#efa510"));
    palette.setColor(off, QPalette::HighlightedText, Qt::black);
    // Replaces the palette of the whole application.
    QApplication::setPalette(palette);
}

// Touch mode

bool ApplicationWindow::supportsTouch()
{
    // The decision is made once; every later call returns it.
    if (TouchMode::isDecided())
        return TouchMode::isOn();
    // Off is recorded first, so each early return below leaves touch mode decided and off.
    TouchMode::set(false);
    // Touch is considered only when the program was started asking for the virtual keyboard input
    // method.
    if (InputMethodPlugin::requested() != virtualKeyboardKey)
        return false;
    const QList<const QTouchDevice*> devices = QTouchDevice::devices();
    qDebug("%d touch devices found", int(devices.size()));
    // Only a touch screen counts; other touch devices, such as touch pads, do not.
    const bool touchScreen =
        std::any_of(devices.cbegin(), devices.cend(), [](const QTouchDevice* device) {
            return device->type() == QTouchDevice::TouchScreen;
        });
    if (!touchScreen)
        return false;
    // With the plugin present the user chooses. Without it the user is only told, and touch stays
    // off.
    if (InputMethodPlugin::exists(virtualKeyboardKey)) {
        TouchMode::set(askTouchOrKeyboard());
    } else {
        OrvoMessageBox::ask(
            nullptr, QMessageBox::Information, tr("Toucheingabe"),
            tr("Ihr PC verfügt über einen Touchbildschirm.<br><br> Jedoch konnte das benötigte "
               "plugin für die <b>virturelle Tastatur nicht gefunden</b> werden!<br>Entweder die "
               "<b>Installation war unvollständig</b>, oder auf dem PC befindet sich noch eine "
               "<b>andere QT Installation</b> (die irrtümlicher Weise verwendet wird).<br><br>Die "
               "Toucheingabe ist somit leider nicht möglich."),
            QMessageBox::Ok);
    }
    // Sent only when touch was chosen and a keyboard object is registered.
    if (TouchMode::isOn() && m_virtualKeyboard) {
        VkImEvent started(VkImEvent::TouchStarted, QString());
        QCoreApplication::sendEvent(m_virtualKeyboard, &started);
    }
    return TouchMode::isOn();
}

bool ApplicationWindow::askTouchOrKeyboard()
{
    const QSize size(64, 64);
    auto picture = [size](Icon::IconId id) {
        const QIcon icon = Icon::createIcon(id);
        // Each picture is taken at up to 256 by 256 and scaled into 64 by 64, keeping its aspect
        // ratio, so both buttons look alike.
        return QIcon(icon.pixmap(icon.actualSize(QSize(256, 256)))
                         .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    const int chosen = OrvoMessageBox::chooseWithPictures(
        nullptr, QMessageBox::Question, "Toucheingabe / Touchinput",
        "Ihr PC verfügt über einen Touchbildschirm.<br> Wollen Sie die Eingaben mittels "
        "<b>Toucheingabe</b> oder <b>Tastatur</b> vornehmen?<br><br>Your PC has an "
        "touchscreen.<br>Do you want to use the <b>touchscreen</b> or only the <b>keyboard</b>?",
        {picture(Icon::Keyboard), picture(Icon::Tablet)}, {QString(), QString()}, size);
    // Index 0 is the keyboard and 1 the tablet; any other result, such as no answer, means
    // keyboard.
    return chosen == 1;
}

void ApplicationWindow::setCSS()
{
    const QStringList styles = QStyleFactory::keys();
    // Takes the first style whose name contains "fusion" in any case; without one the current
    // style stays.
    const auto fusion = std::find_if(styles.cbegin(), styles.cend(), [](const QString& name) {
        return name.contains("fusion", Qt::CaseInsensitive);
    });
    if (fusion != styles.cend()) {
        qDebug() << "prefered style found ..." << *fusion;
        QApplication::setStyle(QStyleFactory::create(*fusion));
    }
    // Without a screen the strut is one line of text plus 4 pixels, square.
    int w = fontMetrics().height() + 4;
    int h = w;
    // A finger's 5 mm on the screen the top window opens on.
    if (const QScreen* own = screen()) {
        // 5 mm at the screen's physical density: at 96 dpi, 96 * 5 / 25.4 = 18.9, which truncates
        // to 18 pixels.
        w = int(own->physicalDotsPerInchX() * 5 / 25.4);
        h = int(own->physicalDotsPerInchY() * 5 / 25.4);
    }
    QApplication::setGlobalStrut(QSize(w, h));
    QFont grown = font();
    // The font grows one point at a time, at most 10 points, while a line plus 4 pixels still fits
    // the strut height. With h = 18 and a 13-pixel line, it grows at 13 and 14 and stops at 15,
    // where 15 + 4 = 19 exceeds 18.
    for (int step = 0; step < 10 && QFontMetrics(grown).height() + 4 <= h; ++step)
        grown.setPointSize(grown.pointSize() + 1);
    QApplication::setFont(grown);

    // Three quarters of the strut for icons and drop-down padding, a third for scroll bar borders.
    const int w34 = 3 * w / 4, h34 = 3 * h / 4, w3 = w / 3, h3 = h / 3;
    QIcon arrow = QIcon::fromTheme("go-down", style()->standardIcon(QStyle::SP_ArrowDown));
    // Written to arrowDown.png in the current working folder, the relative name the combo box rule
    // below loads.
    arrow.pixmap(w34, h34).save("arrowDown.png", "png");
    // %1 and %2 are the strut's width and height, %3 and %4 its three quarters, %5 and %6 its
    // thirds.
    const QString css =
        QString("QRadioButton::indicator, QCheckBox::indicator { width: %1px; height: %2px; }\n"
                "QMenuBar::item { padding: 7px 10px 7px 10px; border: 1px solid transparent; }\n"
                "QMenuBar::item:selected, QMenu::item:selected { background: #308cc6; }\n"
                "QMenu::item { padding: 2px 10px 2px 30px; border: 1px solid transparent; "
                "height: %2px; }\n"
                "QMenu::icon { position: absolute; top: 0px; left: 5px; width: %3px; "
                "height: %4px; }\n"
                "QTreeWidget::indicator { width: %3px; height: %4px; }\n"
                "QTreeWidget::item { height: %2px; }\n"
                "QTreeWidget::scroller { height: %4px; }\n"
                "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top "
                "right; width: %1px; border-left-width: 1px; border-left-color: darkgray; "
                "border-left-style: solid; border-top-right-radius: 3px; "
                "border-bottom-right-radius: 3px; }\n"
                "QComboBox::down-arrow { image: url(arrowDown.png); }\n"
                "QComboBox { subcontrol-origin: padding; subcontrol-position: top right; "
                "selection-background-color: #111; border: 1px solid #1e1e1e; border-radius: "
                "3px; padding: 1px %3px 1px 5px; }\n"
                "QScrollBar:horizontal { border: %5px solid #eeeeee; background: #cccccc; "
                "height: %1px; }\n"
                "QScrollBar:vertical { border: %6px solid #eeeeee; background: #cccccc; "
                "width: %2px; }\n")
            .arg(w)
            .arg(h)
            .arg(w34)
            .arg(h34)
            .arg(w3)
            .arg(h3);
    qDebug().noquote() << css;
    // Applies to the whole application. The attribute set in the constructor lets fonts from the
    // sheet pass on to child widgets.
    qApp->setStyleSheet(css);
}

// Termination signals and closing

void ApplicationWindow::installSigHandler()
{
    // Without the pair, signals could not reach the event loop, so the program stops.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_signalFd) != 0)
        qFatal("Couldn't create HUP socketpair");
    // Watches the reading end, which turns each byte written by sendSignal into a call of
    // signal_handler inside the event loop.
    m_signalNotifier = new QSocketNotifier(m_signalFd[1], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this,
            &ApplicationWindow::signal_handler);
    struct sigaction action = {};
    // The handler only records the end and writes a byte; all other work runs later in
    // signal_handler.
    action.sa_handler = sendSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume instead of failing.
    action.sa_flags = SA_RESTART;
    // Each of the four signals leads to the same orderly close.
    for (int signal : {SIGHUP, SIGQUIT, SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

void ApplicationWindow::sendSignal(int)
{
    // A statement waiting for another program's lock looks at the end asked
    // for, not at the socket.
    ProgramEnd::ask();
    // Each signal writes one byte; several signals before the loop reads leave several bytes.
    const char one = 1;
    // Nothing else is safe inside a signal handler; a failed write is lost.
    [[maybe_unused]] const ssize_t written = ::write(m_signalFd[0], &one, sizeof(one));
}

void ApplicationWindow::signal_handler(int fd)
{
    // Disabled while handling, so a nested event loop run by the close, such as a question box,
    // does not enter it again.
    m_signalNotifier->setEnabled(false);
    char byte;
    // One byte per activation; bytes from further signals activate it again once it is enabled.
    [[maybe_unused]] const ssize_t consumed = ::read(fd, &byte, sizeof(byte));
    // Nobody may be there to answer: from now on the program shows no box
    // (OrvoMessageBox logs it), and an import stops at its next question or
    // slice. A wait for the program's own work that offers no cancel goes
    // on, and the window closes once after it.
    ProgramEnd::ask();
    cancelQuestions();
    // While work is under way, the close waits until BusyState reports idle and then runs once.
    if (BusyState::isBusy())
        BusyState::whenIdle(this, [this] { closeAtSignal(); });
    else
        closeAtSignal();
    m_signalNotifier->setEnabled(true);
}

// A question or file dialog open now runs an event loop of its own that
// would outlive the close: it is cancelled, also one open below the event
// loop running now, and so is an editor that work under way opened as its
// question (an import's hook), unsaved. Any other editor keeps its own
// close question, and the box of a wait stands as long as its work runs.
void ApplicationWindow::cancelQuestions()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* editor = qobject_cast<OrvoDialog*>(window);
        // An editor opened as a question that is still open is closed unanswered and skips the
        // dialog test below.
        if (editor && editor->isQuestion() && !editor->hasClosed()) {
            editor->closeUnanswered();
            continue;
        }
        auto* dialog = qobject_cast<QDialog*>(window);
        // Editors, visible or not, are left out here, as is the box of a wait; only visible modal
        // dialogs are rejected.
        if (dialog && dialog->isVisible() && dialog->isModal() &&
            !qobject_cast<OrvoDialog*>(dialog) && dialog != BusyState::shownBox())
            dialog->reject();
    }
}

void ApplicationWindow::closeAtSignal()
{
    // Runs again because a wait that ended in whenIdle may have opened new questions since
    // signal_handler cancelled the first ones.
    cancelQuestions();
    // This window first: its close handling decides for the editors and
    // closes all other windows once it may close, whatever order Qt keeps
    // its windows in.
    close();
}

// An editor closed lives on until its deletion runs, and has nothing more
// to settle.
QList<QPointer<OrvoDialog>> ApplicationWindow::editors()
{
    // QPointer lets an editor deleted while another closes read as null later instead of dangling.
    QList<QPointer<OrvoDialog>> found;
    // allWidgets also finds editors that are not top-level windows.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* editor = qobject_cast<OrvoDialog*>(widget);
        if (editor && !editor->hasClosed())
            found << editor;
    }
    return found;
}

bool ApplicationWindow::closeEditors()
{
    bool closed = true;
    const QList<QPointer<OrvoDialog>> open = editors();
    for (const QPointer<OrvoDialog>& editor : open) {
        // An edited editor is not asked to close and counts as a refusal, as does an unedited one
        // that refuses. The loop goes on after a refusal, so every other unedited editor is still
        // closed; a deleted one counts as closed.
        if (editor && (editor->isEdited() || !editor->close()))
            closed = false;
    }
    return closed;
}

void ApplicationWindow::closeEvent(QCloseEvent* event)
{
    // Any editor left open keeps this window, and the program, running.
    if (!closeEditors()) {
        // The program runs on as before the signal.
        ProgramEnd::withdraw();
        // Told only after a delay, once this refused close has returned.
        QTimer::singleShot(tellCloseFailedDelayMs, this, &ApplicationWindow::tellCloseFailed);
        event->ignore();
        return;
    }
    // Runs only when every editor has closed, just before the close is accepted.
    closing();
    event->accept();
    // The remaining windows close after this event returns.
    closeAllTimer->start();
}

// A refused close at a termination signal withdrew the end: the user is
// there again, finds the editors holding the edits in front, and reads
// first what the end kept from them (a save that failed as it came), then
// why the program runs on, each box over the editor it is about: a box over
// this window would bring it up with the box, over the editors.
void ApplicationWindow::tellCloseFailed()
{
    qDebug("tellCloseFailed()");
    QWidget* edited = editorsInFront();
    // With no editor left, the held-back messages go over this window and the close is tried
    // again.
    if (!edited) {
        OrvoMessageBox::showHeldBack(this);
        close();
        return;
    }
    OrvoMessageBox::showHeldBack(edited);
    OrvoMessageBox::ask(edited, QMessageBox::Warning, "Tarv-Qt",
                        tr("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten."),
                        QMessageBox::Ok);
}

QWidget* ApplicationWindow::editorsInFront()
{
    const QList<QPointer<OrvoDialog>> open = editors();
    QPointer<OrvoDialog> top;
    for (const QPointer<OrvoDialog>& editor : open) {
        if (!editor)
            continue;
        editor->showInFront();
        // Every editor comes to the front. top is replaced unless it is edited and the next one is
        // not, so it ends as the last edited editor, else the last editor.
        if (!top || !top->isEdited() || editor->isEdited())
            top = editor;
    }
    // Brought up once more, so it stands above the others. The result is null when no editor
    // remains.
    if (top)
        top->showInFront();
    return top;
}

// Help, about, tutorials

void ApplicationWindow::help()
{
    HelpViewer::help(objectName());
    HelpViewer::instance->setWindowIcon(windowIcon());
}

void ApplicationWindow::about()
{
    // The plain menu entry adds no extra text.
    about(QString());
}

void ApplicationWindow::about(const QString& extra)
{
    const QString bugReports = TARV_BUG_REPORT_ADDRESS;
    const QUrl homepage(TARV_HOMEPAGE);
    // extra is HTML placed between the version line and the bug-report line. The kernel type and
    // CPU architecture follow the version.
    const QString text = "<b>" + QCoreApplication::applicationName() + "</b><br><br>" +
                         tr("Programm Version") + ": <b>" + QCoreApplication::applicationVersion() +
                         "</b> " + "&nbsp;&nbsp;(" + QSysInfo::kernelType() + " " +
                         QSysInfo::buildCpuArchitecture() + ")<br>" + extra + "<br><br>" +
                         tr("Bug-Reports bitte an") + ": <a href=\"mailto: " + bugReports + "\">" +
                         bugReports + "</a><br>" + tr("Homepage") + " : <a href=\"" +
                         homepage.toString() + "\">" + homepage.host() + "</a>";
    OrvoMessageBox::about(this, objectName(), text);
}

void ApplicationWindow::aboutQt()
{
    OrvoMessageBox::aboutQt(this, objectName());
}

void ApplicationWindow::tutorials()
{
    QUrl page;
    // A fixed https address: the path /tutorials on the configured host.
    page.setScheme("https");
    page.setHost(TARV_TUTORIALS_HOST);
    page.setPath("/tutorials");
    QDesktopServices::openUrl(page);
}

void ApplicationWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click shows the application menu at the pointer when it has entries; otherwise the
    // default handling runs.
    if (m_applicationMenu && !m_applicationMenu->actions().isEmpty()) {
        m_applicationMenu->popup(QCursor::pos());
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

// Language

void ApplicationWindow::setLanguage()
{
    // Null means the stored language is used.
    setLanguage(nullptr);
}

// The language of the settings table, else of the platform settings; empty
// when neither holds one.
QString ApplicationWindow::storedLanguage() const
{
    bool found = false;
    // The settings table wins whenever it holds the key. Its "DE" default is never returned,
    // because a missing key falls through to the platform settings.
    const QString stored = OrvoProps::instance()->getText(languageKey, "DE", &found);
    if (found)
        return stored;
    return QSettings().value(languageKey).toString();
}

void ApplicationWindow::setLanguage(const QString* lang)
{
    // Kept so the hint box appears only on a real change of language.
    const QString previous = m_language;
    // With no code given, the stored one is used. If none is stored and the dialog exists, the
    // dialog decides: a choice calls setLanguage again through languageSelected, and closing it
    // without one takes the default, unless a termination was asked.
    if (!lang || lang->isEmpty()) {
        m_language = storedLanguage();
        if (m_language.isEmpty()) {
            if (m_langDialog) {
                m_langDialog->exec();
                if (!ProgramEnd::isAsked())
                    takeDefaultLanguageWithoutChoice();
                // Everything else ran inside the nested call, or runs not at all at a termination.
                return;
            }
            // Reached only when there is no dialog.
            m_language = defaultLanguage;
        }
    } else if (*lang == m_language) {
        // The same language again only hides the hint box.
        if (m_languageHint)
            m_languageHint->hide();
        return;
    } else {
        m_language = *lang;
        // The settings table's language comes first at the next start: one
        // it did not take would bring back the language chosen before.
        OrvoProps::toldIfNotStored(OrvoProps::instance()->setText(languageKey, m_language),
                                   tr("Sprache"));
        // Also stored in the platform settings, which translateBeforeWindow reads before the
        // window and the settings table exist.
        QSettings().setValue(languageKey, m_language);
    }
    // The box is created on the first call, at the start, and only later changes show it.
    const bool firstChoice = !m_languageHint;
    if (firstChoice)
        m_languageHint = new QMessageBox(QMessageBox::Information, objectName(), QString(),
                                         QMessageBox::NoButton, this);
    qDebug() << "setLanguage=" << m_language;
    // The ruleset of the language folder is opened only for programs that use one.
    if (m_useReglement)
        openReglement();
    // Installing the new translators sends LanguageChange, which retitles the menus.
    loadTranslations();
    if (!firstChoice && m_language != previous)
        showLanguageHint();
    HelpViewer::setSource(m_language, m_helpFile);
    if (m_virtualKeyboard) {
        VkImEvent changed(VkImEvent::LanguageChanged, m_language);
        // The keyboard is told the language code.
        QCoreApplication::sendEvent(m_virtualKeyboard, &changed);
    }
}

// The language dialog closed without a choice: the program takes the default
// language, or else the first language folder, so that it never runs without
// a ruleset and translations. Without any folder the dialog has told of the
// damaged installation.
void ApplicationWindow::takeDefaultLanguageWithoutChoice()
{
    // Only when no language was taken yet; a choice made inside the dialog's exec has already set
    // m_language.
    if (!m_language.isEmpty())
        return;
    const QList<LanguageData> languages = Language::getLanguages(m_useReglement);
    if (languages.isEmpty())
        return;
    const bool hasDefault =
        std::any_of(languages.cbegin(), languages.cend(),
                    [](const LanguageData& language) { return language.code == defaultLanguage; });
    // For example, with folders FR and GB but no DE, FR is taken as the first one listed.
    const QString code = hasDefault ? QString(defaultLanguage) : languages.first().code;
    qDebug() << "no language chosen, taking" << code;
    setLanguage(&code);
}

void ApplicationWindow::openReglement()
{
    // The path is relative to the working folder, for example DE/Reglement.ldb; only a successful
    // open checks the version date.
    if (m_reglement.open(QDir(m_language).filePath("Reglement.ldb"), true)) {
        warnIfOutdated();
        return;
    }
    // A termination signal at the box of the file ends the start.
    if (ProgramEnd::isAsked())
        return;
    displayError(tr("<b>Das Reglement kann nicht geöffnet werden!</b><br><br>Wahrscheinlich: "
                    "<ul><li>ist Ihr Installation fehlerhaft!!</li><li>wird die ausgewählte "
                    "Sprache nicht mehr unterstützt</li></ul><br><b>Wählen Sie unbedingt eine "
                    "andere Sprache!</b>"),
                 QMessageBox::Critical);
}

// A ruleset past its years of validity, or one far younger than the
// computer's date, means an old program or a wrong clock.
void ApplicationWindow::warnIfOutdated()
{
    char version[64];
    // The version text is copied into a 64-byte buffer for the date parser. An unreadable date
    // counts as year 0, which makes the first test true whenever validYears does not exceed
    // today's year.
    const QDate versionDate = stringToDate(toCString(version, m_reglement.getVersion(), 64));
    const int versionYear = versionDate.isValid() ? versionDate.year() : 0;
    const QDate today = OrvoClock::today();
    // A version from year Y valid for 3 years warns from year Y + 3 on.
    if (versionYear + m_reglement.validYears() <= today.year()) {
        displayError(tr("<b><font color=#FF0000>Das Reglement ist wahrscheinlich nicht mehr "
                        "gültig!</font><br><br>Bitte aktualisieren Sie die Software!</b>"),
                     QMessageBox::Critical);
    } else if (versionYear - today.year() >= 2) {
        displayError(tr("Das Datum ihres Rechner ist wesentlich älter als das Reglement!<br><br>"
                        "Ist <b>heute</b> wirklich der <b><font color=#FF0000>%1</font></b>?")
                         .arg(QLocale::system().toString(today, QLocale::ShortFormat)),
                     QMessageBox::Critical);
    }
}

void ApplicationWindow::loadTranslations()
{
    // Both translators are removed first, so the old language leaves no texts behind when a file
    // of the new one is missing.
    QCoreApplication::removeTranslator(&m_qtTranslator);
    QCoreApplication::removeTranslator(&m_appTranslator);
    if (m_langButton)
        setLangButton(m_language, m_langButton);
    const QDir folder(m_language);
    QString programTexts = "Tarv.qm";
    // A folder without Tarv.qm loads the fallback file named by FBS_LANGUAGE, "gb" by default, for
    // example Tarv_gb.qm in the same folder.
    if (!folder.exists(programTexts)) {
        programTexts =
            QString("Tarv_%1.qm").arg(OrvoProps::instance()->getText(fallbackLanguageKey, "gb"));
        qDebug() << "QM filename:" << programTexts;
    }
    installTranslations(folder, programTexts, m_qtTranslator, m_appTranslator);
}

void ApplicationWindow::installTranslations(const QDir& folder, const QString& programFile,
                                            QTranslator& qtTexts, QTranslator& programTexts)
{
    // The Qt texts are optional; without qtbase.qm, Qt's built-in texts stay.
    if (qtTexts.load(folder.filePath("qtbase.qm")))
        QCoreApplication::installTranslator(&qtTexts);
    // Without the program file the default locale stays as it was.
    if (!programTexts.load(folder.filePath(programFile)))
        return;
    QCoreApplication::installTranslator(&programTexts);
    // Numbers, sizes of files among them, are written as the language of the
    // translation writes them, whatever the system's settings.
    if (!programTexts.language().isEmpty())
        QLocale::setDefault(QLocale(programTexts.language()));
}

void ApplicationWindow::showLanguageHint()
{
    m_languageHint->setText(tr(
        "Wenn Sie die <b>online-Hilfe</b> oder die <b>Reglementtexte</b> geöffnet haben, kann es "
        "etwas dauern, bis die Dokumente gelesen werden.<br><br>Bei einigen wenigen Programmen "
        "z.B. <b>Tarv und TolmeTraining</b> müssen Sie das <b>Programm neu starten</b> damit auch "
        "das <b>Hauptfenster die neue Einstellung übernimmt</b>!"));
    // Non-blocking, so the language change goes on while the hint is shown.
    OrvoMessageBox::showWithoutBlocking(m_languageHint);
}

void ApplicationWindow::createLangDialog()
{
    const QList<LanguageData> languages = Language::getLanguages(m_useReglement);
    // Has no parent here; buildMenus places it in the menu bar's corner.
    m_langButton = new QPushButton;
    // A title bar without a close button: the dialog closes through a choice, the OK of the error
    // case, or a reject such as Escape.
    m_langDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    m_langDialog->setWindowTitle(" ");
    auto* layout = new QVBoxLayout(m_langDialog);
    auto* group = new QButtonGroup(m_langDialog);
    // Flags large enough to be told apart at a glance.
    const int flagHeight = fontMetrics().height() * 3 / 2;
    for (const LanguageData& language : languages) {
        auto* button = new QPushButton(QIcon(language.flag), language.displayName, m_langDialog);
        button->setIconSize(QSize(flagHeight * 2, flagHeight));
        // The code is kept on the button as "LANG" for languageSelected.
        button->setProperty("LANG", language.code);
        group->addButton(button);
        layout->addWidget(button);
    }
    // Without any language folder the dialog only tells of the damaged installation and closes
    // with OK, and setLanguage then finds nothing to take.
    if (languages.isEmpty()) {
        layout->addWidget(new QLabel(
            "Die <b>Sprachauswahl</b> konnte <b>nicht gefunden</b> werden!<br>Wahrscheinlich ist "
            "die Installation fehlerhaft.<br><br>The needed <b>language information could not be "
            "found</b>!<br>Your installation seems to be damaged.",
            m_langDialog));
        auto* ok = new QPushButton("OK", m_langDialog);
        connect(ok, &QPushButton::clicked, m_langDialog, &QDialog::accept);
        layout->addWidget(ok);
    }
    connect(m_langButton, &QPushButton::clicked, this, &ApplicationWindow::chooseLang);
    // One handler serves every flag button.
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ApplicationWindow::languageSelected);
}

void ApplicationWindow::chooseLang()
{
    if (m_langDialog)
        m_langDialog->exec();
}

void ApplicationWindow::languageSelected(QAbstractButton* button)
{
    // A null button only closes the dialog.
    if (button) {
        // A member, so the pointer passed to setLanguage stays valid through the nested calls.
        m_chosenLanguage = button->property("LANG").toString();
        const QDir folder(m_chosenLanguage);
        // Tarv_de.qm present without Tarv.qm marks a partly translated folder.
        const bool partly = !folder.exists("Tarv.qm") && folder.exists("Tarv_de.qm");
        // Nobody's choice of the fallback takes no language: both are asked
        // again.
        if (!partly || askFallbackLanguage())
            setLanguage(&m_chosenLanguage);
    }
    // Closes in every case, also after the fallback question went unanswered.
    m_langDialog->close();
}

// The folder translates the program only partly: the user chooses the
// language of the texts it leaves out. False when nobody chose.
bool ApplicationWindow::askFallbackLanguage()
{
    const QString contact = TARV_TRANSLATION_ADDRESS;
    const QString link = QString("<b><a href=\"mailto:%1?subject=translation of Tarv\">%1</a></b>")
                             .arg(asRichText(contact));
    const QString text =
        "Leider wird die gew&auml;hlte Sprache noch nicht vollst&auml;ndig unterst&uuml;tzt. "
        "Bitte w&auml;hlen Sie ihre bevorzugte Sprache f&uuml;r alle noch nicht "
        "&uuml;bersetzten Texte.<p>Wenn Sie <b>Lust</b> haben, Tarv/Tolme auch f&uuml;r ihre "
        "Muttersprache <b>zu &uuml;bersetzen</b>, dann melden Sie sich einfach bei: " +
        link +
        ". <br><p><br>Unfortunately the selected language is not fully supported yet. Please "
        "select your prefered language, to use for all untranslated text.<p>If you want to "
        "<b>help</b> us <b>to translate</b> Tarv/Tolme into your favorite language too, please "
        "contact: " +
        link + ".";
    const int chosen = OrvoMessageBox::chooseWithPictures(
        this, QMessageBox::Question, windowTitle(), text, {flagIcon("DE"), flagIcon("GB")},
        {"Deutsch", "English"}, QSize());
    // Index 0 is German and 1 English; a negative result means nobody chose.
    if (chosen < 0)
        return false;
    OrvoProps::toldIfNotStored(
        OrvoProps::instance()->setText(fallbackLanguageKey, chosen == 0 ? "de" : "gb"),
        tr("Sprache"));
    return true;
}

void ApplicationWindow::setLangButton(const QString& code, QPushButton* button)
{
    LanguageData language;
    // An unknown code shows the bare code and no flag.
    if (!Language::getLangData(code, language)) {
        button->setText(code);
        button->setIcon(QIcon());
        return;
    }
    button->setText(language.displayName);
    // The flag is scaled to one line of text, and the icon size follows it; a missing flag gives
    // an empty icon.
    const QPixmap flag =
        language.flag.isNull()
            ? QPixmap()
            : language.flag.scaledToHeight(fontMetrics().height(), Qt::FastTransformation);
    button->setIcon(QIcon(flag));
    button->setIconSize(flag.size());
}

// Database files

namespace {
QString alternativeDB()
{
    // Empty when no alternative is set.
    return QSettings().value(alternativeKey).toString();
}

// Where "Open" starts looking: the folder of the alternative database in use,
// else the home folder (the standard file lies in a hidden folder).
QString databaseFolder()
{
    const QString alternative = alternativeDB();
    return alternative.isEmpty() ? QDir::homePath() : QFileInfo(alternative).absolutePath();
}

// The system's text for the last error number, to be put into a box's HTML.
QString systemError()
{
    // Reads errno at call time, so it must follow the failing call directly; replaceStandardDB
    // clears errno beforehand.
    return asRichText(QString::fromLocal8Bit(std::strerror(errno)));
}

QString timeStamp()
{
    return OrvoClock::now().toString(stampFormat);
}

// Points the settings at the file db holds now, when they follow db.
void rebindSettings(OrvoDB& db)
{
    // Called after every open of db, whether it took the new file or returned to the old one.
    if (OrvoProps::instance()->database() == &db)
        OrvoProps::instance()->setDatabase(&db);
}
} // namespace

// The folder holds personal data of athletes: only its owner may enter it.
QString ApplicationWindow::standardDBName(const char* file)
{
    const QString folder = QDir::homePath() + privateFolder;
    // Permissions are set only when this call created the folder; a folder that already exists
    // keeps its own.
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // For example, home/Dirudazi/.private/TarvMelde.ldb.
    return folder + QString::fromUtf8(file);
}

QString ApplicationWindow::getFullDBName(const char* file)
{
    const QString alternative = alternativeDB();
    if (alternative.isEmpty()) {
        qDebug() << "getFullDBName for package" << QCoreApplication::applicationName();
        return standardDBName(file);
    }
    // Every lookup with an alternative file shows this notice and returns the path without
    // checking it.
    OrvoMessageBox::ask(BusyState::windowOfTheUser(), QMessageBox::Information,
                        QCoreApplication::applicationName(),
                        tr("Hinweis:<p>Sie verwenden die <b>alternative Datenbank</b><br>'%1'")
                            .arg(asRichText(alternative)),
                        QMessageBox::Ok);
    return alternative;
}

QString ApplicationWindow::getFullDBName()
{
    qDebug() << "getFullDBName for package" << QCoreApplication::applicationName();
    // Only the program named Tarv2008 has a registration database; every other name gets
    // "dummy.ldb".
    if (QCoreApplication::applicationName() == "Tarv2008")
        return getFullDBName("TarvMelde.ldb");
    return "dummy.ldb";
}

bool ApplicationWindow::usesAlternativeDB()
{
    return !alternativeDB().isEmpty();
}

// An editor left open would go on showing, and saving, a record of a file
// that is no longer open. One that runs modally belongs to work under way
// (an import) that goes on in the file in use once it closes: it keeps the
// file.
bool ApplicationWindow::settleEditors()
{
    const QList<QPointer<OrvoDialog>> open = editors();
    for (const QPointer<OrvoDialog>& editor : open) {
        // First pass: any modal editor refuses the switch before any editor is closed, so a
        // refusal leaves all of them open.
        if (editor && editor->isModal()) {
            qDebug() << "settleEditors - runs modally" << editor->metaObject()->className();
            OrvoMessageBox::ask(nullptr, QMessageBox::Critical, QString(),
                                tr("Wechsel der Datenbank nicht möglich!<p>Schließen Sie alle "
                                   "offenen Dialoge und führen danach den Datenbankwechsel aus."),
                                QMessageBox::Ok);
            return false;
        }
    }
    for (const QPointer<OrvoDialog>& editor : open) {
        // Second pass: an editor that refuses to close stops the switch, while those before it
        // stay closed.
        if (editor && !editor->close())
            return false;
    }
    return true;
}

bool ApplicationWindow::switchDB(OrvoDB& db, const QString& file, bool force)
{
    // force skips the editor check.
    if (!force && !settleEditors())
        return false;
    OrvoProps* settings = OrvoProps::instance();
    bool hasFallback = false;
    // The language settings are read from the old file before the switch, to carry them to the new
    // one.
    const QString fallback = settings->getText(fallbackLanguageKey, nullptr, &hasFallback);
    const QString language = settings->getText(languageKey, "DE");
    const QString previousFile = db.isOpen() ? db.getFileName() : QString();
    const QString previousSetting = alternativeDB();
    // Written before the open because getFullDBName reads it; an empty value selects the standard
    // file.
    QSettings().setValue(alternativeKey, file);
    if (!db.open(getFullDBName(), false)) {
        // Back to the file that worked, so that the program goes on with it
        // now and at the next start.
        const QString error = db.getErrorTextValue();
        QSettings().setValue(alternativeKey, previousSetting);
        // The previous file is reopened only if one was open.
        if (!previousFile.isEmpty())
            db.open(previousFile, false);
        rebindSettings(db);
        OrvoMessageBox::ask(nullptr, QMessageBox::Critical, QString(), error, QMessageBox::Abort);
        return false;
    }
    rebindSettings(db);
    // Carried over, so the new file does not change the language at the next start; the fallback
    // is carried only if the old file held one.
    settings->setText(languageKey, language);
    if (hasFallback)
        settings->setText(fallbackLanguageKey, fallback);
    return true;
}

bool ApplicationWindow::checkCreateDB(OrvoDB& db)
{
    const QString path = db.getFileName();
    if (!db.isOpen()) {
        qDebug() << "invalid Database: " << path;
        // A file locked by another program is waited for; any other failure makes a new file.
        return db.wasLockedOut() ? openWhenFree(db) : createDB(db);
    }
    // Open and unlocked means usable.
    if (!db.isReadLocked() && !db.isWriteLocked())
        return true;
    // Both cases return false: the file can only be printed from.
    const QString text =
        db.hasPasswordHash()
            ? tr("Die Datenbank ist <b>Passwort geschützt und kann nicht bearbeitet werden!</b> "
                 "Sie können lediglich die vorliegenden Daten ausdrucken!<br><br>")
            : tr("Die Datenbank ist <b>schreibgeschützt und kann nicht bearbeitet werden!</b> Sie "
                 "können lediglich die vorliegenden Daten ausdrucken!<br><br>Um arbeiten zu "
                 "können, müssen Sie der Datei '<b>%1</b>' Schreibrechte geben, oder das Programm "
                 "mit dem richtigen Benutzer starten.")
                  .arg(asRichText(path));
    OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok);
    return false;
}

// A file at the path that could not be opened as a registration database is
// the user's data all the same: it is kept under a dated name beside it.
bool ApplicationWindow::createDB(OrvoDB& db)
{
    const QString path = db.getFileName();
    const QFileInfo existing(path);
    QString keptAs;
    // An existing file, or any symbolic link, is moved aside, for example to TarvMelde.ldb.broken-
    // followed by the time stamp.
    if (existing.exists() || existing.isSymLink()) {
        keptAs = path + ".broken-" + timeStamp();
        // If the move fails, nothing is created.
        if (!QFile::rename(path, keptAs))
            return reportNotCreated(path);
    }
    if (!db.open(path, false))
        return reportNotCreated(path);
    rebindSettings(db);
    // The notice appears only when a file was kept aside.
    if (!keptAs.isEmpty())
        OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                            tr("Die Datei '<b>%1</b>' konnte nicht als Datenbank verwendet "
                               "werden.<br>Sie wurde unter '<b>%2</b>' aufbewahrt; eine neue, "
                               "leere Datenbank wurde angelegt.")
                                .arg(asRichText(path), asRichText(keptAs)),
                            QMessageBox::Ok);
    return true;
}

// A file another program holds is the user's data, only busy: it is neither
// kept aside nor made anew. The user may try again once the other program
// is done with it; nobody answering (the program ends) does not.
bool ApplicationWindow::openWhenFree(OrvoDB& db)
{
    const QString path = db.getFileName();
    // Repeats while Retry is chosen; Cancel, also by Escape, returns false.
    while (OrvoMessageBox::ask(this, QMessageBox::Warning, windowTitle(),
                               tr("Die Datenbank '<b>%1</b>' kann nicht geöffnet werden: "
                                  "%2<br><br>Die Datei bleibt unverändert. Beenden Sie das "
                                  "andere Programm und wählen Sie <b>Wiederholen</b>.")
                                   .arg(asRichText(path), db.lockOutText()),
                               QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoButton,
                               QMessageBox::Cancel) == QMessageBox::Retry) {
        if (db.tryOpen(path, false)) {
            rebindSettings(db);
            return true;
        }
        // No longer locked but still failing: treated like a damaged file.
        if (!db.wasLockedOut())
            return createDB(db);
    }
    return false;
}

bool ApplicationWindow::reportNotCreated(const QString& path)
{
    OrvoMessageBox::ask(
        this, QMessageBox::Critical, windowTitle(),
        tr("Die Datenbank '<b>%1</b>' kann nicht angelegt werden!<br><br>Folgende Ursachen sind "
           "möglich: <ul><li> es existiert eine <b>fehlerhafte Datei</b> </li><li> der Name "
           "enthält <b>Umlaute oder Sonderzeichen</b> (z.B. Benutzername)</li><li> das "
           "<b>Verzeichnis</b> ist <b>schreibgeschützt</b>.</li></ul>Korrigieren sie die "
           "Berechtigungen im Dateisystem, oder starten das Programm mit dem richtigen Benutzer.")
            .arg(asRichText(path)),
        QMessageBox::Ok);
    return false;
}

// Destroyed on return, the dialog (and its completer's list) leaves the
// screen before a test of the file may wait for another program's lock.
QString ApplicationWindow::askDatabaseFile()
{
    QFileDialog dialog(this, tr("Datenbank öffnen"), databaseFolder(), tr("Datenbank (*.ldb)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile also accepts a name that does not exist, which open then offers to create.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return QString();
}

bool ApplicationWindow::probeFile(OrvoDB& probe, const QString& file)
{
    // The wait cursor stays on while tryOpen may wait for another program's lock, and is restored
    // either way.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool usable = probe.tryOpen(file, true);
    QApplication::restoreOverrideCursor();
    return usable;
}

bool ApplicationWindow::open(OrvoDB& db, OrvoDB& probe)
{
    QString file = askDatabaseFile();
    if (file.isEmpty()) {
        // With no file chosen, only a program using an alternative file offers the standard one;
        // the default is Yes and Escape means No.
        if (!usesAlternativeDB() ||
            OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(),
                                tr("Sie haben keine Datei ausgewählt.<p>Wollen Sie auf die "
                                   "<b>Standard Datenbank</b> wechseln?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                QMessageBox::No) == QMessageBox::No)
            return false;
        return switchDB(db, QString(), false);
    }
    if (!QFileInfo::exists(file)) {
        FileExtention(file, "ldb");
        if (OrvoMessageBox::ask(this, QMessageBox::Question, windowTitle(),
                                tr("Die Datei '%1' existiert nicht.<p><b>Soll sie neu angelegt "
                                   "und verwendet werden?</b>")
                                    .arg(asRichText(file)),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                QMessageBox::No) == QMessageBox::No)
            return false;
        return switchDB(db, file, false);
    }
    // One box tells why the chosen file cannot be used.
    const bool usable = probeFile(probe, file);
    // Read before close, so the box shows the probe's own error.
    const QString error = probe.getErrorTextValue();
    probe.close();
    if (!usable) {
        OrvoMessageBox::ask(
            this, QMessageBox::Critical, windowTitle(),
            tr("Die angegebenen Datei kann nicht verwendet werden!<br>%1<br><b>%2</b>")
                .arg(asRichText(file), error),
            QMessageBox::Ok);
        return false;
    }
    // 0 means alternative and 1 standard; anything else cancels.
    const int use = OrvoMessageBox::chooseOrCancel(
        this, QMessageBox::Question, windowTitle(),
        tr("Wie wollen Sie die Datenbank verwenden?<ul><li><b>Alternative Datenbank:</b><br>Die "
           "Datenbank wird anstelle der Standard Datenbank verwendet.<br>Die alternative "
           "Datenbank sollte sich <b>niemals auf einem Wechseldatenträger</b> "
           "befinden!<br></li><li><b>Standard Datenbank:</b><br>Die Standard Datenbank wird "
           "ersetzt. Dabei werden <b>die derzeitigen Daten überschrieben!</b><br>(z.B. "
           "Einspielen Datensicherung oder Export)</li></ul>"),
        {tr("alternativ"), tr("Standard")});
    if (use == 0)
        return switchDB(db, file, false);
    // The standard file in use may be the one copied over: the editors are
    // settled before.
    if (use == 1 && settleEditors())
        return replaceStandardDB(db, file);
    return false;
}

// The chosen file takes the standard file's place only as a complete copy of
// everything committed to it (also what another program keeps in its
// write-ahead log), and the standard file it replaces stays beside it under
// a dated name.
bool ApplicationWindow::replaceStandardDB(OrvoDB& db, const QString& file)
{
    const QString standard = standardDBName("TarvMelde.ldb");
    // The copy goes to a side name first, so a failed copy never touches the standard file.
    const QString incoming = standard + ".incoming";
    const QString backup = standard + ".backup-" + timeStamp();
    const bool hadStandard = QFileInfo::exists(standard);
    OrvoDB chosen;
    // The copy is made only if the chosen file opens.
    const bool copied = chosen.tryOpen(file, true) && chosen.copyTo(incoming);
    const QString copyError = chosen.getErrorTextValue();
    chosen.close();
    // Cleared so systemError reports a rename's error, not an older one.
    errno = 0;
    // The standard file is moved aside first; when there is none, there is nothing to back up.
    bool replaced = copied && (!hadStandard || QFile::rename(standard, backup));
    if (replaced && !QFile::rename(incoming, standard))
        replaced = false;
    // The new standard file is opened by switching to an empty alternative.
    if (replaced)
        return switchDB(db, QString(), false);
    // The reason comes from the renames if the copy worked, else from the copy.
    const QString error = copied ? systemError() : copyError;
    // The backup returns only when the standard file was moved away and no new one took its place;
    // if the first rename failed, the standard file never left.
    if (hadStandard && !QFileInfo::exists(standard))
        QFile::rename(backup, standard);
    // The side copy is removed on every failure.
    QFile::remove(incoming);
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                        tr("Die Datei '<b>%1</b>' konnte nicht an die Stelle der Standard "
                           "Datenbank kopiert werden!<br><br><b>%2</b><br><br>Es wurde nichts "
                           "geändert.")
                            .arg(asRichText(file), error),
                        QMessageBox::Ok);
    return false;
}

// The copy is of the file the program works on now, which a switch may have
// changed since the start, with everything committed to it.
bool ApplicationWindow::saveAs()
{
    // Without a database name, nothing is asked and the result is false.
    if (m_dbName.isEmpty())
        return false;
    const QString target = askBackupTarget();
    // A cancelled choice counts as success.
    if (target.isEmpty())
        return true;
    // The copy is taken from the live database the settings use, not from m_dbName.
    OrvoDB* live = OrvoProps::instance()->database();
    qDebug() << "copy database to " << target << " ...";
    if (live && live->copyTo(target))
        return true;
    const QString reason =
        live ? live->getErrorTextValue() : OrvoDB::getErrorText(OrvoDB::MSG_NOT_OPEN);
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                        tr("Die Sicherung ist fehlgeschlagen!<br><br><b>") + reason,
                        QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

QString ApplicationWindow::askBackupTarget()
{
    DateiDialog dialog(this, false, databaseFormats, DataExchange::FormatAnyXml, nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.getFilename();
}

void ApplicationWindow::toggleVirtualStore()
{
    if (!m_virtualStoreAction)
        return;
    QSettings settings;
    const bool active = settings.value("EMULATE_VIRTUAL_STORE", false).toBool();
    const QString question =
        active ? tr("Zur Zeit ist die Windows <b>Problemlösung</b> aktive.<br>Wollen Sie diese "
                    "nun wieder <b>deaktivieren</b>?")
               : tr("Unter Windows gibt es gelegentlich Probleme mit dem Dateizugriff.<br>Wollen "
                    "Sie die Windows <b>Problemlösung aktivieren</b>?");
    // No keeps the current value.
    bool now = active;
    if (OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            question + tr("<br><br>Sie müssen das <b>Programm neu starten</b>, "
                                          "damit die Änderung aktiv wird."),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                            QMessageBox::No) == QMessageBox::Yes) {
        now = !active;
        settings.setValue("EMULATE_VIRTUAL_STORE", now);
    }
    // Blocked, so setting the mark emits no toggled signal.
    const QSignalBlocker blocker(m_virtualStoreAction);
    m_virtualStoreAction->setChecked(now);
}
