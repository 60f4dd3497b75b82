#pragma once

#include "exchange/MeldeImporter.h"

#include <QList>

// A reader without a file: the records a test sets are handed to the merge
// operations as a reader would, in list order.
class StubImporter : public MeldeImporter
{
public:
    StubImporter() : MeldeImporter(QStringLiteral("stub")) {}

    bool importClubs() override
    {
        ++clubReads;
        for (const Club& club : fileClubs)
            mergeClub(club);
        return !clubs.isEmpty();
    }
    bool importAthletes() override
    {
        for (const Athlete& athlete : fileAthletes)
            mergeAthlete(athlete);
        return !athletes.isEmpty();
    }
    bool importCompetitors() override
    {
        ++competitorReads;
        for (const ACCompetitorData& entry : fileEntries)
            mergeCompetitor(entry);
        return addressOnly || !competitors.isEmpty();
    }
    int getReglementVersion() override { return year; }

    QList<Club> fileClubs;
    QList<Athlete> fileAthletes;
    QList<ACCompetitorData> fileEntries;
    int year = 2022;
    // A source of clubs and athletes only: its read succeeds without entries.
    bool addressOnly = false;
    int clubReads = 0;
    int competitorReads = 0;
};
