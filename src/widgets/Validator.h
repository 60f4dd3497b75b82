#pragma once

#include <QRegExpValidator>

// Three capital letters of a nation code. Typed letters become capitals,
// and the edit it belongs to shows red text until the code is complete.
class Validator : public QRegExpValidator
{
public:
    explicit Validator(QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    void colourParent(State state) const;
};
