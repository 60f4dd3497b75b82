#pragma once

#include "exchange/GuardedXmlStreamReader.h"

#include <QString>
#include <QXmlContentHandler>
#include <QXmlLexicalHandler>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// Stands between the XML parser and the handlers that build a tree of what it
// reads, and stops the parse at the first markup that no exchange file holds:
// an element nested deeper than maxDepth, or a document type declaration.
// Both are settled on the parser's own reading of the text, whatever its
// encoding. Nesting without end would overflow the stack of the recursive
// parser and tree, and a document type can declare entities that blow a
// small file up to gigabytes, or nest its content models until the parser's
// stack overflows. Everything else is handed on unchanged.
class GuardedXmlHandler : public QXmlContentHandler, public QXmlLexicalHandler
{
public:
    // The same limit as for the workbook parts.
    static const int maxDepth = GuardedXmlStreamReader::maxDepth;

    void setContentHandler(QXmlContentHandler* handler) { content = handler; }
    QXmlContentHandler* contentHandler() const { return content; }
    void setLexicalHandler(QXmlLexicalHandler* handler) { lexical = handler; }
    QXmlLexicalHandler* lexicalHandler() const { return lexical; }
    // True when the last parse stopped at markup that is refused.
    bool refused() const { return refusedText; }

    void setDocumentLocator(QXmlLocator* locator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool startElement(const QString& namespaceURI, const QString& localName, const QString& qName,
                      const QXmlAttributes& attributes) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& text) override;
    bool ignorableWhitespace(const QString& text) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;

    bool startDTD(const QString& name, const QString& publicId, const QString& systemId) override;
    bool endDTD() override;
    bool startEntity(const QString& name) override;
    bool endEntity(const QString& name) override;
    bool startCDATA() override;
    bool endCDATA() override;
    bool comment(const QString& text) override;

    QString errorString() const override { return failure; }

private:
    bool refuse(const QString& reason);
    // Hands a call on to handler, when there is one, and keeps its error.
    template <typename Handler, typename Call> bool forward(Handler* handler, Call call);

    QXmlContentHandler* content = nullptr;
    QXmlLexicalHandler* lexical = nullptr;
    int depth = 0;
    bool refusedText = false;
    QString failure;
};

QT_WARNING_POP
