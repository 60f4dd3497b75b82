#pragma once

#include <QDoubleValidator>

// Zoom factors in percent, 1 to 1000 with one decimal, optionally followed
// by a percent sign.
class ZoomFactorValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit ZoomFactorValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
