#pragma once

#include "registration/MeldeListeDB.h"
#include "support/DatabaseFile.h"

// A new registration database file of its own for one test.
class RegistrationFile : public DatabaseFile<MeldeListeDB>
{
public:
    RegistrationFile() : DatabaseFile(QStringLiteral("registration.ldb")) {}
};
