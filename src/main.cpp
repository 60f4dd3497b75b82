#include "network/HttpUpdateChecker.h"
#include "shell/DebugDisplay.h"
#include "shell/InputMethodPlugin.h"
#include "shell/SingleInstance.h"
#include "shell/TarvAppWindow.h"

#include <QApplication>
#include <QDir>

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
    SingleInstance guard("Tarv2008");
    if (!guard.isSingle())
        return 1;

    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application,
                     &QCoreApplication::quit);
    setupDebugDisplay();

    auto* window = new TarvAppWindow;
    QObject::connect(&guard, &SingleInstance::gotRequest, window,
                     &TarvAppWindow::processImportRequest, Qt::QueuedConnection);
    window->show();
    application.exec();
    HttpUpdateChecker::checkInstallUpdate();
    return 0;
}
