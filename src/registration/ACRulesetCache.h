#pragma once

#include "storage/ACFigure.h"
#include "storage/ACFigureNumber.h"
#include "storage/OrvoTypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>

class ReglementDB;

// The ruleset's figures of each discipline met so far, with an index by
// figure number, so that checking many score sheets in a row reads the
// figures of a discipline once. A discipline without figures (or whose
// figures could not be read) is asked for again every time. clear() forgets
// everything, for a ruleset that was reopened or replaced; the lists handed
// out stay valid until then.
class ACFigureCache
{
public:
    const QList<ACFigure>& figures(ReglementDB& reglement, DISZIPLINART d);
    // The figure of that number among the discipline's; null when the
    // ruleset lacks it.
    const ACFigure* find(ReglementDB& reglement, DISZIPLINART d, const ACFigureNumber& number);
    void clear() { disciplines.clear(); }

private:
    struct Discipline
    {
        QList<ACFigure> figures;
        QHash<QString, int> index;
    };

    const Discipline* discipline(ReglementDB& reglement, DISZIPLINART d);

    std::map<DISZIPLINART, Discipline> disciplines;
};
