#include "editors/MeldeImportDialog.h"
#include "network/HttpUpdateChecker.h"
#include "shell/DebugDisplay.h"
#include "shell/InputMethodPlugin.h"
#include "shell/SingleInstance.h"
#include "shell/TarvAppWindow.h"
#include "storage/ProgramEnd.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

namespace {
// A path with blanks may arrive split into several arguments: they are joined
// against the start directory, so the running program (or this one, after its
// directory change) gets whole absolute paths. Arguments that name no file
// are made absolute against it too, for the import to name what it did not
// find.
QStringList startArguments()
{
    QStringList arguments = QCoreApplication::arguments();
    const QString program = arguments.takeFirst();
    return QStringList{program} + MeldeImportDialog::joinArguments(arguments, QDir::current());
}
} // namespace

int main(int argc, char** argv)
{
    // The virtual keyboard serves touch mode. Asking Qt for an input method
    // it cannot find replaces the desktop's own (ibus, fcitx) with Qt's
    // fallback, so the request is made only where the keyboard is installed.
    if (InputMethodPlugin::exists("vkim"))
        qputenv("QT_IM_MODULE", "vkim");
    QApplication application(argc, argv);

    // Still in the start directory: the guard's socket lives there and
    // relative file arguments are read against it.
    const QStringList arguments = startArguments();
    const QString name = "Tarv2008";
    SingleInstance guard(name, arguments);
    {
        // The question of a second start speaks the language of every other
        // box; the window installs its own translations.
        QTranslator qtTexts;
        QTranslator programTexts;
        ApplicationWindow::translateBeforeWindow(name, QDir(QCoreApplication::applicationDirPath()),
                                                 qtTexts, programTexts);
        if (!guard.isSingle())
            return 1;
    }

    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    setupDebugDisplay();

    auto* window = new TarvAppWindow;
    // A termination signal at a box of the window's construction (the
    // ruleset, the language) ends the start, as "Quit" ends the program.
    if (ProgramEnd::isAsked()) {
        HttpUpdateChecker::checkInstallUpdate();
        return 0;
    }
    window->setStartFiles(arguments.mid(1));
    // Queued: the guard has read the whole request and closed the
    // connection before the import runs.
    QObject::connect(&guard, &SingleInstance::gotRequest, window,
                     &TarvAppWindow::processImportRequest, Qt::QueuedConnection);
    window->show();
    application.exec();
    HttpUpdateChecker::checkInstallUpdate();
    return 0;
}
