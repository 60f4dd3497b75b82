#pragma once

#include "records/StoredRow.h"
#include "storage/OrvoQuery.h"

#include <QString>
#include <QStringList>

// The order of entry queries.
enum STARTER_ORDER
{
    UNORDERED = 0,
    ORDER_BY_DISZI = 1,
    ORDER_BY_AK = 2,
    ORDER_BY_AUFGESTELLT = 3,
    ORDER_BY_BESTLEISTUNG = 4,
    ORDER_BY_ID = 5,
    ORDER_BY_ID_DESCENDING = 6
};

// The entry table "starter" of the registration database: its layout, the
// one query of entries joined with their team row and the write of a row.
// Both the entry interface (ACCompetitorData) and the older starter interface
// (Starter_t) read and write entries through it; each adds only its filters.
class StarterTable
{
public:
    // Cells of a row of select(): the starter columns in table order, then
    // those of the entry's team row (empty when the entry has no team row).
    enum Cell
    {
        CELL_ID = 0,
        CELL_VEREIN = 1,
        CELL_WBNAME = 2,
        CELL_FIRST_ATHLETE = 3,
        CELL_PRUFSUMME = 9,
        CELL_PBDATUM = 10,
        CELL_PBORT = 11,
        CELL_M_W = 12,
        CELL_DISZI = 13,
        CELL_AK = 14,
        CELL_BESTLEISTUNG = 15,
        CELL_AUFGESTELLT = 16,
        CELL_FIRST_FIGURE = 17,
        CELL_TEAM_ID = 47,
        CELL_TEAM_ROW = 48,
        CELL_TEAM_DATE = 49,
        CELL_TEAM_PLACE = 50,
        CELL_TEAM_BEST = 51,
        CELL_TEAM_NAME = 52,
        CELL_TEAM_DISZI = 53,
        CELL_TEAM_EMAIL = 54,
        CELL_TEAM_FIRST_MEMBER = 55
    };
    // Regular and substitute slots of the team row.
    static const int teamMemberCells = 8;

    static QString name();
    static QString createStatement();
    // The starter columns in table order.
    static const QStringList& columns();
    // A starter column named for the joined query, as "starter.Diszi".
    static QString column(const QString& name);
    // Every entry with its team row, unfiltered and unordered.
    static OrvoQuery select();
    static void orderBy(OrvoQuery& query, STARTER_ORDER order);
    // Entries whose starter column holds the value.
    static void require(OrvoQuery& query, const QString& column, const QVariant& value);
    // Entries of the club; entries of athletes of several clubs (a negative
    // club) pass every club filter.
    static void requireClub(OrvoQuery& query, int club);
    // How a refusal names the entry of this name.
    static QString recordName(const QString& wbName);
    // Writes an entry as a new row (with newId, which gets its id) or into
    // the row it was read from (StoredRow), and for an entry of a team the
    // team's personal best, together or not at all. The values stand in
    // column order, for a team followed by date, place, points and team id.
    static bool write(OrvoDB& db, StoredRow& row, const SqlValues& values, const QString& record,
                      int* newId);
    // The cells of a row of select() in the order of the write's values, so
    // that a write can keep those it does not change as stored.
    static QVector<SqlCell> inWriteOrder(const QVector<SqlCell>& cells);
};
