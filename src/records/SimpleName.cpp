#include "records/SimpleName.h"

#include "storage/OrvoHelpers.h"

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

void SimpleName::readInto(SimpleName& name, const QStringList& texts, const QVector<SqlCell>& cells)
{
    name.id = qMax(atoi(texts.value(0)), 0);
    name.setName(texts.value(1));
    name.stored.keep(cells, name.rowValues());
}

SqlValues SimpleName::sqlValues() const
{
    return stored.unchangedKept(rowValues());
}

SqlValues SimpleName::rowValues() const
{
    return {id > 0 ? QVariant(id) : QVariant(), cleanString(name)};
}
