#pragma once

#include <QPalette>
#include <QRegExpValidator>

// Validator of the line edit that takes a UCI licence number: digits only,
// shown in red until the number is complete. An empty field is allowed while
// editing, so that the user can remove a licence.
class UCIValidator : public QRegExpValidator
{
    Q_OBJECT

public:
    explicit UCIValidator(QObject* parent);

    State validate(QString& input, int& pos) const override;

    // The palette a widget showing input of this state gets.
    static QPalette paletteFor(State state);
};
