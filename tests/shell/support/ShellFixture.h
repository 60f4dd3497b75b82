#pragma once

#include "records/AddressDB.h"
#include "shell/ApplicationWindow.h"
#include "storage/OrvoDB.h"
#include "widgets/OrvoDialog.h"

#include <QMenu>
#include <QScopedPointer>
#include <QTemporaryDir>

// The window base with its menus and language state in reach of the tests.
class TestWindow : public ApplicationWindow
{
public:
    explicit TestWindow(bool useReglement = false)
        : ApplicationWindow("Tarv2008", "2.0", "TarvHelp.html", useReglement)
    {
    }

    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* settingsMenu() const { return m_settingsMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* nameFormatMenu() const { return m_nameFormatMenu; }
    QMenu* decimalMenu() const { return m_decimalMenu; }
    QAction* tooltipAction() const { return m_tooltipAction; }
    const QString& language() const { return m_language; }
    ReglementDB& reglement() { return m_reglement; }
    QDialog* langDialog() const { return m_langDialog; }
    QPushButton* langButton() const { return m_langButton; }
    QMessageBox* languageHint() const { return m_languageHint; }
    QString programTranslation() const { return m_appTranslator.filePath(); }
    void setDbName(const QString& name) { m_dbName = name; }
    void setVirtualStoreAction(QAction* action) { m_virtualStoreAction = action; }
    using ApplicationWindow::setLangButton;
    using ApplicationWindow::useFont;
};

// An editor window whose unsaved state the test decides.
class TestEditor : public OrvoDialog
{
public:
    explicit TestEditor(AddressDB& db) : OrvoDialog(nullptr, db, nullptr) {}
    bool isEdited() override { return edited; }
    bool edited = false;
};

// What every shell test starts from: scripted message boxes, a program not
// asked to end, touch mode not decided, no input method asked for, empty
// platform settings, a home folder of the test's own and the settings bound
// to a new database in it.
class ShellFixture
{
public:
    ShellFixture();
    ~ShellFixture();

    // The keyed entry of a menu, null when there is none.
    static QAction* entry(const QMenu* menu, int key);
    static QList<int> keys(const QList<QAction*>& actions);
    // The keys of the entries that are shown.
    static QList<int> shownKeys(const QList<QAction*>& actions);
    // The folder HOME points at while the fixture lives.
    QString home() const { return dir.path(); }
    // The registration database file in the home folder's private folder.
    QString standardFile() const;

private:
    const QByteArray previousHome;
    QTemporaryDir dir;
    OrvoDB database;
};

// A window base ready for use, as the program's top window leaves it after
// its construction.
class WindowFixture : public ShellFixture
{
public:
    WindowFixture() { window.init(); }

    TestWindow window;
};
