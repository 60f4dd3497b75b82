#pragma once

#include "records/StoredRow.h"
#include "storage/OrvoDB.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One row of the plain names table "namen": a text and its row id.
class SimpleName
{
public:
    SimpleName() = default;
    SimpleName(const QString& text, int rowId);

    // Stores the text simplified and cleaned for storage.
    void setName(const QString& text);

    // The columns of its row, in the order of the values it writes.
    static const QStringList& columns();
    // A row read by columns(), its cells and file kept.
    static void readInto(SimpleName& name, const QStringList& texts, const QVector<SqlCell>& cells,
                         OrvoDB& db);
    // Adds a row to the table; the id becomes the new row id, or -1.
    int insert(OrvoDB& db, const QString& table);
    // Writes the name into its own row of its own file (StoredRow); the name
    // as read is written back as its stored cell while it is unchanged.
    bool update(OrvoDB& db, const QString& table);
    // Why the last insert or update was refused, naming the name; empty
    // when the database failed or nothing was refused.
    const QString& refusal() const { return stored.refusal(); }

    QString name;
    int id = 0;

private:
    SqlValues rowValues() const;
    StoredRow::Write rowWrite(const QString& table) const;

    StoredRow stored;
};
