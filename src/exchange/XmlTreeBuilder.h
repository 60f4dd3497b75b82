#pragma once

#include "exchange/XmlContentHandler.h"

#include <QDomDocument>
#include <QDomNode>

// Builds a DOM tree of what GuardedXmlReader hands on, into a document that
// starts empty (null or without children). An element's whole content of white
// space only is kept as text; the reader hands on no white space between elements.
class XmlTreeBuilder : public XmlContentHandler
{
public:
    explicit XmlTreeBuilder(QDomDocument& document);

    void startElement(const QString& name, const QXmlStreamAttributes& attributes) override;
    void endElement(const QString& name) override;
    void characters(const QString& text) override;

private:
    QDomDocument& document;
    QDomNode current;
};
