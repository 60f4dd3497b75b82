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
