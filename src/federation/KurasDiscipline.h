#pragma once

#include "storage/OrvoTypes.h"

#include <QString>

// One category of the federation's registration software: age class,
// discipline kind and gender (1 male or open, 2 female) are its key, the
// name is what the registration file names it, the number is the
// federation's own.
struct KurasDiscipline
{
    AK ageClass;
    DISZIPLINART kind;
    GESCHLECHT gender;
    const char* name;
    int number;

    QString nameText() const { return QString::fromUtf8(name); }

    // The first row of the key in table order, or null.
    static const KurasDiscipline* find(AK ageClass, DISZIPLINART kind, GESCHLECHT gender);
    // The category name of the key, "unbekannt" when no row has it.
    static QString categoryName(AK ageClass, DISZIPLINART kind, GESCHLECHT gender);
};

// The federation's 50 categories in the order its software lists them.
constexpr int kurasDisciplineCount = 50;
extern const KurasDiscipline kurasDisciplines[kurasDisciplineCount];
