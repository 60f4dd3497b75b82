#pragma once

#include "support/DatabaseFile.h"

// An address database file of its own for one test.
class TempDatabase : public DatabaseFile<OrvoDB>
{
public:
    TempDatabase() : DatabaseFile(QStringLiteral("records.ldb")) {}
};
