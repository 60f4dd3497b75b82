/*
 * Rejects the federation's database backup format. The constructor sets the message that the
 * format is unsupported here. Every import step returns false without reading the file, and the
 * rule version falls back to the base class's default.
 */
#include "federation/KurasFbImport.h"

#include <QtDebug>

KurasFbImport::KurasFbImport(const QString& fileName, QObject* parent)
    : MeldeImporter(fileName, parent)
{
    message = tr("Das KURAS Format wird auf dieser Platform nicht unterstützt.");
}

bool KurasFbImport::importClubs()
{
    return false;
}

bool KurasFbImport::importAthletes()
{
    qDebug("database not connected\n");
    return false;
}

bool KurasFbImport::ImportWettbewerb(Competition&)
{
    qDebug("database not connected");
    return false;
}

int KurasFbImport::getReglementVersion()
{
    return defaultReglementVersion;
}

bool KurasFbImport::importCompetitors()
{
    qDebug("database not connected\n");
    return false;
}
