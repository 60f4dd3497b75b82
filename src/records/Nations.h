#pragma once

#include "records/NameIcon.h"

#include <QStringList>

// A row of the table "Nations": a three-letter nation code, the nation's name
// and its flag. The table can be created holding the nations known to the program.
class Nations : public NameIcon
{
public:
    Nations();

    bool createTable(OrvoDB& db) override;
    Nations& operator=(const NameIcon& other);

    static void getDefaultNations(QStringList& codes);
    // Returns true when the built-in codes had to stand in for the table.
    static bool getNations(OrvoDB& db, QStringList& codes);
    static Nations getNationById(OrvoDB& db, int id);
    static Nations getNationByName(OrvoDB& db, const QString& code);
};
