/*
 * Upper-cases input before matching, then colours the parent widget's text red unless the state is
 * Acceptable.
 */
#include "widgets/Validator.h"

#include <QWidget>

Validator::Validator(QObject* parent)
    : QRegExpValidator(QRegExp(QStringLiteral("[A-Z]{3}")), parent)
{
}

QValidator::State Validator::validate(QString& input, int& pos) const
{
    input = input.toUpper();
    const State state = QRegExpValidator::validate(input, pos);
    colourParent(state);
    return state;
}

void Validator::colourParent(State state) const
{
    QWidget* widget = qobject_cast<QWidget*>(parent());
    if (!widget)
        return;
    // A default palette each time, so acceptable input drops an earlier red.
    QPalette palette;
    if (state != Acceptable)
        palette.setBrush(widget->foregroundRole(), QBrush(Qt::red));
    widget->setPalette(palette);
}
