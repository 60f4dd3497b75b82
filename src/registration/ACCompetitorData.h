#pragma once

#include "records/ACTeamData.h"
#include "records/OrvoDBList.h"
#include "records/StoredRow.h"
#include "registration/StarterTable.h"
#include "registration/Starter_t.h"
#include "storage/ACFigureNumberList.h"
#include "storage/OrvoDB.h"

#include <QString>

class MeldeListeDB;

// One registration entry, the score sheet of a single rider, pair or team in
// one discipline: its routine (or declared points only), its line-up with
// personal best in the embedded team record, and the team it belongs to. It
// is kept as one row of table "starter" of the registration database.
class ACCompetitorData
{
public:
    static const char* const tableName;
    static const int athleteSlots = 6;

    ACCompetitorData() = default;
    explicit ACCompetitorData(const Starter_t& record);
    ACCompetitorData(const ACCompetitorData&) = default;
    ACCompetitorData& operator=(const ACCompetitorData&) = default;
    virtual ~ACCompetitorData() = default;

    // The embedded team's validity test; the flags stay in the team.
    virtual bool isValid() const { return team.isValid(); }
    virtual int clubID() const { return clubId; }
    virtual bool setGender(GESCHLECHT g);
    // Refuses, without force, a discipline other than that of the routine;
    // with force the routine is emptied.
    virtual bool setDisci(DISZIPLINART d, bool force);
    virtual bool setAgeClass(AK ak);
    // Sets regular slot i (0 to 5), filling the slots before it with 0.
    virtual bool setAthleteID(int i, int athleteId);
    virtual bool setFigure(int i, const QString& code);
    // Hundredths of a point.
    virtual void setGivenPoints(int hundredths) { givenPoints = hundredths; }
    virtual void setGivenPoints(double points);

    // Back to an empty entry; the statement buffer keeps its text.
    void clear();
    // Sets the sheet name; an entry of no team names its team record alike.
    void Name(const QString& text);
    void setPbPlace(const QString& text);
    GESCHLECHT gender() const { return team.gender; }
    AK ageClass() const { return team.ageClass; }
    // The routine's discipline, or the team record's for an entry without figures.
    DISZIPLINART disci() const;
    bool isAnnouncementOnly() const { return figures.isEmpty(); }
    QString figure(int i) const;
    int athleteID(int i) const;

    Starter_t toStarter() const;
    bool operator==(const Starter_t& record) const;
    bool operator==(const ACCompetitorData& other) const;
    bool operator!=(const ACCompetitorData& other) const { return !(*this == other); }
    bool isSame(const ACCompetitorData& other) const;
    // Takes over what the other entry has and this one lacks (or everything
    // with overwrite); conflicts kept go to the report as HTML lines. True
    // when anything was taken over.
    bool merge(const ACCompetitorData& other, bool overwrite, QString* report);
    void dump() const;

    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);
    // Always adds a row; the id becomes the new row id, or -1 on failure.
    int insert(OrvoDB& db);
    // Writes the entry into its own row of its own file (StoredRow);
    // without an id the error code becomes 9.
    bool update(OrvoDB& db);
    // Why the last insert or update was refused, naming the entry; empty
    // when the database failed or nothing was refused.
    const QString& refusal() const { return stored.refusal(); }
    // The insert of this entry's row, with the values of its write: its
    // row, and for an entry of a team also the team's personal best, which
    // is the entry's.
    QString& sqlInsertUpdate(SqlValues& values);
    // With among only the rows of those ids are searched (none for an empty
    // list): a caller that knows which rows may pass spares a scan of the table.
    static bool getACCompetitors(OrvoDB& db, OrvoDBList<ACCompetitorData>& list,
                                 const ACCompetitorData* filter, STARTER_ORDER order,
                                 const QList<int>* among = nullptr);
    // The rows these searches read into entries, those the line-up then
    // leaves out included, for tests that hold a search to the stored
    // entries that can pass its filter.
    static int rowsReadRun() { return rowsRead; }
    // The entry of this row id with its team row; false, with the entry
    // unchanged, when there is none.
    static bool getACCompetitorById(OrvoDB& db, ACCompetitorData& entry, unsigned id);
    // Gives the team's row id to every entry of its line-up that has no team
    // yet; the number of entries assigned, -1 for a team without row id.
    static int assignCompetitorsToTeam(MeldeListeDB& db, const ACTeamData& team);

    // In memory only; the registration database fills it after loading.
    int startNumber = 0;
    // -1 for athletes of several clubs, 0 none.
    int clubId = 0;
    QString wbName;
    ACFigureNumberList figures;
    // The line-up, personal best and team of the entry; its id is the row id
    // in table "Teams", 0 for an entry of no team.
    ACTeamData team;
    // Hundredths of a point.
    int givenPoints = 0;
    ID id = 0;
    int errorCode = 0;
    QString sqlText;

private:
    void readRow(const QStringList& cells);
    static void readInto(ACCompetitorData& entry, const QStringList& cells,
                         const QVector<SqlCell>& storedCells, OrvoDB& db);
    // The values of the write in statement order, before unchanged ones
    // become their stored cells.
    SqlValues rowValues() const;
    void readTeamCells(const QStringList& cells);
    bool mergePersonalBest(const ACCompetitorData& other, bool overwrite, QString* report);
    bool mergeCodes(const ACCompetitorData& other, bool overwrite, QString* report);
    bool mergeAthletes(const ACCompetitorData& other);
    bool mergeFigures(const ACCompetitorData& other, bool overwrite, QString* report);

    static int rowsRead;

    // The entry's row and its team's personal best as read, and their file,
    // so that what the user did not change is written back as stored, into
    // that row only.
    StoredRow stored;
};
