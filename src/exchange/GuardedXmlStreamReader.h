#pragma once

#include "exchange/XmlContentHandler.h"
#include "exchange/XmlRefusal.h"

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

// Reads a text from outside token by token, in the manner of
// QXmlStreamReader, for readers that walk it once (the parts of a
// workbook). The text is parsed whole by GuardedXmlReader, in whose pass
// every refusal happens, and what it hands on is kept as a list of tokens
// that the reading steps walk. Qt's stream reader itself is not used: it
// compares every attribute of an element with every one before it, before
// any reading code sees the element, so one element of a hundred thousand
// attributes takes minutes.
//
// Names are local names (the prefix of a name is dropped), attributes keep
// their qualified names beside them. A text that does not parse, or is
// refused, has an error and gives no token: its reading steps end at once.
// The tokens parsed before the error stay in memory, unread, as they stay
// after any failed step, until the reader ends.
class GuardedXmlStreamReader : private XmlContentHandler
{
public:
    using TokenType = QXmlStreamReader::TokenType;

    explicit GuardedXmlStreamReader(const QByteArray& data);

    TokenType readNext();
    bool readNextStartElement();
    // The text of the current start element up to its end; an element
    // inside it is an error, as with the default of QXmlStreamReader.
    QString readElementText();
    void skipCurrentElement();

    bool atEnd() const { return failed || position >= tokens.size(); }
    bool hasError() const { return failed; }
    // Why the text was refused unread; none when it was not.
    XmlRefusal refusal() const { return refused; }
    bool isStartElement() const { return tokenType() == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return tokenType() == QXmlStreamReader::EndElement; }
    // The local name of the current element.
    QString name() const;
    // Those of the current start element; they live as long as the reader.
    const QXmlStreamAttributes& attributes() const;
    // The current text.
    QString text() const;

private:
    struct Token
    {
        TokenType type;
        QString value; // the local name of an element, or the text
        QXmlStreamAttributes attributes;
    };

    TokenType tokenType() const;
    const Token* current() const;
    void fail();

    void startElement(const QString& name, const QXmlStreamAttributes& attributes) override;
    void endElement(const QString& name) override;
    void characters(const QString& text) override;

    QVector<Token> tokens;
    int position = -1;
    bool failed = false;
    const QXmlStreamAttributes none;
    XmlRefusal refused;
};
