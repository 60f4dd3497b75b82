/*
 * A line edit that checks its text against one address pattern and recolours itself on every text
 * change by whether the input is acceptable.
 */
#include "widgets/EmailEdit.h"

#include "widgets/TextColor.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

EmailEdit::EmailEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(createValidator(this));
    connect(this, &QLineEdit::textChanged, this, &EmailEdit::adjustTextColor);
}

QRegularExpressionValidator* EmailEdit::createValidator(QObject* parent)
{
    // Case-insensitive, so the upper-case letter ranges also accept lower-case domains.
    const QRegularExpression address(QStringLiteral("\\b\\S+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
    return new QRegularExpressionValidator(address, parent);
}

void EmailEdit::adjustTextColor()
{
    showAcceptance(this, hasAcceptableInput());
}
