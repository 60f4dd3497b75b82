#include "exchange/GuardedXmlReader.h"

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

GuardedXmlReader::GuardedXmlReader()
{
    QXmlSimpleReader::setContentHandler(&guard);
    QXmlSimpleReader::setLexicalHandler(&guard);
}

void GuardedXmlReader::setContentHandler(QXmlContentHandler* handler)
{
    guard.setContentHandler(handler);
}

QXmlContentHandler* GuardedXmlReader::contentHandler() const
{
    return guard.contentHandler();
}

void GuardedXmlReader::setLexicalHandler(QXmlLexicalHandler* handler)
{
    guard.setLexicalHandler(handler);
}

QXmlLexicalHandler* GuardedXmlReader::lexicalHandler() const
{
    return guard.lexicalHandler();
}

QT_WARNING_POP
