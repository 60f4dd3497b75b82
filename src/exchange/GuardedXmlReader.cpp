#include "exchange/GuardedXmlReader.h"

#include <QTextCodec>
#include <QXmlInputSource>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

namespace {
const int utf8Mib = 106;
}

GuardedXmlReader::GuardedXmlReader()
{
    QXmlSimpleReader::setContentHandler(&guard);
    QXmlSimpleReader::setLexicalHandler(&guard);
    setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"),
               true);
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

void GuardedXmlReader::setText(QXmlInputSource& source, const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec || codec->mibEnum() == utf8Mib) {
        source.setData(bytes);
        return;
    }
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    source.setData(text);
}

QT_WARNING_POP
