// Measures the time from starting the program to the first paint of its top
// window, and the most memory it held in RAM by then, on two databases that
// differ only in the clubs' logos, and against a bare QMainWindow program of
// the same size, in the same run. Each is started several times as a child
// process of this program (offscreen, in a temporary home where the language
// is already chosen); the child reports its first paint on its standard
// output and ends. The program's language folders are those beside this
// benchmark (DE). The program opens a database in use: 10,000 persons of 250
// clubs and 1,000 score sheets, which its overview lists; the clubs have
// long names and, in one of the two, each a photo-like logo of its own.

#include "BenchData.h"
#include "BenchSupport.h"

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

using BenchData::Logos;

const int runs = 15;
// How long a start may take before it counts as one that did not paint.
const int startLimit = 60000;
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
            std::printf("painted %f\n", peakResidentMegabytes());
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

// How long from starting a child to its report of the first paint, and how
// much memory it held in RAM at most by then.
struct Start
{
    double milliseconds = -1;
    double megabytes = -1;
};

// The child's whole line "painted MB" in its output so far, or none.
QByteArray paintedLine(const QByteArray& output)
{
    const int begin = output.indexOf("painted ");
    const int end = begin < 0 ? -1 : output.indexOf('\n', begin);
    return end < 0 ? QByteArray() : output.mid(begin, end - begin);
}

Start timeOneStart(const QString& mode, const QProcessEnvironment& environment,
                   const QString& folder)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    Start start;
    QByteArray output, painted;
    while (painted.isEmpty() && child.waitForReadyRead(startLimit)) {
        output += child.readAllStandardOutput();
        painted = paintedLine(output);
        if (!painted.isEmpty())
            start.milliseconds = timer.nsecsElapsed() / 1e6;
    }
    child.waitForFinished(startLimit);
    start.megabytes = painted.mid(painted.indexOf(' ')).toDouble();
    return start;
}

// The standard database of the home, filled and past its one-time steps.
bool seedDatabase(const QString& home, Logos logos)
{
    const QString folder = home + "/Dirudazi/.private";
    MeldeListeDB db;
    if (!QDir().mkpath(folder) || !db.open(folder + "/TarvMelde.ldb"))
        return false;
    OrvoProps* props = OrvoProps::instance();
    props->setDatabase(&db);
    const bool stored = BenchData::storePersons(db, logos) && BenchData::storeSheets(db) &&
                        props->setInt("newLizense", 1) && props->setInt("Einrad2012", 1) &&
                        props->setInt("Startgemeinschaften", 1);
    std::printf("%s logos: %s\n", logos == Logos::Stored ? "with" : "without",
                qPrintable(BenchData::storedLogoSizes(db)));
    props->setDatabase(nullptr);
    return stored;
}

// A home where the language is chosen already and whose database is seeded;
// the environment runs the program in it, offscreen.
bool prepareHome(const QTemporaryDir& home, Logos logos, QProcessEnvironment& environment)
{
    QDir().mkpath(home.filePath(".config/Tarv_Tolme"));
    QDir().mkpath(home.filePath("tmp"));
    QFile settings(home.filePath(".config/Tarv_Tolme/Tarv2008.conf"));
    if (!home.isValid() || !settings.open(QIODevice::WriteOnly) ||
        settings.write("[General]\nLANGUAGE=DE\nlastUpdateCheck=-1\n") < 0 ||
        !seedDatabase(home.path(), logos))
        return false;
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("TMPDIR", home.filePath("tmp"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return true;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The starts of one kind: the median time and memory of them.
struct Starts
{
    QString mode;
    QProcessEnvironment environment;
    QString folder;
    QList<double> milliseconds;
    QList<double> megabytes;

    bool startOnce()
    {
        const Start start = timeOneStart(mode, environment, folder);
        milliseconds << start.milliseconds;
        megabytes << start.megabytes;
        return start.milliseconds >= 0;
    }
};

void reportStarts(const char* what, const Starts& starts)
{
    std::printf("  %-24s %8.1f ms %8.1f MB\n", what, median(starts.milliseconds),
                median(starts.megabytes));
}

void reportRatio(const char* what, const Starts& one, const Starts& other)
{
    std::printf("  %-24s %8.2f    %8.2f\n", what,
                median(one.milliseconds) / median(other.milliseconds),
                median(one.megabytes) / median(other.megabytes));
}

int compare(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    QTemporaryDir withHome, withoutHome;
    Starts with{"--program", {}, withHome.path(), {}, {}};
    Starts without{"--program", {}, withoutHome.path(), {}, {}};
    if (!prepareHome(withHome, Logos::Stored, with.environment) ||
        !prepareHome(withoutHome, Logos::None, without.environment))
        return 2;
    Starts bare{"--bare", without.environment, withoutHome.path(), {}, {}};
    // One start of each first, so that all find their libraries cached.
    for (const Starts* starts : {&with, &without, &bare})
        timeOneStart(starts->mode, starts->environment, starts->folder);
    bool painted = true;
    for (int run = 0; run < runs && painted; ++run)
        painted = with.startOnce() && without.startOnce() && bare.startOnce();
    if (!painted) {
        std::printf("a start did not paint its window\n");
        return 1;
    }
    std::printf("start to first paint, median of %d starts (offscreen), and the most memory "
                "in RAM by then\n",
                runs);
    reportStarts("tarv with logos:", with);
    reportStarts("tarv without logos:", without);
    reportStarts("bare QMainWindow:", bare);
    std::printf("  ratios                       time      memory\n");
    reportRatio("with / without logos:", with, without);
    reportRatio("with logos / bare:", with, bare);
    reportRatio("without logos / bare:", without, bare);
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
