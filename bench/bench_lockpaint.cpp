// How soon the screen shows the main window (shell/OrvoMainWindow, its
// listings filled) again, every part of it, once another window over all of
// it is gone: with the event loop running (the baseline), and while a write
// of the window's thread waits for another program's lock, the window above
// closed just before the write (as an import's dialog) or a second into the
// wait by another connection to the X server (as another program's window
// goes). Where a window of the program stands above the main window (the
// wait's box) the main window is not looked at. A thread of its own reads the
// screen from the X server every millisecond. Needs a real X server with a
// window manager:
//   QT_QPA_PLATFORM=xcb cmake/run-on-desktop.sh build/bench/bench_lockpaint
// The baseline is the event loop's own redraw. Median / longest of 9 (ms),
// "never": not within the 10 s watched. Before a lock wait put the windows
// to the screen from their backing stores (only the lists came back) and
// after, Release, Xvfb with openbox, load 3-5:
//   event loop running          15 / 36    ->   21 / 44
//   before a write that waits   never      ->  110 / 114
//   during the wait             never      ->   53 / 61
// The window's thread took 3.2 s of processor time in 190 s of waits
// before (17 ms a second), 0.13 s in 11.6 s after (11 ms a second).
// Earlier, where only a list lay under the window above (Release, load 10):
// before a write that waits 118 / 123, during the wait 66 / 99, the window's
// thread 1.2 s of processor time in 11.9 s of waits.

#include "BenchSupport.h"
#include "BenchWindow.h"

#include "registration/MeldeListeDB.h"
#include "shell/OrvoMainWindow.h"
#include "storage/OrvoClock.h"
#include "storage/ReglementDB.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <sqlite3.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

const int rounds = 9;
const int waitBeforeClosingMs = 1000;
const int giveUpMs = 10000;

// The screen's pixels of a rectangle, read in a thread of its own from its
// own connection to the X server, since the window's thread may be held.
class ScreenWatch
{
public:
    ScreenWatch(const QRect& area, QImage expected, xcb_window_t main)
        : area(area), expected(std::move(expected)), main(main)
    {
    }

    // Watches from now on, or from when it takes the window given off the
    // screen a second later, as another program's window goes.
    void start(xcb_window_t closing = XCB_WINDOW_NONE)
    {
        closedAt = OrvoClock::steadyMs();
        watcher = std::thread([this, closing] { watch(closing); });
    }
    void join() { watcher.join(); }
    bool matched() const { return matchedAt >= 0; }
    // From the close to the screen showing the picture; -1 when it did not
    // within the watch.
    qint64 drawnAfterMs() const { return matched() ? matchedAt - closedAt : -1; }

private:
    void watch(xcb_window_t closing)
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        if (closing != XCB_WINDOW_NONE) {
            std::this_thread::sleep_for(std::chrono::milliseconds(waitBeforeClosingMs));
            xcb_unmap_window(connection, closing);
            xcb_flush(connection);
            closedAt = OrvoClock::steadyMs();
        }
        const qint64 until = OrvoClock::steadyMs() + giveUpMs;
        while (!matched() && OrvoClock::steadyMs() < until) {
            if (shows(connection, root))
                matchedAt = OrvoClock::steadyMs();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        xcb_disconnect(connection);
    }

