/*
 * Converts between a team (ACTeamData) and the older fixed-size Starter_t record, field by field
 * in both directions. Texts pass through fixed-width NUL-terminated buffers and the personal
 * best's date through a time_t count.
 */
#include "registration/Starter_t.h"

#include "records/ACTeamData.h"
#include "storage/OrvoHelpers.h"

void team2starter(Starter_t& record, const ACTeamData& team)
{
    // Slots past the team's regulars become 0, since value() gives its default there; regulars
    // beyond the six slots are dropped.
    for (int slot = 0; slot < Starter_t::athleteSlots; ++slot)
        record.s[slot] = team.regulars.value(slot, 0);
    record.Diszi = team.discipline;
    toCString(record.WbName, team.name(), Starter_t::nameSize);
    // An invalid date is stored as 0.
    record.PbDatum = team.bestDate.isValid() ? qint32(toTime_t(team.bestDate)) : 0;
    toCString(record.PbOrt, team.bestPlace, Starter_t::placeSize);
    record.Bestleistung = team.bestPoints;
    record.m_w = team.gender;
    record.AK = team.ageClass;
}

void starter2team(ACTeamData& team, const Starter_t& record)
{
    team.clear();
    for (int athlete : record.s)
        team.addRegular(athlete);
    team.discipline = record.Diszi;
    QString text;
    team.setName(fromCString(text, record.WbName, Starter_t::nameSize));
    team.bestDate = fromTime_t(record.PbDatum);
    team.bestPlace = fromCString(text, record.PbOrt, Starter_t::placeSize);
    team.bestPoints = record.Bestleistung;
    team.gender = record.m_w;
    team.ageClass = record.AK;
}
