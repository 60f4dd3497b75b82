#pragma once

#include "registration/MeldeListeDB.h"
#include "shell/ApplicationWindow.h"

#include <QIcon>
#include <QKeySequence>

class HttpUpdateChecker;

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

public slots:
    // Opens another database file; the language set-up follows the file.
    void open();
    void about() override;
    // The notice for a ruleset that is no longer valid.
    void ReglementWarning();
    void showReglement();
    // Imports the files a later start of the program handed over.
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

    // One keyed entry of this window's, labelled by its key at every change of
    // language.
    QAction* addEntry(QMenu* menu, int key, QObject* receiver, const char* slot,
                      const QIcon& icon = QIcon(), const QKeySequence& shortcut = QKeySequence());

    MeldeListeDB db;
    HttpUpdateChecker* m_updateChecker = nullptr;
    QMenu* m_newMenu = nullptr;

private:
    // Every entry this window adds to the shared menus, in one place.
    void addMenuEntries();
};
