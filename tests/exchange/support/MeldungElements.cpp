/*
 * Builds registration texts: either a root holding repeated elements, or a lone root carrying
 * count attributes a0, a1 and so on, each with a value of that many 'v's.
 */
#include "support/MeldungElements.h"

QByteArray MeldungElements::repeated(const QByteArray& element, int count)
{
    return "<Meldung>" + element.repeated(count) + "</Meldung>";
}

QByteArray MeldungElements::attributes(int count, int length)
{
    const QByteArray value = "=\"" + QByteArray(length, 'v') + "\"";
    QByteArray xml = "<Meldung";
    for (int i = 0; i < count; ++i)
        xml += " a" + QByteArray::number(i) + value;
    return xml + "/>";
}
