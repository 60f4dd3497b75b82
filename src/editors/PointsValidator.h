#pragma once

#include <QPointer>
#include <QRegularExpressionValidator>

// Points as typed into the editors: digits, a comma or a point, up to two
// decimals. Each kind is one object, made on first use and owned by the
// application, that serves every field of that kind.
class PointsValidator : public QRegularExpressionValidator
{
public:
    // Up to three digits: a score sheet's points.
    static PointsValidator* shared();
    // Up to two digits: the bounds of the ruleset's figure search.
    static PointsValidator* figure();
    // Below 400: a team's personal best.
    static PointsValidator* team();

private:
    PointsValidator(const QString& pattern, QObject* parent);
    static PointsValidator* sharedFor(QPointer<PointsValidator>& slot, const QString& pattern);
};
