#include "printing/ZoomFactorValidator.h"

#include <QLocale>

namespace {

// Digits before the decimal point that a factor up to 1000 can have.
constexpr int maxIntegerDigits = 4;

// With a percent sign typed, the number in front of it is complete: an
// unfinished number may only be missing decimals.
QValidator::State restrictWithPercent(const QString& input, QValidator::State state)
{
    if (state != QValidator::Intermediate)
        return state;
    const int decimalPoint = input.indexOf(QLocale::system().decimalPoint());
    const bool fits =
        decimalPoint == -1 ? input.size() <= maxIntegerDigits : decimalPoint <= maxIntegerDigits;
    return fits ? state : QValidator::Invalid;
}

} // namespace

ZoomFactorValidator::ZoomFactorValidator(QObject* parent) : QDoubleValidator(1.0, 1000.0, 1, parent)
{
}

QValidator::State ZoomFactorValidator::validate(QString& input, int& pos) const
{
    if (!input.endsWith(QLatin1Char('%')))
        return QDoubleValidator::validate(input, pos);
    input.chop(1);
    const State state = QDoubleValidator::validate(input, pos);
    input.append(QLatin1Char('%'));
    return restrictWithPercent(input, state);
}
