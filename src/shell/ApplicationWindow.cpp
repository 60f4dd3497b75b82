#include "shell/ApplicationWindow.h"

#include "shell/InputMethodPlugin.h"
#include "shell/TooltipEater.h"
#include "shell/VkImEvent.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/HelpViewer.h"
#include "widgets/MenuBarText.h"
#include "widgets/OrvoAction.h"
#include "widgets/OrvoDialog.h"
#include "widgets/TouchMode.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QFontDialog>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleFactory>
#include <QSysInfo>
#include <QTimer>
#include <QTouchDevice>
#include <QUrl>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int ApplicationWindow::m_signalFd[2] = {-1, -1};
QObject* ApplicationWindow::m_virtualKeyboard = nullptr;

namespace {
const char* const virtualKeyboardKey = "vkim";
const int closeAllDelayMs = 100;
const int tellCloseFailedDelayMs = 500;
const int screenHeightReserve = 100;
} // namespace

ApplicationWindow::ApplicationWindow(const QString& appName, const QString& version,
                                     const char* helpFile, bool useReglement)
    : m_useReglement(useReglement)
{
    if (supportsTouch()) {
        setAttribute(Qt::WA_AcceptTouchEvents);
        setCSS();
    }
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);
    setObjectName(QString("%1 - Qt").arg(appName));
    m_helpFile = helpFile ? QString::fromUtf8(helpFile) : appName + "Help.html";
    QCoreApplication::setOrganizationName("Tarv_Tolme");
    QCoreApplication::setOrganizationDomain(TARV_ORGANIZATION_DOMAIN);
    QCoreApplication::setApplicationName(appName);
    QCoreApplication::setApplicationVersion(version);
    setWindowTitle(objectName());
    buildMenus();
    installSigHandler();
}

ApplicationWindow::~ApplicationWindow()
{
    for (int& fd : m_signalFd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

QString ApplicationWindow::getMenuBarText(int key)
{
    return MenuBarText::text(key);
}

// Menus

QMenu* ApplicationWindow::addMenuBarMenu(int key)
{
    auto* menu = new QMenu(getMenuBarText(key), this);
    menuBar()->addMenu(menu)->setData(key);
    return menu;
}

QMenu* ApplicationWindow::addSubMenu(QMenu* menu, int key)
{
    auto* subMenu = new QMenu(getMenuBarText(key), menu);
    menu->addMenu(subMenu)->setData(key);
    return subMenu;
}

QActionGroup* ApplicationWindow::addChoices(QMenu* menu, std::initializer_list<int> keys)
{
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int key : keys) {
        QAction* action = menu->addAction(getMenuBarText(key));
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
    m_fileMenu->addSeparator()->setData(98);
    new OrvoAction(m_fileMenu, Icon::createIcon(Icon::WindowClose), getMenuBarText(99), qApp,
                   SLOT(closeAllWindows()), QKeySequence::Quit, 99);
    buildSettingsMenu();
    m_toolsMenu = addMenuBarMenu(200);
    m_applicationMenu = addMenuBarMenu(300);
    buildHelpMenu();
}

void ApplicationWindow::buildSettingsMenu()
{
    m_settingsMenu = addMenuBarMenu(100);
    if (!TouchMode::isOn()) {
        new OrvoAction(m_settingsMenu, getMenuBarText(101), this, SLOT(chooseFont()),
                       QKeySequence(), 101);
        QMenu* styles = addSubMenu(m_settingsMenu, 103);
        const QStringList styleNames = QStyleFactory::keys();
        for (const QString& name : styleNames)
            styles->addAction(name);
        connect(styles, &QMenu::triggered, this, &ApplicationWindow::styleSelected);
    }
    m_settingsMenu->addSeparator()->setData(109);
    m_nameFormatMenu = addSubMenu(m_settingsMenu, 140);
    m_nameFormatGroup = addChoices(m_nameFormatMenu, {141, 142});
    connect(m_nameFormatGroup, &QActionGroup::triggered, this,
            &ApplicationWindow::nameFormatSelected);
    m_decimalMenu = addSubMenu(m_settingsMenu, 145);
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
    qApp->installEventFilter(m_tooltipEater);
    m_tooltipAction = m_helpMenu->addAction(getMenuBarText(991));
    m_tooltipAction->setData(991);
    m_tooltipAction->setCheckable(true);
    connect(m_tooltipAction, &QAction::toggled, m_tooltipEater, &TooltipEater::setTooltip);
}

QList<QAction*> ApplicationWindow::keyedActions() const
{
    QList<QAction*> actions = menuBar()->actions();
    for (const QMenu* menu :
         {m_fileMenu, m_settingsMenu, m_helpMenu, m_toolsMenu, m_applicationMenu})
        actions += menu->actions();
    actions += m_nameFormatGroup->actions();
    actions += m_decimalGroup->actions();
    return actions;
}

void ApplicationWindow::hideEmptyMenu(QMenu* menu)
{
    if (!menu->actions().isEmpty())
        return;
    menu->setTitle(QString());
    menuBar()->removeAction(menu->menuAction());
}

void ApplicationWindow::languageChanged()
{
    const QList<QAction*> actions = keyedActions();
    for (QAction* action : actions) {
        if (action->data().isValid() && !action->isSeparator())
            action->setText(getMenuBarText(action->data().toInt()));
    }
    m_aboutAction->setIcon(windowIcon());
    hideEmptyMenu(m_toolsMenu);
    hideEmptyMenu(m_applicationMenu);
}

void ApplicationWindow::changeEvent(QEvent* event)
{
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
    const QList<QAction*> actions = group->actions();
    for (QAction* action : actions) {
        if (action->data().toInt() == key)
            action->setChecked(true);
    }
}
} // namespace

void ApplicationWindow::init()
{
    languageChanged();
    if (TouchMode::isOn()) {
        m_tooltipAction->setChecked(false);
        m_tooltipAction->setVisible(false);
    } else {
        m_tooltipAction->setChecked(OrvoProps::instance()->getInt("TOOLTIP", 1) != 0);
    }
    qDebug("NameFormat=%d", int(OrvoProps::getNameFormat()));
    checkKeyed(m_nameFormatGroup,
               OrvoProps::getNameFormat() == OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST ? 142 : 141);
    checkKeyed(m_decimalGroup, OrvoProps::getDezimalTrenner() == '.' ? 147 : 146);
    QAction style(OrvoProps::instance()->getText("STYLE", ""));
    styleSelected(&style);
    const QFont font = QSettings().value("GlobalFont").value<QFont>();
    if (font != QFont())
        QApplication::setFont(font);
    fitToScreen();
}

void ApplicationWindow::fitToScreen()
{
    adjustSize();
    const QRect available = screen()->availableGeometry();
    const QSize hint = sizeHint();
    const QSize limit(available.width(), available.height() - screenHeightReserve);
    qDebug("height: hint=%d / %d   maxScreen=%d / %d", hint.width(), hint.height(), limit.width(),
           limit.height());
    resize(hint.boundedTo(limit));
}

void ApplicationWindow::chooseFont()
{
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, this->font(), this, QString());
    if (!chosen)
        return;
    QApplication::setFont(font);
    if (OrvoMessageBox::question(this, windowTitle(),
                                 tr("Möchten Sie diese Einstellung in Zukunft immer verwenden?"),
                                 true))
        QSettings().setValue("GlobalFont", font);
}

