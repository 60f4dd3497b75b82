#pragma once

#include "exchange/XmlContentHandler.h"

// Counts the elements the XML reader hands on, and keeps nothing.
class CountingHandler : public XmlContentHandler
{
public:
    void startElement(const QString&, const QXmlStreamAttributes&) override { ++elements; }
    void endElement(const QString&) override {}
    void characters(const QString&) override {}

    int elements = 0;
};
