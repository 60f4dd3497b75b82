#pragma once

#include <QString>
#include <QXmlStreamAttributes>

// What GuardedXmlReader hands on of a text it reads: elements with their
// attributes (qualified names, as written) and texts. Adjacent character
// data, references and sections come as one text, also across comments and
// processing instructions, which are not handed on. White space alone
// between elements (before, between or after an element's child elements)
// is no text and is not handed on; an element's whole content is, white
// space or not. No call comes for markup the reader refuses.
class XmlContentHandler
{
public:
    virtual ~XmlContentHandler() = default;

    virtual void startElement(const QString& name, const QXmlStreamAttributes& attributes) = 0;
    virtual void endElement(const QString& name) = 0;
    virtual void characters(const QString& text) = 0;
};
