/*
 * Hands out one shared regular-expression validator per kind of points field. Each kind is kept in
 * a function-local QPointer and made on first request, with the application object as parent, so
 * every field of that kind uses the same object.
 */
#include "editors/PointsValidator.h"

#include <QCoreApplication>

PointsValidator::PointsValidator(const QString& pattern, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent)
{
}

PointsValidator* PointsValidator::sharedFor(QPointer<PointsValidator>& slot, const QString& pattern)
{
    // QPointer turns null once its object is destroyed, so a deleted validator is made again on
    // the next request.
    if (!slot)
        slot = new PointsValidator(pattern, QCoreApplication::instance());
    return slot;
}

PointsValidator* PointsValidator::shared()
{
    static QPointer<PointsValidator> validator;
    return sharedFor(validator, QStringLiteral("[0-9]{0,3}[,.][0-9]{0,2}"));
}

PointsValidator* PointsValidator::figure()
{
    static QPointer<PointsValidator> validator;
    return sharedFor(validator, QStringLiteral("[0-9]{0,2}[,.][0-9]{0,2}"));
}

PointsValidator* PointsValidator::team()
{
    static QPointer<PointsValidator> validator;
    return sharedFor(validator, QStringLiteral("[0-3]?[0-9]{0,2}[,.][0-9]{0,2}"));
}
