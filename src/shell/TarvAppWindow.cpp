#include "shell/TarvAppWindow.h"

#include "editors/ACSheetEdit.h"
#include "editors/MeldeImportDialog.h"
#include "editors/ReglementViewer.h"
#include "editors/SportlerEdit.h"
#include "editors/StartgemeinschaftEdit.h"
#include "editors/VereinEdit.h"
#include "editors/VereinView.h"
#include "federation/TeamExport.h"
#include "network/HttpUpdateChecker.h"
#include "network/WebLink.h"
#include "registration/ACCompetitorSheet.h"
#include "shell/BlockedCloseFilter.h"
#include "shell/OrvoMainWindow.h"
#include "shell/SendMailMenu.h"
#include "shell/WidgetDialog.h"
#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"
#include "storage/ProgramVersion.h"
#include "widgets/OrvoAction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {
// The pages that explain what changed with a new ruleset; settings, so
// that a release can point elsewhere.
QString reglementPage(const char* key, const char* fallback)
{
    return QSettings().value(key, fallback).toString();
}
} // namespace

TarvAppWindow::TarvAppWindow()
    : ApplicationWindow("Tarv2008", programVersion, "TarvHelp.html", true)
{
    m_dbName = getFullDBName("TarvMelde.ldb");
    // A file that cannot be opened is reported and replaced by the start-up
    // examination, not here.
    db.tryOpen(m_dbName, false);
    OrvoProps::instance()->setDatabase(&db);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TarvAppWindow::closeDatabase);
    connect(&imports, &ImportQueue::ended, this, &TarvAppWindow::closeIfPutOff,
            Qt::QueuedConnection);
    setLanguage();
    // Installing the translations posts a language change to the window; it
    // is delivered now, before the overview exists, so that the overview's
    // listings are not built a second time when the event loop starts.
    QCoreApplication::sendPostedEvents(this, QEvent::LanguageChange);
    m_updateChecker = new HttpUpdateChecker(this);
    m_updateChecker->setOfferDownload(true);
    addMenuEntries();
    restoreU13();
    m_aboutAction->setData(910);
    overview = new OrvoMainWindow(this, db, &m_reglement);
    overview->setFocus();
    setCentralWidget(overview);
    const QIcon icon = Icon::createIcon(Icon::Program);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    init();
    // The box of the program's own work or an import's report blocks the
    // window; the window manager's close is put off then all the same.
    blockedCloses = std::make_unique<BlockedCloseFilter>(this, [this] { putOffClose(); });
    startupTimer = new QTimer(this);
    startupTimer->setSingleShot(true);
    connect(startupTimer, &QTimer::timeout, this, &TarvAppWindow::startupChecksWhenIdle);
    startupTimer->start(1000);
    ACCompetitorSheet::setGlobalOpen(false);
}

TarvAppWindow::~TarvAppWindow()
{
    closeDatabase();
}

void TarvAppWindow::closeDatabase()
{
    if (OrvoProps::instance()->database() == &db)
        OrvoProps::instance()->setDatabase(nullptr);
    db.close();
}

void TarvAppWindow::addMenuEntries()
{
    addEntry(m_fileMenu, 13, this, SLOT(saveAs()), Icon::createIcon(Icon::DocumentSave),
             QKeySequence::Save);
    addEntry(m_fileMenu, 12, this, SLOT(open()), Icon::createIcon(Icon::DocumentOpen));
    m_newMenu = new QMenu(getMenuBarText(1), m_fileMenu);
    m_newMenu->setIcon(Icon::createIcon(Icon::DocumentNew));
    OrvoAction::insertMenu(m_fileMenu, m_newMenu, 1);
    addEntry(m_fileMenu, 10, this, SLOT(Import()), Icon::createIcon(Icon::Import),
             QKeySequence::Open);
    addEntry(m_newMenu, 2, this, SLOT(newVerein()), Icon::createIcon(Icon::Clubs));
    addEntry(m_newMenu, 3, this, SLOT(newSportler()), Icon::createIcon(Icon::Persons));
    addEntry(m_newMenu, 4, this, SLOT(newWb()), Icon::createIcon(Icon::ScoreSheets));
    OrvoAction::insertMenu(m_settingsMenu, new SendMailMenu(m_settingsMenu), 148);
    addEntry(m_settingsMenu, 150, this, SLOT(Startgemeinschaften()));
    u13Action = addEntry(m_settingsMenu, 151, nullptr, nullptr);
    u13Action->setCheckable(true);
    addEntry(m_settingsMenu, 182, m_updateChecker, SLOT(dialog()));
    addEntry(m_settingsMenu, 183, this, SLOT(setDefaultClub()));
    addEntry(m_toolsMenu, 201, this, SLOT(showReglement()), Icon::createIcon(Icon::RulesetBook));
    addEntry(m_toolsMenu, 203, this, SLOT(checkAllStarter()), Icon::createIcon(Icon::Check));
    addEntry(m_toolsMenu, 204, this, SLOT(teamsMelden()));
    addEntry(m_toolsMenu, 206, m_updateChecker, SLOT(checkVerbose()));
}

