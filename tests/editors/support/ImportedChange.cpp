/*
 * Watches the message boxes shown while one import change is written. The constructor remembers
 * the seam's count of boxes over a held write lock and installs a look on the environment. For
 * each box shown, the look records whether a second connection can take the file's write lock at
 * once. The destructor removes that look, so boxes shown after the object is gone are no longer
 * looked at.
 */
#include "support/ImportedChange.h"

#include "exchange/ImportWriteBatch.h"
#include "storage/OrvoDB.h"
#include "support/ReadingConnection.h"

ImportedChange::ImportedChange(TestEnvironment& environment, OrvoDB& db)
    : environment(environment), db(db), overWriteLockBefore(OrvoMessageBox::boxesOverWriteLock())
{
    const QString path = db.getFileName();
    environment.setLook([this, path](const OrvoMessageBox::Shown&) {
        free << ReadingConnection::writableAtOnce(path);
    });
}

ImportedChange::~ImportedChange()
{
    environment.setLook(nullptr);
}

int ImportedChange::boxesOverWriteLock() const
{
    return OrvoMessageBox::boxesOverWriteLock() - overWriteLockBefore;
}

bool ImportedChange::write(const std::function<bool()>& change)
{
    ImportWriteBatch batch(db);
    // The steps short-circuit: when the change fails, written and finish are never called, and the
    // result is false.
    return batch.accepted(change(), QString()) && batch.written() && batch.finish();
}
