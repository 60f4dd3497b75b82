#include "storage/ACFigureNumber.h"

#include "storage/OrvoHelpers.h"

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "[124567][0-9]{3}[a-z]a?" as a whole: every score sheet read and written
// checks all its figures, which a regular expression makes slow.
bool matchesFigureNumber(const QString& text)
{
    if (text.size() != 5 && text.size() != 6)
        return false;
    if (!QStringLiteral("124567").contains(text.at(0)))
        return false;
    for (int position = 1; position <= 3; ++position)
        if (!isAsciiDigit(text.at(position)))
            return false;
    const QChar letter = text.at(4);
    if (letter < QLatin1Char('a') || letter > QLatin1Char('z'))
        return false;
    return text.size() == 5 || text.at(5) == QLatin1Char('a');
}
} // namespace

ACFigureNumber::ACFigureNumber(const QString& text)
{
    *this = text;
}

ACFigureNumber& ACFigureNumber::operator=(const QString& text)
{
    this->text = isValid(text) ? text : QString();
    return *this;
}

bool ACFigureNumber::isValid(const QString& text)
{
    return matchesFigureNumber(text);
}

DISZIPLINART ACFigureNumber::disci() const
{
    // A valid number starts with a discipline digit; there is no discipline 3.
    return isValid() ? text.at(0).digitValue() : 0;
}

int ACFigureNumber::figureGroup() const
{
    return atoi(text);
}

int ubung2diszi(const ACFigureNumber& figure)
{
    return figure.disci();
}
