#pragma once

#include "records/OrvoDBList.h"
#include "records/StoredRow.h"
#include "records/TeamDataBase.h"
#include "storage/OrvoDB.h"

#include <QDate>
#include <QString>

// An artistic-cycling team: its size comes from the ruleset's number of
// athletes of the discipline; it adds the team's personal best and contact
// e-mail, and keeps itself as one row of table "Teams" of the registration
// database.
class ACTeamData : public TeamDataBase
{
public:
    static const char* const tableName;

    ACTeamData() = default;
    explicit ACTeamData(const TeamDataBase& team);

    void clear() override;
    int minimumRegularAthletes() const override;
    int maximumRegularAthletes() const override;
    int maximumSubstituteAthletes() const override;
    void dump() const override;

    bool operator==(const ACTeamData& other) const;
    bool operator!=(const ACTeamData& other) const { return !(*this == other); }

    // The statement that inserts this team as one row, with its values.
    QString& sqlInsertUpdate(SqlValues& values);
    const QString& sqlText() const { return m_sqlText; }
    // Always adds a row; the id becomes the new row id, or -1 on failure.
    int insert(OrvoDB& db);
    // Writes the team into its own row of its own file (StoredRow); without
    // an id the last error becomes 9.
    bool update(OrvoDB& db);
    // Why the last insert or update was refused, naming the team; empty
    // when the database failed or nothing was refused.
    const QString& refusal() const { return stored.refusal(); }

    static bool deleteTeam(OrvoDB& db, unsigned id);
    static bool getTeams(OrvoDB& db, OrvoDBList<ACTeamData>& list, const ACTeamData* filter);
    static bool getTeamsForDiszi(OrvoDB& db, OrvoDBList<ACTeamData>& list, DISZIPLINART d);
    static bool getTeamById(OrvoDB& db, ACTeamData& team, unsigned id);
    // The teams of the ids, in one statement; none for no ids.
    static bool getTeamsByIds(OrvoDB& db, OrvoDBList<ACTeamData>& list, const QList<int>& ids);
    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);

    QDate bestDate;
    QString bestPlace;
    // Hundredths of a point.
    quint16 bestPoints = 0;
    QString email;

private:
    void readRow(const QStringList& cells);
    static void readInto(ACTeamData& team, const QStringList& cells,
                         const QVector<SqlCell>& storedCells, OrvoDB& db);
    SqlValues rowValues() const;
    StoredRow::Write rowWrite() const;

    QString m_sqlText;
    // The row as read, so that what the user did not change is written back
    // as stored.
    StoredRow stored;
};

template <> struct OrvoDBListTraits<ACTeamData>
{
    static QString word() { return QStringLiteral("Team"); }
    static QString name(const ACTeamData& team) { return team.name(); }
    static int id(const ACTeamData& team) { return team.id; }
};