// The stored state is restored before the entry is connected, so that it
// asks nothing.
void TarvAppWindow::restoreU13()
{
    const bool on = OrvoProps::instance()->getBool("ZAZ_EXTENTION", false);
    u13Action->setChecked(on);
    m_reglement.allowYouthTeams = on;
    connect(u13Action, &QAction::toggled, this, &TarvAppWindow::MannschaftenU13);
}

void TarvAppWindow::processImportRequest(const QStringList& request)
{
    qDebug() << "processImportRequest" << request;
    imports.run(
        [this, request] {
            showNormal();
            raise();
            activateWindow();
            if (!refusedWithoutFile(request))
                imports.leftOver(MeldeImportDialog(false).importRequest(
                    request, db, &m_reglement, [this] { return imports.goesOn(); }));
        },
        request);
}

void TarvAppWindow::Import()
{
    imports.run([this] {
        if (!refusedWithoutFile(QStringList()))
            MeldeImportDialog(false).import(db, &m_reglement, true, false, false);
    });
}

// Without a file open (another program held it at the start, and the user
// gave up) nothing can be stored: no import begins, and the user learns
// that this is why.
bool TarvAppWindow::refusedWithoutFile(const QStringList& files)
{
    if (db.isOpen())
        return false;
    if (files.isEmpty())
        tell(QMessageBox::Warning, tr("Ohne geöffnete Datenbank kann nichts importiert werden."));
    else
        tell(QMessageBox::Warning,
             tr("Ohne geöffnete Datenbank wurden diese Dateien nicht importiert:") +
                 QStringLiteral("<br><br>") + MeldeImportDialog::namedFiles(files));
    return true;
}

void TarvAppWindow::newSportler()
{
    if (SportlerEdit* editor = SportlerEdit::create(db, &m_reglement, 0, false, 0))
        editor->show();
}

void TarvAppWindow::newVerein()
{
    if (VereinEdit* editor = VereinEdit::create(db, &m_reglement, 0, false))
        editor->show();
}

void TarvAppWindow::newWb()
{
    if (ACSheetEdit* editor = ACSheetEdit::create(db, &m_reglement, 0, false, false))
        editor->show();
}

void TarvAppWindow::showReglement()
{
    ReglementViewer::showStandAlone(this, &m_reglement);
}

void TarvAppWindow::teamsMelden()
{
    QList<int> teams;
    if (!overview->selectedTeams(teams))
        return;
    TeamExport dialog(this, db, &m_reglement, teams, overview->meldenderVerein());
    dialog.exec();
}

QMessageBox::StandardButton TarvAppWindow::tell(QMessageBox::Icon icon, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return OrvoMessageBox::ask(this, icon, windowTitle(), text, buttons, defaultButton);
}

QString TarvAppWindow::reglementVersion()
{
    return m_reglement.getVersion();
}

// The steps of the start that are offered until they are marked done.
QString TarvAppWindow::doneSteps()
{
    return tr("Erledigte Schritte beim Programmstart");
}

