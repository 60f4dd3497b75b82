#pragma once

#include "records/NameIcon.h"

#include <QStringList>

// A row of the table "Federations": a regional federation's abbreviation, its
// name and its logo. The table can be created holding the German federations.
class Federations : public NameIcon
{
public:
    Federations();

    bool createTable(OrvoDB& db) override;
    Federations& operator=(const NameIcon& other);

    static void getFederations(OrvoDB& db, QStringList& codes);
    static Federations getFederationById(OrvoDB& db, int id);
    static Federations getFederationByName(OrvoDB& db, const QString& code);
};
