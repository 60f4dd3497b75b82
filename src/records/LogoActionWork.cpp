#include "records/LogoActionWork.h"

#include "storage/BusyState.h"

// The work cannot be cancelled: it is bounded by the action's budget, and a
// cancel of an outer wait is seen by the waiting code once it has ended.
void LogoActionWork::waitFor(const std::function<bool()>& arrived, const QString& title,
                             const QString& doing)
{
    BusyState::Wait wait(title, doing);
    wait.until(arrived);
}
