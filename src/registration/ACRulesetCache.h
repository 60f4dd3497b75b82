#pragma once

#include "storage/ACFigure.h"
#include "storage/ACFigureNumber.h"
#include "storage/OrvoTypes.h"
#include "storage/Passages.h"
#include "storage/ReglementDB.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>

// What the score-sheet checks ask the ruleset about each discipline met so
// far: its age classes, its figures (with an index by figure number), the rule lists of
// restricted passages, turns on the spot and separate figures, and the
// routine limits of each age class. Checking many score sheets in a row so
// reads each of them once. What could not be read (and a discipline without
// figures) is asked for again every time. clear() forgets everything, for a
// ruleset that was reopened or replaced; what was handed out stays valid
// until then.
class ACRulesetCache
{
public:
    // A rule list with the ruleset's limit of the discipline (0: none).
    // The limit is set by a constructor, not by a default member
    // initializer: clang 14 then drops the code of functions that take the
    // list through a lambda, since the list is instantiated (in the optional
    // slots below) before this class is complete.
    template <typename T> struct LimitedList
    {
        LimitedList() : limit(0) {}

        int limit;
        QList<T> items;
    };

    struct RoutineLimits
    {
        // -1: the ruleset sets no limit.
        int maxFigures = -1;
        int maxOnOneWheel = 0;
        int minOnOneWheel = 0;
    };

    // Empty when the discipline has none.
    QList<ReglementDB::AgeClassValues> ageClasses(ReglementDB& reglement, DISZIPLINART d);
    const QList<ACFigure>& figures(ReglementDB& reglement, DISZIPLINART d);
    // The figure of that number among the discipline's; null when the
    // ruleset lacks it.
    const ACFigure* find(ReglementDB& reglement, DISZIPLINART d, const ACFigureNumber& number);
    // Null when the passage table could not be read.
    const QList<Passages>* restrictedPassages(ReglementDB& reglement, DISZIPLINART d);
    // Null when the table could not be read.
    const LimitedList<int>* turnsOnSpot(ReglementDB& reglement, DISZIPLINART d);
    const LimitedList<ACFigureNumber>* separateFigures(ReglementDB& reglement, DISZIPLINART d);
    const RoutineLimits& routineLimits(ReglementDB& reglement, DISZIPLINART d, AK ak);
    void clear() { disciplines.clear(); }

private:
    struct FigureIndex
    {
        QList<ACFigure> figures;
        QHash<QString, int> index;
    };

    // The youth-team option of the ruleset changes a team's age classes.
    struct AgeClasses
    {
        bool youthTeams = false;
        QList<ReglementDB::AgeClassValues> classes;
    };

    struct Discipline
    {
        std::optional<AgeClasses> ageClasses;
        std::optional<FigureIndex> figures;
        std::optional<QList<Passages>> passages;
        std::optional<LimitedList<int>> turns;
        std::optional<LimitedList<ACFigureNumber>> separate;
        std::map<AK, RoutineLimits> limits;
    };

    const FigureIndex* figureIndex(ReglementDB& reglement, DISZIPLINART d);

    std::map<DISZIPLINART, Discipline> disciplines;
};
