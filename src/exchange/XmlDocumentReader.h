#pragma once

#include "exchange/GuardedXmlReader.h"
#include "exchange/XmlRefusal.h"
#include "exchange/ZipCodec.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QString>

class QIODevice;

// Reads an exchange file into a DOM tree and finds its elements. An element
// whose whole content is white space holds it as data (an organiser of two
// blanks); white space between elements is no text. A syntax error
// keeps the part of the tree read before it (but for a text the error cuts),
// so that a damaged file still yields what it holds.
class XmlDocumentReader
{
public:
    using SyntaxError = GuardedXmlReader::SyntaxError;

    // The most bytes a text may have, the same as a compressed file may
    // unpack to.
    static const int maxSize = int(maxUnzippedSize);

    // False on a syntax error, which is described in error when given; the
    // document then holds what was parsed before it. A text larger than
    // maxSize, whose parse stops at markup or bytes GuardedXmlReader refuses
    // (an unknown encoding, bytes not of the text's encoding), or that
    // breaks before its first element (no XML text at all) leaves the
    // document empty, with no syntax error, so that the reader's check of its
    // root element refuses the file with the reader's format message;
    // refusal (when given) tells why, below that message. The device is read
    // from its position in pieces.
    static bool load(QIODevice& device, QDomDocument& document, SyntaxError* error = nullptr,
                     XmlRefusal* refusal = nullptr);
    static bool load(const QByteArray& bytes, QDomDocument& document, SyntaxError* error = nullptr,
                     XmlRefusal* refusal = nullptr);
    // Why a file refused for its size alone is not read (German, translated):
    // how large it is, or that it unpacks to more than may be read when it is
    // packed, and how large a file may be; not that its format is another.
    static QString tooLarge(qint64 fileBytes, bool packed);
    // Why a file whose reading the program's end stopped (a refusal for
    // the end) is not taken (German, translated): nothing of it is stored.
    static QString endedUnread();
    // Warns in an information box titled after the reader (also the
    // translation context of the warning) that the file is damaged but read
    // as far as it goes; returns the reader's message naming the error.
    static QString reportSyntaxError(const SyntaxError& error, const char* reader);
    // The same message without the box, for a reader that works in a worker.
    static QString syntaxErrorText(const SyntaxError& error);

    // The first element of that exact name below start: its direct children
    // first, then each child's subtree in turn. A null start gives a null
    // element.
    static QDomElement getNode(const QString& name, const QDomNode& start);
    // What getNode gives below start for every element name found there, in
    // one walk: a reader asking for many names of a large tree saves a walk
    // of the whole tree for each name, above all for names it lacks.
    static QHash<QString, QDomElement> firstElements(const QDomNode& start);
    // The text of the first such element; empty when there is none.
    static QString text(const QString& name, const QDomNode& start);

private:
    static bool parse(QIODevice& device, qint64 maxBytes, QDomDocument& document,
                      SyntaxError* error, XmlRefusal* refusal);
    static bool measured(GuardedXmlReader& reader, QIODevice& device, qint64 maxBytes);
    static void refuse(const XmlRefusal& reason, QDomDocument& document, XmlRefusal* refusal);
    // Offers the elements below start to found in getNode's order until it
    // returns true.
    template <typename Found> static void walk(const QDomNode& start, Found found);
};
