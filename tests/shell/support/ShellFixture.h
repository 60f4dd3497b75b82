#pragma once

#include "shell/ApplicationWindow.h"
#include "storage/OrvoDB.h"

#include <QMenu>
#include <QScopedPointer>
#include <QTemporaryDir>

// The window base with its menus in reach of the tests.
class TestWindow : public ApplicationWindow
{
public:
    TestWindow() : ApplicationWindow("Tarv2008", "2.0", "TarvHelp.html", false) {}

    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* settingsMenu() const { return m_settingsMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* nameFormatMenu() const { return m_nameFormatMenu; }
    QMenu* decimalMenu() const { return m_decimalMenu; }
    QAction* tooltipAction() const { return m_tooltipAction; }
};

// What every shell test starts from: scripted message boxes, touch mode not
// decided, no input method asked for, and the settings bound to a new
// database of the test's own.
class ShellFixture
{
public:
    ShellFixture();
    ~ShellFixture();

    // The keyed entry of a menu, null when there is none.
    static QAction* entry(const QMenu* menu, int key);
    static QList<int> keys(const QList<QAction*>& actions);

private:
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
