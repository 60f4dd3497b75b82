/*
 * Builds and tears down the state every shell test shares. The constructor resets the scripted
 * message boxes, the program-end request and touch mode, drops QT_IM_MODULE, points HOME at the
 * fixture's temporary directory, clears the platform settings and binds the settings singleton to
 * a new database in that directory. The destructor undoes this in reverse: it unbinds the
 * database, clears the settings again and restores HOME. The static helpers find menu entries by
 * the integer key each action carries in its data.
 */
#include "support/ShellFixture.h"

#include "shell/ApplicationWindow.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"
#include "storage/ProgramEnd.h"
#include "widgets/TouchMode.h"

#include <QAction>
#include <QApplication>
#include <QSettings>

#include <algorithm>
#include <iterator>

namespace {
// The platform settings under the names the window base gives the program.
void clearPlatformSettings()
{
    QCoreApplication::setOrganizationName("Tarv_Tolme");
    QCoreApplication::setApplicationName("Tarv2008");
    // QSettings() with no arguments uses the organization and application names set just above, so
    // the names must be set first or a different settings store would be cleared.
    QSettings().clear();
}
} // namespace

ShellFixture::ShellFixture() : previousHome(qgetenv("HOME"))
{
    OrvoMessageBox::reset();
    OrvoMessageBox::setScripted(true);
    ProgramEnd::withdraw();
    TouchMode::reset();
    qunsetenv("QT_IM_MODULE");
    qputenv("HOME", dir.path().toUtf8());
    clearPlatformSettings();
    database.open(dir.filePath("TarvMelde.ldb"));
    OrvoProps::instance()->setDatabase(&database);
}

ShellFixture::~ShellFixture()
{
    // The binding is dropped in the destructor body because the database member is destroyed only
    // after the body runs; without this, the singleton would point at a destroyed database.
    OrvoProps::instance()->setDatabase(nullptr);
    clearPlatformSettings();
    qputenv("HOME", previousHome);
}

QString ShellFixture::standardFile() const
{
    return dir.path() + "/Dirudazi/.private/TarvMelde.ldb";
}

QAction* ShellFixture::entry(const QMenu* menu, int key)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        // isValid() is checked because an action without data converts to 0, so a separator would
        // otherwise match key 0.
        if (action->data().isValid() && action->data().toInt() == key)
            return action;
    }
    return nullptr;
}

QList<int> ShellFixture::keys(const QList<QAction*>& actions)
{
    QList<int> result;
    for (const QAction* action : actions)
        result << (action->data().isValid() ? action->data().toInt() : -1);
    return result;
}

QList<int> ShellFixture::shownKeys(const QList<QAction*>& actions)
{
    QList<QAction*> shown;
    std::copy_if(actions.cbegin(), actions.cend(), std::back_inserter(shown),
                 [](const QAction* action) { return action->isVisible(); });
    return keys(shown);
}
