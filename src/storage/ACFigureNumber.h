#pragma once

#include "storage/OrvoTypes.h"

#include <QString>

// The number of a ruleset figure: four digits, the first of which names the
// discipline (1, 2, 4, 5, 6 or 7), a lower-case letter and an optional second
// letter 'a', such as "1001b" or "1001ba". Any other text is held as an empty
// number, so a number is either valid or empty.
class ACFigureNumber
{
public:
    ACFigureNumber() = default;
    // Deliberately implicit: a figure number is its text wherever one is read.
    ACFigureNumber(const QString& text);
    ACFigureNumber& operator=(const QString& text);

    bool isValid() const { return !text.isEmpty(); }
    static bool isValid(const QString& text);

    // 0 for an empty number.
    DISZIPLINART disci() const;
    // The four digits as a number, 1001 for "1001b"; 0 for an empty number.
    int figureGroup() const;
    QString toString() const { return text; }

    bool operator==(const ACFigureNumber& other) const { return text == other.text; }
    bool operator==(const QString& other) const { return text == other; }

private:
    QString text;
};

int ubung2diszi(const ACFigureNumber& figure);