    bool shows(xcb_connection_t* connection, xcb_window_t root) const
    {
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, area.x(),
                                              area.y(), area.width(), area.height(), ~0u),
                                nullptr);
        if (!reply)
            return false;
        const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(reply));
        bool same = xcb_get_image_data_length(reply) == area.width() * area.height() * 4;
        const QRegion looked = QRegion(area) - above(connection, root);
        for (const QRect& part : looked) {
            for (int y = part.top(); same && y <= part.bottom(); ++y) {
                const int row = y - area.y();
                const auto* line = reinterpret_cast<const quint32*>(expected.constScanLine(row));
                for (int x = part.left() - area.x(); same && x <= part.right() - area.x(); ++x)
                    same = ((pixels[row * area.width() + x] ^ line[x]) & 0xffffff) == 0;
            }
        }
        free(reply);
        return same;
    }

    // The frame of the main window: its ancestor right below the root.
    xcb_window_t frameOfMain(xcb_connection_t* connection, xcb_window_t root) const
    {
        xcb_window_t window = main;
        for (;;) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
            const xcb_window_t parent = tree ? tree->parent : root;
            free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE)
                return window;
            window = parent;
        }
    }

    // Where the windows shown above the main window lie.
    QRegion above(xcb_connection_t* connection, xcb_window_t root) const
    {
        const xcb_window_t frame = frameOfMain(connection, root);
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
        if (!tree)
            return QRegion();
        const xcb_window_t* children = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        QRegion covered;
        bool aboveMain = false;
        for (int child = 0; child < count; ++child) {
            if (aboveMain && isViewable(connection, children[child]))
                covered += geometryOf(connection, children[child]);
            aboveMain = aboveMain || children[child] == frame;
        }
        free(tree);
        return covered;
    }

    static bool isViewable(xcb_connection_t* connection, xcb_window_t window)
    {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return viewable;
    }

    static QRect geometryOf(xcb_connection_t* connection, xcb_window_t window)
    {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const QRect place =
            geometry ? QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                             geometry->height + 2 * geometry->border_width)
                     : QRect();
        free(geometry);
        return place;
    }

    const QRect area;
    const QImage expected;
    const xcb_window_t main;
    std::atomic<qint64> closedAt{-1};
    std::atomic<qint64> matchedAt{-1};
    std::thread watcher;
};

// Another program's write lock on the file, ended from a thread once the
// screen showed the window or the watch gave up.
class OtherWriter
{
public:
    explicit OtherWriter(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &handle);
        locked = sqlite3_exec(handle, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherWriter()
    {
        if (ender.joinable())
            ender.join();
        sqlite3_close(handle);
    }
    bool isLocked() const { return locked; }
    void endAfter(ScreenWatch& watch)
    {
        ender = std::thread([this, &watch] {
            watch.join();
            sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
        });
    }

private:
    sqlite3* handle = nullptr;
    bool locked = false;
    std::thread ender;
};

enum class Closing
{
    EventLoopRunning,
    BeforeTheWrite,
    DuringTheWait
};

// The lock waits' wall time, and the processor time the window's thread
// took in them: its repaints'.
qint64 waitedMs = 0;
double waitProcessorMs = 0;

double windowThreadProcessorMs()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return used.tv_sec * 1000.0 + used.tv_nsec / 1e6;
}

struct Scene
{
    QWidget& main;
    QLabel& above;
    // Where the window above stands, on the screen, and the main window's
    // own picture there.
    QRect part;
    QImage picture;
};