// A termination signal at any box of the start ends it there: nothing
// further is asked, nor marked done.
void TarvAppWindow::startupChecks()
{
    const bool usable = checkCreateDB(db) || db.isOpen();
    if (ProgramEnd::isAsked())
        return;
    if (!usable) {
        // Without a file there is nothing to examine or import into.
        const QStringList files = std::exchange(startFiles, QStringList());
        if (!files.isEmpty())
            refusedWithoutFile(files);
        return;
    }
    OrvoProps* props = OrvoProps::instance();
    OrvoDBList<Club> clubs;
    // Only a club table that was read and is empty marks a new database: a
    // table that cannot be read must not skip the migrations of an old one.
    const bool clubsRead = db.getClubs(clubs, nullptr, Club::UNSORTED);
    const bool isNew = clubsRead && clubs.isEmpty();
    if (!clubsRead)
        tell(QMessageBox::Critical, tr("Die Vereine der Datenbank konnten nicht gelesen "
                                       "werden.<br><br>") +
                                        db.getErrorTextValue());
    if (isNew) {
        // A step not marked done is offered again at the next start.
        OrvoProps::toldIfNotStored(props->setInt("newLizense", 1) &&
                                       props->setInt("Einrad2012", 1) &&
                                       props->setText("Reglement", reglementVersion()),
                                   doneSteps());
    }
    if (props->getInt("newLizense", 0) == 0)
        newLizense();
    if (!ProgramEnd::isAsked() && props->getInt("Einrad2012", 0) == 0)
        Einrad2012();
    if (!ProgramEnd::isAsked() && props->getInt("Startgemeinschaften", 0) == 0)
        Startgemeinschaften();
    if (!ProgramEnd::isAsked() && reglementVersion() != props->getText("Reglement", "01.01.2012"))
        newReglement();
    if (!ProgramEnd::isAsked() && !m_updateChecker->isActive())
        warnRulesetExpiry();
    if (ProgramEnd::isAsked())
        return;
    if (isNew)
        help();
    QStringList files = std::exchange(startFiles, QStringList());
    files.removeDuplicates();
    if (!files.isEmpty())
        processImportRequest(files);
    m_updateChecker->check();
}

void TarvAppWindow::warnRulesetExpiry()
{
    const QDate start = stringToDate(reglementVersion().toUtf8().constData());
    if (!start.isValid())
        return;
    if (OrvoClock::today().addDays(30).year() >= start.year() + m_reglement.validYears())
        tell(QMessageBox::Warning,
             tr("Zum Jahreswechsel ist das <b><font color=#FF0000>Reglement wahrscheinlich nicht "
                "mehr gültig!</font><br><br>Bitte aktualisieren Sie Tarv!</b>"));
}