void ApplicationWindow::styleSelected(QAction* action)
{
    if (TouchMode::isOn())
        return;
    QStyle* style = QStyleFactory::create(action->text());
    if (!style)
        return;
    OrvoProps::instance()->setText("STYLE", action->text());
    QApplication::setStyle(style);
}

void ApplicationWindow::nameFormatSelected(QAction* action)
{
    const int key = action->data().toInt();
    qDebug("nameFormatSelected: %d", key);
    OrvoProps::setNameFormat(key == 142 ? OrvoProps::NAMEFORMAT_FAMILY_NAME_FIRST
                                        : OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST);
}

void ApplicationWindow::dezimalTrennerSelected(QAction* action)
{
    OrvoProps::setDezimalTrenner(action->data().toInt() == 147 ? '.' : ',');
}

void ApplicationWindow::toggleFullScreen()
{
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ApplicationWindow::setupColors()
{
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
    QApplication::setPalette(palette);
}

// Touch mode

bool ApplicationWindow::supportsTouch()
{
    if (TouchMode::isDecided())
        return TouchMode::isOn();
    TouchMode::set(false);
    if (InputMethodPlugin::requested() != virtualKeyboardKey)
        return false;
    const QList<const QTouchDevice*> devices = QTouchDevice::devices();
    qDebug("%d touch devices found", int(devices.size()));
    const bool touchScreen =
        std::any_of(devices.cbegin(), devices.cend(), [](const QTouchDevice* device) {
            return device->type() == QTouchDevice::TouchScreen;
        });
    if (!touchScreen)
        return false;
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
        return QIcon(icon.pixmap(icon.actualSize(QSize(256, 256)))
                         .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    const int chosen = OrvoMessageBox::chooseWithPictures(
        nullptr, QMessageBox::Question, "Toucheingabe / Touchinput",
        "Ihr PC verfügt über einen Touchbildschirm.<br> Wollen Sie die Eingaben mittels "
        "<b>Toucheingabe</b> oder <b>Tastatur</b> vornehmen?<br><br>Your PC has an "
        "touchscreen.<br>Do you want to use the <b>touchscreen</b> or only the <b>keyboard</b>?",
        {picture(Icon::Keyboard), picture(Icon::Tablet)}, {QString(), QString()}, size);
    return chosen == 1;
}

void ApplicationWindow::setCSS()
{
    const QStringList styles = QStyleFactory::keys();
    const auto fusion = std::find_if(styles.cbegin(), styles.cend(), [](const QString& name) {
        return name.contains("fusion", Qt::CaseInsensitive);
    });
    if (fusion != styles.cend()) {
        qDebug() << "prefered style found ..." << *fusion;
        QApplication::setStyle(QStyleFactory::create(*fusion));
    }
    int w = fontMetrics().height() + 4;
    int h = w;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        w = int(primary->physicalDotsPerInchX() * 5 / 25.4);
        h = int(primary->physicalDotsPerInchY() * 5 / 25.4);
    }
    QApplication::setGlobalStrut(QSize(w, h));
    QFont grown = font();
    for (int step = 0; step < 10 && QFontMetrics(grown).height() + 4 <= h; ++step)
        grown.setPointSize(grown.pointSize() + 1);
    QApplication::setFont(grown);

    const int w34 = 3 * w / 4, h34 = 3 * h / 4, w3 = w / 3, h3 = h / 3;
    QIcon arrow = QIcon::fromTheme("go-down", style()->standardIcon(QStyle::SP_ArrowDown));
    arrow.pixmap(w34, h34).save("arrowDown.png", "png");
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
    qApp->setStyleSheet(css);
}

// Termination signals and closing

void ApplicationWindow::installSigHandler()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_signalFd) != 0)
        qFatal("Couldn't create HUP socketpair");
    m_signalNotifier = new QSocketNotifier(m_signalFd[1], QSocketNotifier::Read, this);
    connect(m_signalNotifier, &QSocketNotifier::activated, this,
            &ApplicationWindow::signal_handler);
    struct sigaction action = {};
    action.sa_handler = sendSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGHUP, SIGQUIT, SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

