/*
 * Holds one name row: setName normalises the text, and readInto fills the name and keeps the cells
 * read, through StoredRow. insert and update pass StoredRow the table, columns, values and a
 * record label.
 */
#include "records/SimpleName.h"

#include "storage/OrvoHelpers.h"

#include <QCoreApplication>

SimpleName::SimpleName(const QString& text, int rowId) : id(qMax(rowId, 0))
{
    setName(text);
}

void SimpleName::setName(const QString& text)
{
    name = cleanString(text.simplified());
}

const QStringList& SimpleName::columns()
{
    static const QStringList names{"ID", "NAME"};
    return names;
}

void SimpleName::readInto(SimpleName& name, const QStringList& texts, const QVector<SqlCell>& cells,
                          OrvoDB& db)
{
    // A non-numeric or negative id text gives 0, the not-stored state.
    name.id = qMax(atoi(texts.value(0)), 0);
    name.setName(texts.value(1));
    name.stored.keep(db, cells, name.rowValues());
}

int SimpleName::insert(OrvoDB& db, const QString& table)
{
    id = stored.insert(db, rowWrite(table));
    return id;
}

bool SimpleName::update(OrvoDB& db, const QString& table)
{
    return stored.update(db, rowWrite(table));
}

StoredRow::Write SimpleName::rowWrite(const QString& table) const
{
    return {table, columns(), rowValues(),
            QCoreApplication::translate("SimpleName", "Der Name <b>%1</b>").arg(asRichText(name))};
}

SqlValues SimpleName::rowValues() const
{
    // A record with id 0 writes a null ID.
    return {id > 0 ? QVariant(id) : QVariant(), cleanString(name)};
}
