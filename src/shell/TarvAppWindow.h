#pragma once

#include "registration/MeldeListeDB.h"
#include "shell/ApplicationWindow.h"
#include "shell/ImportQueue.h"

#include <QIcon>
#include <QKeySequence>
#include <QMessageBox>
#include <QTimer>

#include <memory>

class BlockedCloseFilter;
class HttpUpdateChecker;
class OrvoMainWindow;

// The program's top window: the window base with this program's name,
// version and help, the registration database it owns for the whole run,
// its own menu entries, and the offer to return to the standard database
// when it closes.
class TarvAppWindow : public ApplicationWindow
{
    Q_OBJECT

public:
    TarvAppWindow();
    ~TarvAppWindow() override;

    // The files named when the program was started, as whole absolute paths;
    // the start-up checks import them.
    void setStartFiles(const QStringList& files) { startFiles = files; }

public slots:
    // Runs once, a second after the window is built: the one-time
    // migrations, the ruleset checks, the help for a new user, the files of
    // the command line and the update check.
    void startupChecks();
    // The change to UCI licence numbers, club by club.
    void newLizense();
    void Einrad2012();
    // The combined-team permissions in a dialog.
    void Startgemeinschaften();
    void MannschaftenU13(bool on);
    // Offers to check every score sheet against a changed ruleset.
    void newReglement();
    void checkAllStarter();
    // The team registration of the teams checked in the overview.
    void teamsMelden();
    void setDefaultClub();
    // Opens another database file; the language set-up follows the file.
    // Asked for while the program waits for its own work, once after it.
    void open();
    void about() override;
    // The notice for a ruleset that is no longer valid.
    void ReglementWarning();
    void showReglement();
    // Imports the files a later start of the program handed over, once no
    // other import runs and no modal dialog is open; not when the window
    // has closed meanwhile.
    void processImportRequest(const QStringList& request);
    void newWb();
    void newSportler();
    void newVerein();
    void Import();
    // Relabels the shared menus and the keyed entries of the submenus that
    // this window adds as children of them (such as "Neu").
    void languageChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Names the files handed over that are not imported any more.
    void closing() override;
    // At the end of the run: the file is left whole by itself, without the
    // journal or log another program's journal mode keeps beside it while
    // it is open.
    void closeDatabase();

    // One keyed entry of this window's, labelled by its key at every change of
    // language.
    QAction* addEntry(QMenu* menu, int key, QObject* receiver, const char* slot,
                      const QIcon& icon = QIcon(), const QKeySequence& shortcut = QKeySequence());

    MeldeListeDB db;
    HttpUpdateChecker* m_updateChecker = nullptr;
    QMenu* m_newMenu = nullptr;
    OrvoMainWindow* overview = nullptr;
    QAction* u13Action = nullptr;
    QTimer* startupTimer = nullptr;
    QStringList startFiles;
    ImportQueue imports;
    // The window was asked to close while an import ran or the program
    // waited for its own work: it closes once both have ended.
    bool closePutOff = false;
    std::unique_ptr<BlockedCloseFilter> blockedCloses;

private:
    // Every entry this window adds to the shared menus, in one place.
    void addMenuEntries();
    void restoreU13();
    // Tells that the import is not begun when no file is open; false when
    // one is.
    bool refusedWithoutFile(const QStringList& files);
    // Puts a close off while the program waits for its own work or an import
    // runs, to run once after both; false when nothing holds it back.
    bool putOffClose();
    // Closes the window now that nothing holds back the close put off.
    void closeIfPutOff();
    // The start-up checks run not inside a wait for the program's own work,
    // but once after it.
    void startupChecksWhenIdle();
    // The version text of the ruleset in use, a date "dd.MM.yyyy".
    QString reglementVersion();
    static QString doneSteps();
    void warnRulesetExpiry();
    QMessageBox::StandardButton tell(QMessageBox::Icon icon, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::Ok);
};