void TarvAppWindow::newLizense()
{
    const auto answer =
        tell(QMessageBox::Question,
             tr("<html><b>Ab 2009</b> sind die <b>UCI-Lizenzen</b> zu verwenden.<br><br>Wollen "
                "Sie jetzt alle Vereine und Sportler auf diese neue Regelung umstellen?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (ProgramEnd::isAsked())
        return;
    OrvoDBList<Club> clubs;
    if (answer == QMessageBox::Yes && db.getClubs(clubs, nullptr, Club::UNSORTED)) {
        tell(QMessageBox::Information,
             tr("Nachfolgend werden die Eingabefenster aller Vereine geöffnet.<br><br>Führen Sie "
                "folgende Eingaben aus:<br><b>1)</b> wählen Sie die Nationalität<br><b>2)</b> "
                "speichern Sie die Änderung ab<br><b>3)</b> lassen Sie die Nationalität aller "
                "Sportler ändern<br><b>4)</b> schließen Sie das Eingabefenster<br>"));
        // The stored club's editor: it saves into the database and counts as
        // unchanged until the user changes something.
        for (const Club& club : qAsConst(clubs)) {
            if (ProgramEnd::isAsked())
                return;
            if (VereinEdit* editor = VereinEdit::create(db, &m_reglement, club.id, false))
                editor->execModally();
        }
        if (ProgramEnd::isAsked())
            return;
        tell(QMessageBox::Information,
             tr("Prüfen Sie bitte die Lizenzen auf Richtigkeit - speziell bei unvollständigem "
                "Geburtsdatum sind die errechneten Lizenzen falsch!<br><br><b>HINWEIS:</b><br>Für "
                "Sportler mit ausländischer Lizenz (abweichend von der Nationalität des Vereins) "
                "muß die Nationalität manuell korrigiert werden.<br>Für Sportler ohne offizielle "
                "UCI-Lizenz (<b>SchüKa</b>) wählen Sie bitte <b>XXX</b> als Nationalität."));
        OrvoProps::toldIfNotStored(OrvoProps::instance()->setInt("newLizense", 1), doneSteps());
    }
    Einrad2012();
}

void TarvAppWindow::Einrad2012()
{
    OrvoProps::toldIfNotStored(OrvoProps::instance()->setInt("Einrad2012", 1), doneSteps());
    Startgemeinschaften();
}

void TarvAppWindow::Startgemeinschaften()
{
    WidgetDialog dialog(new StartgemeinschaftEdit(nullptr, &m_reglement), this);
    dialog.setWindowTitle(getMenuBarText(150));
    dialog.exec();
    if (ProgramEnd::isAsked())
        return;
    OrvoProps::toldIfNotStored(OrvoProps::instance()->setInt("Startgemeinschaften", 1),
                               doneSteps());
}

void TarvAppWindow::newReglement()
{
    const QString version = reglementVersion();
    const QString text =
        tr("Das Reglement wurde auf die Version <b>%1</b> aktualisiert.<br><b>Bitte prüfen und "
           "korrigieren sie die betroffenen Wertungsbogen!</b><br><br>Nähere Informationen zu "
           "den Reglementänderungen finden Sie im Internet unter:<br>")
            .arg(asRichText(version)) +
        QString("<a href=\"%1\">%2</a> %3 <a href=\"%4\">%5</a>")
            .arg(reglementPage("kunstradReglementURL", "https://www.example.org/kunstrad")
                     .toHtmlEscaped(),
                 tr("(Kunstradreglement)"), tr("und"),
                 reglementPage("einradReglementURL", "https://www.example.org/einrad")
                     .toHtmlEscaped(),
                 tr("(Einradreglement)")) +
        "<br><br>" + tr("Wollen Sie alle Wertungsbogen jetzt prüfen?");
    const bool check =
        OrvoMessageBox::ask(this, QMessageBox::Information, QStringLiteral("Reglement"), text,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (ProgramEnd::isAsked())
        return;
    if (check)
        checkAllStarter();
    if (ProgramEnd::isAsked())
        return;
    OrvoProps::toldIfNotStored(OrvoProps::instance()->setText("Reglement", version), doneSteps());
}

void TarvAppWindow::checkAllStarter()
{
    ACCompetitorSheet sheet(db, &m_reglement, Competition());
    OrvoDBList<ACCompetitorData> entries;
    db.getACCompetitors(entries, nullptr, UNORDERED);
    int adjusted = 0;
    int faulty = 0;
    for (const ACCompetitorData& entry : qAsConst(entries)) {
        sheet.setData(entry);
        if (!sheet.testAll(false)) {
            if (OrvoDialog* editor = ACSheetEdit::create(db, &m_reglement, entry.id, false, false))
                editor->show();
            ++faulty;
        } else if (sheet.data() != entry) {
            qDebug("TarvAppWindow::checkAllStarter modified");
            entry.dump();
            sheet.data().dump();
            sheet.save();
            ++adjusted;
        }
    }
    QString text = tr("Die Prüfung aller Wertungsbogen ist abgeschlossen.<br><br>Es "
                      "wurden:<br>&nbsp;&nbsp; %1 Wertungsbogen geprüft.<br>&nbsp;&nbsp; %2 "
                      "Wertungsbogen angepaßt.<br>&nbsp;&nbsp; %3 fehlerhafte Wertungsbogen zur "
                      "Bearbeitung geöffnet.<br>")
                       .arg(entries.size())
                       .arg(adjusted)
                       .arg(faulty);
    if (adjusted > 0)
        text += tr("<br>angepaßt wurden: <ul><li> Altersklasse</li><li> aufgestellte "
                   "Punkte</li></ul><br>");
    tell(QMessageBox::Information, text);
}

void TarvAppWindow::MannschaftenU13(bool on)
{
    if (on &&
        OrvoMessageBox::ask(
            this, QMessageBox::Warning, getMenuBarText(151),
            tr("Die Altersklasse <b>U13/U11</b> sind für <b>Mannschaften</b> z.Z. nur vom "
               "<b>Bayrischen Radsportverband</b> freigegeben!<br><br>In einer <b>4er</b> "
               "Mannschaft:<ul><li>U13 darf ein Sportler U15 starten</li>    <li>U11 darf ein "
               "Sportler U13 starten</li></ul>In einer <b>6er</b> Mannschaft:<ul><li>U13 dürfen "
               "zwei Sportler U15 starten</li>    <li>U11 dürfen zwei Sportler U13 "
               "starten</li></ul><br>Nicht bei allen Wettkämpfen werden diese Altersklassen "
               "untertstützt!<br><b>Wollen Sie die Alterklassen trotzdem verwenden?</b>"),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::No)
        on = false;
    // A choice the file refuses leaves the option, and its mark, as stored;
    // setting the mark back asks and writes nothing again.
    if (!OrvoProps::toldIfNotStored(OrvoProps::instance()->setInt("ZAZ_EXTENTION", on ? 1 : 0),
                                    getMenuBarText(151)))
        on = m_reglement.allowYouthTeams;
    m_reglement.allowYouthTeams = on;
    const QSignalBlocker quiet(u13Action);
    u13Action->setChecked(on);
}

void TarvAppWindow::setDefaultClub()
{
    QDialog dialog(this);
    dialog.setModal(true);
    Club club;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(tr("Wählen Sie ihren Stammverein aus:")));
    layout->addWidget(new VereinView(&dialog, db, club, true));
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(OrvoBaseText::text(OrvoBaseText::Ok));
    auto* cancel = new QPushButton(OrvoBaseText::text(OrvoBaseText::Cancel));
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    if (dialog.exec() != QDialog::Accepted)
        return;
    qDebug("setting club");
    OrvoProps::toldIfNotStored(OrvoProps::setDefaultClub(club.id), getMenuBarText(183));
}

QAction* TarvAppWindow::addEntry(QMenu* menu, int key, QObject* receiver, const char* slot,
                                 const QIcon& icon, const QKeySequence& shortcut)
{
    return new OrvoAction(menu, icon, getMenuBarText(key), receiver, slot, shortcut, key);
}

// The base relabels the entries of the shared menus; the submenus this
// window adds are relabelled here.
void TarvAppWindow::languageChanged()
{
    for (const QMenu* menu : {m_fileMenu, m_settingsMenu, m_toolsMenu}) {
        const QList<QMenu*> subMenus =
            menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QMenu* subMenu : subMenus) {
            const QList<QAction*> actions = subMenu->actions();
            for (QAction* action : actions) {
                if (qobject_cast<OrvoAction*>(action) && !action->isSeparator())
                    action->setText(getMenuBarText(action->data().toInt()));
            }
        }
    }
    ApplicationWindow::languageChanged();
}

void TarvAppWindow::open()
{
    BusyState::whenIdle(this, [this] {
        MeldeListeDB probe;
        if (ApplicationWindow::open(db, probe))
            setLanguage();
    });
}

void TarvAppWindow::about()
{
    ApplicationWindow::about(tr("Reglement: <b>%1</b><br>SQLite: %2")
                                 .arg(m_reglement.extendedVersion(), OrvoDB::getSQLiteVersion()));
}

bool TarvAppWindow::putOffClose()
{
    if (!BusyState::isBusy() && !imports.isRunning())
        return false;
    // A running import alone closes the window when it ends; the files
    // waiting are named then, not imported.
    if (BusyState::isBusy() && !closePutOff)
        BusyState::whenIdle(this, [this] { closeIfPutOff(); });
    closePutOff = true;
    imports.hold();
    return true;
}

void TarvAppWindow::closeIfPutOff()
{
    if (std::exchange(closePutOff, false))
        close();
}

void TarvAppWindow::startupChecksWhenIdle()
{
    BusyState::whenIdle(this, [this] { startupChecks(); });
}

void TarvAppWindow::ReglementWarning()
{
    const QString page = HttpUpdateChecker::getNewsURL();
    OrvoMessageBox::ask(this, QMessageBox::Critical, windowTitle(),
                        tr("Das <b>Reglement</b> dieser Version ist <b>ungültig!</b><br><br>") +
                            tr("Updates sind unter %1 verfügbar!").arg(WebLink::anchor(page, page)),
                        QMessageBox::Ok, QMessageBox::Ok);
}

// A close from the window manager or a termination signal still arrives
// while the program waits for its own work (a save for a picture, an
// import's logos) or an import asks the user. The window does not close
// under them, which would end the program in the middle of it, but once,
// after they have ended.
void TarvAppWindow::closeEvent(QCloseEvent* event)
{
    if (putOffClose()) {
        event->ignore();
        return;
    }
    // Nobody may be there to answer after a termination signal: the file
    // stays the one of the next start.
    if (usesAlternativeDB() && !ProgramEnd::isAsked() &&
        OrvoMessageBox::ask(this, QMessageBox::Question, QString(),
                            tr("Sie verwenden gerade eine <b>alternative Datenbank</b>.<p> Wollen "
                               "Sie beim nächsten Programmstart auf ihre Standard Daten "
                               "wechseln?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                            QMessageBox::No) == QMessageBox::Yes)
        switchDB(db, QString(), false);
    ApplicationWindow::closeEvent(event);
    // An editor holding unsaved edits keeps the program running, and the
    // imports waiting run in turn.
    if (!event->isAccepted())
        imports.release();
}

// A later start that handed these over has ended already: they are named
// here, before the close of the other windows would take the box away.
void TarvAppWindow::closing()
{
    QStringList notImported = std::exchange(startFiles, QStringList()) + imports.stop();
    notImported.removeDuplicates();
    if (!notImported.isEmpty())
        tell(QMessageBox::Warning,
             tr("Das Programm wird beendet; diese Dateien wurden nicht mehr importiert:") +
                 QStringLiteral("<br><br>") + MeldeImportDialog::namedFiles(notImported));
}
