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

    // Always adds a row; the id becomes the new row id, or -1 on failure.
    int insert(OrvoDB& db);
    // Writes the competition into its own row of its own file (StoredRow);
    // without an id the error id becomes 9.
    bool update(OrvoDB& db);
    // Why the last insert or update was refused, naming the competition;
    // empty when the database failed or nothing was refused.
    const QString& refusal() const { return stored.refusal(); }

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

private:
    SqlValues sqlValues() const;
    StoredRow::Write rowWrite() const;
    static Competition fromRow(const QStringList& row);
    static void readInto(Competition& competition, const QStringList& row,
                         const QVector<SqlCell>& cells, OrvoDB& db);

    // The row and file the competition was read from, so that what the user
    // did not change is written back as stored, into that row only.
    StoredRow stored;
};
