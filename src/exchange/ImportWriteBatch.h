#pragma once

#include "registration/OrvoTransaction.h"

#include <QString>

class OrvoDB;

// Groups the writes of an import into transactions of a few hundred records,
// so that a large file is not written one commit per row. Unlike a
// transaction it keeps what was written when the run stops early: the import
// ends every run with finish, which commits. A commit that does not go
// through undoes the records since the last one and begins no further
// batch: the import stops there and tells the user, who learns from the
// file what is stored.
class ImportWriteBatch
{
public:
    explicit ImportWriteBatch(OrvoDB& db, int size = 250);
    ImportWriteBatch(const ImportWriteBatch&) = delete;
    ImportWriteBatch& operator=(const ImportWriteBatch&) = delete;

    // Counts one record; every size records the batch is committed and the
    // next begun. False once a commit failed: the import stops.
    bool written();
    // Commits the records since the last commit; false when this or an
    // earlier commit failed.
    bool finish();
    // Why the records since the last commit are not stored; empty while
    // every commit went through.
    const QString& failure() const { return failureText; }

private:
    bool commit();

    OrvoDB& db;
    OrvoTransaction transaction;
    const int size;
    int count = 0;
    QString failureText;
};
