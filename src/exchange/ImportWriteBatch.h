#pragma once

#include "registration/OrvoTransaction.h"

class OrvoDB;

// Groups the writes of an import into transactions of a few hundred records,
// so that a large file is not written one commit per row. Unlike a
// transaction it keeps what was written when the run stops early: ending the
// batch commits.
class ImportWriteBatch
{
public:
    explicit ImportWriteBatch(OrvoDB& db, int size = 250);
    ~ImportWriteBatch();
    ImportWriteBatch(const ImportWriteBatch&) = delete;
    ImportWriteBatch& operator=(const ImportWriteBatch&) = delete;

    // Counts one record; every size records the batch is committed.
    void written();

private:
    OrvoTransaction transaction;
    const int size;
    int count = 0;
};
