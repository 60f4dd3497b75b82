#pragma once

#include "legacy/StartErgebnis_t.h"
#include "records/ACTeamData.h"
#include "records/OrvoDBList.h"
#include "registration/ACJudgementData.h"
#include "registration/MeldeListeDB.h"
#include "registration/Starter_t.h"
#include "registration/Wertung_t.h"
#include "storage/QPtrList.h"

// The older judgement list: a registration database whose file also keeps
// the judges' marks of every score sheet at every competition (table
// "wertung"), the running times of each judgement ("zeiten") and the sheets
// that start out of competition ("OOC"). It refuses every change that would
// leave a judgement without its sheet or competition. Only old judgement
// files are read and written with it; no window of the program opens one.
class WertungListeDB : public MeldeListeDB
{
    Q_OBJECT

public:
    static const int judgementMagic = 640112;

    explicit WertungListeDB(QObject* parent = nullptr);

    bool checkDB() override;
    bool deleteWettkampf(unsigned id) override;
    bool alterTable() override;
    // Refuses a change of the figures while judgements refer to the sheet; a
    // single judgement of an absent athlete or one with a medical
    // certificate is dropped first.
    bool updateStarter(Starter_t& s) override;
    bool deleteStarter(unsigned id) override;
    // A sheet's judgements carry no start number: the sheet id stands for it.
    int getStartnummer(int sheet) override;
    // Without filter every judgement; a filter ID other than 0 selects that
    // row, otherwise the filter's WbID (when at least 1) and WettID (when at
    // least 0, so 0 selects the training judgements) select. The list owns
    // the records it receives.
    virtual bool getWertung(QPtrList<Wertung_t*>& list, const Wertung_t* filter);
    virtual bool getACJudgements(OrvoDBList<ACJudgementData>& list, const ACJudgementData* filter);

    // Turns the teams of the old table "mannschaft" into teams of their own.
    void convertMannschaft2Team();

    // The write of the record's row with every value bound, names cut and
    // cleaned in place; an ID below 1 lets the database number the row.
    static void sqlWertung(Wertung_t& w, QString& statement, SqlValues& values);
    // The new row id, with the stored row copied back into the record; -1
    // when nothing was stored. The times are written by insertZeiten.
    int insertWertung(Wertung_t& w);
    bool updateWertung(Wertung_t& w);
    // Replaces the marks of one figure slot (1 to 30) of a stored judgement.
    bool updateWertung(int id, int figure, UebungsWertung& marks);
    bool getWertungById(Wertung_t& w, unsigned id);
    bool getACJudgementById(ACJudgementData& j, unsigned id);
    // Cuts the names to their width without splitting a character and makes
    // them safe for the file.
    static void terminateWertung(Wertung_t& w);
    // Only a training judgement may be deleted; its times go with it.
    bool deleteWertung(unsigned id);
    // Every judgement of the sheet, or of all sheets for an id below 1.
    bool deleteAllWertungen(int wbId);

    // Stores the times of a judgement in place of those it had.
    bool insertZeiten(int id, const WertungTimes_t& t);
    bool getZeiten(int id, WertungTimes_t& t);
    bool deleteZeiten(int id);

    bool deleteAllStarter();
    bool deleteAllSportler();

    // The result list of one category of a competition, optionally of one
    // federation's clubs: a header entry at every change of category, then
    // one entry per sheet with its result averaged over the juries, placed.
    // False, with an empty list, when the query fails. Only one result list
    // may be read at a time in the whole program.
    bool getStartErgebnisListe(StartErgebnisList& list, int competition, DISZIPLINART d, AK ak,
                               GESCHLECHT g, const QString& federation);
    bool getStartErgebnisListe(StartErgebnisList& list, int competition, int category,
                               const QString& federation);
    // Appends the entry being read with its result from the jury slots.
    void addToErgebnisList(StartErgebnisList& list);
    // Places 1, 1, 3 ... per category; entries out of competition follow.
    void calPlatz(StartErgebnisList& list);

    void getOOCList(int competition, QList<int>& sheets);
    bool isOOC(int competition, int sheet);
    void setOOC(int competition, int sheet);
    void unsetOOC(int competition, int sheet);
    // The chief judges, announcers and writers of the competition's
    // judgements, each name once.
    bool getJury(QStringList& names, int competition, int unused);

signals:
    // The row id of the judgement; 0 when several were removed.
    void signalWertungChanged(int id);
    void signalWertungRemoved(int id);

private:
    // The newest finished judgement of one jury for the sheet being read.
    struct JuryTotals_t
    {
        qint32 timeStamp;
        qint32 AbzugSchw;
        qint32 AbzugAusf;
        qint32 T[Wertung_t::tacticalEntries];
        qint32 state;
    };
    static const int juryCount = 3;

    bool createWertungTable();
    static QString ergebnisStatement(int competition, int category, const QString& federation,
                                     SqlValues& values);
    void readErgebnisRow(StartErgebnisList& list, const QStringList& row, const QList<int>& ooc,
                         int& category);
    void takeJudgement(const QStringList& row);
    void labelCombinedPairs(StartErgebnisList& list);
    bool addMissingColumns(const QStringList& columns, bool ok);
    bool refusedIndex(unsigned id, const QString& prefix = QString());
    // The judgements of the sheet (all for an id below 1) with their times,
    // inside the caller's transaction.
    bool deleteJudgementsOf(int wbId);
    bool writeWertung(Wertung_t& w, qint64* newId);
    bool readZeiten(int id, WertungTimes_t& t);
    void compareWithJudgements(const QPtrList<Wertung_t*>& list, const Wertung_t* filter);

    StartErgebnis_t m_current;
    bool m_hasCurrent = false;
    static JuryTotals_t m_juryTotals[juryCount];
};

// One team for each row of the old table "mannschaft": column 6 holds the
// discipline, column 7 the name, every other column an athlete id.
OrvoDBList<ACTeamData> getOldMannschaften(WertungListeDB& db);