// Turns the event loop until the condition holds, or the watch gives up.
bool turnUntil(const std::function<bool()>& holds)
{
    const qint64 until = OrvoClock::steadyMs() + giveUpMs;
    while (!holds()) {
        if (OrvoClock::steadyMs() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QImage onScreen(const QRect& part)
{
    return QApplication::primaryScreen()
        ->grabWindow(0, part.x(), part.y(), part.width(), part.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The window above is shown again over the main window, and drawn on the
// screen.
bool cover(Scene& scene)
{
    scene.above.show();
    return turnUntil([&scene] { return scene.above.windowHandle()->isExposed(); }) &&
           turnUntil([&scene] { return onScreen(scene.part) != scene.picture; });
}

// From the close to the screen showing the main window there; -1 when it
// did not within the watch, or the lock was not taken.
qint64 uncover(Scene& scene, Closing closing, MeldeListeDB& db)
{
    ScreenWatch watch(scene.part, scene.picture, xcb_window_t(scene.main.winId()));
    if (closing == Closing::EventLoopRunning) {
        scene.above.hide();
        watch.start();
        turnUntil([&watch] { return watch.matched(); });
        watch.join();
        return watch.drawnAfterMs();
    }
    {
        OtherWriter writer(db.getFileName());
        if (!writer.isLocked())
            return -1;
        if (closing == Closing::DuringTheWait) {
            watch.start(xcb_window_t(scene.above.winId()));
        } else {
            scene.above.hide();
            watch.start();
        }
        writer.endAfter(watch);
        const qint64 begun = OrvoClock::steadyMs();
        const double processorBefore = windowThreadProcessorMs();
        db.sql("INSERT INTO bench_lock VALUES (1);");
        waitedMs += OrvoClock::steadyMs() - begun;
        waitProcessorMs += windowThreadProcessorMs() - processorBefore;
    }
    scene.above.hide();
    return watch.drawnAfterMs();
}

// The window above stands over the whole main window, shown without taking
// the focus, and above the main window also when the box of a wait raises it
// with itself.
bool placeAbove(Scene& scene)
{
    scene.above.setStyleSheet(QStringLiteral("background: black; color: white"));
    scene.above.setAttribute(Qt::WA_ShowWithoutActivating);
    scene.above.setWindowFlag(Qt::WindowStaysOnTopHint);
    scene.above.setGeometry(QRect(scene.main.mapToGlobal(QPoint()), scene.main.size()));
    scene.above.show();
    if (!turnUntil([&scene] { return scene.above.windowHandle()->isExposed(); }))
        return false;
    const QRect frame = scene.above.frameGeometry();
    const QRect local =
        QRect(scene.main.mapFromGlobal(frame.topLeft()), frame.size()) & scene.main.rect();
    scene.part = QRect(scene.main.mapToGlobal(local.topLeft()), local.size());
    scene.picture = scene.main.grab(local).toImage().convertToFormat(QImage::Format_RGB32);
    return true;
}

int measure(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        fprintf(stderr, "bench_lockpaint needs an X server: QT_QPA_PLATFORM=xcb\n");
        return 1;
    }
    quietBenchRun();
    QTemporaryDir folder;
    ReglementDB ruleset;
    MeldeListeDB db;
    if (!openBenchFiles(ruleset, db, folder, QStringLiteral("lockpaint.db"), argc, argv) ||
        !db.sql("CREATE TABLE bench_lock (x);"))
        return 1;
    const auto window = BenchWindow::filled(db, ruleset);
    QLabel above(QStringLiteral("Darüber"));
    Scene scene{*window, above, QRect(), QImage()};
    if (!placeAbove(scene))
        return 1;
    OrvoDB::setBusyTimeoutMs(giveUpMs * 2);
    printf("window above closed           median  longest (ms, of %d)  median / baseline\n",
           rounds);
    qint64 baseline = -1;
    for (const auto& [closing, name] :
         {std::pair{Closing::EventLoopRunning, "with the event loop running"},
          std::pair{Closing::BeforeTheWrite, "before a write that waits"},
          std::pair{Closing::DuringTheWait, "during the wait"}}) {
        std::vector<qint64> times;
        for (int round = 0; round < rounds; ++round) {
            if (!cover(scene))
                return 1;
            BenchWindow::settle();
            times.push_back(uncover(scene, closing, db));
            BenchWindow::settleQuietly();
        }
        std::sort(times.begin(), times.end());
        const qint64 median = times[rounds / 2];
        if (baseline < 0)
            baseline = qMax<qint64>(median, 1);
        const bool allDrawn = times.front() >= 0;
        printf("%-29s %6lld %8lld %10.1f%s\n", name, median, times.back(),
               double(median) / baseline, allDrawn ? "" : "  (not drawn in a round: -1)");
    }
    printf("window's thread in the lock waits: %.0f ms of processor time in %lld ms\n",
           waitProcessorMs, waitedMs);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return measure(argc, argv);
}
