#include "registration/StoredSheetIndex.h"

#include "registration/StarterTable.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoHelpers.h"

#include <algorithm>

namespace {
// The cells each row is read with, in this order.
enum IndexCell
{
    INDEX_ID = 0,
    INDEX_CHECKSUM = 1,
    INDEX_TEAM = 2,
    INDEX_FIRST_ATHLETE = 3
};

// Bound values are limited: ids beyond as many are searched in the whole
// table.
const int mostCandidates = 500;

QString selection()
{
    return QStringLiteral("SELECT ID, Prufsumme, teamID, s0, s1, s2, s3, s4, s5 FROM %1")
        .arg(StarterTable::name());
}
} // namespace

bool StoredSheetIndex::read(OrvoDB& db)
{
    clear();
    resultList result;
    known = db.query(selection() + QLatin1Char(';'), result);
    if (!known)
        return false;
    for (const QStringList& row : qAsConst(result.rows))
        add(row);
    return true;
}

// A row that cannot be read leaves the index unknown: every search then
// reads the whole table.
void StoredSheetIndex::note(OrvoDB& db, int id)
{
    if (!known)
        return;
    resultList result;
    known = db.query(selection() + QStringLiteral(" WHERE ID = ?;"), {id}, result);
    if (known && !result.rows.isEmpty())
        add(result.rows.first());
}

void StoredSheetIndex::clear()
{
    byChecksum.clear();
    byAthlete.clear();
    byTeam.clear();
    known = false;
}

// The ids are taken as the entry's reading takes them (atoi), so that an
// entry the filter's line-up selects is found under each of its athletes.
void StoredSheetIndex::add(const QStringList& cells)
{
    const int id = atoi(cells.value(INDEX_ID));
    bool isNumber = false;
    const qint64 checksum = cells.value(INDEX_CHECKSUM).toLongLong(&isNumber);
    if (isNumber)
        byChecksum[checksum].insert(id);
    const int team = atoi(cells.value(INDEX_TEAM));
    if (team != 0)
        byTeam[team].insert(id);
    for (int slot = 0; slot < ACCompetitorData::athleteSlots; ++slot) {
        const int athlete = atoi(cells.value(INDEX_FIRST_ATHLETE + slot));
        if (athlete != 0)
            byAthlete[athlete].insert(id);
    }
}

bool StoredSheetIndex::mayHold(qint64 checksum) const
{
    return !known || checksum == 0 || byChecksum.contains(checksum);
}

// The filter selects by its team when it has one, else by every athlete of
// its line-up (the first as first athlete when it is the only one), else by
// club, gender and age class; the routine's checksum in every case. So an
// entry it selects is found under its team, under any one athlete of the
// line-up (the rarest is taken), or under its checksum.
bool StoredSheetIndex::candidates(const ACCompetitorData& filter, QList<int>& ids) const
{
    ids.clear();
    if (!known)
        return false;
    if (filter.id != 0) {
        ids << filter.id;
        return true;
    }
    ACTeamData lineUp;
    lineUp.addRegulars(filter.team.regulars);
    const qint64 checksum = filter.figures.checksum();
    if (filter.team.id >= 1) {
        ids = listed(byTeam.value(filter.team.id));
    } else if (!lineUp.regulars.isEmpty()) {
        const auto rarer = [this](int a, int b) {
            return byAthlete.value(a).size() < byAthlete.value(b).size();
        };
        const int rarest =
            *std::min_element(lineUp.regulars.cbegin(), lineUp.regulars.cend(), rarer);
        ids = listed(byAthlete.value(rarest));
    } else if (checksum != 0) {
        ids = listed(byChecksum.value(checksum));
    } else {
        return false;
    }
    if (ids.size() <= mostCandidates)
        return true;
    ids.clear();
    return false;
}
