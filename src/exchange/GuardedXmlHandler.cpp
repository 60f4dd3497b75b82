/*
 * Sits between a SAX parser and the real content and lexical handlers, passing each event on while
 * enforcing limits. It refuses any document type declaration, more than maxDepth nested elements
 * and more than maxNodes counted events. A refusal records its reason and log text in refused and
 * failure and returns false, which makes the parser stop. A failing inner handler's error text is
 * copied into failure the same way. startDocument resets the counters and the refusal, so the
 * guard can serve one parse after another.
 */
#include "exchange/GuardedXmlHandler.h"

#include <QtDebug>

// The Qt SAX classes are deprecated; their warnings are silenced here and restored at the end of
// the file.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

template <typename Handler, typename Call>
bool GuardedXmlHandler::forward(Handler* handler, Call call)
{
    // A missing handler counts as success, so events pass through with nothing to receive them.
    if (!handler || call(handler))
        return true;
    failure = handler->errorString();
    return false;
}

bool GuardedXmlHandler::refuse(XmlRefusal::Reason reason)
{
    refused = reason;
    failure = refused.logText();
    qDebug().noquote() << "XML refused:" << failure;
    return false;
}

bool GuardedXmlHandler::count(int more)
{
    nodes += more;
    // The count is added before the check, so the refusing call is the one that pushes nodes past
    // maxNodes.
    return nodes <= maxNodes || refuse(XmlRefusal::TooManyNodes);
}

void GuardedXmlHandler::setDocumentLocator(QXmlLocator* locator)
{
    if (content)
        content->setDocumentLocator(locator);
}

bool GuardedXmlHandler::startDocument()
{
    depth = 0;
    nodes = 0;
    refused = XmlRefusal::None;
    failure.clear();
    return forward(content, [](QXmlContentHandler* h) { return h->startDocument(); });
}

bool GuardedXmlHandler::endDocument()
{
    return forward(content, [](QXmlContentHandler* h) { return h->endDocument(); });
}

bool GuardedXmlHandler::startPrefixMapping(const QString& prefix, const QString& uri)
{
    return forward(content,
                   [&](QXmlContentHandler* h) { return h->startPrefixMapping(prefix, uri); });
}

bool GuardedXmlHandler::endPrefixMapping(const QString& prefix)
{
    return forward(content, [&](QXmlContentHandler* h) { return h->endPrefixMapping(prefix); });
}

bool GuardedXmlHandler::startElement(const QString& namespaceURI, const QString& localName,
                                     const QString& qName, const QXmlAttributes& attributes)
{
    // Incremented before the test, so with maxDepth 3 a fourth nested element is refused without
    // reaching the inner handler.
    if (++depth > maxDepth)
        return refuse(XmlRefusal::TooDeep);
    // An element counts once plus once per attribute, so three attributes add 4 to nodes.
    return count(1 + attributes.count()) && forward(content, [&](QXmlContentHandler* h) {
               return h->startElement(namespaceURI, localName, qName, attributes);
           });
}

bool GuardedXmlHandler::endElement(const QString& namespaceURI, const QString& localName,
                                   const QString& qName)
{
    // No count here, since the element was counted at its start.
    --depth;
    return forward(content, [&](QXmlContentHandler* h) {
        return h->endElement(namespaceURI, localName, qName);
    });
}

bool GuardedXmlHandler::characters(const QString& text)
{
    return count(1) && forward(content, [&](QXmlContentHandler* h) { return h->characters(text); });
}

bool GuardedXmlHandler::ignorableWhitespace(const QString& text)
{
    return count(1) &&
           forward(content, [&](QXmlContentHandler* h) { return h->ignorableWhitespace(text); });
}

bool GuardedXmlHandler::processingInstruction(const QString& target, const QString& data)
{
    return count(1) && forward(content, [&](QXmlContentHandler* h) {
               return h->processingInstruction(target, data);
           });
}

bool GuardedXmlHandler::skippedEntity(const QString& name)
{
    return forward(content, [&](QXmlContentHandler* h) { return h->skippedEntity(name); });
}

// The parser announces a document type before it reads the declarations
// inside it, so none of them is ever read.
bool GuardedXmlHandler::startDTD(const QString&, const QString&, const QString&)
{
    return refuse(XmlRefusal::DocumentType);
}

bool GuardedXmlHandler::endDTD()
{
    return forward(lexical, [](QXmlLexicalHandler* h) { return h->endDTD(); });
}

bool GuardedXmlHandler::startEntity(const QString& name)
{
    return forward(lexical, [&](QXmlLexicalHandler* h) { return h->startEntity(name); });
}

bool GuardedXmlHandler::endEntity(const QString& name)
{
    return forward(lexical, [&](QXmlLexicalHandler* h) { return h->endEntity(name); });
}

bool GuardedXmlHandler::startCDATA()
{
    return forward(lexical, [](QXmlLexicalHandler* h) { return h->startCDATA(); });
}

bool GuardedXmlHandler::endCDATA()
{
    return forward(lexical, [](QXmlLexicalHandler* h) { return h->endCDATA(); });
}

bool GuardedXmlHandler::comment(const QString& text)
{
    return count(1) && forward(lexical, [&](QXmlLexicalHandler* h) { return h->comment(text); });
}

QT_WARNING_POP
