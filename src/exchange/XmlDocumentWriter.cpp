/*
 * Writes a DOM element and its subtree as indented XML text, one space more per level, with
 * attributes in a given order and the rest alphabetically. An element with no child element takes
 * one line and closes itself when it holds no text; one with child elements puts each child on its
 * own line. Nodes other than elements, texts and CDATA sections are not written.
 */
#include "exchange/XmlDocumentWriter.h"

#include <QDomNamedNodeMap>

#include <algorithm>

XmlDocumentWriter::XmlDocumentWriter(const QStringList& attributeOrder)
    : attributeOrder(attributeOrder)
{
}

QString XmlDocumentWriter::write(const QDomElement& root) const
{
    QString out;
    if (!root.isNull())
        writeElement(out, root, 0);
    return out;
}

QString XmlDocumentWriter::escapeText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

QString XmlDocumentWriter::escapeAttribute(const QString& text)
{
    QString escaped = escapeText(text);
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    // Line breaks, tabs and carriage returns go as references, since a parser turns them into
    // blanks in an attribute value; escapeText ran first, so the ampersands of these references
    // are not escaped again.
    escaped.replace(QLatin1Char('\n'), QLatin1String("&#xa;"));
    escaped.replace(QLatin1Char('\t'), QLatin1String("&#x9;"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("&#xd;"));
    return escaped;
}

QStringList XmlDocumentWriter::orderedAttributes(const QDomElement& element) const
{
    const QDomNamedNodeMap map = element.attributes();
    QStringList names;
    for (int i = 0; i < map.count(); ++i)
        names << map.item(i).nodeName();
    // Listed names come first in list order, unlisted ones after them alphabetically: with the
    // order id, name the attributes z, name, id, a come out as id, name, a, z.
    std::sort(names.begin(), names.end(), [this](const QString& a, const QString& b) {
        const int ia = attributeOrder.indexOf(a);
        const int ib = attributeOrder.indexOf(b);
        if (ia != ib)
            return ib < 0 || (ia >= 0 && ia < ib);
        return a < b;
    });
    return names;
}

QString XmlDocumentWriter::startTag(const QDomElement& element) const
{
    QString tag = QLatin1Char('<') + element.tagName();
    for (const QString& name : orderedAttributes(element))
        tag += QStringLiteral(" %1=\"%2\"").arg(name, escapeAttribute(element.attribute(name)));
    return tag;
}

void XmlDocumentWriter::writeElement(QString& out, const QDomElement& element, int level) const
{
    const QString indent(level, QLatin1Char(' '));
    bool onlyText = true;
    QString text;
    // A first pass gathers the element's text, CDATA included, and finds whether it has child
    // elements; an element holding only comments closes itself.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText() || child.isCDATASection())
            text += child.nodeValue();
        else if (child.isElement())
            onlyText = false;
    }
    if (onlyText) {
        out += indent + startTag(element);
        out += text.isEmpty()
                   ? QStringLiteral("/>\n")
                   : QStringLiteral(">%1</%2>\n").arg(escapeText(text), element.tagName());
        return;
    }
    out += indent + startTag(element) + QStringLiteral(">\n");
    const QString childIndent(level + 1, QLatin1Char(' '));
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(out, child.toElement(), level + 1);
        else if ((child.isText() || child.isCDATASection()) &&
                 !child.nodeValue().trimmed().isEmpty())
            out += childIndent + escapeText(child.nodeValue()) + QLatin1Char('\n');
    }
    out += indent + QStringLiteral("</%1>\n").arg(element.tagName());
}
