#pragma once

#include <QtGlobal>

class ACTeamData;

// The older fixed-size record of one competitor entry, field by field like
// the columns of the starter table. Texts are UTF-8, NUL-terminated within
// their width. New code uses ACCompetitorData, which converts from and to it.
struct Starter_t
{
    static const int nameSize = 64;
    static const int placeSize = 32;
    static const int athleteSlots = 6;
    static const int figureSlots = 30;
    static const int figureSize = 8;

    qint32 ID;
    qint32 Verein;
    char WbName[nameSize];
    qint32 s[athleteSlots];
    quint32 Prufsumme;
    qint32 PbDatum;
    char PbOrt[placeSize];
    qint32 m_w;
    qint32 Diszi;
    qint32 AK;
    quint16 Bestleistung;
    quint16 aufgestellt;
    char u[figureSlots][figureSize];
    // Room the record's layout keeps after the figures; always zero.
    char reserved[16];
    qint32 Startnummer;
    qint32 teamID;
};

// Fills the athletes, discipline, name, personal best, gender and age class
// of the record from the team; the record's other fields stay.
void team2starter(Starter_t& record, const ACTeamData& team);
// The team of those fields of the record; no team id, substitutes, UCI name
// or e-mail.
void starter2team(ACTeamData& team, const Starter_t& record);
