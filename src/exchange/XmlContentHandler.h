#pragma once

#include <QString>
#include <QXmlStreamAttributes>

// What GuardedXmlReader hands on of a text it reads: elements with their
// attributes (qualified names, as written) and texts. Adjacent character
// data, references and sections come as one text. Comments and processing
// instructions are counted by the reader but not handed on; no call comes
// for markup the reader refuses.
class XmlContentHandler
{
public:
    virtual ~XmlContentHandler() = default;

    virtual void startElement(const QString& name, const QXmlStreamAttributes& attributes) = 0;
    virtual void endElement(const QString& name) = 0;
    virtual void characters(const QString& text) = 0;
};
