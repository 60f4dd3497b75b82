#include "exchange/ImportWriteBatch.h"

ImportWriteBatch::ImportWriteBatch(OrvoDB& db, int size)
    : transaction(db, "import_batch"), size(size)
{
    transaction.begin();
}

ImportWriteBatch::~ImportWriteBatch()
{
    transaction.commit();
}

void ImportWriteBatch::written()
{
    if (++count % size != 0)
        return;
    transaction.commit();
    transaction.begin();
}
