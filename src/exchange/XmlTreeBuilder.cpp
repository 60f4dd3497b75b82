/*
 * Builds the tree by keeping current as the element last opened. startElement appends a new
 * element with its attributes under current and descends into it, endElement climbs back to the
 * parent, and characters adds a text node under current.
 */
#include "exchange/XmlTreeBuilder.h"

#include <QDomElement>

XmlTreeBuilder::XmlTreeBuilder(QDomDocument& document) : document(document) {}

void XmlTreeBuilder::startElement(const QString& name, const QXmlStreamAttributes& attributes)
{
    QDomElement element = document.createElement(name);
    for (const QXmlStreamAttribute& attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    // An empty document comes into being with its first node.
    if (current.isNull())
        current = document;
    current = current.appendChild(element);
}

void XmlTreeBuilder::endElement(const QString&)
{
    current = current.parentNode();
}

void XmlTreeBuilder::characters(const QString& text)
{
    current.appendChild(document.createTextNode(text));
}
