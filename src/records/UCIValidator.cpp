/*
 * Checks licence input against UciLicence's pattern and colours the parent widget's text by the
 * result, red for every state but Acceptable.
 */
#include "records/UCIValidator.h"

#include "records/UciLicence.h"

#include <QColor>

UCIValidator::UCIValidator(QObject* parent) : QRegExpValidator(parent) {}

QValidator::State UCIValidator::validate(QString& input, int& /*pos*/) const
{
    QRegExp expression = UciLicence::m_regexp;
    State state = Invalid;
    // After a failed exact match, matchedLength tells how far the input fit: "12a" fits 2
    // characters and is Intermediate, "a1" fits none and is Invalid.
    if (expression.exactMatch(input))
        state = Acceptable;
    else if (input.isEmpty() || expression.matchedLength() > 0)
        state = Intermediate;
    // The widget is reached through its property so that the records need no
    // widget library.
    if (parent() && parent()->isWidgetType())
        parent()->setProperty("palette", paletteFor(state));
    return state;
}

QPalette UCIValidator::paletteFor(State state)
{
    QPalette palette;
    if (state != Acceptable) {
        palette.setBrush(QPalette::All, QPalette::Text, QBrush(QColor("red")));
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor("red")));
    }
    return palette;
}
