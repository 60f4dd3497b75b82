#include "storage/ACFigureNumber.h"

#include "storage/OrvoHelpers.h"

#include <QRegularExpression>

namespace {
const QRegularExpression& figureNumberPattern()
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[124567][0-9]{3}[a-z]a?")));
    return pattern;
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
    return figureNumberPattern().match(text).hasMatch();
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
