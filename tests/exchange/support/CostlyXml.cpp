#include "support/CostlyXml.h"

#include "exchange/GuardedXmlReader.h"
#include "exchange/XmlDocumentReader.h"

namespace {

// An element of as many attributes as the reader allows.
QByteArray widestElement()
{
    QByteArray element = "<e";
    for (int i = 0; i < GuardedXmlReader::maxAttributes; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    return element;
}

// The forms of one long token: the markup before and after it.
struct LongToken
{
    const char* kind;
    const char* head;
    const char* tail;
};
const LongToken longTokens[] = {
    {"token-name", "<", "/>"},        {"token-value", "<v a=\"", "\"/>"},
    {"token-comment", "<!--", "-->"}, {"token-instruction", "<?p ", "?>"},
    {"token-text", "<t>", "</t>"},    {"token-section", "<![CDATA[", "]]>"}};

} // namespace

QList<QByteArray> CostlyXml::kinds()
{
    QList<QByteArray> all{"wide", "deep", "empty", "over"};
    for (const LongToken& token : longTokens)
        all << token.kind;
    return all;
}

int CostlyXml::fitting(qint64 bytes)
{
    return int((GuardedXmlReader::maxTreeBytes - GuardedXmlReader::elementBytes) / bytes);
}

qint64 CostlyXml::elementCost(int attributes, int valueLength)
{
    const qint64 attribute =
        GuardedXmlReader::attributeBytes + GuardedXmlReader::stringBytes + 2 * valueLength;
    return GuardedXmlReader::elementBytes +
           (attributes > 0 ? GuardedXmlReader::attributeTableBytes : 0) + attributes * attribute;
}

QByteArray CostlyXml::text(const QByteArray& kind)
{
    const QByteArray wide = widestElement();
    const qint64 wideCost = elementCost(GuardedXmlReader::maxAttributes, 0);
    QByteArray markup;
    if (kind == "wide") {
        markup = (wide + "/>").repeated(fitting(wideCost));
    } else if (kind == "deep") {
        const int levels = GuardedXmlReader::maxDepth - 1;
        markup = ((wide + ">").repeated(levels) + QByteArray("</e>").repeated(levels))
                     .repeated(fitting(levels * wideCost));
    } else if (kind == "empty" || kind == "over") {
        const int count = fitting(elementCost(0, 0));
        markup = QByteArray("<a/>").repeated(kind == "over" ? count + count / 100 : count);
    } else {
        return longToken(kind);
    }
    return "<Meldung>" + markup + "</Meldung>";
}

QByteArray CostlyXml::longToken(const QByteArray& kind)
{
    for (const LongToken& token : longTokens) {
        if (kind != token.kind)
            continue;
        const QByteArray head = QByteArray("<Meldung>") + token.head;
        const QByteArray tail = token.tail + QByteArray("</Meldung>");
        return head + QByteArray(XmlDocumentReader::maxSize - head.size() - tail.size(), 'n') +
               tail;
    }
    return QByteArray();
}
