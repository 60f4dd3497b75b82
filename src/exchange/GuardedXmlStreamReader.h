#pragma once

#include <QXmlStreamReader>

// A QXmlStreamReader for texts from outside that stops with an error, as it
// reads, at markup no such text holds: an element nested deeper than
// maxDepth, a document type (where entities that blow a small part up to
// gigabytes are declared), or a reference to a declared entity. The
// document type is read as one piece before it is reported, so an entity
// referenced inside it (in a default attribute value) is stopped by an
// expansion limit of nothing. Every reading step goes through this class,
// which is why the base is private.
class GuardedXmlStreamReader : private QXmlStreamReader
{
public:
    static const int maxDepth = 48;

    explicit GuardedXmlStreamReader(const QByteArray& data);

    TokenType readNext();
    bool readNextStartElement();
    // The text of the current start element up to its end; an element
    // inside it is an error, as with the default of QXmlStreamReader.
    QString readElementText();
    void skipCurrentElement();

    using QXmlStreamReader::atEnd;
    using QXmlStreamReader::attributes;
    using QXmlStreamReader::errorString;
    using QXmlStreamReader::hasError;
    using QXmlStreamReader::isEndElement;
    using QXmlStreamReader::isStartElement;
    using QXmlStreamReader::name;
    using QXmlStreamReader::text;
    using QXmlStreamReader::TokenType;

private:
    void refuse(const QString& reason);

    int depth = 0;
};
