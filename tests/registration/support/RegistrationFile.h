#pragma once

#include "registration/MeldeListeDB.h"
#include "support/DatabaseFile.h"

// A new registration database file of its own for one test.
class RegistrationFile : public DatabaseFile<MeldeListeDB>
{
public:
    RegistrationFile() : DatabaseFile(QStringLiteral("registration.ldb")) {}

    // The sheet names of the entries, in list order.
    static QStringList sheetNames(const OrvoDBList<ACCompetitorData>& entries)
    {
        QStringList names;
        for (const ACCompetitorData& entry : entries)
            names << entry.wbName;
        return names;
    }
};
