#pragma once

#include "records/ACTeamData.h"
#include "records/AddressDB.h"
#include "registration/ACCompetitorData.h"
#include "registration/Starter_t.h"
#include "storage/QPtrList.h"

// The registration database: the address data together with the competitor
// entries (table "starter") and the teams (table "Teams"). It sets up and
// upgrades these tables, refuses deletions that would leave an entry or team
// pointing at a missing club, athlete or team, and tells open listings and
// editors of every change by its signals.
class MeldeListeDB : public AddressDB
{
    Q_OBJECT

public:
    static const int registrationMagic = 640111;

    explicit MeldeListeDB(QObject* parent = nullptr);

    bool checkDB() override;
    bool deleteClub(unsigned id) override;
    bool deleteAthlete(unsigned id) override;
    // Joins two records of the same athlete into the smaller id, moving every
    // entry and team to it; 0, with the reason in the error text, when the
    // join failed and nothing was changed.
    unsigned joinAthletes(unsigned a, unsigned b) override;
    bool alterTable() override;

    // The older interface of the entries, by the fixed-size record, kept for
    // the older judgement database. New code calls the entry interface below:
    // getACCompetitors, getACCompetitorById, getACCompetitorsByCombined,
    // getACCompetitorsByTeam, insertACCompetitor, updateACCompetitor and
    // deleteStarter. Its queries make the list own the records they append.
    bool getStarter(QPtrList<Starter_t*>& list, const Starter_t* filter, STARTER_ORDER order);
    bool getStarterById(Starter_t& record, unsigned id);
    bool getStarterByCombined(QPtrList<Starter_t*>& list, int category, STARTER_ORDER order);
    bool getStarterByTeam(QPtrList<Starter_t*>& list, int teamId, STARTER_ORDER order);
    // The values of the record's write as it stands: its row, and for an
    // entry of a team also the team's personal best.
    static SqlValues starterValues(const Starter_t& record);
    // The new row id, with the stored row copied back into the record; -1
    // when nothing was stored.
    int insertStarter(Starter_t& record);
    virtual bool updateStarter(Starter_t& record);
    static void terminateStarter(Starter_t& record);
    // Names the sheet after its athletes or its club, keeping a team's number.
    void setWbName(Starter_t& record);

    int insertACCompetitor(ACCompetitorData& entry);
    virtual bool updateACCompetitor(ACCompetitorData& entry);
    bool updateCompetitorName(int id, const QString& name);
    // With among only the rows of those ids are searched, see
    // ACCompetitorData::getACCompetitors.
    bool getACCompetitors(OrvoDBList<ACCompetitorData>& list, const ACCompetitorData* filter,
                          STARTER_ORDER order, const QList<int>* among = nullptr);
    bool getACCompetitorById(ACCompetitorData& entry, unsigned id);
    // Keeps the athletes and substitutes of all these entries, read
    // together, for a caller about to look at every entry's line-up.
    void keepAthletesOf(const OrvoDBList<ACCompetitorData>& entries);
    bool getACCompetitorsByCombined(OrvoDBList<ACCompetitorData>& list, int category,
                                    STARTER_ORDER order);
    bool getACCompetitorsByTeam(OrvoDBList<ACCompetitorData>& list, int teamId,
                                STARTER_ORDER order);
    virtual bool deleteStarter(unsigned id);
    int StarterCount();
    // Start numbers are not stored: 0 here, a derived database may number.
    virtual int getStartnummer(int id);
    int assignCompetitorsToTeam(const ACTeamData& team);

    int insertTeam(ACTeamData& team);
    bool updateTeam(ACTeamData& team);
    bool deleteTeam(unsigned id);
    bool getTeamById(ACTeamData& team, unsigned id);
    bool getTeams(OrvoDBList<ACTeamData>& list, const ACTeamData* filter);
    bool getTeamsForDiszi(OrvoDBList<ACTeamData>& list, DISZIPLINART d);

signals:
    // Before each write of the older record interface; a receiver may refuse
    // it by setting ok to false.
    void starterHook(Starter_t& starter, bool& ok);
    void signalStarterChanged(int id);
    void signalStarterRemoved(int id);
    void signalTeamChanged(int id);
    void signalTeamRemoved(int id);

protected:
    // The number of rows meeting the condition, -1 when it cannot be told.
    int countRows(const char* table, const QString& condition, const SqlValues& values);
    // True, with the reason in the error text, while rows meet the condition
    // or when that cannot be told, so that nothing is deleted on a guess.
    bool refuseWhileUsed(const char* table, const QString& condition, const SqlValues& values,
                         const QString& refusal);

private:
    void setUpNewFile();
    bool refuseWhileAthleteUsed(unsigned id);
    bool moveAthlete(unsigned from, unsigned to);
    bool writeStarter(const char* operation, const Starter_t& record, int* newId);
    bool readStoredRow(const Starter_t& record, StoredRow& row);
    void compareWithEntries(const QPtrList<Starter_t*>& list, bool found, const Starter_t* filter,
                            STARTER_ORDER order);
    bool vetoed(Starter_t& record, const QString& operation);
    bool athleteAt(Athlete& athlete, int id);
    QString singleName(const Starter_t& record);
    QString pairName(const Starter_t& record);
    QString teamName(const Starter_t& record);
    QString clubText(const Starter_t& record);
};
