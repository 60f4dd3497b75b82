#pragma once

#include "registration/ACCompetitorData.h"

#include <QHash>
#include <QList>
#include <QSet>

class OrvoDB;

// The row ids of the stored entries by what a search for a stored duplicate
// selects them by: their routine's checksum, each athlete of their line-up
// and their team. An import reads it once and notes every entry stored
// while it runs, so that each of its sheets is compared only with the
// stored entries that can pass the filter (ACCompetitorData::getACCompetitors)
// instead of every entry of its discipline. An id may stay under a value
// its row no longer has: the search still compares every condition.
class StoredSheetIndex
{
public:
    // Reads the ids of every stored entry; false, with nothing known, when
    // the table could not be read.
    bool read(OrvoDB& db);
    // Adds the entry of that row as it is stored now.
    void note(OrvoDB& db, int id);
    void clear();
    bool isKnown() const { return known; }
    // Whether a stored entry has the checksum, or cannot be told apart by
    // it (none known, no routine).
    bool mayHold(qint64 checksum) const;
    // The ids of the stored entries the filter may select, among which the
    // search finds all it finds in the whole table; false when the whole
    // table must be searched (nothing known, or no condition narrows).
    bool candidates(const ACCompetitorData& filter, QList<int>& ids) const;

private:
    void add(const QStringList& cells);
    static QList<int> listed(const QSet<int>& ids) { return QList<int>(ids.begin(), ids.end()); }

    QHash<qint64, QSet<int>> byChecksum;
    QHash<int, QSet<int>> byAthlete;
    QHash<int, QSet<int>> byTeam;
    bool known = false;
};
