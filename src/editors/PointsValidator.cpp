#include "editors/PointsValidator.h"

#include <QCoreApplication>
#include <QPointer>

PointsValidator::PointsValidator(QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}[,.][0-9]{0,2}")),
                                  parent)
{
}

PointsValidator* PointsValidator::shared()
{
    static QPointer<PointsValidator> validator;
    if (!validator)
        validator = new PointsValidator(QCoreApplication::instance());
    return validator;
}
