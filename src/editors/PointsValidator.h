#pragma once

#include <QRegularExpressionValidator>

// Points as typed into the editors: up to three digits, a comma or a point,
// up to two decimals. One object serves every editor.
class PointsValidator : public QRegularExpressionValidator
{
public:
    // Made on first use, owned by the application.
    static PointsValidator* shared();

private:
    explicit PointsValidator(QObject* parent);
};
