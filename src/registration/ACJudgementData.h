#pragma once

#include "records/OrvoDBList.h"
#include "registration/ACFigureJudgement.h"
#include "registration/ACJudgementTimestamps.h"
#include "registration/Wertung_t.h"
#include "storage/OrvoDB.h"
#include "storage/OrvoQuery.h"

#include <QDateTime>
#include <QString>
#include <QVector>

// What the panel of judges recorded for one score sheet at one competition:
// the marks of the start row, the 30 figure rows and the end row, the two
// deductions, the jury, the names of announcer, writer and chief, the state
// and the running times. The tables "wertung" and "zeiten" hold it in the
// older judgement database; this program only reads them.
class ACJudgementData
{
public:
    // Entry 0 is the start row, 1 to 30 the figure rows, 31 the end row.
    static const int entryCount = 32;
    static const int endRow = entryCount - 1;

    ACJudgementData();
    explicit ACJudgementData(const Wertung_t& record);

    void clear();
    bool isValid() const { return WbID > 0; }
    // A judgement in state 1 or 3 is still being worked on.
    bool isCloseable() const { return state != 1 && state != 3; }

    bool operator==(const ACJudgementData& other) const;
    bool operator!=(const ACJudgementData& other) const { return !(*this == other); }
    bool operator==(const Wertung_t& record) const { return *this == ACJudgementData(record); }

    ACFigureJudgement judgementSummary() const;
    int totalTactical() const;
    void dump() const;

    Wertung_t toWertung() const;

    // Judgements are never written by this program.
    int insert(OrvoDB&) { return -1; }
    bool update(OrvoDB&) { return false; }
    QString& sqlInsertUpdate() { return sqlBuffer; }

    // The query of the rows of "wertung" the filter selects: without filter
    // every row; a filter ID other than 0 selects that row, otherwise WbID
    // (when at least 1) and WettID (when at least 0) select.
    static OrvoQuery selectQuery(const ACJudgementData* filter);
    static QString selectStatement(const ACJudgementData* filter, SqlValues& values);
    static bool getACJudgements(OrvoDB& db, OrvoDBList<ACJudgementData>& list,
                                const ACJudgementData* filter);
    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);

    int WbID = 0;
    int WettID = 0;
    int startNumber = 0;
    QDateTime timeStamp;
    int jury = 0;
    int state = 0;
    // Hundredths of a point.
    int difficultyDeduction = 0;
    int executionDeduction = 0;
    QVector<ACFigureJudgement> entries;
    QString announcer;
    QString writer;
    QString chief;
    ACJudgementTimestamps times;
    int ID = 0;

private:
    void readRow(const QStringList& cells);
    void readTimes(OrvoDB& db);

    QString sqlBuffer;
};
