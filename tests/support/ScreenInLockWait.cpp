#include "support/ScreenInLockWait.h"

#include "storage/BusyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPainter>
#include <QProgressDialog>
#include <QRegion>

#include <chrono>

namespace {
// How often the wait may put the windows to the screen after the other
// window went (or the box moved) before the look gives up: a few seconds
// of waiting on an idle machine, where the first one or two must do.
const int paintsGiven = 40;
// Where the window manager moves the box, from where it stands.
const QPoint boxMove(-150, 120);
} // namespace

ScreenInLockWait::ScreenInLockWait(const QList<QWidget*>& windows, const QRect& covered, Box box)
    : covered(covered), box(box)
{
    for (QWidget* window : windows)
        this->windows << window;
}

ScreenInLockWait::~ScreenInLockWait()
{
    if (watcher.joinable())
        watcher.join();
}

void ScreenInLockWait::start()
{
    other.cover(covered);
    turnsBefore = BusyState::holdingTurnsRun();
    lookAgain();
}

// Of the events queued, a lock wait delivers only the windows' requests to
// repaint: the look asks for one anew after each look.
void ScreenInLockWait::lookAgain()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
}

bool ScreenInLockWait::event(QEvent* event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QObject::event(event);
    if (watcher.joinable())
        takeTheBox();
    else if (readyToUncover())
        uncover();
    if (!done)
        lookAgain();
    return true;
}

// A box that shows after the other window went stands above the windows.
void ScreenInLockWait::takeTheBox()
{
    QProgressDialog* shownBox = BusyState::shownBox();
    if (!shownBox || boxTaken)
        return;
    const Layer layer{shownBox->winId(), shownBox->grab().toImage()};
    const std::lock_guard<std::mutex> taking(layersTaken);
    layers << layer;
    boxTaken = true;
}

// A lock wait has begun once it let the windows repaint; the box is on the
// screen once the wait has painted the windows after it showed. The lock
// lasts until the look is done.
bool ScreenInLockWait::readyToUncover()
{
    if (BusyState::holdingTurnsRun() == turnsBefore)
        return false;
    if (box == NotAwaited)
        return true;
    if (!BusyState::shownBox())
        return false;
    if (boxPaintsAwaited < 0)
        boxPaintsAwaited = BusyState::windowPaintsRun() + 1;
    return BusyState::windowPaintsRun() > boxPaintsAwaited;
}

// The pictures are taken inside the wait, where nothing the windows show
// changes (no timer runs, a text cursor blinks no more).
void ScreenInLockWait::uncover()
{
    for (const QPointer<QWidget>& window : qAsConst(windows))
        layers << Layer{window->winId(), window->grab().toImage()};
    takeTheBox();
    other.uncover();
    watcher = std::thread([this] { watch(); });
}

void ScreenInLockWait::watch()
{
    shown = showsWithin(paintsGiven);
    if (shown && box == Moved) {
        const WId moved = boxWindow();
        other.move(moved, other.placeOf(moved).topLeft() + boxMove);
        movedShown = showsWithin(paintsGiven);
    }
    done = true;
}

// The layers as the window manager stacked them.
QList<ScreenInLockWait::Layer> ScreenInLockWait::stacked()
{
    QList<Layer> taken;
    {
        const std::lock_guard<std::mutex> taking(layersTaken);
        taken = layers;
    }
    QMap<int, Layer> byPlace;
    for (const Layer& layer : qAsConst(taken))
        byPlace.insert(other.stackPlaceOf(layer.window), layer);
    return byPlace.values();
}

WId ScreenInLockWait::boxWindow()
{
    const std::lock_guard<std::mutex> taking(layersTaken);
    return layers.last().window;
}

bool ScreenInLockWait::showsWithin(int paints)
{
    const int until = BusyState::windowPaintsRun() + paints;
    while (!showsTheLayers()) {
        if (BusyState::windowPaintsRun() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// What the screen must show where the other window stood: each window's
// picture where its inside lies, the frames the window manager draws around
// them left out.
bool ScreenInLockWait::showsTheLayers()
{
    QImage expected(covered.size(), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QRegion looked;
    {
        QPainter picture(&expected);
        for (const Layer& layer : stacked()) {
            const QRect inside = other.placeOf(layer.window).translated(-covered.topLeft());
            looked -= other.frameOf(layer.window).translated(-covered.topLeft());
            looked += inside;
            picture.drawImage(inside.topLeft(), layer.picture);
        }
    }
    const QImage screen = other.screen(covered);
    if (screen.size() != covered.size())
        return false;
    for (const QRect& part : looked& QRect(QPoint(), covered.size())) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* want = reinterpret_cast<const quint32*>(expected.constScanLine(y));
            const auto* got = reinterpret_cast<const quint32*>(screen.constScanLine(y));
            for (int x = part.left(); x <= part.right(); ++x) {
                if ((want[x] ^ got[x]) & 0xffffffu)
                    return false;
            }
        }
    }
    return true;
}
