#include "records/LogoAction.h"

namespace {
PictureBudget* running = nullptr;
}

LogoAction::LogoAction()
{
    if (running)
        return;
    own = std::make_unique<PictureBudget>(maxWork);
    running = own.get();
    outermost = true;
}

LogoAction::LogoAction(PictureBudget& shared)
{
    if (running)
        return;
    running = &shared;
    outermost = true;
}

LogoAction::~LogoAction()
{
    if (outermost)
        running = nullptr;
}

PictureBudget& LogoAction::budget()
{
    return *running;
}

PictureBudget* LogoAction::current()
{
    return running;
}
