#pragma once

#include "records/StoredRow.h"
#include "storage/OrvoDB.h"

#include <QDate>
#include <QList>
#include <QString>

// One competition: its day, place, organiser and name, stored in the table
// "wettkampf". Every registration, score sheet and export refers to one.
class Competition
{
public:
    Competition();

    void clear();
    bool isValid() const;

    QString sqlInsertUpdate();
    int insert(OrvoDB& db);
    bool update(OrvoDB& db);

    static bool deleteCompetition(OrvoDB& db, unsigned id);
    static bool getCompetitions(OrvoDB& db, QList<Competition>& list, const Competition* filter);
    static bool getCompetitionById(OrvoDB& db, Competition& competition, unsigned id);
    static bool createTable(OrvoDB& db);
    static bool alterTable(OrvoDB& db);

    QDate date;
    QString ort;
    QString veranstalter;
    QString name;
    int errorId = OrvoDB::MSG_OK;
    int id = 0;
    QString sqlText;

private:
    SqlValues sqlValues() const;
    static Competition fromRow(const QStringList& row);
    static void readInto(Competition& competition, const QStringList& row,
                         const QVector<SqlCell>& cells);

    // The row as read, so that what the user did not change is written back
    // as stored.
    StoredRow stored;
};
