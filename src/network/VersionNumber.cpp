/*
 * Extracts the leading dotted number with a regular expression and compares two versions field by
 * field as digit strings.
 */
#include "network/VersionNumber.h"

#include <QRegularExpression>
#include <QStringList>

QString VersionNumber::leading(const QString& text)
{
    static const QRegularExpression number("^\\d+(\\.\\d+)*");
    return number.match(text).captured(0);
}

int VersionNumber::compare(const QString& a, const QString& b)
{
    const QString left = leading(a);
    const QString right = leading(b);
    // When one side has no number: a = "", b = "1.0" gives 0 - 1 = -1, and two empty sides give 0.
    if (left.isEmpty() || right.isEmpty())
        return int(!left.isEmpty()) - int(!right.isEmpty());
    const QStringList leftParts = left.split('.');
    const QStringList rightParts = right.split('.');
    for (int i = 0; i < qMax(leftParts.size(), rightParts.size()); ++i) {
        // Compared as digit strings so that no length of number overflows.
        QString l = leftParts.value(i, "0");
        QString r = rightParts.value(i, "0");
        l.remove(QRegularExpression("^0+(?=\\d)"));
        r.remove(QRegularExpression("^0+(?=\\d)"));
        // Once leading zeros are stripped, the longer digit string is the larger number: "10"
        // against "9" returns 1 by length alone. Equal lengths compare as text, which for digits
        // matches numeric order.
        if (l.size() != r.size())
            return l.size() < r.size() ? -1 : 1;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
