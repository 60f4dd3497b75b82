// Measures the time from starting the program to the first paint of its top
// window, against a bare QMainWindow program of the same size, in the same
// run. Each is started several times as a child process of this program
// (offscreen, in a temporary home where the language is already chosen); the
// child reports its first paint on its standard output and ends. The
// program's language folders are those beside this benchmark (DE). The
// program opens a database in use: 10,000 persons and 1,000 score sheets,
// which its overview lists.

#include "BenchData.h"

#include "shell/DebugDisplay.h"
#include "shell/SingleInstance.h"
#include "shell/TarvAppWindow.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const int runs = 15;
const QSize windowSize(640, 400);

// Reports the first paint of anything inside the window and ends the run.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : window(window) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!painted && event->type() == QEvent::Paint && widget && widget->window() == window) {
            painted = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window;
    bool painted = false;
};

int showUntilPainted(QWidget* window)
{
    FirstPaint watcher(window);
    qApp->installEventFilter(&watcher);
    window->setMinimumSize(windowSize);
    window->show();
    return QApplication::exec();
}

// The program's own start: guard, program directory, log, top window.
int runProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    SingleInstance guard("Tarv2008");
    if (!guard.isSingle())
        return 1;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    setupDebugDisplay();
    auto* window = new TarvAppWindow;
    return showUntilPainted(window);
}

int runBare(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    return showUntilPainted(&window);
}

// Milliseconds from starting the child to its report of the first paint.
double timeOneStart(const QString& mode, const QProcessEnvironment& environment,
                    const QString& folder)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    double painted = -1;
    while (child.waitForReadyRead(10000)) {
        if (child.readAllStandardOutput().contains("painted")) {
            painted = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    child.waitForFinished(10000);
    return painted;
}

// The standard database of the home, filled and past its one-time steps.
bool seedDatabase(const QString& home)
{
    const QString folder = home + "/Dirudazi/.private";
    MeldeListeDB db;
    if (!QDir().mkpath(folder) || !db.open(folder + "/TarvMelde.ldb"))
        return false;
    OrvoProps* props = OrvoProps::instance();
    props->setDatabase(&db);
    const bool stored = BenchData::storePersons(db) && BenchData::storeSheets(db) &&
                        props->setInt("newLizense", 1) && props->setInt("Einrad2012", 1) &&
                        props->setInt("Startgemeinschaften", 1);
    props->setDatabase(nullptr);
    return stored;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int compare(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    QDir().mkpath(home.filePath(".config/Tarv_Tolme"));
    QFile settings(home.filePath(".config/Tarv_Tolme/Tarv2008.conf"));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write("[General]\nLANGUAGE=DE\nlastUpdateCheck=-1\n") < 0 ||
        !seedDatabase(home.path()))
        return 2;
    settings.close();
    QDir().mkpath(home.filePath("tmp"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("TMPDIR", home.filePath("tmp"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    QList<double> program, bare;
    // One start of each first, so that both find their libraries cached.
    timeOneStart("--program", environment, home.path());
    timeOneStart("--bare", environment, home.path());
    for (int run = 0; run < runs; ++run) {
        program << timeOneStart("--program", environment, home.path());
        bare << timeOneStart("--bare", environment, home.path());
    }
    if (std::min(*std::min_element(program.cbegin(), program.cend()),
                 *std::min_element(bare.cbegin(), bare.cend())) < 0) {
        std::printf("a start did not paint its window\n");
        return 1;
    }
    const double programMs = median(program), bareMs = median(bare);
    std::printf("start to first paint, median of %d starts (offscreen)\n", runs);
    std::printf("  tarv top window:   %8.1f ms\n", programMs);
    std::printf("  bare QMainWindow:  %8.1f ms\n", bareMs);
    std::printf("  ratio:             %8.2f\n", programMs / bareMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "--program")
        return runProgram(argc, argv);
    if (mode == "--bare")
        return runBare(argc, argv);
    return compare(argc, argv);
}
