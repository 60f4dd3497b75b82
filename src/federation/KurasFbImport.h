#pragma once

#include "exchange/MeldeImporter.h"

// The importer of the federation's ME5 files, backups of a database that
// needs a client and restore tool this platform lacks. It refuses every
// import with its message and delivers nothing, so that the import engines
// stop before anything reaches a database.
class KurasFbImport : public MeldeImporter
{
    Q_OBJECT

public:
    explicit KurasFbImport(const QString& fileName, QObject* parent = nullptr);

    bool importClubs() override;
    bool importAthletes() override;
    bool ImportWettbewerb(Competition& competition) override;
    int getReglementVersion() override;
    bool importCompetitors() override;
};
