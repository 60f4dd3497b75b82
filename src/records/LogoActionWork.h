#pragma once

#include "records/LogoAction.h"
#include "storage/PictureBudget.h"
#include "storage/PictureWork.h"

#include <QString>

#include <functional>
#include <optional>

// Runs a piece of the running action's picture work (a comparison of an
// import's logos, an exported logo) on a worker of PictureWork, while the
// program waits in its busy state: the window repaints, and after a moment
// a box says what is being done. The worker goes on with the action in a
// copy of what it has left (LogoAction::Counted::No), so the work shows and
// is charged what it would be in the window's thread; the action is then
// charged what the worker spent. The work touches nothing of the window and
// no database: what it takes, it takes as copies.
class LogoActionWork
{
public:
    template <class Result>
    static Result run(std::function<Result()> work, const QString& title, const QString& doing)
    {
        PictureBudget* running = LogoAction::current();
        Q_ASSERT(running);
        struct Done
        {
            Result result;
            qint64 charged = 0;
        };
        std::optional<Done> done;
        PictureWork::Line line;
        line.start<Done>(
            [work = std::move(work), given = running->left()] {
                PictureBudget part(given);
                const LogoAction inPart(part, LogoAction::Counted::No);
                Result result = work();
                return Done{std::move(result), part.charged()};
            },
            [&done](const Done& arrived) { done = arrived; });
        waitFor([&done] { return done.has_value(); }, title, doing);
        running->charge(done->charged);
        return done->result;
    }

private:
    static void waitFor(const std::function<bool()>& arrived, const QString& title,
                        const QString& doing);
};
