/*
 * Keeps the program's own writes by id until keeps judges a chosen record, then drops them all at
 * once.
 */
#include "storage/ChosenRecord.h"

void ChosenRecord::changedHere(int id)
{
    changed.insert(id);
}

void ChosenRecord::removedHere(int id)
{
    if (id == 0)
        allRemoved = true;
    else
        removed.insert(id);
}

bool ChosenRecord::keeps(int id, bool stored, bool asSeen)
{
    const bool gone = !stored || allRemoved || removed.contains(id);
    // Id 5 changed here stays kept even when not asSeen; removed here, it is gone even if stored
    // again.
    const bool kept = id == 0 || (!gone && (asSeen || changed.contains(id)));
    forget();
    return kept;
}

void ChosenRecord::forget()
{
    changed.clear();
    removed.clear();
    allRemoved = false;
}
