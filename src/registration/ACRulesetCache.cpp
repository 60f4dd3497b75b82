#include "registration/ACFigureCache.h"

#include "storage/ACFigureQuery.h"
#include "storage/ReglementDB.h"

const QList<ACFigure>& ACFigureCache::figures(ReglementDB& reglement, DISZIPLINART d)
{
    static const QList<ACFigure> none;
    const Discipline* found = discipline(reglement, d);
    return found ? found->figures : none;
}

const ACFigure* ACFigureCache::find(ReglementDB& reglement, DISZIPLINART d,
                                    const ACFigureNumber& number)
{
    const Discipline* found = number.isValid() ? discipline(reglement, d) : nullptr;
    if (!found)
        return nullptr;
    const int position = found->index.value(number.toString(), -1);
    return position < 0 ? nullptr : &found->figures.at(position);
}

const ACFigureCache::Discipline* ACFigureCache::discipline(ReglementDB& reglement, DISZIPLINART d)
{
    const auto known = disciplines.find(d);
    if (known != disciplines.end())
        return &known->second;
    Discipline read;
    ACFigureQuery query;
    query.disci = d;
    if (!reglement.getUebungen(read.figures, &query) || read.figures.isEmpty())
        return nullptr;
    for (int i = 0; i < read.figures.size(); ++i) {
        const QString number = read.figures.at(i).number.toString();
        if (!number.isEmpty() && !read.index.contains(number))
            read.index.insert(number, i);
    }
    return &disciplines.emplace(d, std::move(read)).first->second;
}
