#include "shell/TarvAppWindow.h"

#include "editors/ACSheetEdit.h"
#include "editors/MeldeImportDialog.h"
#include "editors/ReglementViewer.h"
#include "editors/SportlerEdit.h"
#include "editors/VereinEdit.h"
#include "network/HttpUpdateChecker.h"
#include "registration/ACCompetitorSheet.h"
#include "storage/Icon.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "widgets/OrvoAction.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QMenu>
#include <QMenuBar>

TarvAppWindow::TarvAppWindow() : ApplicationWindow("Tarv2008", TARV_VERSION, "TarvHelp.html", true)
{
    m_dbName = getFullDBName("TarvMelde.ldb");
    // A file that cannot be opened is reported and replaced by the start-up
    // examination, not here.
    db.open(m_dbName, false);
    OrvoProps::instance()->setDatabase(&db);
    setLanguage();
    m_updateChecker = new HttpUpdateChecker(this);
    m_updateChecker->setOfferDownload(true);
    addMenuEntries();
    m_aboutAction->setData(910);
    const QIcon icon = Icon::createIcon(Icon::Program);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    init();
    ACCompetitorSheet::setGlobalOpen(false);
}

TarvAppWindow::~TarvAppWindow()
{
    if (OrvoProps::instance()->database() == &db)
        OrvoProps::instance()->setDatabase(nullptr);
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
    addEntry(m_settingsMenu, 182, m_updateChecker, SLOT(dialog()));
    addEntry(m_toolsMenu, 201, this, SLOT(showReglement()), Icon::createIcon(Icon::RulesetBook));
    addEntry(m_toolsMenu, 206, m_updateChecker, SLOT(checkVerbose()));
}

void TarvAppWindow::processImportRequest(const QStringList& request)
{
    qDebug() << "processImportRequest" << request;
    showNormal();
    raise();
    activateWindow();
    MeldeImportDialog(false).importRequest(request, db, &m_reglement);
}

void TarvAppWindow::Import()
{
    MeldeImportDialog(false).import(db, &m_reglement, true, false, false);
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
    if (ApplicationWindow::open(db))
        setLanguage();
}

void TarvAppWindow::about()
{
    ApplicationWindow::about(tr("Reglement: <b>%1</b><br>SQLite: %2")
                                 .arg(m_reglement.extendedVersion(), OrvoDB::getSQLiteVersion()));
}

void TarvAppWindow::ReglementWarning()
{
    const QString page = HttpUpdateChecker::getNewsURL().toHtmlEscaped();
    OrvoMessageBox::ask(
        this, QMessageBox::Critical, windowTitle(),
        tr("Das <b>Reglement</b> dieser Version ist <b>ungültig!</b><br><br>") +
            tr("Updates sind unter %1 verfügbar!").arg(QString("<a href=\"%1\">%1</a>").arg(page)),
        QMessageBox::Ok, QMessageBox::Ok);
}

void TarvAppWindow::closeEvent(QCloseEvent* event)
{
    if (usesAlternativeDB() &&
        OrvoMessageBox::ask(this, QMessageBox::Question, QString(),
                            tr("Sie verwenden gerade eine <b>alternative Datenbank</b>.<p> Wollen "
                               "Sie beim nächsten Programmstart auf ihre Standard Daten "
                               "wechseln?"),
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        switchDB(db, QString(), false);
    ApplicationWindow::closeEvent(event);
}