void ApplicationWindow::sendSignal(int)
{
    const char one = 1;
    // Nothing else is safe inside a signal handler; a failed write is lost.
    [[maybe_unused]] const ssize_t written = ::write(m_signalFd[0], &one, sizeof(one));
}

void ApplicationWindow::signal_handler(int fd)
{
    m_signalNotifier->setEnabled(false);
    char byte;
    [[maybe_unused]] const ssize_t read = ::read(fd, &byte, sizeof(byte));
    // This window first: its close handling decides for the editors and
    // closes all other windows once it may close, whatever order Qt keeps
    // its windows in.
    close();
    m_signalNotifier->setEnabled(true);
}

bool ApplicationWindow::closeEditors()
{
    bool closed = true;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* editor = qobject_cast<OrvoDialog*>(widget);
        if (editor && (editor->isEdited() || !editor->close()))
            closed = false;
    }
    return closed;
}

void ApplicationWindow::closeEvent(QCloseEvent* event)
{
    if (!closeEditors()) {
        QTimer::singleShot(tellCloseFailedDelayMs, this, &ApplicationWindow::tellCloseFailed);
        event->ignore();
        return;
    }
    event->accept();
    QTimer::singleShot(closeAllDelayMs, this, [] { QApplication::closeAllWindows(); });
}

void ApplicationWindow::tellCloseFailed()
{
    qDebug("tellCloseFailed()");
    const QWidgetList widgets = QApplication::allWidgets();
    const bool editorOpen = std::any_of(widgets.cbegin(), widgets.cend(), [](QWidget* widget) {
        return qobject_cast<OrvoDialog*>(widget) != nullptr;
    });
    if (editorOpen)
        OrvoMessageBox::ask(this, QMessageBox::Warning, "Tarv-Qt",
                            tr("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten."),
                            QMessageBox::Ok);
    else
        close();
}

// Help, about, tutorials

void ApplicationWindow::help()
{
    HelpViewer::help(objectName());
    HelpViewer::instance->setWindowIcon(windowIcon());
}

void ApplicationWindow::about()
{
    about(QString());
}

void ApplicationWindow::about(const QString& extra)
{
    const QString bugReports = TARV_BUG_REPORT_ADDRESS;
    const QUrl homepage(TARV_HOMEPAGE);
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
    page.setScheme("https");
    page.setHost(TARV_TUTORIALS_HOST);
    page.setPath("/tutorials");
    QDesktopServices::openUrl(page);
}

void ApplicationWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_applicationMenu && !m_applicationMenu->actions().isEmpty()) {
        m_applicationMenu->popup(QCursor::pos());
        return;
    }
    QMainWindow::contextMenuEvent(event);
}
