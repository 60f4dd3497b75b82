#pragma once

#include "exchange/XmlRefusal.h"

#include <QString>
#include <QXmlContentHandler>
#include <QXmlLexicalHandler>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

// Stands between the XML parser and the handlers that build a tree of what it
// reads, and stops the parse at the first markup that no exchange file holds:
// an element nested deeper than maxDepth, a document type declaration, or
// more than maxNodes elements, attributes, texts, comments and processing
// instructions in all. Each is settled on the parser's own reading of the
// text, whatever its encoding. Nesting without end would overflow the stack
// of the recursive parser and tree, a document type can declare entities
// that blow a small file up to gigabytes, or nest its content models until
// the parser's stack overflows, and every node of a tree takes a few hundred
// bytes, so that a few megabytes of tiny elements would take gigabytes.
// Everything else is handed on unchanged.
class GuardedXmlHandler : public QXmlContentHandler, public QXmlLexicalHandler
{
public:
    static const int maxDepth = 48;
    // A registration file takes about 220 nodes for an entry of an average
    // routine and some 500 for a team of six with 30 figures (1,200 in the
    // federation's file, which names each figure in six languages), so this
    // holds thousands of entries, far more than a whole championship; the
    // tree of so many nodes takes about 230 MB.
    static const int maxNodes = 1000000;

    void setContentHandler(QXmlContentHandler* handler) { content = handler; }
    QXmlContentHandler* contentHandler() const { return content; }
    void setLexicalHandler(QXmlLexicalHandler* handler) { lexical = handler; }
    QXmlLexicalHandler* lexicalHandler() const { return lexical; }
    // Why the last parse was stopped; none when it was not.
    XmlRefusal refusal() const { return refused; }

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
    bool refuse(XmlRefusal::Reason reason);
    // Counts nodes of the tree to be; false when there are too many.
    bool count(int more);
    // Hands a call on to handler, when there is one, and keeps its error.
    template <typename Handler, typename Call> bool forward(Handler* handler, Call call);

    QXmlContentHandler* content = nullptr;
    QXmlLexicalHandler* lexical = nullptr;
    int depth = 0;
    qint64 nodes = 0;
    XmlRefusal refused;
    QString failure;
};

QT_WARNING_POP
