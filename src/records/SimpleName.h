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
    // A row read by columns(), its cells kept as stored.
    static void readInto(SimpleName& name, const QStringList& texts, const QVector<SqlCell>& cells);
    // The values of its row (ID, NAME); the name as read is written back as
    // its stored cell while it is unchanged.
    SqlValues sqlValues() const;

    QString name;
    int id = 0;

private:
    SqlValues rowValues() const;

    StoredRow stored;
};
