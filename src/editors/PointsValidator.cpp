#include "editors/PointsValidator.h"

#include <QCoreApplication>

PointsValidator::PointsValidator(QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}[,.][0-9]{0,2}")),
                                  parent)
{
}

PointsValidator* PointsValidator::shared()
{
    static PointsValidator* validator = new PointsValidator(QCoreApplication::instance());
    return validator;
}
