#include "exchange/ImportLogoDecoding.h"

#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

std::function<void(int)> ImportLogoDecoding::gate;
std::atomic<int> ImportLogoDecoding::madeByWorkers{0};

namespace {
// Long enough that a file of a few logos shows no box, short enough that a
// longer import says soon what it does.
const int progressDelayMs = 500;
// As much as any one picture may ask: a share of that lets a picture ask
// all it may.
constexpr qint64 fullShare = std::max(OrvoPicture::maxWork, OrvoPicture::maxPngWork);
} // namespace

ImportLogoDecoding::ImportLogoDecoding(const QVector<QByteArray>& pictures, const QSize& maxSize,
                                       QObject* parent)
    : QObject(parent), maxSize(maxSize)
{
    logos.resize(pictures.size());
    for (int index = 0; index < pictures.size(); ++index)
        logos[index].bytes = pictures.at(index);
    workers.setMaxThreadCount(QThread::idealThreadCount());
}

ImportLogoDecoding::~ImportLogoDecoding()
{
    workers.waitForDone();
    delete progress;
    logos.clear();
    giveBackMemory();
}

void ImportLogoDecoding::setGate(std::function<void(int)> gate)
{
    ImportLogoDecoding::gate = std::move(gate);
}

// User input waits while no box is shown, so that nothing the user starts
// runs inside the import; once shown, the box is modal.
bool ImportLogoDecoding::run()
{
    budget = LogoAction::current();
    Q_ASSERT(budget);
    if (logos.isEmpty())
        return true;
    showProgress();
    handOutWhatFits();
    while (!isDone()) {
        // The box's progress turns the event loop too, where logos may
        // arrive: the loop waits only for logos still to come.
        const bool boxShown = progress && progress->isVisible();
        if (!arrivedSince)
            QCoreApplication::processEvents(
                QEventLoop::WaitForMoreEvents |
                (boxShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents));
        arrivedSince = false;
        takeArrived();
        if (progress && !cancelled)
            progress->setValue(taken);
    }
    delete progress;
    return !cancelled;
}

// Each worker's allocator keeps the memory its pictures took, which the
// rest of the run would hold: it is given back once the logos are taken.
void ImportLogoDecoding::giveBackMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

bool ImportLogoDecoding::isDone() const
{
    return working == 0 && (cancelled || taken == logos.size());
}

void ImportLogoDecoding::showProgress()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    progress = new QProgressDialog(tr("Die Logos der Datei werden gelesen …"), tr("Abbrechen"), 0,
                                   logos.size(), QApplication::activeWindow());
    progress->setWindowTitle(tr("Import"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(progressDelayMs);
    progress->setAutoReset(false);
    connect(progress, &QProgressDialog::canceled, this, [this] { cancelled = true; });
    progress->setValue(0);
}

void ImportLogoDecoding::handOutWhatFits()
{
    while (!cancelled && next < logos.size() && working < workers.maxThreadCount()) {
        const qint64 left = budget->left();
        if (left - reserved >= fullShare)
            handOut(next, fullShare);
        else if (next == taken)
            handOut(next, left);
        else
            return;
        ++next;
    }
}

void ImportLogoDecoding::handOut(int index, qint64 share)
{
    Picture& picture = logos[index];
    picture.share = share;
    picture.arrived = false;
    reserved += share;
    ++working;
    workers.start([this, index, bytes = picture.bytes, size = maxSize, share] {
        if (gate)
            gate(index);
        LogoAction::Made made = LogoAction::make(bytes, size, share);
        if (!made.fitted.isNull())
            made.logo.pack();
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++madeByWorkers;
        QMetaObject::invokeMethod(
            this, [this, index, made] { arrive(index, made); }, Qt::QueuedConnection);
    });
}

void ImportLogoDecoding::arrive(int index, const LogoAction::Made& made)
{
    logos[index].made = made;
    logos[index].arrived = true;
    arrivedSince = true;
    --working;
}

// A logo is taken once all before it are: only then is the budget it may
// ask known.
void ImportLogoDecoding::takeArrived()
{
    while (!cancelled && taken < next && logos.at(taken).arrived) {
        Picture& picture = logos[taken];
        reserved -= picture.share;
        if (!fitsTheOrder(picture)) {
            handOut(taken, budget->left());
            break;
        }
        LogoAction::take(picture.made);
        ++taken;
    }
    handOutWhatFits();
}

// The logo comes out as the order would make it when its share was what
// the order leaves it, or when both are at least fullShare: a picture asks
// no more than that (more is too much work), and the walks read as far
// with either.
bool ImportLogoDecoding::fitsTheOrder(const Picture& picture) const
{
    const qint64 left = budget->left();
    return picture.share == left || qMin(picture.share, left) >= fullShare;
}
