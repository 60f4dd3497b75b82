/*
 * Keeps, per thread, a pointer to the budget of the action running there: constructors set it and
 * the destructor restores what ran before, so actions in a thread must end in the reverse order
 * they began. The static helpers add to or charge that budget; make decodes in a budget of its
 * own, and take then charges the running action.
 */
#include "records/LogoAction.h"

#include "records/LogoStore.h"

std::atomic<int> LogoAction::actions{0};
qint64 LogoAction::fixedWork = maxWork;

namespace {
// Each thread that works on logos runs its own action, or goes on with one
// begun in the window's thread.
thread_local PictureBudget* running = nullptr;
} // namespace

LogoAction::LogoAction(Begun begun)
{
    // A joining action sets nothing and stays not outermost, so its destructor leaves the running
    // budget alone.
    if (running && begun == Begun::JoiningRunning)
        return;
    // Saved so that an action begun on its own hands the budget back to the one it interrupted;
    // null when none ran.
    outer = running;
    own = std::make_unique<PictureBudget>(fixedWork);
    begin(*own);
}

LogoAction::LogoAction(PictureBudget& shared, Counted counted)
{
    if (!running)
        begin(shared, counted);
}

void LogoAction::begin(PictureBudget& budget, Counted counted)
{
    running = &budget;
    outermost = true;
    if (counted == Counted::Yes)
        ++actions;
}

LogoAction::~LogoAction()
{
    // Only the action that set the pointer resets it; an action in a shared budget restores null,
    // as it begins only when none runs.
    if (outermost)
        running = outer;
}

PictureBudget& LogoAction::budget()
{
    // Needs an action running in this thread; a joined action gives the outer one's budget.
    return *running;
}

PictureBudget* LogoAction::current()
{
    return running;
}

void LogoAction::bring(qint64 bytes)
{
    if (running && bytes > 0)
        running->bring(bytes, stepsPerBroughtByte);
}

bool LogoAction::makeBrought(const QByteArray& bytes, Logo& logo, OrvoPicture::Refusal& refusal,
                             qint64& charged)
{
    const Made made = make(bytes, logo.getMaxSize(), running->left());
    take(made);
    logo = made.logo;
    refusal = made.refusal;
    charged = made.charged;
    return made.decoded;
}

LogoAction::Made LogoAction::make(const QByteArray& bytes, const QSize& maxSize, qint64 share)
{
    Made made;
    made.logo = Logo(maxSize);
    PictureBudget own(share);
    const QImage picture = OrvoPicture::decode(bytes, own, made.refusal);
    made.fitted = made.logo.make(picture);
    if (!made.fitted.isNull())
        made.logo.madeOf(bytes);
    // Example: decoding and making charged 9 M and 3 M of the charge ahead went unused, so 6 M is
    // kept; with no logo made, all 9 M stays.
    made.charged = own.charged() - (made.fitted.isNull() ? 0 : unusedWork(picture, made.logo));
    made.decoded = !picture.isNull();
    return made;
}

void LogoAction::take(const Made& made)
{
    running->charge(made.charged);
    LogoStore::keep(made.logo, made.fitted);
}

// What making the logo of the picture did not ask of the charge ahead.
qint64 LogoAction::unusedWork(const QImage& picture, const Logo& logo)
{
    return OrvoPicture::unusedEncodingWork(picture, logo.getData().size(), logo.getMaxSize());
}

qint64 LogoAction::pictureWork(const Logo& logo)
{
    const qint64 bytes = logo.isStored() ? readBytes(logo) : logo.getData().size();
    // Example: a stored cell read to 1,000 bytes asks 64,000,000 + 20,000 × 1,000 = 84,000,000
    // steps.
    return stepsPerLogo + stepsPerStoredByte * bytes;
}

void LogoAction::bringLogos(int count)
{
    if (running && count > 0)
        running->add(stepsPerLogo * count);
}

void LogoAction::bringStored(const Logo& logo)
{
    bring(readBytes(logo));
}

void LogoAction::bringCompared(const Logo& logo)
{
    const qint64 bytes = readBytes(logo);
    if (running && bytes > 0)
        running->bringOnce(logo.storedCell(), bytes, stepsPerBroughtByte);
}

// The bytes of a stored logo's cell that are read.
qint64 LogoAction::readBytes(const Logo& logo)
{
    const SqlCell& cell = logo.storedCell();
    return qMin<qint64>(cell.bytes().size(), Logo::maxCellBytes(Logo::formOf(cell)));
}
